// tindrel-skinpainter ROOT [--preview DIR]
//
// Paints the two shipped skins into ROOT/skin/default and ROOT/skin/slate (every
// picture of a skin folder and its colors.ini) and the program's own pictures into
// ROOT/resources (tindrel.png, tindrel.ico, time-pointer.png). With --preview, also
// writes previews of both skins as the windows show them into DIR. Exit status 0 when
// every file was written, 1 otherwise.

#include "IcoFile.h"
#include "Preview.h"
#include "SkinArt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

// Hands ok back unchanged, so a call can be wrapped in place and still take part in the caller's
// running result.
bool Report(bool ok, const QString& path)
{
    if (!ok) std::fprintf(stderr, "tindrel-skinpainter: cannot write %s\n", qPrintable(path));
    return ok;
}

bool SaveImage(const QImage& image, const QString& path, const char* format)
{
    return Report(image.save(path, format), path);
}

bool SaveText(const QString& text, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If opening or
    // writing fails, commit() is skipped and an existing file stays as it was. Text mode is left
    // off, so the line ends of ColorsIni go out unchanged.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    ok = ok && file.write(text.toUtf8()) >= 0;
    ok = ok && file.commit();
    return Report(ok, path);
}

// Each save stands to the left of "&& ok", so it runs even after an earlier failure: one run
// reports every file that could not be written. Only a missing folder ends it early.
bool PaintSkin(const Palette& pal, const QString& folder)
{
    if (!Report(QDir().mkpath(folder), folder)) return false;
    const auto at = [&folder](const char* name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    // Kept in a variable because the transport strip and both toggles are painted over parts of
    // it.
    const QImage main = PaintMain(pal);
    bool ok = SaveImage(main, at("main.bmp"), "BMP");
    ok = SaveImage(PaintTitlebar(pal), at("titlebar.bmp"), "BMP") && ok;
    ok = SaveImage(PaintTransportStrip(pal, main), at("cButtons.bmp"), "BMP") && ok;
    ok = SaveImage(PaintRepeatToggle(pal, main), at("rep.bmp"), "BMP") && ok;
    ok = SaveImage(PaintListToggle(pal, main), at("pl.bmp"), "BMP") && ok;
    ok = SaveImage(PaintThumb(pal), at("progress.bmp"), "BMP") && ok;
    ok = SaveImage(PaintListButton(pal, false), at("buttonUP.bmp"), "BMP") && ok;
    ok = SaveImage(PaintListButton(pal, true), at("buttonDOWN.bmp"), "BMP") && ok;
    ok = SaveImage(PaintVideoBack(pal), at("list_back.bmp"), "BMP") && ok;
    ok = Report(WriteIco(at("0.ico"), PaintVolumeIcon(pal, false)), at("0.ico")) && ok;
    ok = Report(WriteIco(at("1.ico"), PaintVolumeIcon(pal, true)), at("1.ico")) && ok;
    ok = SaveText(ColorsIni(pal), at("colors.ini")) && ok;
    return ok;
}

bool PaintResources(const QString& folder)
{
    if (!Report(QDir().mkpath(folder), folder)) return false;
    bool ok = SaveImage(PaintProgramIcon(256), folder + QStringLiteral("/tindrel.png"), "PNG");
    QList<QImage> sizes;
    // Each size is painted anew, not shrunk from the large one. PaintProgramIcon scales its 256
    // grid, so at 16 the 13 wide rings become about 0.8 pixel.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) sizes.append(PaintProgramIcon(size));
    ok = Report(WriteIco(folder + QStringLiteral("/tindrel.ico"), sizes), folder + QStringLiteral("/tindrel.ico")) && ok;
    ok = SaveImage(PaintTimePointer(), folder + QStringLiteral("/time-pointer.png"), "PNG") && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    // Painting needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // The previews draw text, which needs a QGuiApplication.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString preview;
    const qsizetype flag = args.indexOf(QStringLiteral("--preview"));
    // The option may stand before or after ROOT. Without a DIR behind it, it stays in args, so
    // "ROOT --preview" leaves two entries and ends in the usage message with status 2.
    if (flag >= 0 && flag + 1 < args.size()) {
        preview = args[flag + 1];
        args.remove(flag, 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tindrel-skinpainter ROOT [--preview DIR]\n");
        return 2;
    }
    const QString root = QDir(args[0]).absolutePath();

    bool ok = true;
    for (const Palette& pal : {DefaultPalette(), SlatePalette()}) {
        const QString folder = root + QStringLiteral("/skin/") + pal.folder;
        ok = PaintSkin(pal, folder) && ok;
        if (!preview.isEmpty()) {
            ok = Report(QDir().mkpath(preview), preview) && ok;
            // Has to follow PaintSkin, because the previews are read back from the files just
            // written.
            ok = Report(WritePreviews(folder, pal.folder, preview), preview) && ok;
        }
    }
    ok = PaintResources(root + QStringLiteral("/resources")) && ok;
    return ok ? 0 : 1;
}
