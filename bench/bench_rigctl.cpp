// The rig-control server under many clients at once: 200 clients on 127.0.0.1, each asking "f" 20 times,
// the next question as soon as its answer is in, all of them at the same time. The server runs on its own
// thread with its own event loop, as it runs in the program's; the clients are plain sockets of this
// thread. Reported: the median and the longest time from a question to its whole answer.
#include "rigctl/rig_control_server.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace scanwright;
using Clock = std::chrono::steady_clock;

constexpr int Clients = 200;
constexpr int Questions = 20;
constexpr int ConnectGroup = 25;
constexpr auto RunLimit = std::chrono::seconds(60);

struct FixedRadio : RigRadio {
    std::optional<qint64> frequencyHz() const override { return 155'475'000; }
    RigError tune(qint64) override { return RigOk; }
};

// The server on a thread of its own; port() is the one it listens on.
class ServerThread {
public:
    ServerThread() {
        context.moveToThread(&thread);
        thread.start();
        onThread([this] {
            server = new RigControlServer(radio, {.maxClients = Clients});
            port_ = server->listen(0) ? server->port() : 0;
        });
    }
    ~ServerThread() {
        onThread([this] { delete server; });
        thread.quit();
        thread.wait();
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    quint16 port() const { return port_; }

    // Waits, up to a limit, until the server has taken or forgotten its clients.
    bool waitForClients(int count) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        for (;;) {
            int now = -1;
            onThread([this, &now] { now = server->clientCount(); });
            if (now == count)
                return true;
            if (Clock::now() > deadline)
                return false;
            QThread::msleep(1);
        }
    }

private:
    template <typename F> void onThread(F&& f) {
        QMetaObject::invokeMethod(&context, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }

    FixedRadio radio;
    QThread thread;
    QObject context; // lives on the thread, to run code there
    RigControlServer* server = nullptr;
    quint16 port_ = 0;
};

struct Client {
    int fd = -1;
    int asked = 0;
    QByteArray got;
    Clock::time_point sent;
};

int connectTo(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 ||
        (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS)) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

bool ask(Client& client) {
    client.sent = Clock::now();
    ++client.asked;
    return ::send(client.fd, "f\n", 2, MSG_NOSIGNAL) == 2;
}

// Runs every client's questions to the end; false when a client failed or the run took too long.
bool runClients(std::vector<Client>& clients, std::vector<double>& answerMs) {
    std::vector<pollfd> waiting(clients.size());
    for (std::size_t i = 0; i < clients.size(); ++i)
        if (!ask(clients[i]))
            return false;
    std::size_t done = 0;
    const auto deadline = Clock::now() + RunLimit;
    while (done < clients.size()) {
        if (Clock::now() > deadline)
            return false;
        for (std::size_t i = 0; i < clients.size(); ++i)
            waiting[i] = {clients[i].asked > Questions ? -1 : clients[i].fd, POLLIN, 0};
        if (::poll(waiting.data(), waiting.size(), 1000) < 0)
            return false;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            if (!(waiting[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Client& client = clients[i];
            char buffer[256];
            const ssize_t read = ::recv(client.fd, buffer, sizeof buffer, 0);
            if (read <= 0)
                return false;
            client.got.append(buffer, read);
            if (!client.got.endsWith('\n'))
                continue;
            answerMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - client.sent).count());
            if (client.got != "155475000\n")
                return false;
            client.got.clear();
            if (client.asked == Questions) {
                client.asked = Questions + 1;
                ++done;
            } else if (!ask(client)) {
                return false;
            }
        }
    }
    return true;
}

void manyClients(benchmark::State& state) {
    ServerThread server;
    if (server.port() == 0) {
        state.SkipWithError("the server could not listen");
        return;
    }
    std::vector<double> answerMs;
    answerMs.reserve(std::size_t(Clients) * Questions * 8);
    for (auto _ : state) {
        // Every client is taken by the server before the questions start; they connect in groups that
        // the system's queue of new connections holds.
        std::vector<Client> clients(Clients);
        bool connected = true;
        for (int i = 0; i < Clients; ++i) {
            connected = (clients[i].fd = connectTo(server.port())) >= 0 && connected;
            if ((i + 1) % ConnectGroup == 0 || i + 1 == Clients)
                connected = connected && server.waitForClients(i + 1);
        }
        const bool ran = connected && runClients(clients, answerMs);
        for (const Client& client : clients)
            if (client.fd >= 0)
                ::close(client.fd);
        if (!ran || !server.waitForClients(0)) {
            state.SkipWithError("a client was not answered in time");
            return;
        }
    }
    std::sort(answerMs.begin(), answerMs.end());
    state.counters["answers"] = static_cast<double>(answerMs.size());
    state.counters["median_ms"] = answerMs[answerMs.size() / 2];
    state.counters["max_ms"] = answerMs.back();
}

BENCHMARK(manyClients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
