#pragma once
// A private player for one widget test: its own application and settings folders
// (TestEnv), the shared globals at their start values, and the real main window.

#include "TestEnv.h"
#include "core/Form1.h"
#include "core/Player.h"

#include <QString>
#include <QStringList>
#include <memory>

class TestPlayer {
public:
    TestPlayer();
    ~TestPlayer();

    TestEnv env;
    std::unique_ptr<Player> player;
    std::unique_ptr<Form1> form;

    // Builds the player and its main window with this command line, without running
    // the start-up.
    Form1& create(const QString& commandLine = QString());
    // create(), then the start-up; shows the window unless it starts hidden.
    Form1& start(const QString& commandLine = QString());
    // Ends the window as the exit command does and destroys it.
    void exit();

    // Copies a shipped skin into the application folder's "skin" folder.
    QString installSkin(const QString& name = "default") const;
    // Copies a test medium into the application folder (so a test may delete it).
    QString copyMedia(const QString& name, const QString& as = QString()) const;
    // Writes Default.list with these paths (titles from the file names).
    void writeDefaultList(const QStringList& paths) const;
    // The device's mode of the player's track.
    static QString mode();
    static int position();
    // Lets the device reach the wanted mode (opening and starting are not instant);
    // false when it has not within ms.
    static bool waitForMode(const QString& wanted, int ms = 5000);
};

// The shared globals at the values a fresh process has.
void ResetGlobals();
