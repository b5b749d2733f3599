/*
 * Drives SimulatedMouse through MouseRig's feature reports to check its command protocol. The
 * tests cover single-setting writes, XDATA access, memory reads answered in data frames, memory
 * writes taken from data frames, and how a new command ends a pending transfer. They also cover
 * chip identity answers, injected frame failures, the frame log, and malformed or extreme input.
 * Each rig starts from patternImage, so comparing the whole memory with it shows any stray byte.
 */
#include "device/sim/MouseRig.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace gm::simtest {
namespace {

// --- single-setting writes -------------------------------------------------------------------

struct SettingCase {
    const char* name;
    Frame frame;
    std::size_t offset;                // where the frame's bytes land
    std::vector<std::uint8_t> written; // empty when the frame must change nothing
};

// Lets gtest name a failing parameter by its case name.
void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingWrite : public testing::TestWithParam<SettingCase> {};

// A mouse stores what it is sent: a section whose checksum the host forgot (or wrote wrong on
// purpose, as at 163) stays invalid in its memory.
TEST_P(SettingWrite, StoresBytesAsSentWithoutRepairingChecksums) {
    const SettingCase& c = GetParam();
    MouseRig rig;
    ConfigImage expected = patternImage();
    // Only the listed bytes change. For ignored frames written is empty, so the image must stay as
    // it was.
    std::copy(c.written.begin(), c.written.end(), expected.begin() + static_cast<long>(c.offset));

    ASSERT_TRUE(rig.send(c.frame));
    EXPECT_EQ(rig.mouse.memory(), expected);
}

// Byte 1 picks the command (5 is the setting write) and byte 2 the kind. Kind 0 writes up to three
// bytes from bytes 4 to 6 at the offset in byte 3, with the count in byte 7; counts 0 and 4 change
// nothing. Kind 1 writes all of bytes 4 to 7, so offset 255 fills 255 to 258. Kind 2 and command 3
// are ignored, and command 1 leaves memory alone.
INSTANTIATE_TEST_SUITE_P(
    Sim, SettingWrite,
    testing::Values(
        SettingCase{"OneByte", {0x40, 5, 0, 0x10, 0xAB, 0, 0, 1}, 0x10, {0xAB}},
        SettingCase{"TwoBytesEndOfVendor", {0x40, 5, 0, 161, 0x11, 0x22, 0, 2}, 161, {0x11, 0x22}},
        SettingCase{"OverVendorChecksumIntoUser",
                    {0x40, 5, 0, 163, 0x11, 0x22, 0x33, 3},
                    163,
                    {0x11, 0x22, 0x33}},
        SettingCase{"ProfileChecksumAndNextProfile",
                    {0x40, 5, 0, 240, 0x99, 0x42, 0, 2},
                    240,
                    {0x99, 0x42}},
        SettingCase{"KeySettingComboCode",
                    {0x40, 5, 1, 127, 0x06, 0x92, 0x00, 0x3C},
                    127,
                    {0x06, 0x92, 0x00, 0x3C}},
        SettingCase{"KeySettingAcrossProfiles", {0x40, 5, 1, 239, 1, 2, 3, 4}, 239, {1, 2, 3, 4}},
        SettingCase{"KeySettingAtLastOffset", {0x40, 5, 1, 255, 9, 8, 7, 6}, 255, {9, 8, 7, 6}},
        SettingCase{"CountZeroIgnored", {0x40, 5, 0, 0x10, 0xAB, 0, 0, 0}, 0, {}},
        SettingCase{"CountFourIgnored", {0x40, 5, 0, 0x10, 0xAB, 1, 2, 4}, 0, {}},
        SettingCase{"UnknownSettingKindIgnored", {0x40, 5, 2, 0x10, 0xAB, 1, 2, 1}, 0, {}},
        SettingCase{"UnknownCommandIgnored", {0x40, 3, 0, 0x10, 0xAB, 1, 2, 1}, 0, {}},
        SettingCase{"XDataWriteLeavesMemory", {0x40, 1, 0, 0x10, 0xAB, 0, 0, 0}, 0, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- XDATA -----------------------------------------------------------------------------------

TEST(SimXData, WrittenByteIsReadBackAlone) {
    MouseRig rig;
    // Both ends of the 16-bit address range and one address between them.
    for (const std::uint16_t address : std::array<std::uint16_t, 3>{0x0000, 0x1234, 0xFFFF}) {
        const auto value = static_cast<std::uint8_t>(address ^ 0xA5);
        ASSERT_TRUE(
            rig.send(commandFrame(Command::WriteXData, high(address), low(address), value)));
        // Reads one byte: the parameters are address high and low, then the length as high and
        // low, 0 and 1.
        ASSERT_TRUE(rig.send(commandFrame(Command::ReadXData, high(address), low(address), 0, 1)));
        const auto answer = rig.fetch();
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, (Frame{kDataReportId, value}));
        EXPECT_EQ(rig.mouse.xdata(address), value);
        // The neighbouring address still reads 0, so the write touched one byte only.
        EXPECT_EQ(rig.mouse.xdata(static_cast<std::uint16_t>(address ^ 1)), 0);
    }
}

// --- memory reads ----------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    Command command;
    std::size_t address;
    std::size_t length;
    std::size_t frames;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class MemoryRead : public testing::TestWithParam<ReadCase> {};

TEST_P(MemoryRead, AnswersRequestedBytesInOrderThenStops) {
    const ReadCase& c = GetParam();
    MouseRig rig;
    const ConfigImage memory = rig.mouse.memory();
    ASSERT_TRUE(rig.send(
        commandFrame(c.command, high(c.address), low(c.address), high(c.length), low(c.length))));

    std::vector<std::uint8_t> received;
    // Each data frame carries kDataPayloadLength bytes after its report ID.
    for (std::size_t k = 0; k < c.frames; ++k) {
        const auto frame = rig.fetch();
        ASSERT_TRUE(frame);
        EXPECT_EQ((*frame)[0], kDataReportId);
        received.insert(received.end(), frame->begin() + 1, frame->end());
    }
    for (std::size_t i = 0; i < received.size(); ++i) {
        const std::size_t address = c.address + i;
        // Bytes past the requested length pad the last frame with 0. Requested bytes past the end
        // of memory read 0xFF.
        const std::uint8_t want =
            i >= c.length ? 0 : (address < memory.size() ? memory[address] : 0xFF);
        ASSERT_EQ(received[i], want) << "byte " << i;
    }
    EXPECT_EQ(rig.fetch(), Frame{kDataReportId}) << "the run must end after its last frame";
}

// Frame counts are the length over seven payload bytes, rounded up: 2048 bytes take 293 frames and
// 28 take 4. RunPastTheEnd's 10 bytes from 2044 give four memory bytes and six 0xFF, then four
// zeros of padding.
INSTANTIATE_TEST_SUITE_P(
    Sim, MemoryRead,
    testing::Values(ReadCase{"WholeImage", Command::ReadMemory, 0, 2048, 293},
                    ReadCase{"UserSectionBlock", Command::ReadSettingBlock, 164, 28, 4},
                    ReadCase{"OneSettingByte", Command::ReadSettingBlock, 22, 1, 1},
                    ReadCase{"RunPastTheEnd", Command::ReadMemory, 2044, 10, 2},
                    ReadCase{"FarBeyondMemory", Command::ReadMemory, 0xFFF0, 9, 2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- memory writes ---------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    std::size_t address;
    std::size_t length;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class MemoryWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(MemoryWrite, StoresExactlyAnnouncedBytesVerbatim) {
    const WriteCase& c = GetParam();
    MouseRig rig;
    // Each sent byte depends on its place in the run, so a byte stored shifted or taken from the
    // wrong frame shows.
    const auto sent = [](std::size_t i) { return static_cast<std::uint8_t>(0xC1 + i * 13); };
    ConfigImage expected = patternImage();
    // Only bytes inside both the run and the image are expected to change.
    for (std::size_t i = 0; i < c.length && c.address + i < expected.size(); ++i)
        expected[c.address + i] = sent(i);

    ASSERT_TRUE(rig.send(commandFrame(Command::WriteMemory, high(c.address), low(c.address),
                                      high(c.length), low(c.length))));
    // One frame more than the run needs: the mouse must ignore it.
    const std::size_t frames = std::min<std::size_t>(dataFrameCount(c.length) + 1, 400);
    for (std::size_t k = 0; k < frames; ++k) {
        std::array<std::uint8_t, kDataPayloadLength> payload{};
        for (std::size_t j = 0; j < payload.size(); ++j)
            payload[j] = sent(k * kDataPayloadLength + j);
        ASSERT_TRUE(rig.send(dataFrame(payload)));
    }
    EXPECT_EQ(rig.mouse.memory(), expected);
}

// FireKeyBlockShortLastFrame's 12 bytes take two frames, and only five bytes of the second frame
// are stored.
INSTANTIATE_TEST_SUITE_P(Sim, MemoryWrite,
                         testing::Values(WriteCase{"FireKeyBlockShortLastFrame", 484, 12},
                                         WriteCase{"ProfilesWithoutChecksumRepair", 192, 147},
                                         WriteCase{"WholeImage", 0, 2048},
                                         WriteCase{"RunPastTheEnd", 2045, 7},
                                         WriteCase{"FarBeyondMemory", 0xFFFF, 0xFFFF}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- pending transfers -----------------------------------------------------------------------

TEST(SimTransfer, NewCommandEndsPendingTransfer) {
    MouseRig rig;
    // A 14-byte read takes two frames. Only the first is fetched before command 3, which the mouse
    // does not know, ends the run.
    ASSERT_TRUE(rig.send(commandFrame(Command::ReadMemory, 0, 0, 0, 14)));
    ASSERT_TRUE(rig.fetch());
    ASSERT_TRUE(rig.send(commandFrame(static_cast<Command>(3))));
    EXPECT_EQ(rig.fetch(), Frame{kDataReportId});

    // A 14-byte write is cut the same way. The first data frame lands at 0 to 6, ReadXData ends
    // the write, and the second data frame is dropped.
    ASSERT_TRUE(rig.send(commandFrame(Command::WriteMemory, 0, 0, 0, 14)));
    ASSERT_TRUE(rig.send(dataFrame({1, 2, 3, 4, 5, 6, 7})));
    ASSERT_TRUE(rig.send(commandFrame(Command::ReadXData)));
    ASSERT_TRUE(rig.send(dataFrame({8, 9, 10, 11, 12, 13, 14})));
    ConfigImage expected = patternImage();
    std::copy_n(std::array<std::uint8_t, 7>{1, 2, 3, 4, 5, 6, 7}.begin(), 7, expected.begin());
    EXPECT_EQ(rig.mouse.memory(), expected);
}

TEST(SimTransfer, NothingPendingAnswersZerosAndIgnoresData) {
    MouseRig rig;
    // With nothing pending, a fetch is answered with zeros, and a data frame is accepted but
    // stores nothing.
    EXPECT_EQ(rig.fetch(), Frame{kDataReportId});
    EXPECT_TRUE(rig.send(dataFrame({1, 2, 3, 4, 5, 6, 7})));
    EXPECT_EQ(rig.mouse.memory(), patternImage());
}

// --- chip identity ---------------------------------------------------------------------------

TEST(SimChipId, AnswersIdentityWithMarkerUnlessTold) {
    // Each identity is tried with the marker present and missing. Byte 1 carries the identity,
    // byte 2 the marker only when it is not switched off, and the answer is a single frame.
    for (const std::uint8_t identity :
         {SimulatedMouse::kChipIdentity7721B, SimulatedMouse::kChipIdentity7723B}) {
        for (const bool missing : {false, true}) {
            MouseRig rig(patternImage(), identity);
            rig.mouse.setChipIdMarkerMissing(missing);
            ASSERT_TRUE(rig.send(commandFrame(Command::QueryChipId)));
            const auto answer = rig.fetch();
            ASSERT_TRUE(answer);
            EXPECT_EQ((*answer)[1], identity);
            EXPECT_EQ((*answer)[2] == kChipIdMarker, !missing);
            EXPECT_EQ(rig.fetch(), Frame{kDataReportId});
        }
    }
}

// --- faults and the frame log ----------------------------------------------------------------

TEST(SimFaults, FailedSetFeatureIsRejectedWithoutEffect) {
    MouseRig rig;
    const Frame write{0x40, 5, 0, 0x10, 0xAB, 0, 0, 1};
    // Frame indices count entries in the frame log, so the current log size selects the next
    // frame, this set-feature.
    rig.mouse.failFrame(rig.mouse.frameLog().size());
    EXPECT_FALSE(rig.send(write));
    EXPECT_EQ(rig.mouse.memory(), patternImage());
    // The refused frame is still logged, marked as not accepted.
    EXPECT_EQ(rig.mouse.frameLog().back(),
              (LoggedFrame{FrameDirection::HostToMouse, write, false}));

    EXPECT_TRUE(rig.send(write)) << "the knob fails one frame only";
    EXPECT_EQ(rig.mouse.memory()[0x10], 0xAB);
}

TEST(SimFaults, LostAnswerStillMovesTheReadOn) {
    MouseRig rig;
    const ConfigImage memory = rig.mouse.memory();
    ASSERT_TRUE(rig.send(commandFrame(Command::ReadMemory, 0, 0, 0, 21)));
    // The log already holds the read command, so size + 1 is the second answer. The lost answer
    // still uses bytes 7 to 13, so the third frame carries 14 to 20.
    rig.mouse.failFrame(rig.mouse.frameLog().size() + 1);

    const auto first = rig.fetch();
    const auto lost = rig.fetch();
    const auto third = rig.fetch();
    ASSERT_TRUE(first);
    EXPECT_FALSE(lost);
    ASSERT_TRUE(third);
    EXPECT_TRUE(std::equal(first->begin() + 1, first->end(), memory.begin()));
    EXPECT_TRUE(std::equal(third->begin() + 1, third->end(), memory.begin() + 14));
    // rbegin()[1] is the second-to-last entry, the lost frame. The last entry is the third answer.
    const LoggedFrame logged = rig.mouse.frameLog().rbegin()[1];
    EXPECT_FALSE(logged.accepted);
    EXPECT_TRUE(std::equal(logged.bytes.begin() + 1, logged.bytes.end(), memory.begin() + 7));
}

TEST(SimFrameLog, RecordsEveryFrameInOrderAndClears) {
    // 0x23 is the chip identity, so the logged answer can be compared byte for byte.
    MouseRig rig(patternImage(), 0x23);
    const Frame query = commandFrame(Command::QueryChipId);
    ASSERT_TRUE(rig.send(query));
    ASSERT_TRUE(rig.fetch());
    // releaseKeys adds an input report to the log.
    ASSERT_TRUE(rig.mouse.releaseKeys());

    const std::vector<LoggedFrame> expected{
        {FrameDirection::HostToMouse, query, true},
        {FrameDirection::MouseToHost, {kDataReportId, 0x23, kChipIdMarker}, true},
        {FrameDirection::Input, {kStatusReportId}, true},
    };
    EXPECT_EQ(rig.mouse.frameLog(), expected);

    rig.mouse.clearFrameLog();
    EXPECT_TRUE(rig.mouse.frameLog().empty());
    // After clearing, index 0 is the next frame logged.
    rig.mouse.failFrame(0);
    EXPECT_FALSE(rig.send(query)) << "indices count from the cleared log";
}

// --- hostile input ---------------------------------------------------------------------------

TEST(SimHostileFrames, MalformedFeatureReportsFailHarmlessly) {
    // Wrong lengths (empty, 1, 7, 9 and 64 bytes) and eight-byte frames whose report ID the mouse
    // does not accept for set-feature.
    const std::vector<std::vector<std::uint8_t>> reports{
        {},
        {0x40},
        {0x40, 7, 0, 0, 0, 14, 0},
        {0x40, 5, 0, 0x10, 0xAB, 0, 0, 1, 0},
        {0x42, 5, 0, 0x10, 0xAB, 0, 0, 1},
        {0x00, 5, 0, 0x10, 0xAB, 0, 0, 1},
        std::vector<std::uint8_t>(64, 0x40),
    };
    MouseRig rig;
    for (const auto& report : reports) {
        EXPECT_FALSE(rig.handle->setFeature(report)) << "set-feature of " << report.size();
        std::vector<std::uint8_t> request = report;
        // The expected result allows get-feature only for an eight-byte buffer starting with 0x41.
        // No report here matches, so each call is expected to fail.
        EXPECT_EQ(rig.handle->getFeature(request), report.size() == 8 && report[0] == 0x41);
    }
    EXPECT_EQ(rig.mouse.memory(), patternImage());
    const auto log = rig.mouse.frameLog();
    // Every frame logged during this test, from both set-feature and get-feature, must be marked
    // as not accepted.
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const auto& f) { return f.accepted; }));
}

TEST(SimHostileFrames, EveryCommandWithExtremeParametersIsSafe) {
    MouseRig rig;
    // Every command code is sent with all parameter bytes 0xFF, followed by three fetches and
    // three zero data frames to drive any transfer it starts. Restart is left out of the sweep.
    for (unsigned code = 0; code <= 0xFF; ++code) {
        if (code == static_cast<unsigned>(Command::Restart))
            continue;
        const Frame command{0x40, static_cast<std::uint8_t>(code), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                            0xFF};
        ASSERT_TRUE(rig.send(command)) << code;
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(rig.fetch());
            EXPECT_TRUE(rig.send(dataFrame({0, 0, 0, 0, 0, 0, 0})));
        }
    }
    // Whatever the commands did, memory must still match patternImage.
    EXPECT_EQ(rig.mouse.memory(), patternImage());
}

} // namespace
} // namespace gm::simtest
