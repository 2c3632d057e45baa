#pragma once
// The playlist: display lines and paths side by side, same length and order, at most
// 32,767 entries. Display line i is (i + 1) + ". " + the entry's title. It is a list
// model, so the playlist window shows it without copying it and the main window can
// watch it (dataChanged, rowsInserted, rowsRemoved, modelReset, rowsMoved).
// The current entry (CurrentTrack) and the selection are not kept here. GUI thread only.

#include <QAbstractListModel>
#include <QStringList>

class PlaylistStore : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 32767;
    enum Roles { PathRole = Qt::UserRole + 1, TitleRole };

    explicit PlaylistStore(QObject* parent = nullptr);

    int count() const;
    QString line(int i) const;    // display line i ("3. Band1 - Rain")
    QString path(int i) const;    // path of entry i, as added
    // The entry title: the display line less (digits of i + 1) + 2 leading characters.
    QString title(int i) const;
    const QStringList& lines() const;
    const QStringList& paths() const;

    // Adds (count + 1) + ". " + title and the path. False (nothing added) when full.
    bool append(const QString& path, const QString& title);
    // Empties both lists.
    void clear();
    // Removes entry i and renumbers the lines that follow. False for a bad index.
    bool removeAt(int i);
    // Moves entry from to index to (both lists together), then renumbers.
    bool move(int from, int to);
    // Writes a new title into line i, keeping its number.
    bool setTitle(int i, const QString& title);
    // Replaces display line i as it stands (used while an entry is dragged).
    bool setLine(int i, const QString& line);
    // Renumbers every line: drops everything up to the first "." and the character
    // after it, puts (i + 1) + ". " in front.
    void UPDATE_LIST_NUMBER();
    // Replaces the whole playlist at once (list files, sorting): titles are numbered
    // here. False, and nothing changed, when the sizes differ or exceed the maximum.
    bool replaceAll(const QStringList& paths, const QStringList& titles);

    // QAbstractListModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The display line for title at index i.
    static QString numbered(int i, const QString& title);

private:
    QStringList lines_;
    QStringList paths_;
};
