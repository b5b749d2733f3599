// Fire-macro records: a fire-macro file imported on the engineer page, and each record of the
// rebuilt area decoded for the fire-macro editor and scanned for the gun page.

#include "FuzzSupport.h"
#include "config/MouseConfig.h"
#include "macros/FireMacroArea.h"
#include "macros/FireMacroAreaRecord.h"
#include "macros/FireMacroCodec.h"
#include "macros/MacroLine.h"

#include <span>
#include <vector>

namespace {

// Works on the record in place inside config.copies, so what editGunField writes lands in the same
// vector whose size is checked at the end.
void readRecord(gm::MouseConfig& config, std::size_t r) {
    std::vector<std::uint8_t>& record = config.copies.fireMacros[r];
    const std::span<const std::uint8_t> bytes(record);

    gm::MacroWorkingList list;
    // When FireLength finds no length, the whole record is handed to the decoder.
    const std::size_t length = gm::FireLength(bytes).value_or(bytes.size());
    const gm::FireDecodeResult decoded = gm::DecodeFireMacro(bytes, length, list);
    gm::fuzz::check(decoded.read <= bytes.size(), "decoding stays inside the record");
    // The encoder gets a buffer of the record's size; its result is ignored, and only a memory
    // fault would count.
    std::vector<std::uint8_t> encoded(record.size());
    static_cast<void>(gm::EncodeFireMacro(list, encoded));

    // Each item position the scan reports, when present, must index into the record.
    const gm::FireRecordItems items = gm::scanFireRecord(bytes);
    for (const auto& at : {items.shotCountAt, items.moveAt, items.delayAt})
        gm::fuzz::check(!at || *at < bytes.size(), "items lie inside the record");
    // Only records that load as a gun column are edited, with the negative text "-300" written
    // into each of the four fields.
    if (auto column = gm::loadGunColumn(config.copies, r)) {
        for (const gm::GunField field :
             {gm::GunField::ShotCount, gm::GunField::X, gm::GunField::Y, gm::GunField::Delay})
            static_cast<void>(gm::editGunField(config.copies, *column, field, "-300"));
    }
    gm::fuzz::check(record.size() == config.table.fireMacroRecordLength,
                    "an edit keeps the record's size");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh config per chip, identified before the import, so each chip's table sets the sizes
    // and nothing from the other chip's run carries over.
    for (const gm::ChipVariant chip : {gm::ChipVariant::Chip7721B, gm::ChipVariant::Chip7723B}) {
        gm::MouseConfig config;
        config.identify(chip);
        const gm::FireMacroImport imported =
            gm::importFireMacros(std::span(data, size), config.copies, config.table);
        gm::fuzz::check(imported.bytes.size() == config.table.fireMacroArea.length,
                        "the rebuilt area has the chip's size");
        // Every record is read after the import, whatever the input held.
        for (std::size_t r = 0; r < config.copies.fireMacros.size(); ++r)
            readRecord(config, r);
    }
    return 0;
}
