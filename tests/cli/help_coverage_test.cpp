// The manual page, the help text and --help name every command and option the command line knows, and
// every exit status. The lists come from the parser's own tables, so an option added there and not
// written down fails here.
#include "cli/command_line.h"
#include "cli/window_options.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace scanwright {
namespace {

QString sourceFile(const char* name) {
    QFile file(QStringLiteral(SCANWRIGHT_SOURCE_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// The manual page as its reader sees the words: "\-" is a hyphen, and the font changes are left out.
QString manualWords() {
    QString text = sourceFile("dist/scanwright.1");
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    return text;
}

QString helpOutput() {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    CommandIo io{outStream, errStream};
    EXPECT_EQ(runCommandLine({"scanwright", "--help"}, windowOptions(), io), ExitSuccess);
    outStream.flush();
    return out;
}

QString spelled(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Every word the command line knows: the commands, their options, the window's options, -h, --help and
// --version.
QStringList knownWords() {
    QStringList words{QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("--version")};
    const auto addOptions = [&words](const QList<QCommandLineOption>& options) {
        for (const QCommandLineOption& option : options)
            for (const QString& name : option.names())
                words << spelled(name);
    };
    addOptions(windowOptions());
    for (const Command& command : commands()) {
        words << command.name;
        addOptions(command.options);
        addOptions(command.optionalOptions);
    }
    words.removeDuplicates();
    return words;
}

TEST(HelpCoverage, EveryCommandAndOptionIsInTheManualPageTheHelpTextAndTheHelp) {
    const QStringList words = knownWords();
    // The parser's tables are read, not a copy of them.
    for (const char* expected : {"compare", "--changed", "--force", "--from", "--drop-unloaded", "--port",
                                 "--speed", "--simulate", "--user-data"})
        EXPECT_TRUE(words.contains(QLatin1String(expected))) << expected;
    const struct {
        const char* name;
        QString text;
    } documents[] = {
        {"dist/scanwright.1", manualWords()},
        {"SCANWRIGHT.TXT", sourceFile("SCANWRIGHT.TXT")},
        {"scanwright --help", helpOutput()},
    };
    for (const auto& document : documents) {
        for (const QString& word : words) {
            // A whole word: "--data" is not found in "--user-data".
            const QRegularExpression whole(
                QStringLiteral("(^|[^-\\w])%1(?![-\\w])").arg(QRegularExpression::escape(word)));
            EXPECT_TRUE(whole.match(document.text).hasMatch())
                << document.name << " lacks " << word.toStdString();
        }
    }
}

// The lines of `text` that hold the command's usage: each that `isStart` takes, and the lines that
// carry it on (they start with more spaces than the help text's usage lines).
QString usageLines(const QString& text, const std::function<bool(const QString& line)>& isStart) {
    QString found;
    bool within = false;
    for (const QString& line : text.split(u'\n')) {
        within = isStart(line) || (within && line.startsWith(QStringLiteral("          ")));
        if (within)
            found += line + u'\n';
    }
    return found;
}

// Each command's usage in the manual page (its ".BI" lines: upload has two) and in the help text names
// every option the command takes, as its usage line in --help does.
TEST(HelpCoverage, EachCommandsUsageInTheManualPageAndTheHelpTextNamesItsOptions) {
    const QString manual = manualWords();
    const QString helpText = sourceFile("SCANWRIGHT.TXT");
    for (const Command& command : commands()) {
        const QString documents[] = {
            usageLines(manual,
                       [&command](const QString& line) {
                           return line.startsWith(QStringLiteral(".BI \"%1 ").arg(command.name)) ||
                                  line.startsWith(QStringLiteral(".BI \"%1\"").arg(command.name));
                       }),
            usageLines(helpText, [&command](const QString& line) {
                return line.startsWith(QStringLiteral("  scanwright %1 ").arg(command.name));
            })};
        for (const QString& usage : documents) {
            EXPECT_FALSE(usage.isEmpty()) << command.name.toStdString();
            for (const QList<QCommandLineOption>& options : {command.options, command.optionalOptions})
                for (const QCommandLineOption& option : options)
                    for (const QString& name : option.names())
                        EXPECT_TRUE(usage.contains(spelled(name)))
                            << usage.toStdString() << " lacks " << spelled(name).toStdString();
        }
    }
}

TEST(HelpCoverage, EveryExitStatusIsNamed) {
    const QString manual = manualWords();
    const qsizetype statuses = manual.indexOf(QStringLiteral(".SH EXIT STATUS"));
    ASSERT_GE(statuses, 0);
    for (const char* status : {"0", "1", "2", "3", "130"})
        EXPECT_TRUE(manual.indexOf(QStringLiteral("\n.B %1\n").arg(QLatin1String(status)), statuses) >
                    statuses)
            << "the manual page lacks exit status " << status;
    EXPECT_TRUE(
        sourceFile("SCANWRIGHT.TXT")
            .contains(QStringLiteral("Exit status: 0 success, 1 the job failed, 2 arguments that do not "
                                     "fit, 3 compare found\nchannels that differ, 130 stopped by Ctrl+C")));
    EXPECT_TRUE(helpOutput().contains(QStringLiteral(
        "exit status 0 on success, 1 when the job\nfailed, 2 for arguments that do not fit, 3 when "
        "compare finds channels that differ,\n130 when Ctrl+C stopped it")));
}

} // namespace
} // namespace scanwright
