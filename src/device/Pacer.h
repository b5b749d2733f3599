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
};

// The real pacer: sleeps the thread for milliseconds, spins on the steady clock for
// microseconds.
class SteadyPacer final : public Pacer {
public:
    void sleepMilliseconds(int ms) override;
    void waitMicroseconds(int us) override;
    // Runs `meanwhile` first and spins only for what is left of `us`.
    void waitMicroseconds(int us, const std::function<void()>& meanwhile) override;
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
