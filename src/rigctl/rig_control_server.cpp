#include "rigctl/rig_control_server.h"

#include <QHostAddress>
#include <QScopedValueRollback>
#include <QTcpSocket>

#include <utility>

namespace scanwright {

Q_LOGGING_CATEGORY(rigControlLog, "scanwright.rigctl", QtWarningMsg)

namespace {

// What the socket takes from the system before the server has read it. Past it the socket reads no more
// until the server does, and the system holds the client back.
constexpr qint64 ReadBufferSize = 16 * 1024;
// What the server takes from the socket at a time.
constexpr qint64 ReadPiece = 4096;

void logLine(const QString& text) {
    qCWarning(rigControlLog, "%s", qUtf8Printable(text));
}

QString clientName(const QTcpSocket& socket) {
    return QStringLiteral("%1 port %2").arg(socket.peerAddress().toString()).arg(socket.peerPort());
}

} // namespace

struct RigControlServer::Client {
    Client(RigRadio& radio, QTcpSocket* socket)
        : protocol(radio)
        , socket(socket) {}
    RigProtocol protocol;
    QTcpSocket* socket;
    QByteArray pending;    // taken from the socket, not answered yet: a line's start, lines held back
    bool overlong = false; // the rest of an overlong line is dropped up to its end
    bool quitting = false; // the client asked to end: its answers go out, then the connection closes
    bool reading = false;  // its lines are being answered
    bool gone = false;     // forgotten while its lines were answered
    // Runs while the client's unsent answers are past the limit: its lines wait, and when it runs out
    // the client is dropped. A child of the socket, so that it goes with it.
    QTimer* stalled = nullptr;
};

RigControlServer::RigControlServer(RigRadio& radio, RigControlLimits limits, QObject* parent)
    : QObject(parent)
    , radio(radio)
    , limits(limits) {
    connect(&server, &QTcpServer::newConnection, this, &RigControlServer::accept);
    connect(&server, &QTcpServer::acceptError, this, &RigControlServer::acceptFailed);
    acceptRetry.setSingleShot(true);
    connect(&acceptRetry, &QTimer::timeout, this, [this] {
        if (server.isListening())
            server.resumeAccepting();
    });
}

RigControlServer::~RigControlServer() {
    close();
}

bool RigControlServer::listen(quint16 port) {
    close();
    if (server.listen(QHostAddress::LocalHost, port)) {
        error.clear();
        return true;
    }
    error = QStringLiteral("Rig control could not listen on 127.0.0.1 port %1: %2.")
                .arg(port)
                .arg(server.errorString());
    return false;
}

void RigControlServer::close() {
    acceptRetry.stop();
    server.close();
    for (auto& [socket, client] : clients) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    clients.clear();
}

qint64 RigControlServer::unsentBytes() const {
    qint64 unsent = 0;
    for (const auto& [socket, client] : clients)
        unsent += socket->bytesToWrite();
    return unsent;
}

void RigControlServer::accept() {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        if (clientCount() >= limits.maxClients) {
            logLine(QStringLiteral("Rig control turned away the client at %1: %2 clients are connected, the "
                                   "most that MaxClients in Scanwright.ini allows.")
                        .arg(clientName(*socket))
                        .arg(clientCount()));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(ReadBufferSize);
        auto client = std::make_shared<Client>(radio, socket);
        client->stalled = new QTimer(socket);
        client->stalled->setSingleShot(true);
        connect(client->stalled, &QTimer::timeout, this, [this, socket] { drop(socket); });
        clients.emplace(socket, std::move(client));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { written(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
        // Lines that came with the connection.
        readFrom(socket);
    }
}

// The system refused a connection, most likely for want of descriptors, and the server has stopped
// accepting: it tries again a little later rather than at once, which would only fail again.
void RigControlServer::acceptFailed() {
    logLine(QStringLiteral("Rig control could not take a new client: %1. It tries again in %2 ms.")
                .arg(server.errorString())
                .arg(limits.acceptRetryMs));
    acceptRetry.start(limits.acceptRetryMs);
}

void RigControlServer::readFrom(QTcpSocket* socket) {
    const auto found = clients.find(socket);
    if (found == clients.end() || found->second->reading)
        return;
    // Sending what waits may find the connection broken and end it at once: the client is kept until
    // its loop is left.
    const std::shared_ptr<Client> kept = found->second;
    Client& client = *kept;
    const QScopedValueRollback reading(client.reading, true);
    while (!client.quitting && !holdsBack(client)) {
        const qsizetype end = client.pending.indexOf('\n');
        if (end < 0) {
            if (client.pending.size() > LineLimit) {
                // Longer than any command: refused once, and the rest dropped up to its end.
                if (!std::exchange(client.overlong, true))
                    socket->write(RigProtocol::report(RigInvalidParameter));
                client.pending.clear();
            }
            // Taken in pieces, so that the socket's buffer empties and it reads from the system again.
            const QByteArray more = socket->read(ReadPiece);
            if (more.isEmpty())
                break;
            client.pending += more;
            continue;
        }
        QByteArray line = client.pending.left(end);
        client.pending.remove(0, end + 1);
        if (std::exchange(client.overlong, false))
            continue;
        if (line.endsWith('\r'))
            line.chop(1);
        answer(client, line);
    }
    if (client.gone)
        return;
    if (client.quitting) {
        // Sends what is still unsent first.
        socket->disconnectFromHost();
        return;
    }
    // Answers go to the system at once: a client that has closed its sending side ends the connection
    // as soon as the socket sees that, and whatever the socket still held would be lost.
    socket->flush();
}

void RigControlServer::answer(Client& client, QByteArrayView line) {
    const RigProtocol::Answer answer = client.protocol.answerLine(line);
    client.socket->write(answer.bytes);
    client.quitting = answer.quit;
}

// Past the limit of unsent answers the client's further lines wait where they are. The socket's buffer
// fills, it stops reading from the system, and the system stops the client's sending.
bool RigControlServer::holdsBack(Client& client) {
    QTcpSocket* socket = client.socket;
    if (socket->bytesToWrite() <= limits.unsentLimit)
        return false;
    socket->flush();
    if (client.gone)
        return true;
    if (socket->bytesToWrite() <= limits.unsentLimit)
        return false;
    if (!client.stalled->isActive())
        client.stalled->start(limits.stallLimitMs);
    return true;
}

void RigControlServer::written(QTcpSocket* socket) {
    const auto found = clients.find(socket);
    if (found == clients.end())
        return;
    Client& client = *found->second;
    if (!client.stalled->isActive())
        return;
    if (socket->bytesToWrite() > limits.unsentLimit) {
        // It takes its answers, slowly: the wait starts again.
        client.stalled->start(limits.stallLimitMs);
        return;
    }
    client.stalled->stop();
    // While its lines are answered, the loop that answers them goes on by itself.
    readFrom(socket);
}

void RigControlServer::drop(QTcpSocket* socket) {
    logLine(QStringLiteral("Rig control dropped the client at %1: it took none of its answers for %2 s.")
                .arg(clientName(*socket))
                .arg(limits.stallLimitMs / 1000.0));
    socket->disconnect(this);
    socket->abort();
    forget(socket);
}

void RigControlServer::forget(QTcpSocket* socket) {
    const auto found = clients.find(socket);
    if (found == clients.end())
        return;
    found->second->gone = true;
    clients.erase(found);
    socket->deleteLater();
}

} // namespace scanwright
