#pragma once
// The file associations dialog: List1 shows the offered extensions that already open
// with this program (extension, "  ##  ", description), Combo1 the others; Add
// registers the extension chosen in Combo1 with the description in Text1. A fixed-size
// tool window of 5160 x 3255 twips, centred on the screen, modal; deleted when closed.
// The file classes are read and written through Module1.
//
// Controls, by their design names: List1, Label1(1) (extension caption), Combo1 (takes
// no typing: an extension is chosen from its list), Label1(0) (description caption),
// Text1, Command1 (Add). Texts are Greek, or English when created while GreekInterface
// is false. DialogOpen is its opener's business. GUI thread.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Form9 : public QDialog {
    Q_OBJECT
public:
    // The offered extensions, in order.
    static const QStringList& OfferedExtensions();

    // The load: texts, CheckPoiaEinaiHDH(), Combo1's text emptied.
    explicit Form9(QWidget* parent = nullptr);
    ~Form9() override;

    // The class the extension last chosen in Combo1 names (empty: none).
    QString CurrentClass;

    // Rebuilds both lists from the file classes.
    void CheckPoiaEinaiHDH();
    // Combo1's Click: the chosen extension's class and its description.
    void Combo1_Click();
    // List1's Click: the line's extension and description into the boxes.
    void List1_Click();
    // Add.
    void Command1_Click();

    QListWidget* List1() const { return List1_; }
    QComboBox* Combo1() const { return Combo1_; }
    QLineEdit* Text1() const { return Text1_; }
    QLabel* Label1(int i) const { return i == 0 ? Label1_0_ : i == 1 ? Label1_1_ : nullptr; }
    QPushButton* Command1() const { return Command1_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* List1_ = nullptr;
    QLabel* Label1_1_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QLabel* Label1_0_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QPushButton* Command1_ = nullptr;
};
