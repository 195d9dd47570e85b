#include "rigctl/rig_protocol.h"

#include "link/radio_frequency.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace scanwright {

namespace {

constexpr qint64 FmPassbandHz = 15000;
constexpr qint64 AmPassbandHz = 8000;

// The library's mode and VFO bits that the capabilities block uses.
constexpr unsigned ModeAm = 0x1;
constexpr unsigned ModeFm = 0x20;
constexpr unsigned VfoA = 0x1;
constexpr unsigned Antenna1 = 0x1;

// The block \dump_state answers: protocol version, rig model (2, the network rig), ITU region, the
// receive and transmit ranges each closed by a line of zeros, tuning steps and filters each closed by
// "0 0", the largest RIT, XIT and IF shift, announcements, preamplifiers and attenuators (none), the
// function, level and parameter sets (none), then the settings of protocol version 1 up to "done".
QByteArray dumpState() {
    QByteArray text;
    text += "1\n2\n0\n";
    text += QByteArray::number(LowestRadioHz) + ' ' + QByteArray::number(HighestRadioHz) + " 0x" +
            QByteArray::number(ModeAm | ModeFm, 16) + " -1 -1 0x" + QByteArray::number(VfoA, 16) + " 0x" +
            QByteArray::number(Antenna1, 16) + '\n';
    text += "0 0 0 0 0 0 0\n"
            "0 0 0 0 0 0 0\n";
    text += "0x" + QByteArray::number(ModeAm | ModeFm, 16) + " 5000\n";
    text += "0x" + QByteArray::number(ModeAm | ModeFm, 16) + " 12500\n";
    text += "0 0\n";
    text += "0x" + QByteArray::number(ModeFm, 16) + ' ' + QByteArray::number(FmPassbandHz) + '\n';
    text += "0x" + QByteArray::number(ModeAm, 16) + ' ' + QByteArray::number(AmPassbandHz) + '\n';
    text += "0 0\n";
    text += "0\n0\n0\n0\n\n\n";
    text += "0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n";
    text += "vfo_ops=0x0\nptt_type=0x0\ntargetable_vfo=0x0\nhas_set_vfo=0\ndone\n";
    return text;
}

enum class Kind {
    GetFrequency,
    SetFrequency,
    GetMode,
    SetMode,
    GetVfo,
    SetVfo,
    GetPtt,
    DumpState,
    CheckVfo,
    Info,
    Quit
};

struct Known {
    QByteArrayView shortName;
    QByteArrayView longName;
    Kind kind;
    int arguments;
};

constexpr Known KnownCommands[] = {
    {"f", "\\get_freq", Kind::GetFrequency, 0},
    {"F", "\\set_freq", Kind::SetFrequency, 1},
    {"m", "\\get_mode", Kind::GetMode, 0},
    {"M", "\\set_mode", Kind::SetMode, 2},
    {"v", "\\get_vfo", Kind::GetVfo, 0},
    {"V", "\\set_vfo", Kind::SetVfo, 1},
    {"t", "\\get_ptt", Kind::GetPtt, 0},
    {"", "\\dump_state", Kind::DumpState, 0},
    {"", "\\chk_vfo", Kind::CheckVfo, 0},
    {"_", "\\get_info", Kind::Info, 0},
    {"q", "\\quit", Kind::Quit, 0},
    {"Q", "", Kind::Quit, 0},
};

const Known* findCommand(QByteArrayView token) {
    for (const Known& known : KnownCommands)
        if ((!known.shortName.isEmpty() && token == known.shortName) ||
            (!known.longName.isEmpty() && token == known.longName))
            return &known;
    return nullptr;
}

// Any other command of the protocol: a single printable character, or a backslash and a long name.
bool looksLikeCommand(QByteArrayView token) {
    if (token.size() == 1)
        return token[0] > ' ' && token[0] < 0x7F;
    if (token.size() < 2 || token[0] != '\\')
        return false;
    return std::all_of(token.begin() + 1, token.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

QByteArray line(QByteArrayView text) {
    return text.toByteArray() + '\n';
}

// A frequency argument in hertz, integer or floating point, rounded to the radio's 100 Hz steps.
std::optional<qint64> frequencyArgument(QByteArrayView text) {
    bool ok = false;
    const double hz = text.toByteArray().toDouble(&ok);
    if (!ok || !std::isfinite(hz) || hz < 0 || hz > 1e12)
        return std::nullopt;
    const auto steps = static_cast<qint64>(std::llround(hz / RadioStepHz));
    return steps * RadioStepHz;
}

bool isMainVfo(QByteArrayView vfo) {
    for (QByteArrayView name : {"VFOA", "currVFO", "VFO", "Main", "MainA"})
        if (vfo == name)
            return true;
    return false;
}

bool isVfoName(QByteArrayView vfo) {
    for (QByteArrayView name :
         {"VFOB", "VFOC", "Sub", "SubA", "SubB", "MainB", "MainC", "SubC", "MEM", "TX", "RX"})
        if (vfo == name)
            return true;
    return isMainVfo(vfo);
}

} // namespace

QByteArray RigProtocol::report(RigError error) {
    return "RPRT " + QByteArray::number(static_cast<int>(error)) + '\n';
}

RigProtocol::Answer RigProtocol::answerLine(QByteArrayView text) {
    Answer answer;
    const QList<QByteArray> tokens = text.toByteArray().simplified().split(' ');
    qsizetype at = 0;
    while (at < tokens.size() && !tokens[at].isEmpty()) {
        const QByteArray& token = tokens[at++];
        const Known* command = findCommand(token);
        if (!command) {
            // The arguments of a command not known here cannot be told from the next command.
            answer.bytes += report(looksLikeCommand(token) ? RigNotImplemented : RigInvalidParameter);
            return answer;
        }
        if (tokens.size() - at < command->arguments) {
            answer.bytes += report(RigInvalidParameter);
            return answer;
        }
        const QList<QByteArray> arguments = tokens.mid(at, command->arguments);
        at += command->arguments;
        const std::optional<qint64> shown = radio.frequencyHz();
        const QByteArray mode = bandMode(shown.value_or(0)).toLatin1();
        switch (command->kind) {
        case Kind::GetFrequency:
            answer.bytes += shown ? line(QByteArray::number(*shown)) : report(RigNotAvailable);
            break;
        case Kind::SetFrequency: {
            const std::optional<qint64> hz = frequencyArgument(arguments[0]);
            if (!hz || !radioFrequencyProblem(*hz).isEmpty())
                answer.bytes += report(RigInvalidParameter);
            else
                answer.bytes += report(radio.tune(*hz));
            break;
        }
        case Kind::GetMode:
            answer.bytes += line(mode) + line(QByteArray::number(mode == "AM" ? AmPassbandHz : FmPassbandHz));
            break;
        case Kind::SetMode: {
            bool passbandOk = false;
            arguments[1].toLongLong(&passbandOk);
            if (!passbandOk)
                answer.bytes += report(RigInvalidParameter);
            else
                // The radio picks its mode by the band; asking for that one changes nothing.
                answer.bytes += report(arguments[0] == mode ? RigOk : RigNotImplemented);
            break;
        }
        case Kind::GetVfo:
            answer.bytes += line("VFOA");
            break;
        case Kind::SetVfo:
            answer.bytes += report(isMainVfo(arguments[0])   ? RigOk
                                   : isVfoName(arguments[0]) ? RigNotAvailable
                                                             : RigInvalidParameter);
            break;
        case Kind::GetPtt:
            answer.bytes += line("0");
            break;
        case Kind::DumpState:
            answer.bytes += dumpState();
            break;
        case Kind::CheckVfo:
            answer.bytes += line("0");
            break;
        case Kind::Info:
            answer.bytes += line("Radio Shack PRO-2052 (Scanwright)");
            break;
        case Kind::Quit:
            answer.quit = true;
            return answer;
        }
    }
    return answer;
}

} // namespace scanwright
