#pragma once

#include "device/StatusEventHandler.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gm::test {

// Records what the status handling shows, in order.
class RecordingStatusView final : public StatusView {
public:
    void setDetectionCheck(StatusEvent key, bool checked) override {
        events.push_back((checked ? "check " : "clear ") + std::to_string(static_cast<int>(key)));
    }
    void RefreshCurrentDPIStatus(std::uint8_t level) override {
        events.push_back("cpi " + std::to_string(level));
    }
    void RefreshCurrentProfileStatus(std::uint8_t profile) override {
        events.push_back("profile " + std::to_string(profile));
    }
    std::vector<std::string> events;
};

// Runs scheduled tasks when the test advances time, like the window's timers.
class ManualScheduler final : public Scheduler {
public:
    void after(int milliseconds, std::function<void()> task) override {
        tasks.push_back({milliseconds, std::move(task)});
    }
    // Runs the next task; returns its delay, or -1 when none is waiting.
    int runNext() {
        if (tasks.empty())
            return -1;
        auto [delay, task] = std::move(tasks.front());
        tasks.pop_front();
        task();
        return delay;
    }
    std::deque<std::pair<int, std::function<void()>>> tasks;
};

} // namespace gm::test
