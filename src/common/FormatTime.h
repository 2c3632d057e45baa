#pragma once
#include <QString>

// Milliseconds to "MM:SS": whole minutes and the remaining whole seconds, each at
// least two digits, joined by ":" (minutes may grow past two digits).
QString FormatTime(qint64 ms);
