/*
 * Keeps the simulated radio's memory and produces the reports it sends by itself. Accessors check
 * their numbers before indexing, because the channel, bank and slot arrays are used from index 1.
 * nextReport takes one step of the current mode, and each step moves the state the next one starts
 * from: the channel number, the search position or the talk group. Scanning and searching both
 * depend on the active list staying sorted and free of duplicates, which setActiveFrequencies
 * ensures.
 */
#include "sim/simulated_radio.h"

#include "sim/radio_replies.h"

#include <algorithm>

namespace scanwright {

namespace replies = radio_replies;

namespace {

// Signals a radio typically hears: weather, marine calling, public safety, aviation emergency,
// GMRS. Tests and the simulator's user replace them.
const QList<QByteArray> defaultActiveFrequencies = {"01215000", "01545650", "01554750", "01568000",
                                                    "01625500", "04625625", "04625925"};
const QList<QByteArray> defaultTalkGroups = {"000016", "000048", "000080", "001234"};

bool validChannel(int number) {
    return number >= 1 && number <= ChannelCount;
}

bool validBank(int bank) {
    return bank >= 1 && bank <= BankCount;
}

} // namespace

SimulatedRadio::SimulatedRadio() {
    // fill also sets the unused entry 0, which is then put back to off. The lists go through their
    // setters so that they are parsed, sorted and padded like any others.
    banks.fill(true);
    banks[0] = false;
    setActiveFrequencies(defaultActiveFrequencies);
    setTalkGroups(defaultTalkGroups);
}

bool SimulatedRadio::onMemoryChannel() const {
    // Hold counts as the mode it was entered from: holding a scan is still on a memory channel,
    // holding a search is not.
    const RadioMode effective = radioMode == RadioMode::Hold ? heldMode : radioMode;
    return !tuned && (effective == RadioMode::Scan || effective == RadioMode::Manual);
}

RadioChannel SimulatedRadio::channel(int number) const {
    return validChannel(number) ? channels[static_cast<std::size_t>(number)] : RadioChannel{};
}

void SimulatedRadio::setChannel(int number, const RadioChannel& channel) {
    if (validChannel(number)) {
        // Replaces the whole record, lockout and flags included, not just the frequency.
        channels[static_cast<std::size_t>(number)] = channel;
    }
}

bool SimulatedRadio::bankOn(int bank) const {
    return validBank(bank) && banks[static_cast<std::size_t>(bank)];
}

void SimulatedRadio::setBankOn(int bank, bool on) {
    if (validBank(bank)) {
        banks[static_cast<std::size_t>(bank)] = on;
    }
}

int SimulatedRadio::bankTrunkType(int bank) const {
    return validBank(bank) ? trunkTypes[static_cast<std::size_t>(bank)] : 0;
}

void SimulatedRadio::setBankTrunkType(int bank, int type) {
    if (validBank(bank) && type >= 0 && type <= 6) {
        trunkTypes[static_cast<std::size_t>(bank)] = type;
    }
}

int SimulatedRadio::priorityChannel(int bank) const {
    return validBank(bank) ? priorityChannels[static_cast<std::size_t>(bank)] : 0;
}

QByteArray SimulatedRadio::trunkId(char list, int slot) const {
    // Both bounds are checked before indexing, because the list index counts from 0 and the slot
    // index from 1: list 'C', slot 10 reads idLists[2][10].
    if (list < 'A' || list >= 'A' + IdListCount || slot < 1 || slot > IdSlotCount) {
        return {};
    }
    return idLists[static_cast<std::size_t>(list - 'A')][static_cast<std::size_t>(slot)];
}

QByteArray SimulatedRadio::tunedFrequency() const {
    return tuned ? tunedTo : QByteArray();
}

QByteArray SimulatedRadio::searchFrequency() const {
    // Position 0 means the search has not stopped anywhere yet; it cannot be a real stop, since
    // the active list holds only values above 0.
    return searchPosition > 0 ? replies::frequencyText(searchPosition) : QByteArray();
}

void SimulatedRadio::setActiveFrequencies(const QList<QByteArray>& frequencies) {
    activeList.clear();
    for (const QByteArray& frequency : frequencies) {
        bool ok = false;
        const qlonglong value = frequency.toLongLong(&ok);
        // Leaving out 0 also keeps empty channels from stopping a scan, because their frequency
        // "00000000" reads as 0 in scannable.
        if (ok && value > 0) {
            activeList.push_back(value);
        }
    }
    // unique removes only neighbouring duplicates, so the sort must come first. The order is also
    // what binary_search in active and the bound searches in searchStep require.
    std::sort(activeList.begin(), activeList.end());
    activeList.erase(std::unique(activeList.begin(), activeList.end()), activeList.end());
}

QList<QByteArray> SimulatedRadio::activeFrequencies() const {
    QList<QByteArray> result;
    for (std::int64_t frequency : activeList) {
        result.append(replies::frequencyText(frequency));
    }
    return result;
}

void SimulatedRadio::setTalkGroups(const QList<QByteArray>& ids) {
    talkGroups.clear();
    for (const QByteArray& id : ids) {
        // Cuts and then pads, so "12345678" becomes "123456" and "16" gains four blanks; talkStart
        // relies on this width.
        talkGroups.append(id.left(6).leftJustified(6, ' '));
    }
    // An index left from a longer list could lie past the end of the new one, and trunkStep reads
    // the entry before it wraps the index.
    talkGroupIndex = 0;
    talking = false;
}

QByteArray SimulatedRadio::nextReport() {
    // With reports off no step is taken at all, so scan, search and talk state stay where they are
    // until reports return.
    if (!reports) {
        return {};
    }
    switch (radioMode) {
    case RadioMode::Scan:
        // Seeded traffic replaces the scan and trunk steps; searching uses the same step either
        // way.
        return traffic ? trafficScanStep() : scanStep();
    case RadioMode::Search:
        return searchStep();
    case RadioMode::Trunk:
        return traffic ? trafficTrunkStep() : trunkStep();
    default:
        return {};
    }
}

bool SimulatedRadio::isPriorityChannel(int number) const {
    // Skips the unused entry 0. Banks without a priority channel hold 0, which matches no valid
    // channel number.
    return std::find(priorityChannels.begin() + 1, priorityChannels.end(), number) != priorityChannels.end();
}

QByteArray SimulatedRadio::channelReply(int number) const {
    return replies::channel(number, channel(number), isPriorityChannel(number), radioMode);
}

bool SimulatedRadio::active(std::int64_t frequency) const {
    return std::binary_search(activeList.begin(), activeList.end(), frequency);
}

bool SimulatedRadio::scannable(int number) const {
    // Indexes without a check, so the caller must pass 1 to 1000, as the wrap in scanStep
    // guarantees.
    const RadioChannel& candidate = channels[static_cast<std::size_t>(number)];
    return bankOn(bankOfChannel(number)) && !candidate.lockedOut && active(candidate.frequency.toLongLong());
}

// Scanning stops on the next channel after the current one, all the way round, that is in a bank
// that is on, not locked out and active.
QByteArray SimulatedRadio::scanStep() {
    // The count includes a full turn, so the current channel is tried last: if it is the only
    // scannable one, the scan stops on it again.
    for (int step = 1; step <= ChannelCount; ++step) {
        // Shifts to a zero base for the wrap and back again: from channel 1000, step 1 gives (999
        // + 1) % 1000 + 1 = 1.
        const int number = (channelNumber - 1 + step) % ChannelCount + 1;
        if (scannable(number)) {
            channelNumber = number;
            return channelReply(number) + replies::readyMarker;
        }
    }
    return {};
}

// The search stops on the next active frequency between the limits in its direction, starting
// again at the other limit once it has passed the last.
QByteArray SimulatedRadio::searchStep() {
    const std::int64_t lower = lowerSearchLimit.toLongLong();
    const std::int64_t upper = upperSearchLimit.toLongLong();
    std::vector<std::int64_t> hits;
    for (std::int64_t frequency : activeList) {
        // min and max let the limits stand in either order; both ends belong to the range.
        const bool inside = frequency >= std::min(lower, upper) && frequency <= std::max(lower, upper);
        if (inside &&
            std::find(searchLockouts.begin(), searchLockouts.end(), frequency) == searchLockouts.end()) {
            // Hits are copied in list order, so they stay sorted for the bound searches below.
            hits.push_back(frequency);
        }
    }
    if (hits.empty()) {
        return {};
    }
    std::int64_t next = 0;
    if (searchDown) {
        // lower_bound finds the current stop itself or the first hit above it, so the entry before
        // is the next one down: from 4625925 with 4625625 also a hit, it gives 4625625. At
        // position 0 there is nothing below, and the search starts at the highest hit.
        auto below = std::lower_bound(hits.begin(), hits.end(), searchPosition);
        next = below == hits.begin() ? hits.back() : *(below - 1);
    } else {
        // upper_bound steps past a hit equal to the current stop, which would otherwise be
        // reported forever. Position 0 leads to the lowest hit, and passing the highest wraps to
        // the front.
        auto above = std::upper_bound(hits.begin(), hits.end(), searchPosition);
        next = above == hits.end() ? hits.front() : *above;
    }
    searchPosition = next;
    return replies::searchHit(next);
}

// Trunk tracking alternates between the start of a talk group's transmission and its end.
QByteArray SimulatedRadio::trunkStep() {
    // The empty check also protects the index and the remainder below, which would divide by zero.
    if (!idReports || talkGroups.isEmpty()) {
        return {};
    }
    if (talking) {
        talking = false;
        return replies::talkEnd();
    }
    talking = true;
    // Takes the ID before moving the index on; with the four default groups the index runs 0, 1,
    // 2, 3 and back to 0.
    const QByteArray id = talkGroups[talkGroupIndex];
    talkGroupIndex = (talkGroupIndex + 1) % static_cast<int>(talkGroups.size());
    return replies::talkStart(id);
}

} // namespace scanwright
