// The question before Upload Channels and Download Channels, its "Don't ask again", and the progress
// window's width.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/transfer_progress.h"
#include "program_fixture.h"
#include "window_controls.h"

#include <QProgressDialog>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// The program started on three channels, the radio answering nothing but "SB", the question answered
// from `answers` in turn and every question kept.
struct AskingProgram : ProgramOnFakeLine {
    QStringList asked;
    QList<Prompts::StartAnswer> answers;

    AskingProgram()
        : ProgramOnFakeLine("9600,1\r\n", LinkTimings{.uploadSettleMs = 400, .replyLimitMs = 60000}) {
        writeBytes(path("Pro2052.scb"), "1,1,\"04625925\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n"
                                        "2,1,\"01563000\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n"
                                        "3,1,\"01563500\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n");
        EXPECT_TRUE(controller->loadMainWindow());
        controller->scanner().polls().status.stop();
        controller->askToStartTransfer = [this](const QString& title, const QString& question) {
            asked << title + u'|' + question;
            return answers.isEmpty() ? Prompts::StartAnswer{} : answers.takeFirst();
        };
        port->clearWritten();
    }
    QString settingsFile() { return QString::fromUtf8(readBytes(path("Scanwright.ini"))); }
};

struct QuestionCase {
    const char* name;
    CaptionButton* (*button)(const QObject& window);
    QString asked;
    QByteArray firstCommand; // what the transfer sends first once it starts
    QString keptOff;         // the line Scanwright.ini holds after "Don't ask again"
};

const QuestionCase questionCases[] = {
    {"upload", &uploadChannelsButton,
     "Upload Channels|Upload Channels writes the 3 channels of the list into the radio, in place of what the "
     "radio holds in them. It takes about 2 s, and the radio cannot be used meanwhile.\n\nStart the upload?",
     "PM001 04625925\r", "[Questions]\nUploadChannels=0\n"},
    {"download", &downloadChannelsButton,
     "Download Channels|Download Channels reads the radio's 1000 channels into the channel list, in place of "
     "the list shown (Edit, Undo puts it back). It takes about 42 s at 9600 baud.\n\nStart the download?",
     "", "[Questions]\nDownloadChannels=0\n"},
};

class TransferQuestion : public testing::TestWithParam<QuestionCase> {};

// No: nothing is sent and the question stays. Yes with "Don't ask again": the transfer starts, the answer
// is kept in Scanwright.ini and the next click starts without a question.
TEST_P(TransferQuestion, IsAskedOnceUntilTurnedOff) {
    const QuestionCase& c = GetParam();
    AskingProgram program;
    QAbstractButton* button = c.button(program.window());

    program.answers = {{.start = false, .askAgain = true}};
    button->click();
    EXPECT_EQ(program.asked, QStringList{c.asked});
    EXPECT_EQ(program.port->written(), "");
    EXPECT_FALSE(program.controller->session().isBusy());
    EXPECT_FALSE(program.settingsFile().contains("[Questions]"));

    program.answers = {{.start = true, .askAgain = false}};
    button->click();
    EXPECT_EQ(program.asked.size(), 2);
    EXPECT_TRUE(program.controller->session().isBusy());
    if (!c.firstCommand.isEmpty()) {
        EXPECT_TRUE(program.port->written().contains(c.firstCommand))
            << program.port->written().toStdString();
    }
    EXPECT_TRUE(program.settingsFile().contains(c.keptOff)) << program.settingsFile().toStdString();
    EXPECT_FALSE(program.controller->programSettings().questions == TransferQuestions{});

    program.controller->session().cancelAll();
    ASSERT_TRUE(program.finishOperations());
    button->click();
    EXPECT_EQ(program.asked.size(), 2) << "not asked again";
    EXPECT_TRUE(program.controller->session().isBusy());
    program.controller->session().cancelAll();
}

INSTANTIATE_TEST_SUITE_P(Transfers, TransferQuestion, testing::ValuesIn(questionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A question turned off in Scanwright.ini stays off at the next start; the other is still asked.
TEST(TransferQuestion, TurnedOffInTheSettingsFileIsNotAsked) {
    ProgramOnFakeLine program(QByteArray{});
    copySampleFiles(program.folder);
    writeBytes(program.path("Scanwright.ini"), "[Questions]\nDownloadChannels=0\n");
    // Made again, so that it reads the file as a start does.
    program.controller.reset();
    program.port = new FakeSerialPort;
    program.port->setDelivery(FakeSerialPort::Delivery::Immediate);
    program.port->setResponder(noBanksOn);
    program.controller =
        std::make_unique<MainController>(program.folder.path(), std::unique_ptr<SerialPort>(program.port));
    ASSERT_TRUE(program.controller->loadMainWindow());
    QStringList asked;
    program.controller->askToStartTransfer = [&asked](const QString& title, const QString&) {
        asked << title;
        return Prompts::StartAnswer{};
    };
    downloadChannelsButton(program.window())->click();
    program.controller->session().cancelAll();
    ASSERT_TRUE(program.finishOperations());
    uploadChannelsButton(program.window())->click();
    EXPECT_EQ(asked, QStringList{"Upload Channels"});
}

// The progress window is wide enough that its title bar shows the whole title.
TEST(TransferQuestion, TheProgressWindowIsWideEnoughForItsTitle) {
    AskingProgram program;
    program.answers = {{.start = true, .askAgain = true}};
    downloadChannelsButton(program.window())->click();
    auto* dialog = program.window().findChild<QProgressDialog*>(QStringLiteral("transferProgress"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Download Channels");
    QFont bold = dialog->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    EXPECT_GE(dialog->width(), metrics.horizontalAdvance("Download Channels") +
                                   TransferProgress::TitleBarRoomLines * metrics.height());
    EXPECT_GE(dialog->minimumWidth(), TransferProgress::widthForTitle(*dialog, "Download Channels"));
    program.controller->session().cancelAll();
}

} // namespace
