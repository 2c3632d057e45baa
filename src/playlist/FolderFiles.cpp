#include "playlist/FolderFiles.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <algorithm>

QString WithTrailingSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

std::vector<qsizetype> FileNameOrder(const QStringList& names)
{
    // The C locale's collator compares code points and ignores the options below; a
    // file manager there still sorts as in English.
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // Sort keys once per name rather than a full comparison per step; names the
    // collator ranks equal (letter case alone) keep a fixed order by their code points.
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) keys.emplace_back(collator.sortKey(names.at(i)), i);
    std::stable_sort(keys.begin(), keys.end(), [&names](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        return c != 0 ? c < 0 : names.at(a.second) < names.at(b.second);
    });
    std::vector<qsizetype> order;
    order.reserve(keys.size());
    for (const auto& key : keys) order.push_back(key.second);
    return order;
}

QStringList FolderFiles(const QString& folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return {};
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    const QString base = WithTrailingSlash(folder);
    QStringList paths;
    paths.reserve(names.size());
    for (const qsizetype i : FileNameOrder(names)) paths.append(base + names.at(i));
    return paths;
}
