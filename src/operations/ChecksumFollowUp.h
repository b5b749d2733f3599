#pragma once

#include "config/WorkingCopies.h"

namespace gm {

class DeviceLink;

// The mouse stores a section's checksum byte only as it is sent, and a setting written on its own
// carries none: left like that, the section's checksum in the mouse goes stale and the next whole
// read throws the section away for defaults (a report rate set and the mouse restarted would come
// back as 1000 Hz). So a setting write into the vendor or user section is followed by the
// section's fresh checksum, one WriteSetting byte at the section's last offset, recomputed in the
// working copy first. Returns whether that frame went out.
bool sendSectionChecksum(DeviceLink& link, VendorSection& vendor);
bool sendSectionChecksum(DeviceLink& link, UserSection& user);

} // namespace gm
