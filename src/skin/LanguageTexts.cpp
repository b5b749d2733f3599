/*
 * Wraps one parsed language file and answers every text from its one section, whose name comes
 * from languageSectionName. builtIn looks up the embedded resource of that same name and passes
 * its bytes through fromBytes.
 */
#include "skin/LanguageTexts.h"

#include "skin/EmbeddedResources.h"
#include "skin/LanguageFile.h"

#include <utility>

namespace gm {

LanguageTexts::LanguageTexts(int language, IniFile ini)
    : m_language(language), m_section(languageSectionName(language)), m_ini(std::move(ini)) {}

LanguageTexts LanguageTexts::fromBytes(int language, std::span<const std::uint8_t> bytes) {
    return LanguageTexts(language, parseLanguageFile(bytes));
}

std::optional<LanguageTexts> LanguageTexts::builtIn(int language) {
    // The range is checked before the resource lookup, so 0 or 4 yields nothing without a search.
    if (language < 1 || language > kLanguageCount)
        return std::nullopt;
    const auto bytes = findResource(languageSectionName(language));
    if (!bytes)
        return std::nullopt;
    return fromBytes(language, *bytes);
}

bool LanguageTexts::has(std::string_view key) const {
    return m_ini.hasKey(m_section, key);
}

std::string LanguageTexts::text(std::string_view key) const {
    return m_ini.text(m_section, key);
}

std::string LanguageTexts::menuCaption(std::string_view key) const {
    // With bullet text B and key text T the result is " B T". An empty bullet still leaves both
    // blanks in place.
    std::string caption = " ";
    caption += text("Str200");
    caption += ' ';
    caption += text(key);
    return caption;
}

} // namespace gm
