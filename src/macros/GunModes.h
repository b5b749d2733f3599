#pragma once

#include "config/FunctionCode.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gm {

// The seven guns of the gun page. Each drives one to three consecutive fire-macro records; a
// button assigned a gun carries the gun code
//   0B, b1, b2, b3
// b1: bits 0-3 the gun's first record (0-5, 7), bit 4 keeps the left button held;
// b2: the number of records the mouse plays (1; gun 6: Gun6_Num 1-2; gun 7: Gun7_Num 1-3);
// b3: the combination mask the other gun keys carry.
namespace gun {
inline constexpr int kGunCount = 7;
inline constexpr std::size_t kMaxColumns = 3;
inline constexpr int kModeImageCount = 5;
inline constexpr std::uint8_t kCategory = 0x0B;
inline constexpr std::uint8_t kKeepLeft = 0x10;
inline constexpr int kGun6 = 6;
inline constexpr int kGun7 = 7;
inline constexpr int kGun6MaxRecords = 2;
inline constexpr int kGun7MaxRecords = 3;
} // namespace gun

struct GunDefinition {
    std::uint8_t firstRecord = 0; // also b1 & 0x0F of the gun code
    std::size_t columns = 1;      // record columns the page shows
    int firstModeImage = 0;       // Img_GunMode<n> shown with the gun; 0: none
    int modeImages = 0;
};

// Gun 1-7; nothing for another number.
[[nodiscard]] std::optional<GunDefinition> gunDefinition(int gun);

// The records the mouse plays for a gun (b2): 1 for guns 1-5, the layout's Gun6_Num / Gun7_Num
// for guns 6 and 7, kept inside 1..2 and 1..3. 0 for another number.
[[nodiscard]] int gunRecordCount(int gun, int gun6Num, int gun7Num);

struct GunCodeInput {
    int gun = 1;
    bool keepLeft = false;
    int gun6Num = gun::kGun6MaxRecords;
    int gun7Num = gun::kGun7MaxRecords;
    std::uint8_t mask = 0; // b3
};

// The gun code; nothing for a gun outside 1..7.
[[nodiscard]] std::optional<FunctionCodeBytes> gunCode(const GunCodeInput& input);

// The language key of the gun's name, Str600..Str606; empty for another number.
[[nodiscard]] std::string gunNameKey(int gun);

// The gun that plays fire-macro record 0-9 (the record's first owner); 0 for another record.
[[nodiscard]] int gunOfRecord(std::size_t record);

// Column c (1-based) of gun g shows this record; nothing when the gun has no such column.
[[nodiscard]] std::optional<std::size_t> gunColumnRecord(int gun, std::size_t column);

} // namespace gm
