#pragma once

#include <QString>

#include <optional>

namespace scanwright {

class GridModel;

// Where Find goes next in the channel list.
struct FindResult {
    std::optional<int> row; // the grid row of the next match (rows 1.. hold the channels); nothing for none
    bool wrapped = false;   // the search passed the end of the list and went on from the top
    bool operator==(const FindResult&) const = default;
};

// The next row after 'afterRow' whose channel matches 'typed', going on from the top after the last row:
// its frequency is the frequency typed (in megahertz, "462.5625" or "462.56250", or as the radio's eight
// digits, "04625625"), or its call sign or description holds the typed text, in capitals or not. The
// frequency column matches the typed text as it stands too, so that a frequency the radio cannot take
// ("155.1234" in a file written by hand) is found as well. A text of blanks matches nothing.
FindResult findChannel(const GridModel& list, const QString& typed, int afterRow);

// What the status bar says when nothing matches 'typed'.
QString noChannelMatches(const QString& typed);

} // namespace scanwright
