// What a transfer stopped by a lost line or a silent radio says, in the window and on the command line.
#include "transfer/transfer_stop.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

using Kind = Outcome::Kind;

// Calls stoppedTransferText directly with made-up outcomes, so no radio or session is involved.
// The cause decides which item is named: a lost line names the last one finished (265 done gives
// "channel 265"), while a time-out names the one still being asked for (9 done gives "channel
// 10").
TEST(StoppedTransfer, SaysHowFarItGotForEachReader) {
    // Expected only at the end of time-out texts for the window; the lost-line rows carry no such
    // advice. The port in brackets is the last argument of the call below.
    const QString windowCheck =
        "Check that the radio is in remote mode (hold its Remote button for 2 seconds), "
        "that the cable is plugged in, and that the port (/dev/ttyUSB0) and speed on "
        "the SetUp page are the radio's.";
    // The command-line form of the same advice, which points to the two options instead of the
    // SetUp page.
    const QString commandCheck =
        "Check that the radio is in remote mode (hold its Remote button for 2 "
        "seconds), that the cable is plugged in, and that --port and --speed name the "
        "radio's port (/dev/ttyUSB0) and speed.";
    const struct {
        // Rows name just the members that matter. The flag is true in the row where reading is
        // over and sending has begun. The number 101 is the first record filled, so with 4 IDs
        // done the text says records 101 to 104 (101 + 4 - 1).
        TransferStop stop;
        Kind cause;
        // Steps finished before the stop. With 0 done, a lost line reads "before the first
        // channel", but a time-out still names channel 1 or ID 1.
        int done;
        // Not always the number shown. Where it is 0 the text still says "of 1000" or "of 10", and
        // a change upload with 1004 steps in all, stopped at 40, says "of 1000" because it was
        // still reading.
        int total;
        // Changes the transfer's name ("Download Channels" or "download") as well as the advice. A
        // channel download on the command line also leaves out what became of the list.
        Audience audience;
        QString text;
    } cases[] = {
        {{TransferKind::DownloadChannels},
         Kind::LineLost,
         265,
         1000,
         Audience::Window,
         "Download Channels stopped at channel 265 of 1000: the radio's line was lost. Channels 1 to 265 of "
         "the "
         "list are the radio's, the rest as before; Edit \u25B8 Undo puts the list back."},
        {{TransferKind::DownloadChannels},
         Kind::LineLost,
         265,
         1000,
         Audience::CommandLine,
         "download stopped at channel 265 of 1000: the radio's line was lost."},
        {{TransferKind::DownloadChannels},
         Kind::TimedOut,
         9,
         1000,
         Audience::Window,
         "Download Channels stopped at channel 10 of 1000: the radio did not answer it (asked 3 times). "
         "Channels 1 to 9 of the list are the radio's, the rest as before; Edit \u25B8 Undo puts the list "
         "back. " +
             windowCheck},
        {{TransferKind::DownloadChannels},
         Kind::TimedOut,
         0,
         0,
         Audience::CommandLine,
         "download stopped at channel 1 of 1000: the radio did not answer it (asked 3 times). " +
             commandCheck},
        {{TransferKind::DownloadChannels},
         Kind::LineLost,
         0,
         0,
         Audience::Window,
         "Download Channels stopped before the first channel: the radio's line was lost. The channel list is "
         "as it was."},
        {{TransferKind::UploadChannels},
         Kind::LineLost,
         26,
         987,
         Audience::Window,
         "Upload Channels stopped at channel 26 of 987: the radio's line was lost. The radio keeps the first "
         "26 "
         "channels of the upload as written, the rest as before; Upload Changes sends the rest."},
        {{TransferKind::UploadChannels},
         Kind::LineLost,
         26,
         987,
         Audience::CommandLine,
         "upload stopped at channel 26 of 987: the radio's line was lost. The radio keeps the first 26 "
         "channels of the upload as written, the rest as before; upload --changed sends the rest."},
        {{TransferKind::CompareWithRadio},
         Kind::LineLost,
         265,
         1000,
         Audience::Window,
         "Compare with Radio stopped at channel 265 of 1000: the radio's line was lost. Nothing was "
         "compared."},
        {{TransferKind::CompareWithRadio},
         Kind::TimedOut,
         265,
         1000,
         Audience::CommandLine,
         "compare stopped at channel 266 of 1000: the radio did not answer it (asked 3 times). Nothing was "
         "compared. " +
             commandCheck},
        {{TransferKind::UploadChanges},
         Kind::LineLost,
         40,
         1004,
         Audience::CommandLine,
         "upload --changed stopped at channel 40 of 1000: the radio's line was lost. Nothing was compared "
         "and "
         "nothing was sent."},
        {{TransferKind::UploadChanges, true},
         Kind::LineLost,
         1002,
         1004,
         Audience::Window,
         "Upload Changes stopped after reading the radio's channels: the radio's line was lost. Some of the "
         "channels that differ may have been sent; Upload Changes again compares and sends what still "
         "differs."},
        {{TransferKind::DownloadIds, false, 101},
         Kind::LineLost,
         4,
         10,
         Audience::Window,
         "Download IDs stopped at ID 4 of 10: the radio's line was lost. Records 101 to 104 of the list are "
         "the radio's, the rest as before."},
        {{TransferKind::DownloadIds, false, 101},
         Kind::TimedOut,
         0,
         0,
         Audience::Window,
         "Download IDs stopped at ID 1 of 10: the radio did not answer it (asked 3 times). The trunk ID list "
         "is "
         "as it was. " +
             windowCheck},
    };
    for (const auto& c : cases) {
        // The outcome brings its own sentence about the line, even in the time-out rows. None of
        // the expected texts contain it, so the wording has to come from the kind and the counts.
        const Outcome outcome{c.cause, "The radio's serial line (/dev/ttyUSB0) was lost: gone.", c.done,
                              c.total};
        EXPECT_EQ(stoppedTransferText(c.stop, outcome, c.audience, "/dev/ttyUSB0"), c.text);
    }
}

// A transfer that ended well or was cancelled gets an empty text, so a caller can show the result
// without first sorting out the kind of end.
TEST(StoppedTransfer, OtherEndsSayNothingHere) {
    for (const Kind kind : {Kind::Done, Kind::Cancelled})
        EXPECT_EQ(stoppedTransferText({TransferKind::DownloadChannels}, {kind, "Read.", 1000, 1000},
                                      Audience::Window, "/dev/ttyUSB0"),
                  "");
}

} // namespace
} // namespace scanwright
