#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

namespace scanwright {

// The channel report on paper (Print, Command4). The pages come laid out as text in print
// columns, so they are printed in a fixed-pitch font and the columns hold on any printer.

// Prints each page of 'pages' as one sheet, one string to a line from the top left of the
// printable area. One font size serves the whole report: the largest, up to 10 points, at which
// the widest line (and at least the 112 columns of the header's rule) and the longest page fit.
// False when the printer could not be started, a page could not be begun or the job failed.
bool printReport(const QList<QStringList>& pages, QPrinter& printer);

// Prints on the system's default printer. The reason in plain words when there is no printer or
// printing failed; "" when the report was handed to the printer.
QString printReportOnDefaultPrinter(const QList<QStringList>& pages);

// Writes the report as a PDF file at 'path'; false when the file could not be written.
bool saveReportAsPdf(const QList<QStringList>& pages, const QString& path);

} // namespace scanwright
