#include "app/MessageBox.h"

#include "widgets/SkinImages.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace gm {

namespace {

MessageSink& messageSink() {
    static MessageSink sink;
    return sink;
}

// The dialog picture: 530 x 200 with a 40-px title strip; the colours follow the skin.
constexpr int kBoxWidth = 530;
constexpr int kBoxMinHeight = 200;
constexpr int kTitleHeight = 40;
constexpr int kSideMargin = 28;
constexpr int kBodyGap = 18;
constexpr int kButtonWidth = 102;
constexpr int kButtonHeight = 30;
constexpr int kFontPointSize = 11;

// Rows of the picture that stretch when a long text makes the box taller: flat page colour,
// clear of the title strip and of the corner marks.
constexpr int kStretchTop = 100;
constexpr int kStretchBottom = 150;

constexpr auto kStyleSheet = R"(
QLabel { background: transparent; }
QLabel#lbl_MsgTitle { color: #86E5FF; }
QLabel#lbl_Message { color: #C4CBD6; }
QPushButton#Btn_MsgOK {
    color: #F0F4F8; background: #1C2027; border: 1px solid #2E333E;
    min-width: 100px; min-height: 28px;
}
QPushButton#Btn_MsgOK:hover { border-color: #1FC8FF; }
QPushButton#Btn_MsgOK:focus { border-color: #0C7AA0; }
QPushButton#Btn_MsgOK:pressed { background: #0C7AA0; border-color: #1FC8FF; }
)";

class MessageDialog final : public QDialog {
public:
    MessageDialog(QWidget* parent, const QString& text, const QString& fontFamily)
        : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_background(skinPixmap("Msg")) {
        setObjectName("MessageDialog");
        setWindowTitle(QGuiApplication::applicationDisplayName());
        setStyleSheet(kStyleSheet);

        QFont font = this->font();
        if (!fontFamily.isEmpty())
            font.setFamily(fontFamily);
        font.setPointSize(kFontPointSize);
        setFont(font);

        auto* title = new QLabel(QGuiApplication::applicationDisplayName(), this);
        title->setObjectName("lbl_MsgTitle");
        title->setFixedHeight(kTitleHeight);
        title->setIndent(kSideMargin - 4);

        // Messages join their lines with a carriage return alone, which a label would not break.
        QString lines = text;
        lines.replace("\r\n", "\n").replace('\r', '\n');
        auto* message = new QLabel(lines, this);
        message->setObjectName("lbl_Message");
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        message->setTextInteractionFlags(Qt::TextSelectableByMouse);

        auto* ok = new QPushButton("OK", this);
        ok->setObjectName("Btn_MsgOK");
        ok->setDefault(true);
        ok->setAutoDefault(true);
        ok->setFixedSize(kButtonWidth, kButtonHeight);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addStretch();

        auto* body = new QVBoxLayout;
        body->setContentsMargins(kSideMargin, kBodyGap, kSideMargin, kBodyGap);
        body->setSpacing(kBodyGap);
        body->addWidget(message, 1);
        body->addLayout(buttons);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(title);
        layout->addLayout(body, 1);

        // The style sheet's polish would put the application font back on the children.
        for (QWidget* child : {static_cast<QWidget*>(title), static_cast<QWidget*>(message),
                               static_cast<QWidget*>(ok)})
            child->setFont(font);

        const int textHeight = message->heightForWidth(kBoxWidth - 2 * kSideMargin);
        const int needed = kTitleHeight + 3 * kBodyGap + textHeight + kButtonHeight;
        setFixedSize(kBoxWidth, std::max(kBoxMinHeight, needed));
        ok->setFocus();
    }

protected:
    // Centred on the owner's window, or on the screen without one.
    void showEvent(QShowEvent* event) override {
        QRect area;
        if (parentWidget()) {
            area = parentWidget()->window()->frameGeometry();
        } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            area = screen->availableGeometry();
        }
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        QDialog::showEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (m_background.isNull()) {
            painter.fillRect(rect(), QColor(0x16, 0x19, 0x1E));
            painter.setPen(QColor(0x2E, 0x33, 0x3E));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
            return;
        }
        // Three slices: the top with its title strip, a flat middle that stretches, the
        // bottom with its corner mark.
        const int w = width();
        const int bottomRows = m_background.height() - kStretchBottom;
        painter.drawPixmap(QRect(0, 0, w, kStretchTop), m_background,
                           QRect(0, 0, m_background.width(), kStretchTop));
        painter.drawPixmap(
            QRect(0, kStretchTop, w, height() - kStretchTop - bottomRows), m_background,
            QRect(0, kStretchTop, m_background.width(), kStretchBottom - kStretchTop));
        painter.drawPixmap(QRect(0, height() - bottomRows, w, bottomRows), m_background,
                           QRect(0, kStretchBottom, m_background.width(), bottomRows));
    }

    // The box has no frame of its own: the title strip moves it.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && event->position().y() < kTitleHeight &&
            windowHandle()) {
            windowHandle()->startSystemMove();
            return;
        }
        QDialog::mousePressEvent(event);
    }

private:
    QPixmap m_background;
};

} // namespace

void setMessageSinkForTests(MessageSink sink) {
    messageSink() = std::move(sink);
}

void RefreshFormMessagDialog(QWidget* parent, const QString& text, const QString& fontFamily) {
    if (const MessageSink& sink = messageSink()) {
        sink(text);
        return;
    }
    MessageDialog dialog(parent, text, fontFamily);
    dialog.exec();
}

} // namespace gm
