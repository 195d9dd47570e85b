#pragma once

#include "rigctl/rig_protocol.h"

#include <QObject>
#include <QString>
#include <QTcpServer>

#include <map>
#include <memory>

class QTcpSocket;

namespace scanwright {

// Lets rig-control programs on this computer tune the radio: listens on 127.0.0.1 only and answers
// each client's lines with RigProtocol, any number of clients at once. A client's answers go out as its
// lines come in, never waiting for the radio. A line longer than any command is answered as malformed
// and dropped; a client that goes away, even mid-line, is forgotten.
class RigControlServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 4532;
    // Longer than any line of the protocol.
    static constexpr qsizetype LineLimit = 1024;

    explicit RigControlServer(RigRadio& radio, QObject* parent = nullptr);
    ~RigControlServer() override;

    // Starts listening on 127.0.0.1:port (0: a free port the system picks), closing what listened
    // before. False, with errorText() saying why, when the port cannot be had.
    bool listen(quint16 port);
    // Stops listening and ends every connection.
    void close();
    bool isListening() const { return server.isListening(); }
    quint16 port() const { return server.serverPort(); }
    QString errorText() const { return error; }
    int clientCount() const { return static_cast<int>(clients.size()); }

private:
    struct Client;
    void accept();
    void readFrom(QTcpSocket* socket);
    void forget(QTcpSocket* socket);

    RigRadio& radio;
    QTcpServer server;
    std::map<QTcpSocket*, std::unique_ptr<Client>> clients;
    QString error;
};

} // namespace scanwright
