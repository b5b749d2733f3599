/*
 * Reads one dialog family's layout keys from an INI section: the K family's sizes and colours come
 * back and other families' keys do not, and a value that fails to convert ends the read.
 */
#include "shell/DialogLayoutPass.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

TEST(DialogLayoutPass, ReadsTheKeysOfOneDialogFamily) {
    const PageLayoutRead read =
        readDialogLayout(builtInPageLayout(1), layoutSectionName(1), LayoutGroup::K);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.values.value("Size_K"), 9);
    EXPECT_EQ(read.values.value("AKC_W"), 470);
    ASSERT_TRUE(read.values.colour("Color_K_AK"));
    EXPECT_EQ(*read.values.colour("Color_K_AK"), (LayoutColour{20, 20, 20}));
    EXPECT_FALSE(read.values.has("Size_L")); // another family
}

TEST(DialogLayoutPass, StopsAtTheFirstKeyThatDoesNotConvert) {
    const IniFile ini = IniFile::parse("[org1]\nSize_K=9\nColor_K_R=1\nColor_K_G=x\n");
    const PageLayoutRead read = readDialogLayout(ini, "org1", LayoutGroup::K);
    // The colour whose G part is "x" is never stored, while Size_K, read before it, is kept.
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.values.has("Size_K"));
    EXPECT_FALSE(read.values.has("Color_K"));
}

} // namespace
} // namespace gm
