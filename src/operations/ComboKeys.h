#pragma once

#include "config/MenuTag.h"
#include "operations/KeyAssignment.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

class DeviceLink;

// Combo keys: the firmware's extra actions ComboKey1..ComboKey9 (slots 37-45), and the mask in
// b3 of a button's own code that ties the button to one of them. 0x02 ties it to ComboKey2,
// which fires when the button is pressed together with the right button; 0x08 to ComboKey4,
// which fires when the button is held for the long-press time.
inline constexpr int kComboKey2Slot = 38;
inline constexpr int kComboKey4Slot = 40;
inline constexpr std::uint8_t kRightButtonComboMask = 0x02;
inline constexpr std::uint8_t kLongPressComboMask = 0x08;

// --- button kinds and their masks --------------------------------------------------------------

// The kinds of button that take part in combinations: the six ComboKinds, then the gun keys
// (the seven guns and the library fire macros). One mask selector and one mask text each.
inline constexpr std::size_t kComboSelectorCount = kComboKindCount + 1;
inline constexpr std::size_t kGunSelector = kComboKindCount;

// The kind a slot name stands for: an index 0..5 (a ComboKind) or kGunSelector; none for
// any other name. A kind whose name the language lacks matches nothing.
[[nodiscard]] std::optional<std::size_t> combinationKindOf(std::string_view name,
                                                           const LanguageText& text);

// The mask selectors cb_MidCom, cb_BackCom, cb_ForwardCom, cb_CPICom, cb_CPIICom, cb_CPIDCom,
// cb_GunCom list "0x00", "0x01", "0x02", ... "0x80": item 0 is no mask, item i the mask
// 2^(i - 1).
inline constexpr int kComboMaskItemCount = 9;
using ComboMaskItems = std::array<int, kComboSelectorCount>;
[[nodiscard]] std::uint8_t comboMaskOfItem(int item); // 0 for an item the selectors lack
[[nodiscard]] std::optional<int> comboMaskItemOf(std::uint8_t mask);

// ComboMaskTexts: one two-digit hex text per kind. New middle, backward, forward and CPI codes
// take the masks of the six selectors; new gun and library fire-macro codes the gun text.
using ComboMaskTexts = std::array<std::string, kComboSelectorCount>;
[[nodiscard]] ComboMasks comboMasksFromSelectors(const ComboMaskItems& items);
[[nodiscard]] std::uint8_t gunMaskOf(const ComboMaskTexts& texts); // 0 for a text not hex

// --- the switches ------------------------------------------------------------------------------

// cb_ChangeFireFun, the gaming-mode switch: item k >= 1 makes one button kind switch to
// profile 2 (the profile-switch code P = 07 D1 F0 o, o the offset of edt_OffSet): items 1-4 by
// a long press (ComboKey4, mask 0x08 on the kind), items 5-6 together with the right button
// (ComboKey2, mask 0x02).
inline constexpr int kGamingModeItems = 7;
enum GamingModeItem : int {
    kGamingModeOff = 0,
    kMiddleLongPress = 1,
    kCpiLoopLongPress = 2,
    kCpiUpLongPress = 3,
    kCpiDownLongPress = 4,
    kBackwardWithRight = 5,
    kForwardWithRight = 6,
};

// What the three combination switches show.
struct ComboSwitches {
    int gamingMode = kGamingModeOff; // cb_ChangeFireFun item
    bool gunKeySwitch = false;       // cb_IsGunFireMode: gun keys carry the gaming mode's mask
    bool ledModeCombination = false; // cb_ChangeLEDModeFun item 1: backward + right button
                                     // steps the LED mode
    bool operator==(const ComboSwitches&) const = default;
};

// The eight entries IB_ComboKey1..8 of the button page; ticked ones show "CbS_E".
// Entry 1 is the LED-mode combination, entries 2-7 the gaming-mode items 1-6 (a group of radio
// choices), entry 8 the gun-key switch.
inline constexpr int kComboEntryCount = 8;
using ComboEntryTicks = std::array<bool, kComboEntryCount>;
[[nodiscard]] ComboEntryTicks comboEntryTicks(const ComboSwitches& switches);

// The mask gun keys carry: 0x08 under a long-press item, 0x02 under a right-button item, 0
// without gaming mode or with the gun-key switch off.
[[nodiscard]] std::uint8_t gunKeyMask(const ComboSwitches& switches);

// The profile-switch code the gaming mode writes into ComboKey4 or ComboKey2: switch to profile
// 2 with return-to-zero and change-colour, colour code 15 (none), offset 0..0xFFF.
[[nodiscard]] std::string gamingModeSwitchCode(int offset);

// Whether entry 1..8 may be toggled while profile `shownProfile` (1..3) is shown: that profile
// has a key of the entry's kind (entries 1 and 6 backward, 2 middle, 3 CPI loop, 4 CPI up,
// 5 CPI down, 7 forward), and for entry 8 profile 2 is shown and has a gun key. Whether
// entry 8 exists at all (GD_Enable, ComboKey8_Enable) is the layout's question.
[[nodiscard]] bool comboEntryApplies(int entry, int shownProfile, const SlotNames& names,
                                     const LanguageText& text);

// --- rebuilding the controls after a read -----------------------------------------------------

// The switches as the codes read from the mouse show them. The gaming mode is recognised from
// a kind's mask only while the combo key it uses holds the switch to profile 2 (the names of
// slots 38 and 40); the last matching profile key decides. The gun-key switch follows the gun
// keys' masks, and keeps its state when no gun key says anything. The LED-mode combination is
// on when ComboKey2 is the LED-mode switch and a backward key carries 0x02.
[[nodiscard]] ComboSwitches TLRefreshFireFun(const FunctionCodeTable& codes, const SlotNames& names,
                                             const LanguageText& text,
                                             const ComboSwitches& current);
[[nodiscard]] bool TLRefreshLEDModeFun(const FunctionCodeTable& codes, const SlotNames& names,
                                       const LanguageText& text);

// The mask selectors and texts as the codes show them: the texts start from "00"; a middle or
// CPI key with 0x08 selects "0x08", a backward or forward key with 0x02 selects "0x02"; other
// masks leave the selector as it was. The gun text is the b3 of the last gun key.
struct ComboMaskView {
    ComboMaskItems items{};
    ComboMaskTexts texts;
};
[[nodiscard]] ComboMaskView RefreshFireFun(const FunctionCodeTable& codes, const SlotNames& names,
                                           const LanguageText& text,
                                           const ComboMaskItems& currentItems);

// --- changing them -----------------------------------------------------------------------------

struct ComboWriteResult {
    std::vector<int> changedSlots; // the slots whose code changed
    // The mask every gun key now carries, when the change rewrote them; the window's gun text
    // follows it so that a gun key assigned next joins the same combination.
    std::optional<std::uint8_t> gunMask;
    bool sent = false; // the writes went out (never while bulkTransfer is set)
};

// Every change rewrites codes in the three profiles (and the two combo keys) through
// StoreFunctionCode, so the function-code table, the working copies and the image stay equal,
// then sends: the vendor section whole (fresh checksum, WriteMemoryChunked from 0, 55 frames)
// when combo keys may have changed, and CommitProfiles. While bulkTransfer is set the copies
// change and nothing is sent.
//
// ComboKey2 is shared by the LED-mode combination and the right-button gaming modes (items 5,
// 6), and the backward keys' mask 0x02 belongs to whichever of them is on. The rule that keeps
// them from cancelling each other in the mouse:
//  - While the LED-mode combination is on it owns ComboKey2 and the backward keys' 0x02. A
//    long-press gaming mode (items 1-4) or no gaming mode (item 0) leaves both alone, so the
//    two coexist: ComboKey4 holds the profile switch, ComboKey2 the LED-mode switch.
//  - Turning the LED-mode combination on or off touches only ComboKey2 and the backward keys;
//    a long-press gaming mode with its ComboKey4 and masks stays.
//  - A right-button gaming mode and the LED-mode combination exclude each other, visibly:
//    choosing one turns the other off, its entry unticked, and every mask the other had set
//    (forward keys, gun keys) is rewritten with it.
class ComboKeys {
public:
    ComboKeys(MouseConfig& config, DeviceLink& link, const bool& bulkTransfer, LanguageText text);

    // IB_ComboKey1Click..IB_ComboKey8Click: when the entry applies to the shown profile, toggle
    // it (entries 2-7 as radio choices: the ticked one unticks to item 0) and apply. Nothing,
    // with nothing changed and nothing shown, when it does not apply.
    std::optional<ComboWriteResult> IB_ComboKeyClick(int entry, int shownProfile,
                                                     ComboSwitches& switches, int offset,
                                                     const SlotNames& names);

    // cb_ChangeFireFunChange: item 0..6 of the gaming-mode switch. Writes ComboKey2 and
    // ComboKey4, gives every middle, backward, forward and CPI key of the three profiles its
    // canonical code with the mask of the switches, and every gun key the gun-key mask.
    ComboWriteResult cb_ChangeFireFun(ComboSwitches& switches, int item, int offset,
                                      const SlotNames& names);

    // The LED-mode combination (entry 1, cb_ChangeLEDModeFun): ComboKey2 := 0E 00 00 00 and the
    // backward keys 0x02 when on; when off, ComboKey2 and the backward masks return to what the
    // gaming mode gives them.
    ComboWriteResult changeLedModeCombination(ComboSwitches& switches, bool on, int offset,
                                              const SlotNames& names);

    // The gun-key switch: cb_IsGunFireModeClick rewrites the gun keys of all three profiles,
    // entry 8 (RefreshComboKey8) those of profile 2 only.
    enum class GunKeyScope : std::uint8_t { AllProfiles, Profile2 };
    ComboWriteResult cb_IsGunFireMode(ComboSwitches& switches, bool ticked, GunKeyScope scope,
                                      const SlotNames& names);

    // TLRefreshComboEn: a mask selector changed. Every middle, backward, forward and CPI key
    // takes its canonical code with its selector's mask, every gun key the gun selector's mask;
    // only the profiles are committed.
    ComboWriteResult TLRefreshComboEn(const ComboMaskItems& items, const SlotNames& names);

private:
    // Per kind the mask a rewrite gives; kinds without one keep their codes.
    using KindMasks = std::array<std::optional<std::uint8_t>, kComboSelectorCount>;

    void setCode(int slot, const std::string& code, ComboWriteResult& result);
    // Every profile key of a kind with a mask (of profile onlyProfile, or all for 0) takes its
    // canonical code with that mask; a gun key keeps its code with b3 := the mask.
    void rewriteKinds(const SlotNames& names, const KindMasks& masks, int onlyProfile,
                      ComboWriteResult& result);
    void applyGamingMode(const ComboSwitches& switches, int offset, const SlotNames& names,
                         ComboWriteResult& result);
    void sendVendorAndProfiles(ComboWriteResult& result);

    MouseConfig& m_config;
    DeviceLink& m_link;
    const bool& m_bulkTransfer;
    LanguageText m_text;
};

} // namespace gm
