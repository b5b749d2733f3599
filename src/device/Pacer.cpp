#include "device/Pacer.h"

#include <thread>

namespace gm {

void SteadyPacer::sleepMilliseconds(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Pacer::waitMicroseconds(int us, const std::function<void()>& meanwhile) {
    waitMicroseconds(us);
    if (meanwhile)
        meanwhile();
}

void SteadyPacer::waitMicroseconds(int us) {
    waitMicroseconds(us, {});
}

void SteadyPacer::waitMicroseconds(int us, const std::function<void()>& meanwhile) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
    if (meanwhile)
        meanwhile();
    while (std::chrono::steady_clock::now() < until) {
    }
}

std::chrono::milliseconds SteadyClock::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace gm
