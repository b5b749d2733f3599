/*
 * Reads one dialog group's layout keys from an INI section into a PageLayoutRead. Keys of other
 * groups are skipped. On the first failed integer the read returns with its error, and the values
 * already read stay in read.values.
 */
#include "shell/DialogLayoutPass.h"

namespace gm {

PageLayoutRead readDialogLayout(const IniFile& ini, std::string_view section, LayoutGroup group) {
    PageLayoutRead read;
    for (const LayoutKey& key : layoutKeys()) {
        if (key.group != group)
            continue;
        std::array<int, 3> values{};
        const bool colour = key.kind == LayoutKeyKind::Colour;
        // A colour key reads one integer per suffix in kColourChannelSuffixes, stored by channel
        // index. Any other key fills values[0] and leaves the other two at zero.
        const std::size_t channels = colour ? kColourChannelSuffixes.size() : 1;
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const std::string name =
                colour ? key.name + std::string(kColourChannelSuffixes[channel]) : key.name;
            const IniIntResult number = ini.integer(section, name);
            if (!number.ok()) {
                read.error = number.error();
                return read;
            }
            values[channel] = number.value();
        }
        read.values.set(key.name, values);
    }
    return read;
}

} // namespace gm
