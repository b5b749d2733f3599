#pragma once

#include "device/StatusEventHandler.h"

#include <QPointer>

class QObject;

namespace gm {

// The status handler's 200 ms waits as single-shot timers on the user-interface thread. A task
// whose context object is gone by then does not run.
class QtScheduler final : public Scheduler {
public:
    explicit QtScheduler(QObject* context);
    void after(int milliseconds, std::function<void()> task) override;

private:
    QPointer<QObject> m_context;
};

} // namespace gm
