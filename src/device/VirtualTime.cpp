/*
 * Advances a mutex-guarded microsecond clock by each requested wait and logs the wait, so
 * sleepMilliseconds(2) records 2000.
 */
#include "device/VirtualTime.h"

namespace gm {

void VirtualTime::sleepMilliseconds(int ms) {
    advance(std::chrono::milliseconds(ms));
}

void VirtualTime::waitMicroseconds(int us) {
    advance(std::chrono::microseconds(us));
}

void VirtualTime::advance(std::chrono::microseconds by) {
    std::lock_guard lock(m_mutex);
    m_waits.push_back(by.count());
    m_nowUs += by.count();
}

std::chrono::milliseconds VirtualTime::now() const {
    std::lock_guard lock(m_mutex);
    // Truncates to whole milliseconds, so 1500 µs reads as 1 ms.
    return std::chrono::milliseconds(m_nowUs / 1000);
}

std::vector<std::int64_t> VirtualTime::waits() const {
    std::lock_guard lock(m_mutex);
    return m_waits;
}

void VirtualTime::clearWaits() {
    std::lock_guard lock(m_mutex);
    m_waits.clear();
}

} // namespace gm
