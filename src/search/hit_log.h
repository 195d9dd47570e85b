#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

namespace scanwright {

// Everything the searches heard, one row per frequency or talkgroup ID: when it was first and
// last heard, how often, and the service or description known for it. Kept as a CSV file beside
// the data files (HitLog.csv), read at start and written a moment after each change, so that a
// burst of hits costs one write; whatever is still unwritten goes out when the log is destroyed.
//
//   First heard,Last heard,Hits,Frequency or ID,Service or description
//   2026-12-14 02:05:09,2026-12-14 02:07:41,3,462.5925,FRS
//   2026-12-14 02:06:12,2026-12-14 02:06:12,1,000416,"Fire, north"
//
// Fields are quoted when they hold a comma, a quote or a line break; a text that a spreadsheet
// would take for a formula (starting "=", "+", "-", "@") is written with a leading apostrophe.
class HitLog : public QObject {
    Q_OBJECT
public:
    static inline const QString FileName = QStringLiteral("HitLog.csv");
    static inline const QString Header =
        QStringLiteral("First heard,Last heard,Hits,Frequency or ID,Service or description");
    static constexpr int WriteDelayMs = 2000;

    struct Entry {
        QDateTime firstHeard;
        QDateTime lastHeard;
        int hits = 0;
        QString heard;   // a frequency in display form or a six-character ID
        QString service; // the service or description, empty when none is known
        bool operator==(const Entry&) const = default;
    };

    explicit HitLog(QString directory, int writeDelayMs = WriteDelayMs, QObject* parent = nullptr);
    ~HitLog() override;

    QString filePath() const;
    const QList<Entry>& entries() const { return rows; }

    // Reads the file; a missing file is an empty log. On failure the text says why, and the file is
    // left alone from then on, so that what it holds is not overwritten.
    QString load();
    // One more hearing: a new row, or the row's count and last time moved on; a service that is
    // known now replaces the one noted before.
    void hear(const QString& heard, const QString& service,
              const QDateTime& when = QDateTime::currentDateTime());
    // Writes the file now; empty on success, otherwise why not.
    QString write();
    // The log as CSV text, header first, each line ended by a carriage return and a line feed.
    QByteArray toCsv() const;
    // Writes the CSV text to `path`; empty on success, otherwise why not.
    QString exportTo(const QString& path) const;
    // From now on the file is left as it is, written by another program; hits are still kept here.
    void leaveFileAlone();

signals:
    // A search heard something: every hearing, as hear() was told it.
    void hitHeard(const QString& heard, const QString& service);
    // Writing the log failed: what happened, in plain words. Said once until a write works again.
    void problem(const QString& text);

private:
    void writeLater();

    QString directory;
    QList<Entry> rows;
    QHash<QString, qsizetype> rowOf;
    QTimer writeTimer;
    bool dirty = false;
    bool readOnly = false;
    bool failing = false;
};

} // namespace scanwright
