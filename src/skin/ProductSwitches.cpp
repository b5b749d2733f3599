#include "skin/ProductSwitches.h"

#include "skin/EmbeddedResources.h"

#include <algorithm>
#include <utility>

namespace gm {
namespace {

// One [org] key: exactly one of the two stores is set. The order of the table is the order of
// reading, which decides which key an error names when several are broken.
struct SwitchKey {
    std::string_view name;
    void (*storeNumber)(ProductSwitches&, int);
    void (*storeText)(ProductSwitches&, std::string);
};

// Num_Mouse_Order is in the file but means nothing to the program, so it is not read.
constexpr SwitchKey kSwitchKeys[] = {
    {"Web_Enable", [](ProductSwitches& s, int v) { s.webEnable = v; }, nullptr},
    {"Web", nullptr, [](ProductSwitches& s, std::string v) { s.web = std::move(v); }},
    {"Web_X", [](ProductSwitches& s, int v) { s.webX = v; }, nullptr},
    {"Web_Y", [](ProductSwitches& s, int v) { s.webY = v; }, nullptr},
    {"Rev_Manu_ID", [](ProductSwitches& s, int v) { s.revManuId = v; }, nullptr},
    {"Rev_Pro_ID", [](ProductSwitches& s, int v) { s.revProId = v; }, nullptr},
    {"Path", nullptr, [](ProductSwitches& s, std::string v) { s.path = std::move(v); }},
    {"TR_Enable", [](ProductSwitches& s, int v) { s.trEnable = v; }, nullptr},
    {"BE_Enable", [](ProductSwitches& s, int v) { s.beEnable = v; }, nullptr},
    {"GD_Enable", [](ProductSwitches& s, int v) { s.gdEnable = v; }, nullptr},
    {"DPILED_Status", [](ProductSwitches& s, int v) { s.dpiLedStatus = v; }, nullptr},
    {"Gun6_Num", [](ProductSwitches& s, int v) { s.gun6Num = std::clamp(v, 1, 2); }, nullptr},
    {"Gun7_Num", [](ProductSwitches& s, int v) { s.gun7Num = std::clamp(v, 1, 3); }, nullptr},
    {"Num_Order", [](ProductSwitches& s, int v) { s.numOrder = std::clamp(v, 0, 1); }, nullptr},
    {"IC_Config_Type",
     [](ProductSwitches& s, int v) { s.icConfigType = static_cast<IcConfigType>(v); }, nullptr},
    {"Bar_Config_Type", [](ProductSwitches& s, int v) { s.barConfigType = v; }, nullptr},
};

} // namespace

ProductSwitchesResult readProductSwitches(const IniFile& ini) {
    ProductSwitchesResult result;
    for (const SwitchKey& key : kSwitchKeys) {
        if (key.storeText != nullptr) {
            key.storeText(result.switches, ini.text(kProductSwitchesSection, key.name));
            continue;
        }
        const IniIntResult number = ini.integer(kProductSwitchesSection, key.name);
        if (!number.ok()) {
            result.error = number.error();
            break;
        }
        key.storeNumber(result.switches, number.value());
    }
    return result;
}

ProductSwitchesResult readBuiltInProductSwitches() {
    std::string_view text;
    if (const auto bytes = findResource(kProductSwitchesResource)) {
        text = std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    }
    return readProductSwitches(IniFile::parse(text));
}

} // namespace gm
