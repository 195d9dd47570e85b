#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace scanwright {

// The text protocol of the rig-control daemon that logging, satellite-tracking and panadapter programs
// use to tune radios over TCP (the network rig model of the common open-source rig-control library).
// A client sends commands on lines ending in "\n" ("\r\n" works too); one line may carry several
// commands with their arguments ("F 462562500 f"). A get command answers its values one a line; a set
// command answers "RPRT 0"; a failure answers "RPRT" and a negative error code instead.
//
//     > \chk_vfo               < 0
//     > F 462562500            < RPRT 0          (the radio tunes to 462.5625 MHz)
//     > f                      < 462562500
//     > m                      < FM
//                              < 15000
//     > M AM 8000              < RPRT -1         (the radio receives FM there: it picks the mode by band)
//     > v                      < VFOA
//     > t                      < 0
//     > s                      < 0               (split off, transmitting on VFOA were it a transmitter)
//                              < VFOA
//     > \get_powerstat         < 1
//     > \get_lock_mode         < 0
//     > \get_vfo_list          < VFOA
//     > \get_vfo_info VFOA     < 462562500
//                              < FM
//                              < 15000
//                              < 0               (split)
//                              < 0               (satellite mode)
//     > S 0 VFOA               < RPRT 0          (split off, as it is)
//     > \set_powerstat 1       < RPRT 0          (on, as it is; \set_lock_mode 0 likewise)
//     > \get_modes             < AM FM
//     > \get_mode_bandwidths FM < Mode=FM
//                              < Normal=15000Hz
//                              < Narrow=0Hz
//                              < Wide=0Hz
//                              < RPRT 0
//     > n                      < 5000            (the tuning step \dump_state names first)
//     > E 12                   < RPRT 0          (the radio goes to channel 12 as Goto Channel does)
//     > e                      < 12              (RPRT -11 while it is tuned off the channels)
//     > V MEM                  < RPRT 0          (on a channel; RPRT -11 off them)
//     > h 12                   < Channel: 12, Name: 'KNFX612'
//                              < VFO: MEM, Antenna: 0, Split: OFF
//                              < Freq:   155.4750000 MHz	Mode:   FM	Width:   15.0000 kHz
//                              < ...                               (the channel list's channel 12)
//                              < RPRT 0
//     > H 12                   < RPRT -4         (channels reach the radio by the upload alone)
//     > L AF 0.5 f             < RPRT -4         (a command the radio cannot do; the rest is answered)
//                              < 462562500
//     > F abc                  < RPRT -1
//     > F 2000000000           < RPRT -1         (outside 25 to 1300 MHz)
//     > # a comment            (no answer: "#" starts a comment to the end of the line)
//     > q                      < RPRT 0          (then the connection closes)
//
// A command written with a punctuation character before it ("+f", "+\get_freq", ";m", "|s") asks for the
// extended answer: the command's long name with the arguments it was given, each value with its name,
// and always "RPRT" with the code at the end. After "+" each of these ends a line; after any other
// punctuation character but "\", "?", "_" and "#" that character separates them on a single line. A
// command of the protocol this radio has no use for answers its header line and "RPRT -4" there too.
//
//     > +f                     < get_freq:
//                              < Frequency: 462562500
//                              < RPRT 0
//     > ;F 155475000           < set_freq: 155475000;RPRT 0
//
// \dump_state answers the capabilities block the network client reads when it connects: receive range
// 25 to 1300 MHz in AM and FM, no transmitter, no functions, levels or parameters. \dump_caps ("1")
// answers the same abilities in the daemon's readable capability list, and \get_rig_info the two VFOs'
// state in the daemon's key=value lines with their checksum.

// The library's error codes, as the protocol sends them.
enum RigError {
    RigOk = 0,
    RigInvalidParameter = -1, // a malformed command, an argument out of range or a mode not the band's
    RigNotImplemented = -4,   // a command the radio cannot do
    RigIoError = -6,          // the radio's serial line is not open
    RigRejected = -9,         // the radio is busy with a transfer or a search
    RigNotAvailable = -11,    // nothing to answer with (the display shows no frequency), another VFO
};

// What the protocol needs of the radio.
class RigRadio {
public:
    virtual ~RigRadio() = default;
    // The frequency the radio's display shows, in hertz; nothing when it shows none.
    virtual std::optional<qint64> frequencyHz() const = 0;
    // Tunes to `hz`, a frequency the radio can hold; RigOk once the radio has been asked, else the error.
    virtual RigError tune(qint64 hz) = 0;
    // The memory channel the radio is on (1 to 1000); nothing when it is tuned off the channels.
    virtual std::optional<int> channel() const { return std::nullopt; }
    // Goes to memory channel `number`, 1 to 1000; RigOk once the radio has been asked, else the error.
    virtual RigError goToChannel(int /*number*/) { return RigNotImplemented; }
    // What the channel list holds for channel `number`, 1 to 1000.
    struct StoredChannel {
        std::optional<qint64> hz; // nothing when the channel holds no frequency
        QByteArray name;
    };
    virtual StoredChannel storedChannel(int /*number*/) const { return {}; }
    // Something is on the air: a transmission is in progress. A radio that cannot tell says no.
    virtual bool carrierDetected() const { return false; }
};

// The answers to one client's lines.
class RigProtocol {
public:
    explicit RigProtocol(RigRadio& radio)
        : radio(radio) {}

    struct Answer {
        QByteArray bytes;
        bool quit = false; // the client asked to end the connection
    };
    // One line, without its line end.
    Answer answerLine(QByteArrayView line);

    // "RPRT -1\n"
    static QByteArray report(RigError error);

private:
    RigRadio& radio;
};

} // namespace scanwright
