// Which controls rest, decided in one place from the roles the pages give them: while a transfer holds
// the line, those that send to the radio or change the lists; while the folder is read-only, those
// that write there. And the status line every binder reports through.
#include "app/control_factory.h"
#include "app/control_gate.h"
#include "app/status_reporter.h"
#include "radio/radio_session.h"
#include "support/fake_serial_port.h"
#include "support/scripted_operation.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace scanwright;

namespace {

struct GateFixture {
    QWidget window;
    FakeSerialPort* port = new FakeSerialPort;
    RadioSession session{std::unique_ptr<SerialPort>(port), LinkTimings{}};
    ControlGate gate{window, session};

    GateFixture() { session.open({.port = 1, .baud = 9600}); }

    // A control inside a frame, as the pages hold theirs: the gate finds it however deep it sits.
    QPushButton* control(ControlRoles roles) {
        auto* frame = new QWidget(&window);
        auto* button = new QPushButton(frame);
        button->setToolTip(QStringLiteral("its own tip"));
        giveRoles(*button, roles);
        return button;
    }

    // A transfer that holds the line until it is cancelled.
    Operation* holdLine() {
        return session.submit(std::make_unique<ScriptedOperation>(
            [](ScriptedOperation& op) { op.pause(60000, [&op] { op.finish(); }); }, true));
    }
};

struct RoleCase {
    const char* name;
    ControlRoles roles;
    bool enabledWhileLineHeld;
    bool enabledWhileReadOnly;
    bool enabledWhileBoth;
};

const RoleCase roleCases[] = {
    {"no roles", {}, true, true, true},
    {"sends to the radio", ControlRole::SendsToRadio, false, true, false},
    {"edits the lists", ControlRole::EditsLists, false, true, false},
    {"writes the folder", ControlRole::WritesFolder, true, false, false},
    {"edits and writes (Save File)", ControlRole::EditsLists | ControlRole::WritesFolder, false, false,
     false},
};

} // namespace

TEST(ControlGate, RestsEachControlForItsRolesAndNoLonger) {
    for (const RoleCase& c : roleCases) {
        SCOPED_TRACE(c.name);
        {
            GateFixture f;
            QPushButton* button = f.control(c.roles);
            QSignalSpy held(&f.gate, &ControlGate::lineHeldChanged);
            Operation* transfer = f.holdLine();
            EXPECT_TRUE(f.gate.lineHeld());
            EXPECT_EQ(button->isEnabled(), c.enabledWhileLineHeld);
            transfer->cancel();
            EXPECT_FALSE(f.gate.lineHeld());
            EXPECT_TRUE(button->isEnabled()) << "the transfer has ended";
            ASSERT_EQ(held.size(), 2);
            EXPECT_EQ(held[0][0].toBool(), true);
            EXPECT_EQ(held[1][0].toBool(), false);
        }
        {
            GateFixture f;
            QPushButton* button = f.control(c.roles);
            f.gate.setReadOnly(QStringLiteral("Another Scanwright holds the folder."));
            EXPECT_EQ(button->isEnabled(), c.enabledWhileReadOnly);
            EXPECT_EQ(button->toolTip(),
                      c.roles.testFlag(ControlRole::WritesFolder)
                          ? QStringLiteral("Read-only: Another Scanwright holds the folder.")
                          : QStringLiteral("its own tip"));
            // A transfer that ends gives back only what the transfer took: the folder stays read-only.
            Operation* transfer = f.holdLine();
            EXPECT_EQ(button->isEnabled(), c.enabledWhileBoth);
            transfer->cancel();
            EXPECT_EQ(button->isEnabled(), c.enabledWhileReadOnly);
        }
    }
}

TEST(StatusReporter, SaysForAWhileKeepsUntilReplacedAndClearsOnNothing) {
    QStatusBar bar;
    StatusReporter status(bar);
    QSignalSpy problems(&status, &StatusReporter::problem);

    status.keep(QStringLiteral("The radio's serial line was lost."));
    EXPECT_EQ(bar.currentMessage(), "The radio's serial line was lost.");
    status.say(QStringLiteral("Channel 12 is locked out."));
    EXPECT_EQ(bar.currentMessage(), "Channel 12 is locked out.");
    // An edit that went through takes the refusal of the one before away.
    status.say({});
    EXPECT_EQ(bar.currentMessage(), "");
    EXPECT_EQ(problems.size(), 0) << "the status line alone is no message";

    status.warn(QStringLiteral("Pro2052.scb could not be written."));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0][0].toString(), "Pro2052.scb could not be written.");
    EXPECT_EQ(bar.currentMessage(), "") << "a message leaves the status line as it was";
}
