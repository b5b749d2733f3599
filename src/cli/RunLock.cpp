/*
 * Holds an exclusive flock on a lock file for the life of a RunLock. A second run fails at once
 * instead of waiting, and its message gives the holder's process id when the file has one. take
 * opens or creates the file, tries the lock without blocking, and then overwrites the file with
 * its own process id. The descriptor stays open until the destructor closes it, and the file
 * itself is never removed.
 */
#include "cli/RunLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace gm::cli {

RunLock::~RunLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing drops the lock
}

std::string RunLock::take(const std::string& path) {
    // Creates the file with owner-only permissions, refuses a symbolic link at that path, and
    // keeps the descriptor out of any program started by exec.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return "cannot open the lock file " + path + ": " + std::strerror(errno);
    // LOCK_NB makes a held lock fail at once. The holder's process id is read only for the
    // message, with its trailing newline and blanks trimmed; an empty file gives a message without
    // it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char pid[32] = {};
        const ssize_t got = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        std::string_view holder(pid, got > 0 ? static_cast<std::size_t>(got) : 0);
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' '))
            holder.remove_suffix(1);
        return "another gaming-mouse-cli is talking to the mouse" +
               (holder.empty() ? std::string() : " (process " + std::string(holder) + ")") +
               "; try again when it has finished";
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating first means a shorter process id leaves no digits of the previous holder's. A
    // failed write only leaves the id out of another run's message.
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, pid.data(), pid.size(), 0); // the pid only helps the message
    m_fd = fd;
    return {};
}

std::string RunLock::defaultPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The runtime folder is used only when the variable holds an absolute path; otherwise the file
    // goes in /tmp with the user id in its name.
    if (runtime != nullptr && *runtime == '/')
        return std::string(runtime) + "/gaming-mouse-cli.lock";
    return "/tmp/gaming-mouse-cli-" + std::to_string(::getuid()) + ".lock";
}

} // namespace gm::cli
