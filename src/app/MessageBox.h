#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace gm {

// Shows text in the program's own modal message box with one OK button, in the language's
// font; returns when the user closes it. Every user message of the window goes through here.
void RefreshFormMessagDialog(QWidget* parent, const QString& text, const QString& fontFamily);

// While set, RefreshFormMessagDialog hands the text to the sink instead of opening a modal
// box, so tests can run the window without anyone clicking OK. An empty function restores the
// box.
using MessageSink = std::function<void(const QString&)>;
void setMessageSinkForTests(MessageSink sink);

} // namespace gm
