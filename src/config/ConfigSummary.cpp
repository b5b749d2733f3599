/*
 * Turns a MouseConfig into text: the product string, and a multi-line summary of report rate, CPI
 * levels, current CPI level and profile, LED setting, and every profile and combo key code. Field
 * values come from the decoded vendor and user working copies. Key codes come from the config's
 * function-code table, not from the image.
 */
#include "config/ConfigSummary.h"

#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"

#include <sstream>

namespace gm {

namespace {

constexpr int kReportRatesHz[] = {125, 250, 500, 1000};

// NT entries also show the LED count; an NT value with 8 LEDs and mode 2 reads "NT, 8 LEDs, mode
// 2".
std::string describeLed(std::uint8_t value) {
    const LEDTypeModeValue led = decodeLEDTypeMode(value);
    std::string text(ledTypeText(led.type));
    if (led.type == LedType::NT)
        text += ", " + std::to_string(led.ledCount) + " LEDs";
    return text + ", mode " + std::to_string(led.modeCode);
}

} // namespace

std::string productString(const VendorSection& vendor) {
    return fieldValue(vendor, vendor::kUSBDesc);
}

std::string describeConfig(const MouseConfig& config) {
    const VendorSection& vs = config.copies.vendor;
    const UserSection& us = config.copies.user;
    std::ostringstream out;
    out << "Report rate:     " << kReportRatesHz[optionItem(vs, vendor::kRepRate)] << " Hz\n";

    // The low three bits of CPISteps hold the number of levels minus one, so a stored 0x03 lists
    // four levels, and the loop runs 1 to 8 times.
    const unsigned levels = (fieldValue(vs, vendor::kCPISteps) & 0x07u) + 1;
    out << "CPI levels:     ";
    for (std::size_t level = 0; level < levels; ++level) {
        const std::uint8_t index = fieldValue(vs, vendor::kCPIValue[level]);
        out << ' ';
        // Indices past the value table are not read from it; they are shown as "(hidden)" for the
        // hidden-level marker and as "(invalid)" otherwise.
        if (index < vendor::kCPIValueTable.size())
            out << vendor::kCPIValueTable[index];
        else
            out << (index == vendor::kHiddenCPILevel ? "(hidden)" : "(invalid)");
    }
    // The stored level and profile are zero-based, and the summary shows them one-based.
    out << "\nCurrent CPI:     level " << fieldValue(us, user::kCurrentCPI) + 1 << '\n';
    out << "Current profile: " << fieldValue(us, user::kProfile) + 1 << '\n';
    out << "LED:             " << describeLed(fieldValue(us, user::kLEDTypeMode)) << '\n';

    for (std::size_t p = 0; p < layout::kProfileCount; ++p) {
        out << "Profile " << p + 1 << " keys: ";
        for (std::size_t k = 0; k < layout::kKeysPerProfile; ++k)
            out << ' ' << config.functionCodes[p * layout::kKeysPerProfile + k];
        out << '\n';
    }
    out << "Combo keys:     ";
    for (std::size_t c = 0; c < layout::kComboKeyCount; ++c)
        out << ' ' << config.functionCodes[layout::kProfileCount * layout::kKeysPerProfile + c];
    out << '\n';
    return out.str();
}

} // namespace gm
