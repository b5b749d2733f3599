// The macro script decoder and scanners: any bytes as the store of a library macro, scanned,
// decoded into lines, encoded back and given a stop mode, as the macro page does.

#include "FuzzSupport.h"
#include "macros/MacroCodec.h"
#include "macros/MacroLine.h"
#include "macros/ScriptScan.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

using Store = std::array<std::uint8_t, gm::kLibraryScriptStore>;

// Copies the input into a zero-filled store, cut at its size: three input bytes leave every later
// byte zero.
Store storeOf(std::span<const std::uint8_t> bytes) {
    Store store{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), store.size()), store.begin());
    return store;
}

// Steps through the script by each lead byte's event length, stopping at an unknown byte or an
// event that would run past the end.
void showEveryEvent(std::span<const std::uint8_t> script) {
    for (std::size_t at = 0; at < script.size();) {
        const auto event = gm::script::eventFor(script[at]);
        // Comparing the room left with the length avoids the overflow that at + length could
        // reach.
        if (!event || script.size() - at < event->length)
            break;
        static_cast<void>(gm::eventLine(script.subspan(at, event->length), true));
        at += event->length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    const gm::script::ScanResult scan = gm::script::scanScript(bytes);
    const gm::ScriptExtent extent = gm::scriptExtent(bytes);
    gm::fuzz::check(scan.length <= bytes.size() && extent.events <= bytes.size(),
                    "scans stay inside the store");
    // Both scanners must agree whether an end byte was found, and on the length when it was.
    gm::fuzz::check(scan.ended() == extent.ended, "both scans agree on the end byte");
    if (scan.ended())
        gm::fuzz::check(scan.length == extent.length(), "both scans agree on the length");
    // The trace writes two characters a byte, so five bytes give ten.
    gm::fuzz::check(gm::scriptTrace(bytes).size() == 2 * bytes.size(), "two digits a byte");
    showEveryEvent(bytes);

    gm::MacroWorkingList list;
    const gm::DecodeResult decoded = gm::DecodeMacro(bytes, list);
    gm::fuzz::check(decoded.read <= bytes.size(), "decoding stays inside the store");

    // What the page shows encodes into a script that reads back event by event.
    const gm::StopSetting stops[] = {
        {gm::StopMode::PlayOnce, 1},
        {gm::StopMode::UntilReleased, 1},
        {gm::StopMode::Cycles, size > 0 ? data[0] : 0},
    };
    // Each stop mode is tried twice: encoding the decoded list, and rewriting the stop mode of the
    // raw input; the third mode takes the first input byte as its cycle count, 0 when the input is
    // empty.
    for (const gm::StopSetting stop : stops) {
        Store encoded{};
        const gm::StoreResult stored = gm::EncodeMacro(list, stop, encoded);
        // A stored script must measure back to exactly the length the encoder reported.
        if (stored.stored())
            gm::fuzz::check(gm::script::scriptLength(encoded) == stored.length,
                            "an encoded script reads back to its length");

        // A fresh copy each pass, so one mode's rewrite never feeds the next.
        Store store = storeOf(bytes);
        const gm::StoreResult applied = gm::ApplyStopMode(store, stop);
        if (applied.stored())
            gm::fuzz::check(gm::script::scriptLength(store) == applied.length,
                            "a script with a new stop mode reads back to its length");
    }

    // Names: the shown text of any 16 name bytes survives a round trip.
    if (size >= gm::kMacroNameLength) {
        const std::string name =
            gm::macroNameText(std::span<const std::uint8_t, gm::kMacroNameLength>(data, 16));
        // Only the shown text must survive, not the bytes: names whose bytes differ may show
        // alike.
        const gm::MacroNameBytes again = gm::MacroNameStrToUnicode(name);
        gm::fuzz::check(gm::macroNameText(again) == name, "a shown name survives a round trip");
        // The same first bytes are asked whether they hold a name at all.
        static_cast<void>(gm::isMacroNamePresent(bytes.first(gm::kMacroNameLength)));
    }
    return 0;
}
