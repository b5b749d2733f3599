/*
 * Splits a KDE configuration text into lines that keep their own content and line ending, and
 * answers each lookup by scanning those lines again. findEntry and findGroup walk the lines and
 * track whether the latest header names the wanted group; value, isImmutable and setValue build on
 * them. text() joins contents and endings back together, so an unchanged file comes out byte for
 * byte as it went in. Edits either change the value characters of one line or insert new lines.
 */
#include "platform/KdeConfigFile.h"

namespace gm {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // find_last_not_of cannot be npos here because a non-blank was found; for "  a b " first is 2
    // and last is 4, giving "a b".
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// "[Group]", "[Group][$i]": the group name and its immutable mark. Nested groups ("[A][B]")
// keep their brackets between the parts, so they never equal a plain name.
struct Header {
    std::string_view name;
    bool immutable = false;
};

std::optional<Header> parseHeader(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[' || line.back() != ']')
        return std::nullopt;
    Header header;
    const std::string_view marker = "][$i]";
    // The size check keeps a bare "][$i]" from counting. For "[Mouse][$i]", dropping 4 characters
    // leaves "[Mouse]", so the next step strips both brackets and gives "Mouse". "[$i]" alone is
    // too short and becomes the name "$i", which the constructor looks for.
    if (line.size() > marker.size() && line.ends_with(marker)) {
        header.immutable = true;
        line.remove_suffix(marker.size() - 1);
    }
    header.name = line.substr(1, line.size() - 2);
    return header;
}

// "Key=Value", "Key[$i]=Value", "Key[de]=Value": where the value lies and what the key is.
struct EntryLine {
    std::string_view key;
    bool localized = false;
    bool immutable = false;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// The brackets after a key: "[de]" names a language, "[$i]" (also within "[$ie]") locks it.
void markOptions(EntryLine& entry, std::string_view options) {
    // Reads one bracket per pass: "[de][$i]" marks the entry localized and immutable, "[$ie]" is
    // immutable, and a "$" option without 'i' changes nothing. An unclosed bracket ends the loop.
    while (options.size() >= 2 && options.front() == '[') {
        const std::size_t close = options.find(']');
        if (close == std::string_view::npos)
            break;
        const std::string_view option = options.substr(1, close - 1);
        if (!option.starts_with('$'))
            entry.localized = true;
        else if (option.find('i') != std::string_view::npos)
            entry.immutable = true;
        options.remove_prefix(close + 1);
    }
}

std::optional<EntryLine> parseEntry(std::string_view line) {
    const std::string_view content = trimmed(line);
    // The check runs on trimmed content, so indented comments and headers are excluded as well.
    if (content.empty() || content.front() == '#' || content.front() == '[')
        return std::nullopt;
    // The '=' is found in the untrimmed line, so valueBegin and valueEnd index the stored line
    // directly, as setValue needs for its replace.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    EntryLine entry;
    std::string_view key = trimmed(line.substr(0, equals));
    const std::size_t bracket = key.find('[');
    if (bracket != std::string_view::npos) {
        markOptions(entry, key.substr(bracket));
        key = trimmed(key.substr(0, bracket));
    }
    entry.key = key;
    const std::size_t first = line.find_first_not_of(kBlanks, equals + 1);
    // For "Key = 5  ", equals is 4, first is 6 and valueEnd is 7. For "Key=" both offsets equal
    // the line size, so an empty value is read as "" and a new value is appended at the line's
    // end.
    entry.valueBegin = first == std::string_view::npos ? line.size() : first;
    entry.valueEnd =
        first == std::string_view::npos ? line.size() : line.find_last_not_of(kBlanks) + 1;
    return entry;
}

} // namespace

KdeConfigFile::KdeConfigFile(std::string_view text) {
    // Each '\n' ends a line, and a '\r' just before it moves into the ending so CRLF files
    // round-trip. A last piece without '\n' gets an empty ending, and empty text gives no lines.
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        Line line;
        line.content = std::string(text.substr(0, newline));
        if (newline != std::string_view::npos) {
            line.ending = "\n";
            if (line.content.ends_with('\r')) {
                line.content.pop_back();
                line.ending = "\r\n";
            }
            text.remove_prefix(newline + 1);
        } else {
            text = {};
        }
        m_lines.push_back(std::move(line));
    }
    // A "[$i]" line before the first group locks the whole file.
    for (const Line& line : m_lines) {
        const auto header = parseHeader(line.content);
        if (!header)
            continue;
        if (header->name != "$i")
            break;
        m_fileImmutable = true;
    }
}

std::optional<KdeConfigFile::Entry> KdeConfigFile::findEntry(std::string_view group,
                                                             std::string_view key) const {
    // found is overwritten on every match, so the last entry wins, even when the group appears
    // under several headers. Localized keys never match.
    std::optional<Entry> found;
    bool inGroup = false;
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        const std::string& content = m_lines[index].content;
        if (const auto header = parseHeader(content)) {
            inGroup = header->name == group;
            continue;
        }
        const auto entry = parseEntry(content);
        if (inGroup && entry && !entry->localized && entry->key == key)
            found = Entry{index, entry->valueBegin, entry->valueEnd, entry->immutable};
    }
    return found;
}

std::optional<KdeConfigFile::GroupSpan> KdeConfigFile::findGroup(std::string_view group) const {
    std::optional<GroupSpan> found;
    bool immutable = false;
    bool inGroup = false;
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        const std::string& content = m_lines[index].content;
        if (const auto header = parseHeader(content)) {
            inGroup = header->name == group;
            // When a group has several headers, one "[$i]" on any of them locks the group, and
            // each new header restarts the span, so lastEntry ends up in the group's last section.
            if (inGroup) {
                immutable = immutable || header->immutable;
                found = GroupSpan{index, index, immutable};
            }
        } else if (inGroup && parseEntry(content)) {
            found->lastEntry = index;
        }
    }
    if (found)
        found->immutable = immutable;
    return found;
}

std::optional<std::string> KdeConfigFile::value(std::string_view group,
                                                std::string_view key) const {
    const auto entry = findEntry(group, key);
    if (!entry)
        return std::nullopt;
    const std::string& content = m_lines[entry->line].content;
    return content.substr(entry->valueBegin, entry->valueEnd - entry->valueBegin);
}

// Any one of the file, group or key locks makes the value read-only.
bool KdeConfigFile::isImmutable(std::string_view group, std::string_view key) const {
    if (m_fileImmutable)
        return true;
    const auto span = findGroup(group);
    if (span && span->immutable)
        return true;
    const auto entry = findEntry(group, key);
    return entry && entry->immutable;
}

void KdeConfigFile::setValue(std::string_view group, std::string_view key, std::string_view value) {
    // Only the value characters change: "Key = 5  " set to 7 becomes "Key = 7  ", and its spacing
    // and ending stay.
    if (const auto entry = findEntry(group, key)) {
        std::string& content = m_lines[entry->line].content;
        content.replace(entry->valueBegin, entry->valueEnd - entry->valueBegin, value);
        return;
    }
    const auto span = findGroup(group);
    if (!span) {
        appendGroup(group, key, value);
        return;
    }
    // When the group has no entries, lastEntry is its header, so the new line goes directly below
    // it. The new line takes the previous line's ending, so a file that lacked a final newline
    // still lacks one.
    Line& previous = m_lines[span->lastEntry];
    Line added{std::string(key) + "=" + std::string(value), previous.ending};
    if (previous.ending.empty()) // the file's last line: it gets an end, the new line none
        previous.ending = lineEnding();
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(span->lastEntry + 1),
                   std::move(added));
}

void KdeConfigFile::appendGroup(std::string_view group, std::string_view key,
                                std::string_view value) {
    // Gives an unterminated last line an ending, and adds a blank separating line unless the last
    // line is already blank.
    const std::string ending = lineEnding();
    if (!m_lines.empty()) {
        if (m_lines.back().ending.empty())
            m_lines.back().ending = ending;
        if (!trimmed(m_lines.back().content).empty())
            m_lines.push_back({"", ending});
    }
    m_lines.push_back({"[" + std::string(group) + "]", ending});
    m_lines.push_back({std::string(key) + "=" + std::string(value), ending});
}

// Lines that get added use the file's first ending, so a CRLF file stays CRLF. A file with no
// ending at all gets "\n".
std::string KdeConfigFile::lineEnding() const {
    for (const Line& line : m_lines) {
        if (!line.ending.empty())
            return line.ending;
    }
    return "\n";
}

std::string KdeConfigFile::text() const {
    std::string text;
    for (const Line& line : m_lines)
        text += line.content + line.ending;
    return text;
}

} // namespace gm
