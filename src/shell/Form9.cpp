/*
 * Sorts a fixed set of file extensions by whether their registered open command equals this
 * program's own, and registers further ones. The constructor builds the controls and fills them
 * through CheckPoiaEinaiHDH, which puts matching extensions in List1 and leaves the rest in
 * Combo1. Choosing in Combo1 stores the extension's class in CurrentClass, which Command1_Click
 * later uses to decide which class to write. After a registration both lists are built again from
 * the stored classes, so they show what was really written.
 */
#include "shell/Form9.h"

#include "common/Globals.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kWidthTwips = 5160;
constexpr int kHeightTwips = 3255;
// List1_Click takes a line apart by the "##" and the two blanks on each side, so a change here
// needs the same change there.
const QString kSeparator = QStringLiteral("  ##  ");
}  // namespace

const QStringList& Form9::OfferedExtensions() {
    static const QStringList extensions{".mp3", ".mid", ".wma", ".wax", ".wav",
                                        ".flac", ".ogg", ".oga", ".opus", ".m4a", ".aac"};
    return extensions;
}

Form9::Form9(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsRect(0, 0, kWidthTwips, kHeightTwips).size());
    setWindowIcon(QApplication::windowIcon());

    List1_ = new QListWidget(this);
    List1_->setObjectName("List1");
    List1_->setGeometry(TwipsRect(120, 120, 2415, 2985));
    connect(List1_, &QListWidget::itemClicked, this, &Form9::List1_Click);

    Label1_1_ = new QLabel(QStringLiteral("Προέκταση Αρχείου:"), this);
    Label1_1_->setGeometry(TwipsRect(2880, 240, 2175, 255));
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName("Combo1");
    Combo1_->setGeometry(TwipsRect(2880, 480, 2175, 315));
    Combo1_->setEditable(true);
    // Command1_Click takes an extension found among the items as one still to be registered, so
    // typed text must never become an item.
    Combo1_->setInsertPolicy(QComboBox::NoInsert);
    Combo1_->installEventFilter(this);
    // An editable combo box has a line edit with key events of its own, so filtering the box alone
    // would still let typing through.
    Combo1_->lineEdit()->installEventFilter(this);
    // activated comes only from a choice by the user, so refilling the box in code does not run
    // Combo1_Click.
    connect(Combo1_, &QComboBox::activated, this, &Form9::Combo1_Click);

    Label1_0_ = new QLabel(QStringLiteral("Περιγραφή:"), this);
    Label1_0_->setGeometry(TwipsRect(2880, 1080, 2175, 255));
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName("Text1");
    Text1_->setGeometry(TwipsRect(2880, 1320, 2175, 285));

    Command1_ = new QPushButton(QStringLiteral("Πρόσθεση"), this);
    Command1_->setObjectName("Command1");
    Command1_->setGeometry(TwipsRect(3720, 2760, 1300, 325));
    // In a dialog a push button is auto-default unless told otherwise, and Enter in Text1 would
    // then press Add.
    Command1_->setAutoDefault(false);
    connect(Command1_, &QPushButton::clicked, this, &Form9::Command1_Click);

    // Load.
    if (!g::GreekInterface) {
        Label1_1_->setText(QStringLiteral("Extension"));
        Label1_0_->setText(QStringLiteral("Description"));
        Command1_->setText(QStringLiteral("Add"));
    }
    CheckPoiaEinaiHDH();
    Combo1_->setEditText(QString());

    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // The screen's origin counts on a desktop of several screens: x 1920, width 1000 and a
        // dialog 400 wide give 1920 + 300 = 2220.
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

Form9::~Form9() = default;

bool Form9::eventFilter(QObject* watched, QEvent* event) {
    // Combo1 takes no keys (focus may still move on with Tab).
    if ((watched == Combo1_ || watched == Combo1_->lineEdit()) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // True ends the event here, so arrows cannot change the choice, and Escape does not close
        // the dialog while this box has the focus.
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    return QDialog::eventFilter(watched, event);
}

void Form9::CheckPoiaEinaiHDH() {
    // 1: both lists and the extension box emptied.
    Combo1_->clear();
    List1_->clear();
    Combo1_->addItems(OfferedExtensions());
    // 2
    const QString target = AssociationCommand().toLower();
    // 3: from the last to the first.
    for (int i = Combo1_->count() - 1; i >= 0; --i) {
        const QString extension = Combo1_->itemText(i);
        // The lookup goes in two steps: the extension's default value names the class, and the
        // class then gives the description and the open command.
        const QString cls = ReadClassesValue(extension, QString());
        const QString desc = ReadClassesValue(cls, QString());
        const QString cmd = ReadClassesValue(cls + QStringLiteral("\\shell\\open\\command"), QString()).toLower();
        if (cmd == target) {
            List1_->addItem(extension + kSeparator + desc);
            // Going backwards, a removal shifts only items already visited. List1 therefore fills
            // in reverse of the offered order.
            Combo1_->removeItem(i);
        }
    }
    // Filling an empty combo box selects its first item; -1 leaves nothing chosen.
    Combo1_->setCurrentIndex(-1);
    Combo1_->setEditText(QString());
}

void Form9::Combo1_Click() {
    CurrentClass = ReadClassesValue(Combo1_->currentText(), QString());
    Text1_->setText(ReadClassesValue(CurrentClass, QString()));
}

void Form9::List1_Click() {
    const QListWidgetItem* item = List1_->currentItem();
    if (!item) return;
    const QString line = item->text();
    const qsizetype at = line.indexOf(QStringLiteral("##"));
    if (at < 0) return;
    // For ".mp3  ##  Song" at is 6, giving ".mp3  " and "  Song" before the blanks go. The first
    // "##" splits, so a description may hold another.
    QString extension = line.left(at), description = line.mid(at + 2);
    // The blanks of the separator belong to neither side.
    if (extension.endsWith(QStringLiteral("  "))) extension.chop(2);
    if (description.startsWith(QStringLiteral("  "))) description.remove(0, 2);
    // This extension is not among Combo1's items, so pressing Add now brings the message instead
    // of registering it again.
    Combo1_->setEditText(extension);
    Text1_->setText(description);
}

void Form9::Command1_Click() {
    // 1
    const QString extension = Combo1_->currentText();
    if (extension.trimmed().isEmpty()) return;
    // 2: one of the extensions still offered.
    bool offered = false;
    for (int i = 0; i < Combo1_->count(); ++i) offered = offered || Combo1_->itemText(i) == extension;
    if (!offered) {
        ShowMessage(g::GreekInterface ? QStringLiteral("Ήδη υπάρχει συσχέτιση για αυτό το αρχειο.")
                                      : QStringLiteral("This file is already associated."),
                    MessageButtons::Ok, MessageIcon::None, this);
        return;
    }
    // A class of another program is left to it: the extension gets a class of ours.
    if (CurrentClass.isEmpty() || !IsOwnClass(CurrentClass)) CurrentClass = QLatin1String(kOwnClassPrefix) + extension;
    FileTypeRecord record;
    record.Verbs = {QStringLiteral("Open")};
    record.Commands = {AssociationCommand()};
    record.Extension = extension;
    record.ClassName = CurrentClass;
    record.Description = Text1_->text();
    record.ContentType = QString::fromLatin1(kAssociationContentType);
    RegisterFileType(record);
    // 3
    Text1_->clear();
    // RegisterFileType reports no failure: an extension that still stands in Combo1 after this was
    // not associated.
    CheckPoiaEinaiHDH();
}
