#include "operations/ImageApply.h"

#include "config/BuiltInImages.h"
#include "config/CodedDefaults.h"
#include "config/SectionChecksum.h"
#include "operations/SessionRig.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

using test::SessionRig;

TEST(ImageApply, ABadUserSectionShowsDefaultsWhileTheMouseGetsTheBuffersOwnBytes) {
    SessionRig rig(ChipVariant::Chip7721B, *loadBuiltInImage(ChipVariant::Chip7721B, 1));
    ConfigImage loaded = *loadBuiltInImage(ChipVariant::Chip7723B, 2);
    loaded[191] ^= 0xFF; // the user section's checksum is wrong
    rig.config.image = loaded;

    // Stop the mouse before the restart's read, so the copies stay those of the applied image.
    rig.sim.mouse.pullOutAtFrame(1 + 293 + 1);
    const DefaultsContext repairedWith = rig.config.defaults;
    const ExtractReport report = MemoToDataBuf_OnClick(rig.session);

    EXPECT_TRUE(report.userRepaired);
    EXPECT_FALSE(report.vendorRepaired);
    UserSection defaults{};
    fillUserDefaults(defaults, repairedWith);
    updateChecksum(defaults);
    EXPECT_EQ(rig.config.copies.user, defaults);
    // The vendor section came from the buffer.
    EXPECT_TRUE(std::equal(rig.config.copies.vendor.begin(), rig.config.copies.vendor.end(),
                           loaded.begin()));
    // The mouse has the buffer, wrong checksum and all.
    EXPECT_EQ(rig.sim.mouse.memory(), loaded);

    const auto frames = rig.sim.takeFrames();
    ASSERT_GE(frames.size(), 294u);
    EXPECT_EQ(frames[0], "40 07 00 00 08 00 00 00");
    EXPECT_EQ(frames[294], "40 0E 00 00 00 00 00 00");
    // Menus away and the pages shown before the write; the restart after it.
    const std::vector<std::string> expected{"menus-away", "disable-all", "refresh", "disconnected"};
    EXPECT_EQ(std::vector<std::string>(rig.view.events.begin(), rig.view.events.begin() + 4),
              expected);
}

TEST(ImageApply, TheMouseIsReadAgainAfterTheRestart) {
    SessionRig rig(ChipVariant::Chip7721B, *loadBuiltInImage(ChipVariant::Chip7721B, 1));
    const ConfigImage loaded = *loadBuiltInImage(ChipVariant::Chip7723B, 1);
    rig.config.image = loaded;
    MemoToDataBuf_OnClick(rig.session);
    const auto frames = rig.sim.takeFrames();
    const auto restart = std::find(frames.begin(), frames.end(), "40 0E 00 00 00 00 00 00");
    ASSERT_NE(restart, frames.end());
    EXPECT_NE(std::find(restart, frames.end(), "40 09 00 00 08 00 00 00"), frames.end());
    EXPECT_EQ(rig.config.image, loaded);
    EXPECT_TRUE(rig.discovery.slowTimerEnabled());
    EXPECT_FALSE(rig.discovery.fastTimerEnabled());
    EXPECT_EQ(rig.sim.busy.shows > 0, rig.sim.busy.hides > 0);
}

} // namespace
} // namespace gm
