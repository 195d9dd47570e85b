/*
 * Lends the serial line to one operation at a time and buffers what the radio sends until somebody
 * takes it. submit() queues an operation, startNext() gives it the line, and its finished signal
 * leads to operationFinished(), which starts the next one. Incoming bytes pass from the link
 * through pull() into one buffer that operations and poll ticks share, and settleWake() retunes
 * how much input wakes the session as holder, queue and buffer change. When the line fails, the
 * operations end before lineLost() goes out.
 */
#include "radio/radio_session.h"

#include "link/scanner_link.h"
#include "link/serial_port.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace scanwright {

namespace {

// In bytes. Both pull() and giveBackInput() cut the buffer back to this by dropping its oldest
// bytes.
constexpr qsizetype MaxInput = 64 * 1024;

} // namespace

RadioSession::RadioSession(std::unique_ptr<SerialPort> port, LinkTimings timings, QObject* parent)
    : QObject(parent)
    , link(std::make_unique<ScannerLink>(std::move(port)))
    , timings_(timings) {
    connect(link.get(), &ScannerLink::readyRead, this, &RadioSession::inputCame);
    connect(link.get(), &ScannerLink::lineFailed, this, &RadioSession::failLine);
}

RadioSession::~RadioSession() {
    // Operations still here end without telling anyone: the program is going away.
    for (const QPointer<Operation>& waiting : std::as_const(queue))
        if (waiting)
            waiting->disconnect(this);
    // startNext() has taken the running operation out of the queue, so the loop above does not
    // reach it.
    if (current)
        current->disconnect(this);
}

bool RadioSession::open(const LineSettings& settings) {
    setPortNumber(settings.port);
    setBaudRate(settings.baud);
    return reopen();
}

void RadioSession::setPortNumber(int number) {
    link->setPortNumber(number);
}

int RadioSession::portNumber() const {
    return link->portNumber();
}

void RadioSession::setBaudRate(int baud) {
    link->setBaudRate(baud);
}

bool RadioSession::reopen() {
    // Counted even when the open then fails, so a changed operationsAsked() does not prove that
    // anything was sent.
    ++asked;
    cancelAll();
    lost = false;
    input.clear();
    // Forgets what the link was last told, so that settleWake() below does not take the old
    // setting for the current one and skip telling it.
    wakeAfter = 0;
    const bool opened = link->open();
    settleWake();
    return opened;
}

void RadioSession::close() {
    cancelAll();
    link->close();
    input.clear();
}

bool RadioSession::isOpen() const {
    return link->isOpen();
}

QString RadioSession::errorText() const {
    return link->errorText();
}

QString RadioSession::openHint() const {
    return link->openHint();
}

QString RadioSession::devicePath() const {
    return link->devicePath();
}

int RadioSession::baudRate() const {
    return link->baudRate();
}

void RadioSession::setChosenDevices(const QMap<int, QString>& devices) {
    link->setChosenDevices(devices);
}

Operation* RadioSession::submit(std::unique_ptr<Operation> operation) {
    emit operationSubmitted();
    ++asked;
    Operation* op = operation.release();
    op->setParent(this);
    // Connected before the abort or the start below, because an operation may finish inside either
    // call and must still be cleaned up.
    connect(op, &Operation::finished, this, [this, op] { operationFinished(op); });
    if (!link->isOpen()) {
        const QString message = QStringLiteral("Nothing was sent: the radio's serial line (%1) is not open.")
                                    .arg(link->devicePath());
        op->abort({Outcome::Kind::LineLost, message});
        emit refused(message);
        return op;
    }
    queue.append(op);
    // Announced before the start, so that listeners such as Scanner have switched their polls off
    // by the time a long operation sends its first bytes.
    announceLong();
    startNext();
    return op;
}

// Operations that end inside their own start (a key sends and is done) hand the line straight to the
// next one here, in a loop rather than by recursion.
void RadioSession::startNext() {
    // An operation that finishes inside its own start() gets back here through
    // operationFinished(). Returning leaves the next one to the loop already running.
    if (starting)
        return;
    QScopedValueRollback guard(starting, true);
    while (!current && !queue.isEmpty()) {
        const QPointer<Operation> next = queue.takeFirst();
        if (!next || next->hasFinished())
            continue;
        current = next;
        // Set before start(), so that the operation's answer wakes the session from its first
        // piece on.
        settleWake();
        next->start(*this);
    }
    settleWake();
}

void RadioSession::operationFinished(Operation* operation) {
    if (operation == current)
        current = nullptr;
    else
        queue.removeAll(operation);
    // Deleted later, not here: this runs inside the operation's own signal, and submit() may still
    // have to return the pointer.
    operation->deleteLater();
    announceLong();
    startNext();
}

bool RadioSession::pollIfIdle(const std::function<void(PollLine& line)>& tick) {
    if (isBusy() || !link->isOpen()) {
        ++skipped;
        return false;
    }
    PollLine pollLine(*this);
    tick(pollLine);
    return true;
}

void RadioSession::inputCame() {
    // pull() goes first: it emits heard(), and a listener may end the current operation, so
    // `current` is tested only afterwards.
    if (pull() && current)
        current->inputArrived();
}

bool RadioSession::pull() {
    const QByteArray arrived = link->readReply();
    if (arrived.isEmpty())
        return false;
    input += arrived;
    // Input nobody takes (the polls off, a radio that chatters) must not grow without end: the
    // oldest goes, as a serial port's full buffer would drop it.
    if (input.size() > MaxInput)
        input.remove(0, input.size() - MaxInput);
    sinceInput.start();
    settleWake();
    emit heard();
    return true;
}

void RadioSession::settleWake() {
    // A half answer left in the buffer also lowers this to 1: its remainder may be shorter than a
    // whole channel reply and would otherwise not wake the session.
    const int wanted = !current && queue.isEmpty() && input.isEmpty() ? ChannelAnswers.leastLength : 1;
    if (wanted == wakeAfter)
        return;
    wakeAfter = wanted;
    link->setWakeAfter(wanted);
}

QByteArray RadioSession::takeInput() {
    pull();
    QByteArray taken = std::exchange(input, {});
    settleWake();
    return taken;
}

std::optional<QByteArray> RadioSession::takeAnswer(const AnswerForm& form, Arrival arrival) {
    // At the limit whatever the port holds has come as well, told or not.
    if (arrival == Arrival::Over)
        pull();
    // Qualified because the member of the same name hides the free function. Whatever it leaves in
    // `input` waits for the next call.
    std::optional<QByteArray> answer = scanwright::takeAnswer(input, form, arrival);
    settleWake();
    return answer;
}

QByteArray RadioSession::takeWholeAnswers(const AnswerForm& form) {
    // Must come before inputQuiet(): new bytes restart the quiet clock, so an answer still
    // arriving counts as flowing. With a gap of 50 ms, a fragment that came 20 ms ago is still
    // flowing, and one 60 ms old is taken as whole.
    pull();
    QByteArray answers =
        scanwright::takeWholeAnswers(input, form, inputQuiet() ? Arrival::Over : Arrival::Flowing);
    settleWake();
    return answers;
}

void RadioSession::giveBackInput(const QByteArray& text) {
    if (text.isEmpty())
        return;
    input.prepend(text);
    // The trim starts with the text just given back, as it is the oldest. With 65530 bytes waiting
    // and 10 given back, the total is 65540, and the first 4 of those 10 go.
    if (input.size() > MaxInput)
        input.remove(0, input.size() - MaxInput);
    settleWake();
}

bool RadioSession::inputQuiet() const {
    // A session that has not received anything yet counts as quiet.
    return !sinceInput.isValid() || sinceInput.elapsed() >= timings_.answerQuietMs;
}

void RadioSession::clearInput() {
    // Unread bytes can be in the link as well as in the session's buffer, so both are emptied.
    link->clearInput();
    input.clear();
    settleWake();
}

void PollLine::sendCommand(const QByteArray& text) {
    session.line().sendCommand(text);
}

QByteArray PollLine::readReply() {
    return session.takeWholeAnswers(ChannelAnswers);
}

void PollLine::clearInput() {
    session.clearInput();
}

void RadioSession::cancelAll() {
    endAll(Outcome::cancelled());
}

void RadioSession::endAll(const Outcome& outcome) {
    // The waiting ones first, so that the line is not handed to one of them when the current one ends.
    const QList<QPointer<Operation>> waiting = std::exchange(queue, {});
    // Walks the list moved out of `queue`, since each abort can come back through
    // operationFinished(), which edits `queue`.
    for (const QPointer<Operation>& op : waiting)
        if (op)
            op->abort(outcome);
    if (current)
        current->abort(outcome);
}

bool RadioSession::isLongBusy() const {
    if (current && current->isLong())
        return true;
    for (const QPointer<Operation>& op : queue)
        if (op && op->isLong())
            return true;
    return false;
}

bool RadioSession::longOperationStopsAutoMode() const {
    // A long operation that keeps auto mode makes isLongBusy() true but does not count here.
    const auto stops = [](const Operation* op) { return op && op->isLong() && !op->keepsAutoMode(); };
    if (stops(current))
        return true;
    return std::any_of(queue.begin(), queue.end(),
                       [&stops](const QPointer<Operation>& op) { return stops(op); });
}

void RadioSession::announceLong() {
    const bool now = isLongBusy();
    // Signals only a change: when one long operation ends while another waits, listeners hear
    // nothing until the last is done.
    if (now == longShown)
        return;
    longShown = now;
    emit longOperationChanged(now);
}

ScannerLink& RadioSession::line() {
    return *link;
}

void RadioSession::failLine(const QString& reason) {
    if (lost)
        return;
    // Set before endAll(), because ending a long operation emits longOperationChanged(false), and
    // Scanner then checks isLost() before it restarts the status poll. It also keeps further
    // failures silent until reopen() clears it.
    lost = true;
    const QString message =
        QStringLiteral("The radio's serial line (%1) was lost: %2.").arg(link->devicePath(), reason);
    endAll({Outcome::Kind::LineLost, message});
    emit lineLost(message);
}

} // namespace scanwright
