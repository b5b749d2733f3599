#pragma once

#include "config/FieldWriteText.h"
#include "config/LightingModel.h"
#include "config/MouseConfig.h"
#include "operations/FieldWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gm {

class BusyIndicator;
class DeviceLink;

// The firmware's copy of the MCU LED strip settings in XDATA: writing them there makes the strip
// change at once, without waiting for the next start.
inline constexpr std::uint16_t kMCULedStepXData = 0x07C4;
inline constexpr std::uint16_t kMCULedControlXData = 0x07C5;

// A mode-enable click: the mask written, and the mode written after it when the selected mode
// was switched off.
struct ModeChecksWrite {
    ModeMaskEdit edit;
    FieldWriteResult mask = FieldWriteResult::Rejected;
    std::optional<FieldWriteResult> mode; // set when the selection moved
};

// A change of LED type (engineer page only): the mask and mode written for the new type. The
// type is then the coded defaults' type, so the whole-image reset that must follow
// (ConfigReset::TLDefaultParameter) writes that type's defaults.
struct LedTypeChange {
    FieldWriteResult mask = FieldWriteResult::Rejected;
    FieldWriteResult mode = FieldWriteResult::Rejected;
};

// An edit's text after its change handler: the value sent (none: nothing sent), the text to show.
template <typename T> struct EditWrite {
    EditValue<T> edit;
    FieldWriteResult result = FieldWriteResult::Rejected;
};

// What the lighting controls of both pages send. Every write follows the field-write sequence:
// nothing at all while BulkTransfer is set, the working copy changed, then the frames. The type,
// mode and mask come from the working copy, which is what both pages show.
class LightingWriter {
public:
    LightingWriter(MouseConfig& config, DeviceLink& link, BusyIndicator& busy,
                   const bool& bulkTransfer);

    // The LED type and LEDTypeMode byte of the working copy.
    [[nodiscard]] LedType ledType() const;
    [[nodiscard]] std::uint8_t ledTypeMode() const;
    [[nodiscard]] ModeChecks modeChecks() const;
    // The list position of the stored mode; none for a code the type does not have.
    [[nodiscard]] std::optional<int> selectedListPosition() const;

    // --- modes ---------------------------------------------------------------------------------
    // RGBMode_Image_OnClick / RGBMode_OnClick: skinned radio k. LEDTypeMode keeps its high four
    // bits and takes mode k - 1 (MCULED: k). Rejected for a mode the type does not have.
    FieldWriteResult chooseModeRadio(int radio);
    // cb_BreModeChange: list position p, with the NT LED count the working copy holds.
    // Rejected for a "------" entry.
    FieldWriteResult chooseModeListPosition(int position);
    // cb_LEDNumChange: NT only, the selected mode with count item 0..7 ("1".."8").
    FieldWriteResult chooseNtLedCount(int countItem);
    // TLRefreshBreathMode: the ticks of cb_Mode0..6 make the new LEDModeMask, which is sent; when
    // the selected mode is among those switched off, the first enabled mode is sent after it.
    ModeChecksWrite setModeChecks(const ModeChecks& checks);
    // cb_LEDModeChange, first step: every mode of the new type enabled and sent, then the type's
    // default mode (NT with cb_LEDNum item countItem). The type becomes the coded defaults' type
    // even while BulkTransfer is set.
    LedTypeChange changeLedType(LedType type, int countItem);

    // --- speed ---------------------------------------------------------------------------------
    // FallTime_OnClick and the speed slider: StepTime = 55 - 5 L is stored and sent; when that
    // changes the value edt_StepTime shows, its change handler sends it once more. A view that
    // mirrors edt_StepTime sets it without its own handler.
    FieldWriteResult selectSpeedLevel(int level);
    // edt_StepTimeChange: the typed StepTime (above 255 becomes "255"); an empty or non-numeric
    // text sends nothing.
    EditWrite<std::uint8_t> typeStepTime(std::string_view text);
    // edt_Lower / edt_Upper / edt_LowerTime / edt_UpperTime: above 65535 becomes "65535".
    EditWrite<std::uint16_t> typeBreathingValue(WordField<VendorSection> field,
                                                std::string_view text);

    // --- MCU LED strip -------------------------------------------------------------------------
    // cb_MCULEDNumChange (MCULED only, else Rejected): the items into the MCULedSection with a
    // fresh checksum, the 16-byte PatchLedBlock with WriteMemory at 1008, then the step and control
    // bytes to XDATA 0x07C4 and 0x07C5, under the busy popup from first frame to last.
    FieldWriteResult applyMCULed(const MCULedSettings& settings);
    // The items the MCU controls show for the working copy; an item the stored byte has none for
    // keeps `current`'s item.
    [[nodiscard]] MCULedSettings mcuLedItems(const MCULedSettings& current) const;

    // --- colours -------------------------------------------------------------------------------
    // A colour chosen in the colour dialog for Col<n> (1..10): each channel edit whose value
    // changes sends its byte, then the three bytes go out together.
    FieldWriteResult pickColour(std::size_t n, ColourTriple colour);
    // A channel typed into edt_Col<n>R/G/B: above 255 becomes "255".
    EditWrite<std::uint8_t> typeColourChannel(std::size_t n, ColourChannel channel,
                                              std::string_view text);

private:
    FieldWriteResult writeLEDTypeModeByte(std::uint8_t value);

    MouseConfig& m_config;
    DeviceLink& m_link;
    BusyIndicator& m_busy;
    const bool& m_bulkTransfer;
    FieldWriter m_writer;
};

} // namespace gm
