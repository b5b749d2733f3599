/*
 * Checks the language-file pipeline. Raw bytes are decoded as UTF-16LE into UTF-8 text, split into
 * bracket and quoted tokens, and read as key=value entries for one language's section.
 * writeLanguageFile must produce bytes that read back through that same path. LanguageKeyIndex is
 * built over several LanguageTexts and maps a displayed caption back to its key, so the caption
 * can be shown in another language. Most tests are table-driven, and each case carries a label
 * that is streamed into the failure message.
 */
#include "skin/LanguageFile.h"

#include "skin/LanguageKeyIndex.h"
#include "skin/LanguageTexts.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A language file with the byte-order mark around UTF-8 text.
Bytes languageFile(std::string_view text) {
    // The two leading bytes are needed because decodeLanguageText skips the first UTF-16 unit
    // whatever it holds; without them the first character of text would be lost, as the "no mark"
    // decode case shows.
    Bytes bytes = {0xFF, 0xFE};
    const Bytes body = encodeUtf16Le(text);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// The cases trace the decoder. It drops the first two bytes, pairs the rest little-endian, drops a
// trailing odd byte, joins a high and low surrogate into one four-byte sequence, and turns either
// kind of unpaired surrogate into the same three-byte sequence. A single byte yields empty text.
TEST(LanguageFile, DecodesUtf16AfterTheFirstTwoBytes) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string text;
    };
    const Case cases[] = {
        {"byte-order mark", {0xFF, 0xFE, 'A', 0, 'B', 0}, "AB"},
        {"no mark: first unit skipped all the same", {'A', 0, 'B', 0, 'C', 0}, "BC"},
        {"odd last byte dropped", {0xFF, 0xFE, 'A', 0, 'B'}, "A"},
        {"Latin-1 letter", {0xFF, 0xFE, 0xF1, 0x00}, "\xC3\xB1"},
        {"surrogate pair", {0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
        {"lone high surrogate", {0xFF, 0xFE, 0x3D, 0xD8}, "\xEF\xBF\xBD"},
        {"lone low surrogate",
         {0xFF, 0xFE, 0x00, 0xDE, 'A', 0},
         "\xEF\xBF\xBD"
         "A"},
        {"too short", {0xFF}, ""},
    };
    // EXPECT rather than ASSERT, so one broken case does not hide the failures of the others.
    for (const Case& c : cases)
        EXPECT_EQ(decodeLanguageText(c.bytes), c.text) << c.what;
}

// Each malformed UTF-8 input becomes one or more 0xFD,0xFF units. A cut lead byte gives one unit,
// the two-byte overlong form gives two and the three-byte encoded surrogate gives three, so here
// one unit is produced per bad byte.
TEST(LanguageFile, EncodesUtf8AsUtf16) {
    struct Case {
        const char* what;
        std::string utf8;
        Bytes utf16;
    };
    const Case cases[] = {
        {"ASCII and Latin-1", "A\xC3\xB1", {'A', 0, 0xF1, 0}},
        {"beyond the BMP", "\xF0\x9F\x98\x80", {0x3D, 0xD8, 0x00, 0xDE}},
        {"cut sequence", "\xC3", {0xFD, 0xFF}},
        {"overlong zero", "\xC0\x80", {0xFD, 0xFF, 0xFD, 0xFF}},
        {"encoded surrogate", "\xED\xA0\x80", {0xFD, 0xFF, 0xFD, 0xFF, 0xFD, 0xFF}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeUtf16Le(c.utf8), c.utf16) << c.what;

    // Round trip: wrapping the text with languageFile and decoding it must return the same mixed
    // text, including the four-byte sequence that passes through a surrogate pair on the way.
    const std::string spanish = "\xC2\xBF"
                                "A\xC3\xB1"
                                "adir al rat\xC3\xB3n? \xF0\x9F\x98\x80";
    EXPECT_EQ(decodeLanguageText(languageFile(spanish)), spanish);
}

// The cases fix the splitter's rules. Outside quotes, space, tab, CR and LF separate tokens. A
// quoted token ends at a lone quote even with no whitespace after it, and a doubled quote inside
// it stands for one quote. A quote inside an unquoted token is kept literally. An unterminated
// quote runs to the end, and an empty quoted pair still yields an empty token.
TEST(LanguageFile, SplitsTokens) {
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"[lang1]\r\n\"Str001=Reset\"", {"[lang1]", "Str001=Reset"}},
        {"\"Str402=Say \"\"hi\"\" now\"", {"Str402=Say \"hi\" now"}},
        {"  \"a b\"\t\"c\"  \n", {"a b", "c"}},
        {"\"a\"b", {"a", "b"}},
        {"x\"y z", {"x\"y", "z"}},
        {"\"unterminated value", {"unterminated value"}},
        {"\"\"\"\"", {"\""}},
        {"\"\" \"", {"", ""}},
        {" \r\n\t ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitLanguageTokens(c.text), c.tokens) << c.text;
}

// fromBytes(1, ...) reads only the [lang1] section. Each quoted token is split at '=', with the
// spaces around key and value trimmed. Keys match without regard to case, so "str105" finds
// Str105. FontName is also exposed through fontName().
TEST(LanguageFile, EntriesReadByTheIniRules) {
    const LanguageTexts texts = LanguageTexts::fromBytes(
        1, languageFile("[lang1]\r\n\"Str436=\"\r\n\r\n\"Str105 = Please select a AIM Key\"\r\n"
                        "\"Str402=Say \"\"hi\"\"\" \"FontName=Roboto\" \"Str871=AIM DPI\""));
    // has() tells a key present with an empty value from an absent one; text() returns "" for
    // both, as Str999 shows below.
    EXPECT_TRUE(texts.has("Str436"));
    EXPECT_EQ(texts.text("Str436"), "");
    EXPECT_EQ(texts.text("str105"), "Please select a AIM Key");
    EXPECT_EQ(texts.text("Str402"), "Say \"hi\"");
    EXPECT_EQ(texts.text("Str871"), "AIM DPI"); // last entry, no line break, after a blank
    EXPECT_EQ(texts.fontName(), "Roboto");
    EXPECT_FALSE(texts.has("Str999"));
    EXPECT_EQ(texts.text("Str999"), "");
    EXPECT_EQ(texts.title(), "");
}

// The section token must name the requested language, compared without regard to case; otherwise
// no entry is read. Without a byte-order mark the decoder still swallows the first unit. Only a
// file whose first character can be lost, here a blank, keeps its [lang2] header intact.
TEST(LanguageFile, SectionMustBeTheLanguages) {
    struct Case {
        const char* what;
        Bytes bytes;
        int language;
        std::string text;
    };
    const Bytes noMarkLeadingBlank = encodeUtf16Le(" [lang2] \"Str001=Reset\"");
    const Bytes noMark = encodeUtf16Le("[lang2] \"Str001=Reset\"");
    const Case cases[] = {
        {"its own section", languageFile("[LANG2] \"Str001=Reset\""), 2, "Reset"},
        {"another language's section", languageFile("[lang1] \"Str001=Reset\""), 2, ""},
        {"no mark, first unit a blank", noMarkLeadingBlank, 2, "Reset"},
        {"no mark, first unit the bracket", noMark, 2, ""},
    };
    for (const Case& c : cases) {
        const LanguageTexts texts = LanguageTexts::fromBytes(c.language, c.bytes);
        EXPECT_EQ(texts.text("Str001"), c.text) << c.what;
        // language() returns the number passed to fromBytes even when no entry was read.
        EXPECT_EQ(texts.language(), c.language);
    }
}

// The writer's output must read back every value unchanged, including an empty one and one that
// ends in a pair of quotes, which the writer has to double inside the quoted token.
TEST(LanguageFile, WriterOutputReadsBack) {
    const std::vector<LanguageEntry> entries = {
        {"FontName", "Calibri"},
        {"Str402", "Say \"hi\" twice \"\""},
        {"Str434", "A\xC3\xB1"
                   "adir al rat\xC3\xB3n"},
        {"Str436", ""},
    };
    const Bytes bytes = writeLanguageFile(2, entries);
    // The mark comes first, then '[' as a UTF-16LE unit, so the section header starts directly
    // after the mark.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0xFF, 0xFE, '[', 0}));
    const LanguageTexts texts = LanguageTexts::fromBytes(2, bytes);
    for (const LanguageEntry& entry : entries) {
        EXPECT_TRUE(texts.has(entry.key)) << entry.key;
        EXPECT_EQ(texts.text(entry.key), entry.value) << entry.key;
    }
    // The exact bytes for one entry: mark, the [lang1] header, CRLF, then the quoted Key=Value
    // token with its own trailing CRLF.
    EXPECT_EQ(writeLanguageFile(1, std::vector<LanguageEntry>{{"Str001", "Reset"}}),
              languageFile("[lang1]\r\n\"Str001=Reset\"\r\n"));
}

TEST(LanguageFile, GarbageTerminates) {
    // Odd-length noise, including quotes, NULs and unpaired surrogates: decoding ends and
    // yields no more tokens than there are characters.
    Bytes noise(4097);
    // A fixed seed makes the noise the same on every run, so any failure reproduces.
    std::uint32_t seed = 2024;
    for (auto& byte : noise) {
        // Unsigned 32-bit arithmetic wraps modulo 2^32, so this linear congruential step has
        // defined overflow; each byte takes the top eight bits of the new state.
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    // A quote every 97 bytes makes sure the splitter meets quotes; in raw bytes these land on
    // either half of a UTF-16 unit.
    for (std::size_t i = 0; i < noise.size(); i += 97)
        noise[i] = '"';
    const std::string text = decodeLanguageText(noise);
    // 4097 bytes leave 4095 after the skipped first unit, and dropping the odd byte leaves 2047
    // units to decode, so the text must not be empty.
    EXPECT_FALSE(text.empty());
    // A bound rather than an exact count, because the noise is unpredictable; the splitter must
    // still advance through the text and finish.
    EXPECT_LE(splitLanguageTokens(text).size(), text.size());
    EXPECT_EQ(LanguageTexts::fromBytes(1, noise).text("Str001"), "");
    // Three quotes open a token, hold one doubled quote and never close; reading must still end,
    // and with no section header Str001 stays empty.
    EXPECT_EQ(LanguageTexts::fromBytes(1, languageFile("\"\"\"")).text("Str001"), "");
}

// Three small languages: language 2 and 3 repeat some texts of language 1.
std::array<LanguageTexts, 3> sampleLanguages() {
    return {
        LanguageTexts::fromBytes(1, languageFile("[lang1] \"Str022=Not found\" \"Str050=Fifty\" "
                                                 "\"Str271=Stop\" \"Str401=Stop\" \"Str700=Late\" "
                                                 "\"Str800=Fire Key Setting\" \"Str801=Repeat\"")),
        LanguageTexts::fromBytes(2, languageFile("[lang2] \"Str150=Late\" \"Str271=Detener\" "
                                                 "\"Str401=Detener\"")),
        LanguageTexts::fromBytes(3, languageFile("[lang3] \"Str800=Fire Key Setting\"")),
    };
}

// The cases show the search order. Keys Str1 to Str800 are built without zero padding, languages
// are walked in order and the last match is kept. A later language therefore overrides an earlier
// one, and within a language a higher number overrides a lower one. Texts compare exactly, case
// included.
TEST(LanguageKeyIndex, FindsTheLastKeyWithTheText) {
    const auto languages = sampleLanguages();
    const LanguageKeyIndex index = LanguageKeyIndex::build(languages);
    struct Case {
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {"Stop", "Str401"},             // Str271 has it too; the higher number wins
        {"Detener", "Str401"},          // found in language 2
        {"Late", "Str150"},             // a later language wins over a higher number
        {"Fire Key Setting", "Str800"}, // the last key searched
        {"Repeat", ""},                 // Str801 is past the search
        {"Not found", ""},              // "Str022" is not "Str22"
        {"Fifty", ""},
        {"A", ""},    // a keyboard key name
        {"stop", ""}, // texts compare exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.LanguageKeyOf(c.text), c.key) << c.text;
}

// retranslate looks up the caption's key and returns that key's text in the given language; a
// caption with no key comes back unchanged.
TEST(LanguageKeyIndex, RetranslatesCaptionsThatHaveAKey) {
    const auto languages = sampleLanguages();
    const LanguageKeyIndex index = LanguageKeyIndex::build(languages);
    EXPECT_EQ(index.retranslate("Stop", languages[1]), "Detener");
    EXPECT_EQ(index.retranslate("Detener", languages[0]), "Stop");
    EXPECT_EQ(index.retranslate("Ctrl+A", languages[1]), "Ctrl+A");
    // An empty caption finds the last key the last language lacks (Str799 here), which no
    // language defines, so it stays empty.
    EXPECT_EQ(index.LanguageKeyOf(""), "Str799");
    EXPECT_EQ(index.retranslate("", languages[0]), "");
}

} // namespace
} // namespace gm
