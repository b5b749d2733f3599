/*
 * Tests how a user layout file is read, checked and put in force over the built-in layouts.
 * readLayoutText and loadLayoutFile return a LayoutFileRead that holds either a file or a one-line
 * error naming the file and, where it applies, the section, key and value. While a
 * ScopedLayoutFile is alive, readBuiltInProductSwitches and layoutInForce see the file's keys
 * layered over the built-in ones. Destroying the scope restores the built-in layouts.
 * chosenLayoutPath picks the path from an option or an environment value.
 */
#include "skin/LayoutFile.h"

#include "skin/LayoutKeys.h"
#include "skin/ProductSwitches.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace gm {
namespace {

// A failed read is recorded as a test failure, but an empty LayoutFile is still returned so the
// calling test can go on. The file is moved out of the read result, so that result must not be
// used afterwards.
LayoutFile layoutOf(const std::string& text) {
    LayoutFileRead read = readLayoutText(text, "test.ini");
    EXPECT_TRUE(read.ok()) << read.error;
    return read.ok() ? std::move(*read.file) : LayoutFile{};
}

// Only IC_Config_Type in [org] and Size_A in [org1] come from the file. Every other key, and any
// other section such as [org2], still reads its built-in value.
TEST(LayoutFile, ReplacesOnlyTheKeysItHolds) {
    const ScopedLayoutFile scope(layoutOf("[org]\nIC_Config_Type=2\n[org1]\nSize_A=12\n"));
    const ProductSwitchesResult switches = readBuiltInProductSwitches();
    ASSERT_TRUE(switches.ok()) << switches.error->message();
    EXPECT_EQ(switches.switches.icConfigType, IcConfigType::Only7723B);
    EXPECT_EQ(switches.switches.webX, 8400); // built-in
    EXPECT_EQ(switches.switches.gun7Num, 3); // built-in

    const IniFile page1 = layoutInForce("org1");
    EXPECT_EQ(page1.integer("org1", "Size_A").value(), 12);
    EXPECT_EQ(page1.integer("org1", "Btn_A2_X").value(), 40);               // built-in
    EXPECT_EQ(layoutInForce("org2").integer("org2", "Size_A").value(), 10); // other language
}

// Leaving the inner scope must reset layoutFileInForce to null and put the switches back to the
// built-in Only7721B.
TEST(LayoutFile, ScopeRestoresTheBuiltInLayouts) {
    {
        const ScopedLayoutFile scope(layoutOf("[org]\nIC_Config_Type=0\n"));
        EXPECT_NE(layoutFileInForce(), nullptr);
    }
    EXPECT_EQ(layoutFileInForce(), nullptr);
    EXPECT_EQ(readBuiltInProductSwitches().switches.icConfigType, IcConfigType::Only7721B);
}

// Accepted forms: a UTF-8 byte-order mark, CRLF line ends, spaces around '=', section and key
// names in any case, ';' and '//' comment lines, and keys the layouts never read, which are not
// refused.
TEST(LayoutFile, AcceptsTheBuiltInFormsOfText) {
    for (const char* text : {"\xEF\xBB\xBF[org]\r\nIC_Config_Type = 0\r\n",
                             "; a comment\n[ORG]\nic_config_type=0\nWeb=http://example.org/\n",
                             "[org1]\n// remark\nColor_A_R=0\nUnreadKey=whatever\n"}) {
        SCOPED_TRACE(text);
        const LayoutFileRead read = readLayoutText(text, "x.ini");
        EXPECT_TRUE(read.ok()) << read.error;
    }
}

// error holds the complete expected message, compared exactly.
struct RefusedCase {
    const char* name;
    std::string text;
    std::string error; // the whole line
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutFileRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(LayoutFileRefused, WithOneLineNamingFileSectionKeyAndValue) {
    const LayoutFileRead read = readLayoutText(GetParam().text, "p.ini");
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.error, GetParam().error);
}

// Byte offsets in the UTF-8 errors count from zero. In NotUtf8, "[org]\n" takes bytes 0 to 5 and
// "Web=caf" takes 6 to 12, so the bad byte is 13. Range errors show the bounds each key allows. A
// value too large for an integer is reported as not a whole number rather than as out of range.
// The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFileRefused,
    testing::Values(
        RefusedCase{"NotUtf8", "[org]\nWeb=caf\xE9\n",
                    "layout file 'p.ini' is not UTF-8 text (byte 13 is not)"},
        RefusedCase{"Nul", std::string("[org]\0", 6),
                    "layout file 'p.ini' is not UTF-8 text (byte 5 is not)"},
        RefusedCase{"Surrogate", "[org]\n\xED\xA0\x80",
                    "layout file 'p.ini' is not UTF-8 text (byte 6 is not)"},
        RefusedCase{"NoSection", "IC_Config_Type=2\n",
                    "layout file 'p.ini' holds no [org], [org1], [org2] or [org3] section"},
        RefusedCase{"Empty", "",
                    "layout file 'p.ini' holds no [org], [org1], [org2] or [org3] section"},
        RefusedCase{"OtherSection", "[org]\nIC_Config_Type=2\n[org4]\nSize_A=1\n",
                    "layout file 'p.ini': section [org4] is none of [org], [org1], [org2], [org3]"},
        RefusedCase{"SwitchNotANumber", "[org]\nIC_Config_Type=two\n",
                    "layout file 'p.ini': [org] IC_Config_Type = 'two' is not a whole number"},
        RefusedCase{"SwitchEmpty", "[org]\nGun6_Num=\n",
                    "layout file 'p.ini': [org] Gun6_Num = '' is not a whole number"},
        RefusedCase{"SwitchOutOfRange", "[org]\nIC_Config_Type=3\n",
                    "layout file 'p.ini': [org] IC_Config_Type = '3' is outside 0..2"},
        RefusedCase{"FlagOutOfRange", "[org]\nBar_Config_Type=-1\n",
                    "layout file 'p.ini': [org] Bar_Config_Type = '-1' is outside 0..1"},
        RefusedCase{"PageKeyNotANumber", "[org2]\nM_L_W=wide\n",
                    "layout file 'p.ini': [org2] M_L_W = 'wide' is not a whole number"},
        RefusedCase{"IntegerOverflow", "[org1]\nSize_A=99999999999\n",
                    "layout file 'p.ini': [org1] Size_A = '99999999999' is not a whole number"},
        RefusedCase{"ColourChannelOutOfRange", "[org3]\nColor_A_G=256\n",
                    "layout file 'p.ini': [org3] Color_A_G = '256' is outside 0..255"},
        RefusedCase{"KeyColour", "[org1]\nColor_A_R=128\nColor_A_G=0\nColor_A_B=0\n",
                    "layout file 'p.ini': [org1] Color_A is 128, 0, 0, the window's transparent "
                    "key colour"}),
    [](const testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

// Every key a file lacks falls back, so a file can only break the layouts through its own keys;
// an Enable key switched on needs its member's position keys, which the built-in layouts hold.
TEST(LayoutFile, EnablingAMemberReadsItsBuiltInPosition) {
    // Only the Enable key is given; the read still succeeds because Btn_A3's position keys fall
    // back to the built-in [org1].
    const LayoutFileRead read = readLayoutText("[org1]\nBtn_A3_Enable=1\n", "p.ini");
    EXPECT_TRUE(read.ok()) << read.error;
}

// Each test gets its own temporary directory, and write() places a file in it and returns the
// file's path.
class LayoutFileOnDisk : public testing::Test {
protected:
    std::string write(const char* name, const std::string& text) const {
        const std::filesystem::path path = dir / name;
        // Binary mode writes the text byte for byte, with no line-end translation.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    test::TempDir dir{"gm-layout"};
};

// Three refusals that come before any parsing: a missing path, a directory, and a file six bytes
// larger than kMaxLayoutFileBytes ("[org]\n" followed by that many ';').
TEST_F(LayoutFileOnDisk, MissingUnreadableAndOversizedFilesAreRefused) {
    const std::string missing = (dir / "missing.ini").string();
    EXPECT_EQ(loadLayoutFile(missing).error, "layout file '" + missing + "' does not exist");

    EXPECT_EQ(loadLayoutFile(dir.path().string()).error,
              "layout file '" + dir.path().string() + "' cannot be read: Is a directory");

    const std::string big = write("big.ini", "[org]\n" + std::string(kMaxLayoutFileBytes, ';'));
    EXPECT_EQ(loadLayoutFile(big).error, "layout file '" + big + "' is larger than " +
                                             std::to_string(kMaxLayoutFileBytes) +
                                             " bytes; a layout is a small text file");
}

// Each layout file under docs/layouts must load and, once in force, give the chip setting listed
// beside it.
TEST_F(LayoutFileOnDisk, ShippedProductLayoutsLoad) {
    struct Shipped {
        const char* file;
        IcConfigType admits;
    };
    for (const Shipped& shipped : {Shipped{"7723b-product.ini", IcConfigType::Only7723B},
                                   Shipped{"both-chips.ini", IcConfigType::BothChips}}) {
        SCOPED_TRACE(shipped.file);
        LayoutFileRead read =
            loadLayoutFile(std::string(GM_SOURCE_DIR "/docs/layouts/") + shipped.file);
        ASSERT_TRUE(read.ok()) << read.error;
        // The file is moved into the scope, so read.file is not used after this line.
        const ScopedLayoutFile scope(std::move(read.file));
        EXPECT_EQ(readBuiltInProductSwitches().switches.icConfigType, shipped.admits);
    }
}

// An option value wins over the environment value; an empty or null environment value counts as
// absent.
TEST(LayoutFileChoice, OptionBeforeEnvironment) {
    EXPECT_EQ(chosenLayoutPath(std::string("a.ini"), "b.ini"), "a.ini");
    EXPECT_EQ(chosenLayoutPath(std::nullopt, "b.ini"), "b.ini");
    EXPECT_EQ(chosenLayoutPath(std::nullopt, ""), std::nullopt);
    EXPECT_EQ(chosenLayoutPath(std::nullopt, nullptr), std::nullopt);
}

} // namespace
} // namespace gm
