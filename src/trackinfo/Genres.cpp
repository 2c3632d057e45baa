/*
 * Translates between one-character genre codes and genre names, using a name's position in a
 * single list as its code. Both directions go through that list and the ANSI conversions, and both
 * have a fallback for what the list lacks.
 */
#include "trackinfo/Genres.h"

#include "platform/CodePage.h"

const QStringList& GenreNames() {
    // The order is the code: "Blues" is 0 and "Rock" is 17, so inserting or moving a name changes
    // the meaning of codes already stored in files.
    static const QStringList names{
        "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal",
        "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
        "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop",
        "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game",
        "Sound Clip", "Gospel", "Noise", "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative",
        "Instrumental Pop", "InstrumentalRock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial",
        "Electronic", "Pop-Folk", "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta",
        "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American", "Cabaret", "New Wave",
        "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka",
        "Retro", "Musical", "Rock&Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing",
        "Fast Fusion", "Bebob", "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock",
        "Progressive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus",
        "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera", "Chamber Music", "Sonata",
        "Symphony", "Booty Brass", "Primus", "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba",
        "Folklore", "Ballad", "Poweer Ballad", "Rhytmic Soul", "Freestyle", "Duet", "Punk Rock",
        "Drum Solo", "A Capela", "Euro-House", "Dance Hall"};
    return names;
}

QString GenreName(const QString& code) {
    const QByteArray byte = platform::ToAnsi(code.left(1));
    // An empty code becomes 255, past the list's end, and so gives the blank. The unsigned cast
    // keeps bytes from 0x80 up from turning into negative indexes that would pass the check below.
    const int n = byte.isEmpty() ? 255 : static_cast<unsigned char>(byte[0]);
    return n < kGenreCount ? GenreNames().at(n) : QStringLiteral(" ");
}

QString GenreCode(const QString& name) {
    const qsizetype at = GenreNames().indexOf(name);   // exact, case-sensitive
    // A name not in the list, including the blank GenreName returns, gets kOtherGenreCode.
    const int code = at >= 0 ? int(at) : kOtherGenreCode;
    return platform::FromAnsi(QByteArray(1, char(code)));
}
