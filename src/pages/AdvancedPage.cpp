/*
 * Builds the advanced page: plain and clickable captions first, then the pointer, CPI, AIM and
 * fire-key groups on the same page widget. Layout, language and refresh calls are passed on to the
 * groups, and the page sizes, colours and labels each caption itself. Each caption keeps its
 * layout stem and text key, so later layout and language passes can find its values without a
 * lookup table.
 */
#include "pages/AdvancedPage.h"

#include "pages/AdvancedPageStyle.h"
#include "pages/AimKeyGroup.h"
#include "pages/CpiLevelsGroup.h"
#include "pages/FireKeysGroup.h"
#include "pages/PointerSettingsGroup.h"
#include "shell/PageLayoutPass.h"
#include "widgets/ClickLabel.h"

#include <QLabel>
#include <string>

namespace gm {

namespace {

constexpr int kHeightPerPoint = 2; // the label rule: height = 2 x font size

} // namespace

AdvancedPage::AdvancedPage(QWidget* page, PageContext context,
                           std::unique_ptr<PointerSettings> pointerStore)
    : QObject(page), m_context(std::move(context)) {
    // The captions lie under the controls.
    createCaptions(page);
    // The groups are created after the captions, so their controls lie above them.
    m_pointer = new PointerSettingsGroup(page, m_context, std::move(pointerStore));
    m_cpi = new CpiLevelsGroup(page, m_context);
    m_aim = new AimKeyGroup(page, m_context);
    m_fire = new FireKeysGroup(page, m_context);
    // The captions of the checks and of the report rates take clicks like their pictures.
    for (const Caption& caption : m_captions) {
        // Only plain QLabels are made transparent, so a click on them reaches the control below. A
        // ClickLabel keeps its clicks and passes them on through the slot connected in
        // addClickCaption.
        auto* clickable = qobject_cast<ClickLabel*>(caption.label);
        if (!clickable)
            caption.label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

AdvancedPage::~AdvancedPage() = default;

void AdvancedPage::createCaptions(QWidget* page) {
    addCaption(page, "lbl_FireKey", "Fire_Key_Lable", "Str800");
    addCaption(page, "lbl_FireKey1", "Fire_Key1_Lable", "Str858");
    addCaption(page, "lbl_FireKey2", "Fire_Key2_Lable", "Str856");
    addCaption(page, "lbl_FireKey3", "Fire_Key3_Lable", "Str857");
    addCaption(page, "lbl_Fire_Count", "Fire_Key_Count_Lable", "Str801");
    addCaption(page, "lbl_Fire_Time", "Fire_Key_Time_Lable", "Str802");
    addCaption(page, "lbl_Fire_Continue", "Fire_Key_Continue_Lable", "Str803");
    addCaption(page, "lbl_Mouse_Speed", "Mouse_Speed_Lable", "Str804");
    // The lambda reads m_pointer when a click arrives, not when it is created. That is why it can
    // be connected before the pointer group exists.
    addClickCaption(page, "lbl_Is_Control", "Mouse_IsControl_Lable", "Str805",
                    [this] { m_pointer->precisionClicked(); });
    addCaption(page, "lbl_Double_Click", "Mouse_Double_Click_Lable", "Str806");
    addCaption(page, "lbl_Roller_Speed", "Mouse_Roller_Speed_Lable", "Str807");
    addClickCaption(page, "lbl_Roll_All_Screen", "Mouse_Roll_All_Screen_Lable", "Str808",
                    [this] { m_pointer->oneScreenClicked(); });
    addCaption(page, "lbl_DPI_Setting", "DPI_Setting_Lable", "Str809");
    addCaption(page, "lbl_DPI_Count", "DPI_Count_Lable", "Str866");
    addCaption(page, "lbl_DPI_Value", "DPI_Value_Lable", "Str810");
    addCaption(page, "lbl_Rating_Setting", "Rating_Setting_Lable", "Str849");
    static constexpr const char* kRateNames[] = {"lbl_Rating_Value1", "lbl_Rating_Value2",
                                                 "lbl_Rating_Value3", "lbl_Rating_Value4"};
    static constexpr const char* kRateStems[] = {"Rating_Value_1_Lable", "Rating_Value_2_Lable",
                                                 "Rating_Value_3_Lable", "Rating_Value_4_Lable"};
    static constexpr const char* kRateTexts[] = {"Str850", "Str851", "Str852", "Str853"};
    // r runs from 1 to 4 and indexes the three parallel tables at r - 1. Each caption captures its
    // own r, so a click on the third caption calls reportRateClicked(3).
    for (int r = 1; r <= 4; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        addClickCaption(page, kRateNames[i], kRateStems[i], kRateTexts[i],
                        [this, r] { m_cpi->reportRateClicked(r); });
    }
}

void AdvancedPage::addCaption(QWidget* page, const char* name, const char* stem,
                              const char* textKey) {
    auto* label = new QLabel(page);
    label->setObjectName(name);
    m_captions.push_back({label, stem, textKey});
}

void AdvancedPage::addClickCaption(QWidget* page, const char* name, const char* stem,
                                   const char* textKey, std::function<void()> clicked) {
    auto* label = new ClickLabel(page);
    label->setObjectName(name);
    connect(label, &ClickLabel::clicked, this, std::move(clicked));
    m_captions.push_back({label, stem, textKey});
}

// The kept values are not used here; each group and each caption read only the pass's values.
void AdvancedPage::applyLayout(const PageLayoutValues& values, const LayoutKeptValues&) {
    m_pointer->applyLayout(values);
    m_cpi->applyLayout(values);
    m_aim->applyLayout(values);
    m_fire->applyLayout(values);
    for (const Caption& caption : m_captions) {
        const std::string stem = caption.stem;
        // Captions are skipped by the presence of their _Width key. A caption placed in an earlier
        // pass keeps its previous geometry.
        if (!values.has(stem + "_Width"))
            continue; // the pass stopped before this caption
        const int size = values.value(stem + "_Size");
        advanced::setPointSize(caption.label, size);
        advanced::setFontColour(caption.label, values.colour(stem));
        // The height comes from the point size, not from a layout key. For example, _Size 9 gives
        // a height of 18.
        caption.label->setGeometry(values.value(stem + "_X"), values.value(stem + "_Y"),
                                   values.value(stem + "_Width"), kHeightPerPoint * size);
    }
}

void AdvancedPage::applyTexts(const LanguageTexts& texts) {
    // An empty font name leaves each caption's current face, because setFontFace returns early.
    const QString face = QString::fromStdString(texts.fontName());
    for (const Caption& caption : m_captions) {
        advanced::setFontFace(caption.label, face);
        caption.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        caption.label->setText(QString::fromStdString(texts.text(caption.textKey)));
    }
    m_pointer->applyTexts(texts);
    m_cpi->applyTexts(texts);
    m_aim->applyTexts(texts);
    m_fire->applyTexts(texts);
}

// Only the CPI, fire-key and AIM groups are refreshed here; the pointer group gets no call.
void AdvancedPage::RefreshUI() {
    m_cpi->RefreshUI();
    m_fire->RefreshUI();
    m_aim->RefreshAIMKey();
}

void AdvancedPage::showCpiLevel(std::uint8_t level) {
    m_cpi->showCpiLevel(level);
}

int AdvancedPage::currentCpiLevel() const {
    return m_cpi->currentCpiLevel();
}

} // namespace gm
