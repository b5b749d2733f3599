#pragma once

#include "skin/AsciiCase.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gm {

// Why a numeric key could not be read, with what the user needs to find it in the file.
struct IniIntError {
    enum class Kind {
        MissingKey,   // no such key (or no such section)
        EmptyValue,   // the key is there with nothing after "=", or has no "=" at all
        NotAnInteger, // anything but an optional "-" followed by decimal digits
        OutOfRange,   // an integer that does not fit in an int
    };

    Kind kind = Kind::MissingKey;
    std::string section; // as the caller asked for it
    std::string key;     // as the caller asked for it
    std::string value;   // the offending text as it stands in the file

    // The text for the error box, e.g. "'abc' is not a valid integer value (key 'Gun6_Num' in
    // section [org])".
    [[nodiscard]] std::string message() const;

    bool operator==(const IniIntError&) const = default;
};

// The outcome of a numeric lookup: the number or why there is none.
class [[nodiscard]] IniIntResult {
public:
    static IniIntResult success(int value) { return IniIntResult(value, std::nullopt); }
    static IniIntResult failure(IniIntError error) { return IniIntResult(0, std::move(error)); }

    [[nodiscard]] bool ok() const { return !m_error.has_value(); }
    // The number when ok(); 0 otherwise.
    [[nodiscard]] int value() const { return m_value; }
    [[nodiscard]] const std::optional<IniIntError>& error() const { return m_error; }

private:
    IniIntResult(int value, std::optional<IniIntError> error)
        : m_value(value), m_error(std::move(error)) {}

    int m_value;
    std::optional<IniIntError> m_error;
};

// An in-memory view of an INI text, as the layout and language files use it:
// - the text splits into lines at CR, LF or CRLF; each line is trimmed of every byte up to
//   0x20 (blanks and control characters) at both ends;
// - empty lines and lines starting with ";" are skipped;
// - "[name]" opens a section (name trimmed); lines before the first section are ignored;
// - any other line is "key = value", split at the first "=", both sides trimmed; a line
//   without "=" is a key without value;
// - section names and keys compare without regard to ASCII letter case.
// Bytes from 0x80 up pass through untouched, so UTF-8 values survive. A section that appears
// twice is one section; when a key repeats, its first value counts.
class IniFile {
public:
    IniFile() = default;

    // Every text is a valid INI text, so parsing cannot fail; at worst the view is empty.
    [[nodiscard]] static IniFile parse(std::string_view text);

    [[nodiscard]] bool hasSection(std::string_view section) const;
    [[nodiscard]] bool hasKey(std::string_view section, std::string_view key) const;

    // The value of the key; empty when the key or its section is missing.
    [[nodiscard]] std::string text(std::string_view section, std::string_view key) const;

    // The value as a signed decimal integer ("-2" allowed). A missing key, an empty value, any
    // other text and a number outside the int range are errors.
    [[nodiscard]] IniIntResult integer(std::string_view section, std::string_view key) const;

    // The section names as the text first spelled them, sorted without regard to case.
    [[nodiscard]] std::vector<std::string> sectionNames() const;
    // The keys (first spelling) and values of a section, sorted by key without regard to case;
    // empty for a missing section.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>>
    entries(std::string_view section) const;

    // Every key of `over` takes its value from there; keys `over` lacks keep theirs, and
    // sections and keys only `over` has join this view.
    void overlay(const IniFile& over);

private:
    using Section = std::unordered_map<std::string, std::string, AsciiCaseInsensitiveHash,
                                       AsciiCaseInsensitiveEqual>;

    [[nodiscard]] const std::string* find(std::string_view section, std::string_view key) const;

    std::unordered_map<std::string, Section, AsciiCaseInsensitiveHash, AsciiCaseInsensitiveEqual>
        m_sections;
};

} // namespace gm
