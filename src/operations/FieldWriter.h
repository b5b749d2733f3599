#pragma once

#include "config/PatchLedBlockFields.h"
#include "config/SectionField.h"
#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"
#include "config/WorkingCopies.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace gm {

class DeviceLink;

enum class FieldWriteResult : std::uint8_t {
    Sent,       // stored in the working copy and every frame went out
    SendFailed, // stored; a frame did not go out (the pages do not report it)
    Suppressed, // BulkTransfer is set: nothing stored, nothing sent
    Rejected,   // nothing to store: an item or number the field does not have, a partial edit
};

// Stores one field in its working copy and sends it to the mouse at once.
//
// Every write first looks at the window's BulkTransfer flag (given by reference, so the writer
// always sees its current value): while a whole image is read, reset or loaded, refreshing the
// controls fires their change handlers, and those must neither store nor send.
//
// Single settings go out as WriteSetting frames at the field's image offset, followed by one
// WriteSetting of the section's fresh checksum byte (163 or 191): the mouse keeps that byte only
// as sent, and a stale one would cost the whole section at the next read (ChecksumFollowUp.h). The
// whole-block writes (WriteMemory, WriteMemoryChunked) leave the busy popup shown, as those
// transfers do; the caller's next step hides it.
class FieldWriter {
public:
    FieldWriter(DeviceLink& link, WorkingCopies& copies, const bool& bulkTransfer);

    // --- vendor section ----------------------------------------------------------------------
    // One byte, count 1 (sensor registers, LEDInit0/1, LEDModeMask, CPISteps, StepTime, ...).
    FieldWriteResult writeByte(ByteField<VendorSection> field, std::uint8_t value);
    // High byte, low byte, count 2 (Lower, Upper, LowerTime, UpperTime).
    FieldWriteResult writeWord(WordField<VendorSection> field, std::uint16_t value);
    // UsbVendorId / UsbProductId from their edit: sent only when it holds exactly four hex
    // digits, so nothing goes out while the user is still typing.
    FieldWriteResult writeUsbId(WordField<VendorSection> field, std::string_view editText);
    // A combo item of an option bit field; the option byte goes out whole, other bits kept.
    FieldWriteResult writeOption(const OptionField& field, int item);
    // A colour picked in the colour dialog: red, green, blue, count 3.
    FieldWriteResult writeColour(ColourField<VendorSection> field, ColourTriple colour);
    // Several colours in a row, each its own 3-byte write, then one checksum for all of them.
    FieldWriteResult writeColours(std::span<const ColourField<VendorSection>> fields);
    // One channel typed into its edit: that byte alone, count 1.
    FieldWriteResult writeColourChannel(ColourField<VendorSection> field, ColourChannel channel,
                                        std::uint8_t value);
    // CPI level 1-8: its CPIValues byte goes out whole, with the partner level's item (a combo
    // without selection, kNoItem, keeps that level hidden as 15).
    FieldWriteResult writeCPIValue(std::size_t level, int item, int partnerItem);
    // The product string, at most 16 characters of one byte, zero padded: five 3-byte writes
    // at 111, 114, 117, 120, 123 and one 1-byte write at 126.
    FieldWriteResult writeUSBDesc(std::string_view text);
    // All 164 bytes with a fresh checksum, as 3-byte WriteSetting frames from offset 0.
    FieldWriteResult writeVendorSection();

    // --- user section ------------------------------------------------------------------------
    // One byte, count 1 (ProfileByte, LEDTypeMode, CurrentCPI, ButtonEffect, GunParams bytes).
    FieldWriteResult writeByte(ByteField<UserSection> field, std::uint8_t value);
    FieldWriteResult writeLEDTypeMode(const LEDTypeModeValue& value);
    // The button-flash switch: ButtonEffect := item (0 or 1).
    FieldWriteResult writeButtonFlash(int item);
    // XOffset/YOffset number 1-10, as a two's-complement byte.
    FieldWriteResult writeGunOffset(GunAxis axis, std::size_t number, std::int8_t value);
    // ButtonEffect, GunParams 0-2, ProfileByte, each its own write, in that order.
    FieldWriteResult writeProfileSelection(const ProfileSelection& selection);
    // All 28 bytes with a fresh checksum, as 3-byte WriteSetting frames from offset 164.
    FieldWriteResult writeUserSection();

    // --- FireKeyBlock and PatchLedBlock ------------------------------------------------------
    // Vendor and product code into bytes 484 and 485, then the whole 12-byte block (the fire-key
    // parameters as they are) with WriteMemory.
    FieldWriteResult writeFactoryCodes(std::uint8_t vendorCode, std::uint8_t productCode);
    // The MCU LED items into the MCULedSection with a fresh checksum, then the whole 16-byte
    // block with WriteMemory. Whether the LED type is MCULED is the caller's question.
    FieldWriteResult writeMCULedSettings(const MCULedSettings& settings);

private:
    template <typename Field> static std::uint8_t settingOffset(const Field& field);
    FieldWriteResult sendByte(std::size_t imageOffset, std::uint8_t value);
    // A user-section byte stored and sent without the checksum that follows.
    FieldWriteResult storeAndSend(ByteField<UserSection> field, std::uint8_t value);
    // A colour sent from the working copy without the checksum that follows.
    FieldWriteResult sendColour(ColourField<VendorSection> field);
    // Sends the section's checksum after a setting write; a write that failed stays the result.
    FieldWriteResult withVendorChecksum(FieldWriteResult settingResult);
    FieldWriteResult withUserChecksum(FieldWriteResult settingResult);

    DeviceLink& m_link;
    WorkingCopies& m_copies;
    const bool& m_bulkTransfer;
};

} // namespace gm
