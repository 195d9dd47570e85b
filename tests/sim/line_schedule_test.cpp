/*
 * Checks the arithmetic that makes the simulated line as slow as a real one, in nanoseconds.
 * receive() queues incoming characters, send() queues answers, and completeBy() tells how many
 * characters have crossed at a given moment.
 */
#include "sim/line_schedule.h"

#include <gtest/gtest.h>

namespace scanwright {
namespace {

TEST(LineSchedule, TenBitsACharacter) {
    EXPECT_EQ(LineSchedule(9600).characterTime(1), 1'041'666);
    // 10 bits at 9600 baud last 1,041,666.67 ns. Forty characters give 41,666,666 and not 40 times
    // 1,041,666, which is 41,666,640: rounding down happens once, on the total.
    EXPECT_EQ(LineSchedule(9600).characterTime(40), 41'666'666);
    EXPECT_EQ(LineSchedule(19200).characterTime(34), 17'708'333);
    // A rate of 0 means a line without delay.
    EXPECT_EQ(LineSchedule(0).characterTime(34), 0);
}

TEST(LineSchedule, ACommandIsReceivedWhenItsLastCharacterHasCrossedTheLine) {
    LineSchedule line(9600);
    qint64 complete = 0;
    for (int i = 0; i < 6; ++i) {
        complete = line.receive(1'000'000'000); // "MA001\r" written at once at 1 s
    }
    // Characters arriving together queue up, and each adds its own rounded time: 6,249,996 ns, not
    // the 6,250,000 of characterTime(6).
    EXPECT_EQ(complete, 1'000'000'000 + 6 * 1'041'666);
    EXPECT_EQ(line.receive(2'000'000'000), 2'000'000'000 + 1'041'666); // an idle line starts afresh
}

TEST(LineSchedule, RepliesFollowEachOtherOnTheLine) {
    LineSchedule line(9600);
    EXPECT_EQ(line.send(1'000'000'000, 34), 1'000'000'000);
    // send() returns when an answer starts. The second waits for the 34 characters before it,
    // 35,416,666 ns.
    EXPECT_EQ(line.send(1'000'000'000, 3), 1'000'000'000 + line.characterTime(34));
    EXPECT_EQ(line.send(5'000'000'000, 3), 5'000'000'000);
}

TEST(LineSchedule, ACharacterIsCompleteExactlyAtItsTime) {
    const LineSchedule line(9600);
    const qint64 start = 1'000'000'000;
    for (qint64 n = 1; n <= 34; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(line.completeBy(start, 34, start + line.characterTime(n)), n);
        // One nanosecond earlier the character is still on the line, so rounding must not count it
        // too soon.
        EXPECT_EQ(line.completeBy(start, 34, start + line.characterTime(n) - 1), n - 1);
    }
    // A moment before the start gives 0 and not a negative count, and an hour later the count
    // stops at 34.
    EXPECT_EQ(line.completeBy(start, 34, start - 1), 0);
    EXPECT_EQ(line.completeBy(start, 34, start + 3'600'000'000'000), 34);
    EXPECT_EQ(LineSchedule(0).completeBy(start, 34, start), 34);
}

} // namespace
} // namespace scanwright
