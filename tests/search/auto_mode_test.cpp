/*
 * Runs auto mode against a scripted radio and judges it by the bytes written, the display and the
 * polls left running. toggle() switches the mode and its indicator, while a tick presses two keys
 * and hands polling to the status poll, whether the timer fires it or the test calls tick()
 * itself. A table of controls then shows what ends the mode, and a plain run of other controls
 * shows what does not.
 */
#include "radio/front_panel_keys.h"
#include "radio/tuning.h"
#include "search_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace scanwright;

namespace {

TEST(AutoMode, SwitchedOnAndOffWithinTheIntervalSendsNothing) {
    SearchFixture f;
    AutoMode& autoMode = f.searches.autoMode();
    EXPECT_EQ(f.display().autoIndicator, AutoIndicator::Default);
    autoMode.toggle();
    EXPECT_TRUE(autoMode.isOn());
    EXPECT_EQ(f.scanner.polls().autoMode.interval(), 65535);
    EXPECT_EQ(f.display().autoIndicator, AutoIndicator::On);
    autoMode.toggle();
    EXPECT_FALSE(autoMode.isOn());
    EXPECT_EQ(f.display().autoIndicator, AutoIndicator::Off);
    EXPECT_EQ(f.port->written(), "");
}

TEST(AutoMode, EachTickPressesTrunkThenScanAndKeepsRunning) {
    SearchFixture f;
    // The four flags are, in order, the status poll, the frequency search poll, the ID search poll
    // and auto mode; here the frequency search alone is running before the tick.
    f.setPolls({false, true, false, false});
    f.show([](DisplayState& s) {
        s.channel = QStringLiteral("012");
        s.description = QStringLiteral("County dispatch");
    });
    // Set before the toggle, which leaves the interval as it finds it; at the usual 65535 ms no
    // tick would come within the 10 s wait.
    f.scanner.polls().autoMode.setInterval(5);
    f.searches.autoMode().toggle();
    // A tick writes 12 bytes, two commands of five characters and a carriage return. Several ticks
    // may have passed before the wait looks again, so the text is checked by its first 12 bytes
    // and the total by its remainder.
    ASSERT_TRUE(QTest::qWaitFor([&f] { return f.port->written().size() >= 12; }, 10000));
    f.searches.autoMode().toggle();
    EXPECT_EQ(f.port->written().left(12), "KEY13\rKEY00\r");
    EXPECT_EQ(f.port->written().size() % 12, 0) << "whole ticks only";
    EXPECT_EQ(f.display().bankName, "Trunk Mode");
    EXPECT_EQ(f.display().mode, "SCANNING");
    EXPECT_EQ(f.display().bankNameHeading, "");
    EXPECT_EQ(f.display().channel, "");
    EXPECT_EQ(f.display().description, "");
    EXPECT_EQ(f.polls(), (PollsOn{true, false, false, false}))
        << "the manual search gave way to the status poll";
}

TEST(AutoMode, ATickDuringAnIdSearchSwitchesToTheStatusPollAndTheIndicatorStaysRed) {
    SearchFixture f;
    f.searches.autoMode().toggle();
    f.setPolls({false, false, true, true});
    f.searches.autoMode().tick();
    EXPECT_EQ(f.port->written(), "KEY13\rKEY00\r");
    EXPECT_EQ(f.polls(), (PollsOn{true, false, false, true}));
    EXPECT_EQ(f.display().autoIndicator, AutoIndicator::On);
}

struct StopCase {
    const char* name;
    std::function<void(SearchFixture&)> press;
};

std::function<void(SearchFixture&)> key(FunctionKey k) {
    return [k](SearchFixture& f) { pressFunctionKey(f.scanner, k); };
}

const StopCase stopCases[] = {
    {"SVC", key(FunctionKey::Service)},
    {"HOLD", key(FunctionKey::Hold)},
    {"MANUAL", key(FunctionKey::Manual)},
    {"SEARCH", key(FunctionKey::Search)},
    {"manual search",
     [](SearchFixture& f) { f.searches.frequency().startManualSearch("46.6100", "46.9700"); }},
    {"service search", [](SearchFixture& f) { f.searches.frequency().startServiceSearch("FRS"); }},
    {"ID search", [](SearchFixture& f) { f.searches.ids().startIdSearch(); }},
};

TEST(AutoMode, EachStoppingControlTurnsTheIndicatorBrightWhite) {
    // A fresh indicator shows Default, so the runs with auto mode never switched on prove that the
    // control itself sets Off and does not merely react to a running mode.
    for (bool wasOn : {true, false}) {
        for (const StopCase& c : stopCases) {
            SCOPED_TRACE(std::string(c.name) + (wasOn ? ", auto mode on" : ", auto mode never switched"));
            SearchFixture f;
            if (wasOn)
                f.searches.autoMode().toggle();
            c.press(f);
            EXPECT_FALSE(f.searches.autoMode().isOn());
            EXPECT_EQ(f.display().autoIndicator, AutoIndicator::Off);
        }
    }
}

TEST(AutoMode, TheOtherControlsLeaveItRunning) {
    SearchFixture f;
    f.searches.autoMode().toggle();
    pressFunctionKey(f.scanner, FunctionKey::Trunk);
    pressFunctionKey(f.scanner, FunctionKey::Scan);
    tuneFrequency(f.scanner, QStringLiteral("462.5925"));
    gotoChannel(f.scanner, QStringLiteral("12"));
    f.searches.frequency().hold();
    f.searches.frequency().stepUp();
    f.searches.frequency().stepDown();
    f.searches.frequency().lockOut();
    f.searches.ids().trunk();
    f.searches.ids().resume();
    f.searches.ids().hold();
    EXPECT_TRUE(f.searches.autoMode().isOn());
    EXPECT_EQ(f.display().autoIndicator, AutoIndicator::On);
}

} // namespace
