// scanwright-sim: plays the PRO-2052 on a pseudo-terminal until it is stopped, so that the
// program (or a terminal) can talk to it through the device path it prints.
#include "sim/radio_simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Both ends stay -1 until quitOnSignals fills them: the handler writes to end 1, the event loop
// watches end 0. They sit at file scope because a signal handler gets no pointer to any object.
int signalPipe[2] = {-1, -1};

// Runs in signal context, where write() is allowed but Qt calls are not, so it only passes a byte
// on and leaves the quitting to the event loop.
void noteSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the event loop, so the simulator closes its line before the program ends.
bool quitOnSignals(QCoreApplication& app) {
    // Must come before the handlers are installed, since noteSignal writes to signalPipe[1] as
    // soon as a signal comes in.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        return false;
    }
    // The application owns the notifier. A signal that comes before app.exec() is not lost: its
    // byte waits in the socket and the notifier fires once the loop runs.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

// Reports a bad value and clears `ok`, but never sets it, so one flag can gather the mistakes of
// several options. The result counts only while `ok` holds: "abc" comes back as 0 and "-5" as -5.
int wholeNumber(const QCommandLineParser& parser, const QString& option, bool& ok) {
    bool valid = false;
    const int value = parser.value(option).toInt(&valid);
    if (!valid || value < 0) {
        std::fprintf(stderr, "scanwright-sim: --%s needs a whole number of 0 or more, not \"%s\".\n",
                     qPrintable(option), qPrintable(parser.value(option)));
        ok = false;
    }
    return value;
}

} // namespace

// Exits with 2 for a bad command line, 1 when the signal handlers or the simulator cannot be set
// up, and otherwise with the event loop's result, which is 0 after a signal.
int main(int argc, char** argv) {
    using namespace scanwright;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scanwright-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays a PRO-2052 scanner on a pseudo-terminal and prints the device path it serves.\n"
                       "Runs until interrupted (Ctrl+C) or terminated."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("baud"),
         QStringLiteral("Paces the line at N baud, ten bits a character (0: no pacing)."),
         QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("latency-ms"), QStringLiteral("Waits N ms before acting on each command."),
         QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("report-ms"),
         QStringLiteral("Reports by itself after N ms without a command (0: never)."), QStringLiteral("N"),
         QStringLiteral("1000")},
        {QStringLiteral("fault"),
         QStringLiteral("Injects a fault into every exchange: none, no-answer, ng, garbage, split, or drop "
                        "(the line goes dead at the first command)."),
         QStringLiteral("NAME"), QStringLiteral("none")},
        {QStringLiteral("data"), QStringLiteral("Starts from the Pro2052.scb and Bank.dat in DIR."),
         QStringLiteral("DIR")},
        {QStringLiteral("answers"),
         QStringLiteral("How the answers come: exact (channel replies of 34 characters, ID replies of 11 "
                        "without a return), cr (every answer ends with a return), long (as cr, channel "
                        "replies longer than 34 characters), pieces (as long, handed over in pieces with "
                        "gaps of 10 to 30 ms)."),
         QStringLiteral("FORM"), QStringLiteral("exact")},
        {QStringLiteral("traffic"),
         QStringLiteral(
             "Makes traffic drawn from SEED: scanning stops on programmed channels for 2 to 15 s each, "
             "trunk tracking starts and ends talkgroups."),
         QStringLiteral("SEED")},
        {QStringLiteral("traffic-log"),
         QStringLiteral("With --traffic: appends each transmission sent to FILE once it has ended."),
         QStringLiteral("FILE")},
    });
    // Ends the program by itself for --help and for unknown options, so the code below sees only
    // options declared above.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "scanwright-sim: unexpected argument \"%s\"; see --help.\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        return 2;
    }

    // The checks below go on after a mistake, so that one run names every bad option value.
    bool ok = true;
    SimOptions options;
    options.baud = wholeNumber(parser, QStringLiteral("baud"), ok);
    options.latencyMs = wholeNumber(parser, QStringLiteral("latency-ms"), ok);
    options.reportIntervalMs = wholeNumber(parser, QStringLiteral("report-ms"), ok);
    options.dataDirectory = parser.value(QStringLiteral("data"));
    // Set only when the option is given, so seed 0 still means traffic. The seed passes through an
    // int, which limits it to 2147483647.
    if (parser.isSet(QStringLiteral("traffic")))
        options.trafficSeed = static_cast<std::uint32_t>(wholeNumber(parser, QStringLiteral("traffic"), ok));
    options.trafficLogPath = parser.value(QStringLiteral("traffic-log"));
    // A malformed seed does not bring up this message too: wholeNumber returned 0 for it, so
    // trafficSeed holds a value here.
    if (parser.isSet(QStringLiteral("traffic-log")) && !options.trafficSeed) {
        std::fprintf(
            stderr,
            "scanwright-sim: --traffic-log goes with --traffic: without traffic there is nothing to log.\n");
        ok = false;
    }
    // Not part of the options: it is kept here until the simulator has started and is then handed
    // to setFault. An unknown name clears `ok`, so the dereference there is never reached without
    // a value.
    const std::optional<Fault> fault = faultFromName(parser.value(QStringLiteral("fault")));
    if (!fault) {
        std::fprintf(
            stderr,
            "scanwright-sim: unknown fault \"%s\"; use none, no-answer, ng, garbage, split or drop.\n",
            qPrintable(parser.value(QStringLiteral("fault"))));
        ok = false;
    }
    const std::optional<Answers> answers = answersFromName(parser.value(QStringLiteral("answers")));
    if (!answers) {
        std::fprintf(stderr, "scanwright-sim: unknown answer form \"%s\"; use exact, cr, long or pieces.\n",
                     qPrintable(parser.value(QStringLiteral("answers"))));
        ok = false;
    } else {
        options.answers = *answers;
    }
    if (!ok) {
        return 2;
    }
    // Done before the simulator opens its line, so that a signal during the start also ends
    // through the event loop and the destructors.
    if (!quitOnSignals(app)) {
        std::fprintf(stderr, "scanwright-sim: could not set up the signal handlers.\n");
        return 1;
    }

    RadioSimulator simulator(options);
    if (!simulator.start()) {
        std::fprintf(stderr, "scanwright-sim: %s\n", qPrintable(simulator.errorText()));
        return 1;
    }
    // A dropped line is of use only once the program is on it: it goes dead at the first command.
    simulator.setFault(*fault, *fault == Fault::DropLine ? 1 : -1);
    std::printf("%s\n", qPrintable(simulator.devicePath()));
    // Into a pipe, stdout is fully buffered, and exec() does not return until the simulator is
    // stopped: without the flush, a script waiting for the path would not see it.
    std::fflush(stdout);
    return app.exec();
}
