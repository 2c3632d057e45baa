#pragma once
#include <QString>

// The application folder: the folder that holds the program file (from
// /proc/self/exe), without a trailing "/". The program keeps its skins, lists,
// Default.list, Data.dat and command.dat there. For the root folder it is "".
QString AppPath();

// Tests point the application folder elsewhere; an empty text restores the real one.
void OverrideAppPath(const QString& folder);
