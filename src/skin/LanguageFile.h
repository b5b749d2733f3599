#pragma once

#include "skin/IniFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// The language files "lang1".."lang3": UTF-16LE text after the byte-order mark FF FE, holding
// the section token "[langL]" and then one token per entry, "key=value" in double quotes so that
// a value may contain blanks ("" inside a quoted token stands for one quote). The texts stay
// Unicode end to end: everything here hands out UTF-8.

// The text of a language file: the code units after the two first bytes (they are skipped
// whether or not they are the byte-order mark; an odd last byte is dropped), as UTF-8. A lone
// surrogate becomes U+FFFD.
[[nodiscard]] std::string decodeLanguageText(std::span<const std::uint8_t> bytes);

// UTF-8 as UTF-16LE code units, without a byte-order mark. Malformed UTF-8 becomes U+FFFD.
[[nodiscard]] std::vector<std::uint8_t> encodeUtf16Le(std::string_view utf8);

// Splits a decoded text into tokens: runs of blanks and control characters (line breaks
// included) separate tokens; a token that begins with a double quote runs to the matching
// closing quote (or to the end of the text when there is none), two adjacent quotes inside
// stand for one, and the quotes are removed.
[[nodiscard]] std::vector<std::string> splitLanguageTokens(std::string_view text);

// A token in the form splitLanguageTokens reads back as exactly this text.
[[nodiscard]] std::string quoteLanguageToken(std::string_view text);

// The INI view of a language file: the tokens, one per line, read by the INI rules.
[[nodiscard]] IniFile parseLanguageFile(std::span<const std::uint8_t> bytes);

struct LanguageEntry {
    std::string key;
    std::string value; // UTF-8
};

// A language file for language L: the byte-order mark, "[langL]", then each entry quoted on a
// line of its own (CR LF after every line). parseLanguageFile reads the entries back unchanged
// as long as keys and values carry no leading or trailing blanks.
[[nodiscard]] std::vector<std::uint8_t> writeLanguageFile(int language,
                                                          std::span<const LanguageEntry> entries);

// "lang1" for language 1: the name of its resource and of its section.
[[nodiscard]] std::string languageSectionName(int language);

} // namespace gm
