// The channel transfers against the simulated radio on a pseudo-terminal, through the program's own
// serial port code, radio session and transfer operations.
//
// download/0     all 1000 channels read unpaced (goal: under 2 s in all).
// download/9600/0  paced at 9600 baud, against the time its bytes need on the line: "QUF", then for
//                each channel the 6-character question and the reply one after the other, ten bits a
//                character (goal: a ratio under 1.02). download/9600/3: the radio hands its answers
//                over longer and in pieces (--answers pieces), and the gaps between the pieces count
//                as line time too.
// upload/400     999 channels, one of them trunked in bank 13 (its setup sent with it), at 9600 baud
//                with the upload's 0.4 s pause after each: the time over the fixed 999 x 0.4 s plus
//                the line time of all its commands (goal: under 1 % over). About 400 s.
// upload/40      the same with the pause shrunk to 40 ms (about 40 s), which shows the same overhead
//                against a tenth of the fixed time.
// compare/9600   Compare with Radio at 9600 baud: all 1000 channels read, against the download's line
//                time (goal: a ratio under 1.02).
// upload_changes/9600  Upload Changes at 9600 baud on a radio that holds 3 channels otherwise: against
//                the download's line time, plus the 3 channels' commands and their 0.4 s pauses, plus
//                3 exchanges to read them back (goal: a ratio under 1.05; about 45 s where the full
//                upload takes 400 s).
// send_compared/9600  "Send these to the radio" right after a compare, on a radio that holds 3 channels
//                otherwise: the time from the button to the 3 channels written and confirmed, against
//                their commands, their 0.4 s pauses and 3 exchanges to read them back (goal: under 5 s,
//                where reading all 1000 first takes 45 s).
#include "db/data_store.h"
#include "link/qt_serial_port.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "sim/radio_simulator.h"
#include "transfer/channel_download.h"
#include "transfer/channel_upload.h"
#include "transfer/upload_changes.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using namespace scanwright;

constexpr int Baud = 9600;
constexpr double SecondsPerCharacter = 10.0 / Baud;

// The radio's channels, all filled; channels 601 to 603 trunked in bank 13.
void fillChannels(Database& database) {
    for (int slot = 1; slot <= 1000; ++slot) {
        ChannelRecord& record = database.channels[slot];
        record.channel = FieldValue::number(slot);
        record.bank = FieldValue::number((slot - 1) / 50 + 1);
        record.frequency = FieldValue::text(QString::number(1000000 + slot).rightJustified(8, u'0'));
        record.trunk =
            FieldValue::text(slot >= 601 && slot <= 603 ? QStringLiteral("TN") : QStringLiteral("TF"));
    }
    database.banks[13].type = FieldValue::text(QStringLiteral("2"));
}

// The simulated radio and the program's side of the line, ready for a transfer.
struct Bench {
    RadioSimulator simulator;
    std::unique_ptr<RadioSession> session;
    Database database{QStringLiteral("/nonexistent")};
    std::unique_ptr<Scanner> scanner;
    QString error;

    Bench(int baud, LinkTimings timings, Answers answers = Answers::Exact)
        : simulator({.baud = baud, .reportIntervalMs = 0, .answers = answers}) {
        if (!simulator.start()) {
            error = simulator.errorText();
            return;
        }
        qputenv("SCANWRIGHT_PORT1", simulator.devicePath().toLocal8Bit());
        session = std::make_unique<RadioSession>(std::make_unique<QtSerialPort>(), timings);
        if (!session->open({.port = 1, .baud = 9600}))
            error = session->errorText();
        scanner = std::make_unique<Scanner>(*session, database);
        database.layoutChannelGrid();
    }
    ~Bench() {
        scanner.reset();
        session.reset();
        qunsetenv("SCANWRIGHT_PORT1");
    }

    // Runs the transfer to its end; the seconds it took, or a negative number when it failed.
    double run(TransferRequest request) {
        if (!request.operation)
            return -1;
        Outcome outcome;
        QEventLoop loop;
        QObject::connect(request.operation.get(), &Operation::finished, &loop, [&](const Outcome& o) {
            outcome = o;
            loop.quit();
        });
        const auto started = std::chrono::steady_clock::now();
        session->submit(std::move(request.operation));
        loop.exec();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return outcome.kind == Outcome::Kind::Done ? seconds : -1;
    }
};

void download(benchmark::State& state) {
    const int baud = static_cast<int>(state.range(0));
    Bench bench(baud, {}, static_cast<Answers>(state.range(1)));
    if (!bench.error.isEmpty()) {
        state.SkipWithError(qPrintable(bench.error));
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const double once = bench.run(downloadChannels(*bench.session, bench.database));
        if (once < 0) {
            state.SkipWithError("the download did not end well");
            return;
        }
        seconds += once;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["s_per_download"] = seconds / runs;
    state.counters["asked"] = static_cast<double>(bench.simulator.receivedCommands().size()) / runs;
    // Each channel is asked for once with "MA": a second question for one is an answer taken wrongly.
    const auto commands = bench.simulator.receivedCommands();
    state.counters["channels_asked"] = static_cast<double>(std::count_if(commands.cbegin(), commands.cend(),
                                                                         [](const QByteArray& command) {
                                                                             return command.startsWith("MA");
                                                                         })) /
                                       runs;
    if (baud > 0) {
        const PtyRadio::LineTotals sent = bench.simulator.lineTotals();
        const double lineSeconds =
            (static_cast<double>(4 + ChannelDownload::Channels * 6) * state.iterations() + sent.characters) *
                10.0 / baud +
            sent.gapNanoseconds / 1e9;
        state.counters["line_s"] = lineSeconds / runs;
        state.counters["ratio_to_line"] = seconds / lineSeconds;
    }
}

void upload(benchmark::State& state) {
    const int settleMs = static_cast<int>(state.range(0));
    Bench bench(Baud, {.uploadSettleMs = settleMs});
    if (!bench.error.isEmpty()) {
        state.SkipWithError(qPrintable(bench.error));
        return;
    }
    fillChannels(bench.database);
    const UploadPlan plan = planChannelUpload(bench.database.channels, bench.database.banks);
    qsizetype characters = 0;
    for (const UploadChannel& channel : plan.channels)
        for (const QByteArray& command : channel.commands)
            characters += command.size() + 1;
    const double fixedSeconds = static_cast<double>(plan.channels.size()) * settleMs / 1000.0;
    const double lineSeconds = static_cast<double>(characters) * SecondsPerCharacter;

    double seconds = 0;
    for (auto _ : state) {
        const double once = bench.run(uploadChannels(*bench.session, bench.database));
        if (once < 0) {
            state.SkipWithError("the upload did not end well");
            return;
        }
        seconds += once;
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["s_per_upload"] = perRun;
    state.counters["fixed_s"] = fixedSeconds;
    state.counters["line_s"] = lineSeconds;
    state.counters["percent_over"] = (perRun / (fixedSeconds + lineSeconds) - 1.0) * 100.0;
    state.counters["percent_over_pauses"] = (perRun / fixedSeconds - 1.0) * 100.0;
}

// The line time of the reading of all 1000 channels: "QUF", then each question and its reply.
double readingLineSeconds() {
    return (4 + ChannelDownload::Channels * (6 + 34)) * SecondsPerCharacter;
}

// The radio holds the list as uploaded, but for channels 17, 300 and 999.
void holdListButThree(Bench& bench) {
    bench.simulator.withRadio([&bench](SimulatedRadio& radio) {
        for (int channel = 1; channel <= 1000; ++channel) {
            const ChannelRecord& record = std::as_const(bench.database.channels)[channel];
            const bool changed = channel == 17 || channel == 300 || channel == 999;
            radio.setChannel(channel,
                             {changed ? QByteArray("04625500") : record.frequency.toText().toLatin1(),
                              record.trunk.toText() == QLatin1String("TN"), false});
        }
    });
}

void sync(benchmark::State& state, bool upload) {
    Bench bench(Baud, {});
    if (!bench.error.isEmpty()) {
        state.SkipWithError(qPrintable(bench.error));
        return;
    }
    fillChannels(bench.database);
    double seconds = 0;
    for (auto _ : state) {
        holdListButThree(bench);
        const double once = bench.run(upload ? uploadChanges(*bench.session, bench.database)
                                             : compareWithRadio(*bench.session, bench.database));
        if (once < 0) {
            state.SkipWithError("the transfer did not end well");
            return;
        }
        seconds += once;
    }
    const double perRun = seconds / static_cast<double>(state.iterations());
    double budget = readingLineSeconds();
    if (upload) {
        const double commands = 3 * (15 + 1) * SecondsPerCharacter; // "PMccc ffffffff"
        const double readBack = 3 * (6 + 34) * SecondsPerCharacter;
        budget += commands + 3 * LinkTimings{}.uploadSettleMs / 1000.0 + readBack;
    }
    state.counters["s_per_run"] = perRun;
    state.counters["budget_s"] = budget;
    state.counters["ratio"] = perRun / budget;
}

void sendCompared(benchmark::State& state) {
    Bench bench(Baud, {});
    if (!bench.error.isEmpty()) {
        state.SkipWithError(qPrintable(bench.error));
        return;
    }
    fillChannels(bench.database);
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        holdListButThree(bench);
        TransferRequest comparing = compareWithRadio(*bench.session, bench.database);
        ChannelTable read;
        auto* sync = static_cast<ChannelSync*>(comparing.operation.get());
        QObject::connect(sync, &ChannelSync::compared, [&read, sync] { read = sync->radioChannels(); });
        const bool compared = bench.run(std::move(comparing)) >= 0;
        state.ResumeTiming();
        const double once =
            compared ? bench.run(sendComparedChanges(*bench.session, bench.database, read)) : -1;
        if (once < 0) {
            state.SkipWithError("the transfer did not end well");
            return;
        }
        seconds += once;
    }
    const double commands = 3 * (15 + 1) * SecondsPerCharacter;
    const double readBack = 3 * (6 + 34) * SecondsPerCharacter;
    const double budget =
        4 * SecondsPerCharacter + commands + 3 * LinkTimings{}.uploadSettleMs / 1000.0 + readBack;
    const double perRun = seconds / static_cast<double>(state.iterations());
    state.counters["s_per_run"] = perRun;
    state.counters["budget_s"] = budget;
    state.counters["ratio"] = perRun / budget;
}

void compare(benchmark::State& state) {
    sync(state, false);
}

void uploadChangesBench(benchmark::State& state) {
    sync(state, true);
}

BENCHMARK(download)->Args({0, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(download)->Args({Baud, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(download)
    ->Args({Baud, static_cast<int>(Answers::Pieces)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(upload)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(upload)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(compare)->Arg(Baud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(uploadChangesBench)
    ->Name("upload_changes")
    ->Arg(Baud)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(sendCompared)
    ->Name("send_compared")
    ->Arg(Baud)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the session advances on the event loop
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
