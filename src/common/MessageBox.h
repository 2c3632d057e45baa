#pragma once
// The player's message boxes: a modal box with the application title (kAppTitle) as its
// caption, plain text, OK or Yes/No, and an optional icon. Windows use it; the logic
// libraries below them (platform, media, tag and store code) never show a message.
//
// Test seam: a responder installed with SetMessageResponder answers every box in place
// of a person (nothing is shown), and ScopedMessageResponder records what was asked.
// GUI thread only.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Question, Information, Warning, Critical };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    QString caption;   // always the application title
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

// Shows the box modally over owner (nullptr: no owner) and returns the button chosen.
// OK boxes answer Ok; a Yes/No box closed without a choice (Escape) answers No.
MessageAnswer ShowMessage(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                          MessageIcon icon = MessageIcon::None, QWidget* owner = nullptr);

// Installs responder in place of the real box and returns the one it replaces; an empty
// responder brings the real box back.
using MessageResponder = std::function<MessageAnswer(const MessageRequest&)>;
MessageResponder SetMessageResponder(MessageResponder responder);

// While it lives, every box is answered with answer() (Yes/No boxes) or Ok and recorded
// in shown(), in order. The responder in force before it comes back when it goes.
class ScopedMessageResponder {
public:
    explicit ScopedMessageResponder(MessageAnswer answer = MessageAnswer::Ok);
    ~ScopedMessageResponder();
    ScopedMessageResponder(const ScopedMessageResponder&) = delete;
    ScopedMessageResponder& operator=(const ScopedMessageResponder&) = delete;

    void setAnswer(MessageAnswer answer) { answer_ = answer; }
    MessageAnswer answer() const { return answer_; }
    const std::vector<MessageRequest>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    MessageAnswer answer_;
    std::vector<MessageRequest> shown_;
    MessageResponder previous_;
};
