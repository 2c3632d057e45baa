#pragma once
// Messages about where the program keeps its state, in the language of this run.

#include <QString>

class QWidget;

// The instance lock could be taken nowhere (stateFolder cannot be written): this copy
// runs, but a second start would run a second player and the lists may not be kept.
// A warning box with an OK button (common/MessageBox.h).
void ShowNoInstanceLock(QWidget* parent, const QString& stateFolder);
