/*
 * Holds the playlist as two parallel string lists and tells attached views and watchers about
 * changes. Structural changes run between Qt's begin and end calls, so listeners to the begin
 * signals, such as PlaylistUndo, still read the old list. The number is part of the stored line
 * text, so a removal or a move rewrites the prefixes of the shifted rows afterwards and reports
 * them through dataChanged. Titles are not stored on their own but cut out of the line.
 */
#include "playlist/PlaylistStore.h"

#include <algorithm>

namespace {
// Everything after the number prefix, when the prefix ends with the first ". ";
// the whole line when it has none.
QString afterFirstDotBlank(const QString& line) {
    // Searches instead of counting, since the line may still carry its old number: when "10. Song"
    // comes up to row 8, prefixLength(8) is 3 and would leave a blank before "Song".
    const qsizetype dot = line.indexOf(QLatin1String(". "));
    return dot < 0 ? line : line.mid(dot + 2);
}
}  // namespace

PlaylistStore::PlaylistStore(QObject* parent) : QAbstractListModel(parent) {}

int PlaylistStore::count() const { return static_cast<int>(lines_.size()); }
bool PlaylistStore::isFull() const { return count() >= kMaxEntries; }

QString PlaylistStore::line(int i) const { return valid(i) ? lines_.at(i) : QString(); }
QString PlaylistStore::path(int i) const { return valid(i) ? paths_.at(i) : QString(); }

QString PlaylistStore::title(int i) const {
    // Cuts by position, so it gives the exact title only while line i carries the number i + 1.
    return valid(i) ? lines_.at(i).mid(prefixLength(i)) : QString();
}

const QStringList& PlaylistStore::lines() const { return lines_; }
const QStringList& PlaylistStore::paths() const { return paths_; }

QString PlaylistStore::numbered(int i, const QString& title) {
    // One allocation: lists of 32,767 lines are numbered in a few milliseconds.
    const int prefix = prefixLength(i);
    // The buffer starts uninitialized, so each position must be written below: for i = 41 the
    // prefix is 4, the loop puts 2 at index 1 and 4 at index 0, and the dot and blank take 2 and
    // 3.
    QString line(prefix + title.size(), Qt::Uninitialized);
    QChar* out = line.data();
    for (int n = i + 1, at = prefix - 3; at >= 0; n /= 10, --at) out[at] = QChar(u'0' + n % 10);
    out[prefix - 2] = u'.';
    out[prefix - 1] = u' ';
    std::copy(title.cbegin(), title.cend(), out + prefix);
    return line;
}

int PlaylistStore::prefixLength(int i) {
    int digits = 1;
    for (int n = i + 1; n >= 10; n /= 10) ++digits;
    return digits + 2;
}

bool PlaylistStore::append(const QString& path, const QString& title) {
    if (isFull()) return false;
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    lines_.append(numbered(row, title));
    paths_.append(path);
    endInsertRows();
    return true;
}

int PlaylistStore::appendMany(const QStringList& paths, const QStringList& titles) {
    const int first = count();
    // The smallest of the three limits decides: with 32,760 entries present, 10 paths and 12
    // titles, n is 7. A full store or an empty list gives 0 and leaves before any signal.
    const int n = static_cast<int>(std::min({paths.size(), titles.size(), qsizetype(kMaxEntries - first)}));
    if (n <= 0) return 0;
    beginInsertRows(QModelIndex(), first, first + n - 1);
    lines_.reserve(first + n);
    paths_.reserve(first + n);
    for (int k = 0; k < n; ++k) {
        lines_.append(numbered(first + k, titles.at(k)));
        paths_.append(paths.at(k));
    }
    endInsertRows();
    return n;
}

void PlaylistStore::clear() {
    if (lines_.isEmpty()) return;
    beginResetModel();
    lines_.clear();
    paths_.clear();
    endResetModel();
}

bool PlaylistStore::removeAt(int i) {
    if (!valid(i)) return false;
    beginRemoveRows(QModelIndex(), i, i);
    lines_.removeAt(i);
    paths_.removeAt(i);
    endRemoveRows();
    // Runs after endRemoveRows, when the rows below have their new places. Removing the last of 5
    // rows asks for 4 to 3, an empty range that renumberRange ignores.
    renumberRange(i, count() - 1);
    return true;
}

bool PlaylistStore::move(int from, int to) {
    if (!moveAsIs(from, to)) return false;
    renumberRange(std::min(from, to), std::max(from, to));
    return true;
}

bool PlaylistStore::moveAsIs(int from, int to) {
    if (!valid(from) || !valid(to)) return false;
    // beginMoveRows refuses to move a row onto itself, so this case succeeds here without a
    // signal.
    if (from == to) return true;
    // Qt's destination is the row before which the entry lands, counted before the move.
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to))
        return false;
    // QList::move takes the final index, unlike beginMoveRows: from 2 to 5 is announced as
    // destination 6 but moved to 5 here.
    lines_.move(from, to);
    paths_.move(from, to);
    endMoveRows();
    return true;
}

bool PlaylistStore::setTitle(int i, const QString& title) {
    if (!valid(i)) return false;
    lines_[i] = numbered(i, title);
    const QModelIndex at = index(i);
    emit dataChanged(at, at);
    return true;
}

bool PlaylistStore::setLine(int i, const QString& line) {
    if (!valid(i)) return false;
    lines_[i] = line;
    const QModelIndex at = index(i);
    emit dataChanged(at, at);
    return true;
}

void PlaylistStore::UPDATE_LIST_NUMBER() {
    int first = -1, last = -1;
    for (int i = 0; i < count(); ++i) {
        const QString& old = lines_.at(i);
        const qsizetype dot = old.indexOf(QLatin1Char('.'));
        QString renumbered = numbered(i, dot < 0 ? old : old.mid(dot + 2));
        // Lines already right are skipped, so first and last enclose just the changed ones, and
        // nothing is emitted when no number was wrong.
        if (renumbered == old) continue;
        lines_[i] = std::move(renumbered);
        if (first < 0) first = i;
        last = i;
    }
    if (first >= 0) emit dataChanged(index(first), index(last));
}

bool PlaylistStore::replaceAll(const QStringList& paths, const QStringList& titles) {
    if (paths.size() != titles.size() || paths.size() > kMaxEntries) return false;
    QStringList lines;
    lines.reserve(titles.size());
    for (int i = 0; i < titles.size(); ++i) lines.append(numbered(i, titles.at(i)));
    // The lists must stay untouched up to this call: it emits modelAboutToBeReset, on which
    // PlaylistUndo takes its snapshot of the old list.
    beginResetModel();
    lines_ = std::move(lines);
    paths_ = paths;
    endResetModel();
    return true;
}

bool PlaylistStore::restoreAll(const QStringList& lines, const QStringList& paths) {
    if (paths.size() != lines.size() || paths.size() > kMaxEntries) return false;
    beginResetModel();
    lines_ = lines;
    paths_ = paths;
    endResetModel();
    return true;
}

void PlaylistStore::renumberRange(int first, int last) {
    if (first > last) return;
    for (int i = first; i <= last; ++i) lines_[i] = numbered(i, afterFirstDotBlank(lines_.at(i)));
    emit dataChanged(index(first), index(last));
}

int PlaylistStore::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant PlaylistStore::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1, so valid() turns it away too.
    if (index.parent().isValid() || !valid(index.row())) return {};
    switch (role) {
    case Qt::DisplayRole: return lines_.at(index.row());
    case PathRole: return paths_.at(index.row());
    case TitleRole: return title(index.row());
    default: return {};
    }
}
