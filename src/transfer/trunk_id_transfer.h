#pragma once

#include "transfer/transfer_operation.h"

#include <QString>

namespace scanwright {

class Database;

// The radio's trunk ID lists "A" to "E" of ten positions each, and the records of the trunk ID
// table they are moved to and from. The start record and the list letter come as the user typed
// them; anything but a start record from 1 to 991 and a letter "A" to "E" is refused with the reason,
// before anything is sent.

// Upload: "KEY01" (MANUAL, which the mode panel then shows), then the IDs of records s to s+9 into
// positions 1 to 10 of the list, back to back and unanswered: "IC B1 " + ID of record s, ...,
// "IC B9 " + ID of s+8, "IC B0 " + ID of s+9. An empty ID still goes out, ending in the blank.
// No poll is touched. A short operation: it ends once the commands are out.
TransferRequest uploadTrunkIds(RadioSession& session, const Database& database, const QString& startRecord,
                               const QString& listLetter);

// Download, a long operation that leaves auto mode as it was (the polls are off while it runs): positions
// 1 to 10 of the list ("IC A1" ... "IC A9", "IC A0") fill the IDs of records s to s+9 and the "ID:"
// column of their rows, from characters 6-12 of each answer without the blanks and return that close
// it. The answer is the first of 11 characters or more that is none of the radio's own reports (a talk
// group starting, the ready marker), which are passed over: the radio promises no prefix for it. "NG",
// an answer too short to hold an ID, and silence for the session's reply limit make the download ask
// again; after three questions for one position it stops, says what to check and keeps the IDs stored
// so far. Progress after each stored ID.
class TrunkIdDownload : public TransferOperation {
    Q_OBJECT
public:
    static constexpr int Positions = 10;
    static constexpr int Questions = 3;

    TrunkIdDownload(RadioSession& session, Database& database, int startRecord, QString listLetter);

protected:
    void run() override;
    bool keepsAutoMode() const override { return true; }
    // The position asked for: an ID stored is followed by the next question at once.
    QString inHand() const override { return QStringLiteral("ID %1").arg(position); }
    std::optional<TransferStop> stopPoint() const override {
        return TransferStop{.kind = TransferKind::DownloadIds, .firstRecord = start};
    }

private:
    void ask();
    void answered(const QByteArray& reply);
    QString kept() const;

    Database& database;
    int start;
    QString letter;
    int position = 1;
};

TransferRequest downloadTrunkIds(RadioSession& session, Database& database, const QString& startRecord,
                                 const QString& listLetter);

} // namespace scanwright
