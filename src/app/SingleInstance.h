#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace gm {

// One running window per user: the first start listens on a local socket named after the
// user; a later start finds it there, asks it to come to the front and exits.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The message a later start sends, one line.
    static constexpr char kActivateMessage[] = "activate\n";

    // "gaming-mouse-<uid>": every user has their own instance.
    [[nodiscard]] static QString defaultServerName();

    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first: it now listens for later starts. False when
    // another instance answered; it has been asked to show itself and the caller should exit.
    [[nodiscard]] bool tryBecomePrimary();

    [[nodiscard]] const QString& serverName() const { return m_serverName; }
    [[nodiscard]] bool isListening() const;

signals:
    // A later start asked this instance to show itself.
    void activationRequested();

private:
    bool askRunningInstance();
    void acceptConnections();
    void readMessage(QLocalSocket* socket);

    QString m_serverName;
    QLocalServer* m_server = nullptr;
};

} // namespace gm
