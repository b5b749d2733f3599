#pragma once

#include <string>

namespace gm::cli {

// One run of the tool at a time talks to the machine's mouse: two interleaved runs would mix
// their frames. The lock is a file lock in the user's runtime folder, released when the run
// ends however it ends.
class RunLock {
public:
    RunLock() = default;
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Takes the lock at `path`; on failure the one-line reason (another run holds it, with
    // its process id when known).
    [[nodiscard]] std::string take(const std::string& path);

    // $XDG_RUNTIME_DIR/gaming-mouse-cli.lock, or /tmp/gaming-mouse-cli-<uid>.lock.
    [[nodiscard]] static std::string defaultPath();

private:
    int m_fd = -1;
};

} // namespace gm::cli
