/*
 * Builds the welcome dialog in its constructor out of one framed group for each way to begin: the
 * explanation first, then rows that belong to that choice, then the button at the right. Clicks on
 * those buttons leave as the three signals; the dialog opens no device and copies no file itself.
 * The device list, the permission hint and the samples state start empty and are public members
 * for the owner to fill. The note goes through showNote, which also decides whether it is visible.
 */
#include "app/welcome_window.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scanwright {

namespace {

// Plain text is set because a label left at Qt's default format would draw text that looks like
// HTML as rich text.
QLabel* wrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The frame gets a vertical layout with the explanation at index 0 and the button row at index 1.
// The constructor depends on both the layout's type and these positions when it inserts more rows.
QGroupBox* choiceFrame(const QString& title, const QString& explanation, QPushButton* button,
                       QWidget* parent) {
    auto* frame = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(wrappedLabel(explanation, frame));
    // The choice buttons are created without a parent; from here on the frame owns them.
    button->setParent(frame);
    // The ampersand only marks the shortcut letter, so "&Connect the radio" is announced as
    // "Connect the radio".
    button->setAccessibleName(button->text().remove(u'&'));
    // Push buttons in a dialog are auto-default, so without this Enter pressed elsewhere in the
    // window could start a choice.
    button->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button);
    layout->addLayout(row);
    return frame;
}

} // namespace

WelcomeWindow::WelcomeWindow(QWidget* parent)
    : QDialog(parent)
    , noteLabel(new QLabel(this))
    , deviceList(new QComboBox(this))
    , permissionHint(new QLabel(this))
    , connectButton(new QPushButton(QStringLiteral("&Connect the radio")))
    , simulateButton(new QPushButton(QStringLiteral("&Try it with the simulated radio")))
    , samplesButton(new QPushButton(QStringLiteral("&Start from the sample channel list")))
    , samplesState(new QLabel(this))
    , closeButton(new QPushButton(QStringLiteral("Close"), this)) {
    setObjectName(QStringLiteral("welcomeWindow"));
    setWindowTitle(QStringLiteral("Welcome to Scanwright"));
    setAccessibleName(windowTitle());
    // Replaces the dialog window type that QDialog sets by that of an ordinary window. Changing
    // the flags hides a widget already on screen, so it belongs in the construction.
    setWindowFlags(Qt::Window);

    auto* heading = new QLabel(QStringLiteral("Welcome to Scanwright"), this);
    // The window's font may be set in pixels or in points.
    QFont large = heading->font();
    // pixelSize() is -1 for a font set in points. Both branches enlarge by 1.4: 15 pixels become
    // 21, 10 points become 14. The multiplication comes first because 7 / 5 alone is 1 in
    // integers.
    if (large.pixelSize() > 0)
        large.setPixelSize(large.pixelSize() * 7 / 5);
    else
        large.setPointSizeF(large.pointSizeF() * 1.4);
    large.setBold(true);
    heading->setFont(large);
    auto* intro = wrappedLabel(
        QStringLiteral("Scanwright keeps the PRO-2052's 1000 channels, 20 banks and 1000 trunk IDs on this "
                       "computer and controls the radio from its front panel. Choose how to begin; Help, "
                       "Welcome brings this window back."),
        this);
    noteLabel->setObjectName(QStringLiteral("welcomeNote"));
    noteLabel->setWordWrap(true);
    noteLabel->setTextFormat(Qt::PlainText);
    noteLabel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    noteLabel->setMargin(6);
    // A child hidden explicitly stays hidden when the window is shown, so no empty sunken frame
    // appears before showNote has a text.
    noteLabel->hide();

    connectButton->setObjectName(QStringLiteral("welcomeConnect"));
    QGroupBox* connectFrame = choiceFrame(
        QStringLiteral("Connect the radio"),
        QStringLiteral(
            "1. Plug the radio's cable into the computer (a USB serial adapter works).\n"
            "2. Put the radio in its remote mode: press and hold its Remote button for 2 seconds.\n"
            "3. Choose the device the cable is on and press Connect the radio. The SetUp page "
            "keeps the choice for port 1."),
        connectButton, this);
    deviceList->setObjectName(QStringLiteral("welcomeDeviceList"));
    deviceList->setParent(connectFrame);
    auto* deviceLabel = new QLabel(QStringLiteral("&Device:"), connectFrame);
    // The buddy makes the label's shortcut, Alt+D, move the focus to the list.
    deviceLabel->setBuddy(deviceList);
    deviceList->setAccessibleName(QStringLiteral("Device"));
    permissionHint->setObjectName(QStringLiteral("welcomePermissionHint"));
    permissionHint->setParent(connectFrame);
    permissionHint->setWordWrap(true);
    permissionHint->setTextFormat(Qt::PlainText);
    permissionHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* deviceRow = new QHBoxLayout;
    deviceRow->addWidget(deviceLabel);
    deviceRow->addWidget(deviceList, 1);
    // The cast holds because choiceFrame installs a QVBoxLayout. After the two insertions the
    // order is explanation 0, device row 1, hint 2, button row 3; a change of the rows in
    // choiceFrame has to be followed here.
    auto* connectLayout = static_cast<QVBoxLayout*>(connectFrame->layout());
    connectLayout->insertLayout(1, deviceRow);
    connectLayout->insertWidget(2, permissionHint);

    simulateButton->setObjectName(QStringLiteral("welcomeSimulate"));
    QGroupBox* simulateFrame = choiceFrame(
        QStringLiteral("No radio at hand"),
        QStringLiteral("The simulated radio answers as the PRO-2052 does, so every page can be tried: the "
                       "front panel, uploads and downloads, searches. It runs until the program ends, as "
                       "scanwright --simulate starts it."),
        simulateButton, this);

    samplesButton->setObjectName(QStringLiteral("welcomeSamples"));
    QGroupBox* samplesFrame = choiceFrame(
        QStringLiteral("Sample lists"),
        QStringLiteral("A made-up list of channels, bank names and trunk IDs to try the pages with, copied "
                       "into the data folder (Pro2052.scb, Bank.dat, Pro2052.tkb)."),
        samplesButton, this);
    samplesState->setObjectName(QStringLiteral("welcomeSamplesState"));
    samplesState->setParent(samplesFrame);
    samplesState->setWordWrap(true);
    samplesState->setTextFormat(Qt::PlainText);
    // Index 1 puts the state between the explanation and the button row.
    static_cast<QVBoxLayout*>(samplesFrame->layout())->insertWidget(1, samplesState);

    closeButton->setObjectName(QStringLiteral("welcomeClose"));
    closeButton->setAccessibleName(closeButton->text());
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(intro);
    layout->addWidget(noteLabel);
    layout->addWidget(connectFrame);
    layout->addWidget(simulateFrame);
    layout->addWidget(samplesFrame);
    layout->addStretch(1);
    layout->addLayout(closeRow);

    // The item data is read at the click, so the signal carries the device selected at that
    // moment, or an empty string when the list has no selection.
    connect(connectButton, &QPushButton::clicked, this,
            [this] { emit connectAsked(deviceList->currentData().toString()); });
    connect(simulateButton, &QPushButton::clicked, this, &WelcomeWindow::simulateAsked);
    connect(samplesButton, &QPushButton::clicked, this, &WelcomeWindow::samplesAsked);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // Measured in the window's own font, so the width grows with the font and the wrapped texts
    // keep a readable line length.
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(70, u'x')));
}

void WelcomeWindow::showNote(const QString& note) {
    noteLabel->setText(note);
    noteLabel->setVisible(!note.isEmpty());
}

} // namespace scanwright
