#include "playlist/SortByTitle.h"

#include "playlist/FolderFiles.h"
#include "playlist/PlaylistStore.h"

#include <array>
#include <vector>

namespace {
// The Greek letters in their sorting order, each accented vowel ahead of its plain form.
constexpr char16_t kGreek[] = u"άαβγδέεζήηθίικλμνξόοπρστύυφχψώω";
constexpr int kGreekCount = 31;
constexpr int kLatinCount = 26;
constexpr int kRemainder = kGreekCount + kLatinCount;   // the group after every letter
static_assert(sizeof(kGreek) / sizeof(kGreek[0]) == kGreekCount + 1);

// The group of a title: its first character, lower-cased, is looked up in the Greek
// sequence, then in a to z; anything else (an empty title too) is the remainder.
int groupOf(const QString& title) {
    if (title.isEmpty()) return kRemainder;
    const char16_t c = title.at(0).toLower().unicode();
    for (int g = 0; g < kGreekCount; ++g)
        if (kGreek[g] == c) return g;
    if (c >= u'a' && c <= u'z') return kGreekCount + (c - u'a');
    return kRemainder;
}
}  // namespace

// The letter-by-letter passes over the table come down to placing each entry by its
// group, groups in order and entries within a group in their old order: a stable
// counting sort gives the same playlist in one pass.
void SortByTitle(PlaylistStore& store) {
    const int n = store.count();
    QStringList titles;
    titles.reserve(n);
    std::vector<int> groups(n);
    std::array<int, kRemainder + 2> start{};
    for (int i = 0; i < n; ++i) {
        titles.append(store.title(i));
        groups[i] = groupOf(titles.at(i));
        ++start[groups[i] + 1];
    }
    for (int g = 1; g < kRemainder + 2; ++g) start[g] += start[g - 1];

    QStringList sortedTitles(n), sortedPaths(n);
    for (int i = 0; i < n; ++i) {
        const int to = start[groups[i]]++;
        sortedTitles[to] = std::move(titles[i]);
        sortedPaths[to] = store.path(i);
    }
    store.replaceAll(sortedPaths, sortedTitles);
}

std::vector<int> SortByFileName(PlaylistStore& store) {
    const int n = store.count();
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString& path = store.paths().at(i);
        names.append(path.mid(path.lastIndexOf(u'/') + 1));
    }
    const std::vector<qsizetype> order = FileNameOrder(names);
    QStringList sortedTitles, sortedPaths;
    sortedTitles.reserve(n);
    sortedPaths.reserve(n);
    std::vector<int> placeOf(size_t(n), 0);
    for (int to = 0; to < n; ++to) {
        const int from = int(order[size_t(to)]);
        sortedTitles.append(store.title(from));
        sortedPaths.append(store.path(from));
        placeOf[size_t(from)] = to;
    }
    store.replaceAll(sortedPaths, sortedTitles);
    return placeOf;
}
