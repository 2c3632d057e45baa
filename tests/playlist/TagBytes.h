#pragma once
// A 128-byte ID3v1 block made by hand, so that the tests of titles do not depend on
// the tag writer: "TAG", title 30, artist 30, album 30, year 4, comment 30, genre 1.
// Fields shorter than their width are filled with fill (a blank by default).

#include <QByteArray>

inline QByteArray FieldBytes(const QByteArray& text, int width, char fill = ' ') {
    QByteArray field = text.left(width);
    while (field.size() < width) field.append(fill);
    return field;
}

inline QByteArray TagBlock(const QByteArray& title, const QByteArray& artist, char fill = ' ',
                           const QByteArray& marker = "TAG") {
    QByteArray tag = marker;
    tag += FieldBytes(title, 30, fill);
    tag += FieldBytes(artist, 30, fill);
    tag += FieldBytes("Album", 30);
    tag += "1999";
    tag += FieldBytes("", 30);
    tag += char(12);
    return tag;
}

// Some bytes that stand for the audio in front of the tag.
inline QByteArray AudioBytes() { return QByteArray(400, '\x55'); }
