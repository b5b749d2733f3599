// gm-layouts <layouts folder> <example file>
//
// Writes the three built-in page layouts org1.ini..org3.ini into the folder and the documented
// example layout (every key with a comment on what it places) to the example file. The layouts
// are committed under resources/layouts, so the build never needs this program; run it after
// changing LayoutValues.cpp or the key table:
//
//   build/tools/layouts/gm-layouts resources/layouts docs/layouts/org-example.ini
//
// Every key of the table must get a value, and no value may be left over, or nothing is written.

#include "files/AtomicFile.h"
#include "layouts/LayoutValues.h"
#include "skin/LayoutKeys.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

using gm::LayoutGroup;
using gm::LayoutKey;
using gm::LayoutKeyKind;

// Gives the heading line written above the first key of each group; the text is fixed per group
// and does not depend on the layout.
std::string_view groupTitle(LayoutGroup group) {
    switch (group) {
    case LayoutGroup::A:
        return "A: reset, exit and minimize buttons (five copies each, one per page)";
    case LayoutGroup::B:
        return "B: page, file and language buttons (five copies each, one per page)";
    case LayoutGroup::C:
        return "C: button page gbPage1 - mouse picture, key labels, combo-key entries";
    case LayoutGroup::G:
        return "G: key-assignment menus";
    case LayoutGroup::D:
        return "D: advanced page gbPage2";
    case LayoutGroup::E:
        return "E: breathing-light page gbPage3";
    case LayoutGroup::F:
        return "F: macro page gbPage4";
    case LayoutGroup::I:
        return "I: update page gbPage5";
    case LayoutGroup::J:
        return "J: gun page gbPage6";
    case LayoutGroup::PageLabels:
        return "Page labels: X, Y, R/G/B font colour, Size in points, Width; height = 2 x Size";
    case LayoutGroup::K:
        return "K: key-combination dialog TForm2 (530 x 200)";
    case LayoutGroup::L:
        return "L: macro-name, edit-key and edit-delay dialogs TForm3..TForm5 (530 x 200)";
    case LayoutGroup::M:
        return "M: X/Y value dialog TForm6 (530 x 200)";
    }
    // Reached only for a group value the switch does not list, in which case the heading has no
    // title after the dashes.
    return "";
}

// Replaces every '#' with the member number. For example, family "Key#" with member 3 gives
// "Key3", and text without '#' comes back unchanged.
std::string withMember(std::string_view text, int member) {
    std::string out;
    for (const char c : text) {
        if (c == '#')
            out += std::to_string(member);
        else
            out += c;
    }
    return out;
}

// One comment line for a key: what the suffix sets, of which control, by which rule.
std::string describe(const LayoutKey& key) {
    // The suffix is whatever follows the filled-in family in the key name. For example, name
    // "Key3_X", family "Key#" and member 3 give stem "Key3" and suffix "_X". The name must begin
    // with the stem, or substr throws.
    const std::string stem = withMember(key.family, key.member);
    const std::string suffix = key.name.substr(stem.size());
    std::string what = withMember(key.what, key.member);
    // Layout button N places label keyLabelForLayoutButton(N), not KeyN, so the comment states
    // which label actually moves.
    if (key.family == "Key#")
        what += "; layout button " + std::to_string(key.member) + " is label Key" +
                std::to_string(gm::keyLabelForLayoutButton(key.member));
    if (key.family == "Btn_B#")
        what += "; it places Img_" + std::string(gm::navigationFamilyOfButtonKey(key.member)) +
                "_n / Btn_" + std::string(gm::navigationFamilyOfButtonKey(key.member)) + "_n";
    // Only positions are relative to the parent, so the parent is named just for _X and _Y.
    if (!key.parent.empty() && (suffix == "_X" || suffix == "_Y"))
        what += " [in " + std::string(key.parent) + "]";

    // Colour keys are listed once without a channel suffix, so they return before any suffix test.
    if (key.kind == LayoutKeyKind::Colour)
        return "red, green, blue (0..255) of: " + what;
    if (suffix.empty())
        return what;
    if (suffix == "_Enable")
        return "1 shows, any other value hides (and skips _X/_Y): " + what;
    if (suffix == "_X")
        return "left of: " + what;
    if (suffix == "_Y")
        return "top of: " + what;
    if (suffix == "_Size")
        return "font size in points of: " + what;
    if (suffix == "_W" || suffix == "_Width")
        return "width of: " + what;
    // These family tests come before the generic _H and _D tests so that they win.
    // InsertRecDelay's _H is a row pitch and its _D a label offset, and RecDelay's values are read
    // but unused.
    if (key.family == "InsertRecDelay")
        return suffix == "_H" ? "row pitch H of: " + what : "label offset D of: " + what;
    if (key.family == "RecDelay")
        return "read, no effect: " + what;
    if (suffix == "_H")
        return "height of: " + what;
    if (suffix == "_D")
        return "gap D between the step pictures of: " + what;
    return what;
}

// The text holds the key=value body. Used collects every key that was read, so that values nobody
// reads can be found afterwards. Complete turns false on a missing or leftover key.
struct Written {
    std::string text;
    std::set<std::string> used;
    bool complete = true;
};

Written writeLayout(int layoutIndex, const gm::layouts::LayoutValues& layout, bool documented) {
    Written out;
    // A missing key writes "?" and the pass continues, so one run reports every missing key
    // instead of stopping at the first.
    const auto value = [&](const std::string& key) {
        const auto found = layout.values.find(key);
        if (found == layout.values.end()) {
            std::cerr << "gm-layouts: layout " << layoutIndex << " has no value for " << key
                      << '\n';
            out.complete = false;
            return std::string("?");
        }
        out.used.insert(key);
        return std::to_string(found->second);
    };

    // Group starts empty, so the first key always gets a heading. A new heading follows each
    // change of group, so a group split across the table would get its heading twice.
    std::optional<LayoutGroup> group;
    for (const LayoutKey& key : gm::layoutKeys()) {
        if (group != key.group) {
            group = key.group;
            out.text += "\n; --- " + std::string(groupTitle(key.group)) + "\n";
        }
        if (documented)
            out.text += "; " + describe(key) + "\n";
        // One colour entry expands into one line per channel suffix. For example, Color_A becomes
        // Color_A_R, Color_A_G and Color_A_B, each looked up separately.
        if (key.kind == LayoutKeyKind::Colour) {
            for (const std::string_view channel : gm::kColourChannelSuffixes) {
                const std::string name = key.name + std::string(channel);
                out.text += name + "=" + value(name) + "\n";
            }
        } else {
            out.text += key.name + "=" + value(key.name) + "\n";
        }
    }
    // Runs after every table key has been read. A value that buildLayoutValues set but the table
    // never asked for also makes the layout incomplete.
    for (const auto& [key, unused] : layout.values) {
        if (!out.used.contains(key)) {
            std::cerr << "gm-layouts: layout " << layoutIndex << " sets " << key
                      << ", which the window does not read\n";
            out.complete = false;
        }
    }
    return out;
}

// Indexed by layout number 1..3. Entry 0 is only padding, so that kLayoutNotes[layoutIndex] needs
// no offset.
constexpr std::string_view kLayoutNotes[] = {
    "",
    "Page layout 1: English, pictures L1_... (the built-in configuration starts with it).",
    "Page layout 2: Spanish, pictures L2_... (same sizes as L1_); longer captions, smaller fonts.",
    "Page layout 3: second English set over the 23 x 4 placeholder pictures, placed as layout 1.",
};

// Only the example file gets this block. The built-in layouts carry just their note and the
// section line.
constexpr std::string_view kFormat =
    "; Format: one key=value per line; lines starting with ';' are comments (a comment after a\n"
    "; value would become part of the value). Keys and the section name ignore letter case.\n"
    "; _X/_Y: left/top in pixels relative to the parent named below; _W/_H/_Width: pixels;\n"
    "; Size/_Size: font points; colours: three keys _R/_G/_B of 0..255 (never 128,0,0: that is\n"
    "; the window's transparent key colour); _Enable: 1 shows, any other value hides and the\n"
    "; family member's _X/_Y are then not read. A control that is not wanted is parked outside\n"
    "; the 1030 x 662 window (coordinates 2500..9600). Every number must be a decimal integer:\n"
    "; a missing or broken key stops the layout pass with an error box.\n"
    "; Rules: button rule - image at (X, Y), click label on it with the image's size; check rule\n"
    "; - picture at (X, Y), label at (X - 2, Y) 4 wider and higher; swatch rule - Img_, cs_ and\n"
    "; click label at (X, Y) in the picture's size; step-row rule - picture i at\n"
    "; X + (i - 1) * (w + D), number label i 4 further right and 24 lower, slider at (X, Y);\n"
    "; label rule - label at (X, Y), Width wide, 2 x Size high.\n";

// Hands the string's bytes to writeFileAtomically as unsigned bytes. On failure it prints the
// error and returns false, and on success it prints the path and byte count.
bool write(const std::filesystem::path& path, const std::string& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::string error = gm::writeFileAtomically(path, {bytes, text.size()});
    if (!error.empty()) {
        std::cerr << "gm-layouts: " << error << '\n';
        return false;
    }
    std::cout << path.string() << " (" << text.size() << " bytes)\n";
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gm-layouts <layouts folder> <example file>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path example = argv[2];

    // Uses slots 1..3 like kLayoutNotes. All three layouts are built and checked before the first
    // write, so a broken layout leaves every existing file untouched.
    std::string texts[4];
    std::string exampleText;
    for (int layoutIndex = 1; layoutIndex <= 3; ++layoutIndex) {
        const gm::layouts::LayoutValues layout = gm::layouts::buildLayoutValues(layoutIndex);
        // Duplicate-key errors are printed first, and the return below then waits for the table
        // check, so both kinds of error show in one run.
        for (const std::string& error : layout.errors)
            std::cerr << "gm-layouts: layout " << layoutIndex << ": " << error << '\n';
        const std::string section = gm::layoutSectionName(layoutIndex);
        const Written plain = writeLayout(layoutIndex, layout, false);
        if (!plain.complete || !layout.errors.empty())
            return 1;
        texts[layoutIndex] = "; " + std::string(kLayoutNotes[layoutIndex]) +
                             "\n; Written by tools/layouts (gm-layouts); "
                             "docs/layouts/org-example.ini explains every key.\n[" +
                             section + "]\n" + plain.text;
        // The example is a second writeLayout pass over the same layout-1 values with comments on.
        // Its completeness therefore matches the plain pass already checked, and its result is not
        // tested again.
        if (layoutIndex == 1) {
            exampleText = "; Example page layout: every key the window reads from a layout "
                          "section, in reading order,\n; each with what it places and by "
                          "which rule. The values are those of built-in layout 1.\n;\n" +
                          std::string(kFormat) + "[" + section + "]\n" +
                          writeLayout(layoutIndex, layout, true).text;
        }
    }
    // Writes in order org1..org3, then the example. A failed write stops the rest, but the files
    // written before it stay replaced.
    for (int layoutIndex = 1; layoutIndex <= 3; ++layoutIndex) {
        const auto path = folder / (gm::layoutSectionName(layoutIndex) + ".ini");
        if (!write(path, texts[layoutIndex]))
            return 1;
    }
    // Exit status 0 only when the example file was written too. A failed write of any file gives
    // 1.
    return write(example, exampleText) ? 0 : 1;
}
