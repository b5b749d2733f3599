#include "pages/AdvancedPage.h"

#include "config/UserSectionFields.h"
#include "pages/AimKeyGroup.h"
#include "shell/PageLayoutPass.h"
#include "widgets/SkinImages.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <string>

namespace gm {

AdvancedPage::AdvancedPage(QWidget* page, PageContext context)
    : QObject(page), m_context(std::move(context)) {
    m_aim = new AimKeyGroup(page, m_context);
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < kCpiLevels; ++i) {
        auto* image = new QLabel(page);
        image->setObjectName(QString("Img_DPI%1").arg(i + 1));
        image->setPixmap(skinPixmap("CbS_D"));
        image->adjustSize();
        m_cpiImages[i] = image;
        auto* radio = new QRadioButton(page);
        radio->setObjectName(QString("rb_DPI%1").arg(i + 1));
        radio->hide();
        group->addButton(radio, static_cast<int>(i));
        m_cpiRadios[i] = radio;
    }
}

AdvancedPage::~AdvancedPage() = default;

void AdvancedPage::applyLayout(const PageLayoutValues& values, const LayoutKeptValues&) {
    for (std::size_t i = 0; i < m_cpiImages.size(); ++i) {
        const std::string stem = "DPI" + std::to_string(i + 1) + "_Check";
        if (values.has(stem + "_Y"))
            m_cpiImages[i]->move(values.value(stem + "_X"), values.value(stem + "_Y"));
    }
    m_aim->applyLayout(values);
}

void AdvancedPage::applyTexts(const LanguageTexts& texts) {
    m_aim->applyTexts(texts);
}

void AdvancedPage::RefreshUI() {
    showCpiLevel(fieldValue(m_context.config.copies.user, user::kCurrentCPI));
    m_aim->RefreshAIMKey();
}

void AdvancedPage::showCpiLevel(std::uint8_t level) {
    for (QLabel* image : m_cpiImages)
        image->setPixmap(skinPixmap("CbS_D"));
    if (level < m_cpiImages.size()) {
        m_cpiRadios[level]->setChecked(true);
        m_cpiImages[level]->setPixmap(skinPixmap("CbS_E"));
    }
    m_currentCpiLevel = level;
}

} // namespace gm
