#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;

namespace gm {

class SimulatedMouse;
enum class MouseKey;

// A small window that plays the user at the simulated mouse: plugging it in and out, holding
// its CPI and profile keys, and plugging another HID device in beside it. Its status line
// shows what the mouse's memory says and is refreshed only while the window is visible.
class SimulatedMouseWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRefreshIntervalMs = 500;
    // The other device: a keyboard of another vendor, with no feature reports.
    static constexpr std::uint16_t kOtherVendorId = 0x04D9;
    static constexpr std::uint16_t kOtherProductId = 0x1702;
    static constexpr std::uint16_t kOtherInputReportLength = 8;

    explicit SimulatedMouseWindow(SimulatedMouse& mouse, QWidget* parent = nullptr);

    [[nodiscard]] bool isRefreshing() const { return m_refreshTimer.isActive(); }
    [[nodiscard]] bool otherDevicePlugged() const { return m_otherDevice.has_value(); }

public slots:
    // Reads the mouse's state into the buttons and the status line.
    void refresh();

signals:
    // The machine's HID interfaces changed: the mouse was plugged in or pulled out (by its button,
    // or by a restart it began or finished), or the other device came or went. The simulated
    // machine has no udev; this is its hotplug event.
    void interfacesChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPushButton* addKeyButton(const char* objectName, const QString& text, MouseKey key);
    void togglePlug();
    void toggleOtherDevice();

    SimulatedMouse& m_mouse;
    std::optional<int> m_otherDevice;
    std::optional<bool> m_plugged; // as the last refresh saw it
    QPushButton* m_plug;
    QPushButton* m_other;
    QList<QPushButton*> m_keys;
    QLabel* m_status;
    QTimer m_refreshTimer;
};

} // namespace gm
