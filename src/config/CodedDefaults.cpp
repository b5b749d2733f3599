/*
 * Builds the coded default contents of the vendor, user and profile sections and of the
 * FireKeyBlock, and assembles them into a whole configuration image. Each fill routine writes into
 * a working copy and leaves the checksum to its caller. buildCodedDefaultImage starts from an
 * all-0xFF image, fills a zeroed copy of each section, updates its checksum and only then copies
 * it into place, so the image carries valid checksums. The LED type and package in the
 * DefaultsContext choose between byte variants, and the USB identity fills the first four vendor
 * bytes. The file also maps LED types to and from their texts.
 */
#include "config/CodedDefaults.h"

#include "config/SectionChecksum.h"

#include <algorithm>
#include <cstring>

namespace gm {

namespace {

using Bytes = std::initializer_list<std::uint8_t>;

// Copies the listed bytes into target starting at offset; the caller must keep offset plus the
// list length within the container, since no bound is checked here.
template <typename Container> void put(Container& target, std::size_t offset, Bytes bytes) {
    std::copy(bytes.begin(), bytes.end(), target.begin() + static_cast<long>(offset));
}

// Sensor registers and option bytes 8-39, the same for every LED type.
constexpr std::uint8_t kVendorBytes8to39[] = {
    0xAF, 0x20, 0x35, 0x29, 0x10, 0x30, 0x1A, 0x00, 0x00, 0x45, 0x02, 0xEF, 0x10, 0xEF, 0x10, 0xEF,
    0x10, 0xFF, 0x10, 0x50, 0x03, 0x01, 0x02, 0x48, 0x96, 0xFA, 0x20, 0x1E, 0x02, 0x01, 0x20, 0x00};

// Col1..Col10 as R, G, B.
constexpr std::uint8_t kBasicColours[30] = {
    0xFF, 0x00, 0x00, 0xFF, 0x80, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF,
    0x00, 0xFF, 0x80, 0x00, 0xFF, 0xFF, 0x80, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};

// CPICol1..CPICol8 as R, G, B.
constexpr std::uint8_t kCpiColours[24] = {0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x80,
                                          0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x80, 0xFF,
                                          0x00, 0xFF, 0x80, 0x00, 0xFF, 0x00, 0x00, 0xFF};

// The array holds the 16 characters plus the literal's terminator; the static_assert pins the text
// length, so the 16-byte copy into the vendor section takes exactly the characters and leaves the
// terminator out.
constexpr char kProductString[] = "HID Gaming mouse"; // exactly 16 characters, no terminator
static_assert(sizeof(kProductString) - 1 == 16);

// Profile keys 1-12, in storage order.
constexpr std::uint8_t kProfileCodes[48] = {
    0x01, 0x01, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x06, 0x12, 0x00, 0x10, 0x01, 0x02, 0x00, 0x00,
    0x01, 0x10, 0x00, 0x00, 0x02, 0x08, 0x07, 0x00, 0x01, 0x04, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00,
    0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

constexpr std::uint8_t kFireKeyDefaults[12] = {0xFF, 0xFF, 0x01, 0x00, 0x3C, 0x03,
                                               0x00, 0x78, 0x07, 0x00, 0xC8, 0xE0};

constexpr std::size_t kFireMacroClearLength = 24;

} // namespace

// The match is exact and case-sensitive, so "rgb" or " RGB" give Unknown.
LedType ledTypeFromText(std::string_view text) {
    if (text == "RGB")
        return LedType::RGB;
    if (text == "Sync")
        return LedType::Sync;
    if (text == "NT")
        return LedType::NT;
    if (text == "MCULED")
        return LedType::MCULED;
    return LedType::Unknown;
}

// Unknown falls through to the empty text, so a round trip through ledTypeFromText gives the text
// back only for the four known names.
std::string_view ledTypeText(LedType type) {
    switch (type) {
    case LedType::RGB:
        return "RGB";
    case LedType::Sync:
        return "Sync";
    case LedType::NT:
        return "NT";
    case LedType::MCULED:
        return "MCULED";
    case LedType::Unknown:
        break;
    }
    return "";
}

void fillVendorDefaults(VendorSection& s, const DefaultsContext& context) {
    const LedType led = context.ledType;
    // The USB IDs are stored high byte first: vendor 0x1209 becomes 0x12, 0x09 at bytes 0-1, and
    // the product ID follows at bytes 2-3.
    put(s, 0,
        {static_cast<std::uint8_t>(context.vendorId >> 8),
         static_cast<std::uint8_t>(context.vendorId & 0xFF),
         static_cast<std::uint8_t>(context.productId >> 8),
         static_cast<std::uint8_t>(context.productId & 0xFF), 0xBF});

    switch (led) {
    case LedType::Sync:
        put(s, 5, {0x3F, 0x7F, 0xBF});
        break;
    case LedType::NT:
    case LedType::MCULED:
        put(s, 5, {0x3F, 0x7F, 0xCF});
        break;
    default:
        put(s, 5, {0xFF, 0x7F, 0x7F});
        break;
    }
    std::copy(std::begin(kVendorBytes8to39), std::end(kVendorBytes8to39), s.begin() + 8);

    // Bytes 40-41 are written only for a selected package; with PackageSelection::None they keep
    // whatever the section held before the call.
    if (context.package == PackageSelection::VEzodLed)
        put(s, 40, {0x06, 0x87});
    else if (context.package == PackageSelection::RgbLed)
        put(s, 40, {0x10, 0xE0});

    switch (led) {
    case LedType::Sync:
        s[42] = 0x05;
        break;
    case LedType::NT:
        s[42] = 0x37;
        break;
    case LedType::MCULED:
        s[42] = 0x7F;
        break;
    default:
        s[42] = 0x3F;
        break;
    }
    put(s, 43, {0x03, 0x64, 0x98, 0x00, 0x00});

    switch (led) {
    case LedType::Sync:
        put(s, 48, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x64, 0x6D, 0x60, 0x08});
        break;
    case LedType::NT:
    case LedType::MCULED:
        put(s, 48, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x64, 0x00, 0x64, 0x08});
        break;
    default:
        put(s, 48, {0x01, 0x00, 0x80, 0x00, 0x00, 0x64, 0x00, 0x64, 0x08});
        break;
    }

    // A synchronised LED strip keeps the colours it has.
    if (led != LedType::Sync) {
        // The colour tables are placed back to back: Col1..Col10 take bytes 57-86 and
        // CPICol1..CPICol8 take bytes 87-110, ending right where the product string starts at 111.
        std::copy(std::begin(kBasicColours), std::end(kBasicColours), s.begin() + 57);
        std::copy(std::begin(kCpiColours), std::end(kCpiColours), s.begin() + 87);
    }
    std::memcpy(s.data() + 111, kProductString, 16);

    // The combo-key area up to byte 162 is cleared first, so the one preset written below is its
    // only non-zero code. Combo key 3 is the third four-byte code, at kComboKeysOffset + 8.
    std::fill(s.begin() + layout::kComboKeysOffset, s.begin() + 163, std::uint8_t{0});
    put(s, layout::kComboKeysOffset + 8, {0x08, 0x01, 0x00, 0x00}); // combo key 3
}

void fillUserDefaults(UserSection& s, const DefaultsContext& context) {
    // Every byte but the last is zeroed, and the last keeps its prior value. Bytes 1-3 are then
    // set, with byte 1 depending on the LED type.
    std::fill(s.begin(), s.end() - 1, std::uint8_t{0});
    switch (context.ledType) {
    case LedType::Sync:
        s[1] = 0x42;
        break;
    case LedType::NT:
        s[1] = 0xF5;
        break;
    case LedType::MCULED:
        s[1] = 0x81;
        break;
    default:
        s[1] = 0x05;
        break;
    }
    s[2] = 0x01;
    s[3] = 0x01;
}

void fillProfileDefaults(ProfileSection& s, const DefaultsContext& context) {
    // Both packages share the same key layout; without a package nothing is known.
    if (context.package == PackageSelection::None)
        return;
    // The 48 bytes are twelve four-byte key codes; the rest of the section is not touched.
    std::copy(std::begin(kProfileCodes), std::end(kProfileCodes), s.begin());
}

void fillFireKeyDefaults(FireKeyBlock& block) {
    std::copy(std::begin(kFireKeyDefaults), std::end(kFireKeyDefaults), block.begin());
}

// Because the count is capped at the record size, records shorter than 24 bytes are zeroed whole
// and empty records are left alone.
void clearFireMacroTable(std::array<std::vector<std::uint8_t>, layout::kFireMacroCount>& records) {
    for (auto& record : records)
        std::fill_n(record.begin(), std::min(kFireMacroClearLength, record.size()),
                    std::uint8_t{0});
}

ConfigImage buildCodedDefaultImage(const DefaultsContext& context) {
    ConfigImage image;
    // Pre-filling with 0xFF leaves every region that no step below writes at 0xFF.
    image.fill(0xFF);

    // Each working copy is value-initialised to zero. Bytes a fill routine skips therefore reach
    // the image as zero rather than 0xFF: bytes 40-41 with no package, the colours of a Sync LED,
    // and a whole profile with no package.
    VendorSection vendor{};
    fillVendorDefaults(vendor, context);
    // The checksum must be computed after filling and before copying; copying first would put a
    // stale checksum into the image.
    updateChecksum(vendor);
    std::copy(vendor.begin(), vendor.end(), image.begin());

    UserSection user{};
    fillUserDefaults(user, context);
    updateChecksum(user);
    std::copy(user.begin(), user.end(), image.begin() + layout::kUserSection.offset);

    // Every profile section gets the same default key codes and its own checksum.
    for (const Region& region : layout::kProfileSections) {
        ProfileSection profile{};
        fillProfileDefaults(profile, context);
        updateChecksum(profile);
        std::copy(profile.begin(), profile.end(), image.begin() + static_cast<long>(region.offset));
    }

    FireKeyBlock fireKeys{};
    fillFireKeyDefaults(fireKeys);
    // The FireKeyBlock has no checksum and is copied exactly as filled; its last default byte
    // lands on the image marker.
    std::copy(fireKeys.begin(), fireKeys.end(), image.begin() + layout::kFireKeyBlock.offset);

    // An empty macro directory.
    std::fill_n(image.begin() + layout::kMacro7790Block.offset, layout::kMacro7790Block.length,
                std::uint8_t{0});
    return image;
}

} // namespace gm
