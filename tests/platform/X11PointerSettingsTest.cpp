/*
 * Runs X11PointerSettings against one Xvfb server shared by the whole suite, reached at the
 * display number Xvfb prints. Each test first writes the default pointer control back to the
 * server and opens fresh settings. After every apply it reads the control again on a separate
 * connection, so the checks see what the server really holds.
 */
#include "platform/X11PointerSettings.h"

#include "platform/TestServer.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// Factor 2/1 with threshold 4 is the state every test starts from: speed value 20, level 11,
// precision on.
constexpr X11PointerControl kXvfbDefault{2, 1, 4};

class X11Pointer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new test::TestServer(test::xvfbArguments());
        // Xvfb prints only the display number, so the colon is added here; an empty line leaves
        // display empty and every test skips.
        display = server->line().empty() ? "" : ":" + server->line();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (display.empty())
            GTEST_SKIP() << "Xvfb could not be started";
        // -noreset keeps state between connections and tests share the server, so each test resets
        // the control before opening settings.
        ASSERT_TRUE(writeX11PointerControl(display, kXvfbDefault));
        settings = X11PointerSettings::open(display);
        ASSERT_NE(settings, nullptr);
    }
    // What the server holds now, asked on a connection of its own.
    static X11PointerControl serverControl() {
        // A failed read gives a default-constructed control, which fails the comparison instead of
        // dereferencing an empty optional.
        return readX11PointerControl(display).value_or(X11PointerControl{});
    }

    static test::TestServer* server;
    static std::string display; // ":N"
    std::unique_ptr<X11PointerSettings> settings;
};

test::TestServer* X11Pointer::server = nullptr;
std::string X11Pointer::display;

TEST_F(X11Pointer, ReadsTheServersPointerControl) {
    const PointerReadResult read = settings->read();
    EXPECT_TRUE(read.error.empty());
    EXPECT_EQ(read.levels.speedLevel, 11); // factor 2 is speed value 20
    EXPECT_TRUE(read.levels.enhancePrecision());
    const struct {
        PointerSetting setting;
        PointerAccess access;
    } cases[] = {
        {PointerSetting::Speed, PointerAccess::ReadWrite},
        {PointerSetting::EnhancePrecision, PointerAccess::ReadWrite},
        {PointerSetting::DoubleClick, PointerAccess::Unsupported},
        {PointerSetting::WheelLines, PointerAccess::Unsupported},
        {PointerSetting::ScrollOneScreen, PointerAccess::Unsupported},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings->access(c.setting), c.access) << pointerSettingName(c.setting);
}

TEST_F(X11Pointer, EverySpeedLevelSetsTheFactorAndKeepsTheThreshold) {
    const X11PointerControl golden[kPointerLevelCount] = {
        {1, 10, 4}, {1, 5, 4}, {2, 5, 4}, {3, 5, 4}, {4, 5, 4}, {1, 1, 4},
        {6, 5, 4},  {7, 5, 4}, {8, 5, 4}, {9, 5, 4}, {2, 1, 4},
    };
    PointerLevels levels = settings->read().levels;
    // Walking down from 11 starts on the current level, which writes nothing, and then changes
    // only the factor; the threshold stays 4 throughout.
    for (int level = kPointerLevelCount; level >= 1; --level) {
        levels.chooseSpeed(level);
        ASSERT_TRUE(settings->apply(levels).ok());
        EXPECT_EQ(serverControl(), golden[level - 1]) << level;
        EXPECT_EQ(settings->read().levels.speedLevel, level);
    }
}

TEST_F(X11Pointer, EnhancePrecisionSetsTheThresholdAndKeepsTheFactor) {
    PointerLevels levels = settings->read().levels;
    levels.toggleEnhancePrecision();
    ASSERT_TRUE(settings->apply(levels).ok());
    EXPECT_EQ(serverControl(), (X11PointerControl{2, 1, 1}));
    EXPECT_FALSE(settings->read().levels.enhancePrecision());
    levels.toggleEnhancePrecision();
    ASSERT_TRUE(settings->apply(levels).ok());
    // Turning precision back on writes threshold 6, not the 4 it started with.
    EXPECT_EQ(serverControl(), (X11PointerControl{2, 1, 6}));
}

TEST_F(X11Pointer, ValuesReadAndWrittenBackStayUnchanged) {
    ASSERT_TRUE(writeX11PointerControl(display, {3, 2, 7}));
    PointerLevels levels = settings->read().levels;
    EXPECT_EQ(levels.speedLevel, 8); // factor 1.5 is speed value 15
    // Unchanged levels write nothing, so a factor and threshold that belong to no level survive a
    // read and apply.
    EXPECT_TRUE(settings->apply(levels).written.empty());
    EXPECT_EQ(serverControl(), (X11PointerControl{3, 2, 7}));
    levels.toggleEnhancePrecision();
    ASSERT_TRUE(settings->apply(levels).ok());
    EXPECT_EQ(serverControl(), (X11PointerControl{3, 2, 1}));
}

TEST_F(X11Pointer, DoubleClickIsRefusedAndNothingChanges) {
    PointerLevels levels = settings->read().levels;
    levels.chooseSpeed(1);
    levels.chooseDoubleClick(1);
    const PointerWriteResult result = settings->apply(levels);
    EXPECT_EQ(result.error, "Double-click speed: this desktop has no such setting");
    // Double-click is unsupported here, so the speed change made alongside it is not written
    // either.
    EXPECT_EQ(serverControl(), kXvfbDefault);
}

TEST_F(X11Pointer, FactoryPicksTheServerOutsideKnownDesktops) {
    PointerEnvironment environment;
    environment.currentDesktop = "XFCE";
    environment.display = display;
    // Outside the GSettings and KDE desktops, a display with a live server gives the X11 backend.
    EXPECT_EQ(makePointerSettings(environment)->backend(), PointerBackend::X11);
}

} // namespace
} // namespace gm
