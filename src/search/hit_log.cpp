/*
 * Holds one row for each text heard and mirrors the rows to a CSV file. load() fills the rows and
 * the rowOf index from the file, hear() changes them and starts a single-shot timer, and the
 * timer's write() replaces the whole file with what toCsv() makes of the rows. Since a write is a
 * full replacement, a file that load() could not take in completely sets readOnly, which holds
 * back later writes to it while hits are still counted in memory. load() belongs before the first
 * hear(), as it empties the rows.
 */
#include "search/hit_log.h"

#include "db/file_access.h"

#include <QDir>

#include <optional>
#include <utility>

namespace scanwright {

namespace {

// Whole seconds only: a time loses its milliseconds on the way through the file.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
constexpr int Columns = 5;

// A cell a spreadsheet would run as a formula gets an apostrophe in front; reading takes it off.
bool looksLikeFormula(const QString& text) {
    return !text.isEmpty() && QStringLiteral("=+-@").contains(text.front());
}

QString csvField(const QString& text) {
    // The apostrophe goes on before the quoting, and plainText() takes it off after parseCsv() has
    // removed the quotes: =A,1 is written as "'=A,1" and reads back as =A,1.
    QString field = looksLikeFormula(text) ? QLatin1Char('\'') + text : text;
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
        field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n')))
        field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return field;
}

QString plainText(const QString& field) {
    if (field.size() > 1 && field.front() == QLatin1Char('\'') && looksLikeFormula(field.mid(1)))
        return field.mid(1);
    return field;
}

// The records of a CSV text: fields split at commas outside quotes, records at line ends outside
// quotes; "" inside quotes is one quote.
QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // True once the current record has had a comma, a quote or a character, so that blank lines
    // yield no record while a line holding just "" yields one empty field.
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c == QLatin1Char(',')) {
            record << std::exchange(field, {});
            any = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (any || !field.isEmpty())
                records << (record << std::exchange(field, {}));
            record.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any || !field.isEmpty())
        records << (record << field);
    return records;
}

std::optional<HitLog::Entry> entryOf(const QStringList& record) {
    if (record.size() != Columns)
        return std::nullopt;
    HitLog::Entry entry{QDateTime::fromString(record[0], TimeFormat),
                        QDateTime::fromString(record[1], TimeFormat), 0, plainText(record[3]),
                        plainText(record[4])};
    bool ok = false;
    entry.hits = record[2].toInt(&ok);
    if (!ok || entry.hits < 1 || !entry.firstHeard.isValid() || !entry.lastHeard.isValid() ||
        entry.heard.isEmpty())
        return std::nullopt;
    return entry;
}

} // namespace

HitLog::HitLog(QString folder, int writeDelayMs, QObject* parent)
    : QObject(parent)
    , directory(std::move(folder)) {
    writeTimer.setSingleShot(true);
    writeTimer.setInterval(writeDelayMs);
    connect(&writeTimer, &QTimer::timeout, this, [this] { write(); });
}

// The program is going away: there is no one left to tell of a failure.
HitLog::~HitLog() {
    if (dirty && !readOnly)
        replaceFile(filePath(), toCsv());
}

QString HitLog::filePath() const {
    return QDir(directory).filePath(FileName);
}

QString HitLog::load() {
    rows.clear();
    rowOf.clear();
    const FileContents file = readRegularFile(filePath(), LargestDataFile);
    if (file.state == FileContents::State::Missing)
        return {};
    if (file.state == FileContents::State::Refused) {
        readOnly = true;
        return QStringLiteral("The hit log %1 could not be read (%2); new hits are not stored in it.")
            .arg(QDir::toNativeSeparators(filePath()), file.reason);
    }
    const QList<QStringList> records = parseCsv(QString::fromUtf8(file.bytes));
    int unreadable = 0;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const std::optional<Entry> entry = entryOf(records[i]);
        // A second row for the same text counts as unreadable too, since rowOf can point to only
        // one row per text.
        if (!entry || rowOf.contains(entry->heard)) {
            ++unreadable;
            continue;
        }
        rowOf.insert(entry->heard, rows.size());
        rows.append(*entry);
    }
    // One bad row is enough to leave the file alone: the next write would hold only the rows taken
    // in and so drop the others. The readable rows stay in the log. A file that exists but is
    // empty has no header and ends up here as well.
    if (records.isEmpty() || records.first().join(QLatin1Char(',')) != Header || unreadable > 0) {
        readOnly = true;
        return QStringLiteral(
                   "The hit log %1 is not in the form this program writes; it is left as it is and "
                   "new hits are not stored in it. Move it away to start a new one.")
            .arg(QDir::toNativeSeparators(filePath()));
    }
    return {};
}

void HitLog::hear(const QString& heard, const QString& service, const QDateTime& when) {
    // Positions in rowOf stay right because rows are only appended, or emptied together with the
    // index.
    if (const auto found = rowOf.constFind(heard); found != rowOf.cend()) {
        Entry& entry = rows[*found];
        entry.lastHeard = when;
        ++entry.hits;
        // An empty service keeps the one already noted, as when IdSearch logs an ID that is
        // already in its list.
        if (!service.isEmpty())
            entry.service = service;
    } else {
        rowOf.insert(heard, rows.size());
        rows.append({when, when, 1, heard, service});
    }
    writeLater();
}

void HitLog::writeLater() {
    if (readOnly)
        return;
    dirty = true;
    // A running timer is not started again, so steady hits cannot put the write off: with a delay
    // of 2000 ms, hits at 0, 500 and 1900 ms go out in one write at about 2000 ms.
    if (!writeTimer.isActive())
        writeTimer.start();
}

QString HitLog::write() {
    if (readOnly)
        return {};
    writeTimer.stop();
    dirty = false;
    const QString failure = replaceFile(filePath(), toCsv());
    if (failure.isEmpty()) {
        failing = false;
        return {};
    }
    // The rows are still unsaved, but the timer stays stopped: the next hear() or the destructor
    // tries again.
    dirty = true;
    if (!std::exchange(failing, true))
        emit problem(QStringLiteral("The hit log %1 could not be written: %2.")
                         .arg(QDir::toNativeSeparators(filePath()), failure));
    return failure;
}

QByteArray HitLog::toCsv() const {
    QString text = Header + QStringLiteral("\r\n");
    for (const Entry& entry : rows)
        text += QStringList{entry.firstHeard.toString(TimeFormat), entry.lastHeard.toString(TimeFormat),
                            QString::number(entry.hits), csvField(entry.heard), csvField(entry.service)}
                    .join(QLatin1Char(',')) +
                QStringLiteral("\r\n");
    return text.toUtf8();
}

QString HitLog::exportTo(const QString& path) const {
    return replaceFile(path, toCsv());
}

void HitLog::leaveFileAlone() {
    // Clearing dirty and stopping the timer also gives up a write that was still pending.
    readOnly = true;
    dirty = false;
    writeTimer.stop();
}

} // namespace scanwright
