/*
 * Reads page-layout numbers from an IniFile in layoutKeys() order into a map keyed
 * case-insensitively. The pass consults that same map for each key's Enable check as it goes. An
 * Enable key therefore gates only the keys that come after it in the table. The first integer read
 * that fails stops the pass, which returns the values read so far together with the error.
 */
#include "shell/PageLayoutPass.h"

#include "skin/LayoutFile.h"

namespace gm {

void PageLayoutValues::set(const std::string& name, std::array<int, 3> values) {
    // A second set under the same name overwrites the first, ignoring ASCII case.
    m_values[name] = values;
}

bool PageLayoutValues::has(std::string_view name) const {
    return m_values.find(std::string(name)) != m_values.end();
}

int PageLayoutValues::value(std::string_view name) const {
    const auto found = m_values.find(std::string(name));
    // Returns only the first slot, which is where integer keys live. Because an unread key gives
    // 0, enabled() is false for it.
    return found == m_values.end() ? 0 : found->second[0];
}

std::optional<LayoutColour> PageLayoutValues::colour(std::string_view stem) const {
    const auto found = m_values.find(std::string(stem));
    if (found == m_values.end())
        return std::nullopt;
    return LayoutColour{found->second[0], found->second[1], found->second[2]};
}

namespace {

bool isPageGroup(LayoutGroup group) {
    // Groups K, L and M are dialog keys, left to the dialogs' own reads.
    return group != LayoutGroup::K && group != LayoutGroup::L && group != LayoutGroup::M;
}

bool readsLedModeSet(LedModeKeySet set, IcConfigType icConfigType) {
    switch (set) {
    case LedModeKeySet::Both:
        return true;
    case LedModeKeySet::Plain:
        return icConfigType == IcConfigType::Only7721B;
    case LedModeKeySet::Chip7723:
        // Every chip type other than Only7721B reads the Chip7723 set.
        return icConfigType != IcConfigType::Only7721B;
    }
    // Reached only for a value outside the three named sets, which is then read.
    return true;
}

} // namespace

PageLayoutRead readPageLayout(const IniFile& ini, std::string_view section,
                              IcConfigType icConfigType) {
    PageLayoutRead read;
    for (const LayoutKey& key : layoutKeys()) {
        if (!isPageGroup(key.group) || !readsLedModeSet(key.ledModeSet, icConfigType))
            continue;
        // An Enable key this pass has not read yet counts as 0, so the gated key is skipped.
        if (!key.enableKey.empty() && !read.values.enabled(key.enableKey))
            continue;
        std::array<int, 3> values{};
        if (key.kind == LayoutKeyKind::Colour) {
            for (std::size_t channel = 0; channel < kColourChannelSuffixes.size(); ++channel) {
                // Each channel is its own ini key: the stem followed by that channel's suffix.
                const IniIntResult number =
                    ini.integer(section, key.name + std::string(kColourChannelSuffixes[channel]));
                if (!number.ok()) {
                    // Stops at the first failure and keeps the partial values.
                    read.error = number.error();
                    return read;
                }
                values[channel] = number.value();
            }
        } else {
            const IniIntResult number = ini.integer(section, key.name);
            if (!number.ok()) {
                read.error = number.error();
                return read;
            }
            values[0] = number.value();
        }
        // A colour is stored under its stem. An integer key is stored under its name, with slots 1
        // and 2 left at 0.
        read.values.set(key.name, values);
    }
    return read;
}

IniFile builtInPageLayout(int layoutIndex) {
    return layoutInForce(layoutSectionName(layoutIndex));
}

} // namespace gm
