/*
 * Tests IniFile parsing and lookup through tables of cases run as parameterised tests. text and
 * hasKey follow the line rules: trimming, comments, line endings, ASCII-only case folding, and the
 * first repeat of a key wins. integer accepts only plain signed decimal, or returns an IniIntError
 * holding the kind, section, key and value. overlay lays one file over another, and sectionNames
 * and entries list contents sorted without regard to case.
 */
#include "skin/IniFile.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gm {
namespace {

using Kind = IniIntError::Kind;

// Each case parses its text and looks up one key. present is checked against hasKey and value
// against text, and absent keys must read as empty text.
struct TextCase {
    const char* name;
    std::string_view text;
    std::string_view section;
    std::string_view key;
    bool present;
    std::string_view value;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// In BlanksAndControlsTrimmed the value keeps its trailing 0x1F 0x7F, so trimming stops at the
// final 0x7F byte. A ';' starts a comment only as the line's first non-blank byte, and "// remark"
// is a key with no value.
const TextCase kTextCases[] = {
    {"BlankBeforeEquals", "[s]\nM_L_W =190", "s", "M_L_W", true, "190"},
    {"TrailingBlank", "[s]\nBtn_A2_Enable=1 ", "s", "Btn_A2_Enable", true, "1"},
    {"KeyInOtherCase", "[s]\nWeb_X=5", "s", "WEB_x", true, "5"},
    {"SectionInOtherCase", "[ORG]\nk=5", "org", "k", true, "5"},
    {"SectionNameTrimmed", "[  org\t]\nk=v", "org", "k", true, "v"},
    {"BlanksAndControlsTrimmed", "[s]\n \t k \x01= \t v \x1f\x7f", "s", "k", true, "v \x1f\x7f"},
    {"EqualsInValue", "[s]\nWeb=http://x/?a=b", "s", "Web", true, "http://x/?a=b"},
    {"CrLf", "[s]\r\na=1\r\nb=2\r\n", "s", "b", true, "2"},
    {"CrOnly", "[s]\ra=1\rb=2", "s", "b", true, "2"},
    {"LfOnlyLastLineUnterminated", "[s]\na=1\nb=2", "s", "b", true, "2"},
    {"CommentSkipped", "[s]\n;k=1", "s", ";k", false, ""},
    {"IndentedCommentSkipped", "[s]\n   ; k=1", "s", "; k", false, ""},
    {"SemicolonInsideValueKept", "[s]\nk=a;b", "s", "k", true, "a;b"},
    {"RemarkIsKeyWithoutValue", "[s]\n// remark", "s", "// remark", true, ""},
    {"EmptyValue", "[s]\nk=", "s", "k", true, ""},
    {"BeforeFirstSectionIgnored", "k=1\n[s]\nx=2", "s", "k", false, ""},
    {"KeysBelongToTheirSection", "[a]\nk=1\n[b]\nk=2", "b", "k", true, "2"},
    {"FirstSectionKeepsItsValue", "[a]\nk=1\n[b]\nk=2", "a", "k", true, "1"},
    {"RepeatedKeyFirstWins", "[s]\nk=1\nk=2", "s", "k", true, "1"},
    {"ReopenedSectionMerges", "[a]\nx=1\n[b]\n[a]\ny=2", "a", "y", true, "2"},
    {"UnclosedBracketIsNoSection", "[s]\n[x\nk=1", "s", "k", true, "1"},
    {"Utf8PassesThrough",
     "[s]\nk=Gr\xC3\xB6\xC3\x9F"
     "e",
     "s", "k", true,
     "Gr\xC3\xB6\xC3\x9F"
     "e"},
    {"NonAsciiNotCaseFolded", "[s]\n\xC3\x84=1", "s", "\xC3\xA4", false, ""},
    {"MissingSection", "[s]\nk=1", "t", "k", false, ""},
    {"MissingKey", "[s]\nk=1", "s", "kk", false, ""},
};

class IniFileText : public testing::TestWithParam<TextCase> {};

TEST_P(IniFileText, LooksUpByTheFormatRules) {
    const TextCase& c = GetParam();
    // Each case parses its own text, so no state carries over between cases.
    const IniFile ini = IniFile::parse(c.text);
    EXPECT_EQ(ini.hasKey(c.section, c.key), c.present);
    EXPECT_EQ(ini.text(c.section, c.key), c.value);
}

// Names each instance after its case's name field, so these names must be unique and usable as
// test names.
INSTANTIATE_TEST_SUITE_P(Cases, IniFileText, testing::ValuesIn(kTextCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The line is parsed under [s] but looked up as section "S", so every integer case also checks
// section-name folding.
struct IntCase {
    const char* name;
    std::string_view line; // the only line of section [s]
    std::string_view key;
    int value;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.name;
}

// The range covers a full 32-bit int. The smallest value is written as -2147483647 - 1 because
// 2147483648 does not fit in an int literal.
const IntCase kIntCases[] = {
    {"BlankBeforeEquals", "M_L_W =190", "M_L_W", 190},
    {"TrailingBlank", "Btn_A2_Enable=1 ", "Btn_A2_Enable", 1},
    {"Negative", "ComboxKey_Y_Offset=-2", "ComboxKey_Y_Offset", -2},
    {"LeadingZeros", "k=007", "k", 7},
    {"NegativeZero", "k=-0", "k", 0},
    {"Largest", "k=2147483647", "k", 2147483647},
    {"Smallest", "k=-2147483648", "k", -2147483647 - 1},
};

class IniFileInteger : public testing::TestWithParam<IntCase> {};

TEST_P(IniFileInteger, ConvertsSignedDecimal) {
    const IntCase& c = GetParam();
    const IniFile ini = IniFile::parse("[s]\n" + std::string(c.line));
    const IniIntResult result = ini.integer("S", c.key);
    ASSERT_TRUE(result.ok()) << result.error()->message();
    EXPECT_EQ(result.value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniFileInteger, testing::ValuesIn(kIntCases),
                         [](const auto& p) { return std::string(p.param.name); });

struct IntErrorCase {
    const char* name;
    std::string_view line; // the only line of section [org]
    Kind kind;
    std::string_view offending;
};

void PrintTo(const IntErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// A key with no '=' counts as EmptyValue, not MissingKey. HugeWithJunk reports NotAnInteger rather
// than OutOfRange, so the value's form is checked before its size.
const IntErrorCase kIntErrorCases[] = {
    {"MissingKey", "Other=1", Kind::MissingKey, ""},
    {"EmptyValue", "Gun6_Num=", Kind::EmptyValue, ""},
    {"KeyWithoutEquals", "Gun6_Num", Kind::EmptyValue, ""},
    {"Letters", "Gun6_Num=abc", Kind::NotAnInteger, "abc"},
    {"TrailingLetters", "Gun6_Num=12px", Kind::NotAnInteger, "12px"},
    {"InnerBlank", "Gun6_Num=5 5", Kind::NotAnInteger, "5 5"},
    {"PlusSign", "Gun6_Num=+5", Kind::NotAnInteger, "+5"},
    {"MinusAlone", "Gun6_Num=-", Kind::NotAnInteger, "-"},
    {"DoubleMinus", "Gun6_Num=--5", Kind::NotAnInteger, "--5"},
    {"Fraction", "Gun6_Num=1.5", Kind::NotAnInteger, "1.5"},
    {"Hexadecimal", "Gun6_Num=0x10", Kind::NotAnInteger, "0x10"},
    {"FullwidthDigit", "Gun6_Num=\xEF\xBC\x91", Kind::NotAnInteger, "\xEF\xBC\x91"},
    {"AboveIntRange", "Gun6_Num=2147483648", Kind::OutOfRange, "2147483648"},
    {"BelowIntRange", "Gun6_Num=-2147483649", Kind::OutOfRange, "-2147483649"},
    {"HugeWithJunk", "Gun6_Num=99999999999999999999x", Kind::NotAnInteger, "99999999999999999999x"},
};

class IniFileIntegerError : public testing::TestWithParam<IntErrorCase> {};

TEST_P(IniFileIntegerError, FailsAndNamesTheOffendingKey) {
    const IntErrorCase& c = GetParam();
    const IniFile ini = IniFile::parse("[org]\n" + std::string(c.line));
    const IniIntResult result = ini.integer("org", "Gun6_Num");
    ASSERT_FALSE(result.ok());
    // error() is only dereferenced after ok() came back false.
    const IniIntError& error = *result.error();
    EXPECT_EQ(error.kind, c.kind);
    EXPECT_EQ(error.section, "org");
    EXPECT_EQ(error.key, "Gun6_Num");
    EXPECT_EQ(error.value, c.offending);

    const std::string message = error.message();
    EXPECT_NE(message.find("Gun6_Num"), std::string::npos) << message;
    EXPECT_NE(message.find("[org]"), std::string::npos) << message;
    // The value appears in quotes only when there is one. Missing or empty values have nothing to
    // quote.
    if (!c.offending.empty()) {
        EXPECT_NE(message.find("'" + std::string(c.offending) + "'"), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IniFileIntegerError, testing::ValuesIn(kIntErrorCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(IniFileIntegerMessage, ReadsAsTheUserExpects) {
    const IniFile ini = IniFile::parse("[org]\nGun6_Num=abc");
    const IniIntResult result = ini.integer("org", "Gun6_Num");
    ASSERT_FALSE(result.ok());
    // The exact wording pins the order: the quoted value, then the key, then the bracketed
    // section.
    EXPECT_EQ(result.error()->message(),
              "'abc' is not a valid integer value (key 'Gun6_Num' in section [org])");
}

// Lines at the edges of the rules: nothing here may read outside the text (the sanitizer build
// checks) or treat a lone bracket as a section.
TEST(IniFileParse, DegenerateLinesStayHarmless) {
    using namespace std::string_view_literals;
    // The sv literal keeps the embedded NUL bytes. They must be trimmed around key and value the
    // way blanks are.
    EXPECT_EQ(IniFile::parse("[s]\n\0k\0=\0v\0\n"sv).text("s", "k"), "v");
    // A '[' and its ']' on separate lines make no section.
    EXPECT_FALSE(IniFile::parse("[\n]\nk=1").hasSection(""));
    // "[]" opens a section whose name is empty.
    EXPECT_TRUE(IniFile::parse("[]\nk=1").hasKey("", "k"));
    // An empty key before '=' is still a key.
    EXPECT_EQ(IniFile::parse("[s]\n=1").text("s", ""), "1");
    // Text made only of line ends yields no section at all.
    EXPECT_FALSE(IniFile::parse("\r\n\r\n\n\r").hasSection(""));
    const std::string longKey(100000, 'x');
    // A 100,000-character key must survive parsing and lookup whole.
    EXPECT_EQ(IniFile::parse("[s]\n" + longKey + "=1").text("s", longKey), "1");
}

} // namespace
} // namespace gm

namespace gm {
namespace {

// A layout file's keys laid over a built-in layout: its keys win, the others stay, new ones join.
TEST(IniFileOverlay, ReplacesJoinsAndKeeps) {
    IniFile base = IniFile::parse("[org]\nA=1\nB=2\n[org1]\nC=3\n");
    // "[ORG]" merges into "[org]" and "a" replaces "A", because both names match without regard to
    // case.
    base.overlay(IniFile::parse("[ORG]\na=10\nD=4\n[org2]\nE=5\n"));
    EXPECT_EQ(base.text("org", "A"), "10");
    EXPECT_EQ(base.text("org", "B"), "2");
    EXPECT_EQ(base.text("org", "D"), "4");
    EXPECT_EQ(base.text("org1", "C"), "3");
    EXPECT_EQ(base.text("org2", "E"), "5");
    // The base's spelling of a replaced key stays.
    EXPECT_EQ(base.entries("org"), (std::vector<std::pair<std::string, std::string>>{
                                       {"A", "10"}, {"B", "2"}, {"D", "4"}}));
}

TEST(IniFileListing, SectionsAndEntriesSortedWithoutRegardToCase) {
    // "//remark" sorts before "Y" because '/' comes before letters. "A" sorts before "b" and "Y"
    // before "z" because case is ignored. entries("B") finds section [b].
    const IniFile ini = IniFile::parse("[b]\nz=1\nY=2\n//remark\n[A]\n[c]\n");
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"A", "b", "c"}));
    EXPECT_EQ(ini.entries("B"), (std::vector<std::pair<std::string, std::string>>{
                                    {"//remark", ""}, {"Y", "2"}, {"z", "1"}}));
    EXPECT_TRUE(ini.entries("missing").empty());
}

} // namespace
} // namespace gm
