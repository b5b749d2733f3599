/*
 * Turns the tool's arguments into a list of command calls. Words beginning with "--" are options
 * applied wherever they stand; other words are command names, each followed by its fixed number of
 * arguments, and several commands may follow one another. --json attaches to the command whose
 * words it follows, and --help or a leading help word turns the line into a help request.
 * checkCalls then runs each command's own check.
 */
#include "cli/CommandLine.h"

#include "cli/NameSuggestions.h"

#include <charconv>

namespace gm::cli {
namespace {

// Applies one "--" option; the error text for one the tool does not know or cannot take.
std::string applyOption(std::string_view arg, std::span<const std::string_view> rest,
                        std::size_t& used, CommandLine& line) {
    // used tells the caller how many following arguments the option consumed; only --layout FILE
    // takes one.
    if (arg == "--trace") {
        line.options.trace = true;
    } else if (arg == "--simulated") {
        line.options.simulated = ChipVariant::Chip7721B;
    } else if (arg.starts_with("--simulated=")) {
        // The model name after '=' is looked up; an unknown one leaves simulated empty and is
        // reported.
        line.options.simulated = chipFromModelName(arg.substr(arg.find('=') + 1));
        if (!line.options.simulated)
            return "unknown chip in " + std::string(arg) + " (7721B or 7723B)";
    } else if (arg.starts_with("--simulated-fail-frame=")) {
        const std::string_view number = arg.substr(arg.find('=') + 1);
        std::size_t index = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), index);
        // The whole text must be digits that fit std::size_t: "12x", "" and an overflowing number
        // are all refused.
        if (error != std::errc{} || end != number.data() + number.size() || number.empty())
            return "bad frame index in " + std::string(arg);
        line.options.simulatedFailFrame = index;
    } else if (arg == "--layout") {
        if (rest.empty())
            return "--layout needs a FILE";
        line.options.layout = std::string(rest.front());
        used = 1;
    } else if (arg.starts_with("--layout=")) {
        line.options.layout = std::string(arg.substr(9));
    } else {
        return "unknown option " + std::string(arg);
    }
    return {};
}

} // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    std::vector<std::string_view> words;
    bool helpAsked = false;
    std::vector<bool> jsonAfterWord; // --json given right after words[i] or its arguments
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            helpAsked = true;
            if (!words.empty())
                break; // help for the command named before it
            // Before any command word, help is remembered and parsing goes on, so "--help info"
            // asks for help on info.
            continue;
        }
        if (arg == "--json") {
            if (words.empty()) {
                line.error = "--json belongs to a command (info --json)";
                return line;
            }
            // jsonAfterWord grows to the words seen so far and flags the last one, so "read FILE
            // --json" marks FILE.
            jsonAfterWord.resize(words.size(), false);
            jsonAfterWord[words.size() - 1] = true;
            continue;
        }
        if (arg.starts_with("--")) {
            std::size_t used = 0;
            line.error = applyOption(arg, arguments.subspan(i + 1), used, line);
            if (!line.error.empty())
                return line;
            i += used;
            continue;
        }
        words.push_back(arg);
    }
    jsonAfterWord.resize(words.size(), false);

    // help COMMAND gives that command's help; any words after it are ignored.
    if (!words.empty() && words[0] == "help") {
        if (words.size() == 1) {
            line.usageHelp = true;
        } else if (!(line.commandHelp = findCommand(words[1]))) {
            line.error = "unknown command '" + std::string(words[1]) + "'" +
                         suggestionText(words[1], commandNames());
        }
        return line;
    }
    if (helpAsked) {
        if (words.empty())
            line.usageHelp = true;
        else if (!(line.commandHelp = findCommand(words[0])))
            line.error = "unknown command '" + std::string(words[0]) + "'" +
                         suggestionText(words[0], commandNames());
        return line;
    }
    if (words.empty()) {
        line.error = "no command given";
        return line;
    }

    for (std::size_t i = 0; i < words.size();) {
        const Command* command = findCommand(words[i]);
        if (!command) {
            line.error = "unknown command '" + std::string(words[i]) + "'" +
                         suggestionText(words[i], commandNames());
            return line;
        }
        CommandCall call;
        call.command = command;
        // last is the index of the command's final argument; e.g. a one-argument command at i = 0
        // gives last = 1, so two words are needed.
        const std::size_t last = i + command->argumentCount;
        if (last >= words.size()) {
            // The message reuses the synopsis after the command name and its space, e.g. a
            // one-argument command "x" with synopsis "x FILE" gives "x takes one FILE".
            line.error = std::string(command->name) + " takes " +
                         (command->argumentCount == 1 ? "one " : "") +
                         std::string(command->synopsis.substr(command->name.size() + 1));
            return line;
        }
        bool json = false;
        // --json after the command word or after any of its arguments counts for the command.
        for (std::size_t k = i; k <= last; ++k)
            json = json || jsonAfterWord[k];
        if (json && !command->takesJson) {
            line.error = std::string(command->name) + " takes no --json";
            return line;
        }
        call.json = json;
        for (std::size_t k = i + 1; k <= last; ++k)
            call.arguments.emplace_back(words[k]);
        line.calls.push_back(std::move(call));
        // Moves to the word after the last argument, which must name the next command.
        i = last + 1;
    }
    return line;
}

std::string checkCalls(const std::vector<CommandCall>& calls) {
    // Calls are checked in order and the first non-empty error wins; an empty string means all
    // passed.
    for (const CommandCall& call : calls) {
        if (std::string error = call.command->check(call); !error.empty())
            return error;
    }
    return {};
}

} // namespace gm::cli
