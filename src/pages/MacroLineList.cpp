/*
 * Draws the open macro as a list widget whose rows hold no text of their own. A delegate maps row
 * i to entry i + 1 of the shown lines, turns that line into an icon kind and a text with
 * macroline::DrawLine, and paints both itself. showLines copies the working list's lines, grows or
 * shrinks the row count to its event count and mirrors its selected row, all with signals blocked.
 * The delegate reads the colours and row height that setColours and setRowHeight store. Icons are
 * cut once from the ImageList1 strip and shared by every list.
 */
#include "pages/MacroLineList.h"

#include "widgets/SkinImages.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <array>

namespace gm {

namespace {

// Each icon is a square of this side in the strip, so picture k starts at x = k * 20. The same
// value is the fallback row height.
constexpr int kIconSide = 20;
constexpr int kIconCount = 9; // kinds 0..8
// Text starts 35 pixels right of the row's left edge, clear of the icon square drawn at the left.
constexpr int kTextLeft = 35;

// The strip's pictures with each one's top-left colour made transparent, cut once.
const std::array<QPixmap, kIconCount>& iconPictures() {
    // A function-local static: the strip is read and cut on the first call only, and every later
    // call returns the same array.
    static const std::array<QPixmap, kIconCount> pictures = [] {
        std::array<QPixmap, kIconCount> cut;
        const QImage strip = skinImage("ImageList1").convertToFormat(QImage::Format_ARGB32);
        for (int k = 0; k < kIconCount; ++k) {
            QImage picture = strip.copy(k * kIconSide, 0, kIconSide, kIconSide);
            // A null picture leaves its slot as a default-constructed, null pixmap.
            if (picture.isNull())
                continue;
            // The top-left pixel is the colour key: every pixel equal to it becomes fully
            // transparent, so a background of that colour around the glyph disappears.
            const QRgb key = picture.pixel(0, 0);
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (picture.pixel(x, y) == key)
                        picture.setPixel(x, y, qRgba(0, 0, 0, 0));
                }
            }
            cut[static_cast<std::size_t>(k)] = QPixmap::fromImage(picture);
        }
        return cut;
    }();
    return pictures;
}

class LineDelegate : public QStyledItemDelegate {
public:
    explicit LineDelegate(MacroLineList* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto row = static_cast<std::size_t>(index.row());
        const std::vector<std::string>& lines = m_list->shownLines();
        // Row i shows line i + 1 (line 0 is the header).
        const std::string line = row + 1 < lines.size() ? lines[row + 1] : std::string();
        const macroline::DrawnLine drawn = macroline::DrawLine(line);
        const QRect r = option.rect;
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        painter->save();
        // The selection colour is used only when the list paints selection; otherwise a selected
        // row looks like every other row.
        painter->fillRect(r, selected && m_list->paintsSelection() ? m_list->selectedColour()
                                                                   : m_list->backgroundColour());
        // The icon is drawn in a square whose side is the row height, so the 20-pixel picture is
        // scaled to each row height.
        painter->drawPixmap(QRect(r.left(), r.top(), r.height(), r.height()),
                            MacroLineList::icon(drawn.icon));
        painter->setPen(m_list->fontColour());
        painter->setFont(option.font);
        painter->drawText(QRect(r.left() + kTextLeft, r.top(), r.width() - kTextLeft, r.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(drawn.text));
        painter->restore();
    }

    // Every row reports the list's row height whatever its content; uniform item sizes let the
    // view rely on that.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), m_list->rowHeight()};
    }

private:
    MacroLineList* m_list;
};

} // namespace

MacroLineList::MacroLineList(QWidget* parent, const QString& name, bool selectionColour)
    : QListWidget(parent), m_selectionColour(selectionColour) {
    setObjectName(name);
    // The delegate is parented to the list, so it is deleted with it.
    setItemDelegate(new LineDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Pushes the default colours into the style sheet at construction.
    setColours(m_font, m_background, m_selected);
}

QPixmap MacroLineList::icon(int kind) {
    const auto& pictures = iconPictures();
    // Kinds outside 0..8, such as -1 or 12, fall back to picture 0.
    return kind >= 0 && kind < kIconCount ? pictures[static_cast<std::size_t>(kind)] : pictures[0];
}

void MacroLineList::showLines(const MacroWorkingList& list) {
    // The lines are copied, so the delegate can paint later without the working list.
    m_lines = list.lines();
    const int rows = static_cast<int>(list.eventCount());
    // While the blocker lives, adding, removing and selecting rows emits no signals to connected
    // slots.
    const QSignalBlocker blocker(this);
    while (count() > rows)
        delete takeItem(count() - 1);
    while (count() < rows)
        addItem(new QListWidgetItem());
    const int selected = list.selectedRow();
    // A selected row of -1 or one past the row count leaves the list with no selection and no
    // current row.
    if (selected >= 0 && selected < rows) {
        setCurrentRow(selected);
        scrollToItem(item(selected));
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
    // The rows carry no data, so changed lines with an unchanged count would not repaint on their
    // own.
    viewport()->update();
}

void MacroLineList::setColours(const QColor& font, const QColor& background,
                               const QColor& selected) {
    m_font = font;
    m_background = background;
    m_selected = selected;
    // The style sheet is scoped to this object name and sets only the background; the delegate
    // uses the font and selected colours.
    setStyleSheet(QString("QListWidget#%1 { background: %2; border: none; outline: none; }")
                      .arg(objectName(), background.name()));
    viewport()->update();
}

void MacroLineList::setRowHeight(int height) {
    // Zero or negative heights fall back to 20. doItemsLayout makes the view ask sizeHint again.
    m_rowHeight = height > 0 ? height : kIconSide;
    doItemsLayout();
}

} // namespace gm
