#pragma once

#include <array>
#include <string_view>

namespace gm {

// The key lists read best packed, a few to a line.
// clang-format off
// Every language key the program reads, grouped by where the text goes. A check of the built-in
// languages asserts that each of them defines every key here except kUndefinedLanguageKeys.
inline constexpr std::array kLanguageKeysRead = std::to_array<std::string_view>({
    // font face and product title
    "FontName", "Title",
    // navigation bar (Str003 "Exit" is carried but not read)
    "Str001", "Str002", "Str004", "Str005", "Str006", "Str007", "Str008", "Str009", "Str010",
    "Str011", "Str012", "Str013", "Str014", "Str015", "Str016",
    // messages
    "Str022", "Str100", "Str101", "Str102", "Str103", "Str104", "Str105", "Str106", "Str107",
    // menu bullet and categories
    "Str200", "Str201", "Str202", "Str203", "Str204", "Str205", "Str206", "Str207", "Str208",
    // function names: mouse buttons, CPI, fire keys, power, profiles, special, media, web, PC
    "Str210", "Str211", "Str212", "Str213", "Str214", "Str220", "Str221", "Str222", "Str223",
    "Str230", "Str231", "Str232", "Str233", "Str240", "Str241", "Str242", "Str243", "Str250",
    "Str251", "Str252", "Str253", "Str254", "Str260", "Str261", "Str262", "Str263", "Str264",
    "Str265", "Str266", "Str267", "Str268", "Str269", "Str270", "Str271", "Str272", "Str273",
    "Str274", "Str275", "Str276", "Str277", "Str280", "Str281", "Str282", "Str283", "Str284",
    "Str285", "Str286", "Str290", "Str291", "Str292", "Str293",
    // CPI values 200..6400 (Str312, Str313 are carried but not read)
    "Str300", "Str301", "Str302", "Str303", "Str304", "Str305", "Str306", "Str307", "Str308",
    "Str309", "Str310", "Str311",
    // macro editor, confirmation text and update page
    "Str400", "Str401", "Str402", "Str404", "Str405", "Str406", "Str407", "Str408", "Str409",
    "Str410", "Str411", "Str412", "Str413", "Str414", "Str415", "Str416", "Str417", "Str418",
    "Str420", "Str421", "Str422", "Str430", "Str432", "Str433", "Str434", "Str435", "Str440",
    "Str441", "Str442", "Str450", "Str451", "Str454", "Str455", "Str456", "Str457", "Str458",
    // dialogs
    "Str500", "Str501", "Str502", "Str510", "Str511", "Str512", "Str520", "Str521", "Str524",
    "Str525",
    // gun names and gun page buttons
    "Str600", "Str601", "Str602", "Str603", "Str604", "Str605", "Str606", "Str620", "Str621",
    // combo keys
    "Str700", "Str701", "Str702", "Str703", "Str704", "Str705", "Str706", "Str707",
    // page labels and option names
    "Str800", "Str801", "Str802", "Str803", "Str804", "Str805", "Str806", "Str807", "Str808",
    "Str809", "Str810", "Str812", "Str813", "Str814", "Str815", "Str816", "Str817", "Str818",
    "Str819", "Str820", "Str821", "Str822", "Str823", "Str824", "Str834", "Str835", "Str836",
    "Str837", "Str838", "Str839", "Str840", "Str841", "Str842", "Str843", "Str844", "Str845",
    "Str846", "Str847", "Str849", "Str850", "Str851", "Str852", "Str853", "Str856", "Str857",
    "Str858", "Str859", "Str860", "Str861", "Str862", "Str863", "Str864", "Str865", "Str866",
    "Str867", "Str868", "Str869", "Str870", "Str871",
});

// Keys the program reads that no built-in language defines: their texts are empty (the seventh
// LED mode of one LED type, the fire-macro colour label, the LED colour label).
inline constexpr std::array kUndefinedLanguageKeys =
    std::to_array<std::string_view>({"Str865", "Str869", "Str870"});

// Keys every built-in language carries that the program never reads.
inline constexpr std::array kUnreadLanguageKeys = std::to_array<std::string_view>({
    "Str003", "Str020", "Str021", "Str312", "Str313", "Str436", "Str610", "Str611", "Str612",
    "Str613", "Str614", "Str854", "Str855",
});

// clang-format on

} // namespace gm
