#pragma once

#include "config/WorkingCopies.h"

#include <cstdint>
#include <span>

namespace gm {

class DeviceLink;

// Reads the 28 user-section bytes back from the mouse over the working copy.
bool RefreshProfileParameter(DeviceLink& link, WorkingCopies& copies);

// Writes the three profiles (fresh checksums, one 147-byte run), reads the user section back
// and writes the profile byte first as 15, then as its value: that pair is what makes the mouse
// take up new key assignments.
bool CommitProfiles(DeviceLink& link, WorkingCopies& copies);

// As CommitProfiles, with the FireKeyBlock written right after the profiles.
bool CommitProfilesAndFireBlock(DeviceLink& link, WorkingCopies& copies);

// As CommitProfilesAndFireBlock, with `areaBytes` written at `area` right after the fire-key
// block (the gun page's fire-macro area).
bool CommitProfilesFireBlockAndArea(DeviceLink& link, WorkingCopies& copies, Region area,
                                    std::span<const std::uint8_t> areaBytes);

} // namespace gm
