#pragma once

#include "sim/line_schedule.h"
#include "sim/sim_options.h"
#include "sim/simulated_radio.h"
#include "sim/traffic_log.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>

class QSocketNotifier;

namespace scanwright {

// Serves a SimulatedRadio on a pseudo-terminal, so that the program reaches it through its real
// serial port code at devicePath(). Commands are framed by carriage returns; line feeds are
// dropped. With a speed set, both directions are paced: a command counts as received once its
// last character has had time to cross the line, and answers arrive at the pace of the line, a
// few characters at a time as a serial port's receive FIFO hands them over, none before its time.
// Waits are timers (a timerfd, for sub-millisecond accuracy), never spins.
//
// The radio reports on its own (SimulatedRadio::nextReport) once the computer has been quiet for
// the report interval and has read everything sent before, so reports never pile up unread.
//
// Lives in one thread: every call must come from the thread the object belongs to.
class PtyRadio : public QObject {
    Q_OBJECT
public:
    explicit PtyRadio(const SimOptions& options, QObject* parent = nullptr);
    ~PtyRadio() override;

    // Creates the pseudo-terminal; false with errorText() when the system refuses.
    bool open();
    // Closes the pseudo-terminal: the device disappears and the program's side sees a hang-up.
    void close();
    bool isOpen() const { return master >= 0; }
    QString devicePath() const { return path; }
    QString errorText() const { return error; }

    SimulatedRadio& radio() { return simulatedRadio; }
    // The fault applies to the next `commands` commands, or until changed when negative.
    // DropLine closes the line at once when `commands` is negative, else when the next command comes.
    void setFault(Fault fault, int commands = -1);
    Fault fault() const { return currentFault; }
    // Every command received, faulty or not, without its carriage return.
    QList<QByteArray> receivedCommands() const { return received; }
    void clearReceivedCommands() { received.clear(); }
    // Sends the radio's next report now, whatever the report interval.
    void reportNow();
    // What the radio has put on the line so far: its characters, and the gaps it left between the pieces
    // of its answers. With the computer's characters they make the time the line needs.
    struct LineTotals {
        qint64 characters = 0;
        qint64 gapNanoseconds = 0;
    };
    LineTotals lineTotals() const { return totals; }

private:
    struct PendingCommand {
        qint64 due; // when the radio acts on it
        QByteArray text;
        bool tooLong = false; // line noise rather than a command: answered "NG"
    };
    struct OutgoingBytes {
        qint64 start; // when the first character starts on the line
        QByteArray bytes;
        qsizetype written = 0;
    };

    void readCommands();
    void takeByte(char byte, qint64 arrival);
    void wake();
    void execute(const PendingCommand& command);
    Fault takeFault();
    // The radio's answer or report in the form the options choose.
    QByteArray shaped(const QByteArray& answer);
    void queue(const QByteArray& bytes, qint64 ready);
    void queueInPieces(const QByteArray& bytes, qint64 ready);
    void writeDue(qint64 now);
    qsizetype nextDelivery(const OutgoingBytes& bytes) const;
    void arm();
    void reportAfterQuiet();
    void sendReport();
    qsizetype unreadByComputer() const;
    bool fail(const QString& what);

    SimOptions options;
    SimulatedRadio simulatedRadio;
    LineSchedule schedule;
    QString path;
    QString error;
    int master = -1;
    int slave = -1; // held open so that the program can close and reopen the device
    int timer = -1;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;
    QSocketNotifier* timerNotifier = nullptr;
    QTimer reportTimer{this};
    QByteArray line;
    bool lineTooLong = false;
    std::deque<PendingCommand> commands;
    std::deque<OutgoingBytes> outgoing;
    Fault currentFault = Fault::None;
    int faultCommands = -1;
    QList<QByteArray> received;
    int answersSent = 0; // picks the length of long replies and the pieces' sizes and gaps
    LineTotals totals;
    TrafficLog trafficLog;
};

} // namespace scanwright
