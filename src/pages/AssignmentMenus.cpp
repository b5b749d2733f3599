/*
 * Builds the key-assignment menus from assignmentMenuPanels: hidden item panels and two hidden
 * lists, stored by name in m_panels. Hovering a category item cascades its submenu and closes
 * panels of the same or deeper level. markBranch keeps the hovered item, and every category whose
 * submenu is open, highlighted. Clicks end as signals: a function tag with its caption, a key
 * combination, the gun page, or a row index in the device macro or library script list. Colours,
 * widths and font come from the layout and language passes and are applied again to every panel
 * and item.
 */
#include "pages/AssignmentMenus.h"

#include "shell/MenuPlacement.h"
#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/MenuPanel.h"

#include <QLabel>
#include <QListWidget>

namespace gm {

namespace {

constexpr int kItemTextIndent = 4;   // between an item's left edge and its caption
constexpr int kArrowRightMargin = 6; // between ">>" and an item's right edge
constexpr const char* kArrowText = ">>";

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor colourOf(const LayoutColour& colour) {
    return QColor(colour.r, colour.g, colour.b);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

MenuRect rectOf(const QWidget* widget) {
    return {widget->x(), widget->y(), widget->width(), widget->height()};
}

} // namespace

AssignmentMenus::AssignmentMenus(QWidget* window) : QObject(window), m_window(window) {
    m_font = window->font();
    for (const MenuPanelDefinition& definition : assignmentMenuPanels()) {
        if (definition.isList())
            createList(definition);
        else
            createPanel(definition);
    }
    // Both lists must be among the definitions; their item clicks are reported as row indices, not
    // as text.
    m_macroList = qobject_cast<QListWidget*>(panel("LB_Name"));
    m_scriptList = qobject_cast<QListWidget*>(panel("LB_Script"));
    connect(m_macroList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* line) { emit deviceMacroChosen(m_macroList->row(line)); });
    connect(m_scriptList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* line) { emit libraryScriptChosen(m_scriptList->row(line)); });
}

void AssignmentMenus::createPanel(const MenuPanelDefinition& definition) {
    auto* panel = new MenuPanel(m_window);
    panel->setObjectName(qs(definition.name));
    panel->hide();
    const int width = widthOf(definition.width);
    panel->resize(width, menuPanelHeight(definition.rowCount()));
    for (const MenuRow& row : definition.rows) {
        Item item;
        // An Item keeps pointers into the panel definitions, so those definitions must outlive
        // this object.
        item.row = &row;
        item.panel = &definition;
        item.label = new ClickLabel(panel);
        item.label->setObjectName(qs(row.label));
        item.label->setProperty("Tag", row.tag);
        // Each row is placed by its position field, not by its order in the definition, and is
        // inset kMenuItemInset on both sides.
        item.label->setGeometry(kMenuItemInset, menuItemTop(static_cast<std::size_t>(row.position)),
                                width - 2 * kMenuItemInset, kMenuItemPitch);
        item.label->setIndent(kItemTextIndent);
        item.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (row.kind == MenuRowKind::Category) {
            item.arrow = new QLabel(item.label);
            item.arrow->setObjectName(QString::fromStdString(arrowNameOf(row.label)));
            item.arrow->setText(kArrowText);
            item.arrow->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item.arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        panel->addItem(item.label);
        m_items.push_back(item);
    }
    m_panels.emplace(std::string(definition.name), panel);
    // The items connect once their records have their final places.
    for (std::size_t i = m_items.size() - definition.rows.size(); i < m_items.size(); ++i) {
        ClickLabel* label = m_items[i].label;
        connect(label, &ClickLabel::entered, this, [this, i] { entered(i); });
        connect(label, &ClickLabel::left, this, [this, i] { left(i); });
        connect(label, &ClickLabel::clicked, this, [this, i] { clicked(m_items[i]); });
    }
}

QListWidget* AssignmentMenus::createList(const MenuPanelDefinition& definition) {
    auto* list = new QListWidget(m_window);
    list->setObjectName(qs(definition.name));
    list->hide();
    list->setMouseTracking(true);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A list starts with the height of an empty menu; openCategory sizes it to its line count when
    // it opens.
    list->resize(widthOf(definition.width), menuPanelHeight(0));
    styleList(list);
    m_panels.emplace(std::string(definition.name), list);
    return list;
}

void AssignmentMenus::styleList(QListWidget* list) {
    const auto rgb = [](const QColor& c) { return c.name(QColor::HexRgb); };
    // The style sheet is scoped to this list's object name. Each multi-argument arg fills the
    // lowest markers first: %1 to %4, then %5, %6, then %7 and %8. The colours are read from
    // members, so applyLayout calls this again after they change.
    list->setStyleSheet(
        QString("QListWidget#%1 { background: %2; color: %3; border: 1px solid %4;"
                " outline: none; }"
                "QListWidget#%1::item { height: %5px; padding-left: %6px; }"
                "QListWidget#%1::item:hover, QListWidget#%1::item:selected"
                " { background: %7; color: %8; }")
            .arg(list->objectName(), rgb(m_background), rgb(m_fontColour), rgb(m_border))
            .arg(kMenuItemPitch)
            .arg(kItemTextIndent)
            .arg(rgb(m_hoverBackground), rgb(m_hoverFont)));
    list->setFont(m_font);
}

int AssignmentMenus::widthOf(MenuWidthKey key) const {
    switch (key) {
    case MenuWidthKey::Main:
        return m_mainWidth;
    case MenuWidthKey::Special:
        return m_specialWidth;
    case MenuWidthKey::Other:
        return m_otherWidth;
    }
    // Reached only for a key value outside the three listed, which then gets the "other" width.
    return m_otherWidth;
}

// --- layout and language ---------------------------------------------------------------------

void AssignmentMenus::applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) {
    // O_L_W marks whether the pass reached the menus; without it, colours, widths and font keep
    // their previous values.
    if (!values.has("O_L_W"))
        return; // the pass stopped before the menus
    m_fontColour = colourOf(kept.menuFont);
    m_background = colourOf(kept.menuBack);
    m_hoverFont = colourOf(kept.menuHoverFont);
    m_hoverBackground = colourOf(kept.menuHoverBack);
    // The border keeps its previous colour when the layout gives none, while the four kept colours
    // are always taken.
    if (const auto border = values.colour("Color_G_Border"))
        m_border = colourOf(*border);
    m_font.setPointSize(std::max(1, values.value("Size_G")));
    m_mainWidth = values.value("M_L_W");
    m_specialWidth = values.value("SP_L_W");
    m_otherWidth = values.value("O_L_W");

    for (const MenuPanelDefinition& definition : assignmentMenuPanels()) {
        QWidget* widget = panel(definition.name);
        // Only the width comes from the layout; each panel keeps its height, which was set from
        // its row count or line count.
        widget->resize(widthOf(definition.width), widget->height());
        if (auto* menu = qobject_cast<MenuPanel*>(widget))
            menu->setColours(m_background, m_border);
        else if (auto* list = qobject_cast<QListWidget*>(widget))
            styleList(list);
    }
    for (const Item& item : m_items) {
        const int width = widthOf(item.panel->width) - 2 * kMenuItemInset;
        item.label->resize(width, kMenuItemPitch);
        item.label->setFont(m_font);
        // Turning highlights off here repaints every item in the new colours, whatever its
        // previous hover state.
        setHighlighted(item, false);
        if (item.arrow) {
            // The ">>" label fills its item minus a right margin, so its right-aligned text ends
            // kArrowRightMargin before the item's edge.
            item.arrow->setGeometry(0, 0, width - kArrowRightMargin, kMenuItemPitch);
            item.arrow->setFont(m_font);
        }
    }
}

void AssignmentMenus::applyTexts(const LanguageTexts& texts) {
    const std::string face = texts.fontName();
    // An empty font name keeps the current family; the new font is then applied to every item,
    // arrow and list.
    if (!face.empty())
        m_font.setFamily(QString::fromStdString(face));
    for (const Item& item : m_items) {
        item.label->setText(QString::fromStdString(texts.menuCaption(item.row->nameKey)));
        item.label->setFont(m_font);
        if (item.arrow)
            item.arrow->setFont(m_font);
    }
    m_macroList->setFont(m_font);
    m_scriptList->setFont(m_font);
}

// --- opening and closing ---------------------------------------------------------------------

QWidget* AssignmentMenus::panel(std::string_view name) const {
    // Unknown names give nullptr.
    const auto found = m_panels.find(name);
    return found == m_panels.end() ? nullptr : found->second;
}

QSize AssignmentMenus::mainSize() const {
    return panel("Pnl_Main")->size();
}

void AssignmentMenus::openMain(QPoint at, bool engineerPage) {
    auto* main = static_cast<MenuPanel*>(panel("Pnl_Main"));
    for (const Item& item : m_items) {
        // The two fire-macro rows are shown opposite each other: Key_FireMacro off the engineer
        // page and Key_TLFireMacro only on it.
        if (item.row->label == "Key_FireMacro")
            main->setItemWanted(item.label, !engineerPage);
        else if (item.row->label == "Key_TLFireMacro")
            main->setItemWanted(item.label, engineerPage);
    }
    // Clearing the hover before markBranch removes highlights left from the previous opening.
    m_hovered.reset();
    markBranch();
    main->move(at);
    main->show();
    main->raise();
}

void AssignmentMenus::hideAll() {
    for (const auto& [name, widget] : m_panels)
        widget->hide();
    m_hovered.reset();
    markBranch();
}

void AssignmentMenus::closeLevel(MenuLevel level, const QWidget* keep) {
    for (const MenuPanelDefinition& definition : assignmentMenuPanels()) {
        QWidget* widget = panel(definition.name);
        // keep exempts the submenu that is about to open, so it is not hidden among its siblings.
        if (definition.level == level && widget != keep)
            widget->hide();
    }
}

void AssignmentMenus::openCategory(const Item& item) {
    // Nothing opens when the category's tag maps to no panel or the panel has no definition.
    QWidget* submenu = panel(panelOfCategory(item.row->tag));
    const MenuPanelDefinition* definition =
        submenu ? findMenuPanel(submenu->objectName().toStdString()) : nullptr;
    if (!definition)
        return;
    // Opening a second-level panel first closes every third-level one, so no third-level panel
    // stays open from another branch.
    if (definition->level == MenuLevel::Second)
        closeLevel(MenuLevel::Third);
    closeLevel(definition->level, submenu);

    if (auto* list = qobject_cast<QListWidget*>(submenu)) {
        // A macro list opens only when it has lines.
        if (list->count() == 0) {
            list->hide();
            return;
        }
        // For example, three macro lines give menuPanelHeight(3).
        list->resize(list->width(), menuPanelHeight(static_cast<std::size_t>(list->count())));
    }

    const QWidget* main = panel("Pnl_Main");
    const QWidget* special = panel("Pnl_Special");
    const QWidget* parent = item.label->parentWidget();
    // The full cascade width decides the side: for a second-level submenu, main plus special plus
    // the fire-key panel; for a third-level one, main plus special plus the submenu itself.
    // submenuOpensRight compares it with the main panel's x and the window width.
    const int cascade = definition->level == MenuLevel::Second
                            ? main->width() + special->width() + panel("Pnl_FireKey")->width()
                            : main->width() + special->width() + submenu->width();
    const bool right = submenuOpensRight(main->x(), cascade, m_window->width());
    const MenuPoint at =
        submenuPosition(rectOf(parent), rectOf(item.label), {submenu->width(), submenu->height()},
                        right, {m_window->width(), m_window->height()});
    submenu->move(at.x, at.y);
    submenu->show();
    submenu->raise();
}

// --- hover and click -------------------------------------------------------------------------

void AssignmentMenus::setHighlighted(const Item& item, bool on) {
    // The Window colour is always the hover background, but it is painted only while auto-fill is
    // on, so unhighlighted items show the panel behind them.
    const QColor& font = on ? m_hoverFont : m_fontColour;
    item.label->setAutoFillBackground(on);
    QPalette palette = item.label->palette();
    palette.setColor(QPalette::Window, m_hoverBackground);
    palette.setColor(QPalette::WindowText, font);
    item.label->setPalette(palette);
    if (item.arrow)
        setTextColour(item.arrow, font);
}

void AssignmentMenus::entered(std::size_t index) {
    const Item& item = m_items[index];
    m_hovered = index;
    switch (item.row->kind) {
    case MenuRowKind::Category:
        openCategory(item);
        break;
    // Leaves without submenus close both deeper levels, so no stale cascade stays beside them.
    case MenuRowKind::KeyCombination:
    case MenuRowKind::GunPage:
        closeLevel(MenuLevel::Second);
        closeLevel(MenuLevel::Third);
        break;
    case MenuRowKind::Function:
        // A leaf of the second level closes the third.
        if (item.panel->name == "Pnl_Special")
            closeLevel(MenuLevel::Third);
        break;
    }
    markBranch();
}

void AssignmentMenus::left(std::size_t index) {
    // The hover is cleared only if it still points to this item. If another item was already
    // entered, its hover is kept.
    if (m_hovered == index)
        m_hovered.reset();
    markBranch();
}

void AssignmentMenus::markBranch() {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        bool on = m_hovered == i;
        // A category stays lit while its submenu is visible, so the path to the open submenu
        // remains marked.
        if (!on && item.row->kind == MenuRowKind::Category) {
            const QWidget* submenu = panel(panelOfCategory(item.row->tag));
            on = submenu && !submenu->isHidden();
        }
        setHighlighted(item, on);
    }
}

void AssignmentMenus::clicked(const Item& item) {
    switch (item.row->kind) {
    // A click on a category opens it just as hovering does.
    case MenuRowKind::Category:
        openCategory(item);
        break;
    case MenuRowKind::Function:
        // The function carries its tag and the caption the item now shows, in the current
        // language.
        emit functionChosen(item.row->tag, item.label->text());
        break;
    case MenuRowKind::KeyCombination:
        emit keyCombinationChosen();
        break;
    case MenuRowKind::GunPage:
        emit gunPageChosen();
        break;
    }
}

void AssignmentMenus::setDeviceMacroNames(const QStringList& names) {
    // Replacing every line keeps row indices in step with the order of the names, which
    // deviceMacroChosen reports.
    m_macroList->clear();
    m_macroList->addItems(names);
}

void AssignmentMenus::setLibraryScriptNames(const QStringList& names) {
    // Same for library scripts and libraryScriptChosen.
    m_scriptList->clear();
    m_scriptList->addItems(names);
}

} // namespace gm
