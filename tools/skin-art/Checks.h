#pragma once

#include "PictureSet.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

// Checks a drawn picture must pass before it is saved.
namespace skinart {

// Problems with the picture (wrong size, a blended key-colour edge, a label area that is not
// plain, ...); empty when it is fine.
[[nodiscard]] QStringList checkPicture(const PictureEntry& entry, const QImage& image);

// Names that clash when letter case is ignored.
[[nodiscard]] QStringList checkUniqueNames(const std::vector<QString>& names);

} // namespace skinart
