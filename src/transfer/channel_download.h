#pragma once

#include "transfer/transfer_operation.h"

#include <QByteArray>

namespace scanwright {

class Database;

// Download Channels: asks the radio for each of its 1000 channels and stores what it reports.
//
//   "QUF"; "MA001" ... "MA999", "MA000"; "QUN"; status poll on; "KEY00"
//
// Channel n's reply fills slot n (frequency from characters 7-14, channel 2-4 as the reply has it,
// trunk flag 16-17, delay flag 19-20, bank n's bank of 50 channels) and row n of the channel list
// (row 1000 shows "1000" and bank 20); call sign, description and the extra fields stay. Each
// frequency also goes to the lower-limit field (lowerLimit()).
//
// A reply is taken whole, whatever its length past character 34 and however the line hands it over,
// and only when it names the channel asked for. An answer that is not a channel reply ("NG", noise)
// or names a later channel makes the download ask again at once; a reply naming an earlier channel
// is a late answer to an earlier question and is passed over. A radio that stays silent for the
// session's reply limit is asked again; after three questions for one channel the download stops
// and says which channel and what to check, keeping every channel stored so far.
//
// At the start the status, search and ID-search polls and auto mode stop (a search poll would take
// the replies); the end, also after a cancel or a silent radio, is the normal one. Progress after each
// stored channel: "Reading channel 456 of 1000".
class ChannelDownload : public TransferOperation {
    Q_OBJECT
public:
    static constexpr int Channels = 1000;
    static constexpr int Questions = 3;

    ChannelDownload(Scanner& scanner, Database& database);

signals:
    // The lower-limit field of the manual search shows this frequency.
    void lowerLimit(const QString& frequency);

protected:
    void run() override;
    void end(const Outcome& outcome) override;

private:
    void ask();
    Verdict judge(const QByteArray& answer) const;
    void store(const QByteArray& reply);
    QString kept() const;

    Database& database;
    int channel = 1; // the channel being asked for
};

TransferRequest downloadChannels(Scanner& scanner, Database& database);

} // namespace scanwright
