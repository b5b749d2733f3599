/*
 * Reads the [org] switches through one table of keys, where each entry holds either a number store
 * or a text store and, for numbers, the values a layout file may give. readProductSwitches walks
 * the table in order into a fresh result and stops at the first numeric key that fails.
 * productSwitchRange looks up the same table. readBuiltInProductSwitches runs the read over the
 * layout in force for the built-in resource.
 */
#include "skin/ProductSwitches.h"

#include "skin/AsciiCase.h"
#include "skin/LayoutFile.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace gm {
namespace {

// The default range, for keys that are stored raw or clamped by their own store, so every int is
// admitted.
constexpr SwitchRange kAnyInteger{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
constexpr SwitchRange kFlag{0, 1};

// One [org] key: exactly one of the two stores is set. The order of the table is the order of
// reading, which decides which key an error names when several are broken.

struct SwitchKey {
    std::string_view name;
    void (*storeNumber)(ProductSwitches&, int);
    void (*storeText)(ProductSwitches&, std::string);
    // Only numeric keys use this; text entries keep the default, and productSwitchRange never
    // returns it for them.
    SwitchRange range = kAnyInteger;
};

// Num_Mouse_Order is in the file but means nothing to the program, so it is not read.
constexpr SwitchKey kSwitchKeys[] = {
    {"Web_Enable", [](ProductSwitches& s, int v) { s.webEnable = v; }, nullptr, kFlag},
    {"Web", nullptr, [](ProductSwitches& s, std::string v) { s.web = std::move(v); }},
    {"Web_X", [](ProductSwitches& s, int v) { s.webX = v; }, nullptr},
    {"Web_Y", [](ProductSwitches& s, int v) { s.webY = v; }, nullptr},
    {"Rev_Manu_ID", [](ProductSwitches& s, int v) { s.revManuId = v; }, nullptr},
    {"Rev_Pro_ID", [](ProductSwitches& s, int v) { s.revProId = v; }, nullptr},
    {"Path", nullptr, [](ProductSwitches& s, std::string v) { s.path = std::move(v); }},
    {"TR_Enable", [](ProductSwitches& s, int v) { s.trEnable = v; }, nullptr, kFlag},
    {"BE_Enable", [](ProductSwitches& s, int v) { s.beEnable = v; }, nullptr, kFlag},
    {"GD_Enable", [](ProductSwitches& s, int v) { s.gdEnable = v; }, nullptr, kFlag},
    {"DPILED_Status", [](ProductSwitches& s, int v) { s.dpiLedStatus = v; }, nullptr, kFlag},
    {"Gun6_Num", [](ProductSwitches& s, int v) { s.gun6Num = std::clamp(v, 1, 2); }, nullptr},
    {"Gun7_Num", [](ProductSwitches& s, int v) { s.gun7Num = std::clamp(v, 1, 3); }, nullptr},
    {"Num_Order", [](ProductSwitches& s, int v) { s.numOrder = std::clamp(v, 0, 1); }, nullptr},
    {"IC_Config_Type",
     [](ProductSwitches& s, int v) { s.icConfigType = static_cast<IcConfigType>(v); }, nullptr,
     SwitchRange{0, 2}},
    {"Bar_Config_Type", [](ProductSwitches& s, int v) { s.barConfigType = v; }, nullptr, kFlag},
};

} // namespace

ProductSwitchesResult readProductSwitches(const IniFile& ini) {
    ProductSwitchesResult result;
    for (const SwitchKey& key : kSwitchKeys) {
        // Text keys cannot fail: whatever ini.text gives, empty included, is stored.
        if (key.storeText != nullptr) {
            key.storeText(result.switches, ini.text(kProductSwitchesSection, key.name));
            continue;
        }
        const IniIntResult number = ini.integer(kProductSwitchesSection, key.name);
        if (!number.ok()) {
            // Breaking leaves every later key at its initial value. Example: a missing Rev_Pro_ID
            // stores Web_Enable through Rev_Manu_ID, leaves Path and everything after it unread,
            // and the error names Rev_Pro_ID.
            result.error = number.error();
            break;
        }
        // No range check happens here; clamping lives in the store itself, so Gun7_Num 5 is stored
        // as 3, while Web_Enable 7 is stored as 7.
        key.storeNumber(result.switches, number.value());
    }
    return result;
}

std::optional<SwitchRange> productSwitchRange(std::string_view key) {
    for (const SwitchKey& known : kSwitchKeys) {
        // Names match ignoring ASCII case, so "web_enable" gives {0, 1}; text keys such as Web
        // give nothing.
        if (known.storeNumber != nullptr && equalsIgnoringAsciiCase(known.name, key))
            return known.range;
    }
    return std::nullopt;
}

ProductSwitchesResult readBuiltInProductSwitches() {
    return readProductSwitches(layoutInForce(kProductSwitchesResource));
}

} // namespace gm
