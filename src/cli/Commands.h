#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm::cli {

class CliSession;
struct Command;

// One command of a run with its arguments ("set RepRate 500").
struct CommandCall {
    const Command* command = nullptr;
    std::vector<std::string> arguments;
    bool json = false; // info --json
};

// A command of the tool. A run may name several in a row (each takes a fixed number of
// arguments); all are checked before the mouse is looked for, so a bad name or value sends
// nothing, and they then run in order until one fails.
struct Command {
    std::string_view name;
    std::string_view synopsis; // "set NAME VALUE"
    std::string_view summary;  // one line for the usage text
    std::string_view details;  // the rest of `COMMAND --help`
    std::size_t argumentCount = 0;
    bool takesJson = false;
    // The one-line error for arguments that cannot work (unknown names with the nearest ones,
    // values a field cannot hold with the allowed range); empty when they can.
    std::string (*check)(const CommandCall& call) = nullptr;
    // Runs against the session; the exit status.
    int (*run)(CliSession& session, const CommandCall& call) = nullptr;
};

[[nodiscard]] std::span<const Command> commandTable();
[[nodiscard]] const Command* findCommand(std::string_view name);
[[nodiscard]] std::vector<std::string> commandNames();

// The usage text of the whole tool and the help text of one command.
[[nodiscard]] std::string usageText();
[[nodiscard]] std::string commandHelp(const Command& command);

} // namespace gm::cli
