/*
 * Tests the AIM-key page. RefreshAIMKey and TLRefreshAIMKey read a level or item from the
 * profile's function codes, and aimLevelView turns a level and a layout into step marks and widget
 * states. AimKey's SettingAIMKey and cb_AIMChange rewrite every AIM key and commit it, and its
 * slider handlers snap positions to indices. Each test builds an AimRig and then inspects the
 * stored codes, the simulated mouse memory and the frames sent.
 */
#include "operations/AimKey.h"

#include "operations/KeyAssignmentRig.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

using test::Frames;
using test::isCommitAt;
using test::kCommitFrameCount;
using test::PageRig;

using Codes = std::map<int, std::string>;

// aim is a member of the derived struct, so PageRig's config, sim, bulkTransfer and naming are all
// constructed before it.
struct AimRig : PageRig {
    explicit AimRig(const Codes& codes) : PageRig(codes) {}
    AimKey aim{config, sim.link, bulkTransfer, naming.text};
};

TEST(AimRefresh, ShowsTheLastAimKeyOfTheProfile) {
    struct Case {
        const char* what;
        Codes codes;
        int profile; // 0..2
        std::optional<int> level;
    };
    // A code's second byte holds the level minus one, so 0x07 reads as 8, 0xFF is unset and 0x0C
    // gives nothing. Slots 14 and 23 both fall in profile index 1, and index 0 has no AIM key. A
    // later slot decides the level unless it is unset.
    const Case cases[] = {
        {"05 07 on profile 2", {{23, "05070000"}}, 1, 8},
        {"no AIM key on profile 1", {{23, "05070000"}}, 0, 1},
        {"unset level", {{23, "05FF0000"}}, 1, std::nullopt},
        {"level the program never writes", {{23, "050C0000"}}, 1, std::nullopt},
        {"later key decides", {{14, "05020000"}, {23, "05070000"}}, 1, 8},
        {"later unset key keeps the earlier level", {{14, "05070000"}, {23, "05FF0000"}}, 1, 8},
        {"unset key, then a level", {{14, "05FF0000"}, {23, "05030000"}}, 1, 4},
        {"unset keys only", {{14, "05FF0000"}, {23, "05FF0000"}}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const PageRig rig(c.codes);
        EXPECT_EQ(RefreshAIMKey(rig.config.functionCodes, rig.names(), c.profile, rig.naming.text),
                  c.level)
            << c.what;
    }
}

TEST(AimRefresh, LevelViewMarksStepsAsTheLayoutSays) {
    // With arguments 1 and 0, only the level's own step is marked (index 7 for level 8). The
    // slider value is 700 and the combo item is 7 for level 8.
    const AimLevelView single = aimLevelView(8, 1, 0);
    StepMarks only8{};
    only8[7] = true;
    EXPECT_EQ(single.steps, only8);
    EXPECT_EQ(single.valueTextKey, "Str307");
    EXPECT_EQ(test::englishTexts()(single.valueTextKey), "2000");
    EXPECT_EQ(single.sliderValue, 700);
    EXPECT_EQ(single.comboItem, 7);
    EXPECT_TRUE(single.visible.steps);
    EXPECT_FALSE(single.visible.slider);

    // With arguments 0 and 1, every step up to the level is marked, and the slider is shown
    // instead of the steps.
    const AimLevelView upTo = aimLevelView(8, 0, 1);
    for (std::size_t step = 0; step < kValueSteps; ++step)
        EXPECT_EQ(upTo.steps[step], step < 8) << step;
    EXPECT_TRUE(upTo.visible.slider);
    EXPECT_FALSE(upTo.visible.steps);
}

TEST(AimRefresh, EngineerProfileDecidesAmongSeveralAimKeys) {
    const PageRig rig({{3, "05020000"}, {30, "05050000"}});
    // The engineer refresh returns the code byte itself, not byte + 1: "05020000" gives 2 and
    // "05050000" gives 5. Profile 1, which holds no key of its own, still shows 5.
    const std::map<int, int> shown{{0, 2}, {1, 5}, {2, 5}};
    for (const auto& [profile, item] : shown)
        EXPECT_EQ(TLRefreshAIMKey(rig.config.functionCodes, rig.names(), profile, rig.naming.text),
                  item)
            << profile;
    const PageRig none;
    EXPECT_FALSE(TLRefreshAIMKey(none.config.functionCodes, none.names(), 0, none.naming.text));
}

TEST(AimSetting, EveryAimKeyTakesTheLevelInOneCommit) {
    AimRig rig({{3, "05000000"}, {30, "05040000"}});
    // Level 12 is written as 0x0B. Slot 3's four bytes sit at 192 + (3 - 1) * 4 = 200, and the
    // single commit carries the profile byte at 164.
    const AimSettingResult result = rig.aim.SettingAIMKey(12, rig.names());

    EXPECT_TRUE(result.found && result.committed);
    EXPECT_FALSE(result.messageKey);
    EXPECT_EQ(rig.code(3), "050B0000");
    EXPECT_EQ(rig.code(30), "050B0000");
    EXPECT_EQ(rig.memory(192 + 8, 4), (std::vector<std::uint8_t>{0x05, 0x0B, 0x00, 0x00}));
    const Frames frames = rig.sim.takeFrames();
    ASSERT_EQ(frames.size(), kCommitFrameCount);
    EXPECT_TRUE(isCommitAt(frames, 0, rig.memory(164, 1)[0]));
}

TEST(AimSetting, WithoutAimKeyNothingIsSent) {
    AimRig rig({});
    // With no AIM key, the advanced page reports message Str105, asks for a reset to level 1 and
    // leaves the slider at index 0.
    const AimSettingResult advanced = rig.aim.SettingAIMKey(5, rig.names());
    EXPECT_FALSE(advanced.found || advanced.committed);
    EXPECT_EQ(advanced.messageKey, "Str105");
    EXPECT_TRUE(advanced.resetToLevel1);
    EXPECT_EQ(rig.aim.lastSliderIndex(), 0);

    // The engineer path returns the English message text and the combo item to restore, instead of
    // a message key.
    const AimSettingResult engineer = rig.aim.cb_AIMChange(6, 3, rig.names());
    EXPECT_EQ(engineer.restoredComboItem, 3);
    EXPECT_EQ(engineer.messageText, "Please select a AIM Key in Profile1 to Profile3!");

    // During a whole-configuration transfer, neither a message nor a reset is asked for, and no
    // frames are sent.
    rig.bulkTransfer = true;
    const AimSettingResult loading = rig.aim.SettingAIMKey(5, rig.names());
    EXPECT_FALSE(loading.messageKey || loading.resetToLevel1);
    EXPECT_TRUE(rig.sim.takeFrames().empty());
}

TEST(AimSetting, EngineerComboRewritesAimKeys) {
    AimRig rig({{15, "05000000"}});
    // The combo value 9 is stored unchanged as 0x09, and no combo item needs restoring.
    const AimSettingResult result = rig.aim.cb_AIMChange(9, 0, rig.names());
    EXPECT_TRUE(result.committed);
    EXPECT_FALSE(result.restoredComboItem);
    EXPECT_EQ(rig.code(15), "05090000");
}

TEST(AimSlider, ReleaseAppliesOnlyANewIndex) {
    AimRig rig({{5, "05000000"}});
    // The maximum is 1100, which is 11 steps of 100 over a 300-pixel track.
    constexpr int kMaximum = 1100, kWidth = 300;

    // A click at the far right end without drag: level 12.
    auto release = rig.aim.slider_AIMMouseUp(0, kMaximum, kWidth, kWidth, rig.names());
    EXPECT_EQ(release.index, 11);
    EXPECT_TRUE(release.moveThumb && release.changed && release.setting.committed);
    EXPECT_EQ(rig.code(5), "050B0000");
    EXPECT_EQ(rig.sim.takeFrames().size(), kCommitFrameCount);

    // Released again on the same index: nothing is sent.
    release = rig.aim.slider_AIMMouseUp(1100, kMaximum, kWidth - 1, kWidth, rig.names());
    EXPECT_FALSE(release.changed);
    EXPECT_TRUE(rig.sim.takeFrames().empty());

    // A drag settles on the snapped value, not on the mouse position.
    EXPECT_EQ(rig.aim.slider_AIMChange(1049, kMaximum, 11), 10);
    EXPECT_EQ(rig.aim.slider_AIMChange(1049, kMaximum, 10), std::nullopt);
    // The release applies the snapped index 10. The thumb is already there, so it does not move.
    release = rig.aim.slider_AIMMouseUp(1049, kMaximum, kWidth, kWidth, rig.names());
    EXPECT_EQ(release.index, 10);
    EXPECT_FALSE(release.moveThumb);
    EXPECT_EQ(rig.code(5), "050A0000");
}

TEST(AimSteps, PictureNameGivesTheStep) {
    // Only the exact prefix followed by a number from 1 to 12 is accepted. Empty, out-of-range and
    // trailing-character names give no step.
    const std::map<std::string_view, std::optional<int>> cases{
        {"Img_AIMDPI_1", 1},
        {"Img_AIMDPI_12", 12},
        {"Img_AIMDPI_0", std::nullopt},
        {"Img_AIMDPI_13", std::nullopt},
        {"Img_AIMDPI_", std::nullopt},
        {"Img_DPI1_3", std::nullopt},
        {"Img_AIMDPI_1x", std::nullopt},
    };
    for (const auto& [name, step] : cases)
        EXPECT_EQ(aimStepOfPictureName(name), step) << name;
}

} // namespace
} // namespace gm
