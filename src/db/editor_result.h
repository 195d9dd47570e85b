#pragma once

#include <QString>

namespace scanwright {

// What an editor's Update or Delete did to the tables.
struct EditResult {
    // The table and its list were changed, so there is something that Save File would write.
    bool changed = false;
    // Why nothing was done, in plain words for the user; empty when the edit was made or when the
    // number field was left empty (which quietly does nothing).
    QString refusal;
    bool operator==(const EditResult&) const = default;
};

// The settings the channel and trunk ID record steppers are given on every change of value.
struct StepperRange {
    int minimum = 0;
    int maximum = 1000;
    int singleStep = 1;
    int pageStep = 10;
    bool operator==(const StepperRange&) const = default;
};

// A cell of a list grid, numbered as GridModel numbers them: row 0 holds the column titles, so grid
// row r is row r - 1 of a Qt view over the model.
struct GridCell {
    int row = 0;
    int column = 0;
    bool operator==(const GridCell&) const = default;
};

} // namespace scanwright
