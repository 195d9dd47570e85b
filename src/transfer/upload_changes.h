#pragma once

#include "transfer/channel_compare.h"
#include "transfer/channel_reading.h"

#include "db/tables.h"

namespace scanwright {

class Database;

// What Compare with Radio or Upload Changes found, given before the transfer ends.
struct SyncReport {
    // Where the list and the radio differ at the end: after Upload Changes, once the channels sent
    // were read back.
    QList<ChannelDifference> differences;
    QList<int> sent;        // the channels sent, in the order sent
    QList<int> unconfirmed; // the channels sent that the radio does not hold as sent
    bool operator==(const SyncReport&) const = default;
};

// Compare with Radio and Upload Changes: the radio's 1000 channels read into a table of the
// transfer's own (the window's tables are not touched) and compared with what a full upload of the
// channel list would write (compareChannels).
//
//   Compare:        "QUF"; "MA001" ... "MA999", "MA000"; "QUN"; "KEY00"
//   Upload Changes: the same reading; then each channel to send exactly as the upload sends it,
//                   with the upload's pause after it; then "MAccc" for each channel sent, and the
//                   channels compared again; then the same end
//   Send Compared:  Upload Changes on the radio's channels as a compare just read them: "QUF"; the
//                   channels to send and their reading back; "QUN"; "KEY00" (no reading of all 1000)
//
// The end message says what differs, or how many channels were sent and how many the radio holds as
// sent, naming each it does not ("Channel 17: sent 462.5625 MHz, the radio holds 462.5500 MHz").
// Cancel stops after the channel in hand: nothing is sent after a cancel while reading, and a cancel
// while sending leaves the channels sent so far unchecked. Progress: "Reading channel 456 of 1000",
// "Writing channel 17 (1 of 3)", "Checking channel 17 (1 of 3)".
class ChannelSync : public ChannelReading {
    Q_OBJECT
public:
    enum class Mode { Compare, UploadChanges, SendCompared };
    static constexpr int Channels = ChannelCount;

    // `radioHeld`: for SendCompared, the radio's channels as the compare read them.
    ChannelSync(RadioSession& session, Mode mode, const ChannelTable& program, const BankTable& banks,
                const ChannelTable& radioHeld = {});

    // The radio's channels as this transfer last read them.
    const ChannelTable& radioChannels() const { return radio; }
    // While reading, the channel asked for; while sending or reading back, the one being written or checked.
    QString inHand() const override;

signals:
    // Before a transfer that got as far as comparing ends.
    void compared(const scanwright::SyncReport& report);

protected:
    void run() override;
    std::optional<TransferStop> stopPoint() const override;

private:
    void readRadio();
    void radioRead();
    void write(qsizetype index);
    void check();
    void checked();
    QString timedOut(int channel);
    // The two jobs as the reader knows them.
    QString compareName();
    QString uploadChangesName();
    void showProgress(int done, const QString& text);

    Mode mode;
    ChannelTable program;
    BankTable banks;
    ChannelTable radio;
    QList<ChannelDifference> toSend;
    SyncReport report;
    int readCount = Channels; // channels read before any is sent
    int total = Channels;
    enum class Stage { Reading, Writing, Checking } stage = Stage::Reading;
};

// Compare with Radio on the database's channel and bank lists as they are now.
TransferRequest compareWithRadio(RadioSession& session, const Database& database);
// Upload Changes on the database's channel and bank lists as they are now.
TransferRequest uploadChanges(RadioSession& session, const Database& database);
// Upload Changes on the database's lists as they are now and `radio`, the radio's channels as a compare
// just read them, which the radio must still hold: nothing but what differs is read.
TransferRequest sendComparedChanges(RadioSession& session, const Database& database,
                                    const ChannelTable& radio);

} // namespace scanwright

namespace scanwright {

// Take from the radio: the channel's slot gets the frequency and trunk flag the radio holds, in the
// table and in the channel list, as a download stores them.
void takeFromRadio(Database& database, const ChannelDifference& difference);

} // namespace scanwright
