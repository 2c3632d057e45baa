/*
 * Converts between the NUL-separated text of the file dialogs and Qt strings and lists. QString
 * can hold NULs inside its text, so splitting and joining work on it directly. The functions keep
 * no state, and MakeFilter's output is the input QtNameFilters takes apart.
 */
#include "playlist/DialogResults.h"

#include "playlist/FolderFiles.h"

QString StripAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QString();
    // Cutting at index 0 would give the empty text, which already means that the path has no
    // slash.
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

ChosenFiles ParseOpenResult(const QString& result)
{
    if (result.trimmed().isEmpty()) return {};
    const QStringList parts = result.split(QChar(u'\0'));
    const QString head = parts.first();
    // One file: the second NUL follows the first at once (or there is no second part).
    if (parts.size() < 2 || parts.at(1).isEmpty()) return {FolderOf(head), {head}};
    ChosenFiles chosen{head, {}};
    const QString base = WithTrailingSlash(head);
    // "/m" NUL "a.mp3" NUL "b.mp3" NUL NUL gives "/m/a.mp3" and "/m/b.mp3"; the empty part after
    // the last name ends the loop.
    for (qsizetype i = 1; i < parts.size() && !parts.at(i).isEmpty(); ++i) chosen.paths.append(base + parts.at(i));
    return chosen;
}

QString SaveListPath(const QString& chosen)
{
    return chosen.contains(QLatin1Char('.')) ? chosen : chosen + QStringLiteral(".list");
}

bool IsAbsoluteListPath(const QString& path)
{
    return path.startsWith(QLatin1Char('/'));
}

QString MakeFilter(const QList<QPair<QString, QString>>& pairs)
{
    QString filter;
    for (const auto& [description, pattern] : pairs) {
        filter += description + QChar(u'\0') + pattern + QChar(u'\0');
    }
    // With no pairs the result is this single NUL, from which QtNameFilters makes an empty list.
    return filter + QChar(u'\0');
}

QStringList QtNameFilters(const QString& filter)
{
    QStringList parts = filter.split(QChar(u'\0'));
    QStringList filters;
    // Descriptions sit at even indexes, patterns at odd ones. The closing NUL leaves an empty
    // description that stops the loop, and the bound drops a last description without a pattern.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts.at(i).isEmpty(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            patterns.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        if (patterns.isEmpty()) patterns.append(QStringLiteral("*"));
        QString description = parts.at(i);
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // Only the last bracket is cut, so earlier ones stay in the description. Without one a
        // blank is added: "All" with "*.*" becomes "All (*)".
        if (description.endsWith(QLatin1Char(')')) && open >= 0)
            description.truncate(open);
        else
            description += QLatin1Char(' ');
        filters.append(description + QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters;
}
