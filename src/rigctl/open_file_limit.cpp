#include "rigctl/open_file_limit.h"

#include <algorithm>

#include <sys/resource.h>

namespace scanwright {

quint64 raiseOpenFileLimit(quint64 ceiling) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    // RLIM_INFINITY is the largest value of rlim_t, so the smaller of the two is the one allowed.
    const rlim_t wanted = std::min<rlim_t>(limit.rlim_max, ceiling);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        rlimit raised = limit;
        raised.rlim_cur = wanted;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return limit.rlim_cur;
}

} // namespace scanwright
