#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace gm {
namespace {

QString uniqueName() {
    return "gm-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Turns the event loop until the condition holds, at most timeoutMs.
bool processEventsUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition() && elapsed.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return condition();
}

TEST(SingleInstanceTest, DefaultNameCarriesTheUserId) {
    EXPECT_EQ(SingleInstance::defaultServerName(), "gaming-mouse-" + QString::number(::getuid()));
}

TEST(SingleInstanceTest, SecondStartAsksTheFirstToShowItself) {
    const QString name = uniqueName();
    SingleInstance first(name);
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
    ASSERT_TRUE(first.tryBecomePrimary());
    EXPECT_TRUE(first.isListening());

    SingleInstance second(name);
    EXPECT_FALSE(second.tryBecomePrimary());
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(processEventsUntil([&] { return activations > 0; }, 5000));
    EXPECT_EQ(activations, 1);
}

// A raw client of the instance's socket, as any program of the user could open one.
int connectTo(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST(SingleInstanceTest, OnlyTheActivateLineCountsWhateverElseArrives) {
    const QString name = uniqueName();
    SingleInstance first(name);
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
    ASSERT_TRUE(first.tryBecomePrimary());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(first.socketPath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "other users may not connect";

    // A long line without an end, other lines, the message split over two writes, and once
    // more whole. The stream arrives in order: had anything before counted, the count would
    // pass 2 by the time the last line is read.
    const int fd = connectTo(first.socketPath());
    ASSERT_GE(fd, 0);
    const std::string flood(64 * 1024, 'x');
    for (const std::string& part :
         {flood, std::string("\nhello\nactiv"), std::string("ate\n"), std::string("activate\n")})
        ASSERT_EQ(::send(fd, part.data(), part.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(part.size()));
    EXPECT_TRUE(processEventsUntil([&] { return activations >= 2; }, 5000));
    EXPECT_EQ(activations, 2);
    ::close(fd);

    // Its connections closed, it still answers the next start.
    SingleInstance second(name);
    EXPECT_FALSE(second.tryBecomePrimary());
    EXPECT_TRUE(processEventsUntil([&] { return activations > 2; }, 5000));
}

TEST(SingleInstanceTest, LeftoverSocketFileDoesNotBlockANewStart) {
    const QString name = uniqueName();
    QFile leftover(QDir(QDir::tempPath()).filePath(name));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    SingleInstance instance(name);
    EXPECT_TRUE(instance.tryBecomePrimary());
    EXPECT_TRUE(instance.isListening());
}

TEST(SingleInstanceTest, NextStartAfterTheFirstEndedIsPrimary) {
    const QString name = uniqueName();
    {
        SingleInstance first(name);
        ASSERT_TRUE(first.tryBecomePrimary());
    }
    SingleInstance next(name);
    EXPECT_TRUE(next.tryBecomePrimary());
}

} // namespace
} // namespace gm
