/*
 * Reads and writes the AIM level, the level index kept in byte 1 of every AIM-named slot's
 * function code. The refresh functions scan slot names and codes to choose the level or combo item
 * a page shows, and they change nothing. AimKey rewrites every AIM slot at once, then commits the
 * profiles through the device link unless the shared bulk-transfer flag is set. The slider
 * handlers keep m_lastSliderIndex, so a release runs SettingAIMKey only when the settled stop
 * differs from the last one set. SettingAIMKey puts that index back to 0 when no AIM key exists.
 */
#include "operations/AimKey.h"

#include "config/FunctionCode.h"
#include "device/DeviceLink.h"
#include "operations/ProfileCommit.h"

#include <algorithm>

namespace gm {

namespace {

constexpr std::string_view kAimNameKey = "Str260";
constexpr std::string_view kNoAimKeyMessageKey = "Str105";
// The engineer page's refusal is not translated.
constexpr std::string_view kNoAimKeyEngineerText =
    "Please select a AIM Key in Profile1 to Profile3!";
constexpr int kCpiValueFirstKey = 300; // Str300..Str311: the CPI values by table index
constexpr std::string_view kStepPicturePrefix = "Img_AIMDPI_";

constexpr std::uint8_t kAimCategory = 0x05;
constexpr int kSliderStops = kAimLevels - 1; // stops 0..11

// Slots are numbered from 1 while the name and code tables are indexed from 0, so slot 1 maps to
// index 0.
std::size_t slotIndex(int slot) {
    return static_cast<std::size_t>(slot - 1);
}

// b1 of an AIM slot's code; nothing for a code that is not one.
std::optional<std::uint8_t> aimLevelByte(const std::string& code) {
    const auto bytes = parseFunctionCode(code);
    // A code that does not parse, or whose first byte is not 05, carries no level even under an
    // AIM name.
    if (!bytes || (*bytes)[0] != kAimCategory)
        return std::nullopt;
    return (*bytes)[1];
}

// Bytes 0x0C and above, the unset 0xFF among them, lie outside the twelve levels and are never
// shown.
bool showableLevelIndex(std::uint8_t index) {
    return index < kAimLevels;
}

} // namespace

bool isAimSlotName(std::string_view name, const LanguageText& text) {
    // An empty name never matches, and without a language lookup no slot counts as an AIM slot.
    return !name.empty() && text && text(kAimNameKey) == name;
}

AimLevelView aimLevelView(int level, int dpiLedStatus, int barConfigType) {
    AimLevelView view;
    // Out-of-range levels are clamped first. For example, level 15 becomes 12, giving index 11,
    // value key Str311 and combo item 11.
    view.level = std::clamp(level, 1, kAimLevels);
    const int index = view.level - 1;
    view.steps = markedSteps(index, dpiLedStatus);
    view.visible = valueRowVisibility(barConfigType);
    view.sliderValue = index * kSliderStopScale;
    view.valueTextKey = "Str" + std::to_string(kCpiValueFirstKey + index);
    view.comboItem = index;
    return view;
}

std::optional<int> RefreshAIMKey(const FunctionCodeTable& codes, const SlotNames& names,
                                 int profile, const LanguageText& text) {
    // found separates a profile with no AIM key (result 1) from one whose AIM keys carry no
    // showable level (no result).
    bool found = false;
    std::optional<int> level;
    for (int key = 1; key <= kProfileKeyCount; ++key) {
        // profile is 0-based here but profileKeySlot takes 1-based profiles. A key that has no
        // slot is skipped.
        const auto slot = profileKeySlot(profile + 1, key);
        if (!slot || !isAimSlotName(names[slotIndex(*slot)], text))
            continue;
        const auto index = aimLevelByte(codes[slotIndex(*slot)]);
        found = true;
        // A key without a showable level leaves what an earlier key of the profile showed.
        if (index && showableLevelIndex(*index))
            level = *index + 1;
    }
    return found ? level : std::optional<int>(1);
}

std::optional<int> TLRefreshAIMKey(const FunctionCodeTable& codes, const SlotNames& names,
                                   int engineerProfile, const LanguageText& text) {
    std::optional<int> item;
    auto scan = [&](int firstSlot, int lastSlot) {
        for (int slot = firstSlot; slot <= lastSlot; ++slot) {
            if (!isAimSlotName(names[slotIndex(slot)], text))
                continue;
            const auto index = aimLevelByte(codes[slotIndex(slot)]);
            if (index && showableLevelIndex(*index))
                item = *index;
        }
    };
    // All profile slots are scanned first, then the engineer profile's keys again. Because the
    // last showable key wins, that profile decides whenever it has one.
    scan(1, kProfileSlotCount);
    if (const auto first = profileKeySlot(engineerProfile + 1, 1))
        scan(*first, *first + kProfileKeyCount - 1);
    return item;
}

std::optional<int> aimStepOfPictureName(std::string_view name) {
    if (!name.starts_with(kStepPicturePrefix))
        return std::nullopt;
    const std::string_view digits = name.substr(kStepPicturePrefix.size());
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int step = 0;
    for (const char c : digits)
        step = step * 10 + (c - '0');
    // Two digits allow values up to 99, but only 1..12 are steps, so "Img_AIMDPI_13" and
    // "Img_AIMDPI_0" give nothing.
    if (step < 1 || step > kAimLevels)
        return std::nullopt;
    return step;
}

AimKey::AimKey(MouseConfig& config, DeviceLink& link, const bool& bulkTransfer, LanguageText text)
    : m_config(config), m_link(link), m_bulkTransfer(bulkTransfer), m_text(std::move(text)) {}

bool AimKey::rewriteAimKeys(int index, const SlotNames& names) {
    // Index 3, for example, gives "05030000".
    const std::string code =
        hexText(kAimCategory, 2) + hexText(static_cast<std::uint32_t>(index), 2) + hexText(0, 4);
    bool found = false;
    for (int slot = 1; slot <= kProfileSlotCount; ++slot) {
        if (!isAimSlotName(names[slotIndex(slot)], m_text))
            continue;
        // The store comes before `|| found`, so it runs for every AIM slot, even after an earlier
        // one succeeded.
        found = StoreFunctionCode(m_config, slot, code) || found;
    }
    return found;
}

AimSettingResult AimKey::SettingAIMKey(int level, const SlotNames& names) {
    AimSettingResult result;
    result.found = rewriteAimKeys(std::clamp(level, 1, kAimLevels) - 1, names);
    // During bulk transfer nothing is sent, and no message or reset is reported, even when no AIM
    // key was found.
    if (m_bulkTransfer)
        return result;
    if (result.found) {
        CommitProfiles(m_link, m_config.copies);
        result.committed = true;
        return result;
    }
    // Resetting the index makes the next slider release at any stop other than 0 count as a
    // change.
    m_lastSliderIndex = 0;
    result.resetToLevel1 = true;
    result.messageKey = std::string(kNoAimKeyMessageKey);
    return result;
}

AimSettingResult AimKey::cb_AIMChange(int item, int keptItem, const SlotNames& names) {
    AimSettingResult result;
    // item is already a level index, so it is clamped to 0..11 without subtracting one.
    result.found = rewriteAimKeys(std::clamp(item, 0, kAimLevels - 1), names);
    if (m_bulkTransfer)
        return result;
    if (result.found) {
        CommitProfiles(m_link, m_config.copies);
        result.committed = true;
        return result;
    }
    // Unlike SettingAIMKey, a refusal here leaves m_lastSliderIndex as it was.
    result.restoredComboItem = keptItem;
    result.messageText = std::string(kNoAimKeyEngineerText);
    return result;
}

std::optional<int> AimKey::slider_AIMChange(int value, int maximum, int shownIndex) {
    // The gesture turns the drag value into a stop, and only a stop different from the shown one
    // is reported.
    const int index = m_slider.drag(value, maximum, kSliderStops, shownIndex);
    if (index == shownIndex)
        return std::nullopt;
    return index;
}

AimKey::SliderRelease AimKey::slider_AIMMouseUp(int value, int maximum, int x, int width,
                                                const SlotNames& names) {
    SliderRelease release;
    const SliderGesture::Release settled = m_slider.release(value, maximum, kSliderStops, x, width);
    release.index = settled.stop;
    release.moveThumb = settled.clicked;
    // The comparison is against the last index actually set, not the shown one, so releasing on
    // the same stop sends nothing.
    if (settled.stop != m_lastSliderIndex) {
        m_lastSliderIndex = settled.stop;
        release.changed = true;
        release.setting = SettingAIMKey(settled.stop + 1, names);
    }
    return release;
}

} // namespace gm
