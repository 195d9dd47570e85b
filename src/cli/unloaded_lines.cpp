/*
 * Words what the user is told when a channel file was not loaded line for line. A load sorts such
 * lines into two lists, partly read and not kept, and both texts go through them in that order.
 * The download asks for the refusal first and fails with it unless the option is set; only then
 * does it print the report and go on.
 */
#include "cli/unloaded_lines.h"

#include <QDir>

namespace scanwright {

const QCommandLineOption& dropUnloadedOption() {
    static const QCommandLineOption option(
        QStringLiteral("drop-unloaded"),
        QStringLiteral("Go on even when lines of FILE.scb were not loaded as written (a second line for one "
                       "channel, a line with too few or too many fields)."));
    return option;
}

QString unloadedLinesRefusal(const LoadResult& load, const QString& path, const QString& job) {
    // Callers take the empty text as leave to go on.
    if (!load.leftLinesOut())
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    QStringList sentences;
    if (!load.partlyRead.isEmpty())
        sentences << QStringLiteral("Some lines of %1 were loaded as far as they go: %2.")
                         .arg(shown, partlyReadText(load.partlyRead, load.recordFields));
    if (!load.notKept.isEmpty()) {
        QString lines = numberedLines(load.notKept);
        lines[0] = lines[0].toUpper(); // the sentence's start
        // One arg() call fills all three places in a single pass, so a path that itself holds "%3"
        // stays as it is.
        sentences << QStringLiteral(
                         "%1 of %2 would be lost, because a later line names the same channel or no "
                         "free slot was left for %3.")
                         .arg(lines, shown,
                              load.notKept.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    }
    // Partly read lines decide the ending even when others were not kept: with one of each, three
    // sentences are joined and the last speaks of lines "as they were loaded".
    sentences << (load.partlyRead.isEmpty()
                      ? QStringLiteral("Nothing was written; mend the file, or add --drop-unloaded to %1 and "
                                       "drop them.")
                            .arg(job)
                      : QStringLiteral("Nothing was written; mend the file, or add --drop-unloaded to %1 "
                                       "with the lines as they were loaded.")
                            .arg(job));
    return sentences.join(u' ');
}

void tellUnloadedLines(QTextStream& err, const LoadResult& load, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    if (!load.partlyRead.isEmpty()) {
        QList<int> lines;
        for (const PartlyReadLine& line : load.partlyRead)
            lines << line.line;
        err << QStringLiteral("Took %1 of %2 as far as %3.")
                   .arg(numberedLines(lines), shown,
                        lines.size() == 1 ? QStringLiteral("it goes") : QStringLiteral("they go"))
            << Qt::endl;
    }
    if (!load.notKept.isEmpty())
        err << QStringLiteral("Dropped %1 of %2.").arg(numberedLines(load.notKept), shown) << Qt::endl;
}

} // namespace scanwright
