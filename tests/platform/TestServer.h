#pragma once

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gm::test {

// A server a test starts as its own child and stops when done. The server writes one line to
// a pipe once it serves (Xvfb -displayfd, dbus-daemon --print-address), so nothing waits on a
// clock. line() is empty when the server could not be started.
class TestServer {
public:
    // "{fd}" in an argument stands for the pipe's descriptor number.
    explicit TestServer(std::vector<std::string> arguments) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            if (const auto at = argument.find("{fd}"); at != std::string::npos)
                argument.replace(at, 4, std::to_string(pipeEnds[1]));
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(pipeEnds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        readLine(pipeEnds[0]);
        ::close(pipeEnds[0]);
    }
    ~TestServer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    const std::string& line() const { return m_line; }

private:
    // Up to the newline; end of file first means the server failed.
    void readLine(int fd) {
        std::string line;
        char c = 0;
        while (::read(fd, &c, 1) == 1 && c != '\n')
            line += c;
        if (c == '\n')
            m_line = line;
    }

    pid_t m_pid = -1;
    std::string m_line;
};

// A private X server for tests that change server state: Xvfb picks a free display number
// itself; -noreset keeps the state when the last client goes.
inline std::vector<std::string> xvfbArguments() {
    return {"Xvfb", "-displayfd", "{fd}", "-noreset",  "-nolisten",
            "tcp",  "-screen",    "0",    "320x240x24"};
}

// A private session bus.
inline std::vector<std::string> sessionBusArguments() {
    return {"dbus-daemon", "--session", "--nofork", "--print-address={fd}"};
}

} // namespace gm::test
