// The yardstick of ./bench/run: the smallest Qt Widgets window there is, one label, at the size
// of the configuration window's skin. Whatever start-up time and memory the configuration window
// takes beyond this one is our own.
#include <QApplication>
#include <QLabel>

namespace {
// The skin background's size, so both windows allocate the same backing store.
constexpr int kWidth = 1030;
constexpr int kHeight = 662;
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("Gaming Mouse");
    label.setAlignment(Qt::AlignCenter);
    label.resize(kWidth, kHeight);
    label.show();
    return app.exec();
}
