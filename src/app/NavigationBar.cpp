/*
 * Builds and drives the navigation buttons. There is one SkinButton per kNavFamilies entry for
 * each page copy built, plus hidden radio groups that hold the checked page and language. Clicks
 * are passed on as clicked(family, copy). Hovering changes button states and rolls the hovered
 * caption on the LabelRun timer; leaving puts the caption back and reselects the checked page or
 * language. applyLayout and applyTexts store what they apply, so buildCopy can give a copy made
 * later the same state, placement, caption and style.
 */
#include "app/NavigationBar.h"

#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

namespace gm {

namespace {

// The engineer buttons have no layout keys: the inset rule puts them here, and they stay hidden.
constexpr int kEngineerButtonX = 10;
constexpr int kEngineerButtonY = 10;

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The Reset families form group A. Their captions take Size_A and Color_A, and they are placed at
// their point without inset.
bool isGroupA(const NavFamily& family) {
    return family.kind == NavKind::Reset;
}

} // namespace

NavigationBar::NavigationBar(QWidget* window, const std::array<QWidget*, kCopies>& pages,
                             int copiesNow)
    : QObject(window), m_pages(pages), m_pageGroup(new QButtonGroup(this)),
      m_languageGroup(new QButtonGroup(this)), m_labelRun(new QTimer(window)) {
    // Only copies 1..copiesNow are built here; the others can be added later through buildCopy.
    for (int copy = 1; copy <= copiesNow; ++copy)
        buildCopy(copy);

    // The radios stay hidden and serve only as state. Their ids are 1-based, so checkedId equals
    // the page or language number.
    for (int radio = 1; radio <= kPageRadioCount; ++radio) {
        auto* button = new QRadioButton(window);
        button->setObjectName(QString("rb_%1").arg(radio));
        button->hide();
        m_pageGroup->addButton(button, radio);
        m_pageRadios[static_cast<std::size_t>(radio - 1)] = button;
    }
    for (int language = 1; language <= 3; ++language) {
        auto* button = new QRadioButton(window);
        button->setObjectName(QString("rb_Lang%1").arg(language));
        button->hide();
        m_languageGroup->addButton(button, language);
        m_languageRadios[static_cast<std::size_t>(language - 1)] = button;
    }
    // Because page 1 and language 1 start checked, checkedPage and checkedLanguage return 1 before
    // any click, not 0.
    m_pageRadios[0]->setChecked(true);
    m_languageRadios[0]->setChecked(true);

    m_labelRun->setObjectName("LabelRun");
    m_labelRun->setInterval(kLabelRunIntervalMs);
    connect(m_labelRun, &QTimer::timeout, this, &NavigationBar::rollTick);
}

NavigationBar::~NavigationBar() = default;

bool NavigationBar::hasCopy(int copy) const {
    // A copy counts as built when its slot for family 0 is set. An out-of-range copy returns false
    // before the array is read.
    return copy >= 1 && copy <= kCopies && m_byCopy[0][static_cast<std::size_t>(copy - 1)];
}

SkinButton& NavigationBar::button(std::size_t family, int copy) {
    // copy is 1-based and must already be built, or the null slot is dereferenced.
    return *m_byCopy[family][static_cast<std::size_t>(copy - 1)];
}

void NavigationBar::buildCopy(int copy) {
    // A copy out of range, or one already built, is left alone.
    if (copy < 1 || copy > kCopies || hasCopy(copy))
        return;
    for (std::size_t f = 0; f < kNavFamilies.size(); ++f) {
        const NavFamily& family = kNavFamilies[f];
        auto button = std::make_unique<SkinButton>(
            m_pages[static_cast<std::size_t>(copy - 1)], qs(navImageName(family, copy)),
            qs(navLabelName(family, copy)), qs(family.picture));
        ClickLabel* label = button->label();
        // Each label's lambdas capture its own family index and copy by value, so one slot serves
        // every button.
        connect(label, &ClickLabel::clicked, this,
                [this, f, copy] { emit clicked(static_cast<int>(f), copy); });
        connect(label, &ClickLabel::entered, this, [this, f, copy] { entered(f, copy); });
        connect(label, &ClickLabel::left, this, [this, f, copy] { left(f, copy); });
        // The engineer button is created hidden and gets kEngineerCaption instead of a language
        // caption.
        if (family.name == "Engineer") {
            button->setVisible(false);
            label->setText(qs(kEngineerCaption));
        }
        // A late copy takes what the first copy was given so far.
        if (!m_buttons[f].empty()) {
            button->setState(m_buttons[f].front()->state());
            if (m_layout)
                placeButton(f, *button, *m_layout);
            if (!m_captions[f].isNull())
                label->setText(m_captions[f]);
        }
        m_byCopy[f][static_cast<std::size_t>(copy - 1)] = button.get();
        m_buttons[f].push_back(std::move(button));
        // Caption style is applied only once a layout or a font has arrived; before that, the
        // label keeps its default font.
        if (m_layout || !m_fontFamily.isEmpty())
            applyCaptionStyle(f);
    }
}

void NavigationBar::setState(std::size_t family, ButtonState state) {
    // The state goes to every copy of the family, so all pages show it the same way.
    for (auto& button : m_buttons[family])
        button->setState(state);
}

void NavigationBar::setAllNormal() {
    for (std::size_t f = 0; f < kNavFamilies.size(); ++f)
        setState(f, ButtonState::Normal);
}

void NavigationBar::selectCurrentPage() {
    if (const auto family = pageFamilyIndex(checkedPage()))
        setState(*family, ButtonState::Selected);
}

void NavigationBar::selectCurrentLanguage() {
    if (const auto family = languageFamilyIndex(checkedLanguage()))
        setState(*family, ButtonState::Selected);
}

void NavigationBar::checkPage(int radio) {
    if (radio >= 1 && radio <= kPageRadioCount)
        m_pageRadios[static_cast<std::size_t>(radio - 1)]->setChecked(true);
}

int NavigationBar::checkedPage() const {
    // A group with no checked button gives -1, which is reported as 0.
    return m_pageGroup->checkedId() < 0 ? 0 : m_pageGroup->checkedId();
}

void NavigationBar::checkLanguage(int language) {
    if (language >= 1 && language <= 3)
        m_languageRadios[static_cast<std::size_t>(language - 1)]->setChecked(true);
}

int NavigationBar::checkedLanguage() const {
    return m_languageGroup->checkedId() < 0 ? 0 : m_languageGroup->checkedId();
}

// --- hover and rolling -----------------------------------------------------------------------

void NavigationBar::entered(std::size_t family, int copy) {
    SkinButton& hovered = button(family, copy);
    // A hover-A family lights every copy of itself; any other family lights only the hovered
    // button.
    if (kNavFamilies[family].hover == HoverFamily::A)
        setState(family, ButtonState::Hover);
    else
        hovered.setState(ButtonState::Hover);

    // A caption still rolling on another label is put back first, so at most one label shows
    // rolled text at a time.
    if (m_rolling && m_rolling != hovered.label())
        m_rolling->setText(m_rememberedCaption);
    m_rolling = hovered.label();
    m_rememberedCaption = hovered.label()->text();
    m_roll.start(m_rememberedCaption.toStdU32String());
    // A disabled label has its caption remembered but does not roll.
    if (hovered.label()->isEnabled())
        m_labelRun->start();
}

void NavigationBar::left(std::size_t family, int copy) {
    m_labelRun->stop();
    if (kNavFamilies[family].hover == HoverFamily::A)
        setState(family, ButtonState::Normal);
    else
        button(family, copy).setState(ButtonState::Normal);
    // The state reset above may have cleared the selection. Leaving a hover-D family reselects the
    // checked language; leaving any other family reselects the checked page.
    if (kNavFamilies[family].hover == HoverFamily::D)
        selectCurrentLanguage();
    else
        selectCurrentPage();
    if (m_rolling)
        m_rolling->setText(m_rememberedCaption);
    m_rolling = nullptr;
}

void NavigationBar::rollTick() {
    // When m_textRolling is off, no tick rolls anything. A tick that comes after leaving finds
    // m_rolling null and does nothing.
    if (!m_textRolling || !m_rolling)
        return;
    m_rolling->setText(QString::fromStdU32String(m_roll.tick()));
}

// --- layout and language ---------------------------------------------------------------------

void NavigationBar::applyLayout(const PageLayoutValues& values, int webX, int webY) {
    m_sizeA = values.value("Size_A");
    m_colourA = values.colour("Color_A");
    m_sizeB = values.value("Size_B");
    m_colourB = values.colour("Color_B");
    // Kept so that buildCopy can place a copy built after the layout arrived.
    m_layout = PlacedLayout{values, webX, webY};
    for (std::size_t f = 0; f < kNavFamilies.size(); ++f) {
        for (auto& button : m_buttons[f])
            placeButton(f, *button, *m_layout);
        applyCaptionStyle(f);
    }
}

void NavigationBar::placeButton(std::size_t family, SkinButton& button,
                                const PlacedLayout& layout) {
    const NavFamily& kind = kNavFamilies[family];
    const PageLayoutValues& values = layout.values;
    const int front = values.value("Btn_Space_F");
    const int back = values.value("Btn_Space_B");
    // Reset, Exit, Minimize and Web buttons are placed at their point. All other families are
    // inset using the Btn_Space_F and Btn_Space_B spacing.
    const bool inset = !isGroupA(kind) && kind.kind != NavKind::Exit &&
                       kind.kind != NavKind::Minimize && kind.kind != NavKind::Web;
    if (kind.name == "Engineer") {
        button.placeInset(kEngineerButtonX, kEngineerButtonY, front, back);
        return;
    }
    if (kind.kind == NavKind::Web) {
        button.place(layout.webX, layout.webY);
        return;
    }
    // The keys follow the family's layoutStem. For stem S, S_Enable shows or hides the button, and
    // S_X and S_Y place it. A shown button without S_Y keeps its current place.
    const std::string stem(kind.layoutStem);
    const std::string enableKey = stem + "_Enable";
    if (!values.has(enableKey))
        return; // the pass stopped before this family
    const bool shown = values.enabled(enableKey);
    button.setVisible(shown);
    if (!shown || !values.has(stem + "_Y"))
        return;
    const int x = values.value(stem + "_X");
    const int y = values.value(stem + "_Y");
    if (inset)
        button.placeInset(x, y, front, back);
    else
        button.place(x, y);
}

void NavigationBar::applyTexts(const LanguageTexts& texts) {
    m_fontFamily = QString::fromStdString(texts.fontName());
    for (std::size_t f = 0; f < kNavFamilies.size(); ++f) {
        const NavFamily& family = kNavFamilies[f];
        // Families without a captionKey keep their caption but still get the new font below.
        if (!family.captionKey.empty()) {
            const QString caption = QString::fromStdString(texts.text(family.captionKey));
            // Stored so that a copy built later gets this caption.
            m_captions[f] = caption;
            for (auto& button : m_buttons[f])
                button->label()->setText(caption);
        }
        applyCaptionStyle(f);
    }
    // A caption rolling right now is the old language's; leaving puts back the new one.
    if (m_rolling)
        m_rememberedCaption = m_rolling->text();
}

void NavigationBar::applyCaptionStyle(std::size_t family) {
    const bool groupA = isGroupA(kNavFamilies[family]);
    // A size of 0 or less leaves the label's point size unchanged, and an absent colour leaves its
    // palette unchanged.
    const int size = groupA ? m_sizeA : m_sizeB;
    const std::optional<LayoutColour>& colour = groupA ? m_colourA : m_colourB;
    for (auto& button : m_buttons[family]) {
        QLabel* label = button->label();
        QFont font = label->font();
        if (!m_fontFamily.isEmpty())
            font.setFamily(m_fontFamily);
        if (size > 0)
            font.setPointSize(size);
        label->setFont(font);
        if (colour) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor(colour->r, colour->g, colour->b));
            label->setPalette(palette);
        }
    }
}

void NavigationBar::raiseAll() {
    for (auto& family : m_buttons) {
        for (auto& button : family)
            button->raise();
    }
}

// True for the image or the label widget of any built button.
bool NavigationBar::owns(const QWidget* widget) const {
    for (const auto& family : m_buttons) {
        for (const auto& button : family) {
            if (widget == button->image() || widget == button->label())
                return true;
        }
    }
    return false;
}

} // namespace gm
