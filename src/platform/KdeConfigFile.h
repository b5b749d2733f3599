#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// A KDE configuration file ("[Group]" headers, "Key=Value" lines, '#' comments) edited in
// place: changing one value rewrites only that value's characters, and every other byte of
// the file (comments, other groups, odd spacing, CRLF line ends, a missing last newline) stays
// as it was. Only plain group and key names are looked up; localized keys ("Name[de]") are
// other entries. Immutable markers ("[$i]" on the file, a group or a key) make a value
// read-only, as KDE itself treats them.
class KdeConfigFile {
public:
    explicit KdeConfigFile(std::string_view text = {});

    // The last entry of `key` in `group`, blanks around it removed.
    [[nodiscard]] std::optional<std::string> value(std::string_view group,
                                                   std::string_view key) const;
    [[nodiscard]] bool isImmutable(std::string_view group, std::string_view key) const;

    // Replaces the value of the entry value() reads, or adds "key=value" after the group's last
    // entry, or adds the group at the end of the file.
    void setValue(std::string_view group, std::string_view key, std::string_view value);

    [[nodiscard]] std::string text() const;

private:
    struct Line {
        std::string content;
        std::string ending; // "\n", "\r\n" or "" for a last line without one
    };
    struct Entry {
        std::size_t line = 0;
        std::size_t valueBegin = 0; // value characters without the blanks around them
        std::size_t valueEnd = 0;
        bool immutable = false;
    };
    struct GroupSpan {
        std::size_t header = 0;
        std::size_t lastEntry = 0; // the header when the group has no entry
        bool immutable = false;
    };

    [[nodiscard]] std::optional<Entry> findEntry(std::string_view group,
                                                 std::string_view key) const;
    [[nodiscard]] std::optional<GroupSpan> findGroup(std::string_view group) const;
    [[nodiscard]] std::string lineEnding() const;
    void appendGroup(std::string_view group, std::string_view key, std::string_view value);

    std::vector<Line> m_lines;
    bool m_fileImmutable = false;
};

} // namespace gm
