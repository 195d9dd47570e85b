/*
 * Moves ten trunk IDs between one of the radio's lists and ten consecutive records of the table.
 * Both request functions pass the typed fields through checkChoice first, and a refusal returns
 * without an operation. The upload builds its commands from the table at once and later sends them
 * in one run. The download goes round a loop instead: ask puts the question for the current
 * position, answered stores the ID, moves on and asks again, until the list is read, a stop was
 * asked for or the radio stays silent.
 */
#include "transfer/trunk_id_transfer.h"

#include "db/data_store.h"
#include "db/text_check.h"
#include "link/commands.h"
#include "link/replies.h"
#include "link/scanner_link.h"
#include "radio/radio_session.h"

#include <functional>
#include <utility>

namespace scanwright {

namespace {

constexpr int UploadPositions = 10;

// Where a transfer starts and which list it uses, or why it cannot.
struct ListChoice {
    // Stays 0 in a refused choice, which is no valid record, so callers test refusal before they
    // use it.
    int start = 0;
    QString letter;
    QString refusal;
};

ListChoice checkChoice(const QString& startRecord, const QString& listLetter, int positions) {
    // With 1000 slots and 10 positions the last start is 991, which covers records 991 to 1000.
    const int lastStart = TrunkIdTable::Slots - positions + 1;
    const std::optional<int> start = typedSlot(startRecord, QStringLiteral("record"), lastStart).slot;
    // Later code indexes the table with start + position - 1 and makes no check of its own, so
    // this range is what keeps it inside the table.
    if (!start || *start < 1 || *start > lastStart)
        return {0,
                {},
                QStringLiteral("Type a record number from 1 to %1 into \"Starting at Record No.\": the %2 "
                               "records from there must lie within the 1000 of the trunk ID list.")
                    .arg(lastStart)
                    .arg(positions)};
    static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D"), QStringLiteral("E")};
    // The match is exact and case-sensitive: "a" and an empty field are refused.
    if (!letters.contains(listLetter))
        return {0, {}, QStringLiteral("Pick the radio's trunk list, A to E, in \"Select Trunk List\".")};
    return {*start, listLetter, {}};
}

// The ten commands go out in one go, as the radio takes them without answering.
class TrunkIdUpload : public TransferOperation {
public:
    // The commands arrive ready made, so an edit of the table between the request and the run does
    // not change what is sent.
    TrunkIdUpload(RadioSession& session, QList<QByteArray> commands, QString summary)
        : TransferOperation(session, false)
        , commands(std::move(commands))
        , summary(std::move(summary)) {}

protected:
    void run() override {
        send(keyCommand(Key::Manual));
        emit radioModeSet(QStringLiteral("MANUAL"));
        for (const QByteArray& command : std::as_const(commands)) {
            // Tested before each command, so it also covers the key press and whatever the
            // receivers of radioModeSet did.
            if (hasFinished())
                return; // the line went
            send(command);
        }
        finish({Outcome::Kind::Done, summary});
    }

private:
    QList<QByteArray> commands;
    QString summary;
};

// Where the reader sets the line's port and speed, and so checks them.
QString portAndSpeed(const RadioSession& session) {
    // Returns a clause, not a sentence: the caller sets it after "and that".
    return named(
        session.audience(), QStringLiteral("the port and speed on the SetUp page are the radio's"),
        QStringLiteral("--port and --speed name the radio's port (%1) and speed").arg(session.devicePath()));
}

} // namespace

TransferRequest uploadTrunkIds(RadioSession& session, const Database& database, const QString& startRecord,
                               const QString& listLetter) {
    const ListChoice choice = checkChoice(startRecord, listLetter, UploadPositions);
    if (!choice.refusal.isEmpty())
        return {nullptr, choice.refusal};
    QList<QByteArray> commands;
    // Position 1 takes the start record itself: from start 41, position 10 takes record 50.
    for (int position = 1; position <= UploadPositions; ++position)
        commands << writeTrunkIdCommand(choice.letter, idSlotDigit(position),
                                        database.trunkIds[choice.start + position - 1].id.toText());
    const QString summary = QStringLiteral("Sent the IDs of records %1 to %2 to the radio's list %3.")
                                .arg(choice.start)
                                .arg(choice.start + UploadPositions - 1)
                                .arg(choice.letter);
    return {std::make_unique<TrunkIdUpload>(session, std::move(commands), summary), QString()};
}

// Keeps a reference to the database and writes into it as answers arrive, so the database has to
// outlive the operation.
TrunkIdDownload::TrunkIdDownload(RadioSession& session, Database& database, int startRecord,
                                 QString listLetter)
    : TransferOperation(session, true)
    , database(database)
    , start(startRecord)
    , letter(std::move(listLetter)) {}

void TrunkIdDownload::run() {
    ask();
}

void TrunkIdDownload::ask() {
    // position stays the same until an answer is accepted, so repeated questions ask for the same
    // ID. The time-out text is a function, so kept() counts the IDs stored by the time it is
    // called.
    exchange(
        {.command = askTrunkIdCommand(letter, idSlotDigit(position)),
         .form = IdSlotAnswers,
         .policy = {.answer = AnswerShape::IdSlotReply, .onRejection = OnRejection::AskAgain},
         .limitMs = radioSession().timings().replyLimitMs,
         .tries = Questions,
         .timedOutText =
             [this] {
                 return QStringLiteral(
                            "The radio gave no ID for position %1 of its list %2 (asked %3 times). Check "
                            "that the radio is in remote mode and in trunk mode, that the cable is plugged "
                            "in, and that %4. %5")
                     .arg(position)
                     .arg(letter)
                     .arg(Questions)
                     .arg(portAndSpeed(radioSession()), kept());
             }},
        [this](const QByteArray& reply) { answered(reply); });
}

void TrunkIdDownload::answered(const QByteArray& reply) {
    const int record = start + position - 1;
    const QString id = QString::fromLatin1(idSlotReplyId(reply));
    // The whole record is copied and only its ID replaced, because setTrunkId takes a complete
    // record and the other fields must survive.
    TrunkIdRecord stored = std::as_const(database.trunkIds)[record];
    stored.id = FieldValue::text(id);
    database.setTrunkId(record, stored);
    // The next position is in hand from here on, also for whoever the progress reaches.
    const int done = position;
    ++position;
    emit progress(done, Positions,
                  QStringLiteral("Reading ID %1 of %2 into record %3").arg(done).arg(Positions).arg(record));
    if (hasFinished())
        return; // the line went while the progress was shown
    // Comes before the test for a stop, so a stop asked for during the tenth ID still ends as
    // Done: nothing was left out.
    if (position > Positions) {
        finish({Outcome::Kind::Done, QStringLiteral("Read list %1 of the radio into records %2 to %3.")
                                         .arg(letter)
                                         .arg(start)
                                         .arg(start + Positions - 1)});
        return;
    }
    if (stopAsked()) {
        finish({Outcome::Kind::Cancelled, QStringLiteral("ID download stopped. %1").arg(kept())});
        return;
    }
    pause(0, [this] { ask(); });
}

// position is the one asked for next, so position - 1 IDs are stored and the last went into start
// + position - 2. From start 41 with position 4, records 41 to 43 were filled. At position 1 that
// sum would give 40, hence the separate sentence.
QString TrunkIdDownload::kept() const {
    if (position == 1)
        return QStringLiteral("No ID was read; the trunk ID list is as it was.");
    return QStringLiteral("Records %1 to %2 were filled and are kept.").arg(start).arg(start + position - 2);
}

TransferRequest downloadTrunkIds(RadioSession& session, Database& database, const QString& startRecord,
                                 const QString& listLetter) {
    const ListChoice choice = checkChoice(startRecord, listLetter, TrunkIdDownload::Positions);
    if (!choice.refusal.isEmpty())
        return {nullptr, choice.refusal};
    return {std::make_unique<TrunkIdDownload>(session, database, choice.start, choice.letter), QString()};
}

} // namespace scanwright
