// Channel-download exchanges ("MAccc", wait for 34 characters, read) through the radio session and
// the program's serial link against the simulated radio on a pseudo-terminal. Each exchange is one
// step of an operation, started when the previous answer has been read, as the download runs.
//
// Unpaced: the time one exchange costs beyond the line itself (goal: under 0.4 ms).
// Paced at 9600 baud: the measured time against the time the bytes need on the line, ten bits a
// character for the 6-character command and the 34-character reply (goal: a ratio under 1.02).
#include "link/qt_serial_port.h"
#include "radio/radio_session.h"
#include "sim/radio_simulator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <memory>

namespace {

using namespace scanwright;

constexpr int exchangesPerRun = 1000;
constexpr int charactersPerExchange = 6 + 34;

// Asks for channel after channel, each as soon as the last answer is in.
class ChannelReads : public Operation {
public:
    bool failed = false;

protected:
    void run() override { next(1); }

private:
    void next(int channel) {
        if (channel > exchangesPerRun) {
            finish();
            return;
        }
        exchange({.command = "MA" + QByteArray::number(channel % 1000).rightJustified(3, '0'),
                  .form = ChannelAnswers,
                  .limitMs = 3000},
                 [this, channel](const QByteArray& reply) {
                     if (!reply.startsWith('C')) {
                         failed = true;
                         finish();
                         return;
                     }
                     next(channel + 1);
                 });
    }
};

void exchanges(benchmark::State& state) {
    const int baud = static_cast<int>(state.range(0));
    RadioSimulator simulator({.baud = baud, .reportIntervalMs = 0});
    if (!simulator.start()) {
        state.SkipWithError(qPrintable(simulator.errorText()));
        return;
    }
    qputenv("SCANWRIGHT_PORT1", simulator.devicePath().toLocal8Bit());
    RadioSession session(std::make_unique<QtSerialPort>());
    if (!session.open({.port = 1, .baud = baud})) {
        state.SkipWithError(qPrintable(session.errorText()));
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        auto reads = std::make_unique<ChannelReads>();
        ChannelReads* raw = reads.get();
        bool failed = false;
        Outcome outcome;
        QEventLoop loop;
        QObject::connect(raw, &Operation::finished, &loop, [&](const Outcome& o) {
            outcome = o;
            failed = raw->failed;
            loop.quit();
        });
        const auto started = std::chrono::steady_clock::now();
        session.submit(std::move(reads));
        loop.exec();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (failed || outcome.kind != Outcome::Kind::Done) {
            state.SkipWithError("the radio did not answer with a channel reply");
            return;
        }
    }
    const double exchangesDone = static_cast<double>(state.iterations()) * exchangesPerRun;
    const double lineSeconds = baud > 0 ? charactersPerExchange * 10.0 / baud : 0.0;
    state.counters["us_per_exchange"] = seconds / exchangesDone * 1e6;
    if (baud > 0) {
        state.counters["line_us_per_exchange"] = lineSeconds * 1e6;
        state.counters["ratio_to_line"] = seconds / (exchangesDone * lineSeconds);
    }
    qunsetenv("SCANWRIGHT_PORT1");
}

BENCHMARK(exchanges)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(exchanges)->Arg(9600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the session advances on the event loop
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
