/*
 * Looks up button families in the kNavFamilies table by name, by page radio or by language number,
 * and builds the resource and object names a family row implies. Each lookup is a linear scan that
 * returns the index of the first matching row. The page helpers turn a radio into the group box it
 * shows and the picture that box loads.
 */
#include "shell/NavigationFamilies.h"

namespace gm {

std::optional<std::size_t> navFamilyIndex(std::string_view name) {
    for (std::size_t i = 0; i < kNavFamilies.size(); ++i) {
        if (kNavFamilies[i].name == name)
            return i;
    }
    return std::nullopt;
}

namespace {

// Matches kind and number together, because Page, Language and Reset families reuse the numbers
// 1..3.
std::optional<std::size_t> familyOfKind(NavKind kind, int number) {
    for (std::size_t i = 0; i < kNavFamilies.size(); ++i) {
        if (kNavFamilies[i].kind == kind && kNavFamilies[i].number == number)
            return i;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> pageFamilyIndex(int radio) {
    // No Page family carries the number 0, and any radio above 8 finds no row, so both give
    // nothing.
    return radio == 0 ? std::nullopt : familyOfKind(NavKind::Page, radio);
}

std::optional<std::size_t> languageFamilyIndex(int language) {
    return language == 0 ? std::nullopt : familyOfKind(NavKind::Language, language);
}

std::string navPicture(const NavFamily& family, ButtonState state) {
    // The "0" pads the single-digit state. For example, picture "SetS_" with Hover (2) gives
    // "SetS_02".
    return std::string(family.picture) + "0" + std::to_string(static_cast<int>(state));
}

std::string navLabelName(const NavFamily& family, int copy) {
    return "Btn_" + std::string(family.name) + "_" + std::to_string(copy);
}

std::string navImageName(const NavFamily& family, int copy) {
    return "Img_" + std::string(family.name) + "_" + std::to_string(copy);
}

int pageOfRadio(int radio) {
    // rb_1..rb_3 and every unlisted value fall to the default 1, so all three profile pages share
    // gbPage1. rb_8 maps to kEngineerPage (7).
    switch (radio) {
    case 4:
        return 2;
    case 5:
        return 3;
    case 6:
        return 4;
    case 7:
        return 5;
    case 8:
        return kEngineerPage;
    default:
        return 1;
    }
}

PagePicture pagePictureOfRadio(int radio, int language) {
    // Radios 7 and 8 (the update and engineer pages) and out-of-range values give two empty names.
    if (radio < 1 || radio > 6)
        return {};
    // The three profile pages share the mouse picture Back1; the advanced, lighting and macro
    // pages have Back2..Back4.
    const int page = pageOfRadio(radio);
    // For example, radio 4 with language 1 gives page 2, so the result is {"Img_P2", "L1_Back2"}.
    const std::string lang = "L" + std::to_string(language);
    return {"Img_P" + std::to_string(page), lang + "_Back" + std::to_string(page)};
}

} // namespace gm
