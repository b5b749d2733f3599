#pragma once

#include "cli/CliSession.h"
#include "cli/Commands.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm::cli {

// The tool's command line taken apart: options (anywhere), then commands, each followed by its
// fixed number of arguments. "--help" alone asks for the usage, after a command (or as
// "help COMMAND") for that command's help. `error` is the one line for a command line that
// cannot run; the exit status is then kExitUsage.
struct CommandLine {
    Options options;
    std::vector<CommandCall> calls;
    bool usageHelp = false;
    const Command* commandHelp = nullptr;
    std::string error;
};

[[nodiscard]] CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// Every call's arguments checked against its command (names, values, ranges); the first error.
[[nodiscard]] std::string checkCalls(const std::vector<CommandCall>& calls);

} // namespace gm::cli
