#pragma once

#include "device/Pacer.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace gm {

// Where the demo's --trace lines go. A whole-image read writes some 600 lines in under a third
// of a second; written one at a time, each line wakes whatever reads the other end of the pipe,
// and on a small machine that reader then competes with the transfer it watches. The lines are
// therefore gathered and written together: at once for a line that must not wait (a change of
// the window's state), whenever flush() is called (the demo does when its user-interface thread
// is about to wait for events), and otherwise once the oldest gathered line has waited
// kLongestWait. The user-interface thread and the status listener both write here.
class TraceOutput {
public:
    static constexpr std::chrono::milliseconds kLongestWait{50};
    // Receives gathered lines, newlines included; by default they go to stderr.
    using Write = std::function<void(std::string_view text)>;

    explicit TraceOutput(const Clock& clock, Write write = {});
    ~TraceOutput();
    TraceOutput(const TraceOutput&) = delete;
    TraceOutput& operator=(const TraceOutput&) = delete;

    // Whole lines, newlines included.
    void gather(std::string_view lines);
    // Whole lines written at once, after those gathered before.
    void writeNow(std::string_view lines);
    void flush();

private:
    void flushLocked();

    const Clock& m_clock;
    Write m_write;
    std::mutex m_mutex;
    std::string m_waiting;
    std::optional<std::chrono::milliseconds> m_oldestAt;
};

} // namespace gm
