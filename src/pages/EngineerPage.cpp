#include "pages/EngineerPage.h"

#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPalette>
#include <iterator>

namespace gm {

namespace {

// The skin's page colour: the engineer page has no picture of its own.
constexpr QRgb kPageColour = 0xFF16191E;
constexpr QRgb kTextColour = 0xFFC4CBD6;

// The detection check boxes in refresh order of their keys, with their captions: a row of the
// built-in caption table, or a fixed text.
struct DetectionCheck {
    StatusEvent key;
    const char* name;
    int captionRow; // -1: the fixed caption
    const char* fixedCaption;
    bool visible;
};
constexpr DetectionCheck kDetectionChecks[] = {
    {StatusEvent::CpiKey, "cb_CPITest", 45, "", true},
    {StatusEvent::CpiUpKey, "cb_CPIITest", -1, "CPI +", false},
    {StatusEvent::CpiDownKey, "cb_CPIDTest", -1, "CPI -", false},
    {StatusEvent::ProfileKey, "cb_ProfileTest", 147, "", true},
};
constexpr int kDetectionGroupCaptionRow = 146;

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

EngineerPage::EngineerPage(QGroupBox* page, PageContext context)
    : QObject(page), m_page(page), m_context(std::move(context)) {
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kPageColour));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(kTextColour));
    page->setPalette(palette);
    page->installEventFilter(this);

    m_logo = new ClickLabel(page);
    m_logo->setObjectName("Img_Logo4");
    m_logo->setGeometry(0, 0, kSize.width() - 40, 48);
    m_logo->setContentsMargins(16, 0, 0, 0);
    m_logo->setText("Engineer Mode");
    connect(m_logo, &ClickLabel::pressed, this, &EngineerPage::backgroundPressed);
    connect(m_logo, &ClickLabel::dragStarted, this, &EngineerPage::moveRequested);
    connect(m_logo, &ClickLabel::doubleClicked, this, &EngineerPage::bannerDoubleClicked);

    auto* close = new ClickLabel(page);
    close->setObjectName("Btn_Close");
    close->setPixmap(skinPixmap("ExitS_01"));
    close->adjustSize();
    close->move(kSize.width() - close->width() - 12, 12);
    connect(close, &ClickLabel::clicked, this, &EngineerPage::closeRequested);

    m_test = new QGroupBox(page);
    m_test->setObjectName("gbTest");
    m_test->setGeometry(16, 64, 220, 90);
    int top = 24;
    for (std::size_t i = 0; i < std::size(kDetectionChecks); ++i) {
        const DetectionCheck& check = kDetectionChecks[i];
        auto* box = new QCheckBox(m_test);
        box->setObjectName(check.name);
        box->setGeometry(12, top, 190, 24);
        box->setVisible(check.visible);
        if (check.visible)
            top += 28;
        m_detectionChecks[i] = box;
    }
}

EngineerPage::~EngineerPage() = default;

void EngineerPage::applyLayout(const PageLayoutValues&, const LayoutKeptValues&) {
    // The page is laid out by its own code, not by the page layout.
}

void EngineerPage::applyTexts(const LanguageTexts&) {
    // Its captions come from the built-in caption table (applyCaptionTable).
}

void EngineerPage::RefreshUI() {
    // The detection boxes follow the mouse's keys, not the image.
}

void EngineerPage::applyCaptionTable(CaptionColumn column) {
    const QFont font(qs(kBuiltInCaptionFont));
    m_test->setTitle(qs(builtInCaption(kDetectionGroupCaptionRow, column)));
    m_test->setFont(font);
    for (std::size_t i = 0; i < std::size(kDetectionChecks); ++i) {
        const DetectionCheck& check = kDetectionChecks[i];
        m_detectionChecks[i]->setText(check.captionRow < 0
                                          ? QString(check.fixedCaption)
                                          : qs(builtInCaption(check.captionRow, column)));
        m_detectionChecks[i]->setFont(font);
    }
}

void EngineerPage::setDetectionCheck(StatusEvent key, bool checked) {
    for (std::size_t i = 0; i < std::size(kDetectionChecks); ++i) {
        if (kDetectionChecks[i].key == key)
            m_detectionChecks[i]->setChecked(checked);
    }
}

bool EngineerPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit backgroundPressed();
        emit moveRequested();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace gm
