/*
 * Turns box texts into a tag record and back into display text, and works out typing limits and
 * placement, all from the arguments with no state kept. For a save, RecordFromFields comes first,
 * CharactersTheTagCannotHold then examines that record, and CannotHoldMessage words whatever it
 * found.
 */
#include "trackinfo/TrackInfoRules.h"

#include "platform/CodePage.h"
#include "trackinfo/Genres.h"

namespace {
constexpr int kAboveMainWindow = 3550;   // twips between the dialog's top and the main window's
constexpr int kLowestTop = -50;
constexpr QChar kBackspace(8);

// Spaces (only spaces) at both ends removed.
QString TrimSpaces(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    // For text of spaces alone, first has reached last, so the result is empty.
    return text.mid(first, last - first);
}
}  // namespace

QString TagFieldText(const QString& field) {
    QString text = field;
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    // Cutting after the trim leaves spaces that stood before the zero: "AB", two spaces, a zero
    // and more spaces gives "AB" with two spaces.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) text.truncate(nul);
    return text;
}

ID3TagRecord RecordFromFields(const QString& title, const QString& artist, const QString& album,
                              const QString& year, const QString& comment, const QString& genreText) {
    ID3TagRecord r;
    r.Tag = QStringLiteral("TAG");
    r.Title = ID3TagRecord::fit(title, ID3TagRecord::kTitleWidth);
    r.Artist = ID3TagRecord::fit(artist, ID3TagRecord::kArtistWidth);
    r.Album = ID3TagRecord::fit(album, ID3TagRecord::kAlbumWidth);
    r.Year = ID3TagRecord::fit(year, ID3TagRecord::kYearWidth);
    r.Comment = ID3TagRecord::fit(comment, ID3TagRecord::kCommentWidth);
    r.Genre = ID3TagRecord::fit(GenreCode(genreText), ID3TagRecord::kGenreWidth);
    return r;
}

QString CharactersTheTagCannotHold(const ID3TagRecord& r) {
    // Works on the fitted fields, so a character cut off by a field's width is not reported.
    return platform::CannotHold(r.Title + r.Artist + r.Album + r.Year + r.Comment);
}

QString CannotHoldMessage(const QString& characters, bool greek) {
    if (greek)
        return QStringLiteral("Αδύνατη η αποθήκευση: η ετικέτα δεν δέχεται τους χαρακτήρες «%1».").arg(characters);
    return QStringLiteral("Not saved: the tag cannot hold the characters \"%1\".").arg(characters);
}

QString SavedDisplayLine(int selected, const QString& artist, const QString& title) {
    return QString::number(selected + 1) + QStringLiteral(". ") + TrimSpaces(artist) + QStringLiteral(" - ") +
           TrimSpaces(title);
}

bool DiscardsTypedCharacter(int length, bool hasSelection, QChar typed, int limit) {
    // With a selection, typing replaces text, so a full box still accepts it.
    return length >= limit && !hasSelection && typed != kBackspace;
}

QPoint TrackInfoPlace(int mainTop, int screenWidth, int screenHeight, int dialogWidth, int dialogHeight) {
    int top = mainTop - kAboveMainWindow;
    // A main window top of 3500 gives exactly -50 and is kept; 3499 gives -51 and is centred.
    if (top < kLowestTop) top = (screenHeight - dialogHeight) / 2;
    return QPoint((screenWidth - dialogWidth) / 2, top);
}
