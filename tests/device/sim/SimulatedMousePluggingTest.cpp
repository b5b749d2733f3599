/*
 * Exercises the simulated mouse through its backend the way the application sees it: listing HID
 * interfaces, opening handles, sending command frames and reading input reports. A MouseRig
 * bundles the clock, the mouse, the backend and an open configuration handle. Tests change the
 * mouse's state by pulling it out, plugging it in, restarting it, pressing keys or failing frames.
 * They then check what the backend lists, whether handles still work, the memory image and the
 * queued status reports. A handle belongs to one plugging of the device: once the device leaves,
 * that handle stays dead even after it returns.
 */
#include "config/SectionChecksum.h"
#include "device/sim/MouseRig.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace gm::simtest {
namespace {

using namespace std::chrono_literals;

// Offsets into the configuration image that the key-press cases set and check; kProfileByte and
// kCurrentCpi both fall inside the 28-byte section checked below.
constexpr std::size_t kProfileByte = 164;
constexpr std::size_t kCurrentCpi = 166;
constexpr std::size_t kCpiSteps = 43;

// Checks the checksum over image bytes 164 through 191, the section a key press edits, which must
// stay valid afterwards.
bool userSectionValid(const ConfigImage& image) {
    return hasValidChecksum(std::span(image).subspan(164, 28));
}

// True only while the configuration interface is listed, so a pulled-out or restarting mouse gives
// false even when other interfaces remain.
bool listsMouse(SimulatedBackend& backend) {
    const auto list = backend.enumerate();
    return std::any_of(list.begin(), list.end(), [](const HidInterfaceInfo& info) {
        return info.path == SimulatedMouse::kConfigPath;
    });
}

// A handle that fails every call, as a removed device node does.
void expectDead(HidHandle& handle) {
    // Each call gets its own frame: a chip-ID query to send, a data report to fetch, and a
    // zero-timeout read that must return -1, since 0 would mean an empty queue on a live handle.
    Frame frame = commandFrame(Command::QueryChipId);
    EXPECT_FALSE(handle.setFeature(frame));
    frame = Frame{kDataReportId};
    EXPECT_FALSE(handle.getFeature(frame));
    EXPECT_EQ(handle.readInput(frame, 0), -1);
}

// --- enumeration and opening -----------------------------------------------------------------

TEST(SimInterfaces, MouseShowsPointerAndConfigurationInterfaces) {
    ManualClock clock;
    SimulatedMouse mouse(clock, patternImage(), SimulatedMouse::kChipIdentity7723B, 0x1234, 0x5678);
    SimulatedBackend backend(mouse);
    // The pointer interface has no feature reports; the configuration interface uses 8-byte
    // feature and input reports, and both carry the IDs given to the mouse.
    const std::vector<HidInterfaceInfo> expected{
        {"sim:mouse/0", 0x1234, 0x5678, 0, SimulatedMouse::kPointerInputLength},
        {"sim:mouse/1", 0x1234, 0x5678, 8, 8},
    };
    EXPECT_EQ(backend.enumerate(), expected);
    // Paths are matched exactly: an unknown index gives NotFound and an empty path gives no
    // handle.
    EXPECT_EQ(backend.open("sim:mouse/2").error, HidOpenError::NotFound);
    EXPECT_EQ(backend.open("").handle, nullptr);

    // The pointer interface has no feature reports and sends nothing we read.
    const auto pointer = backend.open("sim:mouse/0");
    ASSERT_TRUE(pointer.handle);
    Frame frame = commandFrame(Command::QueryChipId);
    EXPECT_FALSE(pointer.handle->setFeature(frame));
    EXPECT_FALSE(pointer.handle->getFeature(frame));
    // The key's report is queued on the configuration interface, so the pointer's read finds
    // nothing, and the pointer's refused feature calls add nothing to the frame log.
    ASSERT_TRUE(mouse.pressKey(MouseKey::Cpi));
    EXPECT_EQ(pointer.handle->readInput(frame, 0), 0);
    EXPECT_EQ(mouse.frameLog().size(), 1u) << "only the key's report is logged";
}

TEST(SimInterfaces, OtherInterfacesComeAndGoIndependently) {
    MouseRig rig;
    // Other interfaces get their own identifiers and are listed after the mouse's two, in the
    // order they were added.
    const int keyboard = rig.mouse.addOtherInterface(0x046D, 0xC31C, 8, 8);
    const int pad = rig.mouse.addOtherInterface(0x1209, 0x0002, 0, 9);
    ASSERT_NE(keyboard, pad);

    auto list = rig.backend.enumerate();
    ASSERT_EQ(list.size(), 4u);
    const HidInterfaceInfo keyboardInfo = list[2];
    EXPECT_EQ(keyboardInfo.vendorId, 0x046D);
    EXPECT_EQ(keyboardInfo.featureReportLength, 8);
    EXPECT_EQ(list[3].inputReportLength, 9);

    auto opened = rig.backend.open(keyboardInfo.path);
    ASSERT_TRUE(opened.handle);
    Frame frame = commandFrame(Command::QueryChipId);
    EXPECT_FALSE(opened.handle->setFeature(frame)) << "only the mouse answers our frames";
    EXPECT_EQ(opened.handle->readInput(frame, 0), 0);

    // Pulling out drops only the mouse's two entries, leaving the keyboard and the pad.
    rig.mouse.pullOut();
    EXPECT_EQ(rig.backend.enumerate().size(), 2u) << "others stay while the mouse is out";

    // Removing an interface also kills handles opened on it, so a read now returns -1 instead of
    // 0.
    rig.mouse.removeOtherInterface(keyboard);
    list = rig.backend.enumerate();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].productId, 0x0002);
    EXPECT_EQ(opened.handle->readInput(frame, 0), -1);
    EXPECT_EQ(rig.backend.open(keyboardInfo.path).error, HidOpenError::NotFound);

    // Re-adding with the same IDs yields a new identifier, and the handle to the removed interface
    // stays dead.
    EXPECT_NE(rig.mouse.addOtherInterface(0x046D, 0xC31C, 8, 8), keyboard);
    EXPECT_EQ(opened.handle->readInput(frame, 0), -1) << "a new device is not the old one";
}

// --- pulling out and restarting --------------------------------------------------------------

TEST(SimPlugging, PulledOutMouseKillsHandlesForGood) {
    MouseRig rig;
    rig.mouse.pullOut();
    EXPECT_FALSE(rig.mouse.isPlugged());
    EXPECT_FALSE(listsMouse(rig.backend));
    EXPECT_EQ(rig.backend.open(std::string(SimulatedMouse::kConfigPath)).error,
              HidOpenError::NotFound);
    EXPECT_FALSE(rig.mouse.pressKey(MouseKey::Cpi));
    expectDead(*rig.handle);

    // Plugging back in lists the mouse again but does not revive the old handle; only a newly
    // opened one takes frames, and memory is still the starting pattern.
    rig.mouse.plugIn();
    EXPECT_TRUE(listsMouse(rig.backend));
    expectDead(*rig.handle);
    const auto fresh = rig.openConfig();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->setFeature(commandFrame(Command::QueryChipId)));
    EXPECT_EQ(rig.mouse.memory(), patternImage());
}

TEST(SimPlugging, RestartLeavesAndReturnsAfterDelayWithMemoryKept) {
    // With 1200ms the mouse is still absent at 1199ms and returns exactly at 1200ms; with 0ms it
    // is back before the next check.
    for (const auto delay : {SimulatedMouse::kDefaultRestartDelay, 1200ms, 0ms}) {
        MouseRig rig;
        if (delay != SimulatedMouse::kDefaultRestartDelay)
            rig.mouse.setRestartDelay(delay);
        // Stores 0xAB through the 0x10 argument and queues a profile report, so the restart can be
        // shown to keep memory but drop the queue.
        ASSERT_TRUE(rig.send(commandFrame(Command::WriteSetting, 0, 0x10, 0xAB, 0, 0, 1)));
        ASSERT_TRUE(rig.mouse.pressKey(MouseKey::Profile));

        // The old handle dies as soon as the restart is accepted, whatever the delay.
        ASSERT_TRUE(rig.send(commandFrame(Command::Restart)));
        expectDead(*rig.handle);
        // Time moves only when the manual clock is advanced, so the mouse stays out until the
        // whole delay has passed.
        if (delay > 0ms) {
            EXPECT_FALSE(rig.mouse.isPlugged());
            EXPECT_FALSE(listsMouse(rig.backend));
            rig.clock.advance(delay - 1ms);
            EXPECT_FALSE(rig.mouse.isPlugged());
            rig.clock.advance(1ms);
        }
        EXPECT_TRUE(rig.mouse.isPlugged());
        EXPECT_TRUE(listsMouse(rig.backend));
        expectDead(*rig.handle);

        const auto fresh = rig.openConfig();
        ASSERT_TRUE(fresh);
        Frame report{};
        EXPECT_EQ(fresh->readInput(report, 0), 0) << "queued reports die with the restart";
        EXPECT_TRUE(fresh->setFeature(commandFrame(Command::ReadSettingBlock, 0, 0x10, 0, 1)));
        Frame answer{kDataReportId};
        ASSERT_TRUE(fresh->getFeature(answer));
        EXPECT_EQ(answer[1], 0xAB);
    }
}

// --- button events ---------------------------------------------------------------------------

struct KeyCase {
    // One press: the key, the starting step count, current CPI and profile byte, the code expected
    // in the report, and the two bytes expected afterwards.
    const char* name;
    MouseKey key;
    std::uint8_t cpiSteps;
    std::uint8_t cpiBefore;
    std::uint8_t profileBefore;
    std::uint8_t expectedCode;
    std::uint8_t cpiAfter;
    std::uint8_t profileAfter;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyPress : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyPress, ChangesMemoryLikeFirmwareAndQueuesEvent) {
    const KeyCase& c = GetParam();
    // Starts from the pattern with the case's three bytes set; only the current-CPI and profile
    // bytes may change.
    ConfigImage image = patternImage();
    image[kCpiSteps] = c.cpiSteps;
    image[kCurrentCpi] = c.cpiBefore;
    image[kProfileByte] = c.profileBefore;
    MouseRig rig(image);

    ASSERT_TRUE(rig.mouse.pressKey(c.key));
    ConfigImage expected = image;
    expected[kCurrentCpi] = c.cpiAfter;
    expected[kProfileByte] = c.profileAfter;
    const ConfigImage after = rig.mouse.memory();
    EXPECT_TRUE(userSectionValid(after));
    // Byte 191 ends the checksummed section and changes along with it, so its value is taken from
    // the result once the checksum has been checked.
    expected[191] = after[191];
    EXPECT_EQ(after, expected);

    // A press queues one 8-byte status report with the key's code in byte 3; a second read finds
    // the queue empty.
    std::array<std::uint8_t, 8> report{};
    ASSERT_EQ(rig.handle->readInput(report, 0), 8);
    EXPECT_EQ(report, (Frame{kStatusReportId, 0, 0, c.expectedCode}));
    EXPECT_EQ(rig.handle->readInput(report, 0), 0);

    ASSERT_TRUE(rig.mouse.releaseKeys());
    ASSERT_EQ(rig.handle->readInput(report, 0), 8);
    EXPECT_EQ(report, Frame{kStatusReportId});
}

// With 3 steps, Cpi moves 1 to 2 and wraps 3 to 0; a count of 9 acts as 8 levels, so 7 wraps to 0.
// CpiUp holds at the top, CpiDown holds at 0, and CpiDown from 5 with 2 steps gives 1. Profile
// changes only the low nibble, 0x31 to 0x32, and sends 2 or above back to 0. The report codes are
// 1, 2, 4 and 8.
INSTANTIATE_TEST_SUITE_P(
    Sim, KeyPress,
    testing::Values(KeyCase{"CpiSteps", MouseKey::Cpi, 3, 1, 0x10, 1, 2, 0x10},
                    KeyCase{"CpiWrapsAtTop", MouseKey::Cpi, 3, 3, 0x10, 1, 0, 0x10},
                    KeyCase{"CpiStepsClampedToEightLevels", MouseKey::Cpi, 9, 7, 0x10, 1, 0, 0x10},
                    KeyCase{"CpiUpSteps", MouseKey::CpiUp, 3, 1, 0x10, 2, 2, 0x10},
                    KeyCase{"CpiUpStopsAtTop", MouseKey::CpiUp, 3, 3, 0x10, 2, 3, 0x10},
                    KeyCase{"CpiUpToEighthLevel", MouseKey::CpiUp, 0xFF, 6, 0x10, 2, 7, 0x10},
                    KeyCase{"CpiDownSteps", MouseKey::CpiDown, 3, 2, 0x10, 4, 1, 0x10},
                    KeyCase{"CpiDownStopsAtBottom", MouseKey::CpiDown, 3, 0, 0x10, 4, 0, 0x10},
                    KeyCase{"CpiDownFromBeyondCount", MouseKey::CpiDown, 2, 5, 0x10, 4, 1, 0x10},
                    KeyCase{"ProfileNextKeepsColour", MouseKey::Profile, 3, 1, 0x31, 8, 1, 0x32},
                    KeyCase{"ProfileWrapsToFirst", MouseKey::Profile, 3, 1, 0xF2, 8, 1, 0xF0},
                    KeyCase{"ProfileOutOfRangeWraps", MouseKey::Profile, 3, 1, 0x5E, 8, 1, 0x50}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SimInput, LostReportAndShortBuffer) {
    ConfigImage image = patternImage();
    image[kProfileByte] = 0x20;
    MouseRig rig(image);
    // With frame 0 failing, the press returns false yet still moves the profile from 0x20 to 0x21,
    // and no report is queued.
    rig.mouse.failFrame(0);
    EXPECT_FALSE(rig.mouse.pressKey(MouseKey::Profile));
    EXPECT_EQ(rig.mouse.memory()[kProfileByte], 0x21) << "the key still acts; its report is lost";
    std::array<std::uint8_t, 4> shortBuffer{};
    EXPECT_EQ(rig.handle->readInput(shortBuffer, 0), 0);

    // A buffer shorter than the report gets its first 4 bytes, and readInput returns 4.
    ASSERT_TRUE(rig.mouse.pressKey(MouseKey::CpiUp));
    EXPECT_EQ(rig.handle->readInput(shortBuffer, 0), 4);
    EXPECT_EQ(shortBuffer, (std::array<std::uint8_t, 4>{kStatusReportId, 0, 0, 2}));
}

} // namespace
} // namespace gm::simtest
