#pragma once

#include "skin/IniFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace gm {

// A layout file given at start (gaming-mouse --layout FILE, or GAMING_MOUSE_LAYOUT): keys of the
// sections [org] (product switches) and [org1]..[org3] (page layouts) in the built-in layouts'
// own INI format, each replacing the built-in value of that key. A key the file lacks keeps its
// built-in value, so a file may hold just the keys a product changes, e.g.
//
//   [org]
//   IC_Config_Type=2
//
// The file is checked whole before anything uses it: it must be UTF-8 text with at least one of
// those sections and no other, every number the program reads from it must be an integer in its
// range, and the built-in layouts with its keys in place must read from start to end. A file
// that fails any of this is refused with one line naming it (and, for a bad number, the section,
// key and value); nothing of it is used.
struct LayoutFileRead;

class LayoutFile {
public:
    // The file's path as given; its keys by section.
    [[nodiscard]] const std::string& path() const { return m_path; }
    [[nodiscard]] const IniFile& keys() const { return m_keys; }

    // The built-in layout resource `name` ("org", "org1".."org3") with the file's keys in place.
    [[nodiscard]] IniFile over(std::string_view resourceName) const;

private:
    friend LayoutFileRead readLayoutText(std::string_view text, const std::string& path);

    std::string m_path;
    IniFile m_keys;
};

struct [[nodiscard]] LayoutFileRead {
    std::optional<LayoutFile> file;
    std::string error; // one line; empty on success

    [[nodiscard]] bool ok() const { return file.has_value(); }
};

// Layout files are small texts; anything larger is refused unread.
inline constexpr std::size_t kMaxLayoutFileBytes = 1 << 20;

// Checks a layout file's text; `path` names it in the error.
[[nodiscard]] LayoutFileRead readLayoutText(std::string_view text, const std::string& path);
// Reads and checks a layout file. A missing, unreadable or oversized file is an error too.
[[nodiscard]] LayoutFileRead loadLayoutFile(const std::string& path);

// The environment variable a launcher sets to run the programs with a layout file.
inline constexpr const char* kLayoutEnvironmentVariable = "GAMING_MOUSE_LAYOUT";

// The layout file a run uses: the command line's (--layout FILE) when given, else the
// environment variable's value when it is set and not empty, else none.
[[nodiscard]] std::optional<std::string> chosenLayoutPath(const std::optional<std::string>& option,
                                                          const char* environmentValue);

// --- the layout in force ----------------------------------------------------------------------
// One run uses one layout: the programs set the file (if any) at start, before anything reads a
// layout, and every later read of the product switches and page layouts sees it.

void setLayoutFileInForce(std::optional<LayoutFile> file);
// The file in force; nullptr when the built-in layouts stand alone.
[[nodiscard]] const LayoutFile* layoutFileInForce();
// The layout resource `name` as the program reads it: built-in, with the keys of the file in
// force in place of its own. Empty when the resource is missing and no file is in force.
[[nodiscard]] IniFile layoutInForce(std::string_view resourceName);

// Puts a layout file in force for a scope (tests, one window), restoring the previous one after.
class ScopedLayoutFile {
public:
    explicit ScopedLayoutFile(std::optional<LayoutFile> file);
    ~ScopedLayoutFile();
    ScopedLayoutFile(const ScopedLayoutFile&) = delete;
    ScopedLayoutFile& operator=(const ScopedLayoutFile&) = delete;

private:
    std::optional<LayoutFile> m_previous;
};

} // namespace gm
