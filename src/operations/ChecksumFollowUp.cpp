/*
 * Both overloads share one template that reads the section's placement at compile time, so a
 * section reaching past offset 255 fails to build.
 */
#include "operations/ChecksumFollowUp.h"

#include "config/SectionChecksum.h"
#include "config/SectionField.h"
#include "device/DeviceLink.h"

namespace gm {

namespace {

template <typename Section> bool sendChecksumOf(DeviceLink& link, Section& section) {
    constexpr Region region = SectionPlacement<Section>::region;
    static_assert(region.end() <= 256, "WriteSetting offsets are one byte");
    // The checksum is refreshed before section.back() is read, because that last byte is what goes
    // to offset region.end() - 1.
    updateChecksum(section);
    return link.WriteSettingByte(static_cast<std::uint8_t>(region.end() - 1), section.back());
}

} // namespace

bool sendSectionChecksum(DeviceLink& link, VendorSection& vendor) {
    return sendChecksumOf(link, vendor);
}

bool sendSectionChecksum(DeviceLink& link, UserSection& user) {
    return sendChecksumOf(link, user);
}

} // namespace gm
