#pragma once

#include "config/SliderRuler.h"
#include "operations/KeyAssignment.h"

#include <optional>
#include <string>
#include <string_view>

namespace gm {

class DeviceLink;

// The AIM key: while it is held the mouse works at the AIM level, a CPI table index kept in b1
// of the key's own code, 05 LL 00 00 with LL = level - 1. The level is no setting of its own:
// every AIM key of the three profiles carries it, and a change rewrites all of them.
inline constexpr int kAimLevels = 12;
inline constexpr std::uint8_t kAimUnsetLevel = 0xFF; // 05 FF 00 00: an AIM key without level

// A slot is an AIM slot when its name is the AIM key's name (Str260).
[[nodiscard]] bool isAimSlotName(std::string_view name, const LanguageText& text);

// What the advanced page shows for AIM level 1..12 (clamped): the step row, the slider, the
// value label (the CPI text of language key Str300 + level - 1) and cb_AIM's item.
struct AimLevelView {
    int level = 1;
    StepMarks steps{};            // Img_AIMDPI_1..12: marked ones show "Bar2_E"
    ValueRowVisibility visible{}; // Bar_Config_Type: the steps or the slider
    int sliderValue = 0;          // slider_AIM: (level - 1) x 100
    std::string valueTextKey;     // lbl_AIMDPIValue: Str300..Str311
    int comboItem = 0;            // cb_AIM: level - 1
};
[[nodiscard]] AimLevelView aimLevelView(int level, int dpiLedStatus, int barConfigType);

// RefreshAIMKey: the level the advanced page shows for profile `profile` (0..2, the low four
// bits of the profile byte). The last AIM key of the profile with a level the program gives
// decides; a key without one (05 FF 00 00, and likewise 05 0C..FE 00 00, which the program never
// writes and cannot show as any step without misstating what the mouse does) changes nothing.
// Level 1 when the profile has no AIM key; nothing (leave the display as it is) when none of
// its AIM keys carries a level.
[[nodiscard]] std::optional<int> RefreshAIMKey(const FunctionCodeTable& codes,
                                               const SlotNames& names, int profile,
                                               const LanguageText& text);

// TLRefreshAIMKey: the cb_AIM item (level - 1) from the AIM keys of all profiles, the profile
// chosen in the engineer page's cb_Profile (0..2) deciding when it has one. Keys without a
// showable level are passed over; nothing when no AIM key has one.
[[nodiscard]] std::optional<int> TLRefreshAIMKey(const FunctionCodeTable& codes,
                                                 const SlotNames& names, int engineerProfile,
                                                 const LanguageText& text);

// Img_AIMDPI_n -> n (1..12); nothing for any other name.
[[nodiscard]] std::optional<int> aimStepOfPictureName(std::string_view name);

struct AimSettingResult {
    bool found = false;     // some profile has an AIM key
    bool committed = false; // the profiles went out
    // No AIM key: the message to show (language key Str105 for the advanced page, a fixed text
    // for the engineer page) and, for the advanced page, the display returns to level 1.
    std::optional<std::string> messageKey;
    std::optional<std::string> messageText;
    bool resetToLevel1 = false;
    // cb_AIMChange refused: cb_AIM returns to this item.
    std::optional<int> restoredComboItem;
};

class AimKey {
public:
    AimKey(MouseConfig& config, DeviceLink& link, const bool& bulkTransfer, LanguageText text);

    // SettingAIMKey: every AIM key of the three profiles (names from the codes) takes level
    // 1..12, then the profiles are committed (not while bulkTransfer is set). Without an AIM
    // key nothing is sent; unless bulkTransfer is set the page returns to level 1 (and the
    // slider's last index to 0) and shows Str105.
    AimSettingResult SettingAIMKey(int level, const SlotNames& names);

    // cb_AIMChange: as SettingAIMKey with level item + 1 and the names of the engineer
    // buttons. Without an AIM key cb_AIM returns to the kept engineer item and the fixed message
    // is shown. Either way the advanced page then draws cb_AIM's item.
    AimSettingResult cb_AIMChange(int item, int keptItem, const SlotNames& names);

    // slider_AIMChange: the slider was dragged to `value` (0..maximum). Returns the level index
    // to show when it differs from `shownIndex`.
    std::optional<int> slider_AIMChange(int value, int maximum, int shownIndex);

    // slider_AIMMouseUp: the mouse was released at x on a track `width` wide.
    struct SliderRelease {
        int index = 0;            // the level index the slider settles on
        bool moveThumb = false;   // a click without drag: show index and set the slider
        bool changed = false;     // a new index: AIM level := index + 1, cb_AIM := index, and
                                  // SettingAIMKey has run
        AimSettingResult setting; // its result when it ran
    };
    SliderRelease slider_AIMMouseUp(int value, int maximum, int x, int width,
                                    const SlotNames& names);

    int lastSliderIndex() const { return m_lastSliderIndex; }

private:
    // Rewrites every AIM key among the profile slots to level index `index`; true when any.
    bool rewriteAimKeys(int index, const SlotNames& names);

    MouseConfig& m_config;
    DeviceLink& m_link;
    const bool& m_bulkTransfer;
    LanguageText m_text;
    SliderGesture m_slider;
    int m_lastSliderIndex = 0;
};

} // namespace gm
