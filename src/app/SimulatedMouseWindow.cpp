/*
 * Drives a simulated mouse from a small window. The plug button toggles its connection, four key
 * buttons hold a key while pressed, and a second toggle adds or removes another HID interface.
 * Every action, and a 500 ms timer that runs only between showEvent and hideEvent, calls refresh,
 * which reads the mouse back into the buttons and the status line. refresh and toggleOtherDevice
 * emit interfacesChanged, so listeners hear of plug changes made by the buttons and of those the
 * mouse makes on its own.
 */
#include "app/SimulatedMouseWindow.h"

#include "config/SectionField.h"
#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"
#include "device/sim/SimulatedMouse.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace gm {

namespace {

// The firmware counts at most eight CPI levels, 0..7.
constexpr std::uint8_t kMaxCpiLevelIndex = 7;

// Clamps the stored values before showing them. With steps 9 and level 12 in memory, steps becomes
// 7 and level 7, which reads "CPI level 8 of 8".
QString describe(const ConfigImage& memory) {
    const std::uint8_t steps = std::min(memory[imageOffset(vendor::kCPISteps)], kMaxCpiLevelIndex);
    const std::uint8_t level = std::min(memory[imageOffset(user::kCurrentCPI)], steps);
    // The profile field is masked and shifted down; like the levels, it is shown counted from one.
    const auto profile = static_cast<std::uint8_t>(
        (memory[imageOffset(user::kProfile)] & user::kProfile.mask()) >> user::kProfile.low);
    return QString("Plugged in \u00B7 profile %1 \u00B7 CPI level %2 of %3")
        .arg(profile + 1)
        .arg(level + 1)
        .arg(steps + 1);
}

} // namespace

SimulatedMouseWindow::SimulatedMouseWindow(SimulatedMouse& mouse, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mouse(mouse), m_plug(new QPushButton(this)),
      m_other(new QPushButton(this)), m_status(new QLabel(this)) {
    setObjectName("SimulatedMouseWindow");
    setWindowTitle("Simulated mouse");

    m_plug->setObjectName("Btn_SimPlug");
    m_plug->setCheckable(true);
    // Qt flips the check before clicked arrives; refresh then sets it to whatever the mouse
    // reports.
    connect(m_plug, &QPushButton::clicked, this, &SimulatedMouseWindow::togglePlug);

    m_other->setObjectName("Btn_SimOther");
    m_other->setCheckable(true);
    connect(m_other, &QPushButton::clicked, this, &SimulatedMouseWindow::toggleOtherDevice);

    auto* keys = new QGridLayout;
    keys->addWidget(addKeyButton("Btn_SimCpi", "CPI", MouseKey::Cpi), 0, 0);
    keys->addWidget(addKeyButton("Btn_SimCpiUp", "CPI+", MouseKey::CpiUp), 0, 1);
    keys->addWidget(addKeyButton("Btn_SimCpiDown", QStringLiteral("CPI\u2212"), MouseKey::CpiDown),
                    0, 2);
    keys->addWidget(addKeyButton("Btn_SimProfile", "Profile", MouseKey::Profile), 0, 3);

    m_status->setObjectName("lbl_SimStatus");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_plug);
    layout->addLayout(keys);
    layout->addWidget(m_other);
    layout->addWidget(m_status);

    // The timer is only configured here, and showEvent starts it. This first refresh fills the
    // buttons before the window shows and never emits, because m_plugged is still empty.
    m_refreshTimer.setInterval(kRefreshIntervalMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &SimulatedMouseWindow::refresh);
    refresh();
}

QPushButton* SimulatedMouseWindow::addKeyButton(const char* objectName, const QString& text,
                                                MouseKey key) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setToolTip("Hold to hold the mouse's key");
    // The firmware reports the press when the key goes down and the release when it comes up.
    connect(button, &QPushButton::pressed, this, [this, key] {
        m_mouse.pressKey(key);
        refresh();
    });
    // The release handler calls releaseKeys without naming the key that was pressed.
    connect(button, &QPushButton::released, this, [this] {
        m_mouse.releaseKeys();
        refresh();
    });
    // Kept so that refresh can disable every key while the mouse is unplugged.
    m_keys.append(button);
    return button;
}

void SimulatedMouseWindow::togglePlug() {
    if (m_mouse.isPlugged())
        m_mouse.pullOut();
    else
        m_mouse.plugIn();
    refresh();
}

void SimulatedMouseWindow::toggleOtherDevice() {
    if (m_otherDevice) {
        m_mouse.removeOtherInterface(*m_otherDevice);
        m_otherDevice.reset();
    } else {
        // The returned id is what removeOtherInterface needs later.
        m_otherDevice =
            m_mouse.addOtherInterface(kOtherVendorId, kOtherProductId, 0, kOtherInputReportLength);
    }
    refresh();
    // Emitted directly, because refresh only detects plug changes of the mouse itself.
    emit interfacesChanged();
}

void SimulatedMouseWindow::refresh() {
    const bool plugged = m_mouse.isPlugged();
    // A restart comes back on the mouse's own clock: the periodic refresh is the first to see it.
    const bool changed = m_plugged && *m_plugged != plugged;
    m_plugged = plugged;
    {
        // Blocked so that setting the check from the mouse's state emits no signal from the
        // button.
        const QSignalBlocker blocker(m_plug);
        m_plug->setChecked(plugged);
    }
    m_plug->setText(plugged ? "Pull out" : "Plug in");
    for (QPushButton* key : m_keys)
        key->setEnabled(plugged);

    {
        const QSignalBlocker blocker(m_other);
        m_other->setChecked(m_otherDevice.has_value());
    }
    m_other->setText(m_otherDevice ? "Pull it out" : "Plug in another HID device");

    QString status = plugged ? describe(m_mouse.memory()) : QString("Not plugged in");
    if (m_otherDevice)
        status += QString(" \u00B7 another HID device plugged in");
    m_status->setText(status);
    if (changed)
        emit interfacesChanged();
}

void SimulatedMouseWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    // Refreshed first so the window is current at once rather than after the first tick.
    m_refreshTimer.start();
}

void SimulatedMouseWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // While hidden, plug changes the mouse makes on its own go unseen; the refresh on the next
    // show finds them and emits then.
    m_refreshTimer.stop();
}

} // namespace gm
