#pragma once

#include <QWidget>

#include <array>
#include <vector>

namespace scanwright {

class DisplayField;
class RadioKey;

// The radio's front panel (Frame3, "Radio"): the painted faceplate with the live display and
// the radio's keys on it. The keys' object names are their SSPanel names (digits 1 to 9 are
// SSPanel13 to SSPanel21, "." SSPanel22, "0" SSPanel23, "E" SSPanel24) and their accessible names
// their captions. Given more room than its drawing needs, the faceplate grows to fill the width or
// the height, whichever is reached first, keeping its shape, and sits at the top, centred.
class FrontPanel : public QWidget {
    Q_OBJECT
public:
    explicit FrontPanel(QWidget* parent = nullptr);

    // Function keys.
    RadioKey* scanKey;
    RadioKey* holdKey;
    RadioKey* trunkKey;
    RadioKey* limitKey;
    RadioKey* speedKey;
    RadioKey* searchKey;
    RadioKey* serviceKey; // SVC
    RadioKey* manualKey;
    RadioKey* dataKey;
    RadioKey* skipKey;
    RadioKey* delayKey;
    RadioKey* shiftKey;
    // Keypad: besides the digits (digitKey), "." and "E".
    RadioKey* pointKey;
    RadioKey* enterKey;

    // The display.
    DisplayField* channelDisplay;   // "CH."
    DisplayField* frequencyDisplay; // "MHZ"
    DisplayField* descriptionLine;
    DisplayField* bankNameLine;

    // The indicator of bank 1..20 (Label37, Label47..Label65), nullptr for any other number.
    DisplayField* bankIndicator(int bank) const;
    // The numeric key of digit 0..9, nullptr for any other number.
    RadioKey* digitKey(int digit) const;
    // The key with the given SSPanel number (1..24), nullptr for any other number.
    RadioKey* key(int panelNumber) const;

    QSize sizeHint() const override;

    // How many times its drawn size the faceplate shows: 1 at its smallest.
    qreal scale() const;
    // Where the faceplate is drawn in the panel.
    QRect faceplateRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createKeys();
    void createDisplay();
    DisplayField* createDisplayField(const QString& accessibleName, const QString& objectName,
                                     const QRect& place);
    // Puts the keys and the display's fields on the faceplate as it is drawn now.
    void placeControls();

    // Where each key and field of the display sits on the faceplate at its drawn size, and its font.
    struct Place {
        QWidget* control;
        QRect rect;
        QFont font;
    };
    std::vector<Place> places;

    std::array<RadioKey*, 25> keys{};               // by SSPanel number, 1..24
    std::array<DisplayField*, 21> bankIndicators{}; // by bank, 1..20
};

} // namespace scanwright
