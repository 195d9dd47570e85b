#include "rigctl/rig_control_server.h"

#include "support/printers.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace scanwright {
namespace {

constexpr int WaitLimitMs = 10000;

struct FakeRadio : RigRadio {
    qint64 hz = 155'475'000;
    std::optional<qint64> frequencyHz() const override { return hz; }
    RigError tune(qint64 to) override {
        hz = to;
        return RigOk;
    }
};

// The server's log lines while it lives.
class LogLines {
public:
    LogLines() {
        lines().clear();
        previous = qInstallMessageHandler(&LogLines::record);
    }
    ~LogLines() { qInstallMessageHandler(previous); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    static QStringList& lines() {
        static QStringList all;
        return all;
    }

private:
    static void record(QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (context.category && QByteArrayView(context.category) == "scanwright.rigctl")
            lines() << text;
    }
    QtMessageHandler previous = nullptr;
};

// The connections the server holds: descriptors of this process connected from the server's port.
std::vector<int> serverSideConnections(quint16 port) {
    rlimit limit{};
    EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<int> found;
    for (int fd = 0; fd < static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 65536)); ++fd) {
        sockaddr_in local{};
        socklen_t size = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 ||
            local.sin_family != AF_INET || ntohs(local.sin_port) != port)
            continue;
        sockaddr_in peer{};
        size = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0)
            found.push_back(fd);
    }
    return found;
}

// The system's buffers for what the server sends made small, whatever the system's settings, so that
// answers not read pile up at the server soon.
void shrinkServerSendBuffers(quint16 port) {
    const int size = 4096;
    for (const int fd : serverSideConnections(port))
        EXPECT_EQ(::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size), 0);
}

// A client that reads nothing: its socket takes a byte at most, and its receive buffer in the system is
// small, so that the answers pile up at the server rather than on the way.
std::unique_ptr<QTcpSocket> connectNonReader(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int size = 4096;
    EXPECT_EQ(::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    auto socket = std::make_unique<QTcpSocket>();
    EXPECT_TRUE(socket->setSocketDescriptor(fd));
    socket->setReadBufferSize(1);
    return socket;
}

class RigControlServerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen(0)) << server.errorText().toStdString(); }

    std::unique_ptr<QTcpSocket> connectClient() {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        EXPECT_TRUE(socket->waitForConnected(WaitLimitMs));
        return socket;
    }

    // Reads until `count` bytes have come.
    static QByteArray readBytes(QTcpSocket& socket, qsizetype count) {
        QByteArray got;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                got += socket.readAll();
                return got.size() >= count;
            },
            WaitLimitMs))
            << got.toStdString();
        return got;
    }

    FakeRadio radio;
    RigControlServer server{radio};
};

TEST_F(RigControlServerTest, ListensOnTheLoopbackOnly) {
    EXPECT_TRUE(server.isListening());
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        QTcpSocket outside;
        outside.connectToHost(address, server.port());
        EXPECT_FALSE(outside.waitForConnected(WaitLimitMs)) << address.toString().toStdString();
    }
    RigControlServer second(radio);
    EXPECT_FALSE(second.listen(server.port()));
    EXPECT_TRUE(second.errorText().startsWith(
        QStringLiteral("Rig control could not listen on 127.0.0.1 port %1: ").arg(server.port())));
}

TEST_F(RigControlServerTest, SeveralClientsAtOnceEachWithItsOwnLines) {
    auto first = connectClient();
    auto second = connectClient();
    first->write("F 4625");
    second->write("f\r\n");
    EXPECT_EQ(readBytes(*second, 10), QByteArray("155475000\n"));
    first->write("62500\nf\n");
    EXPECT_EQ(readBytes(*first, 17), QByteArray("RPRT 0\n462562500\n"));
    second->write("f\n");
    EXPECT_EQ(readBytes(*second, 10), QByteArray("462562500\n"));
    EXPECT_EQ(server.clientCount(), 2);
}

TEST_F(RigControlServerTest, AClientGoneMidLineIsForgotten) {
    auto gone = connectClient();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 1; }, WaitLimitMs));
    gone->write("F 1234");
    gone->flush();
    gone->abort();
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 0; }, WaitLimitMs));
    EXPECT_EQ(radio.hz, 155'475'000);
    auto next = connectClient();
    next->write("f\n");
    EXPECT_EQ(readBytes(*next, 10), QByteArray("155475000\n"));
}

TEST_F(RigControlServerTest, AnOverlongLineIsRefusedOnceAndDropped) {
    auto client = connectClient();
    client->write(QByteArray(RigControlServer::LineLimit + 10, 'F'));
    EXPECT_EQ(readBytes(*client, 8), QByteArray("RPRT -1\n"));
    client->write(QByteArray(3000, '1') + "\nf\n");
    EXPECT_EQ(readBytes(*client, 10), QByteArray("155475000\n"));
}

TEST_F(RigControlServerTest, QuitClosesTheConnection) {
    auto client = connectClient();
    QSignalSpy closed(client.get(), &QTcpSocket::disconnected);
    client->write("f\nq\n");
    EXPECT_TRUE(closed.wait(WaitLimitMs));
    EXPECT_EQ(client->readAll(), QByteArray("155475000\nRPRT 0\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 0; }, WaitLimitMs));
}

// "nc -N": the lines, then the client's sending side closes at once; the answers still come, then the
// connection ends.
TEST_F(RigControlServerTest, AClientThatClosesItsSendingSideGetsItsAnswersThenTheEnd) {
    auto client = connectClient();
    client->write("f\nF 462562500\nf\n");
    ASSERT_TRUE(client->waitForBytesWritten(WaitLimitMs));
    // The server sees the lines and the end together: no event has run since they were sent.
    ASSERT_EQ(::shutdown(static_cast<int>(client->socketDescriptor()), SHUT_WR), 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return client->state() == QAbstractSocket::UnconnectedState; }, WaitLimitMs));
    EXPECT_EQ(client->readAll(), QByteArray("155475000\nRPRT 0\n462562500\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 0; }, WaitLimitMs));
}

TEST_F(RigControlServerTest, ClosingEndsEveryConnection) {
    auto client = connectClient();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 1; }, WaitLimitMs));
    QSignalSpy closed(client.get(), &QTcpSocket::disconnected);
    server.close();
    EXPECT_FALSE(server.isListening());
    EXPECT_EQ(server.clientCount(), 0);
    EXPECT_TRUE(closed.wait(WaitLimitMs));
}

// The rig library's own client (Debian's libhamlib-utils, which tools/deps.sh installs), through the
// network rig model: it reads the server's answers to what programs built on the library ask. Its
// commands are named without the backslash on its command line.
TEST_F(RigControlServerTest, TheRigLibrarysClientReadsTheAnswers) {
    const QString rigctl = QStandardPaths::findExecutable(QStringLiteral("rigctl"));
    ASSERT_FALSE(rigctl.isEmpty()) << "rigctl is missing: install libhamlib-utils (bash tools/deps.sh)";
    // What the client prints for `commands`; it must end well.
    const auto run = [&](const QStringList& commands) {
        QProcess client;
        client.start(rigctl, QStringList{"-m", "2", "-r", QStringLiteral("127.0.0.1:%1").arg(server.port())} +
                                 commands);
        // The client runs while the server answers it: the test waits with the event loop running.
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, WaitLimitMs))
            << "rigctl did not end";
        const QByteArray errors = client.readAllStandardError();
        EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(client.exitCode(), 0) << errors.toStdString();
        return client.readAllStandardOutput();
    };
    EXPECT_EQ(run({"s", "get_powerstat", "get_lock_mode"}), QByteArray("0\nVFOA\n1\n0\n"));
    EXPECT_EQ(run({"get_vfo_info", "VFOA"}), QByteArray("155475000\nFM\n15000\n0\n0\n"));
    EXPECT_EQ(run({"M", "FM", "15000", "m"}), QByteArray("FM\n15000\n"));
    // Another mode is refused as an invalid parameter; the client says so and goes on.
    const QByteArray refused = run({"M", "AM", "8000", "m"});
    EXPECT_TRUE(refused.startsWith("set_mode: error = ")) << refused.toStdString();
    EXPECT_TRUE(refused.contains("\nInvalid parameter\n")) << refused.toStdString();
    EXPECT_TRUE(refused.endsWith("\nFM\n15000\n")) << refused.toStdString();
}

TEST(RigControlServerLimits, ClientsPastTheLimitAreTurnedAwayAndHoldNoDescriptor) {
    LogLines log;
    FakeRadio radio;
    RigControlServer server(radio, {.maxClients = 4});
    ASSERT_TRUE(server.listen(0));
    constexpr int Clients = 30;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < Clients; ++i) {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost(QHostAddress::LocalHost, server.port());
        ASSERT_TRUE(clients.back()->waitForConnected(WaitLimitMs));
        clients.back()->write("f\n");
    }
    // Each either gets its answer or is closed.
    std::vector<QByteArray> got(Clients);
    int answered = 0;
    int closed = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            answered = closed = 0;
            for (int i = 0; i < Clients; ++i) {
                got[i] += clients[i]->readAll();
                answered += got[i] == "155475000\n";
                closed += clients[i]->state() == QAbstractSocket::UnconnectedState;
            }
            return answered + closed == Clients;
        },
        WaitLimitMs))
        << answered << " answered, " << closed << " closed";
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(server.clientCount(), 4);
    EXPECT_EQ(serverSideConnections(server.port()).size(), 4u);
    ASSERT_EQ(log.lines().size(), Clients - 4);
    const QRegularExpression turnedAway(
        "^Rig control turned away the client at 127\\.0\\.0\\.1 port \\d+: 4 clients are connected, the "
        "most that MaxClients in Scanwright\\.ini allows\\.$");
    for (const QString& line : log.lines())
        EXPECT_TRUE(turnedAway.match(line).hasMatch()) << line.toStdString();

    // One leaves: the next one is taken.
    const auto first = std::find(got.begin(), got.end(), QByteArray("155475000\n"));
    clients[first - got.begin()]->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 3; }, WaitLimitMs));
    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(next.waitForConnected(WaitLimitMs));
    next.write("f\n");
    QByteArray nextGot;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            nextGot += next.readAll();
            return nextGot == "155475000\n";
        },
        WaitLimitMs));
    EXPECT_EQ(server.clientCount(), 4);
}

// The system refuses the server a descriptor for a connection: the server says so, waits, and takes the
// client once there are descriptors again, rather than trying again without end.
TEST(RigControlServerLimits, AClientRefusedForWantOfDescriptorsIsTakenLater) {
    LogLines log;
    FakeRadio radio;
    RigControlServer server(radio, {.acceptRetryMs = 20});
    ASSERT_TRUE(server.listen(0));
    // The client's descriptor is made first; then the limit leaves none for the server. While it holds,
    // the test calls the system directly: the sanitizers need descriptors to check a type they meet for
    // the first time.
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(client, 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           ::send(client, "f\n", 2, 0) == 2;
    const bool refused = QTest::qWaitFor([&] { return !log.lines().isEmpty(); }, WaitLimitMs);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    QTcpSocket socket;
    ASSERT_TRUE(socket.setSocketDescriptor(client));
    ASSERT_TRUE(connected);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(log.lines()[0].startsWith("Rig control could not take a new client: "))
        << log.lines()[0].toStdString();
    EXPECT_TRUE(log.lines()[0].endsWith(". It tries again in 20 ms.")) << log.lines()[0].toStdString();

    QByteArray got;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            got += socket.readAll();
            return got == "155475000\n";
        },
        WaitLimitMs))
        << got.toStdString();
    EXPECT_EQ(server.clientCount(), 1);
}

// A client that sends and never reads: once its unsent answers pass the limit its lines wait in the
// system, so the server holds no more than one answer past the limit; when it reads, nothing is missing.
TEST(RigControlServerLimits, AClientThatDoesNotReadIsHeldBackAndLosesNothing) {
    FakeRadio radio;
    const RigControlLimits limits{.unsentLimit = 4096};
    RigControlServer server(radio, limits);
    ASSERT_TRUE(server.listen(0));
    const QByteArray answer = RigProtocol(radio).answerLine("\\dump_state").bytes;
    // Far more than the system holds on the way.
    constexpr int Lines = 2000;
    auto client = connectNonReader(server.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 1; }, WaitLimitMs));
    shrinkServerSendBuffers(server.port());
    client->write(QByteArray("\\dump_state\n").repeated(Lines));

    qint64 most = 0;
    const auto watch = [&] {
        most = std::max(most, server.unsentBytes());
        return server.unsentBytes() > limits.unsentLimit;
    };
    ASSERT_TRUE(QTest::qWaitFor(watch, WaitLimitMs)) << "the answers never piled up";
    // A while longer: the answers stay where they are, and no more are made.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !watch(); }, 200));
    EXPECT_LE(most, limits.unsentLimit + answer.size());

    // Read as the answers come, each at once.
    QByteArray got;
    QEventLoop reading;
    QObject::connect(client.get(), &QTcpSocket::readyRead, &reading, [&] {
        got += client->readAll();
        if (got.size() >= answer.size() * Lines)
            reading.quit();
    });
    QTimer::singleShot(WaitLimitMs * 3, &reading, &QEventLoop::quit);
    client->setReadBufferSize(0);
    reading.exec();
    ASSERT_EQ(got.size(), answer.size() * Lines) << server.unsentBytes() << " unsent";
    EXPECT_TRUE(got == answer.repeated(Lines)) << got.size() << " bytes";
    EXPECT_EQ(server.clientCount(), 1);
}

TEST(RigControlServerLimits, AClientHeldBackTooLongIsDropped) {
    LogLines log;
    FakeRadio radio;
    RigControlServer server(radio, {.unsentLimit = 4096, .stallLimitMs = 100});
    ASSERT_TRUE(server.listen(0));
    auto client = connectNonReader(server.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 1; }, WaitLimitMs));
    shrinkServerSendBuffers(server.port());
    client->write(QByteArray("\\dump_state\n").repeated(2000));

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.clientCount() == 0; }, WaitLimitMs));
    EXPECT_EQ(
        log.lines(),
        QStringList(QStringLiteral("Rig control dropped the client at 127.0.0.1 port %1: it took none of "
                                   "its answers for 0.1 s.")
                        .arg(client->localPort())));
    client->setReadBufferSize(0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return client->state() == QAbstractSocket::UnconnectedState; }, WaitLimitMs));
}

} // namespace
} // namespace scanwright
