#pragma once

#include "sim/simulated_radio.h"

#include <QByteArray>

#include <cstdint>

// The texts the simulated radio sends; their layouts are described in simulated_radio.h.
namespace scanwright::radio_replies {

inline constexpr char readyMarker[] = "+\r";

QByteArray channelNumber(int number);             // 3 digits, 1000 as 000
QByteArray frequencyText(std::int64_t frequency); // 8 digits
char bankLetter(int bank);                        // 'A'..'T'

QByteArray channel(int number, const RadioChannel& channel, bool priority, RadioMode mode);
QByteArray banks(const std::array<bool, BankCount + 1>& on);
QByteArray idSlot(char list, int slot, const QByteArray& id);
QByteArray searchHit(std::int64_t frequency);
QByteArray talkStart(const QByteArray& id);
QByteArray talkEnd();
QByteArray rejection();

} // namespace scanwright::radio_replies
