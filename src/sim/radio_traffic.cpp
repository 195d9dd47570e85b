#include "sim/simulated_radio.h"

#include "sim/radio_replies.h"

#include <algorithm>

namespace scanwright {

namespace replies = radio_replies;

void SimulatedRadio::setTraffic(std::uint32_t seed, double timeScale) {
    traffic.emplace(seed);
    trafficTimeScale = timeScale;
    nextDelayMs = 0;
}

int SimulatedRadio::drawn(int least, int most) {
    return std::uniform_int_distribution<int>(least, most)(*traffic);
}

int SimulatedRadio::drawnMs(int leastMs, int mostMs) {
    return qMax(1, qRound(drawn(leastMs, mostMs) * trafficTimeScale));
}

// One of `count` things picked at random, never `last` twice in a row while there are others: a scan
// that stops on the same channel again would be one transmission to whoever listens.
int SimulatedRadio::picked(int count, int last) {
    if (count <= 1)
        return 0;
    int pick = drawn(0, count - 2);
    if (last >= 0 && last < count && pick >= last)
        ++pick;
    return pick;
}

// A stop of 2 to 15 seconds on a channel picked at random among those the scan would stop on.
QByteArray SimulatedRadio::trafficScanStep() {
    std::vector<int> candidates;
    for (int number = 1; number <= ChannelCount; ++number) {
        const RadioChannel& candidate = channels[static_cast<std::size_t>(number)];
        if (bankOn(bankOfChannel(number)) && !candidate.lockedOut && candidate.frequency.toLongLong() > 0)
            candidates.push_back(number);
    }
    if (candidates.empty()) {
        nextDelayMs = 0;
        return {};
    }
    const auto current = std::find(candidates.begin(), candidates.end(), channelNumber);
    const int last = current == candidates.end() ? -1 : static_cast<int>(current - candidates.begin());
    channelNumber = candidates[static_cast<std::size_t>(picked(static_cast<int>(candidates.size()), last))];
    nextDelayMs = drawnMs(2000, 15000);
    return channelReply(channelNumber) + replies::readyMarker;
}

// A talkgroup of 2 to 12 seconds, then 1 to 8 seconds of quiet.
QByteArray SimulatedRadio::trafficTrunkStep() {
    if (!idReports) {
        nextDelayMs = 0;
        return {};
    }
    if (talking) {
        talking = false;
        nextDelayMs = drawnMs(1000, 8000);
        return replies::talkEnd();
    }
    QList<QByteArray> ids;
    for (const auto& list : idLists)
        for (const QByteArray& id : list)
            if (!id.trimmed().isEmpty())
                ids << id;
    if (ids.isEmpty())
        ids = talkGroups;
    if (ids.isEmpty()) {
        nextDelayMs = 0;
        return {};
    }
    talking = true;
    nextDelayMs = drawnMs(2000, 12000);
    lastTalkGroup = picked(static_cast<int>(ids.size()), lastTalkGroup);
    return replies::talkStart(ids[lastTalkGroup]);
}

} // namespace scanwright
