#pragma once

#include "app/WindowRig.h"
#include "widgets/SkinImages.h"

#include <QEnterEvent>
#include <QLabel>
#include <initializer_list>

namespace gm::test {

// The pointer entering and leaving a control.
inline void enter(QWidget* widget) {
    const QPointF at(1, 1);
    QEnterEvent event(at, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &event);
}

inline void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

// A window that has read the simulated mouse.
inline MainWindow& startReady(WindowRig& rig) {
    MainWindow& window = rig.start();
    rig.tick();
    return window;
}

// Opens the menu of key label Key<key>, hovers the categories of `path` in turn and clicks
// `item` (nothing when empty).
inline void chooseFromMenu(WindowRig& rig, int key, std::initializer_list<const char*> path,
                           const char* item) {
    click(rig.find(QString("Key%1").arg(key)));
    for (const char* category : path)
        enter(rig.find(category));
    if (item && *item)
        click(rig.find(item));
}

inline bool showsPicture(const WindowRig& rig, const QString& label, const char* picture) {
    const auto* image = rig.find<QLabel>(label);
    return image && image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) ==
                        skinImage(picture).convertToFormat(QImage::Format_ARGB32);
}

// A left click at a point of a control.
inline void clickAt(QWidget* widget, QPoint at) {
    const QPointF point(at);
    QMouseEvent press(QEvent::MouseButtonPress, point, widget->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, widget->mapToGlobal(point),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// The frames of a profile commit as the mouse holds the result: the 147 profile bytes at 192 (a
// command frame and 21 data frames of 7 bytes), the 28 user-section bytes read back, then the
// profile byte written as 15 and as its value.
inline std::vector<std::string> commitFrames(const ConfigImage& memory) {
    std::vector<std::string> frames{"40 07 00 C0 00 93 00 00"};
    constexpr std::size_t kFirst = 192;
    constexpr std::size_t kLength = 147;
    constexpr std::size_t kPayload = 7;
    for (std::size_t at = kFirst; at < kFirst + kLength; at += kPayload) {
        Frame frame{0x41};
        std::copy_n(memory.begin() + static_cast<long>(at), kPayload, frame.begin() + 1);
        frames.push_back(WindowRig::hex(frame));
    }
    frames.push_back("40 06 00 A4 00 1C 00 00");
    frames.push_back("40 05 00 A4 0F 00 00 01");
    Frame last{0x40, 0x05, 0x00, 0xA4, memory[164], 0x00, 0x00, 0x01};
    frames.push_back(WindowRig::hex(last));
    return frames;
}

// Whether every section checksum of the three profiles holds: the last byte is the sum of the
// others, modulo 256, XOR 0x5A.
inline bool profileChecksumsHold(const ConfigImage& memory) {
    for (std::size_t start = 192; start < 192 + 147; start += 49) {
        unsigned sum = 0;
        for (std::size_t i = start; i < start + 48; ++i)
            sum += memory[i];
        if (static_cast<std::uint8_t>((sum & 0xFF) ^ 0x5A) != memory[start + 48])
            return false;
    }
    return true;
}

} // namespace gm::test
