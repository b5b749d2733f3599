/*
 * Runs the built gaming-mouse-cli binary against its simulated mouse and checks the exit status,
 * the printed text and the frames it sends. runCliProgram starts one process per call, so state
 * outlives a run only through files in temporary directories. For that reason each set in a round
 * trip is read back by a get on the same command line. Parameterised suites pair a set with its
 * get and expected frames, or bad arguments with their one error line and no frames. Single tests
 * cover mode masks, report-rate restarts, remapping, JSON info, help, layout files and the
 * machine-wide run lock.
 */
#include "cli/CliRun.h"
#include "config/BuiltInImages.h"
#include "files/AtomicFile.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace gm {
namespace {

using test::CliRun;
using test::runCliProgram;

// A value set and read back in one run (each run starts a fresh simulated mouse), with the
// frames the set sends after the whole-image read.
struct RoundTrip {
    // Becomes the generated test's name suffix and its printed form, so every value listed is made
    // of letters and digits only.
    const char* name;
    std::string set;    // NAME VALUE
    std::string get;    // what get prints afterwards
    std::string frames; // every frame sent after the read
};

// Lets gtest print a failing parameter as its short name instead of a byte dump of the struct.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class CliSetGet : public testing::TestWithParam<RoundTrip> {};

// Set and get share one run because each run starts from the built-in image; a get in a separate
// run would read the unchanged value.
TEST_P(CliSetGet, SendsTheWindowsFramesAndReadsBack) {
    const RoundTrip& c = GetParam();
    // The field name is the text before the first space, e.g. "CPISet 400,800,1600,2400" gives
    // "CPISet"; a value quoted for the shell stays after it.
    const std::string name = c.set.substr(0, c.set.find(' '));
    // The line goes through the shell, so single quotes in c.set keep '#' and spaces inside one
    // argument instead of starting a shell comment or splitting the word.
    const CliRun run = runCliProgram("--simulated --trace set " + c.set + " get " + name);
    ASSERT_EQ(run.status, 0) << run.err;
    // get prints the value and one newline, with nothing else on stdout.
    EXPECT_EQ(run.out, c.get + "\n");
    // Only frames sent after the whole-image read are compared, so the handshake and the read
    // itself never enter c.frames.
    EXPECT_EQ(run.frames, c.frames);
}

// The 7721B built-in image: Option0 BF, Option4 1F, CPI levels 800 1600 2400 3200 4800 6400,
// current level 2 (index 1), MCULED LEDs in mode 5 with the mask FE.
INSTANTIATE_TEST_SUITE_P(
    Fields, CliSetGet,
    testing::Values(
        RoundTrip{"OptionBit", "SensorEnhance Disable", "Disable",
                  "40 05 00 04 B7 00 00 01\n40 05 00 A3 D9 00 00 01\n"},
        RoundTrip{"OptionWithOddOrder", "CPISet 400,800,1600,2400", "400,800,1600,2400",
                  "40 05 00 05 13 00 00 01\n40 05 00 A3 25 00 00 01\n"},
        RoundTrip{"OptionByBlankedName", "KbdType multikey", "Multi Key",
                  "40 05 00 05 5F 00 00 01\n40 05 00 A3 91 00 00 01\n"},
        RoundTrip{"SameReportRateNoRestart", "RepRate 1000Hz", "1000",
                  "40 05 00 04 BF 00 00 01\n40 05 00 A3 D1 00 00 01\n"},
        RoundTrip{"HexRegister", "MaxShut 0x7f", "7F",
                  "40 05 00 1F 7F 00 00 01\n40 05 00 A3 98 00 00 01\n"},
        RoundTrip{"UsbId", "UsbProductId beef", "BEEF",
                  "40 05 00 02 BE EF 00 02\n40 05 00 A3 6D 00 00 01\n"},
        RoundTrip{"Word", "UpperTime 300", "300",
                  "40 05 00 36 01 2C 00 02\n40 05 00 A3 0E 00 00 01\n"},
        RoundTrip{"LevelCount", "CPISteps 4", "4",
                  "40 05 00 2B 03 00 00 01\n40 05 00 A3 D3 00 00 01\n"},
        RoundTrip{"CpiValueWithLevelNudge", "CPI3 1600", "1600",
                  "40 05 00 2D 96 00 00 01\n40 05 00 A3 D3 00 00 01\n40 05 00 A6 00 00 00 01\n"
                  "40 05 00 BF D8 00 00 01\n40 05 00 A6 01 00 00 01\n40 05 00 BF D9 00 00 01\n"},
        // As the colour dialog's OK: each channel, then the three together.
        RoundTrip{"CpiColour", "CPICol2 '#FF8000'", "#ff8000",
                  "40 05 00 5A FF 00 00 01\n40 05 00 A3 D1 00 00 01\n40 05 00 5B 80 00 00 01\n"
                  "40 05 00 A3 56 00 00 01\n40 05 00 5C 00 00 00 01\n40 05 00 A3 56 00 00 01\n"
                  "40 05 00 5A FF 80 00 03\n40 05 00 A3 56 00 00 01\n"},
        // Col1 is #ff0000: only the blue channel changes, then the three go out together.
        RoundTrip{"LedColour", "Col1 '#ff0040'", "#ff0040",
                  "40 05 00 3B 40 00 00 01\n40 05 00 A3 91 00 00 01\n40 05 00 39 FF 00 40 03\n"
                  "40 05 00 A3 91 00 00 01\n"},
        RoundTrip{"StepTime", "StepTime 20", "20",
                  "40 05 00 38 14 00 00 01\n40 05 00 A3 CD 00 00 01\n"},
        RoundTrip{"ProductString", "USBDesc Mouse", "Mouse",
                  "40 05 00 6F 4D 6F 75 03\n40 05 00 72 73 65 00 03\n40 05 00 75 00 00 00 03\n"
                  "40 05 00 78 00 00 00 03\n40 05 00 7B 00 00 00 03\n40 05 00 7E 00 00 00 01\n"
                  "40 05 00 A3 79 00 00 01\n"},
        RoundTrip{"CurrentLevel", "CurrentCPI 6", "6",
                  "40 05 00 A6 05 00 00 01\n40 05 00 BF DD 00 00 01\n"},
        RoundTrip{"ProfileAsTheButtonsSendIt", "Profile 2", "2",
                  "40 05 00 A7 00 00 00 01\n40 05 00 A8 0F 00 00 01\n40 05 00 A9 00 00 00 01\n"
                  "40 05 00 AA 18 00 00 01\n40 05 00 A4 F1 00 00 01\n40 05 00 BF C0 00 00 01\n"},
        RoundTrip{"LedModeByName", "LEDMode rainbow", "Rainbow",
                  "40 05 00 A5 83 00 00 01\n40 05 00 BF DF 00 00 01\n"},
        RoundTrip{"GunOffset", "YOffset3 -2", "-2",
                  "40 05 00 B7 FE 00 00 01\n40 05 00 BF DB 00 00 01\n"},
        RoundTrip{"ButtonFlash", "ButtonFlash on", "on",
                  "40 05 00 A7 01 00 00 01\n40 05 00 BF D9 00 00 01\n"}),
    [](const testing::TestParamInfo<RoundTrip>& param) { return std::string(param.param.name); });

// A mask without the current mode (Waltz, 5) moves the mode to the first one it keeps.
TEST(CliSet, ModeMaskWithoutTheCurrentModeMovesIt) {
    // The mask is written first; the mode frames that follow come from the moved mode, not from
    // any command on the line.
    const CliRun run = runCliProgram("--simulated --trace set LEDModeMask 0C get LEDMode");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Colorful\n");
    EXPECT_EQ(run.frames,
              "40 05 00 2A 0C 00 00 01\n40 05 00 A3 C3 00 00 01\n40 05 00 A5 82 00 00 01\n"
              "40 05 00 BF DE 00 00 01\n");
}

// A new rate: Option0 and the vendor checksum go out, then the restart, then the mouse is
// found and read anew.
TEST(CliSet, NewReportRateWritesOption0AndRestarts) {
    // No get follows, so the run ends with the restart and the fresh read.
    const CliRun run = runCliProgram("--simulated --trace set RepRate 500");
    ASSERT_EQ(run.status, 0) << run.err;
    // 72 characters are the first three frame lines, 24 each: 8 two-digit bytes, 7 spaces and a
    // newline.
    EXPECT_EQ(run.frames.substr(0, 72),
              "40 05 00 04 AF 00 00 01\n40 05 00 A3 21 00 00 01\n40 0E 00 00 00 00 00 00\n");
    // frames only begins after the first whole-image read, so finding the read command inside it
    // means a second read came after the restart.
    EXPECT_NE(run.frames.find("40 09 00 00 08 00 00 00\n"), std::string::npos) << run.frames;
}

// The restart's whole read finds the vendor section's checksum fresh, so the new rate stays
// instead of the defaults' 1000 Hz, and no note about defaults is printed.
TEST(CliSet, NewReportRateSurvivesTheRestart) {
    // Without --trace, stderr holds only the program's messages, so a checksum complaint after the
    // restart would appear there.
    const CliRun run = runCliProgram("--simulated set RepRate 500 get RepRate");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "500\n");
    EXPECT_EQ(run.err.find("failed its checksum"), std::string::npos) << run.err;
}

TEST(CliRemap, AssignsAsTheMenuAndCommitsTheProfiles) {
    // 'Volume +' is quoted so the shell passes the menu function as one word; info --json then
    // reports the new assignment from the same run.
    const CliRun run = runCliProgram("--simulated --trace remap 2 3 'Volume +' info --json");
    ASSERT_EQ(run.status, 0) << run.err;
    // CommitProfiles: 147 bytes at 192, the user section read back, then 164 as 15 and again.
    EXPECT_EQ(run.frames.substr(0, 24), "40 07 00 C0 00 93 00 00\n");
    EXPECT_NE(run.frames.find("40 06 00 A4 00 1C 00 00\n40 05 00 A4 0F 00 00 01\n"),
              std::string::npos)
        << run.frames;
    // The JSON entry for key 3 carries both the stored code and the function's displayed name.
    EXPECT_NE(run.out.find("{\"key\": 3, \"code\": \"0300E900\", \"function\": \"Volume +\"}"),
              std::string::npos)
        << run.out;
}

TEST(CliInfo, JsonCarriesChipIdsAndEveryField) {
    const CliRun run = runCliProgram("--simulated info --json");
    ASSERT_EQ(run.status, 0) << run.err;
    // Each part is matched as a substring; the ComboKey4 part lacks its closing quote, so only the
    // start of that value is fixed, and sectionsWithDefaults must be an empty list for the
    // built-in image.
    for (const char* part :
         {"\"chip\": \"7721B\"", "\"vendorId\": \"1209\"",
          "\"productString\": \"HID Gaming Mouse\"", "\"RepRate\": \"1000\"", "\"CPI6\": \"6400\"",
          "\"LEDType\": \"MCULED\"", "\"sectionsWithDefaults\": []", "\"ComboKey4\": \"07D1F018"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    // Together with the next check, stdout is one object with no text before it and only a newline
    // after it.
    EXPECT_EQ(run.out.front(), '{');
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "}\n");
}

// Bad input: the exit status, one line on stderr and nothing sent after the read (or nothing
// at all when the mistake shows before the mouse is looked for).
struct Refusal {
    const char* name;
    std::string arguments;
    // The exit status expected; every case listed uses 2.
    int status;
    // The error line without its "gaming-mouse-cli: " prefix.
    std::string line;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class CliRefuses : public testing::TestWithParam<Refusal> {};

// The LaterMistakeStopsEarlierCommands case shows all commands are checked before any is carried
// out, so the valid set RepRate 500 sends nothing either.
TEST_P(CliRefuses, WithOneLineAndNothingSent) {
    const Refusal& c = GetParam();
    const CliRun run = runCliProgram("--simulated --trace " + c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    // runCliProgram collects frames only after the whole-image read command, so this also holds
    // when the run stopped before that read.
    EXPECT_EQ(run.frames, "");
    std::string lines;
    // --trace writes frame lines to stderr too, so only lines carrying the program prefix are
    // gathered; the loop ends when find gives npos, which then becomes the new position.
    for (std::size_t at = 0; at < run.err.size();) {
        const std::size_t end = run.err.find('\n', at);
        const std::string line = run.err.substr(at, end - at);
        if (line.starts_with("gaming-mouse-cli: "))
            lines += line + "\n";
        at = end == std::string::npos ? end : end + 1;
    }
    // Exactly one prefixed line is allowed; a second message, even a matching one, fails the test.
    EXPECT_EQ(lines, "gaming-mouse-cli: " + c.line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefuses,
    testing::Values(
        Refusal{"ReportRateOutOfRange", "set RepRate 300", 2,
                "RepRate cannot hold '300'; it takes 125, 250, 500 or 1000 (Hz)"},
        Refusal{"UnknownFieldWithNearest", "get RepRat", 2,
                "no field is named 'RepRat'; did you mean RepRate? (gaming-mouse-cli get --help "
                "lists them)"},
        Refusal{"CpiNotInTable", "set CPI1 1500", 2,
                "CPI1 cannot hold '1500'; it takes 200, 400, 600, 800, 1000, 1200, 1600, 2000, "
                "2400, 3200, 4800 or 6400 (CPI)"},
        Refusal{"ColourForm", "set Col1 red", 2,
                "Col1 cannot hold 'red'; it takes a colour #rrggbb"},
        Refusal{"WordRange", "set Lower 65536", 2, "Lower cannot hold '65536'; it takes 0..65535"},
        Refusal{"OffsetRange", "set XOffset1 128", 2,
                "XOffset1 cannot hold '128'; it takes -128..127"},
        Refusal{"TooLongText", "set USBDesc 12345678901234567", 2,
                "USBDesc cannot hold '12345678901234567'; it takes at most 16 printable ASCII "
                "characters"},
        Refusal{"ReadOnly", "set LEDType RGB", 2,
                "LEDType is read only (a new LED type resets the whole configuration)"},
        Refusal{"LevelBeyondCount", "set CurrentCPI 7", 2,
                "CurrentCPI cannot hold '7'; the mouse has CPI levels 1..6"},
        Refusal{"ModeOfAnotherType", "set LEDMode Random", 2,
                "LEDMode cannot hold 'Random'; the MCULED LEDs have the modes DPI, Colorful, "
                "Rainbow, Flow, Waltz, 4-Seasons, LED Off"},
        Refusal{"MaskBitsOfNoMode", "set LEDModeMask 01", 2,
                "LEDModeMask 01 has bits for no mode of the MCULED LEDs; their modes use the bits "
                "FE"},
        Refusal{"NoLeftButtonLeft", "remap 1 1 Mute", 2,
                "key 1 is profile 1's only left button and keeps it"},
        Refusal{"UnknownFunctionWithNearest", "remap 2 1 Volme", 2,
                "no menu function is named 'Volme'; did you mean VolumePlus, Volume + or "
                "VolumeMinus? (gaming-mouse-cli remap --help lists them)"},
        Refusal{"ProfileRange", "remap 4 1 Mute", 2, "PROFILE '4' is none of 1, 2, 3"},
        Refusal{"LaterMistakeStopsEarlierCommands", "set RepRate 500 set Col1 '#12345'", 2,
                "Col1 cannot hold '#12345'; it takes a colour #rrggbb"},
        Refusal{"JsonElsewhere", "get RepRate --json", 2, "get takes no --json"},
        Refusal{"MissingArgument", "set RepRate", 2, "set takes NAME VALUE"}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// Each command's --help exits 0 and starts stdout with a usage line naming that command.
TEST(CliHelp, EveryCommandHasItsOwn) {
    for (const char* command : {"info", "get", "set", "remap", "read", "write", "restart"}) {
        // Names the command in any failure inside the loop.
        SCOPED_TRACE(command);
        const CliRun run = runCliProgram(std::string(command) + " --help");
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with("usage: gaming-mouse-cli " + std::string(command)))
            << run.out;
    }
    // The spacing inside the expected line is the exact column layout that set --help prints for
    // RepRate.
    EXPECT_NE(runCliProgram("set --help")
                  .out.find("  RepRate                   125, 250, 500 or "
                            "1000 (Hz)\n"),
              std::string::npos);
    // help remap reaches the same per-command help as remap --help; it lists each menu function's
    // short name beside its displayed name.
    EXPECT_NE(runCliProgram("help remap").out.find("  VolumePlus          Volume +\n"),
              std::string::npos);
}

class CliLayout : public testing::Test {
protected:
    // Each test gets its own temporary directory for saved images and layout files.
    test::TempDir dir{"gm-cli-layout"};
};

// The built-in layout admits only the 7721B; the 7723B product layout lets its mouse be read.
TEST_F(CliLayout, A7723BLayoutReadsThe7723BMouse) {
    const std::string saved = (dir / "x.bin").string();
    // GM_SOURCE_DIR is a string literal macro joined to the path at compile time, so the layout
    // file is taken from the source tree.
    const std::string layout = GM_SOURCE_DIR "/docs/layouts/7723b-product.ini";
    // --simulated=7723B picks the simulated chip, and --layout replaces the built-in layout that
    // would refuse it.
    const CliRun run = runCliProgram("--simulated=7723B --layout " + layout + " read " + saved);
    ASSERT_EQ(run.status, 0) << run.err;
    // At most 4096 bytes are read back; the saved file must equal the 7723B built-in image 1 byte
    // for byte.
    const FileReadResult file = readFilePrefix(saved, 4096);
    ASSERT_TRUE(file.ok());
    const std::optional<ConfigImage> expected = loadBuiltInImage(ChipVariant::Chip7723B, 1);
    ASSERT_TRUE(expected);
    EXPECT_EQ(file.bytes, std::vector<std::uint8_t>(expected->begin(), expected->end()));

    // The same layout refuses the 7721B, and the environment variable does what --layout does.
    const CliRun refused = runCliProgram("--simulated info", "GAMING_MOUSE_LAYOUT=" + layout);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("did not identify an admitted chip"), std::string::npos);
}

TEST_F(CliLayout, ABadLayoutFileStopsTheRunBeforeTheMouse) {
    const std::string bad = (dir / "bad.ini").string();
    // The file is written as raw bytes: an [org] section whose Gun6_Num value is the letter x.
    ASSERT_EQ(writeFileAtomically(bad, std::vector<std::uint8_t>{'[', 'o', 'r', 'g', ']', '\n', 'G',
                                                                 'u', 'n', '6', '_', 'N', 'u', 'm',
                                                                 '=', 'x', '\n'}),
              "");
    // Status 3, and stderr holding exactly the layout message with no trace lines, show the layout
    // is checked before any frame goes to the mouse.
    const CliRun run = runCliProgram("--simulated --trace --layout " + bad + " info");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "gaming-mouse-cli: layout file '" + bad +
                           "': [org] Gun6_Num = 'x' is not a whole number\n");
}

// The machine's mouse takes one run at a time; the simulated ones do not need the lock.
TEST(CliRunLock, ASecondRunOnTheMachinesMouseIsRefused) {
    // A private runtime directory holds the lock file the program looks for under XDG_RUNTIME_DIR.
    test::TempDir runtime("gm-cli-runtime");
    const std::string lockPath = (runtime / "gaming-mouse-cli.lock").string();
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // The test process holds an exclusive flock as a running program would, and writes 4242 as the
    // holder's process number, which the refusal message then quotes.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    ASSERT_EQ(::write(fd, "4242\n", 5), 5);
    // Without --simulated the program goes for the machine's mouse and must take the lock first,
    // so it stops with status 1.
    const CliRun run = runCliProgram("info", "XDG_RUNTIME_DIR=" + runtime.path().string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "gaming-mouse-cli: another gaming-mouse-cli is talking to the mouse "
                       "(process 4242); try again when it has finished\n");
    // The same directory, with the lock still held, does not block a simulated run.
    EXPECT_EQ(runCliProgram("--simulated get RepRate", "XDG_RUNTIME_DIR=" + runtime.path().string())
                  .status,
              0);
    ::close(fd);
}

} // namespace
} // namespace gm
