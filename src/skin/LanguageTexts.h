#pragma once

#include "skin/IniFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gm {

// The built-in languages: 1 English, 2 Spanish, 3 a second English set.
inline constexpr int kLanguageCount = 3;

// The texts of one language: section "[langL]" of its language file. Texts are UTF-8.
class LanguageTexts {
public:
    // No language at all: every text is empty.
    LanguageTexts() = default;

    // The texts of language L from the bytes of a language file.
    [[nodiscard]] static LanguageTexts fromBytes(int language, std::span<const std::uint8_t> bytes);

    // The texts of built-in language L (resource "langL"); nothing when L is not 1..3 or the
    // resource is missing.
    [[nodiscard]] static std::optional<LanguageTexts> builtIn(int language);

    [[nodiscard]] int language() const { return m_language; }

    [[nodiscard]] bool has(std::string_view key) const;
    // The text of the key ("Str201"); empty when this language lacks it.
    [[nodiscard]] std::string text(std::string_view key) const;

    // The font face of every text of the window and its dialogs.
    [[nodiscard]] std::string fontName() const { return text("FontName"); }
    // The product title, the application's title.
    [[nodiscard]] std::string title() const { return text("Title"); }

    // A menu item's caption: a blank, the bullet (Str200), a blank, then the text of the key.
    [[nodiscard]] std::string menuCaption(std::string_view key) const;

private:
    LanguageTexts(int language, IniFile ini);

    int m_language = 0;
    std::string m_section;
    IniFile m_ini;
};

} // namespace gm
