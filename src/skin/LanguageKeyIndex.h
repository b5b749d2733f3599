#pragma once

#include "skin/LanguageTexts.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gm {

// Answers `LanguageKeyOf`: which language key carries a given text, searched in every language.
// A language pass builds one index and asks it for each key label, so the language files are
// decoded once per pass rather than once per question.
//
// The search reads, for the languages in order and for n = 0..800, key "Str" + n written without
// leading zeros, and remembers every key whose text equals the given text; the last one
// remembered is the answer. Keys are stored zero-padded ("Str022"), so only Str100..Str800 can
// match, and among keys with the same text the highest-numbered one in the last language that
// has it wins. A key a language lacks reads as the empty text, so an empty caption finds such a
// key, whose text is empty in every language.
class LanguageKeyIndex {
public:
    static constexpr int kHighestKeyNumber = 800;

    LanguageKeyIndex() = default;

    // The languages in search order (1, 2, 3).
    [[nodiscard]] static LanguageKeyIndex build(std::span<const LanguageTexts> languages);

    // Over the built-in languages 1..3; a missing resource counts as a language without texts.
    [[nodiscard]] static LanguageKeyIndex builtIn();

    // The key whose text is `text` ("Str401" for "Stop"); empty when there is none.
    [[nodiscard]] std::string LanguageKeyOf(std::string_view text) const;

    // A key label's caption in language `to`: the text of its key when it has one; otherwise
    // (keyboard key names, macro names) the caption unchanged.
    [[nodiscard]] std::string retranslate(std::string_view caption, const LanguageTexts& to) const;

private:
    std::unordered_map<std::string, std::string> m_keyByText;
};

} // namespace gm
