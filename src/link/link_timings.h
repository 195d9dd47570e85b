#pragma once

namespace scanwright {

// The durations of the scanner link, in one place so that tests can shrink them.
struct LinkTimings {
    int bankSettleMs = 100;   // after a bank key, before reading which banks are on
    int uploadSettleMs = 400; // after each channel written into the radio
    int replyLimitMs = 3000;  // longest waitForCount waits for a reply before giving up
    int refusalWaitMs = 300;  // after the search limits, the time the radio has to refuse them ("NG")
};

} // namespace scanwright
