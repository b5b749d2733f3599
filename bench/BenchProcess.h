#pragma once

// Starting programs on the benchmark's X server and watching them from outside: when their first
// window is mapped, what they print, how much memory and CPU time they use.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

struct _XDisplay; // Xlib's Display

namespace bench {

using Clock = std::chrono::steady_clock;

struct Program {
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> env; // set on top of ours
    int capturedFd = 2; // 1 or 2: read back line by line; the other output is discarded
};

struct OutputLine {
    Clock::time_point at;
    std::string text;
};

struct Process {
    pid_t pid = -1;
    Clock::time_point started;
    std::optional<Clock::time_point> mapped; // the first window the program mapped
    std::vector<OutputLine> lines;
    bool exited = false;
    int outputFd = -1;
    std::string partial;

    // Milliseconds from the start to a moment.
    [[nodiscard]] double msSinceStart(Clock::time_point at) const;
    // The first line containing `text`, if one has arrived.
    [[nodiscard]] const OutputLine* lineWith(const std::string& text) const;
};

// One X connection that sees every top-level window being mapped, and the programs started
// from it.
class Stage {
public:
    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    [[nodiscard]] bool connected() const { return m_display != nullptr; }
    // Puts the pointer in the screen's corner, over no window: a hovered button would animate.
    void parkPointer();

    Process& start(const Program& program);
    // Asks the program to end (SIGTERM, then SIGKILL) and reaps it.
    void stop(Process& process);

    // Handles X events and program output until `done` holds or `limit` has passed; false on
    // timeout.
    bool runUntil(std::chrono::milliseconds limit, const std::function<bool()>& done);
    void runFor(std::chrono::milliseconds time) {
        (void)runUntil(time, [] { return false; });
    }

private:
    void handleXEvents();
    void readOutput(Process& process);
    void reap();

    _XDisplay* m_display = nullptr;
    unsigned long m_pidAtom = 0;
    std::vector<std::unique_ptr<Process>> m_processes;
};

// Resident memory in KiB (VmRSS), 0 when the process is gone.
[[nodiscard]] long residentKiB(pid_t pid);
// User plus system CPU time of every thread, in clock ticks; -1 when the process is gone.
[[nodiscard]] long cpuTicks(pid_t pid);
[[nodiscard]] long ticksPerSecond();
// The time every thread spent on a CPU as the scheduler counts it (/proc/<pid>/task/*/schedstat),
// in nanoseconds; -1 when the process is gone. Clock ticks charge a whole tick to whoever runs
// when it falls, which makes a few short wake-ups read as anything from 0 to several ticks.
[[nodiscard]] long long cpuNanoseconds(pid_t pid);

[[nodiscard]] double median(std::vector<double> values);

} // namespace bench
