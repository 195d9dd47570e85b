/*
 * Lowers the soft limit on open files of the test process itself, lets raiseOpenFileLimit raise
 * it, and reads the outcome back from the system.
 */
#include "rigctl/open_file_limit.h"

#include <gtest/gtest.h>

#include <limits>

#include <sys/resource.h>

namespace scanwright {
namespace {

// The soft limit goes up to the hard one or the ceiling, whichever is lower, and never down.
TEST(OpenFileLimit, RaisedToTheHardLimitUpToTheCeiling) {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_GE(saved.rlim_max, rlim_t(300)) << "the test needs a hard limit of at least 300";
    // A soft limit of 290 stays above a ceiling of 280, and the largest ceiling leaves the hard
    // limit to decide.
    const struct {
        rlim_t soft;
        quint64 ceiling;
        rlim_t expected;
    } cases[] = {
        {256, 280, 280},
        {256, 256, 256},
        {290, 280, 290},
        {256, std::numeric_limits<quint64>::max(), saved.rlim_max},
    };
    for (const auto& c : cases) {
        // Only the soft limit is lowered, as an unprivileged process cannot raise its hard limit
        // again.
        rlimit low = saved;
        low.rlim_cur = c.soft;
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
        const quint64 now = raiseOpenFileLimit(c.ceiling);
        rlimit after{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &after), 0);
        EXPECT_EQ(after.rlim_cur, c.expected) << c.soft << " up to " << c.ceiling;
        EXPECT_EQ(now, quint64(c.expected));
        EXPECT_EQ(after.rlim_max, saved.rlim_max);
    }
    // The limit holds for the whole process, so later tests would inherit it.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
}

} // namespace
} // namespace scanwright
