#pragma once
// The playlist: display lines and paths side by side, same length and order, at most
// 32,767 entries. Display line i is (i + 1) + ". " + the entry's title. It is a list
// model, so the playlist window shows it without copying it and the main window can
// watch it (dataChanged, rowsInserted, rowsRemoved, modelReset, rowsMoved).
// The current entry (CurrentTrack) and the selection are not kept here. GUI thread only.
//
// Every operation keeps both lists the same length; every operation but setLine and moveAsIs keeps
// line i numbered i + 1 (those two leave lines as they stand, and UPDATE_LIST_NUMBER
// puts the numbers right again).

#include <QAbstractListModel>
#include <QStringList>

class PlaylistStore : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 32767;
    enum Roles { PathRole = Qt::UserRole + 1, TitleRole };

    explicit PlaylistStore(QObject* parent = nullptr);

    int count() const;
    bool isFull() const;
    QString line(int i) const;    // display line i ("3. Band1 - Rain"); "" for a bad index
    QString path(int i) const;    // path of entry i, as added; "" for a bad index
    // The entry title: the display line less (digits of i + 1) + 2 leading characters.
    QString title(int i) const;
    const QStringList& lines() const;
    const QStringList& paths() const;

    // Adds (count + 1) + ". " + title and the path. False (nothing added) when full.
    bool append(const QString& path, const QString& title);
    // Appends the entries in order, in one insertion, as far as the limit allows; the
    // number appended. paths and titles go together by index (the shorter decides).
    int appendMany(const QStringList& paths, const QStringList& titles);
    // Empties both lists.
    void clear();
    // Removes entry i; every line after it gets the number of its new place (the old
    // prefix, up to and including the first ". ", is replaced). False for a bad index.
    bool removeAt(int i);
    // Moves entry from to index to (both lists together); the lines between the two
    // places are renumbered at once. False for a bad index.
    bool move(int from, int to);
    // The same move with the lines as they stand: the moved line keeps its old number
    // until UPDATE_LIST_NUMBER (a drag in the list renumbers on release). False for a
    // bad index.
    bool moveAsIs(int from, int to);
    // Writes a new title into line i, keeping its number.
    bool setTitle(int i, const QString& title);
    // Replaces display line i as it stands.
    bool setLine(int i, const QString& line);
    // Renumbers every line: drops everything up to the first "." and the character
    // after it, puts (i + 1) + ". " in front. A line without "." keeps its whole text.
    void UPDATE_LIST_NUMBER();
    // Replaces the whole playlist at once (list files, sorting): titles are numbered
    // here. False, and nothing changed, when the sizes differ or exceed the maximum.
    bool replaceAll(const QStringList& paths, const QStringList& titles);
    // Puts back a whole playlist as it once stood (an undo): lines and paths as given,
    // the lines unchanged. False, and nothing changed, when the sizes differ or exceed
    // the maximum.
    bool restoreAll(const QStringList& lines, const QStringList& paths);

    // QAbstractListModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The display line for title at index i.
    static QString numbered(int i, const QString& title);
    // How many leading characters of display line i are its number prefix.
    static int prefixLength(int i);

private:
    bool valid(int i) const { return i >= 0 && i < lines_.size(); }
    // Lines first..last get their new numbers (prefix up to the first ". " replaced).
    void renumberRange(int first, int last);

    QStringList lines_;
    QStringList paths_;
};
