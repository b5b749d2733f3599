/*
 * Builds the default Pacer waits from the two basic ones and implements the real pacer on the
 * steady clock. SteadyPacer sleeps the thread for millisecond waits, spins for microsecond waits,
 * and ends each step of a pause at a deadline counted from the pause's start, so the callbacks do
 * not stretch the pause.
 */
#include "device/Pacer.h"

#include <thread>

namespace gm {

void SteadyPacer::sleepMilliseconds(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The default waits the whole time first, so the time `meanwhile` takes is added after the wait.
void Pacer::waitMicroseconds(int us, const std::function<void()>& meanwhile) {
    waitMicroseconds(us);
    if (meanwhile)
        meanwhile();
}

void Pacer::pauseInSteps(int steps, int stepMs, const std::function<void()>& afterEachStep) {
    for (int step = 0; step < steps; ++step) {
        sleepMilliseconds(stepMs);
        if (afterEachStep)
            afterEachStep();
    }
}

void sleepToStepDeadlines(std::chrono::steady_clock::time_point start, int steps,
                          std::chrono::milliseconds step, const SleepUntil& sleepUntil,
                          const std::function<void()>& afterEachStep) {
    // Example: start t, 3 steps of 100 ms: the sleeps end at t+100, t+200 and t+300. If
    // afterEachStep takes 30 ms, the next sleep lasts only 70 ms.
    for (int k = 1; k <= steps; ++k) {
        sleepUntil(start + k * step);
        if (afterEachStep)
            afterEachStep();
    }
}

void SteadyPacer::pauseInSteps(int steps, int stepMs, const std::function<void()>& afterEachStep) {
    sleepToStepDeadlines(
        std::chrono::steady_clock::now(), steps, std::chrono::milliseconds(stepMs),
        [](std::chrono::steady_clock::time_point until) { std::this_thread::sleep_until(until); },
        afterEachStep);
}

void SteadyPacer::waitMicroseconds(int us) {
    waitMicroseconds(us, {});
}

void SteadyPacer::waitMicroseconds(int us, const std::function<void()>& meanwhile) {
    // The deadline is fixed before `meanwhile` runs, so its time counts toward `us`. If it takes
    // longer, the loop below ends at once.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
    if (meanwhile)
        meanwhile();
    while (std::chrono::steady_clock::now() < until) {
    }
}

// The steady clock's epoch is unspecified, so only differences between two readings mean anything.
std::chrono::milliseconds SteadyClock::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace gm
