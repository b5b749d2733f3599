#include "device/LinkWorkQueue.h"

namespace gm {

LinkWorkQueue::PumpScope::PumpScope(LinkWorkQueue& queue) : m_queue(queue) {
    ++m_queue.m_pumpDepth;
}

LinkWorkQueue::PumpScope::~PumpScope() {
    --m_queue.m_pumpDepth;
    // The transfer goes on after the pump; the wake-up only runs the work once the thread has
    // left the transfer and is back at the top of its event loop.
    if (m_queue.m_pumpDepth == 0 && !m_queue.m_waiting.empty())
        m_queue.requestWakeUp();
}

void LinkWorkQueue::runOrDefer(Work work) {
    // Work that arrives while earlier work is still waiting queues behind it, so the order
    // holds even at the top level.
    if (pumping() || m_running || !m_waiting.empty()) {
        m_waiting.push_back(std::move(work));
        requestWakeUp();
        return;
    }
    work();
}

void LinkWorkQueue::runWaiting() {
    if (pumping() || m_running)
        return;
    m_running = true;
    while (!m_waiting.empty() && !pumping()) {
        Work work = std::move(m_waiting.front());
        m_waiting.pop_front();
        work();
    }
    m_running = false;
}

void LinkWorkQueue::requestWakeUp() {
    if (m_wakeUp)
        m_wakeUp();
}

} // namespace gm
