#pragma once

#include "rigctl/rig_control_settings.h"
#include "rigctl/rig_protocol.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <map>
#include <memory>

class QTcpSocket;

namespace scanwright {

// Clients turned away and dropped, and connections the system refused. Warnings, on by default.
Q_DECLARE_LOGGING_CATEGORY(rigControlLog)

// How much the rig-control clients may take of the program; tests shrink the times and sizes.
struct RigControlLimits {
    // Connected at once; one more is closed as it comes, with a log line.
    int maxClients = RigControlSettings::DefaultMaxClients;
    // Answers a client has not taken yet: past this its further lines wait in the system until it reads.
    qint64 unsentLimit = 64 * 1024;
    // A client whose answers stay past unsentLimit this long without it taking any is dropped.
    int stallLimitMs = 30000;
    // After the system refused a connection (no descriptor left), the wait before the next try.
    int acceptRetryMs = 1000;
};

// Lets rig-control programs on this computer tune the radio: listens on 127.0.0.1 only and answers
// each client's lines with RigProtocol. A client's answers go out as its lines come in, never waiting
// for the radio. A line longer than any command is answered as malformed and dropped; a client that goes
// away, even mid-line, is forgotten; one that closes its sending side after its lines ("nc -N") gets
// their answers before the connection closes.
//
// What the clients can take is bounded: at most maxClients connections, so that the program's own
// files, dialogs and serial line always find a descriptor; no more than about unsentLimit of answers
// held for a client that does not read them, its further lines left unread until it does (the system
// then stops its sending); and a client stuck that way for stallLimitMs is dropped.
class RigControlServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 4532;
    // Longer than any line of the protocol.
    static constexpr qsizetype LineLimit = 1024;

    explicit RigControlServer(RigRadio& radio, RigControlLimits limits = {}, QObject* parent = nullptr);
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
    // Answers written for the clients that the system has not taken yet, all clients together.
    qint64 unsentBytes() const;

    const RigControlLimits& clientLimits() const { return limits; }

private:
    struct Client;
    void accept();
    void acceptFailed();
    void readFrom(QTcpSocket* socket);
    void answer(Client& client, QByteArrayView line);
    bool holdsBack(Client& client);
    void written(QTcpSocket* socket);
    void drop(QTcpSocket* socket);
    void forget(QTcpSocket* socket);

    RigRadio& radio;
    RigControlLimits limits;
    QTcpServer server;
    QTimer acceptRetry;
    std::map<QTcpSocket*, std::shared_ptr<Client>> clients;
    QString error;
};

} // namespace scanwright
