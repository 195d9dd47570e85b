#include "rigctl/scanner_rig.h"

#include "radio/panel_fixture.h"
#include "support/scripted_operation.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

TEST(ScannerRig, ReadsTheFrequencyTheDisplayShows) {
    const struct {
        const char* shown;
        std::optional<qint64> hz;
    } cases[] = {
        {"462.5925", 462'592'500}, {"04625625", 462'562'500}, {"12400000", 1'240'000'000},
        {"50.0000", 50'000'000},   {"000416", std::nullopt},  {"", std::nullopt},
        {"SRCH", std::nullopt},
    };
    for (const auto& c : cases) {
        PanelFixture f;
        f.scanner.updateDisplay([&](DisplayState& shown) { shown.frequency = QString::fromLatin1(c.shown); });
        EXPECT_EQ(ScannerRig(f.scanner).frequencyHz(), c.hz) << c.shown;
    }
}

TEST(ScannerRig, TunesAsTuneFrequencyDoes) {
    PanelFixture f;
    ScannerRig rig(f.scanner);
    EXPECT_EQ(rig.tune(462'562'500), RigOk);
    EXPECT_EQ(f.port->written(), QByteArray("KEY01\rRF04625625\r"));
    EXPECT_EQ(rig.frequencyHz(), 462'562'500);
    EXPECT_EQ(f.scanner.display().mode, QStringLiteral("MANUAL"));
}

TEST(ScannerRig, RefusedWhileTheLineIsClosed) {
    PanelFixture f;
    f.session.close();
    EXPECT_EQ(ScannerRig(f.scanner).tune(462'562'500), RigIoError);
    EXPECT_EQ(f.port->written(), QByteArray());
}

TEST(ScannerRig, RefusedWhileATransferHoldsTheLine) {
    PanelFixture f;
    // A long operation that waits until it is cancelled.
    Operation* transfer =
        f.session.submit(std::make_unique<ScriptedOperation>([](ScriptedOperation&) {}, true));
    ASSERT_TRUE(f.session.isLongBusy());
    ScannerRig rig(f.scanner);
    EXPECT_EQ(rig.tune(462'562'500), RigRejected);
    transfer->cancel();
    ASSERT_TRUE(f.finishOperations());
    EXPECT_EQ(rig.tune(462'562'500), RigOk);
    EXPECT_EQ(f.port->written(), QByteArray("KEY01\rRF04625625\r"));
}

// A burst of tunes from a client: the first goes out at once and holds the line for the pace; every
// later one takes the place of the one waiting, so the radio gets the first and the last.
TEST(ScannerRig, TunesInABurstReachTheRadioAsTheFirstAndTheLast) {
    PanelFixture f;
    ScannerRig rig(f.scanner, 20);
    for (int step = 0; step < 2000; ++step)
        ASSERT_EQ(rig.tune(150'000'000 + qint64(step) * 12'500), RigOk);
    EXPECT_EQ(f.port->written(), QByteArray("KEY01\rRF01500000\r"));
    EXPECT_EQ(rig.frequencyHz(), 174'987'500) << "the one about to go out";
    ASSERT_TRUE(f.finishOperations());
    EXPECT_EQ(f.port->written(), QByteArray("KEY01\rRF01500000\rKEY01\rRF01749875\r"));
    EXPECT_EQ(rig.frequencyHz(), 174'987'500);
    EXPECT_EQ(f.scanner.display().frequency, QStringLiteral("01749875"));
}

// A tune waiting behind a key that holds the line goes out after it, with the latest frequency.
TEST(ScannerRig, ATuneWaitingForTheLineTakesTheLatestFrequency) {
    PanelFixture f;
    Operation* key = f.session.submit(std::make_unique<ScriptedOperation>([](ScriptedOperation&) {}));
    ScannerRig rig(f.scanner, 20);
    EXPECT_EQ(rig.tune(462'562'500), RigOk);
    EXPECT_EQ(rig.tune(155'475'000), RigOk);
    EXPECT_EQ(f.port->written(), QByteArray());
    key->cancel();
    ASSERT_TRUE(f.finishOperations());
    EXPECT_EQ(f.port->written(), QByteArray("KEY01\rRF01554750\r"));
}

// Apply ends what waited for the old line, a tune too: the next one goes out on the new line.
TEST(ScannerRig, ATuneThatWaitedWhenTheLineClosedIsNotKept) {
    PanelFixture f;
    ScannerRig rig(f.scanner, 20);
    EXPECT_EQ(rig.tune(462'562'500), RigOk);
    EXPECT_EQ(rig.tune(155'475'000), RigOk);
    f.session.close();
    ASSERT_TRUE(f.session.reopen());
    f.port->clearWritten();
    EXPECT_EQ(rig.tune(151'625'000), RigOk);
    EXPECT_EQ(f.port->written(), QByteArray("KEY01\rRF01516250\r"));
    ASSERT_TRUE(f.finishOperations());
    EXPECT_EQ(f.port->written(), QByteArray("KEY01\rRF01516250\r"));
}

} // namespace
} // namespace scanwright
