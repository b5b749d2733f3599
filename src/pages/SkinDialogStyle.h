#pragma once

#include "shell/PageLayoutPass.h"

#include <QPoint>
#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace gm {

// Layout steps shared by the skinned dialogs that the layout's dialog sections place (the key
// combination dialog and the macro page's value dialogs).
namespace dialogstyle {

// The point a dialog section gives a control: its stem's _X and _Y keys.
[[nodiscard]] QPoint pointOf(const PageLayoutValues& values, const std::string& stem);

// The dialog's font face (kept when empty), a point size (at least 1) and, when given, the text
// colour.
void styleText(QWidget* widget, const QString& face, int size,
               const std::optional<LayoutColour>& colour);

} // namespace dialogstyle
} // namespace gm
