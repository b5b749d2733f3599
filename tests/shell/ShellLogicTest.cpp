// The window shell's plain logic: caption rolling and the page-layout pass.
#include "shell/PageLayoutPass.h"
#include "shell/TextRoll.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// Each tick moves the first character to the end; a gap of four spaces is put in once between the
// end and the start of the text.
TEST(TextRoll, RotatesWithAGapOnceAndWrapsTheCounter) {
    TextRoll roll;
    roll.start(U"Macro");
    const std::u32string expected[] = {U"acro    M", U"cro    Ma", U"ro    Mac"};
    for (const std::u32string& text : expected)
        EXPECT_EQ(roll.tick(), text);
    // The counter counts ticks; one tick after it reaches kCounterWrap it goes back to
    // kCounterRestart rather than growing.
    for (int i = 3; i < TextRoll::kCounterWrap; ++i)
        roll.tick();
    EXPECT_EQ(roll.counter(), TextRoll::kCounterWrap);
    roll.tick();
    EXPECT_EQ(roll.counter(), TextRoll::kCounterRestart);
    // Five letters plus the one four-space gap make nine characters, and the length stays nine
    // through every later tick.
    EXPECT_EQ(roll.text().size(), 9u); // no second gap
}

TEST(PageLayoutPass, BuiltInLayoutOneReadsWhole) {
    const PageLayoutRead read =
        readPageLayout(builtInPageLayout(1), "org1", IcConfigType::Only7721B);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.values.value("Btn_B1_X"), 40);
    EXPECT_FALSE(read.values.has("Btn_B8_X")); // language buttons disabled: place not read
}

TEST(PageLayoutPass, AKeyThatIsNoNumberEndsThePass) {
    // Color_A_G has the value "x", so the pass stops at that key with an error.
    const IniFile ini = IniFile::parse("[org1]\nSize_A=10\nColor_A_R=1\nColor_A_G=x\n");
    const PageLayoutRead read = readPageLayout(ini, "org1", IcConfigType::Only7721B);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error->key, "Color_A_G");
    // Values read before the failing key are kept, and keys after it are never read.
    EXPECT_EQ(read.values.value("Size_A"), 10);
    EXPECT_FALSE(read.values.has("Btn_A2_Enable"));
}

} // namespace
} // namespace gm
