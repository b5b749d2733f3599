#pragma once

#include "shell/PageLayoutPass.h"
#include "skin/IniFile.h"
#include "skin/LayoutKeys.h"

#include <string_view>

namespace gm {

// Reads the keys of one dialog family (LayoutGroup K, L or M) from a layout section, in table
// order, as a dialog does each time it opens. The first key that is missing or not an integer
// ends the read; the dialog then shows that error instead of opening.
[[nodiscard]] PageLayoutRead readDialogLayout(const IniFile& ini, std::string_view section,
                                              LayoutGroup group);

} // namespace gm
