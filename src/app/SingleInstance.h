#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

class QSocketNotifier;

namespace gm {

// One running window per user: the first start listens on a Unix-domain socket in the
// temporary folder, named after the user; a later start finds it there, asks it to come to the
// front and exits. Plain sockets rather than Qt's local sockets: the network module would cost
// every start its libraries.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The message a later start sends, one line.
    static constexpr char kActivateMessage[] = "activate\n";
    // What one connection may send before its line ends; the rest is dropped unread.
    static constexpr int kMaxLineLength = 256;

    // "gaming-mouse-<uid>": every user has their own instance.
    [[nodiscard]] static QString defaultServerName();

    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first: it now listens for later starts. False when
    // another instance answered; it has been asked to show itself and the caller should exit.
    [[nodiscard]] bool tryBecomePrimary();

    [[nodiscard]] const QString& serverName() const { return m_serverName; }
    // The socket's file: the temporary folder and the server name.
    [[nodiscard]] QString socketPath() const;
    [[nodiscard]] bool isListening() const { return m_listenFd >= 0; }

signals:
    // A later start asked this instance to show itself.
    void activationRequested();

private:
    struct Client {
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray pending;
    };

    bool askRunningInstance() const;
    bool listen();
    void acceptConnections();
    void readClient(int fd);
    void closeClient(int fd);

    QString m_serverName;
    int m_listenFd = -1;
    std::unique_ptr<QSocketNotifier> m_listenNotifier;
    std::map<int, Client> m_clients;
};

} // namespace gm
