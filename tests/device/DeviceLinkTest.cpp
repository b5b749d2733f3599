/*
 * Checks the frames DeviceLink puts on the wire for each transfer against a simulated mouse.
 * SimRig captures frames as hex strings, records virtual-time waits and counts busy-popup shows
 * and hides. Frames going out are logged as plain hex, and frames coming back carry a leading '<'.
 * Each fixture test starts from an open link with the opening's frames and waits drained, so its
 * counts cover only the calls it makes. Later tests build the link by hand with logging pacer and
 * popup doubles to see how pauses, shows and frames interleave, and the last ones check
 * SteadyPacer's real and stepped waits.
 */
#include "device/DeviceLink.h"

#include "config/SectionChecksum.h"
#include "device/TracingBackend.h"
#include "device/VirtualTime.h"
#include "device/sim/SimulatedBackend.h"
#include "operations/ProfileCommit.h"
#include "support/SimRig.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace gm {
namespace {

using test::SimRig;

// Formats bytes the way the frame log does: two upper-case hex digits per byte, single spaces
// between and none at the end, so {0x40, 0x05} gives "40 05". Only the low eight bits of each int
// are used.
std::string hexFrame(std::initializer_list<int> bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string line;
    for (int byte : bytes) {
        if (!line.empty())
            line += ' ';
        line += kHex[(byte >> 4) & 0x0F];
        line += kHex[byte & 0x0F];
    }
    return line;
}

// A data frame out carrying seven image bytes from `first`.
std::string dataFrame(const ConfigImage& image, std::size_t first) {
    // Starts with the 0x41 data marker and appends image[first] through image[first + 6]; the
    // caller keeps first + 7 within the image.
    std::string line = "41";
    for (std::size_t i = first; i < first + 7; ++i) {
        // Four chars hold the leading space, two hex digits and the terminator.
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", image[i]);
        line += hex;
    }
    return line;
}

class DeviceLinkTest : public ::testing::Test {
protected:
    // Opens the mouse, then discards the frames and waits the opening produced, so each test sees
    // only its own traffic.
    void SetUp() override {
        ASSERT_TRUE(rig.open());
        rig.takeFrames();
        rig.time.clearWaits();
    }
    SimRig rig;
};

TEST_F(DeviceLinkTest, ReadMemoryOfWholeImageIsOneCommandAnd293Fetches) {
    // Loads a known pattern first so that a correct read can be told apart from untouched memory,
    // then clears the write's frames, waits and popup count.
    const ConfigImage memory = test::patternImage();
    rig.link.WriteMemory(0, memory);
    rig.takeFrames();
    rig.time.clearWaits();
    rig.busy.shows = 0;

    ConfigImage read{};
    ASSERT_TRUE(rig.link.ReadMemory(0, read));
    const auto frames = rig.takeFrames();
    // The command's length field 08 00 is 0x0800 = 2048 bytes, which needs ceil(2048 / 7) = 293
    // fetches; 292 frames carry 2044 bytes, which leaves 4 for the last.
    ASSERT_EQ(frames.size(), 1u + 293u);
    EXPECT_EQ(frames[0], "40 09 00 00 08 00 00 00");
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].substr(0, 3), "<41") << i;
    EXPECT_EQ(read, memory); // the last frame delivers the last 4 bytes
    // One 500 µs wait per fetch. A plain ReadMemory never shows the popup.
    EXPECT_EQ(rig.time.waits(), std::vector<std::int64_t>(293, 500));
    EXPECT_EQ(rig.busy.shows, 0);
}

TEST_F(DeviceLinkTest, WriteMemoryOf147BytesIs21FullFrames) {
    const ConfigImage source = test::patternImage();
    // 147 = 21 × 7, so the write is one 0x07 command with address 00 C0 (192) and length 00 93
    // (147), then 21 data frames with no short tail.
    ASSERT_TRUE(rig.link.WriteMemory(192, std::span(source).subspan(192, 147)));
    const auto frames = rig.takeFrames();
    ASSERT_EQ(frames.size(), 22u);
    EXPECT_EQ(frames[0], "40 07 00 C0 00 93 00 00");
    for (std::size_t k = 0; k < 21; ++k)
        EXPECT_EQ(frames[k + 1], dataFrame(source, 192 + 7 * k)) << k;
    // WriteMemory shows the popup once per data frame and leaves hiding it to the caller.
    EXPECT_EQ(rig.busy.shows, 21);
    EXPECT_EQ(rig.busy.hides, 0); // the caller hides it
}

TEST_F(DeviceLinkTest, ShortLastFrameCarriesStaleStagingBytes) {
    const std::uint8_t twelve[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15,
                                   0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B};
    // Twelve bytes at 0x0123 make one full frame of 7 and a short frame of 5.
    ASSERT_TRUE(rig.link.WriteMemory(0x0123, twelve));
    const std::uint8_t three[] = {0xA0, 0xA1, 0xA2};
    // A second call of 3 bytes shows that stale bytes do not carry across calls: its only frame is
    // padded with 0xFF.
    ASSERT_TRUE(rig.link.WriteMemory(0x0300, three));
    const auto frames = rig.takeFrames();
    const std::vector<std::string> expected = {
        "40 07 01 23 00 0C 00 00",
        "41 10 11 12 13 14 15 16",
        // five new bytes, then bytes 5 and 6 of the first frame
        "41 17 18 19 1A 1B 15 16",
        "40 07 03 00 00 03 00 00",
        // a single short frame is padded with the 0xFF fill
        "41 A0 A1 A2 FF FF FF FF",
    };
    EXPECT_EQ(frames, expected);
    const ConfigImage memory = rig.mouse.memory();
    // The last of the twelve bytes lands. The stale bytes in the second frame are not written,
    // because the command's length is 0x0C.
    EXPECT_EQ(memory[0x0123 + 11], 0x1B);
    // A fresh SimRig gives the initial memory, so the byte just past the range is shown to be
    // unchanged.
    EXPECT_EQ(memory[0x0123 + 12], test::SimRig().mouse.memory()[0x0123 + 12]); // not written
}

// WriteMemoryChunked sends 0x05 frames of up to three bytes each. The low address byte goes in
// byte 3, the data in bytes 4 to 6 and the count in byte 7.
TEST_F(DeviceLinkTest, WriteMemoryChunkedSplitsIntoThreeByteSettings) {
    const ConfigImage source = test::patternImage();
    struct Case {
        std::size_t start, length, frames, lastCount;
    };
    // 164 bytes make 54 full chunks plus 2 (55 frames, last count 2); 28 bytes make 9 plus 1 (10
    // frames, last count 1). Both cases run one after the other on the same rig.
    for (const Case c : {Case{0, 164, 55, 2}, Case{164, 28, 10, 1}}) {
        ASSERT_TRUE(rig.link.WriteMemoryChunked(static_cast<std::uint16_t>(c.start),
                                                std::span(source).subspan(c.start, c.length)));
        const auto frames = rig.takeFrames();
        ASSERT_EQ(frames.size(), c.frames);
        for (std::size_t i = 0; i < c.frames; ++i) {
            // Chunk i starts at start + 3i. Every start here stays below 256, so the high address
            // byte is 00.
            const std::size_t first = c.start + 3 * i;
            const bool last = i + 1 == c.frames;
            const std::size_t count = last ? c.lastCount : 3;
            // Bytes past the chunk's count are whatever the staging buffer held before.
            const std::size_t staleFrom = first - 3;
            auto byteAt = [&](std::size_t k) {
                return source[k < count ? first + k : staleFrom + k];
            };
            EXPECT_EQ(frames[i],
                      hexFrame({0x40, 0x05, 0x00, static_cast<int>(first & 0xFF), byteAt(0),
                                byteAt(1), byteAt(2), static_cast<int>(count)}))
                << "chunk " << i;
        }
    }
    EXPECT_TRUE(rig.time.waits().empty()); // back to back, no pause
}

// Each of the four setting writes is one 0x05 frame, wrapped in its own popup show and hide, with
// one 100'000 µs wait each.
TEST_F(DeviceLinkTest, SettingWritesPauseAndWrapTheBusyPopup) {
    ASSERT_TRUE(rig.link.WriteSettingByte(0xA4, 0x0F));
    ASSERT_TRUE(rig.link.WriteSettingWord(48, 0x1234));
    ASSERT_TRUE(rig.link.WriteSetting(57, 0xFF, 0x80, 0x00, 3));
    ASSERT_TRUE(rig.link.WriteKeySetting(131, {0x03, 0x00, 0xE9, 0x00}));
    // Byte, word and three-byte writes put the setting number in byte 3 (0xA4, 48 = 0x30, 57 =
    // 0x39) and the value count in byte 7. The key write fills bytes 4 to 7 with its four bytes
    // and has no count.
    const std::vector<std::string> expected = {"40 05 00 A4 0F 00 00 01", "40 05 00 30 12 34 00 02",
                                               "40 05 00 39 FF 80 00 03",
                                               "40 05 01 83 03 00 E9 00"};
    EXPECT_EQ(rig.takeFrames(), expected);
    EXPECT_EQ(rig.time.waits(), std::vector<std::int64_t>(4, 100'000));
    EXPECT_EQ(rig.busy.shows, 4);
    EXPECT_EQ(rig.busy.hides, 4);
}

TEST_F(DeviceLinkTest, SmallCommandsHaveTheirFrames) {
    EXPECT_TRUE(rig.link.WriteXData(0x70E4, 0x5A));
    EXPECT_EQ(rig.link.ReadXData(0x70E4), 0x5A);
    const ChipIdAnswer chip = rig.link.QueryChipId();
    EXPECT_TRUE(chip.sent);
    EXPECT_EQ(chip.identity, SimulatedMouse::kChipIdentity7721B);
    EXPECT_EQ(chip.marker, ':');
    std::array<std::uint8_t, 1> one{};
    EXPECT_TRUE(rig.link.ReadSettingBlock(22, one));
    const auto frames = rig.takeFrames();
    // Seven frames: WriteXData sends one, while ReadXData, QueryChipId and the one-byte
    // ReadSettingBlock each send a command and get one answer back, at indices 2, 4 and 6.
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames[0], "40 01 70 E4 5A 00 00 00");
    EXPECT_EQ(frames[1], "40 02 70 E4 00 01 00 00");
    EXPECT_EQ(frames[3], "40 0D 00 00 00 00 00 00");
    // Setting block 22 is 0x16 in the address field, with length 00 01.
    EXPECT_EQ(frames[5], "40 06 00 16 00 01 00 00");
}

TEST_F(DeviceLinkTest, FailedFetchLeavesFFAndTheTransferGoesOn) {
    const ConfigImage memory = rig.mouse.memory();
    rig.mouse.failFrame(2); // the second data frame of the read below
    std::array<std::uint8_t, 21> read{};
    // The read still reports success. The lost frame's seven bytes, 7 to 13, keep 0xFF, while the
    // frames around them land.
    ASSERT_TRUE(rig.link.ReadMemory(0, read));
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], i >= 7 && i < 14 ? 0xFF : memory[i]) << i;
}

// CommitProfiles writes the three 49-byte profiles as one 147-byte block at 192, reads the 28-byte
// user section at 164 back, then sends two closing setting writes to 164.
TEST_F(DeviceLinkTest, CommitProfilesSendsTheWholeSequence) {
    WorkingCopies copies;
    for (std::size_t p = 0; p < 3; ++p)
        copies.profiles[p].fill(static_cast<std::uint8_t>(p + 1));
    copies.profiles[1][8] = 0x03; // a changed key
    // The user section as the mouse holds it before the commit; the read-back is checked against
    // this.
    const UserSection userInMouse = [&] {
        UserSection user{};
        const ConfigImage memory = rig.mouse.memory();
        std::copy_n(memory.begin() + 164, user.size(), user.begin());
        return user;
    }();

    ASSERT_TRUE(CommitProfiles(rig.link, copies));
    const auto frames = rig.takeFrames();
    // The frames are the 147-byte write (1 + 21), the read command at 0xA4 for 0x1C = 28 bytes,
    // its 4 answers (28 / 7), and two setting writes.
    ASSERT_EQ(frames.size(), 1u + 21u + 1u + 4u + 2u);
    EXPECT_EQ(frames[0], "40 07 00 C0 00 93 00 00");
    EXPECT_EQ(frames[22], "40 06 00 A4 00 1C 00 00");
    EXPECT_EQ(frames[27], "40 05 00 A4 0F 00 00 01");
    // The second closing write sends the first byte of the user section as read back.
    EXPECT_EQ(frames[28], hexFrame({0x40, 0x05, 0x00, 0xA4, userInMouse[0], 0, 0, 0x01}));

    // The profiles reached the mouse with fresh checksums; the user section was read back.
    const ConfigImage memory = rig.mouse.memory();
    for (std::size_t p = 0; p < 3; ++p) {
        // Each profile got a fresh valid checksum on the way, although the working copies were
        // plain fills.
        EXPECT_TRUE(hasValidChecksum(std::span(memory).subspan(192 + 49 * p, 49))) << p;
        EXPECT_TRUE(std::equal(copies.profiles[p].begin(), copies.profiles[p].end(),
                               memory.begin() + static_cast<long>(192 + 49 * p)));
    }
    EXPECT_EQ(copies.user, userInMouse);
    EXPECT_EQ(rig.busy.hides, 2); // the closing setting writes hide the popup
}

TEST_F(DeviceLinkTest, CommitProfilesAndFireBlockWritesTheFireKeysAfterTheProfiles) {
    WorkingCopies copies;
    copies.fireKeys = {0xFF, 0xFF, 0x02, 0x00, 0x3C, 0x04, 0x00, 0x3C, 0x07, 0x00, 0x3C, 0xE0};
    // After the 22 profile frames come the fire keys as a 12-byte write at 0x01E4 (1 command + 2
    // data frames), then the user-section read (1 + 4) and the two setting writes.
    ASSERT_TRUE(CommitProfilesAndFireBlock(rig.link, copies));
    const auto frames = rig.takeFrames();
    ASSERT_EQ(frames.size(), 22u + 3u + 5u + 2u);
    EXPECT_EQ(frames[22], "40 07 01 E4 00 0C 00 00");
    EXPECT_EQ(frames[23], "41 FF FF 02 00 3C 04 00");
    // The second data frame carries five new bytes, then a stale 04 00 from positions 5 and 6 of
    // the first data frame.
    EXPECT_EQ(frames[24], "41 3C 07 00 3C E0 04 00");
    EXPECT_EQ(frames[25], "40 06 00 A4 00 1C 00 00");
}

TEST(DeviceLinkWithoutMouse, EveryOperationFailsAndSendsNothing) {
    // Without OpenMouse, every entry point returns false, sends no frame and leaves the popup
    // alone.
    SimRig rig; // the mouse is plugged in, but never opened
    std::array<std::uint8_t, 16> buffer{};
    // Filled with 0x11 so the check after the loop shows the failed reads overwrote it with 0xFF.
    buffer.fill(0x11);
    const DeviceLink::DataPayload payload{};
    // ReadXData has no success flag, so a 0xFF result counts as failure here. The calls run in the
    // map's key order on one rig, and takeFrames drains the log, so each check covers only its own
    // call.
    const std::map<std::string, std::function<bool()>> operations = {
        {"SendCommand", [&] { return rig.link.SendCommand(Command::Restart, 0, 0, 0, 0); }},
        {"SendData", [&] { return rig.link.SendData(payload); }},
        {"ReceiveData", [&] { return rig.link.ReceiveData(); }},
        {"WriteSetting", [&] { return rig.link.WriteSettingByte(164, 1); }},
        {"WriteKeySetting",
         [&] {
             return rig.link.WriteKeySetting(131, {1, 2, 3, 4});
         }},
        {"ReadSettingBlock", [&] { return rig.link.ReadSettingBlock(164, buffer); }},
        {"WriteMemory", [&] { return rig.link.WriteMemory(0, buffer); }},
        {"ReadMemory", [&] { return rig.link.ReadMemory(0, buffer); }},
        {"ReadMemoryWithPopup", [&] { return rig.link.ReadMemoryWithPopup(0, buffer); }},
        {"WriteMemoryChunked", [&] { return rig.link.WriteMemoryChunked(0, buffer); }},
        {"WriteXData", [&] { return rig.link.WriteXData(1, 2); }},
        {"ReadXData", [&] { return rig.link.ReadXData(1) != 0xFF; }},
        {"QueryChipId", [&] { return rig.link.QueryChipId().sent; }},
    };
    for (const auto& [name, operation] : operations) {
        EXPECT_FALSE(operation()) << name;
        EXPECT_TRUE(rig.takeFrames().empty()) << name;
        EXPECT_EQ(rig.busy.shows, 0) << name;
    }
    for (std::uint8_t byte : buffer)
        EXPECT_EQ(byte, 0xFF); // failed reads deliver 0xFF
    // DataIn also reads all 0xFF.
    EXPECT_EQ(rig.link.DataIn(),
              DeviceLink::DataPayload({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    std::array<std::uint8_t, 8> report{};
    // -1 is readStatusReport's failure result.
    EXPECT_EQ(rig.link.readStatusReport(report, 0), -1);
}

TEST(DeviceLinkThreads, ExchangesFromTwoThreadsNeverInterleave) {
    SimRig rig;
    ASSERT_TRUE(rig.open());
    rig.takeFrames();
    // Each read of 70 bytes is one command plus 70 / 7 = 10 fetches, 11 frames; two threads of 20
    // reads give 440.
    auto reader = [&](std::uint16_t address) {
        std::array<std::uint8_t, 70> buffer{};
        for (int i = 0; i < 20; ++i)
            rig.link.ReadMemory(address, buffer);
    };
    std::thread first(reader, std::uint16_t{0});
    std::thread second(reader, std::uint16_t{700});
    first.join();
    second.join();

    const auto frames = rig.takeFrames();
    ASSERT_EQ(frames.size(), 40u * 11u);
    // Each group of 11 must be one command followed by ten answers. An exchange from the other
    // thread slipping in would move a command into an answer slot.
    for (std::size_t i = 0; i < frames.size(); i += 11) {
        EXPECT_EQ(frames[i].substr(0, 5), "40 09") << i;
        for (std::size_t k = 1; k < 11; ++k)
            EXPECT_EQ(frames[i + k].substr(0, 3), "<41") << i + k;
    }
}

// The status listener sleeps on the input handle's generation: every open and close must move it,
// and a wait on a generation that has passed returns at once.
TEST(DeviceLinkInputHandle, EveryOpenAndCloseMovesTheGeneration) {
    SimRig rig;
    const std::uint64_t start = rig.link.inputHandleGeneration();
    rig.link.forget(); // nothing was open
    EXPECT_EQ(rig.link.inputHandleGeneration(), start);

    ASSERT_TRUE(rig.open());
    const std::uint64_t opened = rig.link.inputHandleGeneration();
    EXPECT_NE(opened, start);
    // Returns at once because start has already passed; if the change were missed, this call would
    // block.
    rig.link.waitForInputHandleChange(start, {});

    // Opening while a handle is open gets a new handle and a new generation.
    ASSERT_TRUE(rig.open()); // found again: another handle
    const std::uint64_t reopened = rig.link.inputHandleGeneration();
    EXPECT_NE(reopened, opened);

    // A forget after an open moves the generation, unlike the forget at the start.
    rig.link.forget();
    EXPECT_NE(rig.link.inputHandleGeneration(), reopened);
    rig.link.waitForInputHandleChange(reopened, {});
}

// One log of what a transfer does, in order: frames, the popup's shows, and the fetch pauses
// with whatever runs inside them.
struct TransferLog {
    // Shared by the pacer and popup doubles and by the trace sink, so their entries land in the
    // order they happened.
    std::vector<std::string> lines;

    class Pacer final : public gm::Pacer {
    public:
        explicit Pacer(TransferLog& log) : m_log(log) {}
        // Plain sleeps are not logged; only microsecond waits are.
        void sleepMilliseconds(int) override {}
        void waitMicroseconds(int) override { m_log.lines.emplace_back("pause"); }
        // Wraps whatever runs during the pause in 'pause {' and '}', so the log shows which shows
        // happened inside a fetch pause.
        void waitMicroseconds(int, const std::function<void()>& meanwhile) override {
            m_log.lines.emplace_back("pause {");
            if (meanwhile)
                meanwhile();
            m_log.lines.emplace_back("}");
        }

    private:
        TransferLog& m_log;
    };
    class Busy final : public BusyIndicator {
    public:
        explicit Busy(TransferLog& log) : m_log(log) {}
        void show() override { m_log.lines.emplace_back("show"); }
        void hide() override { m_log.lines.emplace_back("hide"); }

    private:
        TransferLog& m_log;
    };
};

TEST(DeviceLinkPopupRead, ThePopupComesUpBeforeEveryFrameFromTheSecondOnInsideTheFetchPause) {
    TransferLog log;
    VirtualTime time;
    SimulatedMouse mouse(time, test::patternImage(), SimulatedMouse::kChipIdentity7721B);
    SimulatedBackend simulated(mouse);
    // Logs '->' for frames out and '<-' for frames in, adding ' failed' when the frame failed; the
    // bytes themselves are not logged.
    const TracingBackend::Sink sink = [&log](TraceDirection direction,
                                             std::span<const std::uint8_t>, bool ok) {
        log.lines.emplace_back(std::string(direction == TraceDirection::Out ? "->" : "<-") +
                               (ok ? "" : " failed"));
    };
    TracingBackend traced(simulated, sink);
    TransferLog::Pacer pacer(log);
    TransferLog::Busy busy(log);
    DeviceLink link(traced, pacer, busy);
    ASSERT_TRUE(link.OpenMouse(kDefaultVendorId, kDefaultProductId));
    std::array<std::uint8_t, 21> read{}; // three frames

    // Drops the entries OpenMouse produced.
    log.lines.clear();
    ASSERT_TRUE(link.ReadMemoryWithPopup(0, read));
    // Command out, a show before the first fetch, then each fetch followed by its pause, with the
    // show for the next fetch run inside it; the last pause is empty.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"->", "show", "<-", "pause {", "show", "}", "<-",
                                                   "pause {", "show", "}", "<-", "pause {", "}"}));

    // A failed fetch has no pause: the popup comes up before the next frame all the same.
    mouse.clearFrameLog();
    mouse.failFrame(2); // the command is frame 0 of the log
    log.lines.clear();
    ASSERT_TRUE(link.ReadMemoryWithPopup(0, read));
    // The lost answer is logged as failed and gets no pause, so the show for the third fetch comes
    // straight after it.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"->", "show", "<-", "pause {", "show", "}",
                                                   "<- failed", "show", "<-", "pause {", "}"}));

    // Without the popup, nothing runs in the pauses.
    log.lines.clear();
    // ReadMemory still pauses after each fetch but runs nothing inside.
    ASSERT_TRUE(link.ReadMemory(0, read));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"->", "<-", "pause {", "}", "<-", "pause {", "}",
                                                   "<-", "pause {", "}"}));
}

TEST(SteadyPacer, RunsWhatComesMeanwhileInsideTheWait) {
    SteadyPacer pacer;
    bool ran = false;
    const auto start = std::chrono::steady_clock::now();
    // The callback has run by the time the wait returns, and the wait still lasts at least 500 µs
    // on the steady clock.
    pacer.waitMicroseconds(DeviceLink::kDataFetchPauseUs, [&ran] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(500));
}

// Each sleep of a stepped pause ends a whole number of steps after the start, however long the
// work after a step took: slow event processing shortens the next sleep, not the pause.
TEST(SteadyPacer, PausesInStepsToDeadlinesCountedFromTheStart) {
    // A fixed start, rather than now, lets the deadlines be compared exactly.
    const auto start = std::chrono::steady_clock::time_point(std::chrono::seconds(100));
    std::vector<std::chrono::steady_clock::time_point> deadlines;
    int turns = 0;
    // Three steps of 7 ms. The injected sleep records each deadline instead of sleeping, and the
    // last callback counts the work done after each step.
    sleepToStepDeadlines(
        start, 3, std::chrono::milliseconds(7),
        [&deadlines](std::chrono::steady_clock::time_point until) { deadlines.push_back(until); },
        [&turns] { ++turns; });
    EXPECT_EQ(deadlines,
              (std::vector<std::chrono::steady_clock::time_point>{
                  start + std::chrono::milliseconds(7), start + std::chrono::milliseconds(14),
                  start + std::chrono::milliseconds(21)}));
    EXPECT_EQ(turns, 3);
}

TEST(SteadyPacer, WaitsAtLeastTheRequestedMicroseconds) {
    SteadyPacer pacer;
    const auto start = std::chrono::steady_clock::now();
    pacer.waitMicroseconds(DeviceLink::kDataFetchPauseUs);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(500));
    // The setting-write pause is 100 ms, matching the 100'000 µs waits checked with the setting
    // writes.
    EXPECT_EQ(DeviceLink::kSettingWritePauseMs, 100);
}

} // namespace
} // namespace gm
