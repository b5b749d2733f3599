/*
 * Shows an added item only while it is wanted and menuItemFits accepts its y against the panel
 * height. The check is redone on each resize of the panel and, through an event filter installed
 * on every item, on each move of an item.
 */
#include "widgets/MenuPanel.h"

#include "shell/AssignmentMenuTable.h"

#include <QEvent>
#include <QPainter>

namespace gm {

MenuPanel::MenuPanel(QWidget* parent) : QFrame(parent) {}

void MenuPanel::setColours(const QColor& background, const QColor& border) {
    m_background = background;
    m_border = border;
    update();
}

void MenuPanel::addItem(QWidget* item) {
    m_wanted.insert(item, true);
    item->installEventFilter(this);
    fit(item);
}

void MenuPanel::setItemWanted(QWidget* item, bool wanted) {
    m_wanted.insert(item, wanted);
    fit(item);
}

void MenuPanel::fit(QWidget* item) {
    // An item never passed to addItem or setItemWanted counts as unwanted.
    item->setVisible(m_wanted.value(item, false) && menuItemFits(item->y(), height()));
}

void MenuPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    painter.setPen(m_border);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MenuPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    for (auto it = m_wanted.cbegin(); it != m_wanted.cend(); ++it)
        fit(it.key());
}

bool MenuPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move) {
        auto* item = qobject_cast<QWidget*>(watched);
        // Move events of widgets the panel does not track are passed on untouched.
        if (item && m_wanted.contains(item))
            fit(item);
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace gm
