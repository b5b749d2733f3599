// gaming-mouse-cli: inspect, change, back up, restore and restart the mouse from a terminal.

#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "cli/RunLock.h"
#include "skin/LayoutFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

int usageError(const std::string& message) {
    std::fprintf(stderr, "gaming-mouse-cli: %s\n", message.c_str());
    std::fputs("Try 'gaming-mouse-cli --help'.\n", stderr);
    return gm::cli::kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const gm::cli::CommandLine line = gm::cli::parseCommandLine(arguments);
    if (!line.error.empty())
        return usageError(line.error);
    if (line.usageHelp) {
        std::fputs(gm::cli::usageText().c_str(), stdout);
        return gm::cli::kExitOk;
    }
    if (line.commandHelp) {
        std::fputs(gm::cli::commandHelp(*line.commandHelp).c_str(), stdout);
        return gm::cli::kExitOk;
    }
    // Every name and value is checked before the mouse is looked for: a mistake sends nothing.
    if (const std::string error = gm::cli::checkCalls(line.calls); !error.empty())
        return usageError(error);

    const std::optional<std::string> layoutPath =
        gm::chosenLayoutPath(line.options.layout, std::getenv(gm::kLayoutEnvironmentVariable));
    if (layoutPath) {
        gm::LayoutFileRead layout = gm::loadLayoutFile(*layoutPath);
        if (!layout.ok()) {
            std::fprintf(stderr, "gaming-mouse-cli: %s\n", layout.error.c_str());
            return gm::cli::kExitBadFile;
        }
        gm::setLayoutFileInForce(std::move(layout.file));
    }

    // Each simulated run has a mouse of its own; the machine's mouse takes one run at a time.
    gm::cli::RunLock lock;
    if (!line.options.simulated) {
        if (const std::string error = lock.take(gm::cli::RunLock::defaultPath()); !error.empty()) {
            std::fprintf(stderr, "gaming-mouse-cli: %s\n", error.c_str());
            return gm::cli::kExitFailure;
        }
    }

    gm::cli::CliSession session(line.options);
    for (const gm::cli::CommandCall& call : line.calls) {
        const int status = call.command->run(session, call);
        if (status != gm::cli::kExitOk)
            return status;
    }
    return gm::cli::kExitOk;
}
