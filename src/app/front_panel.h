#pragma once

#include <QWidget>

#include <array>

namespace scanwright {

class DisplayField;
class RadioKey;

// The radio's front panel (Frame3, "Radio"): the painted faceplate with the live display and
// the radio's keys on it. Members carry the controls' program names; the keys' object names
// are their SSPanel names and their accessible names their captions.
class FrontPanel : public QWidget {
    Q_OBJECT
public:
    explicit FrontPanel(QWidget* parent = nullptr);

    // Function keys.
    RadioKey* ssPanel1;  // SCAN
    RadioKey* ssPanel2;  // HOLD
    RadioKey* ssPanel3;  // TRUNK
    RadioKey* ssPanel4;  // LIMIT
    RadioKey* ssPanel5;  // SPEED
    RadioKey* ssPanel6;  // SEARCH
    RadioKey* ssPanel7;  // SVC
    RadioKey* ssPanel8;  // MANUAL
    RadioKey* ssPanel9;  // DATA
    RadioKey* ssPanel10; // SKIP
    RadioKey* ssPanel11; // DELAY
    RadioKey* ssPanel12; // SHIFT
    // Keypad: digits 1 to 9 are SSPanel13 to SSPanel21, "." SSPanel22, "0" SSPanel23, "E" SSPanel24.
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

    // The display.
    DisplayField* text7;  // channel, "CH."
    DisplayField* text8;  // frequency, "MHZ"
    DisplayField* text10; // description line
    DisplayField* text20; // bank-name line

    // Bank indicators: bank 1 is Label37, bank n from 2 to 20 is Label(45+n).
    DisplayField* label37;
    DisplayField* label47;
    DisplayField* label48;
    DisplayField* label49;
    DisplayField* label50;
    DisplayField* label51;
    DisplayField* label52;
    DisplayField* label53;
    DisplayField* label54;
    DisplayField* label55;
    DisplayField* label56;
    DisplayField* label57;
    DisplayField* label58;
    DisplayField* label59;
    DisplayField* label60;
    DisplayField* label61;
    DisplayField* label62;
    DisplayField* label63;
    DisplayField* label64;
    DisplayField* label65;

    // The indicator of bank 1..20, nullptr for any other number.
    DisplayField* bankIndicator(int bank) const;
    // The numeric key of digit 0..9, nullptr for any other number.
    RadioKey* digitKey(int digit) const;
    // The key with the given SSPanel number (1..24), nullptr for any other number.
    RadioKey* key(int panelNumber) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createKeys();
    void createDisplay();
    DisplayField* createDisplayField(const QString& accessibleName, const QString& objectName,
                                     const QRect& place);

    std::array<RadioKey*, 25> keys{};               // by SSPanel number, 1..24
    std::array<DisplayField*, 21> bankIndicators{}; // by bank, 1..20
};

} // namespace scanwright
