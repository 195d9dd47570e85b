#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

namespace scanwright {

// An ordered, unsorted list of texts that a search fills as it hears things, shown by a list view.
// It saves itself as a text file in the data folder, one entry a line, each line ended by a
// carriage return and a line feed; a save replaces the whole file, or leaves the old one whole
// when it fails.
class HitList : public QAbstractListModel {
    Q_OBJECT
public:
    HitList(QString directory, QString fileName, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& entries() const { return list; }
    int count() const { return static_cast<int>(list.size()); }
    void append(const QString& entry);
    // Removes every entry.
    void clear();

    QString filePath() const;
    // Writes the file; empty on success, otherwise what went wrong in plain words (the file is then
    // as it was before).
    QString save() const;

protected:
    // The entries that go to the file, in order.
    virtual QStringList linesToSave() const { return list; }

private:
    QString directory;
    QString fileName;
    QStringList list;
};

// The frequency hit list: frequencies in display form, in the order first heard, no two equal.
// Saved whole to Search.txt.
class FrequencyHitList : public HitList {
    Q_OBJECT
public:
    static inline const QString FileName = QStringLiteral("Search.txt");
    explicit FrequencyHitList(const QString& directory, QObject* parent = nullptr);
};

// The ID hit list: talkgroup IDs as the radio reported them, each followed by "  Found" once for
// every trunk ID record that holds it, under a header line with the time the list was cleared.
// Saved to ID.txt without the header line.
class IdHitList : public HitList {
    Q_OBJECT
public:
    static inline const QString FileName = QStringLiteral("ID.txt");
    static inline const QString HeaderStart = QStringLiteral("ID Search:  ");
    explicit IdHitList(const QString& directory, QObject* parent = nullptr);

    static bool isHeader(const QString& entry);

protected:
    // The header is no ID: it stays out of the file. A list that was never cleared has no header,
    // and its first ID is saved with the rest.
    QStringList linesToSave() const override;
};

} // namespace scanwright
