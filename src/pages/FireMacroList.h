#pragma once

#include <QColor>
#include <QListWidget>

namespace gm {

class MacroWorkingList;

// LB_FireMacro: one row per event line of the open fire macro, each drawn from its line (the
// kind's icon of the strip ImageList1 stretched into a square at the left, the shown text 35
// pixels in). The rows carry no text; their count follows the working list, and every row is
// drawn on the list's own background, the selected one included. A click selects the row in
// the working list too.
class FireMacroList : public QListWidget {
    Q_OBJECT

public:
    FireMacroList(QWidget* parent, MacroWorkingList& lines);

    // Rows to the list's event lines, the selection to its selected row.
    void sync();
    void setRowHeight(int height);
    void setColours(const QColor& font, const QColor& background);
    [[nodiscard]] int rowHeight() const { return m_rowHeight; }
    [[nodiscard]] const MacroWorkingList& lines() const { return m_lines; }
    [[nodiscard]] QColor fontColour() const { return m_font; }
    [[nodiscard]] QColor backgroundColour() const { return m_background; }

signals:
    // A right-button release on a row (the row is selected by the press first).
    void rowMenuRequested(QPoint globalAt);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MacroWorkingList& m_lines;
    int m_rowHeight = 20;
    QColor m_font{230, 230, 230};
    QColor m_background{24, 24, 28};
};

} // namespace gm
