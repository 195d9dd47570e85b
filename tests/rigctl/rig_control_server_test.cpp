#include "rigctl/rig_control_server.h"

#include "support/printers.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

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
    EXPECT_EQ(client->readAll(), QByteArray("155475000\n"));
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

} // namespace
} // namespace scanwright
