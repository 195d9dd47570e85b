/*
 * Builds the controls that start searches and those that show, save and act on the hits. Each
 * control is a child of its frame, so its coordinates count from the frame's corner, not the
 * page's. The positions matter beyond looks: letPagesGrow stretches the page from them, and
 * orderTabStops derives the keyboard's way from them rather than from the order of creation.
 * Buttons that operate the radio carry the SendsToRadio role, and the Save List buttons carry
 * WritesFolder.
 */
#include "app/caption_button.h"
#include "app/control_factory.h"
#include "app/main_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>

namespace scanwright {

namespace {

// The square step buttons of the frequency hit list, showing a triangle for the direction. They step
// the radio's search.
QToolButton* makeStepButton(const QString& name, const QString& spoken, Qt::ArrowType arrow,
                            const QRect& place, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // The button shows only an arrow, so the spoken text has to name it, both for screen readers
    // and in the tooltip.
    button->setAccessibleName(spoken);
    button->setToolTip(spoken);
    button->setArrowType(arrow);
    button->setGeometry(place);
    // makeButton takes the roles as an argument; a button built by hand must be given them
    // separately.
    giveRoles(*button, ControlRole::SendsToRadio);
    return button;
}

} // namespace

// Four frames side by side: manual search, service search, and the two hit lists.
QWidget* MainWindow::createSearchPage() {
    auto* page = new QWidget;

    // The frames stand 4 pixels apart: this one ends at 2 + 140 = 142 and the next starts at 146.
    manualSearchFrame =
        makeFrame(QStringLiteral("Frame1"), QStringLiteral("Manual Search"), QRect(2, 0, 140, 210), page);
    upperLimitField = makeField(QStringLiteral("Text12"), QRect(8, 32, 124, 20), manualSearchFrame);
    makeCaption(QStringLiteral("Upper Limit:"), QRect(8, 17, 124, 14), upperLimitField, manualSearchFrame);
    lowerLimitField = makeField(QStringLiteral("Text11"), QRect(8, 72, 124, 20), manualSearchFrame);
    makeCaption(QStringLiteral("Lower Limit:"), QRect(8, 57, 124, 14), lowerLimitField, manualSearchFrame);
    manualSearchButton = makeButton(QStringLiteral("Command11"), QStringLiteral("Search"),
                                    QRect(8, 100, 124, 24), manualSearchFrame, ControlRole::SendsToRadio);
    makeNote(QStringLiteral("Enter Frequencies in the Text Fields and click the search button."),
             QRect(8, 132, 124, 70), manualSearchFrame);

    serviceSearchFrame =
        makeFrame(QStringLiteral("Frame4"), QStringLiteral("Service Search"), QRect(146, 0, 150, 210), page);
    // Filled from serviceBandNames by fillChoiceLists, which therefore must run after this.
    serviceBandList = makeChoiceList(QStringLiteral("Combo3"), QRect(8, 22, 134, 22), serviceSearchFrame);
    serviceBandList->setAccessibleName(QStringLiteral("Service band"));
    serviceSearchButton = makeButton(QStringLiteral("Command25"), QStringLiteral("Search"),
                                     QRect(8, 52, 134, 24), serviceSearchFrame, ControlRole::SendsToRadio);
    makeNote(QStringLiteral("Select a Service Band from the combo box and click the search button."),
             QRect(8, 84, 134, 70), serviceSearchFrame);
    // Level with the buttons below the hit lists; letPagesGrow moves it down as the frame deepens.
    exportHitLogButton = makeButton(QStringLiteral("exportHitLogButton"), QStringLiteral("Export Hit Log..."),
                                    QRect(8, 178, 134, 24), serviceSearchFrame);
    exportHitLogButton->setToolTip(QStringLiteral(
        "Save every frequency and ID the searches heard, with times and counts, as a CSV file"));

    // This frame and the ID frame split extra width: with 100 pixels more, this one's right edge
    // and the other's left edge both move 50, so the gap between them stays 4.
    frequencySearchFrame = makeFrame(QStringLiteral("Frame7"), QStringLiteral("Frequency Search"),
                                     QRect(300, 0, 190, 210), page);
    saveFrequencyHitsButton =
        makeButton(QStringLiteral("Command19"), QStringLiteral("Save List"), QRect(8, 18, 76, 24),
                   frequencySearchFrame, ControlRole::WritesFolder);
    clearFrequencyHitsButton = makeButton(QStringLiteral("Command18"), QStringLiteral("Clear List"),
                                          QRect(8, 46, 76, 24), frequencySearchFrame);
    // A 26 pixel button at 33 has its middle at 46, like the 76 pixel buttons above it: 8 + 38 =
    // 46.
    stepUpButton = makeStepButton(QStringLiteral("SSCommand1"), QStringLiteral("Step up"), Qt::UpArrow,
                                  QRect(33, 80, 26, 26), frequencySearchFrame);
    stepDownButton = makeStepButton(QStringLiteral("SSCommand2"), QStringLiteral("Step down"), Qt::DownArrow,
                                    QRect(33, 110, 26, 26), frequencySearchFrame);
    // Level with Save List at 18, so orderTabStops counts the two as one line, ahead of Clear List
    // at 46.
    frequencyHitList = makeHitList(QStringLiteral("List1"), QStringLiteral("Frequency hits"),
                                   QRect(90, 18, 92, 152), frequencySearchFrame);
    frequencyLockOutButton =
        makeButton(QStringLiteral("Command6"), QStringLiteral("Lock Out"), QRect(8, 178, 84, 24),
                   frequencySearchFrame, ControlRole::SendsToRadio);
    // Hold ends at 98 + 84 = 182, as does the list at 90 + 92; letPagesGrow moves the button right
    // along with the list's edge.
    frequencyHoldButton = makeButton(QStringLiteral("Command33"), QStringLiteral("Hold"),
                                     QRect(98, 178, 84, 24), frequencySearchFrame, ControlRole::SendsToRadio);

    idSearchFrame =
        makeFrame(QStringLiteral("Frame2"), QStringLiteral("ID Search"), QRect(494, 0, 228, 210), page);
    clearIdHitsButton = makeButton(QStringLiteral("Command29"), QStringLiteral("Clear List"),
                                   QRect(8, 18, 72, 24), idSearchFrame);
    saveIdHitsButton = makeButton(QStringLiteral("Command30"), QStringLiteral("Save List"),
                                  QRect(8, 46, 72, 24), idSearchFrame, ControlRole::WritesFolder);
    idResumeButton = makeButton(QStringLiteral("Command31"), QStringLiteral("Resume"), QRect(8, 74, 72, 24),
                                idSearchFrame, ControlRole::SendsToRadio);
    idHoldButton = makeButton(QStringLiteral("Command32"), QStringLiteral("Hold"), QRect(8, 102, 72, 24),
                              idSearchFrame, ControlRole::SendsToRadio);
    idTrunkButton = makeButton(QStringLiteral("Command15"), QStringLiteral("TRUNK"), QRect(8, 130, 72, 24),
                               idSearchFrame, ControlRole::SendsToRadio);
    idHitList = makeHitList(QStringLiteral("List2"), QStringLiteral("ID hits"), QRect(86, 18, 134, 152),
                            idSearchFrame);
    // As wide as the list above it, and letPagesGrow widens both by the same amount.
    idSearchButton = makeButton(QStringLiteral("Command28"), QStringLiteral("Search"),
                                QRect(86, 178, 134, 24), idSearchFrame, ControlRole::SendsToRadio);
    return page;
}

} // namespace scanwright
