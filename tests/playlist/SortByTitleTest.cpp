// Sorting by title: Greek letters in their order (accented vowels ahead), then a to z,
// then everything else; stable within a letter; paths stay with their titles.

#include "playlist/SortByTitle.h"

#include "common/Globals.h"
#include "playlist/FolderFiles.h"
#include "playlist/PlaylistStore.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {
QStringList U(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) list << QString::fromUtf8(t);
    return list;
}

// Sorts titles (each with the path "/p/" + its place in the input) and gives the titles.
QStringList Sorted(const QStringList& titles) {
    PlaylistStore store;
    for (int i = 0; i < titles.size(); ++i) store.append("/p/" + QString::number(i), titles.at(i));
    SortByTitle(store);
    QStringList out;
    for (int i = 0; i < store.count(); ++i) {
        EXPECT_EQ(QString::number(i + 1) + ". " + store.title(i), store.line(i));
        EXPECT_EQ(titles.at(store.path(i).mid(3).toInt()), store.title(i)) << "path left its title";
        out << store.title(i);
    }
    EXPECT_EQ(titles.size(), out.size());
    return out;
}

TEST(SortByTitle, GreekThenLatinThenTheRest) {
    EXPECT_EQ(U({"άλφα", "αλφα", "Ωμέγα", "Alpha", "alpha2", "beta", "Xray", "Yankee", "123 go"}),
              Sorted(U({"beta", "Alpha", "Ωμέγα", "123 go", "άλφα", "αλφα", "alpha2", "Yankee", "Xray"})));
}

TEST(SortByTitle, TheRemainderKeepsItsOrder) {
    // A blank, a digit, a final sigma, an iota with diaeresis, an empty title and a
    // letter of another script all go to the end, in the order they had.
    EXPECT_EQ(U({"ζήτα", "zeta", " blank", "9 lives", "ςx", "ϊota", "", "Яблоко", "!"}),
              Sorted(U({" blank", "9 lives", "ζήτα", "ςx", "ϊota", "", "zeta", "Яблоко", "!"})));
}

TEST(SortByTitle, AccentedVowelsAreGroupsOfTheirOwn) {
    EXPECT_EQ(U({"άβ", "Ά", "αα", "Α", "έ", "ε", "ή", "η", "ί", "ι", "ό", "ο", "ύ", "υ", "ώ", "ω"}),
              Sorted(U({"ω", "ώ", "υ", "ύ", "ο", "ό", "ι", "ί", "η", "ή", "ε", "έ", "αα", "Α", "άβ", "Ά"})));
}

TEST(SortByTitle, UpperAndLowerCaseShareALetterAndStayInOrder) {
    EXPECT_EQ(U({"Σ1", "σ2", "b1", "B2", "b3", "B4"}), Sorted(U({"b1", "Σ1", "B2", "σ2", "b3", "B4"})));
}

TEST(SortByTitle, EmptyPlaylistAndCurrentTrack) {
    PlaylistStore store;
    SortByTitle(store);
    EXPECT_EQ(0, store.count());

    for (const char* t : {"c", "b", "a"}) store.append(QString("/") + t, t);
    int resets = 0;
    QObject::connect(&store, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    const int16_t before = g::CurrentTrack;
    g::CurrentTrack = 2;
    SortByTitle(store);
    EXPECT_EQ(2, g::CurrentTrack);   // now designates whatever stands at index 2
    EXPECT_EQ("/c", store.path(2));
    EXPECT_EQ(1, resets);            // one reset: a view loses its selection
    g::CurrentTrack = before;
}
}  // namespace

namespace {
// Sort by file name: the folder add's order (letter case ignored, numbers by value),
// titles and paths together, and each old entry's new place handed back.
TEST(SortByFileName, TheFolderAddsOrderOverTheWholeList) {
    const QStringList paths = {"/b/Track10.mp3", "/a/track2.mp3", "http://radio.example/Stream", "/c/ALPHA.ogg",
                               "/z/track1.mp3",  "/a/Track2.mp3", "relative/beta.wav",           "/a/track2.mp3"};
    PlaylistStore store;
    for (int i = 0; i < paths.size(); ++i) store.append(paths.at(i), "T" + QString::number(i));
    const std::vector<int> placeOf = SortByFileName(store);
    // Same names in several folders keep their order; names equal but for case by
    // their code points (as the folder add does), capitals first.
    EXPECT_EQ((QStringList{"/c/ALPHA.ogg", "relative/beta.wav", "http://radio.example/Stream", "/z/track1.mp3",
                           "/a/Track2.mp3", "/a/track2.mp3", "/a/track2.mp3", "/b/Track10.mp3"}),
              store.paths());
    EXPECT_EQ((QStringList{"T3", "T6", "T2", "T4", "T5", "T1", "T7", "T0"}),
              [&] { QStringList t; for (int i = 0; i < store.count(); ++i) t << store.title(i); return t; }());
    for (int i = 0; i < store.count(); ++i) EXPECT_EQ(QString::number(i + 1) + ". " + store.title(i), store.line(i));
    ASSERT_EQ(size_t(paths.size()), placeOf.size());
    for (int old = 0; old < paths.size(); ++old)
        EXPECT_EQ("T" + QString::number(old), store.title(placeOf[size_t(old)])) << old;
}

TEST(SortByFileName, TheSameOrderAsAFolderAdd) {
    const QStringList names = {"song 10.mp3", "Song 9.mp3", "ábc.mp3", "abd.mp3", "Ω.mp3", "_x.mp3", "2.mp3", "10.mp3"};
    PlaylistStore store;
    for (const QString& n : names) store.append("/m/" + n, n);
    SortByFileName(store);
    QStringList expected;
    for (const qsizetype i : FileNameOrder(names)) expected << "/m/" + names.at(i);
    EXPECT_EQ(expected, store.paths());
    EXPECT_LT(store.paths().indexOf("/m/2.mp3"), store.paths().indexOf("/m/10.mp3"));
    EXPECT_LT(store.paths().indexOf("/m/Song 9.mp3"), store.paths().indexOf("/m/song 10.mp3"));
}

TEST(SortByFileName, AnEmptyPlaylistStaysEmpty) {
    PlaylistStore store;
    EXPECT_TRUE(SortByFileName(store).empty());
    EXPECT_EQ(0, store.count());
}
}  // namespace
