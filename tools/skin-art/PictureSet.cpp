/*
 * Builds the ordered list of picture entries that the generator draws, checks and writes. Each
 * entry pairs a resource name with the size the window expects, a deferred drawing callable and an
 * optional extra check, and nothing is drawn until main calls the callable. The lambdas capture
 * only plain values (a state, a gun number, a mode row), so each entry draws on its own and can be
 * called later in any order. The header says names are looked up without regard to case, so two
 * names that differ only in case would clash.
 */
#include "PictureSet.h"

#include "Art.h"
#include "MouseKeys.h"
#include "Theme.h"
#include "WindowShape.h"

namespace skinart {

namespace {

// Appends three entries named stem plus _01, _02 and _03 for Normal, Hover and Pressed, all at one
// size; for example, stem "KeyS" gives KeyS_01, KeyS_02 and KeyS_03 at 152 x 30.
void addStates(std::vector<PictureEntry>& set, const QString& stem, QSize size,
               QImage (*draw)(ButtonState)) {
    // The order of this array decides which numbered suffix gets which state.
    const ButtonState states[3] = {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed};
    for (int i = 0; i < 3; ++i) {
        const ButtonState state = states[i];
        // The draw pointer and the state are captured by value, so each entry keeps its own state
        // after the loop ends.
        set.push_back({QStringLiteral("%1_0%2").arg(stem).arg(i + 1), size,
                       [draw, state] { return draw(state); }});
    }
}

} // namespace

std::vector<PictureEntry> pictureSet() {
    std::vector<PictureEntry> set;

    // Language pictures. None of them carries text, so language 2 uses the same drawings;
    // language 3 has placeholders only.
    for (const int language : {1, 2}) {
        // Gives the prefixes "L1_" and "L2_"; both passes push the same drawing functions, so the
        // two languages get identical pictures.
        const QString prefix = QStringLiteral("L%1_").arg(language);
        // The WindowShape check makes main verify the colour-keyed silhouette before anything is
        // saved.
        set.push_back({prefix + "BackGround", windowshape::kSize, windowBackground,
                       PictureCheck::WindowShape});
        // The size comes from the mousekeys constants, and the MouseLabels check keeps the label
        // rectangles plain.
        set.push_back({prefix + "Back1", QSize(mousekeys::kPictureWidth, mousekeys::kPictureHeight),
                       mousePicture, PictureCheck::MouseLabels});
        // pageCard is given the same width and height as the entry's size, and the two are kept
        // equal by hand.
        set.push_back({prefix + "Back2", QSize(800, 378),
                       [] { return pageCard(800, 378, PageMotif::Performance); }});
        set.push_back({prefix + "Back3", QSize(800, 378),
                       [] { return pageCard(800, 378, PageMotif::Lighting); }});
        set.push_back({prefix + "Back4", QSize(800, 378),
                       [] { return pageCard(800, 378, PageMotif::Macro); }});
        set.push_back(
            {prefix + "Back5", QSize(720, 650), [] { return pageCard(720, 650, PageMotif::Gun); }});
    }
    // The L3 entries are only placeholders, filled from the base and panel colours.
    set.push_back({"L3_BackGround", QSize(23, 4), [] { return placeholder(theme::base); }});
    for (int page = 1; page <= 5; ++page)
        set.push_back({QStringLiteral("L3_Back%1").arg(page), QSize(23, 4),
                       [] { return placeholder(theme::panel); }});

    // Buttons in three states.
    addStates(set, "SetS", QSize(102, 30), barButton);
    addStates(set, "BtnS", QSize(102, 30), pushButton);
    addStates(set, "ExitS", QSize(22, 22), closeButton);
    addStates(set, "MiniS", QSize(22, 22), minimizeButton);
    addStates(set, "WebS", QSize(200, 66), webButton);
    addStates(set, "KeyS", QSize(152, 30), keyFrame);
    addStates(set, "MacroS", QSize(90, 25), macroButton);
    addStates(set, "MacroBtnS", QSize(44, 27), smallButton);

    // Marks: _D off, _E on.
    set.push_back({"CbS_D", QSize(19, 19), [] { return checkBox(false); }});
    set.push_back({"CbS_E", QSize(19, 19), [] { return checkBox(true); }});
    set.push_back({"RdS_D", QSize(15, 15), [] { return radioMark(false); }});
    set.push_back({"RdS_E", QSize(15, 15), [] { return radioMark(true); }});
    set.push_back({"Bar1_D", QSize(26, 18), [] { return pointerStep(false); }});
    set.push_back({"Bar1_E", QSize(20, 18), [] { return pointerStep(true); }});
    set.push_back({"Bar2_D", QSize(20, 16), [] { return cpiStep(false); }});
    set.push_back({"Bar2_E", QSize(20, 18), [] { return cpiStep(true); }});
    set.push_back({"Col_F", QSize(18, 18), swatchFrame});
    set.push_back({"Slider_Thumb", QSize(25, 25), sliderThumb});
    set.push_back({"Slider_Ruler", QSize(25, 25), sliderRuler});

    // Gun page: the seven guns (_01 normal, _02 selected or hovered) and the mode badges
    // (gun 6 shows modes 1 and 2, gun 7 modes 3 to 5, one badge per fire-macro column).
    for (int gun = 1; gun <= 7; ++gun) {
        // There are two entries per gun: _01 draws gunButton with false, _02 with true; gun is
        // captured by value because the loop variable changes.
        set.push_back({QStringLiteral("Gun%1_01").arg(gun), QSize(120, 56),
                       [gun] { return gunButton(gun, false); }});
        set.push_back({QStringLiteral("Gun%1_02").arg(gun), QSize(120, 56),
                       [gun] { return gunButton(gun, true); }});
    }
    struct Mode {
        int side;
        int rounds;
    };
    // The table is indexed by mode - 1. side is the badge's square size and rounds goes to
    // gunModeBadge; for example, GunMode5 is 62 x 62 with 3 rounds.
    const Mode modes[5] = {{42, 1}, {52, 2}, {42, 1}, {52, 2}, {62, 3}};
    for (int mode = 1; mode <= 5; ++mode) {
        const Mode m = modes[mode - 1];
        set.push_back({QStringLiteral("GunMode%1").arg(mode), QSize(m.side, m.side),
                       [m] { return gunModeBadge(m.side, m.rounds); }});
    }

    // Panels.
    set.push_back(
        {"InsertDelayBase", QSize(207, 162), [] { return insertPanel(InsertKind::Delay); }});
    // The three insert panels share one size and differ only by their InsertKind.
    set.push_back({"InsertKeyBase", QSize(207, 162), [] { return insertPanel(InsertKind::Key); }});
    set.push_back({"InsertXYBase", QSize(207, 162), [] { return insertPanel(InsertKind::Move); }});
    set.push_back({"Update", QSize(540, 102), updatePicture});
    set.push_back({"Msg", QSize(530, 200), dialogBackground});

    // Icons.
    set.push_back({"ImageList1", QSize(9 * 20, 20), macroIconStrip, PictureCheck::IconStrip});
    set.push_back({"AppIcon", QSize(256, 256), appIcon});
    // main draws and writes the entries in this order.
    return set;
}

} // namespace skinart
