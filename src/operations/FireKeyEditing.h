#pragma once

#include "config/FieldWriteText.h"
#include "config/FunctionCode.h"
#include "config/MouseConfig.h"
#include "operations/KeyAssignment.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gm {

class DeviceLink;

// Fire keys 1..3: a button coded 06 b1 b2 b3 clicks `repeat` times (b1 bits 0-3 = repeat - 1,
// b1 bit 4 always set, bit 7 while held instead) every `interval` ms (b2 b3). The repeat count
// and interval also live in the block at 484, from which new fire-key codes are built; the
// continuous flag lives only in the codes.

// What a fire-key code can carry and the block holds.
inline constexpr int kFireRepeatMin = 1;
inline constexpr int kFireRepeatMax = 15;
inline constexpr int kFireIntervalMax = 4094;

// --- the advanced page's editors (Edt_Repeat<k>, Edt_DelayTime<k>) ---------------------------
// Only digits are typed into them. Each returns the value to store and send (none: nothing
// is sent) and the text the editor is to show.

// Edt_Repeat<k> changed: above 15 shows "15". Text that is not a number of 1..15 (empty,
// letters, 0) sends nothing until the field is left.
[[nodiscard]] EditValue<int> repeatEditChanged(std::string_view text);
// Edt_Repeat<k> left: empty, 0 and 1 become "2"; otherwise as when changed.
[[nodiscard]] EditValue<int> repeatEditLeft(std::string_view text);
// Edt_DelayTime<k> changed: 0 shows "1", above 4094 "4094". Empty text sends nothing until the
// field is left; letters send nothing.
[[nodiscard]] EditValue<int> intervalEditChanged(std::string_view text);
// Edt_DelayTime<k> left: empty becomes "1"; otherwise as when changed.
[[nodiscard]] EditValue<int> intervalEditLeft(std::string_view text);

// A fire key's parameters held to what the editors and the block can carry (repeat 1..15,
// interval 0..4094), for a block or code read from the mouse that holds more.
[[nodiscard]] FireKeySetting heldToFireKeyRange(const FireKeySetting& setting);

// --- names and refresh -------------------------------------------------------------------------

// Fire key 0..2 when `name` is the name of fire key 1..3 (Str231..Str233).
[[nodiscard]] std::optional<std::size_t> fireKeyOfSlotName(std::string_view name,
                                                           const LanguageText& text);

// The parameters a fire-key code carries (repeat from b1 bits 0-3, interval b2 b3, continuous
// b1 bit 7); nothing for a code of another category.
[[nodiscard]] std::optional<FireKeySetting> fireKeySettingOfCode(std::string_view code);

// RefreshFireKey (profiles = the current one) and TLRefreshFireKey (all three): for each fire
// key, the parameters of the last slot of those profiles (0..2) named after it; nothing for a
// fire key no such slot has.
using FireKeyShown = std::array<std::optional<FireKeySetting>, kFireKeyCount>;
[[nodiscard]] FireKeyShown fireKeysOfSlots(const FunctionCodeTable& codes, const SlotNames& names,
                                           std::span<const int> profiles, const LanguageText& text);

// --- SettingFireKey ----------------------------------------------------------------------------

struct FireKeyCommit {
    bool stored = false;           // the block and the codes changed in the program's copy
    bool committed = false;        // the profiles and the block went out
    std::vector<int> recodedSlots; // slots 1..36 that took a new code
};

// SettingFireKey / TLSettingFireKey: the block at 484 takes the repeat count - 1 and the
// interval of the three fire keys; every profile slot whose name (`names`, taken before the
// change, so the old parameters still recognise the codes) is a fire key's name takes that
// fire key's new code; then the profiles and the block go out and the profile byte is written
// as 15 and as its value (CommitProfilesAndFireBlock). A setting outside repeat 1..15 or
// interval 0..4094 is refused: nothing is stored or sent. While bulkTransfer is set nothing is
// stored or sent either.
[[nodiscard]] FireKeyCommit SettingFireKey(MouseConfig& config, DeviceLink& link, bool bulkTransfer,
                                           const FireKeySettings& settings, const SlotNames& names,
                                           const LanguageText& text);

} // namespace gm
