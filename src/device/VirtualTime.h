#pragma once

#include "device/Pacer.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

namespace gm {

// Time that passes only when someone waits: a pacer whose waits advance a clock at once.
// The simulated mouse runs on it wherever real waiting would only slow things down (the
// command-line tool on the simulated mouse, the tests), and it records every wait asked of it.
class VirtualTime final : public Pacer, public Clock {
public:
    void sleepMilliseconds(int ms) override;
    using Pacer::waitMicroseconds; // the wait first, then what runs meanwhile
    void waitMicroseconds(int us) override;
    std::chrono::milliseconds now() const override;

    void advance(std::chrono::microseconds by);

    // Every wait requested so far, in microseconds, in order.
    std::vector<std::int64_t> waits() const;
    void clearWaits();

private:
    mutable std::mutex m_mutex;
    std::int64_t m_nowUs = 0;
    std::vector<std::int64_t> m_waits;
};

} // namespace gm
