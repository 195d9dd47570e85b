#include "rigctl/rig_control_server.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace scanwright {

struct RigControlServer::Client {
    explicit Client(RigRadio& radio)
        : protocol(radio) {}
    RigProtocol protocol;
    QByteArray pending;
    bool overlong = false; // the rest of an overlong line is dropped up to its end
};

RigControlServer::RigControlServer(RigRadio& radio, QObject* parent)
    : QObject(parent)
    , radio(radio) {
    connect(&server, &QTcpServer::newConnection, this, &RigControlServer::accept);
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
    server.close();
    for (auto& [socket, client] : clients) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    clients.clear();
}

void RigControlServer::accept() {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        clients.emplace(socket, std::make_unique<Client>(radio));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
        // Lines that came with the connection.
        readFrom(socket);
    }
}

void RigControlServer::readFrom(QTcpSocket* socket) {
    const auto found = clients.find(socket);
    if (found == clients.end())
        return;
    Client& client = *found->second;
    client.pending += socket->readAll();
    qsizetype end;
    while ((end = client.pending.indexOf('\n')) >= 0) {
        QByteArray line = client.pending.left(end);
        client.pending.remove(0, end + 1);
        if (client.overlong) {
            client.overlong = false;
            continue;
        }
        if (line.endsWith('\r'))
            line.chop(1);
        const RigProtocol::Answer answer = client.protocol.answerLine(line);
        socket->write(answer.bytes);
        if (answer.quit) {
            socket->disconnectFromHost();
            return;
        }
    }
    if (client.pending.size() > LineLimit) {
        if (!client.overlong)
            socket->write(RigProtocol::report(RigInvalidParameter));
        client.pending.clear();
        client.overlong = true;
    }
}

void RigControlServer::forget(QTcpSocket* socket) {
    if (clients.erase(socket) > 0)
        socket->deleteLater();
}

} // namespace scanwright
