#pragma once
// The About box: the program's title, version, author and e-mail address on a blue
// ground framed by a red line; a click on the address opens a new mail to it. A
// fixed-size tool window of 3900 x 2880 twips, centred on the screen, not modal;
// deleted when closed. OK (also Enter and Esc) closes it.
//
// Controls, by their design names: Frame2 (disabled) with lblTitle, Frame1 with
// Label1 (version), Label2 (freeware line), lblComments (author), Label3 (e-mail,
// clickable), cmdOK. Texts are Greek, or English when created while GreekInterface is
// false. The author address is the stored setting "About.Mail" (kAuthorMail when
// missing). DialogOpen and the other windows are its opener's business. GUI thread.

#include <QDialog>
#include <QString>

class QCursor;
class QLabel;
class QPushButton;
class QUrl;

inline constexpr const char* kAuthorMail = "velmoran@example.org";

class Form3 : public QDialog {
    Q_OBJECT
public:
    // The load. linkCursor: the pointer shown over the address (the main window's time
    // label's own).
    explicit Form3(const QCursor& linkCursor, QWidget* parent = nullptr);
    ~Form3() override;

    // The address shown and mailed to.
    QString authorAddress() const { return address_; }
    // Click of Label3: opens "mailto:" and the address; the result is ignored.
    void Label3_Click();

    QLabel* lblTitle() const { return lblTitle_; }
    QLabel* Label1() const { return Label1_; }
    QLabel* Label2() const { return Label2_; }
    QLabel* lblComments() const { return lblComments_; }
    QLabel* Label3() const { return Label3_; }
    QPushButton* cmdOK() const { return cmdOK_; }

    // Test seam: what opens the mail link (QDesktopServices::openUrl by default).
    using UrlOpener = bool (*)(const QUrl&);
    static UrlOpener setUrlOpener(UrlOpener opener);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblTitle_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* lblComments_ = nullptr;
    QLabel* Label3_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QString address_;
};
