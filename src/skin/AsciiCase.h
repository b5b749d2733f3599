#pragma once

#include <cstddef>
#include <string_view>

namespace gm {

// Letter case folding for names the program compares without regard to case: INI sections and
// keys, resource names. Only ASCII letters fold; other bytes (UTF-8 included) compare as they
// are, so a name never changes meaning with the machine's locale.

constexpr char toLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (toLowerAscii(a[i]) != toLowerAscii(b[i]))
            return false;
    }
    return true;
}

// Hash and equality for unordered containers keyed by such names. Both are transparent, so a
// lookup with a std::string_view neither allocates nor lower-cases a copy.
struct AsciiCaseInsensitiveHash {
    using is_transparent = void;

    constexpr std::size_t operator()(std::string_view text) const {
        // FNV-1a over the folded bytes.
        std::size_t hash = static_cast<std::size_t>(14695981039346656037ULL);
        for (char c : text) {
            hash ^= static_cast<unsigned char>(toLowerAscii(c));
            hash *= static_cast<std::size_t>(1099511628211ULL);
        }
        return hash;
    }
};

struct AsciiCaseInsensitiveEqual {
    using is_transparent = void;

    constexpr bool operator()(std::string_view a, std::string_view b) const {
        return equalsIgnoringAsciiCase(a, b);
    }
};

} // namespace gm
