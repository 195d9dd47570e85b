#pragma once

#include "db/tables.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace scanwright {

// The printed channel list (Print, Command4), laid out as pages of fixed-pitch text lines in which
// character 1 of a line is print column 1.
//
// Every page begins with a header: "Scanwright:" and the Goto Channel field's text, "Report
// Generated:" and the date from column 52, the seven column titles, and a rule of 112 hyphens. Then
// come up to 50 channels, one line each, their values at the columns 1, 8, 15, 28, 36, 44 and 52. A
// text prints as it is and a number with a space before it (or its minus sign) and one after, the
// way the old listing printed them. A value that runs past the next column's start pushes the
// remaining values of that channel onto the next line, each at its own column, so a page can hold
// more lines than channels. Trailing spaces are left off every line.
//
// Slots 1 to 1000 are listed in order, except those whose frequency is exactly the text "00000000"
// (a channel the radio reports empty). A table with no channel to list gives one page, its header
// alone.
//
// 'date' is today's date in the system's short form; it and 'gotoChannelField' (the text of Text6)
// go into the header of every page.
QList<QStringList> channelReportLines(const ChannelTable& table, const QString& gotoChannelField,
                                      const QString& date);

} // namespace scanwright
