#pragma once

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

class CaptionButton;
class ClockStatusBar;
class DeviceChoiceList;
class DisplayField;
class FrontPanel;

// The main window (Form1): the radio's front panel above four tab pages, the buttons either
// side of the panel and the status line below. It only builds and shows the controls; the
// program's operations are connected to the public members. Each control keeps its program name
// as its object name (tuneFrequencyButton is Command27); a comment gives the caption where the
// member's name does not tell it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Fills the six choice lists with their entries and shows each list's first entry.
    void fillChoiceLists();

    // Menus.
    QAction* exitAction;     // "&Exit"
    QMenu* legendMenu;       // "&Legend"
    QMenu* helpMenu;         // "&Help"
    QAction* readHelpAction; // "&Read Help"
    QAction* aboutAction;    // "&About Scanwright"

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
    void showHelp();
};

} // namespace scanwright
