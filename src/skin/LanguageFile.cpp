/*
 * Converts language files between UTF-16LE bytes and UTF-8 text, and reads and writes their token
 * format. Reading runs decodeLanguageText, then splitLanguageTokens, then IniFile::parse with one
 * token per line. Writing builds the "[langL]" header and the quoted "key=value" tokens as UTF-8,
 * then encodes them through nextUtf8 and appendUtf16Le. Malformed input in either direction
 * becomes U+FFFD instead of failing.
 */
#include "skin/LanguageFile.h"

#include <iterator>

namespace gm {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::uint8_t kByteOrderMark[] = {0xFF, 0xFE};

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Example: U+00E9 gives C3 A9, that is 0xC0|3 and 0x80|0x29.
void appendUtf8(std::string& out, char32_t c) {
    const auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

// Example: U+1F600 minus 0x10000 is 0xF600, which gives the units D83D and DE00, each written low
// byte first.
void appendUtf16Le(std::vector<std::uint8_t>& out, char32_t c) {
    const auto unit = [&out](char32_t u) {
        out.push_back(static_cast<std::uint8_t>(u & 0xFF));
        out.push_back(static_cast<std::uint8_t>(u >> 8));
    };
    if (c < 0x10000) {
        unit(c);
    } else {
        c -= 0x10000;
        unit(0xD800 | (c >> 10));
        unit(0xDC00 | (c & 0x3FF));
    }
}

// The code point that starts at text[at]; `length` receives how many bytes it took (at least
// one, so a caller always moves on). Overlong forms, surrogates and values past U+10FFFF are
// malformed and give U+FFFD for their first byte.
char32_t nextUtf8(std::string_view text, std::size_t at, std::size_t& length) {
    // Set before any return, so every malformed case advances by exactly one byte.
    length = 1;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return lead;
    // Sequence length, payload bits of the lead byte, smallest code point of that length.
    struct Form {
        unsigned char mask;
        unsigned char pattern;
        std::size_t count;
        char32_t minimum;
    };
    // The patterns are disjoint, so at most one form matches. Continuation bytes 80-BF and leads
    // F8-FF match none.
    constexpr Form kForms[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& candidate : kForms) {
        if ((lead & candidate.mask) == candidate.pattern)
            form = &candidate;
    }
    if (form == nullptr)
        return kReplacement;
    const std::size_t count = form->count;
    const char32_t minimum = form->minimum;
    // Example: lead C3 keeps its low five bits, 3.
    char32_t c = lead & static_cast<unsigned char>(~form->mask);
    // A sequence cut off by the end of the text is malformed.
    if (text.size() - at < count)
        return kReplacement;
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return kReplacement;
        c = (c << 6) | (byte(i) & 0x3Fu);
    }
    // Example: C0 80 decodes to 0, below the two-byte minimum 0x80, so it gives U+FFFD. The 80 is
    // then read on its own as another U+FFFD.
    if (c < minimum || c > 0x10FFFF || isHighSurrogate(c) || isLowSurrogate(c))
        return kReplacement;
    length = count;
    return c;
}

bool isSeparator(char c) {
    // Blanks and control characters; UTF-8 sequences never contain bytes in this range.
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

std::string decodeLanguageText(std::span<const std::uint8_t> bytes) {
    std::string text;
    if (bytes.size() < 2)
        return text;
    const std::span<const std::uint8_t> body = bytes.subspan(2);
    // An odd trailing byte is not part of any unit.
    const std::size_t units = body.size() / 2;
    const auto unitAt = [&body](std::size_t i) {
        return static_cast<char32_t>(body[2 * i] | (body[2 * i + 1] << 8));
    };
    // A lower bound, since each unit yields at least one UTF-8 byte.
    text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        if (isHighSurrogate(unit) && i + 1 < units && isLowSurrogate(unitAt(i + 1))) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600.
            appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(text, kReplacement);
        } else {
            appendUtf8(text, unit);
        }
    }
    return text;
}

std::vector<std::uint8_t> encodeUtf16Le(std::string_view utf8) {
    std::vector<std::uint8_t> out;
    out.reserve(utf8.size() * 2);
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = 1;
        appendUtf16Le(out, nextUtf8(utf8, at, length));
        at += length;
    }
    return out;
}

std::vector<std::string> splitLanguageTokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && isSeparator(text[at]))
            ++at;
        if (at == text.size())
            break;
        std::string token;
        // Inside quotes, blanks and line breaks belong to the token.
        if (text[at] == '"') {
            ++at;
            while (at < text.size()) {
                if (text[at] != '"') {
                    token.push_back(text[at++]);
                } else if (at + 1 < text.size() && text[at + 1] == '"') {
                    token.push_back('"');
                    at += 2;
                } else {
                    // Nothing has to follow the closing quote; a non-blank byte right after it
                    // starts the next token.
                    ++at; // the closing quote
                    break;
                }
            }
        } else {
            // An unquoted token keeps any quote inside it as it is.
            const std::size_t start = at;
            while (at < text.size() && !isSeparator(text[at]))
                ++at;
            token.assign(text.substr(start, at - start));
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Example: a"b becomes "a""b", which splitLanguageTokens reads back as a"b.
std::string quoteLanguageToken(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        quoted.push_back(c);
        if (c == '"')
            quoted.push_back('"');
    }
    quoted.push_back('"');
    return quoted;
}

IniFile parseLanguageFile(std::span<const std::uint8_t> bytes) {
    std::string lines;
    // With each token on its own line, a quoted entry that contains blanks stays one INI line, and
    // the "[langL]" token becomes the section header.
    for (const std::string& token : splitLanguageTokens(decodeLanguageText(bytes))) {
        lines += token;
        lines += '\n';
    }
    return IniFile::parse(lines);
}

std::vector<std::uint8_t> writeLanguageFile(int language, std::span<const LanguageEntry> entries) {
    // Appended piece by piece: GCC 12 at -O3 misreads `"[" + std::string&&` as an overlapping
    // copy (-Wrestrict).
    std::string text = "[";
    text += languageSectionName(language);
    text += "]\r\n";
    for (const LanguageEntry& entry : entries)
        text += quoteLanguageToken(entry.key + "=" + entry.value) + "\r\n";
    // The mark goes first, and decodeLanguageText drops these two bytes on reading.
    std::vector<std::uint8_t> bytes(std::begin(kByteOrderMark), std::end(kByteOrderMark));
    const std::vector<std::uint8_t> body = encodeUtf16Le(text);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

std::string languageSectionName(int language) {
    // Example: language 2 gives "lang2".
    std::string name = "lang";
    name += std::to_string(language);
    return name;
}

} // namespace gm
