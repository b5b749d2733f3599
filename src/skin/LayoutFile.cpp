/*
 * Checks a user layout file and keeps at most one such file in force for the whole process.
 * loadLayoutFile reads the bytes under a size cap and hands them to readLayoutText. That function
 * first rejects non-UTF-8 text, unknown sections and bad numbers among the file's own keys. It
 * then rejects the file if readProductSwitches or checkLayout refuses any built-in layout with the
 * file laid over it; the first failure becomes the one-line error. A checked LayoutFile goes
 * through setLayoutFileInForce or ScopedLayoutFile into one static slot, and layoutInForce lays it
 * over the named built-in resource at every read.
 */
#include "skin/LayoutFile.h"

#include "skin/AsciiCase.h"
#include "skin/EmbeddedResources.h"
#include "skin/LayoutKeys.h"
#include "skin/ProductSwitches.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>
#include <utility>
#include <vector>

namespace gm {
namespace {

// Section names are compared without regard to ASCII case, so [ORG1] is accepted.
constexpr std::array<std::string_view, 4> kLayoutSections = {"org", "org1", "org2", "org3"};
constexpr int kChannelMax = 255;

// Prefix of every error line, e.g. "layout file 'x.ini' does not exist".
std::string inFile(const std::string& path) {
    return "layout file '" + path + "'";
}

// The offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points
// above U+10FFFF included), or nothing for valid text. NUL counts as broken: no text holds one.
std::optional<std::size_t> firstNonUtf8Byte(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0)
            return i;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5..FF would exceed
        // U+10FFFF. These ranges leave them, and stray continuation bytes 80..BF, to the reject
        // branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07u;
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is reported at its lead byte.
        if (text.size() - i < length)
            return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return i;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Three- and four-byte overlong forms are caught only after decoding: E0 80 80 gives 0,
        // below 0x800. Likewise ED A0 80 gives 0xD800, a surrogate, and F4 90 80 80 gives
        // 0x110000, above the limit.
        const bool overlong =
            (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        if (overlong || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
            return i;
        i += length;
    }
    return std::nullopt;
}

bool isLayoutSection(std::string_view name) {
    for (std::string_view known : kLayoutSections) {
        if (equalsIgnoringAsciiCase(known, name))
            return true;
    }
    return false;
}

struct NumberRange {
    int min = 0;
    int max = 0;
};

// The range a key of a page layout section must keep, when the program reads it as a number.
std::optional<NumberRange> pageKeyRange(std::string_view key) {
    // A known non-colour key may hold any int, so for it the check only asks that the value parse.
    if (const LayoutKey* known = findLayoutKey(key); known && known->kind != LayoutKeyKind::Colour)
        return NumberRange{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Otherwise the key may be a colour channel. Stripping one suffix must leave a colour key, so
    // a name that is only the suffix, or whose stem is not a colour, gets no range and is not
    // checked.
    for (std::string_view suffix : kColourChannelSuffixes) {
        if (key.size() <= suffix.size() ||
            !equalsIgnoringAsciiCase(key.substr(key.size() - suffix.size()), suffix))
            continue;
        const LayoutKey* stem = findLayoutKey(key.substr(0, key.size() - suffix.size()));
        if (stem && stem->kind == LayoutKeyKind::Colour)
            return NumberRange{0, kChannelMax};
    }
    return std::nullopt;
}

std::optional<NumberRange> keyRange(std::string_view section, std::string_view key) {
    // In the product-switch section only product switches are checked, each against its own range.
    // Any other key found there is ignored.
    if (equalsIgnoringAsciiCase(section, kProductSwitchesSection)) {
        if (const auto range = productSwitchRange(key))
            return NumberRange{range->min, range->max};
        return std::nullopt;
    }
    return pageKeyRange(key);
}

// Every number of the file that the program reads: an integer within its key's range.
std::string checkNumbers(const IniFile& keys, const std::string& path) {
    // Only the file's own entries are checked here, so the error can quote the value as written.
    // The merged built-in values are left to checkMerged.
    for (const std::string& section : keys.sectionNames()) {
        for (const auto& [key, value] : keys.entries(section)) {
            const std::optional<NumberRange> range = keyRange(section, key);
            if (!range)
                continue;
            const std::string where =
                inFile(path) + ": [" + section + "] " + key + " = '" + value + "'";
            const IniIntResult number = keys.integer(section, key);
            if (!number.ok())
                return where + " is not a whole number";
            // Bounds are inclusive: a channel of 255 passes, while 256 fails with "outside
            // 0..255".
            if (number.value() < range->min || number.value() > range->max)
                return where + " is outside " + std::to_string(range->min) + ".." +
                       std::to_string(range->max);
        }
    }
    return {};
}

// The window cuts the key colour out of itself: a layout colour of exactly that would vanish.
std::string checkKeyColour(const LayoutFile& file, const IniFile& page,
                           const std::string& section) {
    // This runs after checkLayout has accepted the same page. checkLayout reads every colour key,
    // since none is gated or chip-specific, so value() here sees numbers that parsed.
    for (const LayoutKey& key : layoutKeys()) {
        if (key.kind != LayoutKeyKind::Colour)
            continue;
        std::array<int, 3> channel{};
        bool fromFile = false;
        for (std::size_t c = 0; c < kColourChannelSuffixes.size(); ++c) {
            const std::string name = key.name + std::string(kColourChannelSuffixes[c]);
            channel[c] = page.integer(section, name).value();
            // A built-in colour that matches is left alone. Only a colour with at least one
            // channel set by the file is refused.
            fromFile = fromFile || file.keys().hasKey(section, name);
        }
        if (fromFile && channel[0] == kWindowKeyColourValue && channel[1] == 0 && channel[2] == 0)
            return inFile(file.path()) + ": [" + section + "] " + key.name +
                   " is 128, 0, 0, the window's transparent key colour";
    }
    return {};
}

// The built-in layouts with the file's keys in place must read as the program reads them.
std::string checkMerged(const LayoutFile& file) {
    // The product switches come first because their icConfigType decides which LED-mode keys
    // checkLayout reads on each page.
    const ProductSwitchesResult switches = readProductSwitches(file.over(kProductSwitchesResource));
    if (!switches.ok())
        return inFile(file.path()) + ": " + switches.error->message();
    // All three page layouts are checked even when the file names only one, since its [org] keys
    // change what every page reads.
    for (int index = 1; index <= 3; ++index) {
        const std::string section = layoutSectionName(index);
        const IniFile page = file.over(section);
        if (const auto error = checkLayout(page, section, switches.switches.icConfigType))
            return inFile(file.path()) + ": " + error->message();
        if (std::string error = checkKeyColour(file, page, section); !error.empty())
            return error;
    }
    return {};
}

IniFile builtInLayout(std::string_view resourceName) {
    // A missing resource leaves the view empty, so parse sees no text at all.
    std::string_view text;
    if (const auto bytes = findResource(resourceName))
        text = std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return IniFile::parse(text);
}

std::optional<LayoutFile>& fileInForce() {
    // A function-local static, built on first use and shared by every function below.
    static std::optional<LayoutFile> file;
    return file;
}

} // namespace

IniFile LayoutFile::over(std::string_view resourceName) const {
    // The built-in layout comes first and the file's keys are laid over it, so the file wins
    // wherever both define a key.
    IniFile layout = builtInLayout(resourceName);
    layout.overlay(m_keys);
    return layout;
}

LayoutFileRead readLayoutText(std::string_view text, const std::string& path) {
    // The reported offset counts from the start of the given text, before any byte-order mark is
    // removed.
    if (const auto bad = firstNonUtf8Byte(text))
        return {std::nullopt,
                inFile(path) + " is not UTF-8 text (byte " + std::to_string(*bad) + " is not)"};
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Only one byte-order mark is dropped. This happens after validation, so its three bytes have
    // already counted as valid UTF-8.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());

    LayoutFile file;
    file.m_path = path;
    file.m_keys = IniFile::parse(text);
    const std::vector<std::string> sections = file.m_keys.sectionNames();
    // A file with no section would change nothing, so it is refused rather than accepted as a
    // no-op.
    if (sections.empty())
        return {std::nullopt, inFile(path) + " holds no [org], [org1], [org2] or [org3] section"};
    for (const std::string& section : sections) {
        if (!isLayoutSection(section))
            return {std::nullopt, inFile(path) + ": section [" + section +
                                      "] is none of [org], [org1], [org2], [org3]"};
    }
    // Numbers are checked before the merge so that a bad value is reported with its section, key
    // and raw text rather than through checkLayout's message.
    if (std::string error = checkNumbers(file.m_keys, path); !error.empty())
        return {std::nullopt, std::move(error)};
    if (std::string error = checkMerged(file); !error.empty())
        return {std::nullopt, std::move(error)};
    return {std::move(file), {}};
}

LayoutFileRead loadLayoutFile(const std::string& path) {
    // O_CLOEXEC keeps the descriptor out of child processes, and O_NOCTTY stops a terminal path
    // from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // errno is saved at once, before any later call can change it.
        const int error = errno;
        if (error == ENOENT)
            return {std::nullopt, inFile(path) + " does not exist"};
        return {std::nullopt, inFile(path) + " cannot be opened: " + std::strerror(error)};
    }
    std::string text;
    std::array<char, 16384> buffer{};
    std::string failure;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // A read interrupted by a signal is retried rather than reported.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            failure = inFile(path) + " cannot be read: " + std::strerror(errno);
            break;
        }
        if (got == 0)
            break;
        // The limit is checked before appending, so text never grows past kMaxLayoutFileBytes
        // (1048576). A file of exactly that size is still read in full, because the next read
        // returns 0.
        if (text.size() + static_cast<std::size_t>(got) > kMaxLayoutFileBytes) {
            failure = inFile(path) + " is larger than " + std::to_string(kMaxLayoutFileBytes) +
                      " bytes; a layout is a small text file";
            break;
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!failure.empty())
        return {std::nullopt, std::move(failure)};
    return readLayoutText(text, path);
}

std::optional<std::string> chosenLayoutPath(const std::optional<std::string>& option,
                                            const char* environmentValue) {
    // A command-line path is taken as given, even an empty one; only the environment value treats
    // empty as unset. With no option and the variable set to "", the result is none.
    if (option)
        return option;
    if (environmentValue != nullptr && *environmentValue != '\0')
        return std::string(environmentValue);
    return std::nullopt;
}

void setLayoutFileInForce(std::optional<LayoutFile> file) {
    // Passing nullopt returns the program to the built-in layouts alone.
    fileInForce() = std::move(file);
}

const LayoutFile* layoutFileInForce() {
    const std::optional<LayoutFile>& file = fileInForce();
    // The pointer stays valid until the next setLayoutFileInForce call or ScopedLayoutFile change.
    return file ? &*file : nullptr;
}

IniFile layoutInForce(std::string_view resourceName) {
    if (const LayoutFile* file = layoutFileInForce())
        return file->over(resourceName);
    return builtInLayout(resourceName);
}

// std::exchange stores whatever was in force, so nested scopes must end in reverse order of
// creation to restore each earlier file.
ScopedLayoutFile::ScopedLayoutFile(std::optional<LayoutFile> file)
    : m_previous(std::exchange(fileInForce(), std::move(file))) {}

ScopedLayoutFile::~ScopedLayoutFile() {
    // Restores the file seen at construction, even when setLayoutFileInForce replaced the scope's
    // own file in between.
    fileInForce() = std::move(m_previous);
}

} // namespace gm
