// fontconfig's configuration loading on another thread while Qt builds its font database.
#include "app/FontConfigWarmUp.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>

namespace gm {
namespace {

// Run in a fresh copy of the test program: in this one, earlier tests have loaded the fonts
// already and the race would not happen.
TEST(FontConfigWarmUpDeathTest, QtFindsTheFontsWhileTheConfigurationLoadsBeside) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const FontConfigWarmUp fonts;
            const QStringList families = QFontDatabase::families();
            std::exit(families.contains("Roboto") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace gm
