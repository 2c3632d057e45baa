// Sorting by title: Greek letters in their order (accented vowels ahead), then a to z,
// then everything else; stable within a letter; paths stay with their titles.

#include "playlist/SortByTitle.h"

#include "common/Globals.h"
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
