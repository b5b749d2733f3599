/*
 * Stores single settings in the working copies and sends them to the mouse. Each public write
 * follows the same order. It first checks the bulk-transfer flag, returning Suppressed before
 * anything is stored. Next it validates the input, returning Rejected. Then it stores into the
 * working copy, sends from the stored bytes, and finishes with one section checksum through
 * `withVendorChecksum` or `withUserChecksum`. Multi-frame writes fold their results with
 * `combined`, so every frame is still sent but the first failure is what gets reported.
 * Whole-block writes refresh the checksum inside the block instead of sending it separately.
 */
#include "operations/FieldWriter.h"

#include "config/FieldWriteText.h"
#include "config/FireKeyBlockFields.h"
#include "config/SectionChecksum.h"
#include "device/DeviceLink.h"
#include "operations/ChecksumFollowUp.h"

namespace gm {

namespace {

// WriteSetting carries at most three bytes, so the 16-byte product string goes out as five
// full frames and a last one-byte frame.
constexpr std::size_t kSettingChunk = 3;
// 16 / 3 gives 5 full frames with 1 byte left. The assertion ties the loop count and the final
// one-byte send in `writeUSBDesc` to that split.
constexpr std::size_t kUSBDescFullChunks = vendor::kUSBDesc.length / kSettingChunk;
static_assert(kUSBDescFullChunks == 5 && vendor::kUSBDesc.length % kSettingChunk == 1);

constexpr FieldWriteResult resultOf(bool sent) {
    return sent ? FieldWriteResult::Sent : FieldWriteResult::SendFailed;
}

// Keeps the first non-Sent result. For example, (Sent, SendFailed) gives SendFailed and
// (SendFailed, Sent) gives SendFailed. The second argument is always evaluated, so callers still
// send each frame.
constexpr FieldWriteResult combined(FieldWriteResult first, FieldWriteResult second) {
    return first == FieldWriteResult::Sent ? second : first;
}

} // namespace

FieldWriter::FieldWriter(DeviceLink& link, WorkingCopies& copies, const bool& bulkTransfer)
    : m_link(link), m_copies(copies), m_bulkTransfer(bulkTransfer) {}

template <typename Field> std::uint8_t FieldWriter::settingOffset(const Field& field) {
    // The user section ends last, at or below 256, so every field offset in either section fits
    // the one-byte cast.
    static_assert(layout::kUserSection.end() <= 256, "WriteSetting offsets are one byte");
    return static_cast<std::uint8_t>(imageOffset(field));
}

FieldWriteResult FieldWriter::sendByte(std::size_t offset, std::uint8_t value) {
    return resultOf(m_link.WriteSettingByte(static_cast<std::uint8_t>(offset), value));
}

// A setting the mouse did not take gets no checksum: one that counted it would be wrong there.
FieldWriteResult FieldWriter::withVendorChecksum(FieldWriteResult settingResult) {
    // Suppressed and Rejected also pass through unchanged, with no checksum sent.
    if (settingResult != FieldWriteResult::Sent)
        return settingResult;
    return resultOf(sendSectionChecksum(m_link, m_copies.vendor));
}

FieldWriteResult FieldWriter::withUserChecksum(FieldWriteResult settingResult) {
    if (settingResult != FieldWriteResult::Sent)
        return settingResult;
    return resultOf(sendSectionChecksum(m_link, m_copies.user));
}

// --- vendor section --------------------------------------------------------------------------

FieldWriteResult FieldWriter::writeByte(ByteField<VendorSection> field, std::uint8_t value) {
    // Checked before the store, so a suppressed write leaves the working copy unchanged.
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    storeField(m_copies.vendor, field, value);
    return withVendorChecksum(sendByte(imageOffset(field), value));
}

FieldWriteResult FieldWriter::writeWord(WordField<VendorSection> field, std::uint16_t value) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    storeField(m_copies.vendor, field, value);
    return withVendorChecksum(resultOf(m_link.WriteSettingWord(settingOffset(field), value)));
}

FieldWriteResult FieldWriter::writeUsbId(WordField<VendorSection> field,
                                         std::string_view editText) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // A partial or non-hex edit is Rejected before anything is stored.
    const std::optional<std::uint16_t> id = parseUsbIdEdit(editText);
    if (!id)
        return FieldWriteResult::Rejected;
    return writeWord(field, *id);
}

FieldWriteResult FieldWriter::writeOption(const OptionField& field, int item) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    const std::optional<std::uint8_t> stored = optionStoredValue(field, item);
    if (!stored)
        return FieldWriteResult::Rejected;
    // Only the field's bits are stored; the byte sent is read back from the working copy, so the
    // other bits in it go out as currently held.
    storeField(m_copies.vendor, field.bits, *stored);
    return withVendorChecksum(
        sendByte(imageOffset(field.bits), m_copies.vendor[field.bits.offset]));
}

FieldWriteResult FieldWriter::writeColour(ColourField<VendorSection> field, ColourTriple colour) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    storeField(m_copies.vendor, field, colour);
    return withVendorChecksum(sendColour(field));
}

FieldWriteResult FieldWriter::writeColours(std::span<const ColourField<VendorSection>> fields) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    FieldWriteResult result = FieldWriteResult::Sent;
    // Colours are not stored here; each is sent as the working copy already holds it, and one
    // checksum follows them all.
    for (const ColourField<VendorSection>& field : fields)
        result = combined(result, sendColour(field));
    return withVendorChecksum(result);
}

FieldWriteResult FieldWriter::sendColour(ColourField<VendorSection> field) {
    // Reads from the working copy, which is why `writeColour` stores before sending.
    const ColourTriple colour = fieldValue(m_copies.vendor, field);
    return resultOf(m_link.WriteSetting(settingOffset(field), colour.red, colour.green, colour.blue,
                                        kSettingChunk));
}

FieldWriteResult FieldWriter::writeColourChannel(ColourField<VendorSection> field,
                                                 ColourChannel channel, std::uint8_t value) {
    // The channel's enum value is the byte's position within the field. Going through `writeByte`
    // stores that byte, sends it and adds the checksum.
    return writeByte(ByteField<VendorSection>{field.offset + static_cast<std::size_t>(channel)},
                     value);
}

FieldWriteResult FieldWriter::writeCPIValue(std::size_t level, int item, int partnerItem) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // Levels are 1-based: 0 or anything above `kCPILevelCount` is Rejected before the table is
    // indexed with `level - 1`.
    if (level < 1 || level > vendor::kCPILevelCount)
        return FieldWriteResult::Rejected;
    const ByteField<VendorSection> byte{vendor::kCPIValue[level - 1].offset};
    return writeByte(byte, cpiValuesByte(level, item, partnerItem));
}

FieldWriteResult FieldWriter::writeUSBDesc(std::string_view text) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // Frames are built from the stored bytes, not from `text`, so any zero padding `storeField`
    // wrote is sent as well.
    storeField(m_copies.vendor, vendor::kUSBDesc, text);
    const VendorSection& section = m_copies.vendor;
    FieldWriteResult result = FieldWriteResult::Sent;
    std::size_t offset = vendor::kUSBDesc.offset;
    // The section is indexed with the same offset sent to the mouse. After five steps of 3,
    // `offset` points at the last byte, 126 in the header's numbering.
    for (std::size_t chunk = 0; chunk < kUSBDescFullChunks; ++chunk, offset += kSettingChunk)
        result = combined(result, resultOf(m_link.WriteSetting(
                                      static_cast<std::uint8_t>(offset), section[offset],
                                      section[offset + 1], section[offset + 2], kSettingChunk)));
    return withVendorChecksum(combined(result, sendByte(offset, section[offset])));
}

FieldWriteResult FieldWriter::writeVendorSection() {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // The checksum is refreshed in the working copy and travels inside the section, so no separate
    // checksum write follows.
    updateChecksum(m_copies.vendor);
    return resultOf(m_link.WriteMemoryChunked(
        static_cast<std::uint16_t>(layout::kVendorSection.offset), m_copies.vendor));
}

// --- user section ----------------------------------------------------------------------------

FieldWriteResult FieldWriter::writeByte(ByteField<UserSection> field, std::uint8_t value) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // Unlike the vendor `writeByte`, the store and send sit in `storeAndSend`, which
    // `writeProfileSelection` reuses without the checksum.
    return withUserChecksum(storeAndSend(field, value));
}

FieldWriteResult FieldWriter::storeAndSend(ByteField<UserSection> field, std::uint8_t value) {
    storeField(m_copies.user, field, value);
    return sendByte(imageOffset(field), value);
}

FieldWriteResult FieldWriter::writeLEDTypeMode(const LEDTypeModeValue& value) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    const std::optional<std::uint8_t> stored = encodeLEDTypeMode(value);
    if (!stored)
        return FieldWriteResult::Rejected;
    return writeByte(user::kLEDTypeMode, *stored);
}

FieldWriteResult FieldWriter::writeButtonFlash(int item) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // Only items 0 and 1 are accepted.
    if (item < 0 || item > 1)
        return FieldWriteResult::Rejected;
    return writeByte(user::kButtonEffect, static_cast<std::uint8_t>(item));
}

FieldWriteResult FieldWriter::writeGunOffset(GunAxis axis, std::size_t number, std::int8_t value) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // An axis and number with no field yields nothing and is Rejected.
    const std::optional<ByteField<UserSection>> field = gunOffsetField(axis, number);
    if (!field)
        return FieldWriteResult::Rejected;
    return writeByte(*field, gunOffsetByte(value));
}

FieldWriteResult FieldWriter::writeProfileSelection(const ProfileSelection& selection) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // Five bytes, then one checksum for all of them.
    FieldWriteResult result = storeAndSend(user::kButtonEffect, selection.buttonEffect);
    // Every byte is stored and sent even after a failed one. A failure anywhere makes the result
    // non-Sent, which also skips the checksum.
    for (std::size_t i = 0; i < user::kGunParams.size(); ++i)
        result = combined(result, storeAndSend(user::kGunParams[i], selection.gunParams[i]));
    return withUserChecksum(
        combined(result, storeAndSend(user::kProfileByte, selection.profileByte)));
}

FieldWriteResult FieldWriter::writeUserSection() {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // As for the vendor section, the fresh checksum goes out inside the block.
    updateChecksum(m_copies.user);
    return resultOf(m_link.WriteMemoryChunked(
        static_cast<std::uint16_t>(layout::kUserSection.offset), m_copies.user));
}

// --- FireKeyBlock and PatchLedBlock ----------------------------------------------------------

FieldWriteResult FieldWriter::writeFactoryCodes(std::uint8_t vendorCode, std::uint8_t productCode) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // Only the two code bytes change. The whole block, fire-key parameters included, is sent as
    // held, with no checksum follow-up.
    storeField(m_copies.fireKeys, firekey::kVendorCode, vendorCode);
    storeField(m_copies.fireKeys, firekey::kProductCode, productCode);
    return resultOf(m_link.WriteMemory(static_cast<std::uint16_t>(layout::kFireKeyBlock.offset),
                                       m_copies.fireKeys));
}

FieldWriteResult FieldWriter::writeMCULedSettings(const MCULedSettings& settings) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // A false return gives Rejected and nothing is sent.
    if (!applyMCULedSettings(m_copies.patchLed, settings))
        return FieldWriteResult::Rejected;
    return resultOf(m_link.WriteMemory(static_cast<std::uint16_t>(layout::kPatchLedBlock.offset),
                                       m_copies.patchLed));
}

} // namespace gm
