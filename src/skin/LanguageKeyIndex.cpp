/*
 * Builds one reverse map from text to language key across several languages, so that a caption
 * shown in one language can be looked up and read again in another. build fills the map, and
 * LanguageKeyOf and retranslate only read it.
 */
#include "skin/LanguageKeyIndex.h"

#include <array>
#include <optional>

namespace gm {

LanguageKeyIndex LanguageKeyIndex::build(std::span<const LanguageTexts> languages) {
    LanguageKeyIndex index;
    for (const LanguageTexts& language : languages) {
        // n runs over 0..kHighestKeyNumber inclusive, so each language gets 801 reads.
        for (int n = 0; n <= kHighestKeyNumber; ++n) {
            std::string key = "Str" + std::to_string(n);
            // Later keys overwrite earlier ones: the last match is the answer.
            index.m_keyByText.insert_or_assign(language.text(key), std::move(key));
        }
    }
    return index;
}

LanguageKeyIndex LanguageKeyIndex::builtIn() {
    std::array<LanguageTexts, kLanguageCount> languages;
    // Slot language - 1 holds language L. A missing resource leaves that slot default-built, with
    // every text empty.
    for (int language = 1; language <= kLanguageCount; ++language) {
        if (std::optional<LanguageTexts> texts = LanguageTexts::builtIn(language))
            languages[static_cast<std::size_t>(language - 1)] = std::move(*texts);
    }
    return build(languages);
}

std::string LanguageKeyIndex::LanguageKeyOf(std::string_view text) const {
    const auto found = m_keyByText.find(std::string(text));
    return found != m_keyByText.end() ? found->second : std::string();
}

std::string LanguageKeyIndex::retranslate(std::string_view caption, const LanguageTexts& to) const {
    const std::string key = LanguageKeyOf(caption);
    return key.empty() ? std::string(caption) : to.text(key);
}

} // namespace gm
