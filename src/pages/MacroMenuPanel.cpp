/*
 * Builds a pop-up frame of clickable labels stacked kItemHeight apart inside a 1-pixel border, and
 * grows the frame by one row with each addItem. Each label's enter and leave signals repaint it
 * through paint, which uses the colours last given to setColours. openAt resets every row to the
 * unhovered look, then places the frame so that it stays inside its page.
 */
#include "pages/MacroMenuPanel.h"

#include "widgets/ClickLabel.h"

#include <QPalette>

namespace gm {

namespace {

constexpr int kBorder = 1;
constexpr int kTextIndent = 6;

} // namespace

MacroMenuPanel::MacroMenuPanel(QWidget* page, const QString& name) : QFrame(page) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setLineWidth(kBorder);
    setAutoFillBackground(true);
    // Starts hidden; only openAt shows it.
    hide();
}

ClickLabel* MacroMenuPanel::addItem(const QString& name, std::string_view captionKey) {
    auto* label = new ClickLabel(this);
    label->setObjectName(name);
    label->setIndent(kTextIndent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    // Row n's top is 1 + n * 24, so the third item (n = 2) sits at y = 49.
    label->setGeometry(kBorder, kBorder + static_cast<int>(m_items.size()) * kItemHeight,
                       width() - 2 * kBorder, kItemHeight);
    connect(label, &ClickLabel::entered, this, [this, label] { paint(label, true); });
    connect(label, &ClickLabel::left, this, [this, label] { paint(label, false); });
    m_items.push_back({label, std::string(captionKey)});
    // Height is two borders plus the rows: with 3 items, 2 + 72 = 74.
    resize(width(), 2 * kBorder + static_cast<int>(m_items.size()) * kItemHeight);
    paint(label, false);
    return label;
}

void MacroMenuPanel::setPanelWidth(int width) {
    resize(width, height());
    for (const Item& item : m_items)
        item.label->resize(width - 2 * kBorder, kItemHeight);
}

void MacroMenuPanel::setColours(const QColor& font, const QColor& back, const QColor& hoverBack) {
    m_font = font;
    m_back = back;
    m_hoverBack = hoverBack;
    QPalette frame = palette();
    frame.setColor(QPalette::Window, back);
    // The frame's WindowText, which draws the box line, takes the hover colour.
    frame.setColor(QPalette::WindowText, hoverBack);
    setPalette(frame);
    for (const Item& item : m_items)
        paint(item.label, false);
}

void MacroMenuPanel::setItemFont(const QFont& font) {
    for (const Item& item : m_items)
        item.label->setFont(font);
}

void MacroMenuPanel::setCaption(const Item& item, const std::string& text) {
    item.label->setText(QString::fromStdString(text));
}

void MacroMenuPanel::paint(ClickLabel* label, bool hovered) const {
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, hovered ? m_hoverBack : m_back);
    colours.setColor(QPalette::WindowText, hovered ? QColor(Qt::white) : m_font);
    label->setPalette(colours);
}

void MacroMenuPanel::openAt(QPoint at) {
    // Repaints every row as unhovered, so no row opens still showing the hover look.
    for (const Item& item : m_items)
        paint(item.label, false);
    const QWidget* page = parentWidget();
    // A panel that would pass the page's bottom opens above the point instead, e.g. at y 500 with
    // height 74 on a 540-high page it opens at 426.
    if (page && at.y() + height() > page->height())
        at.setY(at.y() - height());
    // A panel that would pass the page's right edge is shifted left until its right edge meets the
    // page's.
    if (page && at.x() + width() > page->width())
        at.setX(page->width() - width());
    move(at);
    show();
    raise();
}

} // namespace gm
