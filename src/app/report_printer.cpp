#include "app/report_printer.h"

#include "db/file_access.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>

namespace scanwright {

namespace {

const QString documentName = QStringLiteral("Scanwright channel list");
constexpr int ruleColumns = 112;
constexpr qreal largestPointSize = 10;

// The largest fixed-pitch font up to 10 points in which 'columns' characters fit across the
// printable area of 'printer' and 'lines' lines fit down it.
QFont reportFont(QPrinter& printer, int columns, int lines) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(largestPointSize);
    const QFontMetricsF metrics(font, &printer);
    const qreal across = printer.width() / (columns * metrics.horizontalAdvance(QLatin1Char('M')));
    const qreal down = printer.height() / (lines * metrics.lineSpacing());
    // Glyph advances do not shrink exactly in step with the point size; a little room keeps the
    // last column on the sheet.
    const qreal scale = std::min({1.0, across, down}) * 0.97;
    font.setPointSizeF(largestPointSize * scale);
    return font;
}

} // namespace

bool printReport(const QList<QStringList>& pages, QPrinter& printer) {
    int columns = ruleColumns;
    qsizetype lines = 1;
    for (const QStringList& page : pages) {
        lines = std::max(lines, page.size());
        for (const QString& line : page)
            columns = std::max(columns, static_cast<int>(line.size()));
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setFont(reportFont(printer, columns, static_cast<int>(lines)));
    const QFontMetricsF metrics(painter.font(), &printer);
    for (qsizetype sheet = 0; sheet < pages.size(); ++sheet) {
        if (sheet > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        qreal baseline = metrics.ascent();
        for (const QString& line : pages[sheet]) {
            painter.drawText(QPointF(0, baseline), line);
            baseline += metrics.lineSpacing();
        }
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

QString printReportOnDefaultPrinter(const QList<QStringList>& pages) {
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return QStringLiteral(
            "No printer is set up on this computer, so the channel list could not be printed.");
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(documentName);
    if (!printReport(pages, printer))
        return QStringLiteral("The printer %1 could not print the channel list.").arg(target.printerName());
    return {};
}

bool saveReportAsPdf(const QList<QStringList>& pages, const QString& path) {
    // The PDF is made aside and then put in place whole, so a failure leaves an older file as it was.
    QTemporaryFile made(QDir(QDir::tempPath()).filePath(QStringLiteral("scanwright-report-XXXXXX.pdf")));
    if (!made.open())
        return false;
    made.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(made.fileName());
    printer.setDocName(documentName);
    // A printer brings margins of its own; a PDF page gets those of a typed sheet.
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    if (!printReport(pages, printer))
        return false;
    const FileContents pdf = readRegularFile(made.fileName());
    return pdf.state == FileContents::State::Read && replaceFile(path, pdf.bytes).isEmpty();
}

} // namespace scanwright
