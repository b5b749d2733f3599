#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm::cli {

// The known names nearest to a name the user typed (letter case ignored), in their order: of
// those within a few edits of it (a name that contains it, or that it contains, or that starts
// with a few edits of it counts as near), the ones at the smallest distance. At most `limit`.
[[nodiscard]] std::vector<std::string>
nearestNames(std::string_view typed, std::span<const std::string> known, std::size_t limit = 3);

// "; did you mean A, B or C?" for the nearest names; empty when none is near.
[[nodiscard]] std::string suggestionText(std::string_view typed,
                                         std::span<const std::string> known);

} // namespace gm::cli
