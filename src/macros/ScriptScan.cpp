/*
 * Walks a script store event by event using the fixed lengths in kEventCodes. scriptLength keeps
 * the scan's length only when the end byte was reached inside the store.
 */
#include "macros/ScriptScan.h"

#include <algorithm>

namespace gm::script {

std::optional<EventCode> eventFor(std::uint8_t code) {
    const auto found = std::find_if(kEventCodes.begin(), kEventCodes.end(),
                                    [code](const EventCode& event) { return event.code == code; });
    if (found == kEventCodes.end())
        return std::nullopt;
    return *found;
}

ScanResult scanScript(std::span<const std::uint8_t> store) {
    std::size_t position = 0;
    while (position < store.size()) {
        const auto event = eventFor(store[position]);
        if (!event)
            return {ScanStop::NotAnEvent, position};
        // Checked before advancing, so the position never passes the store: a Wait code in the
        // last two bytes stops here, at its own offset.
        if (event->length > store.size() - position)
            return {ScanStop::RunsPast, position};
        position += event->length;
        if (event->kind == EventKind::End)
            return {ScanStop::Ended, position};
    }
    // An empty store, or one that whole events fill exactly with no end byte, ends here.
    return {ScanStop::RunsPast, position};
}

std::optional<std::size_t> scriptLength(std::span<const std::uint8_t> store) {
    const ScanResult result = scanScript(store);
    if (!result.ended())
        return std::nullopt;
    return result.length;
}

} // namespace gm::script
