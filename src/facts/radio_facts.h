#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>

namespace scanwright {

// What the radio is, as every layer counts it: the lists, the wire and the simulated radio alike. Only
// facts that hold in more than one layer live here; how a layer reads or writes them stays in that layer
// (channel numbers in db/channel_number.h, the wire forms in link/).

// The radio's memory channels are numbered 1 to ChannelCount, in BankCount banks of ChannelsPerBank:
// channels 1-50 are bank 1, ..., 951-1000 bank 20.
constexpr int ChannelCount = 1000;
constexpr int BankCount = 20;
constexpr int ChannelsPerBank = ChannelCount / BankCount;

// The bank that holds a channel; 0, which names no bank, for a number outside 1..ChannelCount.
constexpr int bankOfChannel(int channel) {
    return channel < 1 || channel > ChannelCount ? 0 : (channel - 1) / ChannelsPerBank + 1;
}

// The radio keeps a frequency as RadioFormDigits digits in steps of 100 Hz, zero-padded ("04625925" is
// 462.5925 MHz). Eight zeros are no frequency: a channel that holds none.
constexpr int RadioFormDigits = 8;
inline const QString NoFrequency = QStringLiteral("00000000");

// Decimal digits 0 to 9 only, every character (the empty text too): a digit of another script is no digit
// on the wire or in the files.
inline bool allDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
inline bool allDigits(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace scanwright
