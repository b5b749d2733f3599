#pragma once

#include "macros/MacroLine.h"

#include <QColor>
#include <QListWidget>
#include <QPixmap>
#include <string>
#include <vector>

namespace gm {

// A list box that shows the open macro (LB_macro on the macro page, LB_FireMacro on the gun
// page): one row per event line of the working list, drawn with the icon of its kind from the
// strip ImageList1 and its text (macroline::DrawLine). The rows carry no text of their own; the
// list shows the lines it was last given.
class MacroLineList : public QListWidget {
    Q_OBJECT

public:
    // `selectionColour`: the selected row is painted in the selection colour (the macro page);
    // otherwise every row keeps the background (the gun page).
    MacroLineList(QWidget* parent, const QString& name, bool selectionColour);

    // The lines and the selected row of the working list.
    void showLines(const MacroWorkingList& list);
    [[nodiscard]] const std::vector<std::string>& shownLines() const { return m_lines; }

    void setColours(const QColor& font, const QColor& background, const QColor& selected);
    void setRowHeight(int height);
    [[nodiscard]] int rowHeight() const { return m_rowHeight; }
    [[nodiscard]] bool paintsSelection() const { return m_selectionColour; }
    [[nodiscard]] QColor backgroundColour() const { return m_background; }
    [[nodiscard]] QColor selectedColour() const { return m_selected; }
    [[nodiscard]] QColor fontColour() const { return m_font; }

    // Picture `kind` of the icon strip (20 x 20 pixels each), its top-left colour transparent.
    [[nodiscard]] static QPixmap icon(int kind);

private:
    std::vector<std::string> m_lines;
    bool m_selectionColour;
    int m_rowHeight = 20;
    QColor m_font{230, 230, 230};
    QColor m_background{24, 24, 28};
    QColor m_selected{0, 104, 140};
};

} // namespace gm
