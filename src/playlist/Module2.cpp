/*
 * The three dialog functions pack their arguments into one request for Ask, which passes it to the
 * installed responder or, without one, runs a modal Qt dialog and blocks until it closes. A
 * cancelled dialog gives an empty string. Open results are NUL-separated and end in two NULs,
 * while the save and folder dialogs give a plain path.
 */
#include "playlist/Module2.h"

#include "playlist/DialogResults.h"
#include "playlist/FolderFiles.h"

#include <QDir>
#include <QFileDialog>
#include <utility>

namespace {
// Returned by reference so that SetFileDialogResponder can replace the one shared instance, which
// is created on first use.
FileDialogResponder& Responder()
{
    static FileDialogResponder responder;
    return responder;
}

QString Ask(FileDialogRequest request)
{
    // A responder answers for every kind of request, and its string is returned unchanged, without
    // OpenResultFor being applied.
    if (const FileDialogResponder& respond = Responder()) return respond(request);

    QFileDialog dialog(request.owner, request.title, request.initialFolder);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (request.kind == FileDialogRequest::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        dialog.setDirectory(QDir::homePath());
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    }
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (request.kind == FileDialogRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The option is the inverse of the flag: Qt asks before overwriting unless told not to.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & OFN_OVERWRITEPROMPT));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    }
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Multiple selection takes precedence and accepts existing files only, whether or not
    // OFN_FILEMUSTEXIST is set.
    if (request.flags & OFN_ALLOWMULTISELECT)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(request.flags & OFN_FILEMUSTEXIST ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return OpenResultFor(dialog.selectedFiles());
}
}  // namespace

QString OpenResultFor(const QStringList& files)
{
    const QChar nul(u'\0');
    if (files.isEmpty()) return QString();
    // A single file keeps its full path as the first part, with no separate folder before it.
    if (files.size() == 1) return files.first() + nul + nul;
    // Files of one folder: the folder, then the bare names. Files of several folders
    // (typed in as paths) are named from the root folder instead.
    QString folder = FolderOf(files.first());
    for (const QString& f : files)
        if (FolderOf(f) != folder) folder = QStringLiteral("/");
    // The slash must count in the length cut from each path: with base "/m/", "/m/a.mp3" leaves
    // "a.mp3"; with base "/", it leaves "m/a.mp3".
    const QString base = WithTrailingSlash(folder);
    QString result = folder;
    for (const QString& f : files) result += nul + f.mid(base.size());
    return result + nul + nul;
}

QString ShowOpenDialog(const QString& initialFolder, QWidget* owner, const QString& filter, const QString& title,
                       unsigned flags)
{
    return Ask({FileDialogRequest::Open, initialFolder, owner, filter, title, flags});
}

QString ShowSaveDialog(const QString& initialFolder, QWidget* owner, const QString& filter, const QString& title,
                       unsigned flags)
{
    return Ask({FileDialogRequest::Save, initialFolder, owner, filter, title, flags});
}

QString BrowseForFolder(const QString& title, QWidget* owner)
{
    return Ask({FileDialogRequest::Folder, QString(), owner, QString(), title, BIF_RETURNONLYFSDIRS});
}

// Hands back the previous responder, so a caller can put it back afterwards.
FileDialogResponder SetFileDialogResponder(FileDialogResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
}
