#pragma once

#include <QColor>

// The skin's palette. Every picture draws from these, so the set reads as one theme: dark
// graphite surfaces, one cyan accent, and light ink for glyphs.
namespace skinart::theme {

// The window's colour key: every pixel of this exact colour is cut out of the main window.
inline const QColor keyColour{128, 0, 0};

inline const QColor rim{0x0b, 0x0d, 0x10};  // outermost edge of the window
inline const QColor base{0x12, 0x14, 0x19}; // window body behind the header
inline const QColor headerTop{0x1c, 0x20, 0x27};
inline const QColor headerBottom{0x14, 0x17, 0x1c};
// The content area of the window and the fill of every page picture; the two must stay equal
// so a page picture sits on the window without a visible edge.
inline const QColor panel{0x16, 0x19, 0x1e};
inline const QColor cardTop{0x1b, 0x1e, 0x24};
inline const QColor cardBottom{0x17, 0x1a, 0x1f};
inline const QColor well{0x0f, 0x11, 0x15};      // recessed fields (check boxes, key frames)
inline const QColor raised{0x22, 0x26, 0x2e};    // button face, top
inline const QColor raisedLow{0x1a, 0x1d, 0x23}; // button face, bottom
inline const QColor hover{0x2a, 0x30, 0x3a};     // hovered face, top
inline const QColor hoverLow{0x20, 0x25, 0x2d};  // hovered face, bottom
inline const QColor border{0x2e, 0x33, 0x3e};    // 1-px outlines
inline const QColor borderHi{0x44, 0x4b, 0x59};  // outlines of marks that must stand out
inline const QColor inkDim{0x7f, 0x88, 0x98};    // idle glyphs
inline const QColor ink{0xc4, 0xcb, 0xd6};       // glyphs
inline const QColor inkHi{0xf0, 0xf4, 0xf8};     // glyphs on hover and selection

inline const QColor accent{0x1f, 0xc8, 0xff};         // the one accent colour
inline const QColor accentHi{0x86, 0xe5, 0xff};       // its hover brightening
inline const QColor accentDeep{0x0c, 0x7a, 0xa0};     // pressed edges, dim accent lines
inline const QColor accentShade{0x0b, 0x33, 0x43};    // selected face, top
inline const QColor accentShadeLow{0x09, 0x25, 0x31}; // selected face, bottom

// The same colour with another alpha (0..255).
inline QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

} // namespace skinart::theme
