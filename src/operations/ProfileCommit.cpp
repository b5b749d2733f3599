#include "operations/ProfileCommit.h"

#include "config/SectionChecksum.h"
#include "device/DeviceLink.h"

#include <algorithm>
#include <optional>
#include <span>

namespace gm {

namespace {

// Written to the profile byte before its real value to make the firmware reload the keys.
constexpr std::uint8_t kReloadProfilesValue = 15;

std::uint16_t address(const Region& region) {
    return static_cast<std::uint16_t>(region.offset);
}

// The fire-macro area, written after the fire-key block when a commit carries it.
struct AreaWrite {
    Region region;
    std::span<const std::uint8_t> bytes;
};

bool commit(DeviceLink& link, WorkingCopies& copies, bool withFireBlock,
            std::optional<AreaWrite> area = std::nullopt) {
    std::array<std::uint8_t, layout::kAllProfiles.length> staging{};
    for (std::size_t p = 0; p < layout::kProfileCount; ++p) {
        updateChecksum(copies.profiles[p]);
        std::copy(copies.profiles[p].begin(), copies.profiles[p].end(),
                  staging.begin() + static_cast<long>(p * layout::kProfileSectionLength));
    }
    const bool sent = link.WriteMemory(address(layout::kAllProfiles), staging);
    if (withFireBlock) {
        const FireKeyBlock fireStaging = copies.fireKeys;
        link.WriteMemory(address(layout::kFireKeyBlock), fireStaging);
    }
    if (area)
        link.WriteMemory(address(area->region), area->bytes);
    RefreshProfileParameter(link, copies);
    const auto profileByte = static_cast<std::uint8_t>(layout::kUserSection.offset);
    link.WriteSettingByte(profileByte, kReloadProfilesValue);
    link.WriteSettingByte(profileByte, copies.user[0]); // also hides the busy popup
    return sent;
}

} // namespace

bool RefreshProfileParameter(DeviceLink& link, WorkingCopies& copies) {
    UserSection staging{};
    // Without a mouse nothing was read: keep the copy rather than fill it with 0xFF.
    if (!link.ReadSettingBlock(address(layout::kUserSection), staging))
        return false;
    copies.user = staging;
    return true;
}

bool CommitProfiles(DeviceLink& link, WorkingCopies& copies) {
    return commit(link, copies, false);
}

bool CommitProfilesAndFireBlock(DeviceLink& link, WorkingCopies& copies) {
    return commit(link, copies, true);
}

bool CommitProfilesFireBlockAndArea(DeviceLink& link, WorkingCopies& copies, Region area,
                                    std::span<const std::uint8_t> areaBytes) {
    return commit(link, copies, true, AreaWrite{area, areaBytes});
}

} // namespace gm
