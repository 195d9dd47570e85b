#pragma once

#include "radio/answer_watch.h"
#include "radio/operation.h"

#include <QString>

namespace scanwright {

// The transfers whose stop says how far they got.
enum class TransferKind {
    DownloadChannels, // "Download Channels" / download
    UploadChannels,   // "Upload Channels" / upload
    CompareWithRadio, // "Compare with Radio" / compare
    UploadChanges,    // "Upload Changes" / upload --changed
    DownloadIds,      // "Download IDs" (the window only)
};

// Where a transfer stood as it stopped, as the transfer itself knows it.
struct TransferStop {
    TransferKind kind = TransferKind::DownloadChannels;
    // Upload Changes: the radio's channels were read (or a compare had read them) and sending began.
    bool pastReading = false;
    // Download IDs: the first trunk ID record it fills.
    int firstRecord = 1;
};

// What a transfer that a lost line or a silent radio stopped says (outcome LineLost or TimedOut; for any
// other outcome ""), from the progress the outcome carries, in the words its Cancel uses:
//
//   Download Channels stopped at channel 265 of 1000: the radio's line was lost. Channels 1 to 265 of the
//   list are the radio's, the rest as before; Edit > Undo puts the list back.
//
// A silent radio adds what to check (silentRadioHint). The command line's download keeps nothing of a
// stopped run: its caller adds which file is as it was. A transfer says it of itself
// (TransferOperation::stoppedText).
QString stoppedTransferText(const TransferStop& stop, const Outcome& outcome, Audience audience,
                            const QString& device);

} // namespace scanwright
