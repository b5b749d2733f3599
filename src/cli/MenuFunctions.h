#pragma once

#include "config/FunctionCodeName.h"

#include <string>
#include <string_view>
#include <vector>

namespace gm::cli {

// The functions of the assignment menu as `remap` names them: by the item's own name without
// its "Key_" ("VolumePlus", unique) or by the caption the menu shows ("Volume +"), letter case
// and blanks ignored. A caption two items share ("Stop") means the first of them.
struct MenuFunction {
    std::string name;    // "VolumePlus"
    std::string caption; // "Volume +", in the language given
    int tag = 0;         // the item's Tag (CodeForMenuTag)
};

[[nodiscard]] std::vector<MenuFunction> menuFunctions(const LanguageText& text);
[[nodiscard]] const MenuFunction* findMenuFunction(const std::vector<MenuFunction>& functions,
                                                   std::string_view typed);

} // namespace gm::cli
