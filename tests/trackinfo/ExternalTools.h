#pragma once
// Runs the media tools of the test machine (sox, lame, id3v2, ffprobe) and makes small
// media files with them.

#include <QString>
#include <QStringList>

struct ToolResult {
    int exitCode = -1;       // -1 when the program could not be started or timed out
    QByteArray out;          // standard output
    QByteArray err;          // standard error
};

ToolResult RunTool(const QString& program, const QStringList& args);

// A short stereo sine tone as a WAV file at the given sampling rate; empty on failure.
QString MakeWav(const QString& folder, const QString& name, int rate);
// The tone encoded by lame at a constant bitrate (kbit/s), rate (Hz) and channel mode
// ("j", "s", "d" or "m"), with extra lame options; empty on failure.
QString MakeMp3(const QString& folder, const QString& name, int kbps, int rate, const QString& mode,
                const QStringList& extra = {});
