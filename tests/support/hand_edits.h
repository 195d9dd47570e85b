#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>

namespace scanwright {

// The sample data files as a user leaves them after editing them in a text editor, each with what the
// program makes of it. SCANWRIGHT_SAMPLES names the folder of the sample files.
struct HandEdit {
    const char* name;
    QString file;      // "Pro2052.scb", "Bank.dat" or "Pro2052.tkb"
    QByteArray edited; // the file as the edit left it
    QByteArray saved;  // the file as the program saves what it loaded from it
    QString named;     // how the load names the lines it did not take as written; "" for none
};

// The first line where two files differ, for a failure that does not print whole files; "" when
// they are the same.
inline QByteArray firstDifference(const QByteArray& actual, const QByteArray& expected) {
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i)
        if (a.value(i) != e.value(i))
            return "line " + QByteArray::number(i + 1) + ": " + a.value(i) + " instead of " + e.value(i);
    return {};
}

inline QByteArray sampleFile(const QString& name) {
    QFile file(QStringLiteral(SCANWRIGHT_SAMPLES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QList<HandEdit> handEdits() {
    const QByteArray channels = sampleFile(QStringLiteral("Pro2052.scb"));
    const QByteArray banks = sampleFile(QStringLiteral("Bank.dat"));
    const QByteArray trunkIds = sampleFile(QStringLiteral("Pro2052.tkb"));
    const auto lines = [](const QByteArray& bytes) {
        QList<QByteArray> split = bytes.split('\n');
        split.removeLast(); // after the last line end
        for (QByteArray& line : split)
            line.chop(1); // its CR
        return split;
    };
    const auto joined = [](const QList<QByteArray>& lines, const QByteArray& end = "\r\n") {
        return lines.join(end) + end;
    };
    const auto replaced = [&](const QByteArray& bytes, int line, const QByteArray& with) {
        QList<QByteArray> all = lines(bytes);
        all[line - 1] = with;
        return joined(all);
    };
    const auto inserted = [&](const QByteArray& bytes, int line, const QByteArray& with) {
        QList<QByteArray> all = lines(bytes);
        all.insert(line - 1, with);
        return joined(all);
    };
    const QList<QByteArray> channelLines = lines(channels);
    const QString fewer =
        QStringLiteral("line 19 holds fewer than the 10 fields of a record, the missing ones left empty");
    const QString more = QStringLiteral("line 5 holds more than 10 fields, those after the 10th left out");
    return {
        {"blank line in the channel file",
         "Pro2052.scb",
         replaced(channels, 13, ""),
         replaced(channels, 13, ",,,,,,,,,"),
         {}},
        {"short line in the channel file", "Pro2052.scb", replaced(channels, 19, "19,1,\"01554750\""),
         replaced(channels, 19, "19,1,\"01554750\",,,,,,,"), fewer},
        {"long line in the channel file", "Pro2052.scb", replaced(channels, 5, channelLines[4] + ",\"x\",7"),
         channels, more},
        {"CR-only line ends", "Pro2052.scb", joined(channelLines, "\r"), channels, {}},
        {"LF-only line ends", "Pro2052.scb", joined(channelLines, "\n"), channels, {}},
        {"trailing blank line", "Pro2052.scb", channels + "\r\n", channels, {}},
        {"blank line in Bank.dat", "Bank.dat", inserted(banks, 4, ""), banks, {}},
        {"blank line in the trunk ID file", "Pro2052.tkb", inserted(trunkIds, 8, "  "), trunkIds, {}},
    };
}

} // namespace scanwright
