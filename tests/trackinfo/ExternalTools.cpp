/*
 * Runs a command-line program to its end within time limits and, on top of that, makes short tone
 * files: the MP3 maker first asks for a WAV and then hands it to lame. Failure travels up as exit
 * code -1, then as an empty path.
 */
#include "ExternalTools.h"

#include <QFileInfo>
#include <QProcess>

ToolResult RunTool(const QString& program, const QStringList& args) {
    ToolResult r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) return r;
    // With its input at end of file, a program that reads stdin does not sit there until the
    // timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    // After a crash exitCode() means nothing, so a crash gives -1 too.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

QString MakeWav(const QString& folder, const QString& name, int rate) {
    const QString path = folder + "/" + name;
    const ToolResult r = RunTool("sox", {"-n", "-r", QString::number(rate), "-c", "2", "-b", "16", path,
                                         "synth", "0.5", "sine", "440"});
    return r.exitCode == 0 && QFileInfo(path).size() > 0 ? path : QString();
}

QString MakeMp3(const QString& folder, const QString& name, int kbps, int rate, const QString& mode,
                const QStringList& extra) {
    // The WAV stays in the folder: "d.mp3" leaves "d.mp3.wav" beside it.
    const QString wav = MakeWav(folder, name + ".wav", rate);
    if (wav.isEmpty()) return QString();
    const QString path = folder + "/" + name;
    // lame takes the output rate in kHz.
    QStringList args{"--quiet", "-b", QString::number(kbps), "-m", mode,
                     "--resample", QString::number(rate / 1000.0)};
    args << extra << wav << path;
    const ToolResult r = RunTool("lame", args);
    return r.exitCode == 0 && QFileInfo(path).size() > 0 ? path : QString();
}
