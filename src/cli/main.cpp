// gaming-mouse-cli: back up, restore, inspect and restart the mouse from a terminal.

#include "cli/CliSession.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: gaming-mouse-cli [--simulated[=7721B|7723B]] [--simulated-fail-frame=N] [--trace]\n"
    "                        COMMAND\n"
    "commands:\n"
    "  info         show the mouse's chip, IDs, product string and configuration\n"
    "  read FILE    save the mouse's whole 2048-byte configuration to FILE\n"
    "  write FILE   load a configuration file into the mouse and restart it\n"
    "  restart      restart the mouse\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "gaming-mouse-cli: %s\n%s", message.c_str(), kUsage);
    return gm::cli::kExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    gm::cli::Options options;
    std::vector<std::string_view> words;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--simulated") {
            options.simulated = gm::ChipVariant::Chip7721B;
        } else if (arg.starts_with("--simulated=")) {
            options.simulated = gm::chipFromModelName(arg.substr(arg.find('=') + 1));
            if (!options.simulated)
                return usageError("unknown chip in " + std::string(arg));
        } else if (arg.starts_with("--simulated-fail-frame=")) {
            const std::string_view number = arg.substr(arg.find('=') + 1);
            std::size_t index = 0;
            const auto [end, error] =
                std::from_chars(number.data(), number.data() + number.size(), index);
            if (error != std::errc{} || end != number.data() + number.size() || number.empty())
                return usageError("bad frame index in " + std::string(arg));
            options.simulatedFailFrame = index;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return gm::cli::kExitOk;
        } else if (arg.starts_with("--")) {
            return usageError("unknown option " + std::string(arg));
        } else {
            words.push_back(arg);
        }
    }
    if (words.empty())
        return usageError("no command given");

    const std::string_view command = words[0];
    const bool takesFile = command == "read" || command == "write";
    if (command != "info" && command != "restart" && !takesFile)
        return usageError("unknown command " + std::string(command));
    if (words.size() != (takesFile ? 2u : 1u))
        return usageError(std::string(command) +
                          (takesFile ? " takes one FILE" : " takes no argument"));

    gm::cli::CliSession session(options);
    if (command == "info")
        return session.info();
    if (command == "read")
        return session.read(std::string(words[1]));
    if (command == "write")
        return session.write(std::string(words[1]));
    return session.restart();
}
