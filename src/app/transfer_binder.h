#pragma once

#include "app/transfer_progress.h"

#include <QObject>

namespace scanwright {

class ControlGate;
class Database;
class MainWindow;
class RadioSession;
class Scanner;
class StatusReporter;
struct TransferRequest;

// Upload and download of channels and trunk IDs, the priority channel, Compare with Radio and Upload
// Changes with the compare window. A long transfer shows its progress in a window with Cancel.
class TransferBinder : public QObject {
    Q_OBJECT
public:
    TransferBinder(MainWindow& window, RadioSession& session, Scanner& radio, Database& data,
                   const ControlGate& gate, StatusReporter& status);

private:
    // Starts a transfer the window asked for, or says why it cannot start; its end is said.
    void run(TransferRequest& request, const QString& title, const TransferProgress::StoppingText& stopping);
    void bindSync();

    MainWindow& window;
    RadioSession& session;
    Scanner& radio;
    Database& data;
    const ControlGate& gate;
    StatusReporter& status;
};

} // namespace scanwright
