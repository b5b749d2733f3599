/*
 * Runs delayed tasks as Qt single-shot timers tied to a guarded context object.
 */
#include "app/QtScheduler.h"

#include <QTimer>

namespace gm {

QtScheduler::QtScheduler(QObject* context) : m_context(context) {}

void QtScheduler::after(int milliseconds, std::function<void()> task) {
    // A context already destroyed drops the task.
    if (m_context)
        QTimer::singleShot(milliseconds, m_context.data(), std::move(task));
}

} // namespace gm
