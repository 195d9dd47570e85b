#pragma once

#include <QObject>

#include <optional>

namespace scanwright {

// The slot of a list that its editor shows: the one fact the list and the editor share. The editor
// chooses it (a click on a row, the stepper, Goto, Find, its own Update); every write of the table
// tells it which slot changed, so that after any step of editing the list (a cut, a paste, a move, a
// sort, an undo, a download) the editor shows that slot as it now stands.
class CurrentSlot : public QObject {
    Q_OBJECT
public:
    std::optional<int> slot() const { return current; }
    // The editor shows `slot` now.
    void choose(int slot) { current = slot; }
    // The editor shows no slot (Save File and New File leave it empty).
    void clear() { current.reset(); }

    // The table's writers: `slot` was written, or every slot was (a file loaded).
    void written(int slot) {
        if (current == slot)
            emit changed(slot);
    }
    void allWritten() {
        if (current)
            emit changed(*current);
    }

signals:
    // The slot the editor shows was written: show it again as the table now holds it.
    void changed(int slot);

private:
    std::optional<int> current;
};

} // namespace scanwright
