#pragma once

#include <QString>

#include <functional>

namespace scanwright {

// The questions the window asks the user, each a dialog unless replaced (tests answer for the user).
// The binder that asks a question puts its dialog here when it is made and asks through the hook
// each time, so a replacement made at any time later is the one asked.
struct Prompts {
    enum class SaveChoice { Save, Discard, Cancel };
    // The answer to the question before a transfer that replaces a whole list.
    struct StartAnswer {
        bool start = false;
        bool askAgain = true; // false: "Don't ask again" was ticked
        bool operator==(const StartAnswer&) const = default;
    };
    // Whether to save the tables before the window closes.
    std::function<SaveChoice(const QString& question)> askToSave;
    // Says why the report was not printed and asks for a PDF file to save it in instead; "" when the
    // user wants none.
    std::function<QString(const QString& reason)> askReportPdf;
    // Whether a data file that could not be read at start-up, or that another program has changed
    // since, may be replaced by the list as it is now; also whether a file that is not a CSV file may
    // be replaced by an export.
    std::function<bool(const QString& question)> askToReplace;
    // Whether to close the window and lose changes that cannot be saved (the program is read-only).
    std::function<bool(const QString& question)> askToDiscard;
    // Where to export the hit log, starting from `suggested`; "" when the user wants none.
    std::function<QString(const QString& suggested)> askHitLogExportPath;
    // Where to write the channel list as CSV, suggesting a file; "" when the user wants none.
    std::function<QString(const QString& suggested)> askCsvExportPath;
    // Which CSV channel list to import; "" when the user wants none.
    std::function<QString()> askCsvImportPath;
    // Whether to place the rows of a CSV channel list from channel 1 on, in file order, rather than by
    // their Location, some of which are 0.
    std::function<bool(const QString& question)> askToPlaceFromChannelOne;
    // Whether to start Upload Channels or Download Channels (`title`), which replace what the radio or the
    // list holds.
    std::function<StartAnswer(const QString& title, const QString& question)> askToStartTransfer;
    // Whether to clear the rows selected in a list.
    std::function<bool(const QString& question)> askToClear;
};

} // namespace scanwright
