#pragma once

#include <chrono>
#include <functional>

namespace gm {

// How the device link waits between frames. The mouse needs time after a setting write and
// between data frames; tests supply a pacer that only records the requested waits.
class Pacer {
public:
    virtual ~Pacer() = default;
    virtual void sleepMilliseconds(int ms) = 0;
    // A short busy wait, used where a sleep would be far too coarse.
    virtual void waitMicroseconds(int us) = 0;
    // The same wait, and `meanwhile` run before whatever comes after it; the wait still lasts at
    // least `us`. By default the wait comes first, then `meanwhile`; SteadyPacer runs
    // `meanwhile` inside the wait.
    virtual void waitMicroseconds(int us, const std::function<void()>& meanwhile);
    // A pause of `steps` sleeps of `stepMs`, each followed by `afterEachStep` (the window's
    // turn to process its events). By default each sleep lasts the whole step; SteadyPacer ends
    // the k-th sleep k steps after the pause began, so the time taken after each step comes
    // out of the next sleep instead of lengthening the pause.
    virtual void pauseInSteps(int steps, int stepMs, const std::function<void()>& afterEachStep);
};

using SleepUntil = std::function<void(std::chrono::steady_clock::time_point)>;

// SteadyPacer's pause in steps: sleeps until `start` + k × `step` for k = 1..steps, running
// `afterEachStep` after each.
void sleepToStepDeadlines(std::chrono::steady_clock::time_point start, int steps,
                          std::chrono::milliseconds step, const SleepUntil& sleepUntil,
                          const std::function<void()>& afterEachStep);

// The real pacer: sleeps the thread for milliseconds, spins on the steady clock for
// microseconds.
class SteadyPacer final : public Pacer {
public:
    void sleepMilliseconds(int ms) override;
    void waitMicroseconds(int us) override;
    // Runs `meanwhile` first and spins only for what is left of `us`.
    void waitMicroseconds(int us, const std::function<void()>& meanwhile) override;
    void pauseInSteps(int steps, int stepMs, const std::function<void()>& afterEachStep) override;
};

// The busy popup as the device link sees it. show() also lets the window process pending
// events, so the user interface stays alive during long transfers.
class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};

class NoBusyIndicator final : public BusyIndicator {
public:
    void show() override {}
    void hide() override {}
};

// A source of the current time, so the simulated mouse can run on real or virtual time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::milliseconds now() const = 0;
};

class SteadyClock final : public Clock {
public:
    std::chrono::milliseconds now() const override;
};

} // namespace gm
