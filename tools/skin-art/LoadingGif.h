#pragma once

#include <QImage>
#include <QString>
#include <vector>

// The busy popup's animation: a spinner in the accent colour on black, which the popup draws
// as transparent. Written as an animated GIF that loops forever.
namespace skinart {

inline constexpr int kLoadingWidth = 200;
inline constexpr int kLoadingHeight = 192;
inline constexpr int kLoadingFrames = 24;
inline constexpr int kLoadingDelayCs = 4; // hundredths of a second per frame

// The frames as drawn, before they are reduced to the GIF's palette.
[[nodiscard]] std::vector<QImage> loadingFrames();

// Writes the animation to path (atomically: a temporary file renamed into place). Returns an
// empty text on success, otherwise why it failed.
[[nodiscard]] QString writeLoadingGif(const QString& path);

} // namespace skinart
