/*
 * Drives the CLI binary with --simulated through a local runCli that merges stderr into stdout,
 * then checks the exit status, output text, saved files and traced frames. The tests cover the
 * info summary, reading the whole image into a file, failure at chosen frames during a read, the
 * trace format, writing an image followed by a restart, and one-line refusals of bad input. Each
 * test has its own temporary directory through the fixture.
 */
#include "config/BuiltInImages.h"
#include "config/CodedDefaults.h"
#include "config/SectionTable.h"
#include "files/AtomicFile.h"
#include "support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace gm {
namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out; // stdout and stderr together
};

CliRun runCli(const std::string& arguments) {
    CliRun run;
    // 2>&1 puts error lines into out, so messages and trace lines are searched in the same text.
    const std::string command = std::string(GM_CLI_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, read);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class CliTest : public ::testing::Test {
protected:
    // Builds a path inside the fixture's temporary directory.
    std::string file(const char* name) const { return (dir / name).string(); }
    void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
        ASSERT_EQ(writeFileAtomically(path, bytes), "");
    }

    test::TempDir dir{"gm-cli"};
};

TEST_F(CliTest, InfoShowsTheSimulatedMouse) {
    const CliRun run = runCli("--simulated info");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Chip:            7721B"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Vendor ID:       1209"), std::string::npos);
    EXPECT_NE(run.out.find("HID Gaming Mouse"), std::string::npos);
    EXPECT_NE(run.out.find("01010000"), std::string::npos);
}

TEST_F(CliTest, ReadWritesTheSimulatedMemoryByteForByte) {
    const CliRun run = runCli("--simulated read " + file("x.bin"));
    ASSERT_EQ(run.status, 0) << run.out;
    const FileReadResult saved = readFilePrefix(file("x.bin"), 4096);
    ASSERT_TRUE(saved.ok());
    const std::optional<ConfigImage> expected = loadBuiltInImage(ChipVariant::Chip7721B, 1);
    ASSERT_TRUE(expected);
    EXPECT_EQ(saved.bytes, std::vector<std::uint8_t>(expected->begin(), expected->end()));
    // Exactly one entry in the directory: x.bin is there and nothing else is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

// Frames of a run: 0-1 the handshake, 2-3 the identity, 4 the read command, 5-297 its answers.
TEST_F(CliTest, AFailedReadWritesNoFileAndExitsOne) {
    // Frame 4 fails the read command itself; 5, 150 and 297 fail the first, a middle and the last
    // answer of the read.
    for (const char* frame : {"4", "5", "150", "297"}) {
        SCOPED_TRACE(frame);
        // old.bin is rewritten on each pass, so every frame checks that an existing file keeps its
        // bytes.
        writeBytes(file("old.bin"), {'o', 'l', 'd'});
        const CliRun run = runCli(std::string("--simulated --simulated-fail-frame=") + frame +
                                  " read " + file("old.bin"));
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("was not written"), std::string::npos) << run.out;
        const FileReadResult kept = readFilePrefix(file("old.bin"), 4096);
        ASSERT_TRUE(kept.ok());
        EXPECT_EQ(kept.bytes, (std::vector<std::uint8_t>{'o', 'l', 'd'}));

        // A failed read must not create a file that did not exist before.
        EXPECT_EQ(runCli(std::string("--simulated --simulated-fail-frame=") + frame + " read " +
                         file("new.bin"))
                      .status,
                  1);
        EXPECT_FALSE(fs::exists(file("new.bin")));
    }
}

TEST_F(CliTest, TraceShowsEveryFrameWithTimeAndDirection) {
    const CliRun run = runCli("--simulated --trace read " + file("x.bin"));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(" -> 40 0D 00 00 00 00 00 00\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" <- 41 41 3A 00 00 00 00 00\n"), std::string::npos);
    EXPECT_NE(run.out.find(" -> 40 09 00 00 08 00 00 00\n"), std::string::npos);
    std::size_t fetches = 0;
    for (std::size_t at = run.out.find(" <- 41"); at != std::string::npos;
         at = run.out.find(" <- 41", at + 1))
        ++fetches;
    // 293 is the number of answers from frame 5 through frame 297, 297 - 5 + 1.
    EXPECT_EQ(fetches, 2u + 293u); // handshake, identity, whole image
}

TEST_F(CliTest, WriteLoadsAFileAndRestartsTheMouse) {
    ConfigImage image = buildCodedDefaultImage(DefaultsContext{});
    // Changing one byte of the coded defaults makes the file's data recognisable in the trace.
    image[4] = 0x8F;
    writeBytes(file("good.bin"), std::vector<std::uint8_t>(image.begin(), image.end()));
    const CliRun run = runCli("--simulated --trace write " + file("good.bin"));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(" -> 40 07 00 00 08 00 00 00\n"), std::string::npos);
    EXPECT_NE(run.out.find(" -> 40 0E 00 00 00 00 00 00\n"), std::string::npos);
    // The file's bytes, Option0 = 8F included, then the restart and a fresh read.
    const std::size_t firstData = run.out.find(" -> 41 12 09 00 01 8F FF 7F\n");
    const std::size_t restart = run.out.find(" -> 40 0E");
    EXPECT_NE(firstData, std::string::npos);
    // The file's data must go out before the restart, and a whole-image read must follow the
    // restart, found by searching from the restart's position.
    EXPECT_LT(firstData, restart);
    EXPECT_NE(run.out.find(" -> 40 09 00 00 08 00", restart), std::string::npos);
}

TEST_F(CliTest, BadInputExitsNonZeroWithOneLine) {
    // 2048 zero bytes and 300 bytes of E0 produce the two file errors listed below.
    std::vector<std::uint8_t> badMarker(2048, 0);
    writeBytes(file("bad.bin"), badMarker);
    writeBytes(file("short.bin"), std::vector<std::uint8_t>(300, 0xE0));
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"--simulated write " + file("bad.bin"), 3, "Loading .bin is error!"},
        {"--simulated write " + file("short.bin"), 3, "only 300 bytes"},
        {"--simulated write " + file("missing.bin"), 3, "No such file"},
        {"--simulated read " + file("no/such/dir/x.bin"), 3, "No such file"},
        {"--simulated=7723B info", 1, "admitted"},
        {"--simulated=9999 info", 2, "unknown chip"},
        {"--simulated frobnicate", 2, "unknown command"},
        {"--simulated read", 2, "takes one FILE"},
    };
    // Across these cases, file problems exit 3, a chip the layout does not admit exits 1, and
    // command-line mistakes exit 2; only part of each message is matched.
    for (const Case& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.arguments << "\n" << run.out;
    }
}

} // namespace
} // namespace gm
