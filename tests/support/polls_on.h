/*
 * Turns the running state of a PollMode's four polls into one value that can be compared and
 * printed, and sets all four from such a value. pollsOn() fills the struct by position, so its
 * order must follow the fields of PollsOn.
 */
#pragma once

#include "radio/poll_mode.h"

#include <ostream>

namespace scanwright {

// Which of the four polls run.
struct PollsOn {
    bool status = false;
    bool search = false;
    bool idSearch = false;
    bool autoMode = false;
    bool operator==(const PollsOn&) const = default;
};

inline void PrintTo(const PollsOn& p, std::ostream* out) {
    *out << "{status " << p.status << ", search " << p.search << ", idSearch " << p.idSearch << ", auto "
         << p.autoMode << "}";
}

inline PollsOn pollsOn(PollMode& p) {
    return {p.status.isActive(), p.search.isActive(), p.idSearch.isActive(), p.autoMode.isActive()};
}

inline void setPolls(PollMode& p, const PollsOn& on) {
    PollMode::setOn(p.status, on.status);
    PollMode::setOn(p.search, on.search);
    PollMode::setOn(p.idSearch, on.idSearch);
    PollMode::setOn(p.autoMode, on.autoMode);
}

} // namespace scanwright
