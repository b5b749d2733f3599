// The layout INI reader: any text, read as the window reads its layouts and product switches.

#include "FuzzSupport.h"
#include "skin/IniFile.h"
#include "skin/LayoutKeys.h"
#include "skin/ProductSwitches.h"

#include <string>
#include <string_view>

namespace {

// Any byte up to 0x20, space or control character, is blank; the unsigned cast keeps bytes above
// 0x7F from turning negative and reading as blank.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// One layout section read every way the window reads it: kept values, the layout check for each of
// the three chip types, and each layout key as integer and text.
void readSection(const gm::IniFile& ini, const std::string& section) {
    static_cast<void>(gm::readLayoutKeptValues(ini, section));
    for (const gm::IcConfigType type :
         {gm::IcConfigType::BothChips, gm::IcConfigType::Only7721B, gm::IcConfigType::Only7723B}) {
        if (const auto error = gm::checkLayout(ini, section, type))
            static_cast<void>(error->message());
    }
    for (const gm::LayoutKey& key : gm::layoutKeys()) {
        const gm::IniIntResult number = ini.integer(section, key.name);
        // Building an error's message runs its formatting code on the fuzzed text.
        if (!number.ok())
            static_cast<void>(number.error()->message());
        const std::string value = ini.text(section, key.name);
        // A value must come back trimmed at both ends whether or not it read as an integer.
        gm::fuzz::check(value.empty() || (!isBlank(value.front()) && !isBlank(value.back())),
                        "values are trimmed of blanks and control characters");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const gm::IniFile ini = gm::IniFile::parse(text);
    const gm::ProductSwitchesResult switches = gm::readProductSwitches(ini);
    if (!switches.ok())
        static_cast<void>(switches.error->message());
    // Layouts 1 to 3 are read from the same parse, after the product switches.
    for (int layout = 1; layout <= 3; ++layout)
        readSection(ini, gm::layoutSectionName(layout));
    return 0;
}
