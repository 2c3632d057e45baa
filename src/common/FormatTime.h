#pragma once
#include <QString>

// Milliseconds to "MM:SS": whole minutes and the remaining whole seconds, each at
// least two digits, joined by ":" (minutes may grow past two digits). Seconds are
// rounded to the nearest, halves to even. A negative time has one "-" in front of the
// whole text ("-01:05"); one that rounds to 0 s reads "00:00".
QString FormatTime(qint64 ms);
