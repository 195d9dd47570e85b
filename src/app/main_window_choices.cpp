/*
 * Gives six of the window's drop-down lists their entries and selects the first of each, so it
 * must run after the pages have created the lists.
 */
#include "app/main_window.h"
#include "search/service_bands.h"

#include <QComboBox>

namespace scanwright {

namespace {

void fill(QComboBox* list, const QStringList& entries) {
    // Clearing first keeps a second call from doubling the entries.
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(0);
}

} // namespace

void MainWindow::fillChoiceLists() {
    fill(channelTypeList, {QStringLiteral("TN"), QStringLiteral("TF")});
    fill(radioTrunkList, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                          QStringLiteral("E")});
    fill(serviceBandList, serviceBandNames());
    // Each entry's index equals the number it shows, 0 to 6.
    fill(bankTypeList, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    fill(portList, {QStringLiteral("1"), QStringLiteral("2")});
    fill(speedList, {QStringLiteral("9600"), QStringLiteral("19200")});
}

} // namespace scanwright
