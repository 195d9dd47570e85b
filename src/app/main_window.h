#pragma once

#include <QMainWindow>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollBar;
class QTabWidget;
class QTableView;
class QToolButton;

namespace scanwright {

class CaptionButton;
class ClockStatusBar;
class DisplayField;
class FrontPanel;
class RadioKey;

// The main window (Form1): the radio's front panel above four tab pages, the buttons either
// side of the panel and the status line below. It only builds and shows the controls; the
// program's operations are connected to the public members, which carry the controls' program
// names (objectName Command27 is member command27).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Fills the six choice lists with their entries and shows each list's first entry.
    void fillChoiceLists();

    // Menus.
    QAction* mnuExt;      // "&Exit"
    QMenu* legendMenu;    // "&Legend"
    QAction* readhelpmnu; // "&Read Help"

    // Left of the front panel.
    CaptionButton* command27; // "Tune Frequency"
    QLineEdit* text19;        // frequency to tune, MHz
    CaptionButton* command17; // "Auto Mode"
    DisplayField* text25;     // auto mode indicator
    CaptionButton* command26; // "Goto Channel"
    QLineEdit* text6;         // channel to go to

    // Right of the front panel.
    CaptionButton* command14; // "Upload Channels"
    CaptionButton* command13; // "Download Channels"
    CaptionButton* command10; // "Turn On All Banks"
    CaptionButton* command9;  // "Unlock All Channels"

    // The front panel and, for convenience, its display fields and keys.
    FrontPanel* frame3;
    DisplayField* text7;
    DisplayField* text8;
    DisplayField* text10;
    DisplayField* text20;
    RadioKey* ssPanel1;
    RadioKey* ssPanel2;
    RadioKey* ssPanel3;
    RadioKey* ssPanel4;
    RadioKey* ssPanel5;
    RadioKey* ssPanel6;
    RadioKey* ssPanel7;
    RadioKey* ssPanel8;
    RadioKey* ssPanel9;
    RadioKey* ssPanel10;
    RadioKey* ssPanel11;
    RadioKey* ssPanel12;
    RadioKey* ssPanel13;
    RadioKey* ssPanel14;
    RadioKey* ssPanel15;
    RadioKey* ssPanel16;
    RadioKey* ssPanel17;
    RadioKey* ssPanel18;
    RadioKey* ssPanel19;
    RadioKey* ssPanel20;
    RadioKey* ssPanel21;
    RadioKey* ssPanel22;
    RadioKey* ssPanel23;
    RadioKey* ssPanel24;
    // The indicator of bank 1..20 (Label37, Label47..Label65), nullptr for any other number.
    DisplayField* bankIndicator(int bank) const;

    QTabWidget* ssTab1;

    // "Frequencies" page: the channel editor and the channel list.
    QLineEdit* text1;        // "Chan:"
    QLineEdit* text2;        // "Bank:" (read-only)
    QLineEdit* text3;        // "Frequency:"
    QLineEdit* text4;        // "Callsign:"
    QComboBox* combo1;       // "Type:"
    QLineEdit* text5;        // "Description:"
    QScrollBar* hScroll1;    // record stepper
    CaptionButton* command5; // "Update"
    CaptionButton* command3; // "Delete"
    CaptionButton* command2; // "Save File"
    CaptionButton* command8; // "New File"
    CaptionButton* command4; // "Print"
    CaptionButton* command7; // "Goto"
    QLineEdit* text17;       // record to go to
    QLabel* label76;         // the list's hint
    QTableView* grid1;       // channel list

    // "Trunk ID's" page: the trunk ID editor, the list and the transfer frame.
    QLineEdit* text18;        // "Rec:"
    QLineEdit* text14;        // "Service:"
    QLineEdit* text16;        // "ID:"
    QScrollBar* hScroll2;     // record stepper
    CaptionButton* command24; // "Update"
    CaptionButton* command23; // "Delete"
    CaptionButton* command1;  // "Save File"
    QTableView* grid2;        // trunk ID list
    QGroupBox* frame6;        // "Transfer ID's"
    QLineEdit* text24;        // "Starting at Record No."
    QComboBox* combo2;        // "Select Trunk List"
    CaptionButton* command12; // "Upload"
    CaptionButton* command16; // "Download"
    QLabel* label79;          // the transfer hint

    // "Search" page.
    QGroupBox* frame1;        // "Manual Search"
    QLineEdit* text12;        // "Upper Limit:"
    QLineEdit* text11;        // "Lower Limit:"
    CaptionButton* command11; // "Search"
    QGroupBox* frame4;        // "Service Search"
    QComboBox* combo3;        // service band
    CaptionButton* command25; // "Search"
    QGroupBox* frame7;        // "Frequency Search"
    QListWidget* list1;       // frequency hits
    CaptionButton* command19; // "Save List"
    CaptionButton* command18; // "Clear List"
    QToolButton* ssCommand1;  // step up
    QToolButton* ssCommand2;  // step down
    CaptionButton* command6;  // "Lock Out"
    CaptionButton* command33; // "Hold"
    QGroupBox* frame2;        // "ID Search"
    QListWidget* list2;       // ID hits
    CaptionButton* command28; // "Search"
    CaptionButton* command29; // "Clear List"
    CaptionButton* command30; // "Save List"
    CaptionButton* command31; // "Resume"
    CaptionButton* command32; // "Hold"
    CaptionButton* command15; // "TRUNK"
    QLineEdit* text21;        // the search poll's working text, never shown

    // "SetUp" page.
    QComboBox* combo5;        // "Com Port"
    QComboBox* combo6;        // "Com Speed"
    CaptionButton* command21; // "Apply" the port settings
    QLabel* portDevices;      // which device each port number uses
    QLineEdit* text13;        // "Set Priority on Channel:"
    QLineEdit* text15;        // "On Bank No.:"
    CaptionButton* command22; // "Apply" the priority channel
    QLabel* label77;          // the trunk type note
    QGroupBox* frame5;        // "Bank Data"
    QLineEdit* text22;        // "Bank"
    QLineEdit* text23;        // "Bank Name"
    QLabel* label40;          // the "Bank Name" heading
    QComboBox* combo4;        // "Type"
    CaptionButton* command36; // "Update"
    QTableView* grid3;        // bank list

    // Bottom line.
    ClockStatusBar* statusBar1;
    DisplayField* ssPanel25; // delay and lockout
    DisplayField* ssPanel26; // mode
    QLineEdit* text9;        // the search poll's last raw read, never shown

private:
    void createMenus();
    void createSideColumns(QWidget* area);
    void createFrontPanel(QWidget* area);
    void createStatusLine();
    QWidget* createFrequenciesPage();
    QWidget* createTrunkIdsPage();
    QWidget* createSearchPage();
    QWidget* createSetUpPage();
    void showHelp();
};

} // namespace scanwright
