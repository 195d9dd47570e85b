#pragma once

#include "app/window_areas.h"

#include <QMainWindow>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;

namespace scanwright {

class ActivityPage;
class CaptionButton;
class ClockStatusBar;
class DeviceChoiceList;
class DisplayField;
class FindBar;
class FrontPanel;
class HelpWindow;
class MessageLog;
class MessagesWindow;

// The main window (Form1): the radio's front panel above four tab pages, the buttons either
// side of the panel and the status line below. It only builds and shows the controls; the
// program's operations reach the controls through the areas it hands to their binders. Each control
// keeps its program name as its object name (tuneFrequencyButton is Command27), by which tests and
// screen readers find it; a comment gives the caption where the member's name does not tell it.
//
// The window can be resized and maximised: the front panel grows with the width and keeps its
// shape, and the tab pages take the rest, their lists growing with them. At its smallest the
// window shows everything where the twip layout puts it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Fills the six choice lists with their entries and shows each list's first entry.
    void fillChoiceLists();

    // The tab page shown, 0 ("Frequencies") to 3 ("SetUp"); a number outside them is ignored.
    int currentPage() const;
    void setCurrentPage(int page);

    // Shows a warning in a message box that waits for the user without holding up the program. A
    // warning of the same text that still shows is brought to the front instead of shown twice.
    // The warning is kept in the messages.
    void showWarning(const QString& text);

    // Read Help: the help text of the data folder, or the installed one, in the help window.
    void showHelp(const QString& dataDirectory);
    // The help window once Read Help has opened it, nullptr before.
    HelpWindow* helpWindow() const { return helpView; }

    // Every message the status bar showed and every warning, with its time (the last 200).
    MessageLog& messages() { return *messageLog; }
    // Opens the "Messages" window, or brings it to the front.
    void showMessages();
    // The "Messages" window once it has been opened, nullptr before.
    MessagesWindow* messagesWindow() const { return messagesView; }

    // Each binder's area of the window (window_areas.h): its own controls, and what it only reads or
    // hears of another area as const.
    FrontPanelArea frontPanelArea();
    EditorsArea editorsArea();
    TransfersArea transfersArea();
    SearchesArea searchesArea();
    CsvArea csvArea();
    RigControlArea rigControlArea();
    SetUpArea setUpArea();
    WelcomeArea welcomeArea();
    ListEditingArea listEditingArea();
    ActivityPage& activity() { return *activityPage; }
    // The status line's message room, where the status reporter says what happened.
    ClockStatusBar& statusLine() { return *clockStatusBar; }
    // Radio ▸ Connect is offered while the line is not open.
    void offerConnect(bool offered);

signals:
    // Help ▸ About Scanwright and Help ▸ Read Help.
    void aboutAsked();
    void readHelpAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A menu opened or closed sends an empty status tip, which would take away the message shown (the
    // first start's note among them): only a tip that shows is taken away.
    bool event(QEvent* event) override;

private:
    void createMenus();
    void createSideColumns(QWidget* area);
    void createFrontPanel(QWidget* area);
    void createStatusLine();
    QWidget* createFrequenciesPage();
    QWidget* createTrunkIdsPage();
    QWidget* createSearchPage();
    QWidget* createSetUpPage();
    // The controls for working with other radio software (main_window_interop.cpp).
    void addCsvButtons(QWidget* frequenciesPage);
    void addSyncButtons(QWidget* frequenciesPage);
    void addRigControlSetting(QWidget* setUpPage);
    // The window's layout as it grows (main_window_layout.cpp): the controls above the tab pages
    // placed for the area's size, the pages' controls following their pages, the keyboard's way
    // through the controls.
    void arrangeArea();
    void letPagesGrow();
    void orderTabStops();
    void bindKeys();

    // Menus.
    QAction* exitAction;         // "E&xit", Ctrl+Q
    QMenu* editMenu;             // "&Edit"
    QAction* findAction;         // "&Find", Ctrl+F: the find bar over the channel list
    QMenu* legendMenu;           // "&Legend"
    QMenu* viewMenu;             // "&View"
    QAction* messagesAction;     // "Messages"
    QMenu* radioMenu;            // "&Radio"
    QAction* connectAction;      // "&Connect": opens the radio's line (while it is not open)
    QMenu* helpMenu;             // "&Help"
    QAction* readHelpAction;     // "&Read Help"
    QAction* welcomeAction;      // "&Welcome": the welcome window of the first start
    QAction* aboutAction;        // "&About Scanwright"
    QAction* saveChannelsAction; // Ctrl+S: Save File on the "Frequencies" page

    // Left of the front panel.
    CaptionButton* tuneFrequencyButton;
    QLineEdit* tuneFrequencyField; // MHz
    CaptionButton* autoModeButton;
    DisplayField* autoModeIndicator;
    CaptionButton* gotoChannelButton;
    QLineEdit* gotoChannelField;

    // Right of the front panel.
    CaptionButton* uploadChannelsButton;
    CaptionButton* downloadChannelsButton;
    CaptionButton* allBanksOnButton; // "Turn On All Banks"
    CaptionButton* unlockAllChannelsButton;

    // The radio's display and keys.
    FrontPanel* frontPanel;

    QTabWidget* pageTabs;
    ActivityPage* activityPage;

    // "Frequencies" page: the channel editor and the channel list.
    QLineEdit* channelNumberField;      // "Chan:"
    QLineEdit* channelBankField;        // "Bank:" (read-only)
    QLineEdit* channelFrequencyField;   // "Frequency:"
    QLineEdit* channelCallSignField;    // "Callsign:"
    QComboBox* channelTypeList;         // "Type:"
    QLineEdit* channelDescriptionField; // "Description:"
    QScrollBar* channelStepper;         // steps through the records
    CaptionButton* updateChannelButton;
    CaptionButton* deleteChannelButton;
    CaptionButton* saveChannelFileButton;
    CaptionButton* newChannelFileButton;
    CaptionButton* printChannelsButton;
    CaptionButton* gotoRecordButton; // "Goto"
    QLineEdit* gotoRecordField;
    QLabel* channelListHint;
    QTableView* channelGrid;
    FindBar* channelFindBar;               // over the bottom of the channel list, shown by Find
    CaptionButton* exportCsvButton;        // "Export CSV…"
    CaptionButton* importCsvButton;        // "Import CSV…"
    CaptionButton* compareWithRadioButton; // "Compare with Radio"
    CaptionButton* uploadChangesButton;    // "Upload Changes": only the channels the radio holds otherwise

    // "Trunk ID's" page: the trunk ID editor, the list and the transfer frame.
    QLineEdit* trunkIdRecordField;  // "Rec:"
    QLineEdit* trunkIdServiceField; // "Service:"
    QLineEdit* trunkIdField;        // "ID:"
    QScrollBar* trunkIdStepper;     // steps through the records
    CaptionButton* updateTrunkIdButton;
    CaptionButton* deleteTrunkIdButton;
    CaptionButton* saveTrunkIdFileButton;
    QTableView* trunkIdGrid;
    QGroupBox* transferIdsFrame;         // "Transfer ID's"
    QLineEdit* transferStartRecordField; // "Starting at Record No."
    QComboBox* radioTrunkList;           // "Select Trunk List": which of the radio's lists, A to E
    CaptionButton* uploadTrunkIdsButton;
    CaptionButton* downloadTrunkIdsButton;
    QLabel* transferHint;

    // "Search" page.
    QGroupBox* manualSearchFrame;
    QLineEdit* upperLimitField;
    QLineEdit* lowerLimitField;
    CaptionButton* manualSearchButton;
    QGroupBox* serviceSearchFrame;
    QComboBox* serviceBandList;
    CaptionButton* serviceSearchButton;
    QGroupBox* frequencySearchFrame;
    QListView* frequencyHitList;
    CaptionButton* saveFrequencyHitsButton;
    CaptionButton* clearFrequencyHitsButton;
    QToolButton* stepUpButton;
    QToolButton* stepDownButton;
    CaptionButton* frequencyLockOutButton;
    CaptionButton* frequencyHoldButton;
    QGroupBox* idSearchFrame;
    QListView* idHitList;
    CaptionButton* idSearchButton;
    CaptionButton* clearIdHitsButton;
    CaptionButton* saveIdHitsButton;
    CaptionButton* idResumeButton;
    CaptionButton* idHoldButton;
    CaptionButton* idTrunkButton;      // "TRUNK"
    CaptionButton* exportHitLogButton; // "Export Hit Log...": the log of every hit as CSV

    // "SetUp" page.
    QComboBox* portList;  // "Com Port"
    QComboBox* speedList; // "Com Speed"
    CaptionButton* applyPortButton;
    DeviceChoiceList* portDeviceList; // "Device": the serial device the port number uses
    QLineEdit* priorityChannelField;  // "Set Priority on Channel:"
    QLineEdit* priorityBankField;     // "On Bank No.:"
    CaptionButton* applyPriorityButton;
    QCheckBox* rigControlBox;    // "Allow rig control on port"
    QSpinBox* rigControlPortBox; // the port, 4532 unless changed
    QLabel* rigControlState;     // whether the program listens, and where
    QLabel* trunkTypeNote;
    QGroupBox* bankDataFrame;
    QLineEdit* bankNumberField; // "Bank"
    QLineEdit* bankNameField;   // "Bank Name"
    QLabel* bankNameHeading;    // the caption above bankNameField, set from the display
    QComboBox* bankTypeList;    // "Type"
    CaptionButton* updateBankButton;
    QTableView* bankGrid;

    // Bottom line.
    ClockStatusBar* clockStatusBar;
    DisplayField* delayLockoutPanel;
    DisplayField* modePanel;
    DisplayField* radioPanel; // whether the radio answers, its tool tip what to check when it does not

    MessageLog* messageLog;
    MessagesWindow* messagesView = nullptr;
    HelpWindow* helpView = nullptr;
    QString tipShown; // the status tip in the status bar, "" when none
};

} // namespace scanwright
