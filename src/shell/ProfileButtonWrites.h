#pragma once

#include "config/UserSectionFields.h"

#include <cstddef>

namespace gm {

// What a profile button (Btn_Main, Btn_Switch, Btn_Fixed) knows when it selects a profile.
struct ProfileButtonContext {
    int profile = 1;                       // 1..3
    int buttonEffectItem = 0;              // cb_BtnEFT item (0 off, 1 on)
    bool beEnable = false;                 // [org] BE_Enable
    bool gdEnable = false;                 // [org] GD_Enable
    std::size_t fireMacroRecordLength = 0; // of the identified chip
};

// The five bytes a profile button writes, in the order 167, 168, 169, 170, 164:
// ButtonEffect = the cb_BtnEFT item when BE_Enable is 1 (else 0), plus 4 on profile 2 with
// GD_Enable; GunParams = 0x0F, 0, the fire-macro record length on profile 2, else zeros;
// ProfileByte = 0x00, 0xF1, 0x02 (profile 2 carries the "specified" colour code 15).
[[nodiscard]] ProfileSelection profileButtonSelection(const ProfileButtonContext& context);

} // namespace gm
