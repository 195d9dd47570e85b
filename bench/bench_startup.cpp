// Start-up with full data files (1000 channels, 20 banks, 1000 trunk IDs, every record set), on an
// in-memory line whose radio answers at once: the time from creating the program's state to the
// main window shown, MainController construction plus loadMainWindow (goal: under 300 ms).
//
// ColdStartUp runs once, first: the first window of the process also loads fonts, the style and
// the platform plugin's resources, as the real program's only start does. StartUp repeats it warm;
// StartUpAndFirstPaint also lets the event loop paint the shown window once. StatusPollTick is what
// the status poll costs five times a second once the window is up.
#include "app/display_field.h"
#include "app/fonts.h"
#include "app/front_panel.h"
#include "app/main_controller.h"
#include "support/fake_serial_port.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace scanwright;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Every channel programmed, every bank named, every trunk ID set, with texts as long as a user's.
// Channels 1 to 7 hold the frequencies the simulated radio hears busy unless told otherwise, so that
// a radio scanning them stops and reports. `bench_startup --write-full-files DIR` writes them into
// DIR for tools/measure.sh.
void writeFullDataFiles(const QDir& folder) {
    const QByteArray busy[] = {"01215000", "01545650", "01554750", "01568000",
                               "01625500", "04625625", "04625925"};
    QByteArray channels;
    for (int channel = 1; channel <= 1000; ++channel) {
        const int bank = (channel - 1) / 50 + 1;
        const QByteArray frequency = channel <= 7
                                         ? busy[channel - 1]
                                         : QByteArray::number(1380000 + channel * 125).rightJustified(8, '0');
        channels += QByteArray::number(channel) + ',' + QByteArray::number(bank) + ",\"" + frequency +
                    "\",\"KA" + QByteArray::number(10000 + channel) + "\",\"" +
                    (bank % 5 == 0 ? "TN" : "TF") + "\",\"" + (channel % 2 ? "DF" : "DN") + "\",\"Channel " +
                    QByteArray::number(channel) + " county dispatch\",0,0,0\r\n";
    }
    QByteArray banks;
    for (int bank = 1; bank <= 20; ++bank)
        banks +=
            "\"Bank number " + QByteArray::number(bank) + "\",\"" + QByteArray::number(bank % 7) + "\"\r\n";
    QByteArray ids;
    for (int id = 1; id <= 1000; ++id)
        ids += "\"Talk group " + QByteArray::number(id) + " service\",\"" +
               QByteArray::number(id * 16).rightJustified(6, '0') + "\"\r\n";
    writeFile(folder.filePath(QStringLiteral("Pro2052.scb")), channels);
    writeFile(folder.filePath(QStringLiteral("Bank.dat")), banks);
    writeFile(folder.filePath(QStringLiteral("Pro2052.tkb")), ids);
    writeFile(folder.filePath(QStringLiteral("Zuzurivu.ini")), "9600,1\r\n");
}

// The offscreen platform warns about every window it shows; only the figures matter here.
QtMessageHandler defaultHandler = nullptr;

void dropOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.contains(QLatin1String("propagateSizeHints")))
        defaultHandler(type, context, message);
}

// The working folder of every run, written once.
QString fullFolder() {
    static const struct Folder {
        QTemporaryDir dir;
        Folder() { writeFullDataFiles(QDir(dir.path())); }
    } folder;
    return folder.dir.path();
}

std::unique_ptr<SerialPort> answeringPort() {
    auto port = std::make_unique<FakeSerialPort>();
    port->setDelivery(FakeSerialPort::Delivery::Immediate);
    port->setResponder([](const QByteArray& command) -> QByteArray {
        return command == "SB" ? QByteArray("SB   ABCDEFGHIJKLMNOPQRST\r") : QByteArray();
    });
    return port;
}

// Lets the windows of a finished run go, outside the timed part.
void tearDown(std::unique_ptr<MainController>& controller) {
    controller.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void startUp(benchmark::State& state, bool paint) {
    qputenv("SCANWRIGHT_PORT1", "bench-port-1");
    const QString folder = fullFolder();
    std::unique_ptr<MainController> controller;
    for (auto _ : state) {
        controller = std::make_unique<MainController>(folder, answeringPort());
        if (!controller->loadMainWindow()) {
            state.SkipWithError(qPrintable(controller->errorText()));
            return;
        }
        if (paint)
            QCoreApplication::processEvents();
        state.PauseTiming();
        if (controller->database().channelGrid.cell(1000, 7) !=
            QLatin1String("Channel 1000 county dispatch")) {
            state.SkipWithError("the channel file did not load");
            return;
        }
        tearDown(controller);
        state.ResumeTiming();
    }
}

void ColdStartUp(benchmark::State& state) {
    startUp(state, false);
}
void StartUp(benchmark::State& state) {
    startUp(state, false);
}
void StartUpAndFirstPaint(benchmark::State& state) {
    startUp(state, true);
}

// One tick of the status poll, called by hand, with the full tables: the read, the look-up of 999
// slots of two tables, the display fields set. Argument 0: nothing waiting, as on most ticks; 1: a
// channel reply each tick, alternating between two channels so that the display changes.
void StatusPollTick(benchmark::State& state) {
    qputenv("SCANWRIGHT_PORT1", "bench-port-1");
    auto port = answeringPort();
    auto* line = static_cast<FakeSerialPort*>(port.get());
    MainController controller(fullFolder(), std::move(port));
    if (!controller.loadMainWindow()) {
        state.SkipWithError(qPrintable(controller.errorText()));
        return;
    }
    controller.scanner().polls().status.stop();
    const QByteArray replies[] = {"C007  04625925 TF DFDF PF A SCAN \r",
                                  "C352  01424000 TF DNDF PF H SCAN \r"};
    int tick = 0;
    for (auto _ : state) {
        if (state.range(0) == 1)
            line->inject(replies[tick++ % 2]);
        controller.scanner().pollStatus();
    }
    const QString shown = controller.scanner().display().description;
    if (state.range(0) == 1 && shown != QLatin1String("Channel 352 county dispatch") &&
        shown != QLatin1String("Channel 7 county dispatch"))
        state.SkipWithError("the poll did not show the channel's description");
}

BENCHMARK(ColdStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpAndFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(StatusPollTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--write-full-files") == 0) {
        writeFullDataFiles(QDir(QFile::decodeName(argv[2])));
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(dropOffscreenWarnings);
    QApplication app(argc, argv);
    // As the program sets itself up before its first window.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(windowFont());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
