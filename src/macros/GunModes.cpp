/*
 * Holds the fixed table of the seven guns. From it the file derives the 4-byte gun code, the
 * record count, the name key, and the mappings from record to gun and from column to record. Each
 * gun-number lookup goes through gunDefinition, which rejects numbers outside 1..7, so the others
 * then give 0, empty text or nothing.
 */
#include "macros/GunModes.h"

#include <algorithm>
#include <array>

namespace gm {

namespace {

// Guns 1-5 play one record each; gun 6 plays records 5 and 6 (mode pictures 1 and 2), gun 7
// records 7, 8 and 9 (mode pictures 3, 4 and 5).
constexpr std::array<GunDefinition, gun::kGunCount> kGuns{{
    {0, 1, 0, 0},
    {1, 1, 0, 0},
    {2, 1, 0, 0},
    {3, 1, 0, 0},
    {4, 1, 0, 0},
    {5, 2, 1, 2},
    {7, 3, 3, 3},
}};

// Gun g gets the key "Str" followed by 599 + g, which runs from Str600 to Str606.
constexpr int kFirstNameKey = 600;

} // namespace

std::optional<GunDefinition> gunDefinition(int gun) {
    if (gun < 1 || gun > gun::kGunCount)
        return std::nullopt;
    return kGuns[static_cast<std::size_t>(gun - 1)];
}

int gunRecordCount(int gun, int gun6Num, int gun7Num) {
    // Counts out of range are clamped, not refused: Gun6_Num 5 gives 2 and Gun6_Num 0 gives 1.
    if (gun == gun::kGun6)
        return std::clamp(gun6Num, 1, gun::kGun6MaxRecords);
    if (gun == gun::kGun7)
        return std::clamp(gun7Num, 1, gun::kGun7MaxRecords);
    return gunDefinition(gun) ? 1 : 0;
}

std::optional<FunctionCodeBytes> gunCode(const GunCodeInput& input) {
    const std::optional<GunDefinition> definition = gunDefinition(input.gun);
    if (!definition)
        return std::nullopt;
    // Gun 7 with keep-left and Gun7_Num 3 gives 0B 17 03 plus the mask. Gun 6 without keep-left
    // and with Gun6_Num 2 gives 0B 05 02.
    const auto b1 =
        static_cast<std::uint8_t>(definition->firstRecord | (input.keepLeft ? gun::kKeepLeft : 0));
    const auto b2 =
        static_cast<std::uint8_t>(gunRecordCount(input.gun, input.gun6Num, input.gun7Num));
    return FunctionCodeBytes{gun::kCategory, b1, b2, input.mask};
}

std::string gunNameKey(int gun) {
    if (!gunDefinition(gun))
        return {};
    return "Str" + std::to_string(kFirstNameKey + gun - 1);
}

int gunOfRecord(std::size_t record) {
    // Record 8 lies in gun 7's range 7-9 and gives 7. Record 10 lies in no range and gives 0.
    for (int g = gun::kGunCount; g >= 1; --g) {
        const GunDefinition& definition = kGuns[static_cast<std::size_t>(g - 1)];
        if (record >= definition.firstRecord &&
            record < definition.firstRecord + definition.columns)
            return g;
    }
    return 0;
}

std::optional<std::size_t> gunColumnRecord(int gun, std::size_t column) {
    const std::optional<GunDefinition> definition = gunDefinition(gun);
    if (!definition || column < 1 || column > definition->columns)
        return std::nullopt;
    // Gun 7 column 2 gives record 8; column 0 or 4 gives nothing.
    return definition->firstRecord + column - 1;
}

} // namespace gm
