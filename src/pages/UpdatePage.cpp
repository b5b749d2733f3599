/*
 * Builds the Update page's caption, path label and two skinned buttons, which the layout and
 * language passes then place and name. Load asks the window's chooseFile service for a file, shows
 * its path and hands it to PatchCodeUpdate to read. Update hands the window's device session to
 * that same PatchCodeUpdate, so it works on whatever Load read. Until attach supplies the
 * services, both clicks only hide the menus. Opening the page clears the shown path and the loaded
 * file.
 */
#include "pages/UpdatePage.h"

#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinButton.h"

#include <QFile>
#include <QLabel>
#include <QPalette>

namespace gm {

namespace {

constexpr const char* kFramePictures = "KeyS_";
// The path label reaches to the picture's right edge.
constexpr int kPathWidth = 540;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Entering a button's label shows its Hover state, and leaving restores Normal.
void hoverWith(SkinButton& button) {
    ClickLabel* label = button.label();
    QObject::connect(label, &ClickLabel::entered, label,
                     [&button] { button.setState(ButtonState::Hover); });
    QObject::connect(label, &ClickLabel::left, label,
                     [&button] { button.setState(ButtonState::Normal); });
}

} // namespace

UpdatePage::UpdatePage(QWidget* page, PageContext context)
    : QObject(page), m_context(std::move(context)),
      m_load(std::make_unique<SkinButton>(page, "Img_LoadBIN", "Btn_LoadBIN", kFramePictures)),
      m_program(std::make_unique<SkinButton>(page, "Img_Program", "Btn_Program", kFramePictures)) {
    m_caption = new QLabel(page);
    m_caption->setObjectName("lbl_BINPath");
    m_path = new QLabel(page);
    m_path->setObjectName("lbl_LoadBIN");
    for (QLabel* label : {m_caption, m_path})
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hoverWith(*m_load);
    hoverWith(*m_program);
    connect(m_load->label(), &ClickLabel::clicked, this, &UpdatePage::loadClicked);
    connect(m_program->label(), &ClickLabel::clicked, this, &UpdatePage::programClicked);
}

UpdatePage::~UpdatePage() = default;

void UpdatePage::attach(UpdateServices services) {
    m_services = std::move(services);
}

void UpdatePage::applyLayout(const PageLayoutValues& values, const LayoutKeptValues&) {
    // Btn_Program_Y is the last key read here, so without it the group is incomplete and the
    // labels keep their old layout.
    if (!values.has("Btn_Program_Y"))
        return; // the pass stopped before this page
    const int size = values.value("Size_I");
    const std::optional<LayoutColour> colour = values.colour("Color_I");
    for (QLabel* label :
         {static_cast<QLabel*>(m_caption), m_path, static_cast<QLabel*>(m_load->label()),
          static_cast<QLabel*>(m_program->label())}) {
        QFont font = label->font();
        // A size of 0 or below keeps each label's current point size, and the palette changes only
        // when the layout gives a colour.
        if (size > 0)
            font.setPointSize(size);
        label->setFont(font);
        if (colour) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor(colour->r, colour->g, colour->b));
            label->setPalette(palette);
        }
    }
    m_caption->move(values.value("lbl_BINPath_X"), values.value("lbl_BINPath_Y"));
    m_caption->adjustSize();
    // Only the height comes from the text, so a long path stays within kPathWidth and does not
    // widen the label.
    m_path->setGeometry(values.value("lbl_LoadBin_X"), values.value("lbl_LoadBin_Y"), kPathWidth,
                        m_path->sizeHint().height());
    m_load->place(values.value("Btn_LoadBin_X"), values.value("Btn_LoadBin_Y"));
    m_program->place(values.value("Btn_Program_X"), values.value("Btn_Program_Y"));
}

void UpdatePage::applyTexts(const LanguageTexts& texts) {
    const QString face = qs(texts.fontName());
    for (QLabel* label :
         {static_cast<QLabel*>(m_caption), m_path, static_cast<QLabel*>(m_load->label()),
          static_cast<QLabel*>(m_program->label())}) {
        // An empty face leaves every label's family as it is, because the loop stops at the first
        // label.
        if (face.isEmpty())
            break;
        QFont font = label->font();
        font.setFamily(face);
        label->setFont(font);
    }
    m_caption->setText(qs(texts.text("Str442")));
    m_caption->adjustSize();
    m_load->label()->setText(qs(texts.text("Str440")));
    m_program->label()->setText(qs(texts.text("Str441")));
}

void UpdatePage::pageOpened() {
    m_path->clear();
    m_update.forget();
}

void UpdatePage::loadClicked() {
    m_context.hideAllMenus();
    // A missing chooseFile service acts like Cancel: the empty name returns before anything
    // changes.
    const QString file = m_services.chooseFile ? m_services.chooseFile() : QString();
    if (file.isEmpty())
        return;
    // The path is shown before the file is read, so it stays even when reading fails and a message
    // appears.
    m_path->setText(file);
    const PatchFileRead read =
        m_update.Btn_LoadBINClick(QFile::encodeName(file).toStdString(), m_context.config);
    if (!read.message.empty() && m_services.showText)
        m_services.showText(qs(read.message));
}

void UpdatePage::programClicked() {
    m_context.hideAllMenus();
    // Without a device session, Update does nothing beyond closing the menus, and the result of
    // the write is not used here.
    if (m_services.session)
        (void)m_update.Btn_ProgramClick(*m_services.session);
}

} // namespace gm
