/*
 * Checks parseCommandLine on word lists as the shell would split them: the global options, the
 * list of command calls with their arguments and --json flags, help requests, and the single error
 * text for each mistake.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace gm::cli {
namespace {

CommandLine parse(std::vector<std::string_view> words) {
    return parseCommandLine(words);
}

TEST(CommandLine, SeveralCommandsEachWithItsArguments) {
    // --layout after info is still taken as a global option, while --json attaches to the command
    // it follows, so four calls remain.
    const CommandLine line = parse({"--simulated=7723B", "set", "RepRate", "500", "get", "RepRate",
                                    "info", "--json", "--layout", "x.ini", "restart"});
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.options.simulated, ChipVariant::Chip7723B);
    EXPECT_EQ(line.options.layout, "x.ini");
    ASSERT_EQ(line.calls.size(), 4u);
    EXPECT_EQ(line.calls[0].command->name, "set");
    EXPECT_EQ(line.calls[0].arguments, (std::vector<std::string>{"RepRate", "500"}));
    EXPECT_EQ(line.calls[1].arguments, (std::vector<std::string>{"RepRate"}));
    EXPECT_TRUE(line.calls[2].json);
    EXPECT_FALSE(line.calls[3].json);
    EXPECT_EQ(line.calls[3].command->name, "restart");
}

TEST(CommandLine, NegativeValuesAreArguments) {
    const CommandLine line = parse({"set", "XOffset1", "-5"});
    // A word starting with '-' after a command is kept as a value, not read as an option.
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.calls[0].arguments[1], "-5");
}

TEST(CommandLine, HelpForTheToolOrOneCommand) {
    EXPECT_TRUE(parse({"--help"}).usageHelp);
    EXPECT_TRUE(parse({"help"}).usageHelp);
    // commandHelp is compared with the pointer findCommand returns, so it must name the same
    // command entry.
    EXPECT_EQ(parse({"set", "--help"}).commandHelp, findCommand("set"));
    EXPECT_EQ(parse({"help", "remap"}).commandHelp, findCommand("remap"));
    EXPECT_EQ(parse({"help", "sett"}).error, "unknown command 'sett'; did you mean set?");
}

TEST(CommandLine, MistakesAreOneLine) {
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{}, "no command given"},
        {{"--frob", "info"}, "unknown option --frob"},
        {{"--simulated=7722B", "info"}, "unknown chip in --simulated=7722B (7721B or 7723B)"},
        {{"info", "--layout"}, "--layout needs a FILE"},
        {{"--json", "info"}, "--json belongs to a command (info --json)"},
        {{"remap", "1", "2"}, "remap takes PROFILE KEY FUNCTION"},
        {{"get"}, "get takes one NAME"},
        {{"rstart"}, "unknown command 'rstart'; did you mean restart?"},
        {{"read", "a", "get", "RepRate", "--json"}, "get takes no --json"},
    };
    // Each mistake yields exactly the shown text in error, with no program prefix.
    for (const auto& [words, error] : cases)
        EXPECT_EQ(parse(words).error, error);
}

} // namespace
} // namespace gm::cli
