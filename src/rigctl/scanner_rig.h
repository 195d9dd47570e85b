#pragma once

#include "rigctl/rig_protocol.h"

#include <QString>

#include <functional>
#include <memory>

namespace scanwright {

class Scanner;

// The radio as the rig-control server sees it: the frequency the front panel's display shows, and
// tuning as Tune Frequency does it, through the radio session.
//
// Tuning is paced: a tune holds the line for tunePaceMs after its two commands, and a tune asked for
// while another waits for the line takes that one's place (the latest frequency wins). A burst of tunes
// from a client so reaches the radio as two: the first, and the last.
class ScannerRig : public RigRadio {
public:
    // Longer than a tune's 17 characters take on the line at 9600 baud (18 ms), with time for the radio to
    // act on them: at most 20 tunes a second.
    static constexpr int DefaultTunePaceMs = 50;

    explicit ScannerRig(Scanner& scanner, int tunePaceMs = DefaultTunePaceMs);
    ~ScannerRig() override;

    // The display shows the radio's 8-digit form right after tuning and the form with a point once the
    // status poll has read the radio; a talk group ID or an empty display is no frequency. While a tune
    // waits for the line, its frequency: the one the radio is about to show.
    std::optional<qint64> frequencyHz() const override;
    // Refused while the line is closed or a transfer or search holds it, as the window's Tune Frequency
    // rests then.
    RigError tune(qint64 hz) override;
    // The channel on the display. Right after goToChannel, until the display shows another channel than
    // it did then, the channel asked for: the one the radio is about to show.
    std::optional<int> channel() const override;
    // As Goto Channel does it, refused when tune would be.
    RigError goToChannel(int number) override;
    // The last slot of the channel list that names channel `number`, as the display looks it up.
    StoredChannel storedChannel(int number) const override;
    // What the activity log knows: whether a transmission is in progress. Without one, never.
    bool carrierDetected() const override { return carrier && carrier(); }
    void setCarrierDetector(std::function<bool()> detector) { carrier = std::move(detector); }

    struct Waiting; // the tune waiting for the line, shared with its operation

private:
    // Why the radio cannot be asked anything now; RigOk when it can.
    RigError lineProblem() const;

    // A channel asked for and the channel field's text when it was.
    struct AskedChannel {
        int number = 0;
        QString shownThen;
    };

    Scanner& scanner;
    mutable std::optional<AskedChannel> asked;
    const int tunePaceMs;
    std::shared_ptr<Waiting> waiting;
    std::function<bool()> carrier;
};

} // namespace scanwright
