/*
 * Runs the CLI through the shell and returns its exit status, stdout, stderr and the frames it
 * sent after the first whole-image read. Stdout comes through the popen pipe and stderr through a
 * temporary file, so the two stay apart.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gm::test {

struct CliRun {
    // Stays -1 when the temporary file or the pipe cannot be made, or when the program did not
    // exit normally.
    int status = -1;
    std::string out;    // stdout
    std::string err;    // stderr
    std::string frames; // the "->" lines of --trace after the whole-image read, "40 05 ..." each
};

// Runs gaming-mouse-cli with `arguments` (a shell word list) and `environment` before it.
inline CliRun runCliProgram(const std::string& arguments, const std::string& environment = {}) {
    CliRun run;
    char errorPath[] = "/tmp/gm-cli-err-XXXXXX";
    const int errorFd = ::mkstemp(errorPath);
    if (errorFd < 0)
        return run;
    const std::string command = environment + " " + std::string(GM_CLI_PATH) + " " + arguments +
                                " 2>" + std::string(errorPath);
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.out.append(buffer, read);
        const int status = ::pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The child wrote through the file's path and this descriptor was never written, so reading
    // starts at the file's beginning.
    if (FILE* errors = ::fdopen(errorFd, "r")) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, errors)) > 0)
            run.err.append(buffer, read);
        std::fclose(errors);
    }
    ::unlink(errorPath);

    // Frames sent after the first whole-image read command.
    const std::string readCommand = "-> 40 09 00 00 08 00 00 00";
    std::size_t at = run.err.find(readCommand);
    if (at != std::string::npos) {
        // Skips to the end of the read command's own line so it is not collected; from there each
        // line holding "-> " adds its text after the arrow, and received "<-" lines are dropped.
        at = run.err.find('\n', at);
        while (at != std::string::npos) {
            const std::size_t end = run.err.find('\n', at + 1);
            const std::string line = run.err.substr(at + 1, end - at - 1);
            const std::size_t arrow = line.find("-> ");
            if (arrow != std::string::npos)
                run.frames += line.substr(arrow + 3) + "\n";
            at = end;
        }
    }
    return run;
}

} // namespace gm::test
