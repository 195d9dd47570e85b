// Print on the "Frequencies" page: the channel report on a printer, or as a PDF without one.
#include "editors_fixture.h"
#include "window_controls.h"

#include "app/report_printer.h"
#include "db/channel_report.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace scanwright;
using namespace scanwright::editor_tests;

namespace {

struct PdfWord {
    double left, right, top;
    QString text;
};

// The words of each page of a PDF file with their places in points, as pdftotext reads them.
QList<QList<PdfWord>> pdfWords(const QString& pdf) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(reader.waitForFinished(60000) && reader.exitCode() == 0) << "pdftotext failed";
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression wordTag(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    QList<QList<PdfWord>> pages;
    for (const QRegularExpressionMatch& tag : wordTag.globalMatch(html)) {
        if (tag.captured(0).startsWith(QLatin1String("<page"))) {
            pages.append(QList<PdfWord>());
        } else if (!pages.isEmpty()) {
            QString text = tag.captured(4);
            text.replace("&quot;", "\"").replace("&apos;", "'").replace("&lt;", "<").replace("&gt;", ">");
            pages.last().append({tag.captured(1).toDouble(), tag.captured(3).toDouble(),
                                 tag.captured(2).toDouble(), text.replace("&amp;", "&")});
        }
    }
    return pages;
}

// The lines of a printed report page, each word put back in the print column where it stands.
// The rule of 112 hyphens on the third line gives the width of a character and the height of a
// line; a report set in a font whose characters differ in width does not come back whole.
Texts reportPageText(const QList<PdfWord>& page) {
    const auto rule = std::find_if(page.begin(), page.end(),
                                   [](const PdfWord& word) { return word.text == QString(112, u'-'); });
    if (page.isEmpty() || rule == page.end())
        return {"<no rule>"};
    const double characterWidth = (rule->right - rule->left) / 112;
    const double lineHeight = (rule->top - page.first().top) / 2;
    Texts lines;
    for (const PdfWord& word : page) {
        const auto line = static_cast<std::size_t>(std::lround((word.top - page.first().top) / lineHeight));
        const auto column = static_cast<std::size_t>(std::lround((word.left - rule->left) / characterWidth));
        lines.resize(std::max(lines.size(), line + 1));
        std::string& text = lines[line];
        if (text.size() > column)
            return {"<words overlap in line " + std::to_string(line + 1) + ">"};
        text.resize(column, ' ');
        text += word.text.toStdString();
    }
    return lines;
}

TEST(ChannelReport, PrintedToAPdfEveryValueKeepsItsColumn) {
    ChannelTable table;
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        table[slot].channel = FieldValue::number(slot);
        table[slot].frequency = FieldValue::text(slot <= 120 ? "04625925" : "00000000");
    }
    table[12].bank = FieldValue::text("1");
    table[12].callSign = FieldValue::text("KAB123");
    table[12].trunk = FieldValue::text("TN");
    table[12].delay = FieldValue::text("DF");
    table[12].description = FieldValue::text("County Fire Dispatch");
    // A call sign past its column pushes the rest of the channel onto a line of its own.
    table[13].callSign = FieldValue::text("LONGCALLSIGN");
    table[13].description = FieldValue::text("Pushed down");
    const QList<QStringList> pages = channelReportLines(table, "005", "2/3/24");
    ASSERT_EQ(pages.size(), 3);
    ASSERT_EQ(pages[0][14], " 12    1      04625925     KAB123  TN      DF      County Fire Dispatch");

    QTemporaryDir folder;
    const QString pdf = folder.filePath("report.pdf");
    ASSERT_TRUE(saveReportAsPdf(pages, pdf));
    const QList<QList<PdfWord>> printed = pdfWords(pdf);
    ASSERT_EQ(printed.size(), 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_EQ(reportPageText(printed[page]), texts(pages[page]));
    }
}

TEST(ChannelReport, WithoutAPrinterPrintOffersAPdfWithTheGotoChannelAndTodaysDate) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed: Print would print on it";
    Program program;
    MainWindow& w = program.window();
    const QString pdf = program.path("report.pdf");
    Texts reasons;
    program.controller->askReportPdf = [&](const QString& reason) {
        reasons.push_back(reason.toStdString());
        return pdf;
    };
    gotoChannelField(w)->setText("042");
    click(printChannelsButton(w));
    EXPECT_EQ(reasons,
              Texts{"No printer is set up on this computer, so the channel list could not be printed."});

    const QList<QList<PdfWord>> printed = pdfWords(pdf);
    ASSERT_EQ(printed.size(), 20);
    const Texts last = reportPageText(printed[19]);
    ASSERT_EQ(last.size(), 53u);
    const std::string date =
        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    EXPECT_EQ(last[0], "Scanwright:042" + std::string(37, ' ') + "Report Generated:" + date);
    EXPECT_EQ(last[52], " 1000   20    04001000     CALL1000TN      DN      Desc 1000");
    EXPECT_EQ(program.message(),
              "Channel list saved as " + QDir::toNativeSeparators(pdf).toStdString() + ".");
}

} // namespace
