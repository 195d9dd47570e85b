#include "app/help_window.h"

#include "app/program_files.h"
#include "db/file_access.h"
#include "exchange/text_encoding.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace scanwright {

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent)
    , text(new QPlainTextEdit(this))
    , findField(new QLineEdit(this))
    , nextButton(new QPushButton(QStringLiteral("&Next"), this))
    , findState(new QLabel(this)) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Scanwright Help"));
    setAccessibleName(windowTitle());
    // Ordinary window buttons: it stays beside the main window while the user tries what it says.
    setWindowFlags(Qt::Window);

    text->setObjectName(QStringLiteral("helpText"));
    text->setAccessibleName(QStringLiteral("Help text"));
    text->setReadOnly(true);
    // Read-only, the text still takes the keyboard for moving and selecting.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The help text lines up its tables with spaces.
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
    findLabel->setBuddy(findField);
    findField->setObjectName(QStringLiteral("helpFindField"));
    findField->setAccessibleName(QStringLiteral("Find"));
    findField->setClearButtonEnabled(true);
    nextButton->setObjectName(QStringLiteral("helpFindNext"));
    nextButton->setAutoDefault(false);
    findState->setObjectName(QStringLiteral("helpFindState"));

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(findField, 1);
    findRow->addWidget(nextButton);
    findRow->addWidget(findState);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addWidget(text, 1);

    // Typing goes into the find field as the window opens.
    findField->setFocus();
    connect(findField, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(findField, &QLineEdit::textChanged, findState, &QLabel::clear);
    connect(nextButton, &QPushButton::clicked, this, &HelpWindow::findNext);
    auto* again = new QShortcut(QKeySequence::FindNext, this);
    connect(again, &QShortcut::activated, this, &HelpWindow::findNext);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        findField->setFocus();
        findField->selectAll();
    });

    // Wide enough for the help text's 88 columns.
    const QFontMetrics metrics(text->font());
    resize(metrics.horizontalAdvance(QString(92, u'M')) + 40, metrics.lineSpacing() * 36);
}

QString HelpWindow::load(const QString& path) {
    const FileContents file = readRegularFile(path, LargestHelpText);
    if (file.state != FileContents::State::Read)
        return notReadText(QStringLiteral("The help text"), path, file);
    text->setPlainText(decodeText(file.bytes));
    findState->clear();
    return {};
}

bool HelpWindow::findNext() {
    const QString wanted = findField->text();
    findState->clear();
    if (wanted.isEmpty())
        return false;
    if (text->find(wanted))
        return true;
    // On from the top after the last; where the text holds it nowhere, the place shown stays.
    const QTextCursor before = text->textCursor();
    QTextCursor top = before;
    top.movePosition(QTextCursor::Start);
    text->setTextCursor(top);
    if (text->find(wanted))
        return true;
    text->setTextCursor(before);
    findState->setText(QStringLiteral("Not found."));
    return false;
}

} // namespace scanwright
