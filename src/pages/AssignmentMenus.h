#pragma once

#include "shell/AssignmentMenuTable.h"
#include "skin/LayoutKeys.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QListWidget;
class QWidget;

namespace gm {

class ClickLabel;
class LanguageTexts;
class MenuPanel;
class PageLayoutValues;

// The cascading assignment menu: Pnl_Main, its submenu panels and the two macro lists, all
// children of the window so that they open over any page (the button page's key labels and the
// engineer page's buttons). Hovering a category opens its panel beside the item and closes the
// other branches; clicking a function item reports its Tag. The menu assigns nothing itself.
class AssignmentMenus : public QObject {
    Q_OBJECT

public:
    // Builds every panel, item and list, hidden.
    explicit AssignmentMenus(QWidget* window);

    // Group G of the page layout: fonts, colours and the three panel widths.
    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept);
    // Captions " " + Str200 + " " + name, and the language's font face.
    void applyTexts(const LanguageTexts& texts);

    // Opens Pnl_Main at `at` (window coordinates) with the gun-page item (button page) or the
    // library fire-macro item (engineer page) in its last row.
    void openMain(QPoint at, bool engineerPage);
    [[nodiscard]] QSize mainSize() const;
    // Every panel and list closed.
    void hideAll();

    // The lines of LB_Name (device macros) and LB_Script (library fire macros).
    void setDeviceMacroNames(const QStringList& names);
    void setLibraryScriptNames(const QStringList& names);

    [[nodiscard]] QWidget* panel(std::string_view name) const;

signals:
    // A function item was clicked: its Tag and its caption (" * " + name).
    void functionChosen(int tag, const QString& caption);
    void keyCombinationChosen();
    void gunPageChosen();
    // Line `line` of LB_Name / LB_Script was clicked.
    void deviceMacroChosen(int line);
    void libraryScriptChosen(int line);

private:
    struct Item {
        ClickLabel* label = nullptr;
        QLabel* arrow = nullptr; // categories only
        const MenuRow* row = nullptr;
        const MenuPanelDefinition* panel = nullptr;
    };

    void createPanel(const MenuPanelDefinition& definition);
    QListWidget* createList(const MenuPanelDefinition& definition);
    void entered(std::size_t index);
    void left(std::size_t index);
    void clicked(const Item& item);
    // Highlights the hovered item and every category whose panel is open, so the open branch
    // reads as one path.
    void markBranch();
    // KeyByTagMouseEnter: the category's own panel opens, the other branches close.
    void openCategory(const Item& item);
    // Closes every panel and list of `level` but `keep`.
    void closeLevel(MenuLevel level, const QWidget* keep = nullptr);
    void setHighlighted(const Item& item, bool on);
    void styleList(QListWidget* list);
    [[nodiscard]] int widthOf(MenuWidthKey key) const;

    QWidget* m_window;
    std::map<std::string, QWidget*, std::less<>> m_panels;
    std::vector<Item> m_items;
    std::optional<std::size_t> m_hovered;
    QListWidget* m_macroList = nullptr;
    QListWidget* m_scriptList = nullptr;

    QFont m_font;
    QColor m_fontColour{230, 230, 230};
    QColor m_background{30, 30, 34};
    QColor m_border{90, 90, 96};
    QColor m_hoverFont{255, 255, 255};
    QColor m_hoverBackground{31, 200, 255};
    int m_mainWidth = 190;
    int m_specialWidth = 200;
    int m_otherWidth = 180;
};

} // namespace gm
