#pragma once

#include "Draw.h"

#include <QImage>

// Every picture of the skin, one drawing function per kind. Sizes are fixed by the resources
// the window loads (see PictureSet.cpp for the table).
namespace skinart {

// Buttons (ButtonArt.cpp).
[[nodiscard]] QImage barButton(ButtonState state);      // SetS_0n, 102 x 30
[[nodiscard]] QImage pushButton(ButtonState state);     // BtnS_0n, 102 x 30
[[nodiscard]] QImage keyFrame(ButtonState state);       // KeyS_0n, 152 x 30
[[nodiscard]] QImage macroButton(ButtonState state);    // MacroS_0n, 90 x 25
[[nodiscard]] QImage smallButton(ButtonState state);    // MacroBtnS_0n, 44 x 27
[[nodiscard]] QImage closeButton(ButtonState state);    // ExitS_0n, 22 x 22
[[nodiscard]] QImage minimizeButton(ButtonState state); // MiniS_0n, 22 x 22
[[nodiscard]] QImage webButton(ButtonState state);      // WebS_0n, 200 x 66

// Marks (MarkArt.cpp); `on` is the _E picture, off the _D picture.
[[nodiscard]] QImage checkBox(bool on);    // CbS, 19 x 19
[[nodiscard]] QImage radioMark(bool on);   // RdS, 15 x 15
[[nodiscard]] QImage pointerStep(bool on); // Bar1: 26 x 18 off, 20 x 18 on
[[nodiscard]] QImage cpiStep(bool on);     // Bar2: 20 x 16 off, 20 x 18 on
[[nodiscard]] QImage swatchFrame();        // Col_F, 18 x 18
[[nodiscard]] QImage sliderThumb();        // Slider_Thumb, 25 x 25
[[nodiscard]] QImage sliderRuler();        // Slider_Ruler, 25 x 25
// A gun-mode badge of the given side showing that many rounds (GunMode1..5).
[[nodiscard]] QImage gunModeBadge(int side, int rounds);

// Pages and panels (PageArt.cpp).
[[nodiscard]] QImage windowBackground(); // L1_/L2_BackGround, 1030 x 662, colour-keyed
enum class PageMotif { Performance, Lighting, Macro, Gun };
[[nodiscard]] QImage pageCard(int width, int height, PageMotif motif); // L1_Back2..5
[[nodiscard]] QImage updatePicture();                                  // Update, 540 x 102
[[nodiscard]] QImage dialogBackground();                               // Msg, 530 x 200
enum class InsertKind { Delay, Key, Move };
[[nodiscard]] QImage insertPanel(InsertKind kind);    // Insert…Base, 207 x 162
[[nodiscard]] QImage placeholder(const QColor& fill); // L3_…, 23 x 4

// The mouse picture of the profile pages (MouseArt.cpp): L1_/L2_Back1, 680 x 380.
[[nodiscard]] QImage mousePicture();

// Gun buttons (GunArt.cpp): gun 1..7, normal (_01) or selected (_02), 120 x 56.
[[nodiscard]] QImage gunButton(int gun, bool selected);

// Icons (IconArt.cpp).
[[nodiscard]] QImage macroIconStrip(); // ImageList1: nine 20 x 20 icons side by side
[[nodiscard]] QImage appIcon();        // AppIcon, 256 x 256

} // namespace skinart
