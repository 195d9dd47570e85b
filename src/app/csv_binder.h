#pragma once

#include <QObject>

namespace scanwright {

struct CsvArea;
class Database;
class StatusReporter;
struct Prompts;

// Export CSV… and Import CSV… on the "Frequencies" page: the channel list to and from the CSV files of
// other radio software.
class CsvBinder : public QObject {
    Q_OBJECT
public:
    CsvBinder(const CsvArea& area, Database& data, StatusReporter& status, Prompts& prompts);

private:
    void exportCsv();
    void importCsv();

    Database& data;
    StatusReporter& status;
    Prompts& prompts;
};

} // namespace scanwright
