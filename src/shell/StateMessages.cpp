/*
 * Builds the warning for a state folder that cannot be written, in Greek or English by
 * g::GreekInterface, and shows it over the given parent.
 */
#include "shell/StateMessages.h"

#include "common/Globals.h"
#include "common/MessageBox.h"

namespace {
QString NoInstanceLockText(bool greek, const QString& stateFolder)
{
    // An empty folder name would leave a gap in the sentence, so "/" is named in its place.
    const QString folder = stateFolder.isEmpty() ? QStringLiteral("/") : stateFolder;
    if (greek)
        return QString::fromUtf8("Δεν είναι δυνατή η εγγραφή στον φάκελο %1.\n"
                                 "Ένα δεύτερο άνοιγμα του προγράμματος θα ξεκινήσει δεύτερη αναπαραγωγή, "
                                 "και οι λίστες μπορεί να μην αποθηκευτούν.")
            .arg(folder);
    return QStringLiteral("The folder %1 cannot be written.\n"
                          "Another start of the program will open a second player, "
                          "and the lists may not be saved.")
        .arg(folder);
}
}  // namespace

void ShowNoInstanceLock(QWidget* parent, const QString& stateFolder)
{
    ShowMessage(NoInstanceLockText(g::GreekInterface, stateFolder), MessageButtons::Ok, MessageIcon::Warning, parent);
}
