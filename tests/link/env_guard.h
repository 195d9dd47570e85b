#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace scanwright {

// Sets an environment variable for the life of a test and puts back what was there.
class EnvGuard {
public:
    EnvGuard(const char* name, const QByteArray& value)
        : name(name)
        , wasSet(qEnvironmentVariableIsSet(name))
        , previous(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvGuard() {
        if (wasSet) {
            qputenv(name, previous);
        } else {
            qunsetenv(name);
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name;
    bool wasSet;
    QByteArray previous;
};

} // namespace scanwright
