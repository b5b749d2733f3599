#pragma once

#include "macros/DeviceMacroDirectory.h"

#include <span>
#include <vector>

namespace gm {

struct MouseConfig;

// Which function-code slots a re-pointing changed (1-12, 13-24, 25-36 the profiles, 37-45 the
// combo keys).
struct RepointReport {
    std::vector<int> changedSlots;
    bool profilesChanged() const;
    std::vector<int> comboSlots() const;
};

// Re-points the keys that play a device macro whose start address moved: every slot of the
// three profiles and the combo keys whose code is 10 hh ll 00 with hh ll the old address of a
// moved macro gets the new address, or "00000000" when that macro is gone. Other codes (the
// fire-macro key 10 .. .. FF among them) are left alone. Each change goes to the function-code
// table, the working copy and the image; when a combo key changed, the vendor section's
// checksum is renewed as the mouse renews it for a key setting.
RepointReport RepointMacroKeys(MouseConfig& config, std::span<const MacroAddressMove> moves);

} // namespace gm
