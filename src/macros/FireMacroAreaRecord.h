#pragma once

#include "config/WorkingCopies.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gm {

// What the gun page reads from a fire-macro record, and where each value sits so that an edit
// patches the record in place. The scan walks the record from byte 0 while the position is
// below its length − 1:
//   FD n   shot count n (0-255), advance 2
//   04 x y movement, signed bytes, advance 3
//   FE h l delay h·256 + l ms, taken only right after a movement item, advance 3
//   other  advance 1
// An item that does not fit in the record is not taken. The last occurrence of each item wins.
struct FireRecordItems {
    std::optional<std::size_t> shotCountAt; // offset of n
    std::optional<std::size_t> moveAt;      // offset of x (y follows)
    std::optional<std::size_t> delayAt;     // offset of h (l follows)
    int shotCount = 0;
    int x = 0;
    int y = 0;
    int delay = 0;
};

[[nodiscard]] FireRecordItems scanFireRecord(std::span<const std::uint8_t> record);

// One column of the gun page: a record's items and its X/Y offsets (user section).
struct GunColumn {
    std::size_t record = 0;
    FireRecordItems items;
    int xOffset = 0;
    int yOffset = 0;
};

// The column of fire-macro record 0-9; nothing for another record.
[[nodiscard]] std::optional<GunColumn> loadGunColumn(const WorkingCopies& copies,
                                                     std::size_t record);

enum class GunField { ShotCount, X, Y, XOffset, YOffset, Delay };

struct GunFieldEdit {
    std::string shown;    // the text the field shows afterwards (the typed text unless corrected)
    bool patched = false; // a byte of the record or of the user section was set
};

// A typed value of a column field, corrected by the page's clamps and patched in place:
// - shot count: empty → 0, below 0 → 0, 256 and more → 255; the byte after FD.
// - X (Y alike): a lone "-" stays and patches nothing; empty → 0; clamped to −128..127; then
//   X + X offset is kept inside −128..127 by moving X; the byte after 04 (Y: the second).
// - X offset (Y offset alike): the same, kept inside against the column's X; stored as a
//   signed byte in the user section (XOffset/YOffset of the record).
// - delay: empty → 0, clamped to 0..65535; the two bytes after FE, high byte first.
// A text that is no integer patches nothing. A record without the item keeps its bytes; the
// column still takes the value.
[[nodiscard]] GunFieldEdit editGunField(WorkingCopies& copies, GunColumn& column, GunField field,
                                        std::string_view text);

} // namespace gm
