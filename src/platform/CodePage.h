#pragma once
// The system's single-byte ANSI code page: Windows-1253 when the player's interface
// is Greek or the locale is Greek (LC_ALL, else LC_CTYPE, else LANG beginning with
// "el"), Windows-1252 otherwise. Conversion is byte for character; a character the
// code page cannot represent becomes "?" (CannotHold finds them first). A byte the code page leaves undefined maps to the private-use character
// U+F700 + byte and back, so every byte survives a read and a write unchanged.

#include <QByteArray>
#include <QString>

namespace platform {
bool IsGreekCodePage();
// The interface language of this run (false until set): a Greek interface takes the
// Greek code page whatever the locale. Safe from any thread.
void SetGreekInterface(bool greek);
// The characters of text, in order and each once, that the code page has no byte for;
// empty when ToAnsi(text) keeps every character.
QString CannotHold(const QString& text);
QString FromAnsi(const QByteArray& bytes);
QByteArray ToAnsi(const QString& text);
// Text from a file: UTF-8 when the bytes are valid UTF-8 (a byte-order mark at the start
// is dropped), otherwise the ANSI code page.
QString DecodeText(const QByteArray& bytes);
}  // namespace platform
