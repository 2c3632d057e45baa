#pragma once
// The rules of the track information dialog that need no window: what its text boxes
// show of a tag field, the record Save writes, the display line after a save, the
// typing limits and the dialog's place.
//
// Units: places and sizes in twips (15 to a pixel).

#include "trackinfo/ID3Tag.h"

#include <QChar>
#include <QPoint>
#include <QString>

// The text a box shows for a tag field: trailing spaces removed, then everything from
// the first zero character on dropped (a text box ends its text there). Leading spaces
// stay.
QString TagFieldText(const QString& field);

// The record Save writes from the boxes' texts: Tag "TAG", each text cut or padded to
// its field, and the genre code of the genre box's text (GenreCode).
ID3TagRecord RecordFromFields(const QString& title, const QString& artist, const QString& album,
                              const QString& year, const QString& comment, const QString& genreText);

// The characters of the record's text fields (title, artist, album, year, comment, as
// Save would write them) that the ANSI code page has no byte for, each once, in order;
// empty when the whole record can be written as it stands.
QString CharactersTheTagCannotHold(const ID3TagRecord& record);
// The message Save shows instead of writing a tag that would lose those characters.
QString CannotHoldMessage(const QString& characters, bool greek);

// The display line of entry selected (0-based) after a save: its number, ". ", the
// artist, " - " and the title, artist and title with the spaces at both ends removed.
QString SavedDisplayLine(int selected, const QString& artist, const QString& title);

// The typing limits of the edit boxes (characters).
inline constexpr int kTitleTypingLimit = 30;     // also artist and album
inline constexpr int kYearTypingLimit = 4;
inline constexpr int kCommentTypingLimit = 29;

// Whether a typed character is discarded: the box already holds limit or more
// characters, nothing is selected and the character is not Backspace (code 8).
bool DiscardsTypedCharacter(int length, bool hasSelection, QChar typed, int limit);

// The dialog's top-left corner: top = the main window's top - 3550, or centred on the
// screen's height when that is less than -50; always centred on the screen's width.
// Halves are taken with the fraction dropped.
QPoint TrackInfoPlace(int mainTop, int screenWidth, int screenHeight, int dialogWidth, int dialogHeight);
