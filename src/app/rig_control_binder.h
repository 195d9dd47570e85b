#pragma once

#include "app/window_areas.h"

#include <QObject>

#include <functional>
#include <memory>

namespace scanwright {

class RigControlServer;
class Scanner;
class ScannerRig;
class SettingsBinder;
class StatusReporter;

// The rig-control server, through which other programs tune the radio, and its setting on the SetUp
// page: a change there takes effect at once and is kept for the next start.
class RigControlBinder : public QObject {
    Q_OBJECT
public:
    RigControlBinder(RigControlArea area, Scanner& radio, SettingsBinder& settings, StatusReporter& status);
    ~RigControlBinder() override;

    RigControlServer& server() { return *rigServer; }
    // What "\\get_dcd" answers from: whether something is on the air.
    void setCarrierDetector(std::function<bool()> detector);
    // Listens as the SetUp page says, unless something already made it listen.
    void start();
    // Listens on `port` (0: a free port) whatever the stored setting; the setting itself is not changed.
    void listenForThisRun(quint16 port);

private:
    void apply(bool enabled, quint16 port);

    RigControlArea area;
    StatusReporter& status;
    std::unique_ptr<ScannerRig> rigRadio;
    std::unique_ptr<RigControlServer> rigServer;
};

} // namespace scanwright
