/*
 * Reads the channel file and the optional bank file into tables, then copies the entries that fit
 * into the radio through setChannel and setBankTrunkType. A missing folder or unreadable channel
 * file ends the load before the first setter call, while a bank file that cannot be read is passed
 * over. Individual entries that make no sense are skipped or replaced by a neutral value instead
 * of failing the load. The error pointer is written without a check, so callers must pass a valid
 * one.
 */
#include "sim/radio_data.h"

#include "db/data_files.h"
#include "db/grid_model.h"
#include "db/tables.h"

#include <QDir>
#include <QFileInfo>

namespace scanwright {

namespace {

// The 8-digit radio form of a stored frequency; a frequency the file holds as a bare number has
// lost its leading zeros. Anything else is no frequency the radio could hold.
QByteArray radioFrequency(const FieldValue& value) {
    const QByteArray text = value.toText().toLatin1();
    // The length test matters because rightJustified only pads and never cuts: "4625925" becomes
    // "04625925", but a nine-digit text would pass through at nine characters and shift every
    // later field of a channel reply.
    const bool digits = !text.isEmpty() && text.size() <= RadioFormDigits && allDigits(text);
    return digits ? text.rightJustified(RadioFormDigits, '0') : NoFrequency.toLatin1();
}

} // namespace

bool loadRadioData(const QString& directory, SimulatedRadio& radio, QString* error) {
    const QDir folder(directory);
    const QString channelPath = folder.filePath(QStringLiteral("Pro2052.scb"));
    if (!folder.exists()) {
        *error = QFileInfo::exists(directory)
                     ? QStringLiteral("%1 is not a folder.").arg(directory)
                     : QStringLiteral("The folder %1 does not exist.").arg(directory);
        return false;
    }
    ChannelTable channels;
    GridModel channelGrid;
    if (!loadChannelFile(channelPath, channels, channelGrid)) {
        *error = QStringLiteral("The channel file %1 could not be read.").arg(channelPath);
        return false;
    }
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        const ChannelRecord& record = channels[slot];
        // The record's own number decides where it goes, not its slot: a record in slot 5 that
        // names channel 12 fills channel 12. Text that is no whole number becomes 0 and fails the
        // range check below. If two records name the same channel, the higher slot wins.
        const int number = record.channel.toWholeNumber().value_or(0);
        if (number >= 1 && number <= ChannelCount) {
            // Starts from a default record, so setChannel also clears any lockout the radio held
            // for this channel.
            RadioChannel channel;
            channel.frequency = radioFrequency(record.frequency);
            channel.trunk = record.trunk.toText() == QLatin1String("TN");
            channel.delay = record.delay.toText() == QLatin1String("DN");
            radio.setChannel(number, channel);
        }
    }
    BankTable banks;
    GridModel bankGrid;
    if (loadBankFile(folder.filePath(QStringLiteral("Bank.dat")), banks, bankGrid)) {
        for (int bank = 1; bank <= BankTable::Slots; ++bank) {
            const QString type = banks[bank].type.toText();
            // Exactly one character from '0' to '6' is accepted, so "3" gives type 3, while an
            // empty text or "10" leaves the bank's type as it was.
            if (type.size() == 1 && type[0] >= QLatin1Char('0') && type[0] <= QLatin1Char('6')) {
                radio.setBankTrunkType(bank, type[0].unicode() - '0');
            }
        }
    }
    return true;
}

} // namespace scanwright
