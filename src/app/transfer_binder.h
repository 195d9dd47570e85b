#pragma once

#include "app/window_areas.h"

#include <QObject>

namespace scanwright {

class ControlGate;
class Database;
class RadioSession;
class Scanner;
class SettingsBinder;
class StatusReporter;
struct Prompts;
struct TransferQuestions;
struct TransferRequest;

// Upload and download of channels and trunk IDs, the priority channel, Compare with Radio and Upload
// Changes with the compare window. A long transfer shows its progress in a window with Cancel. Upload
// Channels and Download Channels, which replace a whole list, ask first unless told not to again (kept in
// Scanwright.ini).
class TransferBinder : public QObject {
    Q_OBJECT
public:
    TransferBinder(TransfersArea area, RadioSession& session, Scanner& radio, Database& data,
                   const ControlGate& gate, StatusReporter& status, SettingsBinder& settings,
                   Prompts& prompts);

private:
    // Whether the transfer may start: true without asking when the question is off, or when the transfer
    // will not start anyway (refused, the line closed), which run() then says.
    bool mayStart(const TransferRequest& request, bool TransferQuestions::*asked, const QString& title,
                  const QString& question);
    // Starts a transfer the window asked for, or says why it cannot start; its end is said, and when a lost
    // line or a silent radio stopped it, how far it got as the transfer tells it.
    void run(TransferRequest& request, const QString& title);
    void bindSync();

    TransfersArea area;
    RadioSession& session;
    Scanner& radio;
    Database& data;
    const ControlGate& gate;
    StatusReporter& status;
    SettingsBinder& settings;
    Prompts& prompts;
};

} // namespace scanwright
