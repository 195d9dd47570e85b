/*
 * Splits the radio's opening into two session operations: one that only sends, and one that only
 * listens and then presses SCAN. The bank query goes out in the first, so sendOpeningCommands()
 * must be called before readOpeningBanks().
 */
#include "radio/start_up.h"

#include "link/commands.h"
#include "link/replies.h"
#include "link/scanner_link.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"

namespace scanwright {

namespace {

class OpeningBanks : public Operation {
public:
    explicit OpeningBanks(Scanner& scanner)
        : scanner(scanner) {}

protected:
    void run() override {
        // No command is given here because the question is already on the line. With
        // deliverOnTimeout the callback also runs on partial or empty bytes, so SCAN is sent
        // either way.
        exchange(
            {.policy = {.answer = AnswerShape::BankReply, .onRejection = OnRejection::ReadAgain},
             .limitMs = scanner.session().timings().replyLimitMs,
             .deliverOnTimeout = true},
            [this](const QByteArray& arrived) {
                scanner.decodeBankReply(arrived);
                // The SCAN key ends the opening inside it, so that a key pressed meanwhile comes after.
                send(keyCommand(Key::Scan));
                if (hasFinished())
                    return; // the line went
                // After a timeout the bytes may hold only the answer to "IDN", which counts as
                // TimedOut.
                if (holdsBankReply(arrived))
                    finish();
                else
                    finish({Outcome::Kind::TimedOut, QStringLiteral("The radio did not answer \"SB\".")});
            });
    }

private:
    Scanner& scanner;
};

} // namespace

void sendOpeningCommands(Scanner& scanner) {
    scanner.runOnLine([](ScannerLink& line) {
        line.sendCommand(trunkIdReportsOnCommand());
        line.sendCommand(reportsOnCommand());
        line.sendCommand(queryBanksCommand());
    });
}

void readOpeningBanks(Scanner& scanner, std::function<void(bool answered)> then) {
    auto read = std::make_unique<OpeningBanks>(scanner);
    // Connected before submit(), which takes the operation over and may start it at once.
    QObject::connect(read.get(), &Operation::finished, &scanner,
                     [then = std::move(then)](const Outcome& outcome) {
                         if (outcome.kind != Outcome::Kind::Cancelled)
                             then(outcome.kind == Outcome::Kind::Done);
                     });
    scanner.session().submit(std::move(read));
}

} // namespace scanwright
