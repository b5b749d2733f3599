#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>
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
