#pragma once

#include "skin/IniFile.h"
#include "skin/LayoutKeys.h"
#include "skin/ProductSwitches.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gm {

// The numbers one page-layout pass read, by key name (colours by their stem).
class PageLayoutValues {
public:
    void set(const std::string& name, std::array<int, 3> values);

    [[nodiscard]] bool has(std::string_view name) const;
    // The number of an integer or Enable key; 0 when the pass did not read it.
    [[nodiscard]] int value(std::string_view name) const;
    // An Enable key that holds 1.
    [[nodiscard]] bool enabled(std::string_view name) const { return value(name) == 1; }
    // A colour triple by its stem ("Color_B"); nothing when the pass did not read it.
    [[nodiscard]] std::optional<LayoutColour> colour(std::string_view stem) const;

private:
    std::unordered_map<std::string, std::array<int, 3>, AsciiCaseInsensitiveHash,
                       AsciiCaseInsensitiveEqual>
        m_values;
};

struct [[nodiscard]] PageLayoutRead {
    PageLayoutValues values; // every key read before the error, if there was one
    std::optional<IniIntError> error;
    [[nodiscard]] bool ok() const { return !error.has_value(); }
};

// Reads the page keys of a layout section (groups A..J and the page labels; the dialogs read
// their own) in table order, as the layout pass does: the _X and _Y keys of a family member
// whose Enable key is not 1 are skipped, and so is the LED-mode position set of the other chip.
// The first key that is missing or not an integer ends the pass.
[[nodiscard]] PageLayoutRead readPageLayout(const IniFile& ini, std::string_view section,
                                            IcConfigType icConfigType);

// The built-in page layout L (resource "orgL") with the keys of the layout file in force in place
// of its own (skin/LayoutFile.h); empty when the resource is missing.
[[nodiscard]] IniFile builtInPageLayout(int layoutIndex);

} // namespace gm
