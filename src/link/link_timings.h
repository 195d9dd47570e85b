#pragma once

namespace scanwright {

// The durations of the scanner link, in one place so that tests can shrink them.
struct LinkTimings {
    int bankSettleMs = 100;   // after a bank key, before reading which banks are on
    int uploadSettleMs = 400; // after each channel written into the radio
    int replyLimitMs = 3000;  // longest an exchange waits for its answer before asking again
    // An answer without a closing carriage return is whole once the line has been quiet this long;
    // longer than the gaps a USB adapter leaves between the pieces of one answer.
    int answerQuietMs = 50;
    int refusalWaitMs = 300; // after the search limits, the time the radio has to refuse them ("NG")
    // A radio with its reports on is taken as not answering when nothing has come for this long while
    // the status poll runs.
    int silenceLimitMs = 10000;
};

} // namespace scanwright
