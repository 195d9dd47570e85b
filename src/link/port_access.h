#pragma once

#include <QString>

namespace scanwright {

// Why a serial device could not be opened, as far as the remedy differs.
enum class OpenFailure {
    Other,            // no such device, in use, or a reason the user cannot mend from here
    PermissionDenied, // the device is there, but this user may not read and write it
};

// What the user can do about a device that could not be opened, in plain words, or "" when there is
// nothing particular to say. Denied permission names the device's owner group (`ownerGroup`, as the
// device file gives it): the user joins that group. A device of the group root, or of no group known,
// is not one a user should join, so the hint asks for access instead.
QString openFailureHint(OpenFailure failure, const QString& ownerGroup);

// Whether this user is refused reading and writing the device at `path` (after links). False for a
// device that is not there: that is another failure.
OpenFailure openFailureOf(const QString& path);

// The name of the group that owns the device file at `path` (after links), "" when unknown.
QString ownerGroupOf(const QString& path);

} // namespace scanwright
