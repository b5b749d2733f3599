/*
 * Parses INI text into case-insensitive maps of sections to keys, and answers lookups on it. parse
 * fills m_sections line by line. find is the single lookup behind hasKey, text and integer, and
 * integer turns each failure into an IniIntError whose message builds the user-facing text.
 * sectionNames and entries sort their copies because the hash maps have no order, and overlay
 * merges a second view on top.
 */
#include "skin/IniFile.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace gm {
namespace {

// Bytes from 0x80 up are not blank, so UTF-8 sequences are never trimmed.
bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlankOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

// Strict weak order on ASCII-lowercased bytes; "Gun" and "gun" compare equal.
bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return toLowerAscii(x) < toLowerAscii(y);
    });
}

std::string describeKey(const IniIntError& error) {
    return "key '" + error.key + "' in section [" + error.section + "]";
}

} // namespace

std::string IniIntError::message() const {
    switch (kind) {
    case Kind::MissingKey:
        return "Missing integer value: " + describeKey(*this) + " does not exist";
    case Kind::EmptyValue:
        return "Missing integer value: " + describeKey(*this) + " is empty";
    case Kind::NotAnInteger:
        return "'" + value + "' is not a valid integer value (" + describeKey(*this) + ")";
    case Kind::OutOfRange:
        return "'" + value + "' is out of the integer range " +
               std::to_string(std::numeric_limits<int>::min()) + ".." +
               std::to_string(std::numeric_limits<int>::max()) + " (" + describeKey(*this) + ")";
    }
    // Reached only for a kind outside the listed enumerators.
    return "Invalid integer value (" + describeKey(*this) + ")";
}

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    Section* current = nullptr;
    while (!text.empty()) {
        // Example: in "a\r\nb" the first line ends at the CR; the LF then yields an empty line
        // that the next check skips.
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = trim(text.substr(0, end));
        // With no line break left, the rest of the text is the last line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            // A one-byte line cannot both start with '[' and end with ']', so size >= 2 here.
            const std::string_view name = trim(line.substr(1, line.size() - 2));
            // A repeated header reopens the existing section. The pointer stays valid as more
            // sections are added, because unordered_map keeps element addresses across rehashing.
            current = &ini.m_sections.try_emplace(std::string(name)).first->second;
            continue;
        }
        // Keys before any header have no section to go into.
        if (current == nullptr)
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            // A repeated key keeps its first value, because try_emplace leaves an existing entry
            // alone.
            current->try_emplace(std::string(line));
        } else {
            // Only the first "=" splits, so "a = b=c" gives key "a" and value "b=c".
            current->try_emplace(std::string(trim(line.substr(0, equals))),
                                 std::string(trim(line.substr(equals + 1))));
        }
    }
    return ini;
}

const std::string* IniFile::find(std::string_view section, std::string_view key) const {
    const auto foundSection = m_sections.find(section);
    if (foundSection == m_sections.end())
        return nullptr;
    const auto foundKey = foundSection->second.find(key);
    if (foundKey == foundSection->second.end())
        return nullptr;
    return &foundKey->second;
}

bool IniFile::hasSection(std::string_view section) const {
    return m_sections.find(section) != m_sections.end();
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    return find(section, key) != nullptr;
}

std::string IniFile::text(std::string_view section, std::string_view key) const {
    const std::string* value = find(section, key);
    return value != nullptr ? *value : std::string();
}

IniIntResult IniFile::integer(std::string_view section, std::string_view key) const {
    const auto fail = [&](IniIntError::Kind kind, std::string_view offending) {
        return IniIntResult::failure(
            IniIntError{kind, std::string(section), std::string(key), std::string(offending)});
    };
    const std::string* value = find(section, key);
    if (value == nullptr)
        return fail(IniIntError::Kind::MissingKey, {});
    if (value->empty())
        return fail(IniIntError::Kind::EmptyValue, {});
    // from_chars takes exactly an optional '-' and decimal digits: no '+', blanks or base
    // prefixes, which is the integer form the layouts use.
    int number = 0;
    const char* const first = value->data();
    const char* const last = first + value->size();
    // Example: "12" succeeds and "12x" stops before "x", which is NotAnInteger. "99999999999"
    // consumes all its digits but overflows, which is OutOfRange. "+5" matches nothing, which is
    // NotAnInteger.
    const auto [stop, status] = std::from_chars(first, last, number);
    if (status == std::errc() && stop == last)
        return IniIntResult::success(number);
    if (status == std::errc::result_out_of_range && stop == last)
        return fail(IniIntError::Kind::OutOfRange, *value);
    return fail(IniIntError::Kind::NotAnInteger, *value);
}

std::vector<std::string> IniFile::sectionNames() const {
    std::vector<std::string> names;
    names.reserve(m_sections.size());
    for (const auto& [name, keys] : m_sections)
        names.push_back(name);
    // The map has no defined order; sorting gives callers a stable listing.
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

std::vector<std::pair<std::string, std::string>> IniFile::entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> result;
    const auto found = m_sections.find(section);
    if (found == m_sections.end())
        return result;
    // Keys keep the spelling they had when first parsed.
    result.assign(found->second.begin(), found->second.end());
    std::sort(result.begin(), result.end(),
              [](const auto& a, const auto& b) { return lessIgnoringCase(a.first, b.first); });
    return result;
}

void IniFile::overlay(const IniFile& over) {
    for (const auto& [name, keys] : over.m_sections) {
        // A section that only over has is created empty first.
        Section& section = m_sections.try_emplace(name).first->second;
        // insert_or_assign replaces the value but keeps the existing key's spelling when the two
        // differ only in case.
        for (const auto& [key, value] : keys)
            section.insert_or_assign(key, value);
    }
}

} // namespace gm
