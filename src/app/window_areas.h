#pragma once

#include <functional>

class QAbstractItemView;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QScrollBar;
class QSpinBox;
class QString;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace scanwright {

class CaptionButton;
class DeviceChoiceList;
class DisplayField;
class FindBar;
class FrontPanel;

// What each binder reaches of the main window: the controls of its own area, and a control of another
// area only as const, to read it or hear its signals. MainWindow hands each binder its area and keeps
// the controls themselves private, so a binder cannot write what another area shows. `window` is the
// main window as the parent of the dialogs an area opens.

// The radio's display and keys, the columns either side of it that tune, go to a channel and switch
// every bank or channel on, and what the display shows elsewhere: the mode and delay panels, the
// auto-mode indicator, the bank name's caption on the SetUp page and the window's caption.
struct FrontPanelArea {
    QWidget* window;
    FrontPanel* frontPanel;
    CaptionButton* tuneFrequencyButton;
    QLineEdit* tuneFrequencyField;
    CaptionButton* gotoChannelButton;
    QLineEdit* gotoChannelField;
    CaptionButton* allBanksOnButton;
    CaptionButton* unlockAllChannelsButton;
    DisplayField* autoModeIndicator;
    DisplayField* delayLockoutPanel;
    DisplayField* modePanel;
    QLabel* bankNameHeading;
    const QAbstractItemView* channelGrid; // a double click sets the radio on the channel
};

// The channel editor, its list and its buttons on the "Frequencies" page.
struct ChannelEditorArea {
    QLineEdit* channelNumberField;
    QLineEdit* channelBankField;
    QLineEdit* channelFrequencyField;
    QLineEdit* channelCallSignField;
    QComboBox* channelTypeList;
    QLineEdit* channelDescriptionField;
    QScrollBar* channelStepper;
    QTableView* channelGrid;
    FindBar* channelFindBar;
    CaptionButton* updateChannelButton;
    CaptionButton* deleteChannelButton;
    CaptionButton* saveChannelFileButton;
    CaptionButton* newChannelFileButton;
    CaptionButton* printChannelsButton;
    CaptionButton* gotoRecordButton;
    QLineEdit* gotoRecordField;
    const QLineEdit* gotoChannelField; // Print starts its report at the channel typed there
    // Save File and New File leave the "Transfer ID's" frame's trunk list empty with the editor.
    std::function<void()> clearRadioTrunkList;
};

// The trunk ID editor, its list and its buttons on the "Trunk ID's" page.
struct TrunkIdEditorArea {
    QLineEdit* trunkIdRecordField;
    QLineEdit* trunkIdServiceField;
    QLineEdit* trunkIdField;
    QScrollBar* trunkIdStepper;
    QTableView* trunkIdGrid;
    CaptionButton* updateTrunkIdButton;
    CaptionButton* deleteTrunkIdButton;
    CaptionButton* saveTrunkIdFileButton;
};

// The bank editor in the SetUp page's "Bank Data" frame.
struct BankEditorArea {
    QLineEdit* bankNumberField;
    QLineEdit* bankNameField;
    QComboBox* bankTypeList;
    CaptionButton* updateBankButton;
    QTableView* bankGrid;
};

// The three editors, and Exit, which closes the window so that unsaved lists are asked about first.
struct EditorsArea {
    QWidget* window;
    QAction* exitAction;
    ChannelEditorArea channels;
    TrunkIdEditorArea trunkIds;
    BankEditorArea banks;
};

// Upload and download of channels and trunk IDs, the priority channel, Compare with Radio and Upload
// Changes.
struct TransfersArea {
    QWidget* window;
    CaptionButton* uploadChannelsButton;
    CaptionButton* downloadChannelsButton;
    CaptionButton* compareWithRadioButton;
    CaptionButton* uploadChangesButton;
    QLineEdit* transferStartRecordField;
    QComboBox* radioTrunkList;
    CaptionButton* uploadTrunkIdsButton;
    CaptionButton* downloadTrunkIdsButton;
    QLineEdit* priorityChannelField;
    QLineEdit* priorityBankField;
    CaptionButton* applyPriorityButton;
    // A channel download leaves the radio's lower search limit in the Search page's lower limit field,
    // as the user would type it.
    std::function<void(const QString& typedFrequency)> showLowerSearchLimit;
};

// The "Search" page and the auto mode button.
struct SearchesArea {
    QWidget* window;
    CaptionButton* autoModeButton;
    QLineEdit* upperLimitField;
    QLineEdit* lowerLimitField;
    CaptionButton* manualSearchButton;
    QComboBox* serviceBandList;
    CaptionButton* serviceSearchButton;
    QListView* frequencyHitList;
    CaptionButton* saveFrequencyHitsButton;
    CaptionButton* clearFrequencyHitsButton;
    QToolButton* stepUpButton;
    QToolButton* stepDownButton;
    CaptionButton* frequencyLockOutButton;
    CaptionButton* frequencyHoldButton;
    QListView* idHitList;
    CaptionButton* idSearchButton;
    CaptionButton* clearIdHitsButton;
    CaptionButton* saveIdHitsButton;
    CaptionButton* idResumeButton;
    CaptionButton* idHoldButton;
    CaptionButton* idTrunkButton;
    CaptionButton* exportHitLogButton;
};

// The channel list to and from the CSV memory format of other radio software.
struct CsvArea {
    QWidget* window;
    CaptionButton* exportCsvButton;
    CaptionButton* importCsvButton;
};

// Whether rig-control programs may tune the radio, on which port, and whether the program listens.
struct RigControlArea {
    QCheckBox* rigControlBox;
    QSpinBox* rigControlPortBox;
    QLabel* rigControlState;
};

// The port settings of the SetUp page, Radio ▸ Connect, the radio panel of the status line, and the
// window's place and page as the program keeps them.
struct SetUpArea {
    QWidget* window;
    QTabWidget* pageTabs;
    QComboBox* portList;
    QComboBox* speedList;
    CaptionButton* applyPortButton;
    DeviceChoiceList* portDeviceList;
    QAction* connectAction;
    DisplayField* radioPanel;
};

// The welcome window's way in: Help ▸ Welcome.
struct WelcomeArea {
    QWidget* window;
    QAction* welcomeAction;
};

// What the Edit menu works on: the page shown and the two lists it edits.
struct ListEditingArea {
    QTabWidget* pageTabs;
    QTableView* channelGrid;
    QTableView* trunkIdGrid;
    QMenu* editMenu;
};

} // namespace scanwright
