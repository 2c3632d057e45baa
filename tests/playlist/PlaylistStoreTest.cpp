// The playlist store: numbering, renumbering after removal and moves, the entry limit,
// and the notifications a view relies on.

#include "playlist/PlaylistStore.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// A store of n entries titled T1..Tn with paths /m/1..n.
void Fill(PlaylistStore& store, int n) {
    // ASSERT_TRUE leaves only this helper when it fails, so after a refused append the calling
    // test goes on with a shorter store. Counting starts at 1, which puts T1 at index 0 and "T" +
    // (i + 1) at index i.
    for (int i = 1; i <= n; ++i)
        ASSERT_TRUE(store.append("/m/" + QString::number(i), "T" + QString::number(i)));
}

// Every line i is (i + 1) + ". " + its title, and path and title still belong together.
void ExpectNumberedAndPaired(const PlaylistStore& store) {
    // The sizes are compared first because the loop reads lines and paths by the same index.
    ASSERT_EQ(store.lines().size(), store.paths().size());
    for (int i = 0; i < store.count(); ++i) {
        EXPECT_TRUE(store.line(i).startsWith(QString::number(i + 1) + ". ")) << store.line(i).toStdString();
        // mid(3) drops "/m/", so "/m/7" gives "7" and must stand beside the title "T7". This holds
        // only for entries made by Fill whose titles were not changed since.
        EXPECT_EQ("T" + store.path(i).mid(3), store.title(i)) << i;
    }
}

// Tallies of the model's signals. The two rows are those of the latest dataChanged only, and -1
// means that none has come.
struct Counts {
    int reset = 0, inserted = 0, removed = 0, moved = 0, changed = 0;
    int changedFirst = -1, changedLast = -1;
};

// The lambdas keep a reference to c, so c must be alive whenever the store emits. Call this after
// Fill, or the insertions of the setup are counted too.
void Watch(PlaylistStore& store, Counts& c) {
    QObject::connect(&store, &QAbstractItemModel::modelReset, [&c] { ++c.reset; });
    QObject::connect(&store, &QAbstractItemModel::rowsInserted, [&c] { ++c.inserted; });
    QObject::connect(&store, &QAbstractItemModel::rowsRemoved, [&c] { ++c.removed; });
    QObject::connect(&store, &QAbstractItemModel::rowsMoved, [&c] { ++c.moved; });
    QObject::connect(&store, &QAbstractItemModel::dataChanged,
                     [&c](const QModelIndex& a, const QModelIndex& b) {
                         ++c.changed;
                         c.changedFirst = a.row();
                         c.changedLast = b.row();
                     });
}
}  // namespace

// Twelve entries give prefixes of two widths: "3. " is three characters and "10. " is four, so a
// title cut at a fixed position would fail for one of them.
TEST(PlaylistStore, AppendNumbersLinesAndTitlesDropExactlyThePrefix) {
    PlaylistStore store;
    Fill(store, 12);
    EXPECT_EQ("3. T3", store.line(2));
    EXPECT_EQ("10. T10", store.line(9));
    EXPECT_EQ("T10", store.title(9));
    EXPECT_EQ("/m/12", store.path(11));
    // Index 12 is one past the last entry and -1 is before the first; both read as empty text.
    EXPECT_EQ("", store.line(12));
    EXPECT_EQ("", store.title(-1));
    EXPECT_EQ(12, store.rowCount());
    EXPECT_EQ("9. T9", store.data(store.index(8), Qt::DisplayRole).toString());
    EXPECT_EQ("/m/9", store.data(store.index(8), PlaylistStore::PathRole).toString());
    EXPECT_EQ("T9", store.data(store.index(8), PlaylistStore::TitleRole).toString());
}

TEST(PlaylistStore, TitlesThatLookNumberedSurviveRenumbering) {
    PlaylistStore store;
    store.append("/a", "A");
    // This title holds ". " itself and starts like a number. Only the store's own prefix may be
    // cut: a search for the last ". " would leave "3", and cutting twice would leave "Song. 3".
    store.append("/b", "2. Song. 3");
    store.append("/c", "");
    EXPECT_EQ("2. 2. Song. 3", store.line(1));
    EXPECT_EQ("", store.title(2));
    ASSERT_TRUE(store.removeAt(0));
    EXPECT_EQ("1. 2. Song. 3", store.line(0));
    EXPECT_EQ("2. Song. 3", store.title(0));
    EXPECT_EQ("2. ", store.line(1));
    // Renumbering lines that are already right must change nothing, so the "2. " that belongs to
    // the title stays.
    store.UPDATE_LIST_NUMBER();
    EXPECT_EQ("1. 2. Song. 3", store.line(0));
}

TEST(PlaylistStore, RemovalRenumbersTheLinesAfterItAcrossDigitWidths) {
    struct Case { int size, remove; };
    // With {12, 8} the line "10. T10" shrinks to "9. T10", and with {101, 3} "100. T100" becomes
    // "99. T100". {10, 9} removes the last entry, so no line is left to renumber, and {1, 0}
    // empties the store.
    for (const Case c : {Case{12, 8}, Case{10, 0}, Case{10, 9}, Case{101, 3}, Case{1, 0}}) {
        PlaylistStore store;
        Fill(store, c.size);
        Counts counts;
        Watch(store, counts);
        ASSERT_TRUE(store.removeAt(c.remove));
        EXPECT_EQ(c.size - 1, store.count());
        ExpectNumberedAndPaired(store);
        EXPECT_EQ(1, counts.removed);
        EXPECT_EQ(0, counts.reset);
        if (c.remove < c.size - 1) {   // only the lines after the removed one change
            EXPECT_EQ(c.remove, counts.changedFirst);
            // The last index after the removal is size - 2: taking entry 8 out of 12 changes rows
            // 8 to 10.
            EXPECT_EQ(c.size - 2, counts.changedLast);
        }
    }
    PlaylistStore twelve;
    Fill(twelve, 12);
    twelve.removeAt(8);
    EXPECT_EQ("9. T10", twelve.line(8));
    EXPECT_EQ("11. T12", twelve.line(10));
}

TEST(PlaylistStore, BadIndexesChangeNothing) {
    PlaylistStore store;
    Fill(store, 3);
    EXPECT_FALSE(store.removeAt(3));
    EXPECT_FALSE(store.removeAt(-1));
    // The target is an index in the finished list, so with three entries 2 is the highest and 3 is
    // refused, unlike Qt's own row moves, where the row count is a valid destination.
    EXPECT_FALSE(store.move(0, 3));
    EXPECT_FALSE(store.setTitle(5, "x"));
    EXPECT_FALSE(store.setLine(-1, "x"));
    EXPECT_EQ(3, store.count());
    ExpectNumberedAndPaired(store);
}

TEST(PlaylistStore, MoveCarriesThePathAndRenumbersBothWays) {
    // The titles are the expected order after the move. {1, 4} puts T2 at index 4 and shifts T3,
    // T4 and T5 up by one; {10, 0} shifts all the others down. {3, 3} changes nothing and still
    // counts as success.
    struct Case { int from, to; QStringList titles; };
    const Case cases[] = {
        {1, 4, {"T1", "T3", "T4", "T5", "T2", "T6", "T7", "T8", "T9", "T10", "T11"}},
        {10, 0, {"T11", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10"}},
        {3, 3, {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "T11"}},
    };
    for (const Case& c : cases) {
        PlaylistStore store;
        Fill(store, 11);
        ASSERT_TRUE(store.move(c.from, c.to));
        QStringList titles;
        for (int i = 0; i < store.count(); ++i) titles << store.title(i);
        EXPECT_EQ(c.titles, titles) << c.from << "->" << c.to;
        ExpectNumberedAndPaired(store);
    }
}

TEST(PlaylistStore, SetTitleKeepsTheNumber) {
    PlaylistStore store;
    Fill(store, 10);
    // Index 9 has the first two-digit number, so the new title has to go behind a four-character
    // prefix.
    ASSERT_TRUE(store.setTitle(9, "Band1 - Rain"));
    EXPECT_EQ("10. Band1 - Rain", store.line(9));
}

TEST(PlaylistStore, UpdateListNumberRewritesEveryPrefix) {
    PlaylistStore store;
    Fill(store, 11);
    // Lines as a drag leaves them: moved lines with their old numbers.
    store.setLine(0, "11. T11");
    store.setLine(10, "1. T1");
    store.setLine(5, "6.X");        // the character after the "." goes, whatever it is
    store.setLine(6, "no number");  // no "." at all: the whole text stays
    store.UPDATE_LIST_NUMBER();
    EXPECT_EQ("1. T11", store.line(0));
    EXPECT_EQ("11. T1", store.line(10));
    EXPECT_EQ("6. ", store.line(5));
    EXPECT_EQ("7. no number", store.line(6));
    EXPECT_EQ("2. T2", store.line(1));
}

TEST(PlaylistStore, HoldsAtMost32767Entries) {
    PlaylistStore store;
    QStringList paths, titles;
    for (int i = 0; i < PlaylistStore::kMaxEntries; ++i) {
        paths << "/m/" + QString::number(i + 1);
        titles << "T" + QString::number(i + 1);
    }
    // A list of exactly kMaxEntries is still accepted; the first refusal comes with one more.
    ASSERT_TRUE(store.replaceAll(paths, titles));
    EXPECT_TRUE(store.isFull());
    EXPECT_EQ("32767. T32767", store.line(32766));
    EXPECT_FALSE(store.append("/m/over", "over"));
    EXPECT_EQ(PlaylistStore::kMaxEntries, store.count());
    // A refused append must not leave its path behind, since paths and lines are matched by index.
    EXPECT_EQ(PlaylistStore::kMaxEntries, store.paths().size());

    // One more than the limit, or lists of different lengths: refused, store unchanged.
    PlaylistStore small;
    Fill(small, 2);
    EXPECT_FALSE(small.replaceAll(paths + QStringList{"/x"}, titles + QStringList{"x"}));
    EXPECT_FALSE(small.replaceAll({"/a", "/b"}, {"a"}));
    EXPECT_EQ(2, small.count());
    ExpectNumberedAndPaired(small);

    // Room again after a removal.
    ASSERT_TRUE(store.removeAt(0));
    EXPECT_TRUE(store.append("/m/last", "last"));
    // The removal moved the 32766 remaining entries to the numbers 1 to 32766, so the new one
    // takes the last number again.
    EXPECT_EQ("32767. last", store.line(32766));
}

TEST(PlaylistStore, ReplaceAllAndClearAreOneResetEach) {
    PlaylistStore store;
    Fill(store, 3);
    Counts counts;
    Watch(store, counts);
    ASSERT_TRUE(store.replaceAll({"/x", "/y"}, {"X", "Y"}));
    EXPECT_EQ(1, counts.reset);
    EXPECT_EQ(0, counts.inserted + counts.removed + counts.changed);
    EXPECT_EQ("2. Y", store.line(1));
    store.clear();
    // The counts run on from replaceAll, so 2 means one more reset for clear.
    EXPECT_EQ(2, counts.reset);
    EXPECT_EQ(0, store.count());
    EXPECT_EQ(0, store.paths().size());
}
