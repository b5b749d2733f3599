// The language file reader: UTF-16LE bytes decoded, split into tokens and read as INI text, as
// the window reads its language files; the texts then feed the key index.

#include "FuzzSupport.h"
#include "skin/LanguageFile.h"
#include "skin/LanguageKeyIndex.h"
#include "skin/LanguageTexts.h"

#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    // Decoding hands out UTF-8 that encodes back to the same text.
    const std::string text = gm::decodeLanguageText(bytes);
    std::vector<std::uint8_t> again = {0xFF, 0xFE};
    const std::vector<std::uint8_t> units = gm::encodeUtf16Le(text);
    again.insert(again.end(), units.begin(), units.end());
    gm::fuzz::check(gm::decodeLanguageText(again) == text, "decoded text survives a re-encoding");

    // A quoted token reads back as exactly its text.
    for (const std::string& token : gm::splitLanguageTokens(text)) {
        const std::vector<std::string> back =
            gm::splitLanguageTokens(gm::quoteLanguageToken(token));
        gm::fuzz::check(back.size() == 1 && back.front() == token, "quoted tokens read back");
    }

    const gm::LanguageTexts texts = gm::LanguageTexts::fromBytes(1, bytes);
    static_cast<void>(texts.menuCaption("Str201"));
    static_cast<void>(texts.fontName());
    const gm::LanguageKeyIndex index = gm::LanguageKeyIndex::build(std::span(&texts, 1));
    const std::string title = texts.title();
    static_cast<void>(index.LanguageKeyOf(title));
    static_cast<void>(index.retranslate(title, texts));
    return 0;
}
