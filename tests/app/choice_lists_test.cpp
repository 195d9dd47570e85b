/*
 * Checks that the main window's editable choice lists are empty until fillChoiceLists runs, and
 * then hold fixed entries with the first one shown. Text typed into a list may stand in its field
 * but must not join its entries.
 */
#include "app/main_window.h"
#include "window_controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace scanwright {
namespace {

QStringList entriesOf(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) {
        entries << list->itemText(i);
    }
    return entries;
}

TEST(ChoiceLists, StartEmptyAndAreFilledWithTheirEntriesShowingTheFirst) {
    MainWindow window;
    // Entries are compared letter for letter and in order, and the first of each is also the text
    // expected to show after a fill.
    const std::pair<QComboBox*, QStringList> lists[] = {
        {channelTypeList(window), {"TN", "TF"}},
        {radioTrunkList(window), {"A", "B", "C", "D", "E"}},
        {serviceBandList(window),
         {"Cordless Ph. Lo", "Cordless Ph. 900 mhz", "FRS", "GMRS", "Maritime", "6 meter Amatuer",
          "2 meter Amatuer", "70 cm Amatuer", "35 cm Amatuer", "Government Lo", "Government VHF",
          "Government UHF", "Business", "Railroad", "Military Aero", "Taxi/Transport Lo",
          "Taxi/Transport UHF", "Police UHF", "Fire UHF"}},
        {bankTypeList(window), {"0", "1", "2", "3", "4", "5", "6"}},
        {portList(window), {"1", "2"}},
        {speedList(window), {"9600", "19200"}},
    };
    for (const auto& [list, entries] : lists) {
        EXPECT_EQ(list->count(), 0);
        EXPECT_TRUE(list->isEditable());
    }

    // A second fill replaces the entries rather than adding to them.
    window.fillChoiceLists();
    // 4800 is no entry of this list, so the second fill has to bring back 9600 and index 0.
    speedList(window)->setEditText(QStringLiteral("4800"));
    window.fillChoiceLists();
    for (const auto& [list, entries] : lists) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(entriesOf(list), entries);
        EXPECT_EQ(list->currentText(), entries.first());
        EXPECT_EQ(list->currentIndex(), 0);
    }
}

TEST(ChoiceLists, ATypedTextDoesNotBecomeAnEntry) {
    MainWindow window;
    window.fillChoiceLists();
    portList(window)->setEditText(QStringLiteral("3"));
    // Emits the signal of the Return key, on which an editable QComboBox by default adds the typed
    // text as an entry.
    portList(window)->lineEdit()->returnPressed();
    EXPECT_EQ(entriesOf(portList(window)), (QStringList{"1", "2"}));
    EXPECT_EQ(portList(window)->currentText(), "3");
}

} // namespace
} // namespace scanwright
