/*
 * Checks the three built-in language texts against the keys the program reads and against the
 * master text table. builtInLanguages loads each language once per test, keyed by language number
 * minus one. The tests cover key coverage, font names and title, fixed English and Spanish texts,
 * the CPI labels that every language shares, and the LanguageKeyIndex that maps a shown text back
 * to its key so labels can be retranslated. The last test rebuilds each language file from the
 * master table with writeLanguageFile and compares it byte for byte with the embedded resource.
 */
#include "skin/EmbeddedResources.h"
#include "skin/LanguageFile.h"
#include "skin/LanguageKeyIndex.h"
#include "skin/LanguageKeys.h"
#include "skin/LanguageTexts.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace gm {
namespace {

// A language that fails to load is reported and its slot is left default-constructed, so the other
// checks still run.
std::array<LanguageTexts, kLanguageCount> builtInLanguages() {
    std::array<LanguageTexts, kLanguageCount> languages;
    for (int language = 1; language <= kLanguageCount; ++language) {
        auto texts = LanguageTexts::builtIn(language);
        EXPECT_TRUE(texts.has_value()) << "lang" << language;
        if (texts)
            languages[static_cast<std::size_t>(language - 1)] = std::move(*texts);
    }
    return languages;
}

bool isUndefined(std::string_view key) {
    return std::find(kUndefinedLanguageKeys.begin(), kUndefinedLanguageKeys.end(), key) !=
           kUndefinedLanguageKeys.end();
}

TEST(BuiltInLanguages, OnlyLanguagesOneToThreeExist) {
    EXPECT_FALSE(LanguageTexts::builtIn(0).has_value());
    EXPECT_FALSE(LanguageTexts::builtIn(4).has_value());
}

TEST(BuiltInLanguages, DefineEveryKeyTheProgramReads) {
    // A set drops duplicates, so a size smaller than the key list means a key is listed twice.
    std::set<std::string_view> listed(kLanguageKeysRead.begin(), kLanguageKeysRead.end());
    EXPECT_EQ(listed.size(), kLanguageKeysRead.size()) << "a key is listed twice";
    for (const std::string_view key : kUnreadLanguageKeys)
        EXPECT_EQ(listed.count(key), 0u) << key << " is listed as read and as unread";

    // Keys listed as undefined must be absent, every other read key must have a non-empty text,
    // and unread keys must still be present.
    for (const LanguageTexts& texts : builtInLanguages()) {
        for (const std::string_view key : kLanguageKeysRead) {
            if (isUndefined(key)) {
                EXPECT_FALSE(texts.has(key)) << key << " in language " << texts.language();
            } else {
                EXPECT_TRUE(texts.has(key)) << key << " in language " << texts.language();
                EXPECT_FALSE(texts.text(key).empty()) << key << " in language " << texts.language();
            }
        }
        for (const std::string_view key : kUnreadLanguageKeys)
            EXPECT_TRUE(texts.has(key)) << key << " in language " << texts.language();
    }
}

TEST(BuiltInLanguages, FontsAndTitle) {
    const auto languages = builtInLanguages();
    // Languages 2 and 3 share one font; index i holds language i + 1.
    const std::array<const char*, kLanguageCount> fonts = {"Roboto", "Calibri", "Calibri"};
    for (std::size_t i = 0; i < languages.size(); ++i) {
        EXPECT_EQ(languages[i].fontName(), fonts[i]);
        EXPECT_EQ(languages[i].title(), "Gaming Mouse Studio");
    }
}

TEST(BuiltInLanguages, EnglishTextsAsTheProgramShowsThem) {
    // Spelling kept as the product has it.
    const std::vector<std::pair<const char*, const char*>> english = {
        {"Str011", "English"},
        {"Str012", "Spanish"},
        {"Str013", "Language3"},
        {"Str022", "Not find the specified device"},
        {"Str101", "Please check your device is attached to USB port"},
        {"Str105", "Please select a AIM Key"},
        {"Str205", "User-defined"},
        {"Str253", "Third Mode"},
        {"Str401", "Stop"},
        {"Str433", "Delect Macro"},
        {"Str700", "Back'+'Right Click' to Switch LED Mode"},
        {"Str867", "Untill the macro key released"},
        {"Str868", "Number of cycles(1-254)"},
        {"Str871", "AIM DPI"},
    };
    const auto languages = builtInLanguages();
    for (const auto& [key, text] : english) {
        EXPECT_EQ(languages[0].text(key), text) << key;
        // Language 3 must match language 1 for these keys, as the master table gives a language 1
        // text to any row without a third column.
        EXPECT_EQ(languages[2].text(key), text) << key;
    }
    // Menu captions are the key's text with " * " in front.
    EXPECT_EQ(languages[0].menuCaption("Str201"), " * Standard Mouse Key");
    EXPECT_EQ(languages[0].menuCaption("Str210"), " * Left Button");
}

TEST(BuiltInLanguages, CpiValuesAreTheSameEverywhere) {
    const std::array<const char*, 12> values = {"200",  "400",  "600",  "800",  "1000", "1200",
                                                "1600", "2000", "2400", "3200", "4800", "6400"};
    for (const LanguageTexts& texts : builtInLanguages()) {
        // Str300..Str311 hold the twelve CPI values, and each language must keep them unchanged.
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(texts.text("Str" + std::to_string(300 + i)), values[i]);
    }
}

TEST(BuiltInLanguages, SpanishKeepsItsLetters) {
    const LanguageTexts spanish = builtInLanguages()[1];
    // Texts are compared as raw bytes, so characters outside ASCII must come through loading
    // unchanged.
    EXPECT_EQ(spanish.text("Str011"), "Ingl\xC3\xA9s");
    EXPECT_EQ(spanish.text("Str012"), "Espa\xC3\xB1ol");
    // The literal is split because a hex escape would otherwise take in the hex-digit letter that
    // follows it.
    EXPECT_EQ(spanish.text("Str430"), "\xC2\xBF"
                                      "Borrar la macro?");
    EXPECT_EQ(spanish.text("Str434"), "A\xC3\xB1"
                                      "adir al rat\xC3\xB3n");
    EXPECT_EQ(spanish.text("Str817"), "Arco\xC3\xADris");
    EXPECT_EQ(spanish.menuCaption("Str201"), " * Tecla est\xC3\xA1ndar del rat\xC3\xB3n");
}

TEST(BuiltInLanguages, KeyLabelsRetranslate) {
    const auto languages = builtInLanguages();
    // The index is built from all three languages, so a text from any of them maps back to its
    // key.
    const LanguageKeyIndex index = LanguageKeyIndex::build(languages);
    EXPECT_EQ(index.LanguageKeyOf("Stop"), "Str401");
    EXPECT_EQ(index.retranslate("Stop", languages[1]), "Detener");
    // A text that is no language text has no key, and retranslating it leaves it as it is.
    EXPECT_EQ(index.LanguageKeyOf("A"), "");
    EXPECT_EQ(index.retranslate("A", languages[1]), "A");
    EXPECT_EQ(LanguageKeyIndex::builtIn().LanguageKeyOf("Left Button"), "Str210");

    // Every text a key label can show comes back as the same key's text in any language: keys
    // that share a text in one language share it in all of them.
    for (int n = 100; n <= LanguageKeyIndex::kHighestKeyNumber; ++n) {
        const std::string key = "Str" + std::to_string(n);
        for (const LanguageTexts& from : languages) {
            for (const LanguageTexts& to : languages) {
                // Going from any language to any other, a key's text must become that same key's
                // text, so a text that two keys share in one language must be shared by them in
                // every language.
                EXPECT_EQ(index.retranslate(from.text(key), to), to.text(key))
                    << key << " from language " << from.language() << " to " << to.language();
            }
        }
    }
}

// The committed files are what the converter makes of the master, byte for byte.
TEST(BuiltInLanguages, MatchTheMasterTexts) {
    // GM_SOURCE_DIR points into the source tree; binary mode keeps every byte of each line, since
    // the output is compared byte for byte.
    std::ifstream master(GM_SOURCE_DIR "/tools/lang/texts.tsv", std::ios::binary);
    ASSERT_TRUE(master.is_open());
    std::array<std::vector<LanguageEntry>, kLanguageCount> entries;
    std::string line;
    while (std::getline(master, line)) {
        // Empty lines and lines starting with '#' are comments in the master table.
        if (line.empty() || line.front() == '#')
            continue;
        // key, language 1, language 2[, language 3 (else the language 1 text)]
        std::vector<std::string> columns;
        // Splits on tabs; when no tab is left, substr takes the rest of the line, so "Str1\tA\tB"
        // gives three columns.
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            columns.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        // A row with no third-language column takes the language 1 text, making four columns.
        if (columns.size() == 3)
            columns.push_back(columns[1]);
        // Any other column count means a broken row and stops the test.
        ASSERT_EQ(columns.size(), 4u) << line;
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i].push_back({columns[0], columns[i + 1]});
    }
    for (int language = 1; language <= kLanguageCount; ++language) {
        // The embedded resource is found under the language's section name and must equal what
        // writeLanguageFile makes of that language's entries.
        const auto committed = findResource(languageSectionName(language));
        ASSERT_TRUE(committed.has_value());
        EXPECT_TRUE(std::ranges::equal(
            *committed,
            writeLanguageFile(language, entries[static_cast<std::size_t>(language - 1)])))
            << "resources/lang/lang" << language
            << ".lang is stale: run gm-lang-files tools/lang/texts.tsv resources/lang";
    }
}

} // namespace
} // namespace gm
