#include "rigctl/rig_protocol.h"

#include "facts/radio_facts.h"
#include "link/radio_frequency.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace scanwright {

namespace {

constexpr qint64 FmPassbandHz = 15000;
constexpr qint64 AmPassbandHz = 8000;
// The tuning steps \dump_state names, 5 kHz first.
constexpr qint64 FirstStepHz = 5000;
constexpr qint64 SecondStepHz = 12500;

// The library's mode and VFO bits that the capabilities block uses.
constexpr unsigned ModeAm = 0x1;
constexpr unsigned ModeFm = 0x20;
constexpr unsigned VfoA = 0x1;
constexpr unsigned Antenna1 = 0x1;

constexpr QByteArrayView ModelName = "PRO-2052";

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
    for (const qint64 step : {FirstStepHz, SecondStepHz})
        text += "0x" + QByteArray::number(ModeAm | ModeFm, 16) + ' ' + QByteArray::number(step) + '\n';
    text += "0 0\n";
    text += "0x" + QByteArray::number(ModeFm, 16) + ' ' + QByteArray::number(FmPassbandHz) + '\n';
    text += "0x" + QByteArray::number(ModeAm, 16) + ' ' + QByteArray::number(AmPassbandHz) + '\n';
    text += "0 0\n";
    text += "0\n0\n0\n0\n\n\n";
    text += "0x0\n0x0\n0x0\n0x0\n0x0\n0x0\n";
    text += "vfo_ops=0x0\nptt_type=0x0\ntargetable_vfo=0x0\nhas_set_vfo=0\ndone\n";
    return text;
}

// The receiver's abilities as the daemon's readable capability list gives them.
QByteArray dumpCaps() {
    const QByteArray modes = "AM FM ";
    QByteArray text = "Caps dump for model: 2\n"
                      "Model name:\t" +
                      ModelName.toByteArray() +
                      "\n"
                      "Mfg name:\tRadio Shack\n"
                      "Backend version:\t1.0\n"
                      "Backend copyright:\tMIT\n"
                      "Backend status:\tStable\n"
                      "Rig type:\tReceiver Scanner \n"
                      "PTT type:\tNone\n"
                      "DCD type:\tNone\n"
                      "Port type:\tNone\n"
                      "Write delay: 0mS, timeout 0mS, 0 retry\n"
                      "Post Write delay: 0mS\n"
                      "Has targetable VFO: N\n"
                      "Has async data support: N\n"
                      "Announce: 0x0\n"
                      "Max RIT: -0.0kHz/+0.0kHz\n"
                      "Max XIT: -0.0kHz/+0.0kHz\n"
                      "Max IF-SHIFT: -0.0kHz/+0.0kHz\n"
                      "Preamp: None\n"
                      "Attenuator: None\n"
                      "AGC levels:\n"
                      "\n"
                      "CTCSS: None\n"
                      "DCS: None\n"
                      "Get functions: \n"
                      "Set functions: \n"
                      "Extra functions:\n"
                      "Get level: \n"
                      "Set level: \n"
                      "Extra levels:\n"
                      "Get parameters: \n"
                      "Set parameters: \n"
                      "Extra parameters:\n"
                      "Mode list: " +
                      modes +
                      "\n"
                      "VFO list: VFOA \n"
                      "VFO Ops: \n"
                      "Scan Ops: \n"
                      "Number of banks:\t0\n"
                      "Memory name desc size:\t0\n"
                      "Memories:\n"
                      "\t1..1000:   \tMEM\n"
                      "\t  Mem caps: FREQ MODE NAME \n";
    for (int range = 1; range <= 5; ++range) {
        const QByteArray number = QByteArray::number(range);
        text += "TX ranges #" + number + " for TBD:\n";
        text += "RX ranges #" + number + " for TBD:\n";
        if (range == 1)
            text += '\t' + QByteArray::number(LowestRadioHz) + " Hz - " + QByteArray::number(HighestRadioHz) +
                    " Hz\n"
                    "\t\tVFO list: VFOA \n"
                    "\t\tMode list: " +
                    modes +
                    "\n"
                    "\t\tAntenna list: ANT1 \n";
    }
    for (int range = 1; range <= 5; ++range)
        for (const char* direction : {"TX", "RX"})
            text += QByteArray(direction) + " ranges #" + QByteArray::number(range) +
                    " status for TBD:\tOK (0)\n";
    text += "Tuning steps:\n"
            "\t5.0000 kHz:   \t" +
            modes +
            "\n"
            "\t12.5000 kHz:   \t" +
            modes +
            "\n"
            "Tuning steps status:\tOK (0)\n"
            "Filters:\n"
            "\t15.0000 kHz:   \tFM \n"
            "\t8.0000 kHz:   \tAM \n"
            "Bandwidths:\n"
            "\tAM\tNormal: 8.0000 kHz,\tNarrow: 0.0 Hz,\tWide: 0.0 Hz\n"
            "\tFM\tNormal: 15.0000 kHz,\tNarrow: 0.0 Hz,\tWide: 0.0 Hz\n"
            "Spectrum scopes: None\n"
            "Spectrum modes: \n"
            "Spectrum spans: \n"
            "Spectrum averaging modes: \n"
            "Spectrum attenuator: None\n";
    const struct {
        const char* name;
        bool can;
    } abilities[] = {
        {"Has priv data", false},
        {"Has Init", false},
        {"Has Cleanup", false},
        {"Has Open", false},
        {"Has Close", false},
        {"Can set Conf", false},
        {"Can get Conf", false},
        {"Can set Frequency", true},
        {"Can get Frequency", true},
        {"Can set Mode", true},
        {"Can get Mode", true},
        {"Can set VFO", true},
        {"Can get VFO", true},
        {"Can set PTT", false},
        {"Can get PTT", true},
        {"Can get DCD", false},
        {"Can set Repeater Duplex", false},
        {"Can get Repeater Duplex", false},
        {"Can set Repeater Offset", false},
        {"Can get Repeater Offset", false},
        {"Can set Split Freq", false},
        {"Can get Split Freq", false},
        {"Can set Split Mode", false},
        {"Can get Split Mode", false},
        {"Can set Split VFO", false},
        {"Can get Split VFO", true},
        {"Can set Tuning Step", false},
        {"Can get Tuning Step", true},
        {"Can set RIT", false},
        {"Can get RIT", false},
        {"Can set XIT", false},
        {"Can get XIT", false},
        {"Can set CTCSS", false},
        {"Can get CTCSS", false},
        {"Can set DCS", false},
        {"Can get DCS", false},
        {"Can set CTCSS Squelch", false},
        {"Can get CTCSS Squelch", false},
        {"Can set DCS Squelch", false},
        {"Can get DCS Squelch", false},
        {"Can set Power Stat", false},
        {"Can get Power Stat", true},
        {"Can Reset", false},
        {"Can get Ant", false},
        {"Can set Ant", false},
        {"Can set Transceive", false},
        {"Can get Transceive", false},
        {"Can set Func", false},
        {"Can get Func", false},
        {"Can set Level", false},
        {"Can get Level", false},
        {"Can set Param", false},
        {"Can get Param", false},
        {"Can send DTMF", false},
        {"Can recv DTMF", false},
        {"Can send Morse", false},
        {"Can send Voice", false},
        {"Can decode Events", false},
        {"Can set Bank", false},
        {"Can set Mem", true},
        {"Can get Mem", true},
        {"Can set Channel", false},
        {"Can get Channel", true},
        {"Can ctl Mem/VFO", false},
        {"Can Scan", false},
        {"Can get Info", true},
        {"Can get power2mW", false},
        {"Can get mW2power", false},
    };
    for (const auto& ability : abilities)
        text += QByteArray(ability.name) + ":\t" + (ability.can ? 'Y' : 'N') + '\n';
    text += "\nOverall backend warnings: 0\n";
    return text;
}

// The checksum the daemon closes its rig information with: the common CRC-32 (as zip files use) of the
// lines before it.
quint32 crc32(QByteArrayView bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// The rig information: the two VFOs the library knows (this radio has only A), split and satellite mode
// (off), the model and the producer and version of this format as the daemon gives them, and the
// checksum. TX marks the VFO that would transmit with split off, as the daemon says of receivers too.
QByteArray rigInfo(qint64 hz, const QByteArray& mode, const QByteArray& passband) {
    QByteArray text = "VFO=VFOA Freq=" + QByteArray::number(hz) + " Mode=" + mode + " Width=" + passband +
                      " RX=1 TX=1\n"
                      "VFO=VFOB Freq=0 Mode=None Width=0 RX=0 TX=0\n"
                      "Split=0 SatMode=0\n"
                      "Rig=" +
                      ModelName.toByteArray() +
                      "\n"
                      "App=Hamlib\n"
                      "Version=20210506 1.0.0\n";
    text += "CRC=0x" + QByteArray::number(crc32(text), 16).rightJustified(8, '0') + '\n';
    return text;
}

enum class Kind {
    GetDcd,
    GetFrequency,
    SetFrequency,
    GetMode,
    SetMode,
    GetVfo,
    SetVfo,
    GetPtt,
    GetSplitVfo,
    SetSplitVfo,
    GetStep,
    GetMemory,
    SetMemory,
    GetChannel,
    GetPowerStat,
    SetPowerStat,
    GetLockMode,
    SetLockMode,
    SetVfoOption,
    GetVfoList,
    GetVfoInfo,
    GetRigInfo,
    GetModes,
    GetModeBandwidths,
    DumpState,
    DumpCaps,
    CheckVfo,
    Info,
    Quit,
    CannotDo // a command of the protocol the radio cannot do
};

struct Known {
    QByteArrayView shortName;
    QByteArrayView longName;
    Kind kind;
    int arguments;
    // The plain answer ends with "RPRT 0" after the values, as set commands and \dump_caps do.
    bool reports;
    // A further argument that may follow when it is a number (\get_channel's "read only").
    bool optionalNumber = false;
};

// Every command of the rig library's client, by the short and long names it gives them.
constexpr Known KnownCommands[] = {
    {"f", "\\get_freq", Kind::GetFrequency, 0, false},
    {"F", "\\set_freq", Kind::SetFrequency, 1, true},
    {"m", "\\get_mode", Kind::GetMode, 0, false},
    {"M", "\\set_mode", Kind::SetMode, 2, true},
    {"v", "\\get_vfo", Kind::GetVfo, 0, false},
    {"V", "\\set_vfo", Kind::SetVfo, 1, true},
    {"t", "\\get_ptt", Kind::GetPtt, 0, false},
    {"s", "\\get_split_vfo", Kind::GetSplitVfo, 0, false},
    {"S", "\\set_split_vfo", Kind::SetSplitVfo, 2, true},
    {"n", "\\get_ts", Kind::GetStep, 0, false},
    {"e", "\\get_mem", Kind::GetMemory, 0, false},
    {"E", "\\set_mem", Kind::SetMemory, 1, true},
    {"h", "\\get_channel", Kind::GetChannel, 1, true, true},
    {"", "\\get_powerstat", Kind::GetPowerStat, 0, false},
    {"", "\\set_powerstat", Kind::SetPowerStat, 1, true},
    {"", "\\get_lock_mode", Kind::GetLockMode, 0, false},
    {"", "\\set_lock_mode", Kind::SetLockMode, 1, true},
    {"", "\\set_vfo_opt", Kind::SetVfoOption, 1, true},
    {"", "\\get_vfo_list", Kind::GetVfoList, 0, false},
    {"", "\\get_vfo_info", Kind::GetVfoInfo, 1, false},
    {"", "\\get_rig_info", Kind::GetRigInfo, 0, false},
    {"", "\\get_modes", Kind::GetModes, 0, false},
    {"", "\\get_mode_bandwidths", Kind::GetModeBandwidths, 1, true},
    {"", "\\dump_state", Kind::DumpState, 0, false},
    {"1", "\\dump_caps", Kind::DumpCaps, 0, true},
    {"", "\\chk_vfo", Kind::CheckVfo, 0, false},
    {"_", "\\get_info", Kind::Info, 0, false},
    {"q", "\\quit", Kind::Quit, 0, false},
    {"Q", "\\quit", Kind::Quit, 0, false},
    // Channels reach the radio by the upload alone, with its own sequence and pauses.
    {"H", "\\set_channel", Kind::CannotDo, 1, true},
    {"J", "\\set_rit", Kind::CannotDo, 1, true},
    {"j", "\\get_rit", Kind::CannotDo, 0, false},
    {"Z", "\\set_xit", Kind::CannotDo, 1, true},
    {"z", "\\get_xit", Kind::CannotDo, 0, false},
    {"T", "\\set_ptt", Kind::CannotDo, 1, true},
    {"I", "\\set_split_freq", Kind::CannotDo, 1, true},
    {"i", "\\get_split_freq", Kind::CannotDo, 0, false},
    {"X", "\\set_split_mode", Kind::CannotDo, 2, true},
    {"x", "\\get_split_mode", Kind::CannotDo, 0, false},
    {"K", "\\set_split_freq_mode", Kind::CannotDo, 3, true},
    {"k", "\\get_split_freq_mode", Kind::CannotDo, 0, false},
    {"Y", "\\set_ant", Kind::CannotDo, 2, true},
    {"y", "\\get_ant", Kind::CannotDo, 1, false},
    {"R", "\\set_rptr_shift", Kind::CannotDo, 1, true},
    {"r", "\\get_rptr_shift", Kind::CannotDo, 0, false},
    {"O", "\\set_rptr_offs", Kind::CannotDo, 1, true},
    {"o", "\\get_rptr_offs", Kind::CannotDo, 0, false},
    {"C", "\\set_ctcss_tone", Kind::CannotDo, 1, true},
    {"c", "\\get_ctcss_tone", Kind::CannotDo, 0, false},
    {"D", "\\set_dcs_code", Kind::CannotDo, 1, true},
    {"d", "\\get_dcs_code", Kind::CannotDo, 0, false},
    {"N", "\\set_ts", Kind::CannotDo, 1, true},
    {"U", "\\set_func", Kind::CannotDo, 2, true},
    {"u", "\\get_func", Kind::CannotDo, 1, false},
    {"L", "\\set_level", Kind::CannotDo, 2, true},
    {"l", "\\get_level", Kind::CannotDo, 1, false},
    {"P", "\\set_parm", Kind::CannotDo, 2, true},
    {"p", "\\get_parm", Kind::CannotDo, 1, false},
    {"B", "\\set_bank", Kind::CannotDo, 1, true},
    {"G", "\\vfo_op", Kind::CannotDo, 1, true},
    {"g", "\\scan", Kind::CannotDo, 2, true},
    {"A", "\\set_trn", Kind::CannotDo, 1, true},
    {"a", "\\get_trn", Kind::CannotDo, 0, false},
    {"*", "\\reset", Kind::CannotDo, 1, true},
    {"w", "\\send_cmd", Kind::CannotDo, 1, false},
    {"W", "\\send_cmd_rx", Kind::CannotDo, 2, false},
    {"b", "\\send_morse", Kind::CannotDo, 1, true},
    {"2", "\\power2mW", Kind::CannotDo, 3, false},
    {"4", "\\mW2power", Kind::CannotDo, 3, false},
    {"3", "\\dump_conf", Kind::CannotDo, 0, false},
    {"", "\\get_dcd", Kind::GetDcd, 0, false},
    {"", "\\set_ctcss_sql", Kind::CannotDo, 1, true},
    {"", "\\get_ctcss_sql", Kind::CannotDo, 0, false},
    {"", "\\set_dcs_sql", Kind::CannotDo, 1, true},
    {"", "\\get_dcs_sql", Kind::CannotDo, 0, false},
    {"", "\\send_dtmf", Kind::CannotDo, 1, true},
    {"", "\\recv_dtmf", Kind::CannotDo, 0, false},
    {"", "\\stop_morse", Kind::CannotDo, 0, true},
    {"", "\\wait_morse", Kind::CannotDo, 0, true},
    {"", "\\send_voice_mem", Kind::CannotDo, 1, true},
    {"", "\\set_twiddle", Kind::CannotDo, 1, true},
    {"", "\\get_twiddle", Kind::CannotDo, 0, false},
    {"", "\\uplink", Kind::CannotDo, 1, true},
    {"", "\\set_cache", Kind::CannotDo, 1, true},
    {"", "\\get_cache", Kind::CannotDo, 0, false},
    {"", "\\get_clock", Kind::CannotDo, 0, false},
    {"", "\\set_clock", Kind::CannotDo, 1, true},
    {"", "\\halt", Kind::CannotDo, 0, true},
    {"", "\\pause", Kind::CannotDo, 1, true},
    {"", "\\password", Kind::CannotDo, 1, true},
    {"", "\\set_separator", Kind::CannotDo, 1, true},
    {"", "\\get_separator", Kind::CannotDo, 0, false},
    {"", "\\send_raw", Kind::CannotDo, 2, false},
};

const Known* findCommand(QByteArrayView token) {
    for (const Known& known : KnownCommands)
        if ((!known.shortName.isEmpty() && token == known.shortName) || token == known.longName)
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

// The character that asks for the extended answer before a command, and separates its records:
// punctuation other than the backslash of long names, "?" (help), "_" (\get_info) and "#" (comments).
// "+" separates them by line ends.
std::optional<char> extendedSeparator(QByteArrayView token) {
    if (token.size() < 2)
        return std::nullopt;
    const char c = token[0];
    const bool punctuation =
        (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
    if (!punctuation || c == '\\' || c == '?' || c == '_' || c == '#')
        return std::nullopt;
    return c == '+' ? '\n' : c;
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

RigError vfoProblem(QByteArrayView vfo) {
    return isMainVfo(vfo) ? RigOk : isVfoName(vfo) ? RigNotAvailable : RigInvalidParameter;
}

// What a command came to: its error, or its values with their names and any block of lines it answers.
struct Outcome {
    using Values = QList<std::pair<QByteArrayView, QByteArray>>;
    Outcome(RigError error = RigOk, Values values = {}, QByteArray block = {})
        : error(error)
        , values(std::move(values))
        , block(std::move(block)) {}
    RigError error;
    Values values;
    QByteArray block;
};

// A whole number argument: "12", "-1".
std::optional<int> integerArgument(const QByteArray& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A frequency or width as the daemon writes one in a channel: "155.4750000 MHz", "15.0000 kHz", "0.0 Hz".
QByteArray rigFrequencyText(qint64 hz) {
    const struct {
        qint64 unit;
        int decimals;
        const char* name;
    } scales[] = {{1'000'000'000, 10, " GHz"}, {1'000'000, 7, " MHz"}, {1'000, 4, " kHz"}};
    for (const auto& scale : scales)
        if (hz >= scale.unit)
            return QByteArray::number(static_cast<double>(hz) / static_cast<double>(scale.unit), 'f',
                                      scale.decimals) +
                   scale.name;
    return QByteArray::number(static_cast<double>(hz), 'f', 1) + " Hz";
}

qint64 passbandOf(const QByteArray& mode) {
    return mode == "AM" ? AmPassbandHz : FmPassbandHz;
}

// A channel of the list in the daemon's layout of a memory channel: the frequency, the mode the radio
// receives there and its passband, and the call sign as the name. Everything the radio does not keep
// in a channel (transmit side, shifts, tones, functions, levels) reads as none.
QByteArray channelBlock(int number, const RigRadio::StoredChannel& stored) {
    QByteArray name = stored.name;
    // A line end in a name would end the answer's line.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    const QByteArray mode = stored.hz ? bandMode(*stored.hz).toLatin1() : QByteArray();
    const QByteArray frequency = rigFrequencyText(stored.hz.value_or(0));
    const QByteArray width = rigFrequencyText(stored.hz ? passbandOf(mode) : 0);
    return "Channel: " + QByteArray::number(number) + ", Name: '" + name +
           "'\n"
           "VFO: MEM, Antenna: 0, Split: OFF\n"
           "Freq:   " +
           frequency + "\tMode:   " + mode + "\tWidth:   " + width +
           "\n"
           "txFreq: 0.0 Hz\ttxMode: \ttxWidth: 0.0 Hz\n"
           "Shift: None, Offset: 0.0 Hz, Step: 0.0 Hz, RIT: 0.0 Hz, XIT: 0.0 Hz\n"
           "CTCSS: 0.0Hz, CTCSSsql: 0.0Hz, DCS: 0.0, DCSsql: 0.0\n"
           "Functions: \n"
           "Levels:\n";
}

// The radio's channels, as the daemon numbers memories.
std::optional<int> channelArgument(const QByteArray& text) {
    const std::optional<int> number = integerArgument(text);
    if (!number || *number < 1 || *number > ChannelCount)
        return std::nullopt;
    return number;
}

// A setting the radio has and cannot change: asking for the value it has is accepted, another refused.
RigError keeps(const QByteArray& argument, int value) {
    const std::optional<int> asked = integerArgument(argument);
    if (!asked)
        return RigInvalidParameter;
    return *asked == value ? RigOk : RigNotImplemented;
}

Outcome carryOut(RigRadio& radio, Kind kind, const QList<QByteArray>& arguments) {
    const std::optional<qint64> shown = radio.frequencyHz();
    const QByteArray mode = bandMode(shown.value_or(0)).toLatin1();
    const QByteArray passband = QByteArray::number(passbandOf(mode));
    switch (kind) {
    case Kind::GetFrequency:
        if (!shown)
            return {RigNotAvailable};
        return {RigOk, {{"Frequency", QByteArray::number(*shown)}}};
    case Kind::SetFrequency: {
        const std::optional<qint64> hz = frequencyArgument(arguments[0]);
        if (!hz || !radioFrequencyProblem(*hz).isEmpty())
            return {RigInvalidParameter};
        return {radio.tune(*hz)};
    }
    case Kind::GetMode:
        return {RigOk, {{"Mode", mode}, {"Passband", passband}}};
    case Kind::SetMode: {
        bool passbandOk = false;
        arguments[1].toLongLong(&passbandOk);
        // The radio picks its mode by the band; asking for that one changes nothing, any other cannot be.
        return {passbandOk && arguments[0] == mode ? RigOk : RigInvalidParameter};
    }
    case Kind::GetVfo:
        return {RigOk, {{"VFO", "VFOA"}}};
    case Kind::SetVfo:
        // The memory "VFO" is where the radio is while it is on a channel.
        if (arguments[0] == "MEM")
            return {radio.channel() ? RigOk : RigNotAvailable};
        return {vfoProblem(arguments[0])};
    case Kind::GetPtt:
        return {RigOk, {{"PTT", "0"}}};
    case Kind::GetDcd:
        return {RigOk, {{"DCD", radio.carrierDetected() ? "1" : "0"}}};
    case Kind::GetSplitVfo:
        return {RigOk, {{"Split", "0"}, {"TX VFO", "VFOA"}}};
    case Kind::SetSplitVfo: {
        const RigError split = keeps(arguments[0], 0);
        return {split != RigOk ? split : vfoProblem(arguments[1])};
    }
    case Kind::GetStep:
        return {RigOk, {{"Tuning Step", QByteArray::number(FirstStepHz)}}};
    case Kind::GetMemory:
        if (const std::optional<int> on = radio.channel())
            return {RigOk, {{"Memory#", QByteArray::number(*on)}}};
        return {RigNotAvailable};
    case Kind::SetMemory: {
        const std::optional<int> number = channelArgument(arguments[0]);
        return {number ? radio.goToChannel(*number) : RigInvalidParameter};
    }
    case Kind::GetChannel: {
        const std::optional<int> number = channelArgument(arguments[0]);
        if (!number)
            return {RigInvalidParameter};
        return {RigOk, {}, channelBlock(*number, radio.storedChannel(*number))};
    }
    case Kind::GetPowerStat:
        return {RigOk, {{"Power Status", "1"}}};
    case Kind::SetPowerStat:
        return {keeps(arguments[0], 1)};
    case Kind::GetLockMode:
        return {RigOk, {{"Locked", "0"}}};
    case Kind::SetLockMode:
        return {keeps(arguments[0], 0)};
    case Kind::SetVfoOption:
        // Commands without a VFO argument, as this server reads them.
        return {keeps(arguments[0], 0)};
    case Kind::GetVfoList:
        return {RigOk, {{"VFOs", "VFOA"}}};
    case Kind::GetVfoInfo:
        if (const RigError problem = vfoProblem(arguments[0]); problem != RigOk)
            return {problem};
        if (!shown)
            return {RigNotAvailable};
        return {RigOk,
                {{"Freq", QByteArray::number(*shown)},
                 {"Mode", mode},
                 {"Width", passband},
                 {"Split", "0"},
                 {"SatMode", "0"}}};
    case Kind::GetRigInfo:
        if (!shown)
            return {RigNotAvailable};
        // The daemon follows it with an empty line.
        return {RigOk, {}, rigInfo(*shown, mode, passband) + '\n'};
    case Kind::GetModes:
        return {RigOk, {{"Modes", "AM FM"}}};
    case Kind::GetModeBandwidths:
        // A mode the radio does not have has no bandwidths to list.
        if (arguments[0] != "AM" && arguments[0] != "FM")
            return {};
        return {RigOk,
                {},
                "Mode=" + arguments[0] + "\nNormal=" + QByteArray::number(passbandOf(arguments[0])) +
                    "Hz\nNarrow=0Hz\nWide=0Hz\n"};
    case Kind::DumpState:
        return {RigOk, {}, dumpState()};
    case Kind::DumpCaps:
        return {RigOk, {}, dumpCaps()};
    case Kind::CheckVfo:
        return {RigOk, {{"ChkVFO", "0"}}};
    case Kind::Info:
        return {RigOk, {{"Info", "Radio Shack PRO-2052 (Scanwright)"}}};
    case Kind::Quit:
        return {};
    case Kind::CannotDo:
        return {RigNotImplemented};
    }
    return {RigNotImplemented};
}

QByteArray plainAnswer(const Known& command, const Outcome& outcome) {
    if (outcome.error != RigOk)
        return RigProtocol::report(outcome.error);
    QByteArray bytes;
    for (const auto& [name, value] : outcome.values)
        bytes += value + '\n';
    bytes += outcome.block;
    if (command.reports)
        bytes += RigProtocol::report(RigOk);
    return bytes;
}

// The extended answer's first line: the command's long name and the arguments it was given.
QByteArray header(QByteArrayView longName, const QList<QByteArray>& arguments, char separator) {
    QByteArray bytes = longName.sliced(1).toByteArray() + ':';
    for (const QByteArray& argument : arguments)
        bytes += ' ' + argument;
    return bytes + separator;
}

QByteArray extendedAnswer(const Known& command, const QList<QByteArray>& arguments, const Outcome& outcome,
                          char separator) {
    // The daemon answers this one with its value alone, whatever the separator.
    if (command.kind == Kind::CheckVfo)
        return "ChkVFO: 0\n";
    QByteArray bytes = header(command.longName, arguments, separator);
    if (outcome.error == RigOk) {
        for (const auto& [name, value] : outcome.values)
            bytes += name.toByteArray() + ": " + value + separator;
        bytes += outcome.block;
    }
    return bytes + RigProtocol::report(outcome.error);
}

// The arguments `command` takes from `tokens` at `at`: as many as it has, fewer at the end of the line.
QList<QByteArray> argumentsAt(const Known& command, const QList<QByteArray>& tokens, qsizetype at) {
    QList<QByteArray> arguments = tokens.mid(at, command.arguments);
    const qsizetype next = at + arguments.size();
    if (command.optionalNumber && arguments.size() == command.arguments && next < tokens.size() &&
        integerArgument(tokens[next]))
        arguments.append(tokens[next]);
    return arguments;
}

} // namespace

QByteArray RigProtocol::report(RigError error) {
    return "RPRT " + QByteArray::number(static_cast<int>(error)) + '\n';
}

RigProtocol::Answer RigProtocol::answerLine(QByteArrayView text) {
    Answer answer;
    const QList<QByteArray> tokens = text.toByteArray().simplified().split(' ');
    qsizetype at = 0;
    while (at < tokens.size() && !tokens[at].isEmpty() && !tokens[at].startsWith('#')) {
        QByteArrayView token = tokens[at++];
        const std::optional<char> separator = extendedSeparator(token);
        if (separator)
            token = token.sliced(1);
        const Known* command = findCommand(token);
        if (!command) {
            // The arguments of a command not known here cannot be told from the next command: the rest
            // of the line goes with it.
            const RigError error = looksLikeCommand(token) ? RigNotImplemented : RigInvalidParameter;
            if (separator && error == RigNotImplemented) {
                const QByteArray name =
                    token.startsWith('\\') ? token.toByteArray() : '\\' + token.toByteArray();
                answer.bytes += header(name, tokens.mid(at), *separator);
            }
            answer.bytes += report(error);
            return answer;
        }
        const QList<QByteArray> arguments = argumentsAt(*command, tokens, at);
        at += arguments.size();
        if (command->kind == Kind::Quit) {
            // The rig library's network rig waits for this before it closes.
            answer.bytes += report(RigOk);
            answer.quit = true;
            return answer;
        }
        const bool complete = arguments.size() >= command->arguments;
        const Outcome outcome =
            complete ? carryOut(radio, command->kind, arguments) : Outcome{RigInvalidParameter};
        answer.bytes += separator ? extendedAnswer(*command, arguments, outcome, *separator)
                                  : plainAnswer(*command, outcome);
    }
    return answer;
}

} // namespace scanwright
