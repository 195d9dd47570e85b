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

} // namespace
} // namespace scanwright
