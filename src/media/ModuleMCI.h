#pragma once
// The player's only contact with the media device. Each function builds one or three
// command strings, sends them and turns the outcome into a plain result: "Success" or
// the device's error text for commands, the mode word or "ERROR" for the mode query,
// a number or -1 for numeric queries. Nothing is raised or shown, no state is kept.
// Every function takes the alias first (the player always passes kTrackAlias).

#include <QString>
#include <cstdint>

QString MCI_Open(int32_t parentWindow, const QString& alias, const QString& path, const QString& deviceType);
QString MCI_Play(const QString& alias, QString& from, QString& to);
QString MCI_Pause(const QString& alias);
QString MCI_Resume(const QString& alias);
QString MCI_Close(const QString& alias);
QString MCI_StatusMode(const QString& alias);
int32_t MCI_Position(const QString& alias);
int32_t MCI_Length(const QString& alias);
int32_t MCI_LengthMs(const QString& alias);
int32_t MCI_VideoSize(const QString& alias, const QString& which);
bool MCI_IsAtEnd(const QString& alias, int32_t& lengthCache);

// The seam between these functions and the device, so tests can watch the exact
// command strings. The default sends to platform::mciSendString and friends.
struct MciBackend {
    virtual ~MciBackend() = default;
    virtual uint32_t sendString(const char* command, char* reply, unsigned replyLength) = 0;
    virtual bool errorString(uint32_t code, char* text, unsigned length) = 0;
    virtual unsigned shortPathName(const char* longPath, char* shortPath, unsigned length) = 0;
};
// Installs a backend (nullptr restores the platform's). The caller keeps ownership.
void SetMciBackend(MciBackend* backend);
