/*
 * Prints logged transmissions from a data folder, or logs a live radio into one until a signal
 * stops it. The listing turns the options into one filter, reads through ActivityReader and ends
 * after a single pass. Monitoring locks the folder, opens the store and the radio line in that
 * order, then runs an event loop in which the recorder's signals drive the output. Both build
 * their table rows with tableRow, so a line printed live looks like the same line listed later.
 * Results go to io.out, and messages and failures to io.err.
 */
#include "cli/activity_commands.h"

#include "activity/activity_query.h"
#include "activity/activity_recorder.h"
#include "activity/activity_store.h"
#include "cli/stop_signals.h"
#include "cli/transfer_commands.h"
#include "db/data_folder_lock.h"
#include "db/data_store.h"
#include "exchange/csv_text.h"
#include "facts/radio_facts.h"
#include "link/qt_serial_port.h"
#include "radio/answer_watch.h"
#include "radio/radio_connection.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimeZone>

namespace scanwright {

namespace {

// The same option objects are registered through activityOptions and monitorOptions and used again
// for the lookups, so a name changed here changes in both places.
const QCommandLineOption dataOption(QStringLiteral("data"),
                                    QStringLiteral("The data folder (the current folder when not given)."),
                                    QStringLiteral("DIR"));
const QCommandLineOption sinceOption(QStringLiteral("since"), QStringLiteral("From this time on."),
                                     QStringLiteral("TIME"));
const QCommandLineOption untilOption(QStringLiteral("until"), QStringLiteral("Before this time."),
                                     QStringLiteral("TIME"));
const QCommandLineOption channelOption(QStringLiteral("channel"), QStringLiteral("Only this channel."),
                                       QStringLiteral("N"));
const QCommandLineOption talkgroupOption(QStringLiteral("talkgroup"), QStringLiteral("Only this talkgroup."),
                                         QStringLiteral("ID"));
const QCommandLineOption csvOption(QStringLiteral("csv"), QStringLiteral("CSV with a header."));

// Eleven columns, in the order csvRow fills them; a column added to one must be added at the same
// place in the other.
const QString CsvHeader = QStringLiteral("Start (UTC),End (UTC),Seconds,Kind,Channel,Bank,Frequency "
                                         "(MHz),Talkgroup,Description,Bank name,Service");

QString dataDirectory(const QCommandLineParser& parsed) {
    // Made absolute, so that messages name the full path even when a relative folder was given.
    return QDir(parsed.isSet(dataOption) ? parsed.value(dataOption) : QDir::currentPath()).absolutePath();
}

QString utcText(qint64 ms) {
    // UTC to the millisecond: 0 gives 1970-01-01T00:00:00.000Z. CSV times therefore do not shift
    // with the time zone of the machine that lists them.
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QString localText(qint64 ms) {
    // Local time in whole seconds, always 19 characters for a four-digit year, which is the width
    // tableLine gives the start.
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A text a spreadsheet would run as a formula is written with an apostrophe in front.
QString cell(const QString& text) {
    // The test for emptiness comes first because front() may not be called on an empty string.
    // Only the first character counts: "-5" becomes "'-5", while "A-5" stays as it is.
    return !text.isEmpty() && QStringLiteral("=+-@").contains(text.front()) ? u'\'' + text : text;
}

QString channelText(const Heard& heard) {
    // Three digits are a minimum, not a limit: 12 gives "012" and 1000 stays "1000". A channel of
    // 0 or less means none and gives an empty cell.
    return heard.channel > 0 ? QStringLiteral("%1").arg(heard.channel, 3, 10, QLatin1Char('0')) : QString();
}

QString csvRow(const Transmission& t) {
    const Heard& h = t.heard;
    // Dividing by 1000.0 keeps the fraction: 12345 ms is written "12.345", with a point whatever
    // the locale. Only the free texts pass through cell(); the program's own numbers and times do
    // not need it.
    return csvLine({utcText(t.startMs), utcText(t.endMs), QString::number(t.durationMs() / 1000.0, 'f', 3),
                    kindName(h.kind), channelText(h), h.bank > 0 ? QString::number(h.bank) : QString(),
                    frequencyText(h.frequencyHz), cell(h.talkgroup), cell(h.description), cell(h.bankName),
                    cell(h.service)});
}

// The table's columns, each as wide as its widest value: start, length, kind, channel, bank, frequency,
// talkgroup and name.
QString tableLine(const QString& start, const QString& length, const QString& kind, const QString& channel,
                  const QString& bank, const QString& frequency, const QString& talkgroup,
                  const QString& name) {
    // One arg() call takes all eight texts, so a "%1" inside a channel's description is printed as
    // it is and not filled in again. Padding never cuts: a longer value pushes the rest of its
    // line to the right. trimmed() drops the padding left at the end when there is no name.
    return QStringLiteral("%1 %2  %3 %4 %5 %6 %7 %8")
        .arg(start.leftJustified(19), length.rightJustified(7), kind.leftJustified(9),
             channel.leftJustified(4), bank.rightJustified(4), frequency.rightJustified(9),
             talkgroup.leftJustified(9), name)
        .trimmed();
}

// "2026-12-14 02:05:09    0:12  channel   012     1  462.5925           Fire dispatch (Fire)"
QString tableRow(const Transmission& t) {
    const Heard& h = t.heard;
    // A talkgroup is named by its service, anything else heard by its description.
    QString name = h.kind == TransmissionKind::Talkgroup ? h.service : h.description;
    // The bank follows in parentheses. The space is added only after a name, so a bank "Fire" with
    // no description gives "(Fire)".
    if (!h.bankName.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + u'(' + h.bankName + u')';
    return tableLine(localText(t.startMs), durationText(t.durationMs()), kindName(h.kind), channelText(h),
                     h.bank > 0 ? QString::number(h.bank) : QString(), frequencyText(h.frequencyHz),
                     h.talkgroup, name);
}

QString tableHeader() {
    // Goes through tableLine like the rows, so the headings keep the columns' widths.
    return tableLine(QStringLiteral("Start"), QStringLiteral("Length"), QStringLiteral("Kind"),
                     QStringLiteral("Ch."), QStringLiteral("Bank"), QStringLiteral("Frequency"),
                     QStringLiteral("Talkgroup"), QStringLiteral("Name"));
}

} // namespace

std::optional<qint64> activityTime(const QString& text, qint64 nowMs) {
    // Six digits at most keep the product far inside 64 bits: 999999 days are about 8.6e13 ms. The
    // text is matched untrimmed, so a time ago with spaces around it is not accepted.
    static const QRegularExpression ago(QStringLiteral("^(\\d{1,6})([mhd])$"));
    if (const QRegularExpressionMatch match = ago.match(text); match.hasMatch()) {
        // The last branch can only be "d", as the pattern lets no other letter through. "90m" is
        // 90 * 60000, or 5400000 ms before nowMs.
        const qint64 unit = match.captured(2) == u"m"   ? 60'000
                            : match.captured(2) == u"h" ? 3'600'000
                                                        : 86'400'000;
        return nowMs - match.captured(1).toLongLong() * unit;
    }
    QString local = text.trimmed();
    const bool utc = local.endsWith(u'Z');
    if (utc)
        local.chop(1);
    // With the space turned into a T, one set of formats serves both spellings: "2026-12-14 18:30"
    // is read as "2026-12-14T18:30".
    local.replace(u' ', u'T');
    for (const QString& format : {QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm"),
                                  QStringLiteral("yyyy-MM-dd")}) {
        // A format must fit the whole text, so at most one of the three matches. A date alone
        // means midnight at its start. The result is in local time at first.
        QDateTime time = QDateTime::fromString(local, format);
        if (!time.isValid())
            continue;
        // setTimeZone keeps the clock reading and changes the moment it stands for, so 18:30Z
        // stays 18:30 but in UTC. A conversion such as toUTC() would shift the hour instead.
        if (utc)
            time.setTimeZone(QTimeZone::utc());
        return time.toMSecsSinceEpoch();
    }
    return std::nullopt;
}

QList<QCommandLineOption> activityOptions() {
    return {dataOption, sinceOption, untilOption, channelOption, talkgroupOption, csvOption};
}

int activityCommand(const QStringList&, const QCommandLineParser& parsed, CommandIo& io) {
    const QString command = QStringLiteral("activity");
    // Taken once, so that "--since 2h --until 1h" spans exactly one hour.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    ActivityFilter filter;
    // Each option is paired with the filter field it fills; an option not given leaves its field
    // untouched.
    for (const auto& [option, into] :
         {std::pair{&sinceOption, &filter.sinceMs}, std::pair{&untilOption, &filter.untilMs}}) {
        if (!parsed.isSet(*option))
            continue;
        *into = activityTime(parsed.value(*option), now);
        // Tests whether there is a time, not its value: 0 ms, the start of 1970, is a valid bound.
        if (!*into)
            return usageFailure(
                io, command,
                QStringLiteral("--%1 takes a date and time (2026-12-14 18:30) or a time ago (24h, "
                               "7d), not \"%2\"")
                    .arg(option->names().constFirst(), parsed.value(*option)));
    }
    if (parsed.isSet(channelOption)) {
        bool ok = false;
        const int channel = parsed.value(channelOption).toInt(&ok);
        if (!ok || channel < 1 || channel > ChannelCount)
            return usageFailure(io, command, QStringLiteral("--channel takes a channel from 1 to 1000"));
        filter.channel = channel;
    }
    filter.talkgroup = parsed.value(talkgroupOption).trimmed();
    // Opened only after every option has been checked, so a mistyped option ends with the usage
    // status whatever state the folder is in.
    ActivityReader reader(dataDirectory(parsed));
    if (!reader.isReadable()) {
        io.err << "scanwright: " << reader.errorText() << Qt::endl;
        return ExitFailure;
    }
    const bool csv = parsed.isSet(csvOption);
    // The header is printed before any row, so a filter that matches nothing still gives a header
    // and success. Table rows get their line end here; csvRow's text is written as it comes.
    io.out << (csv ? CsvHeader + QStringLiteral("\r\n") : tableHeader() + u'\n');
    for (const Transmission& t : reader.list(filter))
        io.out << (csv ? csvRow(t) : tableRow(t) + u'\n');
    io.out.flush();
    return ExitSuccess;
}

QList<QCommandLineOption> monitorOptions() {
    return {dataOption};
}

int monitorCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io) {
    return monitorCommand(arguments, parsed, io, LinkTimings{});
}

int monitorCommand(const QStringList&, const QCommandLineParser& parsed, CommandIo& io,
                   const LinkTimings& timings) {
    // Settled before the folder is touched: wrong port options leave no new folder behind.
    const RadioLine line = radioLine(parsed);
    if (!line.problem.isEmpty())
        return usageFailure(io, QStringLiteral("monitor"), line.problem);
    const QString directory = dataDirectory(parsed);
    // mkpath also makes missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(directory)) {
        io.err << "scanwright: the data folder " << QDir::toNativeSeparators(directory) << " cannot be made."
               << Qt::endl;
        return ExitFailure;
    }
    // Taken before the store is opened and declared before it, so the lock is released only after
    // the store is destroyed, on every return.
    DataFolderLock lock(directory);
    if (!lock.tryLock()) {
        io.err << "scanwright: " << lock.problem() << Qt::endl;
        return ExitFailure;
    }
    ActivityStore store(directory);
    if (!store.open()) {
        io.err << "scanwright: the activity log " << QDir::toNativeSeparators(store.filePath())
               << " cannot be opened: " << store.errorText() << Qt::endl;
        return ExitFailure;
    }
    if (!store.notice().isEmpty())
        io.err << "scanwright: " << store.notice() << Qt::endl;
    QObject::connect(&store, &ActivityStore::problem,
                     [&io](const QString& text) { io.err << "scanwright: " << text << Qt::endl; });

    // The tables name the channels and talkgroups heard; a file that is missing leaves its names out.
    Database data(directory);
    data.loadBankFile();
    data.loadChannelFile();
    data.loadTrunkIdFile();

    // From here each object is built on earlier ones and holds on to them, so the order of
    // declaration matters: they are destroyed in reverse, the recorder first and the store after
    // it.
    RadioSession session(std::make_unique<QtSerialPort>(), timings);
    session.setAudience(Audience::CommandLine);
    session.setPortNumber(line.settings.port);
    session.setBaudRate(line.settings.baud);
    Scanner scanner(session, data);
    AnswerWatch answers(scanner);
    // The window's one way of opening the line, and of opening it again when the device comes back.
    RadioConnection connection(scanner, answers);
    ActivityRecorder recorder(scanner, data, store);
    // Connected before the line is opened, so no early transmission goes unprinted. Qt::endl
    // flushes, so a program reading the output through a pipe gets each row as its transmission
    // ends.
    QObject::connect(&recorder, &ActivityRecorder::ended,
                     [&io](const Transmission& t) { io.out << tableRow(t) << Qt::endl; });
    if (!connection.connectLine()) {
        io.err << "scanwright: " << session.errorText()
               << ". Check that the radio's cable is plugged in and that no other program uses the port."
               << Qt::endl;
        return ExitFailure;
    }
    // Connected after the recorder: the transmission that the loss ended is printed before the loss is.
    QObject::connect(&session, &RadioSession::lineLost, [&io](const QString& message) {
        io.err << "scanwright: " << message << " Logging goes on once the radio is back." << Qt::endl;
    });
    QObject::connect(&connection, &RadioConnection::cameBack,
                     [&io](const QString& message) { io.err << message << Qt::endl; });

    QEventLoop loop;
    int status = ExitSuccess;
    // Declared after the loop and the status its callback refers to, so it goes before them. The
    // callback runs from the event loop, not inside the signal handler, which is why it may call
    // quit(). SIGINT gives 128 + 2 = 130.
    const StopSignals stopSignals([&loop, &status](int signal) {
        status = signal == SIGINT ? ExitInterrupted + SIGINT : ExitSuccess;
        loop.quit();
    });
    io.err << "Logging the radio's activity in " << QDir::toNativeSeparators(store.filePath())
           << " (Ctrl+C ends)." << Qt::endl;
    loop.exec();
    // Must come before close(): a transmission still going on is ended while the store can take
    // it.
    recorder.endInProgress();
    store.close();
    return status;
}

} // namespace scanwright
