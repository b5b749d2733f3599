#pragma once

#include <QRect>
#include <array>

// Where the twelve key labels sit on the mouse picture (L1_Back1, 680 x 380) and which physical
// button each key is. The window draws a 152 x 30 key frame (KeyS_01) and the key's caption at
// each rectangle; the picture leaves those rectangles plain and runs a leader line from the
// inner edge of each to its button.
//
// Keys 1..6 sit in the left column (x = 0, y = 20 + (k - 1) * 60), keys 7..12 in the right
// column (x = 528, y = 20 + (k - 7) * 60). The buttons follow the mouse's default assignment:
//
//   key 1  left main button                     Left Button
//   key 2  left side, front thumb button        Backward
//   key 3  left side, second thumb button       Fire Key (rapid fire)
//   key 4  right main button                    Right Button
//   key 5  left side, third thumb button        Forward
//   key 6  left side, rear thumb button         Desktop (Win+D)
//   key 7  wheel click                          Middle Button
//   key 8  button behind the wheel              DPI Loop
//   key 9  small round button behind the right main button    LED ON/OFF
//   key 10 right side, front                    Key Off
//   key 11 right side, middle                   Key Off
//   key 12 right side, rear                     Key Off
//
// The left side carries four thumb buttons so that every leader line reaches its button
// without crossing another: the labels' top-to-bottom order is the buttons' front-to-rear
// order on each side, and the leader of key 4 crosses the palm between the second and third
// thumb buttons.
namespace skinart::mousekeys {

inline constexpr int kPictureWidth = 680;
inline constexpr int kPictureHeight = 380;
inline constexpr int kLabelWidth = 152;
inline constexpr int kLabelHeight = 30;

struct KeySpot {
    int key;                     // 1..12: the Key label and its function-code slot
    const char* button;          // the physical button
    const char* defaultFunction; // what the button does out of the box
};

inline constexpr std::array<KeySpot, 12> kKeys = {{
    {1, "left main button", "Left Button"},
    {2, "left side, front thumb button", "Backward"},
    {3, "left side, second thumb button", "Fire Key"},
    {4, "right main button", "Right Button"},
    {5, "left side, third thumb button", "Forward"},
    {6, "left side, rear thumb button", "Desktop"},
    {7, "wheel click", "Middle Button"},
    {8, "button behind the wheel", "DPI Loop"},
    {9, "round button behind the right main button", "LED ON/OFF"},
    {10, "right side, front button", "Key Off"},
    {11, "right side, middle button", "Key Off"},
    {12, "right side, rear button", "Key Off"},
}};

// The label rectangle of key 1..12 in picture coordinates.
[[nodiscard]] inline QRect labelRect(int key) {
    if (key <= 6)
        return {0, 20 + (key - 1) * 60, kLabelWidth, kLabelHeight};
    return {kPictureWidth - kLabelWidth, 20 + (key - 7) * 60, kLabelWidth, kLabelHeight};
}

} // namespace skinart::mousekeys
