/*
 * Shows the open fire macro's event lines as rows without text, which a delegate draws from the
 * shared working list. sync() sets the row count to the list's eventCount() and copies its
 * selected row in with signals blocked. currentRowChanged copies a user's choice back out. The
 * mouse handlers add clearing on a press below the rows and the right-button menu request.
 */
#include "pages/FireMacroList.h"

#include "macros/MacroLine.h"
#include "widgets/SkinImages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace gm {

namespace {

// Icon n is cut from x = n * 20 of the strip: icon 3 starts at x 60.
constexpr int kIconSide = 20; // the strip holds one 20 x 20 icon per kind digit
constexpr int kTextLeft = 35;

// Draws a row from its working-list line.
class LineDelegate : public QStyledItemDelegate {
public:
    explicit LineDelegate(FireMacroList* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto line = static_cast<std::size_t>(index.row()) + 1;
        const std::vector<std::string>& lines = m_list->lines().lines();
        const macroline::DrawnLine drawn =
            macroline::DrawLine(line < lines.size() ? lines[line] : std::string());
        const QRect rect = option.rect;
        painter->save();
        painter->fillRect(rect, m_list->backgroundColour());
        const QPixmap strip = skinPixmap("ImageList1");
        const QRect source(drawn.icon * kIconSide, 0, kIconSide, kIconSide);
        // The icon is drawn only when the strip reaches that far, stretched into a square as tall
        // as the row.
        if (strip.width() >= source.right())
            painter->drawPixmap(QRect(rect.left(), rect.top(), rect.height(), rect.height()), strip,
                                source);
        painter->setPen(m_list->fontColour());
        painter->setFont(option.font);
        painter->drawText(rect.adjusted(kTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          QString::fromStdString(drawn.text));
        painter->restore();
    }

    // Every row reports the list's width and row height, matching the uniform item sizes set
    // below.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {m_list->width(), m_list->rowHeight()};
    }

private:
    FireMacroList* m_list;
};

} // namespace

FireMacroList::FireMacroList(QWidget* parent, MacroWorkingList& lines)
    : QListWidget(parent), m_lines(lines) {
    setItemDelegate(new LineDelegate(this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Only real rows are copied; clearing the selection is passed on by mousePressEvent
        // instead.
        if (row >= 0)
            m_lines.selectRow(row);
    });
}

void FireMacroList::sync() {
    const auto rows = static_cast<int>(m_lines.eventCount());
    const QSignalBlocker blocker(this);
    // Items are removed from or added at the end until the counts match; their text stays empty
    // because the delegate draws from m_lines.
    while (count() > rows)
        delete takeItem(count() - 1);
    while (count() < rows)
        addItem(QString());
    const int selected = m_lines.selectedRow();
    // A working-list selection outside the rows shows no current row.
    setCurrentRow(selected >= 0 && selected < rows ? selected : -1);
    if (currentItem())
        scrollToItem(currentItem());
    viewport()->update();
}

void FireMacroList::setRowHeight(int height) {
    // A height of 0 or less is ignored; doItemsLayout makes the view ask sizeHint again.
    m_rowHeight = height > 0 ? height : m_rowHeight;
    doItemsLayout();
}

void FireMacroList::setColours(const QColor& font, const QColor& background) {
    m_font = font;
    m_background = background;
    setStyleSheet(QString("QListWidget#%1 { background: %2; border: 1px solid %3; }")
                      .arg(objectName(), background.name(), font.darker(250).name()));
    viewport()->update();
}

void FireMacroList::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        // A press below the last row clears the selection.
        clearSelection();
        setCurrentRow(-1);
        m_lines.selectRow(-1);
        return;
    }
    if (event->button() == Qt::RightButton) {
        // The right button selects the row under the pointer, as the left one does.
        setCurrentRow(index.row());
        return;
    }
    QListWidget::mousePressEvent(event);
}

void FireMacroList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The menu is requested only when a row is current, so a right click below the rows opens
        // nothing.
        if (currentRow() >= 0)
            emit rowMenuRequested(event->globalPosition().toPoint());
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}

} // namespace gm
