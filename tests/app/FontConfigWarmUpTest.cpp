// fontconfig's configuration and Qt's font database loading on other threads beside the start-up.
#include "app/FontConfigWarmUp.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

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

// The window measures its texts while the database fills beside it: the same widths as without.
TEST(FontConfigWarmUpDeathTest, TextsMeasureTheSameWhileTheDatabaseFillsBeside) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto widths = [] {
        std::vector<int> measured;
        for (const char* family : {"", "Roboto", "Arial"}) {
            QFont font = QApplication::font();
            if (*family)
                font.setFamily(family);
            measured.push_back(QFontMetrics(font).horizontalAdvance("Left button"));
        }
        return measured;
    };
    EXPECT_EXIT(
        {
            std::vector<int> during;
            {
                const std::jthread fonts(warmUpFontDatabase, QApplication::font());
                during = widths();
            }
            std::exit(during == widths() && during.front() > 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace gm
