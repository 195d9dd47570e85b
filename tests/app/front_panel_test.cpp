#include "app/display_field.h"
#include "app/front_panel.h"
#include "app/main_window.h"
#include "app/radio_key.h"
#include "window_controls.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace scanwright {
namespace {

// Twips become pixels at 15 to the pixel, which is 1440 twips to the inch at 96 pixels to the
// inch. The divisions are whole-number ones, so a measure that is no multiple of 15 would lose its
// remainder; a key of 495 by 375 comes out as 33 by 25 pixels.
QRect twips(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

// One expected key. The panel number serves both as the argument of FrontPanel::key and as the end
// of the object name, so 6 stands for "SSPanel6".
struct Key {
    int panel;
    const char* caption;
    QRect place; // in the front panel
};

// The radio's keys with their SSPanel numbers and places on the faceplate.
const Key keys[] = {
    {2, "HOLD", twips(2040, 1800, 495, 375)},   {5, "SPEED", twips(2640, 1920, 495, 255)},
    {6, "SEARCH", twips(3240, 1920, 495, 255)}, {7, "SVC", twips(3840, 1920, 495, 255)},
    {8, "MANUAL", twips(4440, 1920, 495, 255)}, {3, "TRUNK", twips(5040, 1800, 495, 375)},
    {4, "LIMIT", twips(2040, 2280, 495, 375)},  {9, "DATA", twips(2640, 2280, 495, 255)},
    {10, "SKIP", twips(3240, 2280, 495, 255)},  {11, "DELAY", twips(3840, 2280, 495, 255)},
    {12, "SHIFT", twips(4440, 2280, 495, 255)}, {1, "SCAN", twips(5040, 2280, 495, 375)},
    {13, "1", twips(6120, 1320, 375, 255)},     {14, "2", twips(6600, 1320, 375, 255)},
    {15, "3", twips(7080, 1320, 375, 255)},     {16, "4", twips(6120, 1680, 375, 255)},
    {17, "5", twips(6600, 1680, 375, 255)},     {18, "6", twips(7080, 1680, 375, 255)},
    {19, "7", twips(6120, 2040, 375, 255)},     {20, "8", twips(6600, 2040, 375, 255)},
    {21, "9", twips(7080, 2040, 375, 255)},     {22, ".", twips(6120, 2400, 375, 240)},
    {23, "0", twips(6600, 2400, 375, 255)},     {24, "E", twips(7080, 2400, 375, 255)},
};

TEST(FrontPanel, KeysAreButtonsNamedByTheirPanelAndSpokenByTheirCaption) {
    FrontPanel panel;
    EXPECT_EQ(panel.objectName(), "Frame3");
    EXPECT_EQ(panel.accessibleName(), "Radio");
    EXPECT_EQ(panel.size(), twips(0, 0, 8175, 3015).size());
    for (const Key& k : keys) {
        SCOPED_TRACE(k.caption);
        RadioKey* key = panel.key(k.panel);
        // A missing key ends the test here, since the lines below go through the pointer.
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->objectName(), QStringLiteral("SSPanel%1").arg(k.panel));
        EXPECT_EQ(key->text(), k.caption);
        EXPECT_EQ(key->accessibleName(), k.caption);
        EXPECT_EQ(key->geometry(), k.place);
        EXPECT_EQ(key->focusPolicy(), Qt::StrongFocus);
    }
    // The table holds numbers 1 to 24, so 0 and 25 are the nearest numbers outside it on either
    // side.
    EXPECT_EQ(panel.key(0), nullptr);
    EXPECT_EQ(panel.key(25), nullptr);
}

TEST(FrontPanel, CornerKeysAreMidGreyAndTheOthersDarkGrey) {
    FrontPanel panel;
    for (const Key& k : keys) {
        SCOPED_TRACE(k.caption);
        // Panels 1 to 4 are SCAN, HOLD, TRUNK and LIMIT, the outer keys of the two rows.
        const bool corner = k.panel >= 1 && k.panel <= 4;
        EXPECT_EQ(panel.key(k.panel)->colour(), corner ? QColor(128, 128, 128) : QColor(64, 64, 64));
    }
}

TEST(FrontPanel, DigitKeysAreTheNumericKeysOfTheKeypad) {
    FrontPanel panel;
    // Digits do not follow the panel numbers in one run: 1 to 9 are panels 13 to 21, but 0 is
    // panel 23, after the point. The caption therefore tells whether the lookup found the right
    // key.
    for (int digit = 0; digit <= 9; ++digit) {
        ASSERT_NE(panel.digitKey(digit), nullptr);
        EXPECT_EQ(panel.digitKey(digit)->text(), QString::number(digit));
    }
    EXPECT_EQ(panel.digitKey(-1), nullptr);
    EXPECT_EQ(panel.digitKey(10), nullptr);
}

TEST(FrontPanel, AClickOnAKeyIsAnOrdinaryButtonClick) {
    FrontPanel panel;
    panel.show();
    // The spy has to be connected before the click, as it records only signals sent from then on.
    QSignalSpy clicks(panel.searchKey, &QAbstractButton::clicked);
    QTest::mouseClick(panel.searchKey, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(FrontPanel, BankIndicatorsSitInOneRowOnTheDisplay) {
    FrontPanel panel;
    for (int bank = 1; bank <= 20; ++bank) {
        SCOPED_TRACE(bank);
        // Bank 1 is Label37 and the others run on from 47: bank 2 is Label47, bank 20 is Label65.
        const int label = bank == 1 ? 37 : 45 + bank;
        // Left edges in twips. Banks 2 to 9 stand 120 apart, from 2160 to 3000; bank 10 is at
        // 3120; banks 11 to 20 stand 240 apart, from 3360 to 5520.
        const int left = bank == 1    ? 2040
                         : bank <= 9  ? 2160 + (bank - 2) * 120
                         : bank == 10 ? 3120
                                      : 3360 + (bank - 11) * 240;
        // The first nine are 9 pixels square, the rest 10.
        const int side = bank <= 9 ? 135 : 150;
        DisplayField* indicator = panel.bankIndicator(bank);
        ASSERT_NE(indicator, nullptr);
        EXPECT_EQ(indicator->objectName(), QStringLiteral("Label%1").arg(label));
        EXPECT_EQ(indicator->accessibleName(), QStringLiteral("Bank %1").arg(bank));
        EXPECT_EQ(indicator->geometry(), twips(left, 600, side, side));
        EXPECT_EQ(indicator->background(), QColor(255, 128, 0));
        EXPECT_TRUE(indicator->text().isEmpty());
    }
    EXPECT_EQ(panel.bankIndicator(0), nullptr);
    EXPECT_EQ(panel.bankIndicator(21), nullptr);
}

TEST(FrontPanel, DisplayFieldsGiveTheirTextToScreenReadersAndTakeNoFocus) {
    MainWindow window;
    DisplayField* const fields[] = {frontPanel(window)->channelDisplay,
                                    frontPanel(window)->frequencyDisplay,
                                    frontPanel(window)->descriptionLine,
                                    frontPanel(window)->bankNameLine,
                                    delayLockoutPanel(window),
                                    modePanel(window),
                                    autoModeIndicator(window),
                                    frontPanel(window)->bankIndicator(1),
                                    frontPanel(window)->bankIndicator(20)};
    for (DisplayField* field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setText(QStringLiteral("462.5925"));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(spoken, nullptr);
        ASSERT_NE(spoken->textInterface(), nullptr);
        EXPECT_EQ(spoken->textInterface()->text(0, spoken->textInterface()->characterCount()), "462.5925");
        EXPECT_EQ(spoken->text(QAccessible::Name), field->accessibleName());
        EXPECT_TRUE(spoken->state().readOnly);
        EXPECT_EQ(field->focusPolicy(), Qt::NoFocus);
    }
}

TEST(FrontPanel, DisplayFieldsRepaintWithoutWhatLiesBeneathUnlessTheirBackgroundIsSeeThrough) {
    MainWindow window;
    EXPECT_TRUE(frontPanel(window)->channelDisplay->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_TRUE(modePanel(window)->testAttribute(Qt::WA_OpaquePaintEvent));
    const std::pair<QColor, bool> backgrounds[] = {
        {QColor(255, 0, 0, 128), false}, {QColor(255, 255, 255), true}, {Qt::transparent, false}};
    for (const auto& [background, opaque] : backgrounds) {
        SCOPED_TRACE(background.name(QColor::HexArgb).toStdString());
        autoModeIndicator(window)->setBackground(background);
        EXPECT_EQ(autoModeIndicator(window)->testAttribute(Qt::WA_OpaquePaintEvent), opaque);
    }
}

TEST(FrontPanel, DisplayFieldBackgroundCanBeRecoloured) {
    MainWindow window;
    autoModeIndicator(window)->setBackground(QColor(255, 0, 0));
    EXPECT_EQ(autoModeIndicator(window)->background(), QColor(255, 0, 0));
    EXPECT_EQ(frontPanel(window)->channelDisplay->background(), QColor(255, 128, 0));
}

} // namespace
} // namespace scanwright
