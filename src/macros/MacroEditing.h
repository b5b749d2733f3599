#pragma once

#include "macros/KeyCombination.h"
#include "macros/MacroLine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gm {

// Line editing of the open macro: deleting lines and press/release pairs, inserting lines
// beside the selected row, and the lines the small edit dialogs produce. Everything works on
// the working list and its selection; encoding and saving after a change is the caller's.

// Shown (untranslated, empty title) when a press or release has no partner to delete with.
inline constexpr std::string_view kMacroContentError = "Macro Content Error";

// --- inserting ---------------------------------------------------------------------------------
enum class InsertSide { Before, After };

// The insert choices of both editors alternate front/back ("Insert Delay Front", "Insert Delay
// Back", ...; the fire editor's start repeat goes in front, its stop repeat behind), so the
// item index alone says the side.
[[nodiscard]] InsertSide insertSideForItem(int item);

// The working-list line a new line takes beside list row `row`: before it, the new line takes
// the row's place (line row + 1) and the row moves down; after it, line row + 2.
[[nodiscard]] std::size_t insertLinePosition(int row, InsertSide side);

// Inserts a line beside the selected row and selects the new line. False without a selection.
bool insertBesideSelection(MacroWorkingList& list, InsertSide side, std::string line);

// --- field rules -------------------------------------------------------------------------------
// Each takes the field's text after a change and gives the text the field must show.

// Delay fields (fixed delay, insert delay, the delay dialog): empty, unreadable or below 1
// gives "1", above 65535 gives "65535".
[[nodiscard]] std::string limitDelayText(std::string_view text);
// X/Y fields: a lone "-" stays (typing a negative number), empty or unreadable gives "0",
// above 127 "127", below -128 "-128".
[[nodiscard]] std::string limitAxisText(std::string_view text);
// Repeat count of the fire editor: above 255 gives "255", below 0 "0"; empty stays empty.
[[nodiscard]] std::string limitRepeatText(std::string_view text);
// Number of cycles of the stop mode: empty, unreadable or 0 and less give "1", above 254 "254".
[[nodiscard]] std::string limitStopCountText(std::string_view text);

// --- lines from the fields ---------------------------------------------------------------------
// Each gives nothing when a field it needs is empty or unreadable.

// "0 " + the delay, 1..65535.
[[nodiscard]] std::optional<std::string> delayEditLine(std::string_view delayText);
// "3 04" + X + Y as two's-complement bytes, each -128..127.
[[nodiscard]] std::optional<std::string> moveEditLine(std::string_view xText,
                                                      std::string_view yText);
// "7 FD" + the count, 0..255.
[[nodiscard]] std::optional<std::string> repeatStartEditLine(std::string_view countText);
// The one-key dialog's line: a key code 82/02 and the key's usage, modifier keys included.
[[nodiscard]] std::string keyEditLine(macroline::Kind kind, const CapturedKey& key);

// --- editing a line ----------------------------------------------------------------------------
// The line an edit dialog is open for: its row and kind (delay: delay dialog, press or release:
// one-key dialog, move: move dialog).
struct EditTarget {
    int EditedLine = 0;
    macroline::Kind EditedKind = macroline::Kind::Delay;
};

// The edit that the selected row offers; nothing without a selection or for other kinds.
[[nodiscard]] std::optional<EditTarget> beginEdit(const MacroWorkingList& list);

// Confirming a dialog replaces the edited line in place and selects its row. Each is false,
// with nothing changed, when the field is empty or the row is gone.
bool applyDelayEdit(MacroWorkingList& list, const EditTarget& target, std::string_view delayText);
bool applyKeyEdit(MacroWorkingList& list, const EditTarget& target, const CapturedKey& key);
bool applyMoveEdit(MacroWorkingList& list, const EditTarget& target, std::string_view xText,
                   std::string_view yText);

// --- deleting ----------------------------------------------------------------------------------
enum class DeleteOutcome {
    Deleted,        // the list changed: encode and save
    PartnerMissing, // a press without a later release, or a release without an earlier press:
                    // show kMacroContentError; nothing was deleted
    NotDeletable,   // a kind the delete does not handle (repeat start, unknown lines)
    NoSelection,
};

// Deletes the selected row: a delay, move or repeat-end line alone; a press with the first
// later release of the same name; a release with the nearest earlier press of the same name.
// Delay lines around a pair stay. The selection moves to the row above the deleted line (two
// rows above for a release deleted with its press), row 0 at the top, none in an empty list.
DeleteOutcome deleteSelectedLine(MacroWorkingList& list);

} // namespace gm
