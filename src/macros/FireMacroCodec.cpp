/*
 * Measures, decodes and encodes the script part of a fire-macro record. FireLength finds where the
 * first run of three zeros begins within the first kFireScriptBytes; DecodeFireMacro turns the
 * events before that point into lines of the working list and records its script trace.
 * EncodeFireMacro encodes the list as a play-once script and lays it over the record's script part
 * with zero padding.
 */
#include "macros/FireMacroCodec.h"

#include "macros/ScriptScan.h"

#include <algorithm>

namespace gm {

namespace {
constexpr std::size_t kZeroRun = 3; // three zero bytes in a row end a fire record's script
}

std::optional<std::size_t> FireLength(std::span<const std::uint8_t> record) {
    // Bytes past the record count as zero, so a record ending in one or two zeros still ends in a
    // run.
    const auto zeroAt = [&record](std::size_t i) { return i >= record.size() || record[i] == 0; };
    for (std::size_t i = 0; i < kFireScriptBytes; ++i) {
        bool run = true;
        for (std::size_t k = 0; k < kZeroRun && run; ++k)
            run = zeroAt(i + k);
        if (run)
            return i + 1;
    }
    return std::nullopt;
}

FireDecodeResult DecodeFireMacro(std::span<const std::uint8_t> record, std::size_t fireLength,
                                 MacroWorkingList& list) {
    list.ClearList();
    FireDecodeResult result;
    // A length of 0 or 1 leaves no event before the end, so the list stays empty without its
    // header line.
    if (fireLength <= 1)
        return result;
    list.AppendLine(std::string(macroline::kHeaderNoDelays));
    // The walk stops before the last counted byte, the zero that ends the script.
    const std::size_t walkEnd = std::min(fireLength - 1, record.size());
    std::size_t j = 0;
    while (j < walkEnd) {
        const auto code = script::eventFor(record[j]);
        // An unknown byte or an event cut off by the record's end marks the decode incomplete and
        // stops there; read then says how far it got.
        if (!code || code->length > record.size() - j) {
            result.complete = false;
            break;
        }
        if (code->kind == script::EventKind::End)
            break;
        if (std::string line = eventLine(record.subspan(j, code->length), true); !line.empty())
            list.AppendLine(std::move(line));
        j += code->length;
    }
    result.read = std::min(j, record.size());
    list.setScriptTrace(scriptTrace(record.first(std::min(fireLength, record.size()))));
    return result;
}

StoreResult EncodeFireMacro(MacroWorkingList& list, std::span<std::uint8_t> record) {
    const std::vector<std::uint8_t> script = encodeScript(list, StopSetting{StopMode::PlayOnce});
    const auto area = record.first(std::min(record.size(), kFireScriptBytes));
    // A script longer than the script part leaves the record unchanged and reports its size.
    if (script.size() > area.size())
        return {StoreStatus::TooLong, 0, script.size()};
    // Zeroing the whole script part first leaves no old bytes behind a shorter script.
    std::fill(area.begin(), area.end(), std::uint8_t{0});
    std::copy(script.begin(), script.end(), area.begin());
    list.setScriptTrace(scriptTrace(script));
    return {StoreStatus::Stored, script.size(), script.size()};
}

} // namespace gm
