/*
 * Drives the welcome window, from which the user connects a radio, starts the simulated one or
 * copies the sample lists into the data folder. show() builds the window when there is none and
 * refreshes its devices, hint and buttons each time. Both ways of connecting go through the
 * settings binder and then look at the session, closing the window only if the line is open.
 * Copying the samples depends on samplesProblem(), which also decides whether their button is
 * enabled.
 */
#include "app/welcome_binder.h"

#include "app/control_gate.h"
#include "app/device_choice_list.h"
#include "app/program_files.h"
#include "app/settings_binder.h"
#include "app/status_reporter.h"
#include "app/welcome_window.h"
#include "app/window_areas.h"
#include "db/data_store.h"
#include "db/file_access.h"
#include "link/port_access.h"
#include "link/port_names.h"
#include "radio/radio_session.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace scanwright {

namespace {

// Far larger than the sample lists; a larger file is not one of them.
constexpr qint64 LargestSampleFile = 4 * 1024 * 1024;

} // namespace

// The same names serve in both folders, and the checks, the reading and the writing all follow
// this order.
const QStringList WelcomeBinder::SampleFiles = {QStringLiteral("Bank.dat"), QStringLiteral("Pro2052.scb"),
                                                QStringLiteral("Pro2052.tkb")};

WelcomeBinder::WelcomeBinder(const WelcomeArea& area, Database& data, const RadioSession& session,
                             SettingsBinder& settings, const ControlGate& gate, StatusReporter& status,
                             std::function<void()> forgetEditSteps)
    : mainWindow(area.window)
    , data(data)
    , session(session)
    , settings(settings)
    , gate(gate)
    , status(status)
    , forgetEditSteps(std::move(forgetEditSteps))
    , samplesFolder(installedSamplesFolder()) {
    // The lambda drops the checked flag that triggered() carries, so show() runs without a note.
    connect(area.welcomeAction, &QAction::triggered, this, [this] { show(); });
}

WelcomeBinder::~WelcomeBinder() = default;

void WelcomeBinder::show(const QString& note) {
    // The signals are connected only when the window is made, so showing it again does not connect
    // them twice.
    if (!welcome) {
        welcome = new WelcomeWindow(mainWindow);
        connect(welcome->deviceList, &QComboBox::currentIndexChanged, this,
                &WelcomeBinder::showPermissionHint);
        connect(welcome, &WelcomeWindow::connectAsked, this, &WelcomeBinder::connectRadio);
        connect(welcome, &WelcomeWindow::simulateAsked, this, &WelcomeBinder::trySimulatedRadio);
        connect(welcome, &WelcomeWindow::samplesAsked, this, [this] {
            if (const QString problem = startFromSamples(); !problem.isEmpty())
                status.warn(problem);
        });
    }
    if (!note.isEmpty())
        welcome->showNote(note);
    fillDevices();
    // Worked out at each showing, because the folder and the lists may have changed since the last
    // one.
    const QString problem = samplesProblem();
    welcome->samplesButton->setEnabled(problem.isEmpty());
    welcome->samplesState->setText(problem);
    welcome->samplesState->setVisible(!problem.isEmpty());
    // trySimulatedRadio() calls the starter without testing it, so the button is enabled only when
    // one is set.
    welcome->simulateButton->setEnabled(static_cast<bool>(startSimulator));
    welcome->show();
    welcome->raise();
    welcome->activateWindow();
}

// The devices the SetUp page offers, as it offers them now.
void WelcomeBinder::fillDevices() {
    // Refreshes the SetUp page's list first, since the loop below copies from it.
    settings.showPortDevices();
    const DeviceChoiceList& offered = settings.portDevices();
    QComboBox& list = *welcome->deviceList;
    list.clear();
    for (int item = 0; item < offered.count(); ++item) {
        list.addItem(offered.itemText(item), offered.itemData(item));
        list.setItemData(item, offered.itemData(item, Qt::ToolTipRole), Qt::ToolTipRole);
    }
    list.setCurrentIndex(offered.currentIndex());
    // The environment names the device (the simulated radio): there is nothing to choose.
    list.setEnabled(offered.isEnabled());
    // currentIndexChanged is silent when the index stays the same, as with an empty list at the
    // first showing, so the hint is also set directly.
    showPermissionHint();
}

void WelcomeBinder::showPermissionHint() {
    // An item without a device path of its own stands for the port number in the settings, which
    // is turned into a path here.
    const QString kept = welcome->deviceList->currentData().toString();
    const QString path = kept.isEmpty() ? devicePathForPort(settings.portSettings().port) : kept;
    const OpenFailure failure = openFailureOf(path);
    // Any result other than a denied permission clears the text, so the hint for a device chosen
    // earlier does not linger.
    welcome->permissionHint->setText(
        failure == OpenFailure::PermissionDenied ? openFailureHint(failure, ownerGroupOf(path)) : QString());
}

void WelcomeBinder::connectRadio(const QString& device) {
    settings.applyDevice(device);
    // When the line did not open, the window stays for another choice.
    if (session.isOpen())
        welcome->close();
}

void WelcomeBinder::trySimulatedRadio() {
    // The starter returns an empty string on success, otherwise the reason it failed.
    if (const QString failure = startSimulator(); !failure.isEmpty()) {
        status.warn(QStringLiteral("The simulated radio could not be started: %1").arg(failure));
        return;
    }
    // The environment now names the simulated radio's device for both port numbers.
    settings.showPortDevices();
    settings.applyPortSettings();
    if (session.isOpen()) {
        status.say(QStringLiteral("The simulated radio answers on %1 until the program ends.")
                       .arg(session.devicePath()));
        welcome->close();
    }
}

// Returns the first reason against copying the samples, or an empty string when there is none. It
// changes nothing itself, so show() can call it just to set the button and its text.
QString WelcomeBinder::samplesProblem() const {
    if (gate.isReadOnly())
        return QStringLiteral("Another program holds the data folder: nothing is copied into it.");
    if (data.channelsModified() || data.trunkIdsModified())
        return QStringLiteral(
            "The lists hold changes that are not saved: the sample lists would replace them.");
    for (const QString& name : SampleFiles) {
        const QString there = QDir(data.directory()).filePath(name);
        // exists() follows a link and is false when the target is gone. If Bank.dat is a link to a
        // removed file, only isSymLink() notices that the name is taken.
        if (QFileInfo::exists(there) || QFileInfo(there).isSymLink())
            return QStringLiteral(
                       "The data folder already holds %1: the sample lists are not copied over it.")
                .arg(name);
    }
    // isFile() is also false for a folder of that name, which is then reported as missing.
    for (const QString& name : SampleFiles)
        if (!QFileInfo(QDir(samplesFolder).filePath(name)).isFile())
            return QStringLiteral("The sample lists are not installed (%1 is missing).")
                .arg(QDir::toNativeSeparators(QDir(samplesFolder).filePath(name)));
    return {};
}

QString WelcomeBinder::startFromSamples() {
    // Checked again because things may have changed since the button was enabled.
    if (const QString problem = samplesProblem(); !problem.isEmpty())
        return problem;
    // Every file is read before any is written, so a sample that cannot be read leaves the folder as it was.
    QList<QByteArray> contents;
    for (const QString& name : SampleFiles) {
        const QString from = QDir(samplesFolder).filePath(name);
        // The size limit bounds what is read into memory; any state but Read ends the copy here,
        // before the first write.
        const FileContents file = readRegularFile(from, LargestSampleFile);
        if (file.state != FileContents::State::Read)
            return notReadText(QStringLiteral("The sample list"), from, file);
        contents << file.bytes;
    }
    // contents[i] belongs to SampleFiles[i], as the loop above appended one entry for each name in
    // order.
    for (qsizetype i = 0; i < SampleFiles.size(); ++i) {
        const QString to = QDir(data.directory()).filePath(SampleFiles[i]);
        if (const QString failure = replaceFile(to, contents[i]); !failure.isEmpty())
            return QStringLiteral("The sample list could not be copied to %1: %2.")
                .arg(QDir::toNativeSeparators(to), failure);
    }
    // Loading waits until all three files are written, so a failed copy leaves the lists in memory
    // as they were.
    data.loadBankFile();
    data.loadChannelFile();
    data.loadTrunkIdFile();
    // The steps of editing before were made on other lists.
    forgetEditSteps();
    status.say(QStringLiteral("The sample lists are in %1: Pro2052.scb, Bank.dat and Pro2052.tkb.")
                   .arg(QDir::toNativeSeparators(data.directory())));
    // There may be no window to update. With the copies in place samplesProblem() finds the names
    // taken, and its text explains why the button is now disabled.
    if (welcome) {
        welcome->samplesButton->setEnabled(false);
        welcome->samplesState->setText(samplesProblem());
        welcome->samplesState->show();
    }
    return {};
}

} // namespace scanwright
