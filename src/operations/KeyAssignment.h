#pragma once

#include "config/FunctionCodeName.h"
#include "config/MenuTag.h"
#include "config/MouseConfig.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

class DeviceLink;

// --- slot names -------------------------------------------------------------------------------

// The name of every slot, index 0 being slot 1. The pages name slots from one of two sources:
// the function-code names of the codes, or the captions the engineer page's buttons show (which
// is what the window holds between reads).
using SlotNames = std::array<std::string, kFunctionCodeSlots>;
[[nodiscard]] SlotNames slotNamesFromCodes(const FunctionCodeTable& codes,
                                           const NamingContext& naming);

inline constexpr int kProfileKeyCount = 12;
inline constexpr int kProfileSlotCount = 36;
inline constexpr int kFirstComboSlot = 37;
using ProfileKeyCaptions = std::array<std::string, kProfileKeyCount>;

// The captions of Key1..Key12 while profile 1..3 is shown (empty for a profile outside 1..3).
[[nodiscard]] ProfileKeyCaptions profileKeyCaptions(const FunctionCodeTable& codes, int profile,
                                                    const NamingContext& naming);

// The slot of key 1..12 of profile 1..3; none for anything else.
[[nodiscard]] std::optional<int> profileKeySlot(int profile, int key);

// --- who the menu belongs to -----------------------------------------------------------------

enum class MenuPage : std::uint8_t {
    Main,     // a Key1..Key12 label of the button page
    Engineer, // a btn_Key101..btn_Key312 or btn_ComboKey001..btn_ComboKey009 button
};

struct AssignTarget {
    MenuPage page = MenuPage::Main;
    int slot = 0; // 1..45
    bool isComboKey() const { return slot >= kFirstComboSlot; }
    // Key 1..12 within its profile; 0 for a combo key.
    int key() const;
    // Profile 1..3; 0 for a combo key.
    int profile() const;
};

// The label Key`key` of the button page while profile 1..3 is shown.
[[nodiscard]] std::optional<AssignTarget> mainPageTarget(int profile, int key);
// An engineer button by the number its name ends in: 1..9 (btn_ComboKey001..009), 101..112,
// 201..212, 301..312 (btn_Key101..btn_Key312).
[[nodiscard]] std::optional<AssignTarget> engineerTarget(int number);

// --- assigning --------------------------------------------------------------------------------

// Everything an assignment reads besides the target.
struct AssignmentContext {
    // The settings menu codes depend on. Its comboKeySlot flag is set from the target, so
    // profile Tags give their extended form exactly when a combo key is assigned.
    MenuCodeContext codes;
    NamingContext naming;
    // The captions of Key1..Key12 on the button page (the profile it shows). The left-button
    // guards look at them, as the user sees them.
    ProfileKeyCaptions keyCaptions;
    // b3 given to a new library fire-macro code: the gun text of the combination masks.
    std::uint8_t gunMask = 0;
};

struct AssignmentOutcome {
    // The code the slot holds now, when it took one.
    std::optional<std::string> storedCode;
    // The new caption of the target: the main-page label and the engineer button of the slot
    // both show it. Empty when the target keeps its caption.
    std::string caption;
    // Profile 1's only left button was kept: the label reverts to the left-button name.
    bool keptLeftButton = false;
    // The writes that went out (nothing while a whole configuration is transferred).
    bool keySettingSent = false; // the combo key's own WriteKeySetting
    bool committed = false;      // CommitProfiles ran
};

// The button page's assignments: each stores the new code in the function-code table, the
// working copy and the image (StoreFunctionCode) and sends it.
//
// Sending: a combo key goes out at once with WriteKeySetting at 127 + 4(n - 1), and every
// assignment then ends with CommitProfiles (the profiles are rewritten even when only a combo
// key changed, as the mouse takes up new keys only through the commit's closing pair).
// While bulkTransfer is set (a whole configuration is being read, reset or loaded) the program's
// copy still changes but nothing is sent: the load writes the whole image anyway, the combo
// key's WriteKeySetting included.
class KeyAssignment {
public:
    KeyAssignment(MouseConfig& config, DeviceLink& link, const bool& bulkTransfer);

    // A function item of the menu was clicked (its Tag, CodeForMenuTag). The new caption is
    // the item's own name, also when the code it gives is named after another item.
    //
    // On the button page with profile 1 shown, the label takes the new caption and then the
    // twelve labels are searched for the left-button name (Str210): when none shows it any
    // more, the label reverts to the left-button name and nothing is stored, so profile 1 always
    // keeps a left button. The profiles are committed all the same. Profiles 2 and 3 and the
    // engineer page store without the check.
    AssignmentOutcome KeyStatusOnClick(const AssignTarget& target, int tag,
                                       const AssignmentContext& context);

    // A device macro was chosen: line `line` of the macro list, which lists the present
    // directory entries in order (context.naming.macros). Stores 10 hh ll 00 with the entry's
    // start address. On the button page, the only left button of the shown profile (any
    // profile) takes no macro, and nothing is sent then.
    //
    // From the engineer page the macro goes to the button's own slot without that check, as
    // every other engineer-page assignment does (a combo key included).
    //
    // When the directory is rebuilt later and macros move, RepointMacroKeys (macros/) changes
    // exactly the codes that played a moved macro, in all profiles and the combo keys; nothing
    // here guesses from the labels of the shown profile.
    AssignmentOutcome LB_NameClick(const AssignTarget& target, std::size_t line,
                                   const AssignmentContext& context);

    // A library fire macro (engineer page) was chosen: `name` as listed, `code` its library
    // code. A profile key takes the code with b3 := context.gunMask, so a new gun key joins the
    // combination the other gun keys belong to; a combo key takes nothing. Commits in both
    // cases.
    AssignmentOutcome LB_ScriptClick(const AssignTarget& target, std::string_view name,
                                     std::string_view code, const AssignmentContext& context);

    // The key-combination dialog was confirmed with its display text and its 02 code.
    //
    // A combo-key button may also open the dialog; its result then goes to that combo key like
    // any other function (slot 36 + n, WriteKeySetting, commit), with the display text as the
    // button's caption. A combination is an ordinary function code for the firmware, and
    // dropping the user's confirmed choice would be the only alternative.
    AssignmentOutcome assignKeyCombination(const AssignTarget& target, std::string_view displayText,
                                           std::string_view code);

    struct ProfileSwitchReapply {
        std::vector<int> changedSlots; // the slots that took a new code
        bool committed = false;
    };
    // The engineer page's profile-switch options changed: every profile slot named as the
    // switch to profile N (Str251, Str252, Str253; `names` from the engineer buttons) takes the
    // extended profile code of N under the new options, then the profiles are committed. A
    // colour selector re-applies its own profile N (0..2); the switches and the offset re-apply
    // all three (onlyProfile empty). Does nothing at all while bulkTransfer is set.
    ProfileSwitchReapply reapplyProfileSwitchOptions(const ProfileSwitchOptions& options,
                                                     std::optional<std::size_t> onlyProfile,
                                                     const SlotNames& names,
                                                     const LanguageText& text);

private:
    AssignmentOutcome store(const AssignTarget& target, const std::string& code,
                            std::string caption);
    AssignmentOutcome commitOnly();
    void send(const AssignTarget& target, AssignmentOutcome& outcome);

    MouseConfig& m_config;
    DeviceLink& m_link;
    const bool& m_bulkTransfer;
};

// Whether the key-combination dialog may open for key `key` (1..12) of the button page: on
// profile 1 the only label showing the left-button name keeps it. The caller gives the button
// page's profile, key and captions also when the menu belongs to the engineer page.
[[nodiscard]] bool keyCombinationAllowed(int shownProfile, int key,
                                         const ProfileKeyCaptions& captions,
                                         std::string_view leftButtonName);

// --- profile-switch options ------------------------------------------------------------------

// edt_OffSet: a hexadecimal offset 0..0xFFF. A larger value reads as 0xFFF and the edit is to
// show "FFF"; a text that is no hexadecimal number (an empty edit included) gives nothing.
struct ProfileOffsetEdit {
    int offset = 0;
    std::optional<std::string> correctedText;
};
[[nodiscard]] std::optional<ProfileOffsetEdit> parseProfileOffset(std::string_view text);

// The profile-switch options as a read of `config` leaves them, from `current`:
// - each profile's colour item as naming its switch codes reports it, the last in slot order
//   deciding;
// - the switches and the offset of the last switch code in slot order that carries them (not
//   the plain form 07 8p 00 00); the combo keys come last, so the gaming-mode switch that the
//   mouse holds decides;
// - without such a code the switches stay and the offset is the chip's fire-macro record
//   length, the offset of the gaming-mode switch the mouse is made with (07 D1 F0 18 on the
//   7721B, 07 D1 F0 20 on the 7723B);
// - every profile's colour code is 0xF0 while the LED type is Sync.
// Before identification the offset stays as it is.
[[nodiscard]] ProfileSwitchOptions
profileSwitchOptionsAfterRead(const MouseConfig& config, const NamingContext& naming,
                              const ProfileSwitchOptions& current);

} // namespace gm
