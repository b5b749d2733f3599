#pragma once

#include <QColor>
#include <QFrame>
#include <QHash>

namespace gm {

// One panel of the assignment menu: a flat box in the menu background with a 1-pixel border,
// holding item labels one row apart. The window drops a panel's last rows by making it shorter,
// so the panel shows an item only while it fits whole above the lower border (and while it is
// wanted: two items may share a row, one shown at a time).
class MenuPanel : public QFrame {
    Q_OBJECT

public:
    explicit MenuPanel(QWidget* parent);

    void setColours(const QColor& background, const QColor& border);
    void addItem(QWidget* item);
    void setItemWanted(QWidget* item, bool wanted);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit(QWidget* item);

    QColor m_background;
    QColor m_border;
    QHash<QWidget*, bool> m_wanted;
};

} // namespace gm
