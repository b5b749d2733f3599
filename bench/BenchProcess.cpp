/*
 * Runs child programs and watches them from outside through one X connection, their piped output
 * and /proc. Stage::start forks each program with one output stream piped back and keeps it in a
 * vector of unique_ptr, so the returned Process reference stays put as more programs start.
 * runUntil is the only loop: it drains X events to stamp each program's first MapNotify through
 * the window's _NET_WM_PID, reaps ended children, tests the caller's condition, then polls the X
 * socket and the pipes for up to 50 ms and splits new output into timestamped lines. The free
 * functions read memory and CPU figures from /proc by pid.
 */
#include "BenchProcess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace bench {

double Process::msSinceStart(Clock::time_point at) const {
    return std::chrono::duration<double, std::milli>(at - started).count();
}

// Searches in arrival order; the pointer points into lines and stays valid only until readOutput
// appends more.
const OutputLine* Process::lineWith(const std::string& text) const {
    for (const OutputLine& line : lines) {
        if (line.text.find(text) != std::string::npos)
            return &line;
    }
    return nullptr;
}

Stage::Stage() {
    // nullptr makes Xlib use DISPLAY; on failure the members stay empty and connected() reports
    // false.
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return;
    m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    // Selecting SubstructureNotify on the root window delivers a MapNotify for each of its
    // children, the top-level windows; XSync makes the selection take effect before any program is
    // started.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
}

Stage::~Stage() {
    // Stops each process this Stage started; for ones already stopped, stop does nothing more.
    for (auto& process : m_processes)
        stop(*process);
    if (m_display)
        XCloseDisplay(m_display);
}

void Stage::parkPointer() {
    // Moves the pointer to 0,0 of the root window.
    XWarpPointer(m_display, None, DefaultRootWindow(m_display), 0, 0, 0, 0, 0, 0);
    XSync(m_display, False);
}

Process& Stage::start(const Program& program) {
    auto process = std::make_unique<Process>();
    int pipeFds[2] = {-1, -1};
    // O_CLOEXEC keeps both ends out of the exec'd program; dup2 below gives the write end a new
    // descriptor without that flag, so only capturedFd survives exec.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::perror("gm-bench: pipe");
        std::exit(3);
    }
    // Stamped before fork, so map and Ready times include fork and exec.
    process->started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        // Sets each named variable over the inherited one; everything not named is inherited.
        for (const auto& [name, value] : program.env)
            setenv(name.c_str(), value.c_str(), 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(pipeFds[1], program.capturedFd);
        // The other of stdout and stderr goes to /dev/null: capturedFd 1 silences 2, anything else
        // silences 1.
        dup2(quiet, program.capturedFd == 1 ? 2 : 1);
        std::vector<char*> argv;
        for (const std::string& argument : program.argv)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // execv takes a path, not a name to look up in PATH; if it returns, the error is printed
        // and the child ends with 127.
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    // Closing the parent's write end lets read see end of file once the child's side closes.
    close(pipeFds[1]);
    // Non-blocking, so readOutput can read until EAGAIN without stalling the loop.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    process->pid = pid;
    process->outputFd = pipeFds[0];
    m_processes.push_back(std::move(process));
    return *m_processes.back();
}

void Stage::stop(Process& process) {
    // SIGTERM first, checked every 10 ms for up to 200 tries, about 2 s, then SIGKILL and a
    // blocking wait. The pipe is closed either way, and the lines collected remain.
    if (!process.exited && process.pid > 0) {
        kill(process.pid, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            if (waitpid(process.pid, nullptr, WNOHANG) == process.pid) {
                process.exited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!process.exited) {
            kill(process.pid, SIGKILL);
            waitpid(process.pid, nullptr, 0);
            process.exited = true;
        }
    }
    if (process.outputFd >= 0) {
        close(process.outputFd);
        process.outputFd = -1;
    }
}

// Marks ended children without blocking; their pipes stay open, so runUntil still reads what they
// wrote.
void Stage::reap() {
    for (auto& process : m_processes) {
        if (!process->exited && waitpid(process->pid, nullptr, WNOHANG) == process->pid)
            process->exited = true;
    }
}

// Reads until the pipe is empty; each line completed by one read gets that read's time, so the
// stamp is when the benchmark saw it. Text after the last newline waits in partial.
void Stage::readOutput(Process& process) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(process.outputFd, buffer, sizeof buffer);
        if (got <= 0) {
            // End of file or a real error closes the pipe, which drops it from the poll set;
            // EAGAIN and EINTR only end this pass.
            if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                close(process.outputFd);
                process.outputFd = -1;
            }
            return;
        }
        const Clock::time_point at = Clock::now();
        process.partial.append(buffer, static_cast<std::size_t>(got));
        std::size_t end;
        while ((end = process.partial.find('\n')) != std::string::npos) {
            process.lines.push_back({at, process.partial.substr(0, end)});
            process.partial.erase(0, end + 1);
        }
    }
}

void Stage::handleXEvents() {
    // Drains every queued event; only MapNotify counts, and each process keeps the time of its
    // first one.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != MapNotify)
            continue;
        const Clock::time_point at = Clock::now();
        const Window window = event.xmap.window;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // Asks for one 32-bit item of _NET_WM_PID; a window without it is skipped.
        if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) != Success ||
            !data)
            continue;
        // Xlib hands back 32-bit properties as an array of long, hence the read through unsigned
        // long.
        const auto pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
        for (auto& process : m_processes) {
            if (process->pid == pid && !process->mapped)
                process->mapped = at;
        }
    }
}

bool Stage::runUntil(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    // Each pass handles X events and reaping before done(), so the condition sees the newest
    // state; the deadline is checked only after done() fails.
    const Clock::time_point until = Clock::now() + limit;
    for (;;) {
        handleXEvents();
        reap();
        if (done())
            return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return false;
        std::vector<pollfd> fds;
        std::vector<Process*> owners;
        // Slot 0 is the X socket with no owner, which is why the output loop starts at 1.
        fds.push_back({ConnectionNumber(m_display), POLLIN, 0});
        owners.push_back(nullptr);
        for (auto& process : m_processes) {
            if (process->outputFd >= 0) {
                fds.push_back({process->outputFd, POLLIN, 0});
                owners.push_back(process.get());
            }
        }
        // Children end without telling the X server: look again at least every 50 ms.
        const int wait = static_cast<int>(std::min<long>(left.count(), 50));
        // EINTR only repeats the pass; any other poll error ends the wait as a timeout would.
        if (poll(fds.data(), fds.size(), wait) < 0 && errno != EINTR)
            return false;
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents != 0)
                readOutput(*owners[i]);
        }
    }
}

long residentKiB(pid_t pid) {
    // Reads a status line such as "VmRSS:  51200 kB"; strtol skips the spaces after the
    // six-character prefix and stops at " kB". No such line, or no file, gives 0.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces and brackets: the fields start after the last ')'.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // close + 2 skips ")" and the space after it, so tokens[0] is the state field.
    std::istringstream fields(text.substr(close + 2));
    std::vector<std::string> tokens;
    std::string token;
    while (fields >> token)
        tokens.push_back(token);
    // Field 3 (state) is tokens[0]; utime and stime are fields 14 and 15.
    constexpr std::size_t kUtime = 14 - 3;
    constexpr std::size_t kStime = 15 - 3;
    // Too few fields, as when the file could not be read, give -1 like a missing process.
    if (tokens.size() <= kStime)
        return -1;
    return std::stol(tokens[kUtime]) + std::stol(tokens[kStime]);
}

long ticksPerSecond() {
    return sysconf(_SC_CLK_TCK);
}

long long cpuNanoseconds(pid_t pid) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The error_code form reports a missing /proc entry, a process that is gone, instead of
    // throwing.
    fs::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error)
        return -1;
    long long total = 0;
    for (const fs::directory_entry& task : tasks) {
        std::ifstream schedstat(task.path() / "schedstat");
        // The first number in a thread's schedstat is its time on a CPU in nanoseconds.
        long long onCpu = 0;
        if (schedstat >> onCpu)
            total += onCpu; // a thread that ended meanwhile counts nothing
    }
    return total;
}

double median(std::vector<double> values) {
    // Takes the values by copy to sort them; empty gives 0, and an even count averages the two
    // middle values: {4, 1, 3, 2} sorts to 1 2 3 4 and gives (2 + 3) / 2 = 2.5.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace bench
