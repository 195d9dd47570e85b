#pragma once

#include "transfer/channel_reading.h"

#include "db/channel_number.h"

#include <QByteArray>

namespace scanwright {

class Database;

// Download Channels: asks the radio for each of its 1000 channels and stores what it reports.
//
//   "QUF"; "MA001" ... "MA999", "MA000"; "QUN"; "KEY00"
//
// Channel n's reply fills slot n (storeChannelReply) and row n of the channel list (row 1000 shows
// "1000" and bank 20); call sign, description and the extra fields stay. Each frequency also goes to
// the lower-limit field (lowerLimit()). The replies are read as ChannelReading reads them; after
// three questions for one channel the download stops and says which channel and what to check,
// keeping every channel stored so far.
//
// A long operation: the polls and auto mode are off while it runs (a search poll would take the
// replies). The end, also after a cancel or a silent radio, is the normal one. Progress after each
// stored channel: "Reading channel 456 of 1000".
class ChannelDownload : public ChannelReading {
    Q_OBJECT
public:
    static constexpr int Channels = ChannelCount;

    ChannelDownload(RadioSession& session, Database& database);

signals:
    // The lower-limit field of the manual search shows this frequency.
    void lowerLimit(const QString& frequency);

protected:
    void run() override;
    // Auto mode that ran before the download runs after it; its ticks rest meanwhile.
    bool keepsAutoMode() const override { return true; }
    std::optional<TransferStop> stopPoint() const override {
        return TransferStop{TransferKind::DownloadChannels};
    }

private:
    void store(int channel, const QByteArray& reply);
    QString kept() const;

    Database& database;
    int stored = 0; // channels 1 to `stored` were read
};

TransferRequest downloadChannels(RadioSession& session, Database& database);

} // namespace scanwright
