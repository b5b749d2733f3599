/*
 * Builds the text of info --json by hand, one line per value, with every string escaped through
 * jsonString. The identity values come first, then the sections the last read replaced with
 * defaults. Next comes each setting field with the text get prints, then each profile's keys with
 * their stored code and function name. The session must already have found the mouse, since its
 * configuration, link and report are read directly.
 */
#include "cli/InfoJson.h"

#include "cli/CliSession.h"
#include "cli/SettingFields.h"
#include "config/ConfigSummary.h"
#include "config/FieldWriteText.h"
#include "operations/KeyAssignment.h"

#include <cstdio>

namespace gm::cli {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string infoJson(CliSession& session) {
    const MouseConfig& config = session.config();
    const NamingContext naming = session.naming();
    std::string out = "{\n";
    out += "  \"chip\": " + jsonString(config.ChipModel()) + ",\n";
    out += "  \"vendorId\": " + jsonString(hexWordText(session.link().vendorId())) + ",\n";
    out += "  \"productId\": " + jsonString(hexWordText(session.link().productId())) + ",\n";
    out += "  \"productString\": " + jsonString(productString(config.copies.vendor)) + ",\n";

    const ExtractReport& report = session.lastReport();
    std::string repaired;
    // Appends the quoted name of a failed section, with ", " before all but the first; when only
    // the vendor section and profile 2 failed, the array reads ["vendor", "profile2"].
    const auto addRepaired = [&repaired](bool failed, const std::string& name) {
        if (failed)
            repaired += (repaired.empty() ? "" : ", ") + jsonString(name);
    };
    addRepaired(report.vendorRepaired, "vendor");
    addRepaired(report.userRepaired, "user");
    for (std::size_t p = 0; p < report.profileRepaired.size(); ++p)
        addRepaired(report.profileRepaired[p], "profile" + std::to_string(p + 1));
    out += "  \"sectionsWithDefaults\": [" + repaired + "],\n";

    out += "  \"settings\": {\n";
    const auto fields = settingFields();
    // A comma follows each entry but the last, so the object stays valid JSON; the profile and key
    // loops below do the same.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += "    " + jsonString(fields[i].name) + ": " +
               jsonString(settingText(fields[i], config, naming)) +
               (i + 1 < fields.size() ? ",\n" : "\n");
    }
    out += "  },\n";

    out += "  \"profiles\": [\n";
    for (int profile = 1; profile <= 3; ++profile) {
        out += "    {\"profile\": " + std::to_string(profile) + ", \"keys\": [\n";
        for (int key = 1; key <= kProfileKeyCount; ++key) {
            // profileKeySlot maps a profile's key to a 1-based slot of functionCodes, hence the
            // dereference and the minus one for the index.
            const int slot = *profileKeySlot(profile, key);
            const std::string& code = config.functionCodes[static_cast<std::size_t>(slot - 1)];
            out += "      {\"key\": " + std::to_string(key) + ", \"code\": " + jsonString(code) +
                   ", \"function\": " + jsonString(FunctionCodeName(code, naming).name) + "}" +
                   (key < kProfileKeyCount ? ",\n" : "\n");
        }
        out += std::string("    ]}") + (profile < 3 ? ",\n" : "\n");
    }
    out += "  ]\n}\n";
    return out;
}

} // namespace gm::cli
