#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace gm {

namespace {

// A running instance answers at once; this only bounds a stuck peer.
constexpr int kPeerTimeoutMs = 1000;
constexpr int kListenBacklog = 8;

// The socket address of a path, or nothing when the path does not fit one.
std::optional<sockaddr_un> addressOf(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return address;
}

void setTimeouts(int fd) {
    timeval timeout{};
    timeout.tv_sec = kPeerTimeoutMs / 1000;
    timeout.tv_usec = (kPeerTimeoutMs % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

// Closes a descriptor on every way out.
class FdGuard {
public:
    explicit FdGuard(int fd) : m_fd(fd) {}
    ~FdGuard() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    [[nodiscard]] int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

} // namespace

QString SingleInstance::defaultServerName() {
    return "gaming-mouse-" + QString::number(::getuid());
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), m_serverName(std::move(serverName)) {}

SingleInstance::~SingleInstance() {
    // Each notifier goes before its descriptor.
    for (auto& [fd, client] : m_clients) {
        client.notifier.reset();
        ::close(fd);
    }
    if (m_listenFd >= 0) {
        m_listenNotifier.reset();
        ::close(m_listenFd);
        ::unlink(QFile::encodeName(socketPath()).constData());
    }
}

QString SingleInstance::socketPath() const {
    return QDir(QDir::tempPath()).filePath(m_serverName);
}

bool SingleInstance::tryBecomePrimary() {
    if (isListening())
        return true;
    if (askRunningInstance())
        return false;
    // Running twice is better than not running at all.
    if (!listen())
        qWarning("single instance: cannot listen on %s: %s", qPrintable(socketPath()),
                 std::strerror(errno));
    return true;
}

bool SingleInstance::askRunningInstance() const {
    const auto address = addressOf(socketPath());
    if (!address)
        return false;
    const FdGuard fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return false;
    setTimeouts(fd.get());
    // A socket file left by a crashed instance refuses the connection.
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        return false;
    const std::size_t length = std::strlen(kActivateMessage);
    if (::send(fd.get(), kActivateMessage, length, MSG_NOSIGNAL) != static_cast<ssize_t>(length))
        qWarning("single instance: the running instance did not take the message");
    // Whether or not the message arrived, someone is listening there: this start ends.
    return true;
}

bool SingleInstance::listen() {
    const QString path = socketPath();
    const auto address = addressOf(path);
    if (!address) {
        errno = ENAMETOOLONG;
        return false;
    }
    FdGuard fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return false;
    // Nobody answered: a socket file left by a crashed instance would make bind() fail.
    ::unlink(address->sun_path);
    // Only this user may connect: the socket file is created without rights for the others.
    const mode_t previousMask = ::umask(S_IRWXG | S_IRWXO);
    const int bound =
        ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    ::umask(previousMask);
    if (bound != 0 || ::listen(fd.get(), kListenBacklog) != 0)
        return false;
    m_listenFd = fd.release();
    m_listenNotifier = std::make_unique<QSocketNotifier>(m_listenFd, QSocketNotifier::Read);
    connect(m_listenNotifier.get(), &QSocketNotifier::activated, this,
            &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections() {
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return; // EAGAIN: all taken; anything else: the next notification retries
        Client& client = m_clients[fd];
        client.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(client.notifier.get(), &QSocketNotifier::activated, this,
                [this, fd] { readClient(fd); });
    }
}

void SingleInstance::readClient(int fd) {
    const auto found = m_clients.find(fd);
    if (found == m_clients.end())
        return;
    QByteArray& pending = found->second.pending;
    char buffer[kMaxLineLength];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
            closeClient(fd);
            return;
        }
        if (got < 0)
            return;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') {
                if (pending.size() < kMaxLineLength)
                    pending.append(buffer[i]);
                continue;
            }
            const bool activate = pending.trimmed() == QByteArray(kActivateMessage).trimmed();
            pending.clear();
            if (activate)
                emit activationRequested();
        }
    }
}

void SingleInstance::closeClient(int fd) {
    m_clients.erase(fd);
    ::close(fd);
}

} // namespace gm
