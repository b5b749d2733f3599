/*
 * Checks ConfigReset against a simulated mouse: the reset button with no mouse, whole-image writes
 * of each chip's built-in images followed by a restart, and the coded defaults written by
 * TLDefaultParameter. ResetRig wires one simulated mouse, a Discovery and a ConfigReset to the
 * same link, MouseConfig, busy flag and RecordingView, and lets Discovery find and read the mouse
 * before any test step. Tests then inspect the captured frame strings and the recorded view
 * events, so both the traffic and the order of user-interface calls are checked.
 */
#include "operations/ConfigReset.h"

#include "config/BuiltInImages.h"
#include "config/SectionChecksum.h"
#include "device/Discovery.h"
#include "support/SimRig.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// Turns each view call into a string in events, in call order, so tests can compare positions such
// as disconnected against bulk-off; showMessage stores the message key itself.
class RecordingView final : public DeviceView {
public:
    void ShowDisconnected() override { events.push_back("disconnected"); }
    void showMessage(std::string_view key) override { events.push_back(std::string(key)); }
    void setBulkTransfer(bool on) override { events.push_back(on ? "bulk-on" : "bulk-off"); }
    void ShowDisableAll() override { events.push_back("disable-all"); }
    void HideDisableAll() override { events.push_back("enable-all"); }
    void clearMacroLists() override { events.push_back("clear-macros"); }
    void refreshDeviceMacroList() override { events.push_back("macro-list"); }
    void setEngineerButtonsEnabled(bool on) override {
        events.push_back(on ? "engineer-on" : "engineer-off");
    }
    std::vector<std::string> events;
};

// A mouse of the given chip holding `memory`, found and read, with the reset operations.
struct ResetRig {
    // Members are initialized in declaration order, so sim, config and view exist before discovery
    // and reset take references to them; the chip only picks which identity the simulated mouse
    // reports.
    ResetRig(ChipVariant chip, const ConfigImage& memory)
        : sim(chip == ChipVariant::Chip7721B ? SimulatedMouse::kChipIdentity7721B
                                             : SimulatedMouse::kChipIdentity7723B,
              memory),
          discovery(sim.link, config, sim.time, sim.busy, view, IcConfigType::BothChips,
                    makeIdTable(std::nullopt)),
          reset(sim.link, config, discovery, sim.busy, view, IcConfigType::BothChips) {
        // One tick after startWatching finds and reads the mouse; the frames and events of that
        // read are then dropped so each test sees only what the reset does.
        discovery.startWatching();
        discovery.tick();
        sim.takeFrames();
        view.events.clear();
    }

    // The bytes of the whole-image write among the frames, if there was one.
    static std::optional<ConfigImage> writtenImage(const std::vector<std::string>& frames) {
        // A whole-image write is the 40 07 command frame followed by 293 data frames, so fewer
        // than 294 frames from the command on means no complete write was captured.
        const auto command = std::find(frames.begin(), frames.end(), "40 07 00 00 08 00 00 00");
        if (command == frames.end() || frames.end() - command < 294)
            return std::nullopt;
        ConfigImage image{};
        // Frame k carries image bytes 7k to 7k+6; 293 frames hold 2051 bytes, so for a 2048-byte
        // image the last frame (k = 292, from byte 2044) gives only four and the size check skips
        // the rest.
        for (std::size_t k = 0; k < 293; ++k) {
            const std::string& frame = *(command + 1 + static_cast<long>(k));
            for (std::size_t b = 0; b < 7 && 7 * k + b < image.size(); ++b)
                image[7 * k + b] =
                    static_cast<std::uint8_t>(std::stoi(frame.substr(3 + 3 * b, 2), nullptr, 16));
        }
        return image;
    }

    test::SimRig sim;
    MouseConfig config;
    RecordingView view;
    Discovery discovery;
    ConfigReset reset;
};

// Starting memory for the reset tests, built from the shared test pattern; each reset is expected
// to overwrite it.
ConfigImage scrambled() {
    ConfigImage image = test::patternImage();
    image[495] = 0xE0;
    return image;
}

// Once a tick has forgotten the pulled-out mouse, the button returns false, shows only message key
// Str022 and sends no frame.
TEST(ConfigReset, ResetButtonWithoutMouseOnlyTellsTheUser) {
    ResetRig rig(ChipVariant::Chip7721B, scrambled());
    rig.sim.mouse.pullOut();
    rig.discovery.tick(); // the mouse is forgotten
    rig.view.events.clear();
    rig.sim.takeFrames();

    EXPECT_FALSE(rig.reset.resetButtonClicked(1));
    EXPECT_EQ(rig.view.events, std::vector<std::string>{"Str022"});
    EXPECT_TRUE(rig.sim.takeFrames().empty());
}

// For each chip and built-in images 1 to 3: the image written whole equals that built-in image, a
// 40 0E restart follows, a whole read 40 09 comes after the restart, and both the mouse and the
// program's copy end holding the image.
TEST(ConfigReset, BuiltInImageOfTheConnectedChipIsWrittenWholeThenTheMouseRestarts) {
    const BuiltInImages images = loadBuiltInImages();
    ASSERT_TRUE(images.complete());
    for (const ChipVariant chip : {ChipVariant::Chip7721B, ChipVariant::Chip7723B}) {
        for (int n = 1; n <= 3; ++n) {
            ResetRig rig(chip, scrambled());
            ASSERT_TRUE(rig.reset.resetButtonClicked(n));
            const std::string label =
                std::string(chipModelName(chip)) + " image " + std::to_string(n);

            const auto frames = rig.sim.takeFrames();
            EXPECT_EQ(ResetRig::writtenImage(frames), images.image(chip, n)) << label;
            const auto restart = std::find(frames.begin(), frames.end(), "40 0E 00 00 00 00 00 00");
            ASSERT_NE(restart, frames.end()) << label;
            // Found again and read whole after the restart.
            EXPECT_NE(std::find(restart, frames.end(), "40 09 00 00 08 00 00 00"), frames.end());
            EXPECT_EQ(rig.sim.mouse.memory(), *images.image(chip, n)) << label;
            EXPECT_EQ(rig.config.image, *images.image(chip, n)) << label;

            // The first reset restarts before it ends; the others end, then restart.
            const auto& ev = rig.view.events;
            const auto bulkOff = std::find(ev.begin(), ev.end(), "bulk-off");
            const auto disconnected = std::find(ev.begin(), ev.end(), "disconnected");
            ASSERT_NE(bulkOff, ev.end());
            EXPECT_EQ(n == 1, disconnected < bulkOff) << label;
            EXPECT_EQ(ev[0], "bulk-on");
            EXPECT_NE(std::find(ev.begin(), ev.end(), "clear-macros"), ev.end());
        }
    }
}

// With the LED type set to Sync, TLDefaultParameter must keep colours 57-110, the block 339-379
// and everything from 1008 up, clear the macro directory 496-1007, put the Sync mask 0x05 at 42
// and leave a valid vendor checksum over bytes 0-163.
TEST(ConfigReset, CodedDefaultsKeepSyncColoursAndTheUpperAreas) {
    const ConfigImage before = [] {
        ConfigImage image = *loadBuiltInImage(ChipVariant::Chip7721B, 1);
        for (std::size_t i = 496; i < 1008; ++i) // a macro directory with content
            image[i] = static_cast<std::uint8_t>(i);
        for (std::size_t i = 57; i < 111; ++i) // custom colours
            image[i] = static_cast<std::uint8_t>(0x30 + i);
        // The vendor section is bytes 0-163; refreshing its checksum keeps the edited image
        // carrying a valid one.
        updateChecksum(std::span(image).subspan(0, 164));
        return image;
    }();
    ResetRig rig(ChipVariant::Chip7721B, before);
    rig.config.defaults.ledType = LedType::Sync;
    rig.reset.TLDefaultParameter();

    const ConfigImage after = rig.sim.mouse.memory();
    for (std::size_t i = 57; i < 111; ++i)
        EXPECT_EQ(after[i], before[i]) << "colour byte " << i;
    for (std::size_t i = 496; i < 1008; ++i)
        ASSERT_EQ(after[i], 0) << "macro byte " << i;
    auto same = [&](std::size_t from, std::size_t to) {
        return std::equal(after.begin() + static_cast<long>(from),
                          after.begin() + static_cast<long>(to),
                          before.begin() + static_cast<long>(from));
    };
    EXPECT_TRUE(same(339, 380));   // ReservedBlock
    EXPECT_TRUE(same(1008, 1024)); // PatchLedBlock
    EXPECT_TRUE(same(1024, 2048)); // patch code and fire macros
    EXPECT_EQ(after[42], 0x05);    // the Sync LED-mode mask
    EXPECT_TRUE(hasValidChecksum(std::span(after).subspan(0, 164)));
    EXPECT_EQ(rig.view.events.front(), "bulk-on");
    EXPECT_NE(std::find(rig.view.events.begin(), rig.view.events.end(), "macro-list"),
              rig.view.events.end());
    EXPECT_TRUE(rig.discovery.slowTimerEnabled());
}

// The coded defaults of an LED type, at the bytes that differ between the types (bytes 40-41:
// the package that goes with the type).
struct LedTypeDefaults {
    std::uint8_t ledTypeMode; // what the mouse holds at 165 before
    std::array<std::uint8_t, 3> bytes5to7;
    std::array<std::uint8_t, 3> bytes40to42; // the package's LED init bytes, the mode mask
    std::array<std::uint8_t, 9> bytes48to56;
    // Expected user-section byte 1, which is image byte 165: for the first row 0x03 is read in and
    // 0x05 must be written back.
    std::uint8_t userByte1;
};

// One row per LED type: the mode placed at 165 before the reset and the vendor and user bytes the
// written image must then hold.
constexpr LedTypeDefaults kLedTypeDefaults[] = {
    {0x03,
     {0xFF, 0x7F, 0x7F},
     {0x10, 0xE0, 0x3F},
     {1, 0, 0x80, 0, 0, 0x64, 0, 0x64, 8},
     0x05}, // RGB
    {0xA4,
     {0x3F, 0x7F, 0xCF},
     {0x06, 0x87, 0x37},
     {0, 0, 0, 0xFF, 0, 0x64, 0, 0x64, 8},
     0xF5}, // NT
    {0x83, {0x3F, 0x7F, 0xCF}, {0x06, 0x87, 0x7F}, {0, 0, 0, 0xFF, 0, 0x64, 0, 0x64, 8}, 0x81},
};

// Built-in image 1 with the given LEDTypeMode.
ConfigImage imageWithLedType(std::uint8_t ledTypeMode) {
    ConfigImage image = *loadBuiltInImage(ChipVariant::Chip7721B, 1);
    image[165] = ledTypeMode;
    // The user section is bytes 164-191; its checksum is refreshed after changing 165 so the mouse
    // holds a consistent section.
    updateChecksum(std::span(image).subspan(164, 28));
    return image;
}

::testing::AssertionResult holdsDefaultsOf(std::span<const std::uint8_t> vendor,
                                           std::span<const std::uint8_t> user,
                                           const LedTypeDefaults& d) {
    auto same = [&](std::size_t at, std::span<const std::uint8_t> expected) {
        return std::equal(expected.begin(), expected.end(), vendor.begin() + static_cast<long>(at));
    };
    if (!same(5, d.bytes5to7) || !same(40, d.bytes40to42) || !same(48, d.bytes48to56))
        return ::testing::AssertionFailure() << "vendor defaults of another LED type";
    if (user[1] != d.userByte1)
        return ::testing::AssertionFailure() << "user byte 1 is " << int{user[1]};
    if (!hasValidChecksum(vendor) || !hasValidChecksum(user))
        return ::testing::AssertionFailure() << "checksum";
    return ::testing::AssertionSuccess();
}

TEST(ConfigReset, CodedDefaultsFollowTheLedTypeTheMouseWasReadWith) {
    for (const LedTypeDefaults& d : kLedTypeDefaults) {
        // Each LED type gets a fresh rig, so Discovery reads the mode at 165 from the mouse before
        // TLDefaultParameter runs.
        ResetRig rig(ChipVariant::Chip7721B, imageWithLedType(d.ledTypeMode));
        rig.reset.TLDefaultParameter();

        const std::optional<ConfigImage> written = ResetRig::writtenImage(rig.sim.takeFrames());
        ASSERT_TRUE(written) << int{d.ledTypeMode};
        EXPECT_TRUE(holdsDefaultsOf(std::span(*written).first(164),
                                    std::span(*written).subspan(164, 28), d))
            << int{d.ledTypeMode};
    }
}

} // namespace
} // namespace gm
