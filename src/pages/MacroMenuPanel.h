#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>
#include <string_view>
#include <vector>

namespace gm {

class ClickLabel;

// A pop-up list of the macro page (Pnl_PCMacro, Pnl_DevMacro, Pnl_DevContent): one button per
// row, each a label that turns white on the selection colour under the pointer and back to the
// list's font and button colours when it leaves. Opens at the pointer inside its page.
class MacroMenuPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int kItemHeight = 24;

    MacroMenuPanel(QWidget* page, const QString& name);

    // Adds a row; its caption comes with applyTexts from `captionKey`.
    ClickLabel* addItem(const QString& name, std::string_view captionKey);

    // Panel width W, the items W - 2 (Edit_PCMarco_Width for the PC-macro panel).
    void setPanelWidth(int width);
    void setColours(const QColor& font, const QColor& back, const QColor& hoverBack);
    void setItemFont(const QFont& font);
    template <typename Texts> void applyTexts(const Texts& texts) {
        for (const Item& item : m_items)
            setCaption(item, texts.text(item.captionKey));
    }

    // Shows the panel with its top-left corner at `at` (page coordinates), moved up by its own
    // height when it would reach below the page.
    void openAt(QPoint at);

private:
    struct Item {
        ClickLabel* label;
        std::string captionKey;
    };
    void setCaption(const Item& item, const std::string& text);
    void paint(ClickLabel* label, bool hovered) const;

    std::vector<Item> m_items;
    QColor m_font{230, 230, 230};
    QColor m_back{40, 40, 46};
    QColor m_hoverBack{0, 104, 140};
};

} // namespace gm
