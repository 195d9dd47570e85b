#pragma once

#include <QString>

#include <optional>

namespace scanwright {

class ChannelTable;
class Scanner;
class ScannerLink;

// What the window does after Tune Frequency, Goto Channel or a double click on the channel list.
struct TuningResult {
    bool sent = false;                      // the radio was sent the commands
    std::optional<QString> gotoChannelText; // the Goto Channel field's new text, when it changes
    QString message;                        // why nothing was sent, for the status bar; empty when sent

    bool operator==(const TuningResult&) const = default;
};

// Each of the three puts the radio on one frequency or channel, as an operation of the radio session
// that reads nothing; the status poll, switched on first (search and ID-search polls off, auto mode left
// as it is), shows what the radio reports. "Sent" means handed to the session: at once when the line is
// free, after the operations ahead of it otherwise. Input the radio could not take is refused before anything
// changes: nothing is sent, no poll or display is touched, and the result's message says why.

// Tune Frequency: the text typed in megahertz ("462.5925") goes out as "KEY01" (the MANUAL key), then
// "RF" and its radio form ("RF04625925", see readFrequencyEntry). The frequency field shows the radio form
// at once (the status poll puts the point back), the channel field and description line go blank and the
// mode panel reads "MANUAL". Refused when the text is no frequency from 25 to 1300 MHz ("462500", "abc", "").
TuningResult tuneFrequency(Scanner& scanner, const QString& typedFrequency);

// Tune Frequency with the frequency already in the radio's form ("04625625"), as the rig-control
// server has it: the same commands and the same display. Refused when the form is not 8 digits.
TuningResult tuneRadioFrequency(Scanner& scanner, const QString& radioFrequency);

// What tuneRadioFrequency's operation does once it holds the line: the polls, the two commands and the
// display. For an operation of its own that tunes (the rig-control server paces its tunes); the form must
// be one tuneRadioFrequency accepts.
void sendRadioFrequency(Scanner& scanner, ScannerLink& line, const QString& radioFrequency);

// Goto Channel: the typed channel, 1 to 1000, goes out as "MA" and its three-digit form ("7" -> "MA007",
// channel 1000 -> "MA000"), the field shows that form and the mode panel reads "MANUAL". An empty field
// sends the bare "MA", which asks the radio for its current channel. Refused for anything that is not a
// channel number: letters, 0, 1001, four digits other than 1000.
TuningResult gotoChannel(Scanner& scanner, const QString& typedChannel);

// A double click on row `row` of the channel list: the channel that slot `row` of the table holds goes
// out as gotoChannel sends a typed one, and lands in the Goto Channel field. A row outside the table
// does nothing.
TuningResult gotoGridChannel(Scanner& scanner, const ChannelTable& channels, int row);

} // namespace scanwright
