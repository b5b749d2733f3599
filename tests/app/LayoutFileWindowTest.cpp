#include "app/WindowRig.h"
#include "config/BuiltInImages.h"
#include "skin/LayoutFile.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace gm {
namespace {

using test::WindowRig;

LayoutFile shippedLayout(const char* name) {
    LayoutFileRead read = loadLayoutFile(std::string(GM_SOURCE_DIR "/docs/layouts/") + name);
    EXPECT_TRUE(read.ok()) << read.error;
    return read.ok() ? std::move(*read.file) : LayoutFile{};
}

// The built-in layout admits the 7721B alone: a 7723B mouse is refused and nothing is read.
TEST(LayoutFileWindow, BuiltInLayoutRefusesThe7723B) {
    WindowRig rig(true, ChipVariant::Chip7723B);
    MainWindow& window = rig.start();
    rig.tick();
    EXPECT_EQ(window.chipModel(), "");
    EXPECT_EQ(rig.messages, (std::vector<std::string>{"Wait for reloading"}));
}

// Under the layout that admits both chips the window reads a 7723B mouse from start to end,
// and places the LED-mode pictures by the 7723B keys.
TEST(LayoutFileWindow, BothChipsLayoutReadsA7723BMouse) {
    const ScopedLayoutFile layout(shippedLayout("both-chips.ini"));
    WindowRig rig(true, ChipVariant::Chip7723B);
    MainWindow& window = rig.start();
    rig.tick();
    EXPECT_EQ(window.uiState(), WindowState::Ready);
    EXPECT_EQ(window.chipModel(), "7723B");
    EXPECT_TRUE(rig.messages.empty());
    EXPECT_TRUE(rig.errors.empty());
    const std::optional<ConfigImage> image = loadBuiltInImage(ChipVariant::Chip7723B, 1);
    ASSERT_TRUE(image);
    EXPECT_EQ(window.config().image, *image);
    EXPECT_EQ(window.config().image, rig.mouse->memory());
}

// The same window with the 7721B mouse: a layout for both chips reads it too.
TEST(LayoutFileWindow, BothChipsLayoutReadsA7721BMouse) {
    const ScopedLayoutFile layout(shippedLayout("both-chips.ini"));
    WindowRig rig;
    MainWindow& window = rig.start();
    rig.tick();
    EXPECT_EQ(window.uiState(), WindowState::Ready);
    EXPECT_EQ(window.chipModel(), "7721B");
}

} // namespace
} // namespace gm
