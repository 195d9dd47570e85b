/*
 * Reads the program's settings from an INI file in the data folder and turns them back into such a
 * file. Reading passes the bytes through a temporary copy to QSettings, then through one reader
 * per group; the readers fill the same ProgramSettings and add the keys they could not use to one
 * list, which becomes the problem text. A missing or unusable value leaves the default standing,
 * so the caller gets usable settings along with any complaint. Writing builds the whole text by
 * hand and replaces the file, so group names, key names and ranges must agree on both sides.
 */
#include "app/program_settings.h"

#include "db/file_access.h"
#include "facts/radio_facts.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace scanwright {

namespace {

// Far more than the few lines the file holds; a larger file is not this program's.
constexpr qint64 ReadLimit = 64 * 1024;
// The window is never placed further out than this, whatever the file says.
constexpr int FarthestPixel = 100000;

// Shared by the readers and the writer. Renaming one keeps the two in step but leaves the values
// in existing files unread. The remaining keys, such as "Port" or "AlertChannels", are spelled out
// on both sides and must be changed in both.
const QString ActivityGroup = QStringLiteral("Activity");
const QString PortsGroup = QStringLiteral("Ports");
const QString QuestionsGroup = QStringLiteral("Questions");
const QString UploadQuestion = QStringLiteral("UploadChannels");
const QString DownloadQuestion = QStringLiteral("DownloadChannels");
const QString RigControlGroup = QStringLiteral("RigControl");
const QString WindowGroup = QStringLiteral("Window");

// A whole number from `least` to `most`, from the text of an INI value.
std::optional<int> numberIn(const QVariant& value, int least, int most) {
    // ok turns false for text that is no whole number or does not fit an int: "", "12x" and
    // "99999999999" all give nothing. A missing key has an empty text and so gives nothing as
    // well. Both limits belong to the range.
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    if (!ok || number < least || number > most)
        return std::nullopt;
    return number;
}

// Reads each value that is there; `unusable` collects the keys whose values could not be used.
void readPorts(QSettings& ini, ProgramSettings& settings, QStringList& unusable) {
    // Groups nest in QSettings, so every reader must end the group it began, or the next one would
    // look for "Ports/Questions".
    ini.beginGroup(PortsGroup);
    for (const QString& key : ini.childKeys()) {
        // The key itself is the port number: "1" and "2" are taken, "3" or "COM1" is named as
        // unusable.
        const std::optional<int> number = numberIn(key, 1, 2);
        const QString device = ini.value(key).toString().trimmed();
        // QSettings splits an unquoted value at its commas and returns a list, so 1=a,b is no
        // single device name and is refused here. An empty name is no error; the port just gets no
        // device.
        if (!number || ini.value(key).typeId() != QMetaType::QString) {
            unusable << PortsGroup + u'/' + key;
            continue;
        }
        if (!device.isEmpty())
            settings.portDevices.insert(*number, device);
    }
    ini.endGroup();
}

void readQuestions(QSettings& ini, ProgramSettings& settings, QStringList& unusable) {
    ini.beginGroup(QuestionsGroup);
    // Each key is paired with the address of the flag it sets, so storing through the pointer
    // changes settings itself. A value such as "2" or "yes" leaves the flag as it was and is
    // named.
    for (const auto& [key, asked] : {std::pair{UploadQuestion, &settings.questions.uploadChannels},
                                     std::pair{DownloadQuestion, &settings.questions.downloadChannels}}) {
        if (!ini.contains(key))
            continue;
        if (const std::optional<int> value = numberIn(ini.value(key), 0, 1))
            *asked = *value == 1;
        else
            unusable << QuestionsGroup + u'/' + key;
    }
    ini.endGroup();
}

bool readRigControl(QSettings& ini, ProgramSettings& settings, QStringList& unusable) {
    ini.beginGroup(RigControlGroup);
    // True when the group holds any key, even one whose value is unusable. readProgramSettings()
    // then leaves the older rig control file alone.
    const bool there = !ini.childKeys().isEmpty();
    RigControlSettings& rig = settings.rigControl;
    // Calls store only with a number inside the limits. A missing key is passed over in silence, a
    // bad value is named.
    const auto take = [&](const QString& key, int least, int most, const auto& store) {
        if (!ini.contains(key))
            return;
        if (const std::optional<int> number = numberIn(ini.value(key), least, most))
            store(*number);
        else
            unusable << RigControlGroup + u'/' + key;
    };
    take(QStringLiteral("Enabled"), 0, 1, [&](int value) { rig.enabled = value == 1; });
    // The limits fit quint16, so the cast loses nothing; port 0 is refused.
    take(QStringLiteral("Port"), 1, 65535, [&](int value) { rig.port = static_cast<quint16>(value); });
    take(QStringLiteral("MaxClients"), 1, RigControlSettings::MostClients,
         [&](int value) { rig.maxClients = value; });
    ini.endGroup();
    return there;
}

void readWindow(QSettings& ini, ProgramSettings& settings, QStringList& unusable) {
    ini.beginGroup(WindowGroup);
    // Without this return, a file that has no Window group would be reported as lacking four
    // required values.
    if (ini.childKeys().isEmpty()) {
        ini.endGroup();
        return;
    }
    // The place and size must all be there; whether it was maximised and its page may be left out.
    const auto number = [&](const QString& key, int least, int most, bool required) {
        const std::optional<int> value = numberIn(ini.value(key), least, most);
        if (!value && (required || ini.contains(key)))
            unusable << WindowGroup + u'/' + key;
        return value;
    };
    // Negative places are valid: a screen left of or above the primary one has them.
    const std::optional<int> x = number(QStringLiteral("X"), -FarthestPixel, FarthestPixel, true);
    const std::optional<int> y = number(QStringLiteral("Y"), -FarthestPixel, FarthestPixel, true);
    const std::optional<int> width = number(QStringLiteral("Width"), 1, FarthestPixel, true);
    const std::optional<int> height = number(QStringLiteral("Height"), 1, FarthestPixel, true);
    const std::optional<int> maximised = number(QStringLiteral("Maximised"), 0, 1, false);
    const std::optional<int> tab = number(QStringLiteral("Tab"), 0, 4, false);
    ini.endGroup();
    // The placement is taken whole or not at all. With X, Y and Width there but Height missing,
    // settings.window stays unset and "Window/Height" is named. An unusable Maximised or Tab is
    // named too, but counts as 0 and does not cost the window its place.
    if (x && y && width && height)
        settings.window =
            WindowPlacement{QRect(*x, *y, *width, *height), maximised.value_or(0) == 1, tab.value_or(0)};
}

// The alerts: "AlertChannels=12, 400" and "AlertTalkgroups=000416, 001234". A channel out of range or
// an ID longer than the radio's six characters is left out and named.
void readAlerts(QSettings& ini, ProgramSettings& settings, QStringList& unusable) {
    ini.beginGroup(ActivityGroup);
    // QSettings gives "12, 400" as a list and a lone "12" as a string; toStringList() makes a list
    // of either, and an empty one when the key is missing. Entries are judged singly: "12, 0"
    // keeps channel 12 and names the key for the 0.
    for (const QString& text : ini.value(QStringLiteral("AlertChannels")).toStringList()) {
        const std::optional<int> channel = numberIn(text.trimmed(), 1, ChannelCount);
        if (channel)
            settings.alertChannels << *channel;
        else if (!text.trimmed().isEmpty())
            unusable << ActivityGroup + QStringLiteral("/AlertChannels");
    }
    // The IDs stay text, because as a number "000416" would lose its leading zeros. Only the
    // length is checked here.
    for (const QString& text : ini.value(QStringLiteral("AlertTalkgroups")).toStringList()) {
        const QString id = text.trimmed();
        if (id.size() > 6)
            unusable << ActivityGroup + QStringLiteral("/AlertTalkgroups");
        else if (!id.isEmpty())
            settings.alertTalkgroups << id;
    }
    ini.endGroup();
}

} // namespace

// Gives settings in every case; problem is filled when the file or some of its values could not be
// used. A file state other than Refused and Read leaves the defaults without a complaint.
ProgramSettingsRead readProgramSettings(const QString& directory) {
    ProgramSettingsRead read;
    const QString path = QDir(directory).filePath(ProgramSettings::FileName);
    const QString shownPath = QDir::toNativeSeparators(path);
    const FileContents file = readRegularFile(path, ReadLimit);
    bool rigControlThere = false;
    if (file.state == FileContents::State::Refused) {
        read.problem = QStringLiteral("The settings file %1 was not read (%2): the program starts with its "
                                      "default settings.")
                           .arg(shownPath, file.reason);
    } else if (file.state == FileContents::State::Read) {
        // QSettings reads a file only: it is given a copy of the bytes, so that it never locks or writes
        // the program's own.
        QTemporaryDir aside;
        const QString copy = aside.filePath(ProgramSettings::FileName);
        QFile copyFile(copy);
        // A short write counts as a failure, since a cut-off copy could still parse and pass for
        // the full settings.
        if (!aside.isValid() || !copyFile.open(QIODevice::WriteOnly) ||
            copyFile.write(file.bytes) != file.bytes.size()) {
            read.problem =
                QStringLiteral("The settings file %1 could not be read: no temporary file could be "
                               "written. The program starts with its default settings.")
                    .arg(shownPath);
        } else {
            // Closing flushes the buffered bytes to disk; QSettings opens the copy by its path and
            // might otherwise find it incomplete.
            copyFile.close();
            QSettings ini(copy, QSettings::IniFormat);
            // QSettings reads the file at the first question asked of it; only then does its status tell.
            ini.allKeys();
            if (ini.status() != QSettings::NoError) {
                read.problem = QStringLiteral("The settings file %1 is damaged and was not used: the program "
                                              "starts with its default settings, and a setting changed now "
                                              "replaces the file.")
                                   .arg(shownPath);
            } else {
                QStringList unusable;
                readPorts(ini, read.settings, unusable);
                readQuestions(ini, read.settings, unusable);
                rigControlThere = readRigControl(ini, read.settings, unusable);
                readWindow(ini, read.settings, unusable);
                readAlerts(ini, read.settings, unusable);
                if (!unusable.isEmpty())
                    read.problem =
                        QStringLiteral("Some values in the settings file %1 could not be used (%2): "
                                       "their defaults are used instead.")
                            .arg(shownPath, unusable.join(QStringLiteral(", ")));
            }
        }
    }
    // The older file counts only while the settings file yields no rig control keys, which
    // includes a settings file that is absent, refused or damaged. tookOverRigControl tells the
    // caller where the values came from.
    const QString oldRigControl = QDir(directory).filePath(RigControlSettings::FileName);
    if (!rigControlThere && QFile::exists(oldRigControl)) {
        read.settings.rigControl = readRigControlSettings(oldRigControl);
        read.tookOverRigControl = true;
    }
    return read;
}

// Written as QSettings writes such a file, groups and keys in alphabetical order, so that either can
// read what the other wrote. A device name is quoted, with its quotes and backslashes escaped.
QByteArray programSettingsText(const ProgramSettings& settings) {
    QByteArray text;
    // Groups with nothing to say are left out; reading a file without them gives the defaults
    // again.
    if (!settings.alertChannels.isEmpty() || !settings.alertTalkgroups.isEmpty()) {
        QStringList channels;
        for (const int channel : settings.alertChannels)
            channels << QString::number(channel);
        text += "[" + ActivityGroup.toUtf8() + "]\n";
        if (!channels.isEmpty())
            text += "AlertChannels=" + channels.join(QStringLiteral(", ")).toUtf8() + "\n";
        if (!settings.alertTalkgroups.isEmpty())
            text += "AlertTalkgroups=" + settings.alertTalkgroups.join(QStringLiteral(", ")).toUtf8() + "\n";
        text += "\n";
    }
    if (!settings.portDevices.isEmpty()) {
        text += "[" + PortsGroup.toUtf8() + "]\n";
        for (auto device = settings.portDevices.cbegin(); device != settings.portDevices.cend(); ++device) {
            QByteArray name = device.value().toUtf8();
            // Backslashes must be doubled before the quotes are escaped. a"b becomes a\"b; the
            // other way round, the backslash just added would be doubled and the quote would end
            // the value early. The quotes around the name also keep a comma from splitting it,
            // which readPorts() would refuse.
            name.replace("\\", "\\\\").replace("\"", "\\\"");
            text += QByteArray::number(device.key()) + "=\"" + name + "\"\n";
        }
        text += "\n";
    }
    const TransferQuestions& questions = settings.questions;
    // Only a question switched off is written. One that is on is read back from its missing key,
    // which holds as long as both defaults are true.
    if (!questions.downloadChannels || !questions.uploadChannels) {
        text += "[" + QuestionsGroup.toUtf8() + "]\n";
        if (!questions.downloadChannels)
            text += DownloadQuestion.toUtf8() + "=0\n";
        if (!questions.uploadChannels)
            text += UploadQuestion.toUtf8() + "=0\n";
        text += "\n";
    }
    const RigControlSettings& rig = settings.rigControl;
    // Written even when it holds just defaults: its keys make readRigControl() return true, so the
    // older rig control file is not taken over again at the next start.
    text += "[" + RigControlGroup.toUtf8() + "]\nEnabled=" + QByteArray::number(rig.enabled ? 1 : 0) +
            "\nMaxClients=" + QByteArray::number(rig.maxClients) + "\nPort=" + QByteArray::number(rig.port) +
            "\n";
    if (settings.window) {
        const WindowPlacement& window = *settings.window;
        text += "\n[" + WindowGroup.toUtf8() + "]\nHeight=" + QByteArray::number(window.geometry.height()) +
                "\nMaximised=" + QByteArray::number(window.maximised ? 1 : 0) +
                "\nTab=" + QByteArray::number(window.tab) +
                "\nWidth=" + QByteArray::number(window.geometry.width()) +
                "\nX=" + QByteArray::number(window.geometry.x()) +
                "\nY=" + QByteArray::number(window.geometry.y()) + "\n";
    }
    return text;
}

// Returns an empty text on success, otherwise a sentence for the user. The file is made from
// settings alone, so keys the readers do not know, comments and values they could not use are gone
// after the first write.
QString writeProgramSettings(const QString& directory, const ProgramSettings& settings) {
    const QString path = QDir(directory).filePath(ProgramSettings::FileName);
    if (const QString failure = replaceFile(path, programSettingsText(settings)); !failure.isEmpty())
        return QStringLiteral("The settings could not be stored in %1: %2.")
            .arg(QDir::toNativeSeparators(path), failure);
    return {};
}

} // namespace scanwright
