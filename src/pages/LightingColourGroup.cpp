/*
 * Builds ten colour swatches on the page and keeps them in step with the vendor working copy. Each
 * swatch is a filled widget, a frame picture over it and a click area on top. refresh paints every
 * swatch from its stored Col field and shows or hides the whole group. A click asks m_chooser for
 * a colour, preset to the stored one, then repaints that swatch and hands the colour to the shared
 * LightingWriter; changed is emitted only when the write was sent. applyLayout moves the three
 * widgets of each swatch together and places the heading.
 */
#include "pages/LightingColourGroup.h"

#include "config/VendorSectionFields.h"
#include "operations/Lighting.h"
#include "pages/LightingLayout.h"
#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

#include <QColorDialog>
#include <QLabel>
#include <QWidget>

namespace gm {

namespace {

// QColorDialog::getColor returns an invalid colour when the dialog is cancelled, so that case
// becomes an empty optional.
std::optional<QColor> askColour(QWidget* parent, QColor initial) {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

QColor qColour(ColourTriple colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// Narrows each component to a byte; swatchClicked passes the colour through toRgb first, so the
// components are 0..255.
ColourTriple triple(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

} // namespace

// m_chooser starts as the Qt colour dialog, and setColourChooser may replace it; every swatch
// click goes through m_chooser.
LightingColourGroup::LightingColourGroup(QWidget* page, PageContext context, LightingWriter& writer)
    : QObject(page), m_context(std::move(context)), m_writer(writer), m_chooser(askColour),
      m_page(page) {
    m_heading = new QLabel(page);
    m_heading->setObjectName("lbl_LED_Color");
    const QPixmap frame = skinPixmap("Col_F");
    // n runs 1..10 for the object names, and i = n - 1 indexes the arrays; the click lambda
    // captures the 1-based n.
    for (int n = 1; n <= kColours; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        // The colour lies under the frame picture, the click area over both.
        auto* swatch = new QWidget(page);
        swatch->setObjectName(QString("cs_Col%1").arg(n));
        swatch->setAutoFillBackground(true);
        // The swatch, frame and click area all take the frame picture's size, so they cover each
        // other exactly once they are moved to the same point.
        swatch->resize(frame.size());
        m_swatches[i] = swatch;
        auto* picture = new QLabel(page);
        picture->setObjectName(QString("Img_Col%1").arg(n));
        picture->setPixmap(frame);
        picture->resize(frame.size());
        m_frames[i] = picture;
        auto* click = new ClickLabel(page);
        click->setObjectName(QString("lbl_Col%1").arg(n));
        click->resize(frame.size());
        click->setCursor(Qt::PointingHandCursor);
        connect(click, &ClickLabel::clicked, this, [this, n] { swatchClicked(n); });
        m_clicks[i] = click;
    }
    // The swatches are painted from the working copy at once, but the group stays hidden until a
    // refresh(true).
    refresh(false);
}

LightingColourGroup::~LightingColourGroup() = default;

void LightingColourGroup::applyLayout(const PageLayoutValues& values) {
    for (int n = 1; n <= kColours; ++n) {
        // For n = 3 the stem is "LED_Color_3_Lable"; a swatch whose _X key the pass did not read
        // keeps its current place.
        const std::string stem = "LED_Color_" + std::to_string(n) + "_Lable";
        if (!values.has(stem + "_X"))
            continue;
        const QPoint at(values.value(stem + "_X"), values.value(stem + "_Y"));
        const auto i = static_cast<std::size_t>(n - 1);
        for (QWidget* part :
             {static_cast<QWidget*>(m_swatches[i]), static_cast<QWidget*>(m_frames[i]),
              static_cast<QWidget*>(m_clicks[i])})
            part->move(at);
    }
    lighting::applyLabelRule(m_heading, values, "LED_Color_Lable");
}

void LightingColourGroup::applyTexts(const LanguageTexts& texts) {
    lighting::setFontFace(m_heading, texts);
    m_heading->setText(lighting::languageText(texts, "Str870"));
}

void LightingColourGroup::refresh(bool shown) {
    for (int n = 1; n <= kColours; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        // Swatches are repainted even while hidden, so they already show the stored colours when
        // the group is shown.
        paint(n, fieldValue(m_context.config.copies.vendor, vendor::kCol[i]));
        m_swatches[i]->setVisible(shown);
        m_frames[i]->setVisible(shown);
        m_clicks[i]->setVisible(shown);
    }
    m_heading->setVisible(shown);
}

void LightingColourGroup::paint(int n, ColourTriple colour) {
    QWidget* swatch = m_swatches[static_cast<std::size_t>(n - 1)];
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, qColour(colour));
    swatch->setPalette(palette);
}

void LightingColourGroup::swatchClicked(int n) {
    const auto i = static_cast<std::size_t>(n - 1);
    const ColourTriple current = fieldValue(m_context.config.copies.vendor, vendor::kCol[i]);
    // The dialog is parented to the page's top-level window. The isValid test also turns away a
    // replacement chooser that returns an invalid colour instead of nothing.
    const std::optional<QColor> chosen = m_chooser(m_page->window(), qColour(current));
    if (!chosen || !chosen->isValid())
        return; // cancelled: nothing changes
    // The swatch is repainted before the write, so it shows the pick whatever pickColour returns.
    const ColourTriple picked = triple(chosen->toRgb());
    paint(n, picked);
    // pickColour takes the 1-based swatch number, not the array index.
    if (m_writer.pickColour(static_cast<std::size_t>(n), picked) == FieldWriteResult::Sent)
        emit changed();
}

} // namespace gm
