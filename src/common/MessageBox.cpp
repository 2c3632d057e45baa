/*
 * Answers a message from the installed responder if there is one, otherwise from a modal
 * QMessageBox. The scoped class installs itself through the same slot and puts back what it
 * replaced, so nested scopes must end in reverse order.
 */
#include "common/MessageBox.h"

#include "common/Globals.h"

#include <QMessageBox>
#include <utility>

namespace {
MessageResponder& Responder()
{
    // Built on first use, so the slot is ready even for a call made during static initialisation.
    static MessageResponder responder;
    return responder;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

MessageAnswer ShowMessage(const QString& text, MessageButtons buttons, MessageIcon icon, QWidget* owner)
{
    MessageRequest request{QString::fromLatin1(kAppTitle), text, buttons, icon};
    if (const MessageResponder& respond = Responder()) {
        const MessageAnswer answer = respond(request);
        if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
        // Anything but Yes counts as No, so a ScopedMessageResponder left at its default answer,
        // Ok, declines a Yes/No box.
        return answer == MessageAnswer::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    QMessageBox box(ToQtIcon(icon), request.caption, text, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);   // file names and list texts are never markup
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

MessageResponder SetMessageResponder(MessageResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
}

ScopedMessageResponder::ScopedMessageResponder(MessageAnswer answer) : answer_(answer)
{
    // The lambda keeps this, so the object must stay at its address while installed; the deleted
    // copy operations ensure that.
    previous_ = SetMessageResponder([this](const MessageRequest& request) {
        shown_.push_back(request);
        return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer_;
    });
}

ScopedMessageResponder::~ScopedMessageResponder()
{
    SetMessageResponder(std::move(previous_));
}
