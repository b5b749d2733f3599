#pragma once

#include <map>
#include <string>
#include <vector>

namespace gm::layouts {

// The values of one built-in page layout, by key (colour triples as their three _R, _G, _B
// keys). Errors collects keys set twice, so the writer can refuse a broken set.
struct LayoutValues {
    std::map<std::string, int> values;
    std::vector<std::string> errors;
};

// Layout 1: English, pictures L1_...; layout 2: Spanish, pictures L2_... of the same sizes;
// layout 3: the second English set over the 23 x 4 placeholders, placed as layout 1.
[[nodiscard]] LayoutValues buildLayoutValues(int layoutIndex);

} // namespace gm::layouts
