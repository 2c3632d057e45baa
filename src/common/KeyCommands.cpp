/*
 * Turns key presses into player commands and commands back into their shortcuts, both from one
 * table, so the two directions agree. A press has its Greek letter replaced by a Latin key before
 * the table is searched with the modifiers held.
 */
#include "common/KeyCommands.h"

#include <array>
#include <utility>

namespace {
struct Binding {
    KeyCommand command;
    Qt::Key key;
    bool ctrl;
};
constexpr std::array<Binding, 14> kBindings{{
    {KeyCommand::PauseResume, Qt::Key_Space, false},
    {KeyCommand::Play, Qt::Key_X, false},
    {KeyCommand::Pause, Qt::Key_C, false},
    {KeyCommand::Stop, Qt::Key_V, false},
    {KeyCommand::Previous, Qt::Key_Z, false},
    {KeyCommand::Next, Qt::Key_B, false},
    {KeyCommand::SeekBack, Qt::Key_Left, false},
    {KeyCommand::SeekForward, Qt::Key_Right, false},
    {KeyCommand::VolumeUp, Qt::Key_Up, false},
    {KeyCommand::VolumeDown, Qt::Key_Down, false},
    {KeyCommand::Mute, Qt::Key_M, false},
    {KeyCommand::AddFiles, Qt::Key_O, true},
    {KeyCommand::OpenList, Qt::Key_L, true},
    {KeyCommand::SaveList, Qt::Key_S, true},
}};

// On a Greek keyboard the letter keys give Greek letters (as capitals): the key that
// stands where the Latin letter does acts as that letter.
constexpr std::array<std::pair<char16_t, Qt::Key>, 9> kGreekKeys{{
    {u'Ζ', Qt::Key_Z}, {u'Χ', Qt::Key_X}, {u'Ψ', Qt::Key_C}, {u'Ω', Qt::Key_V}, {u'Β', Qt::Key_B},
    {u'Μ', Qt::Key_M}, {u'Ο', Qt::Key_O}, {u'Λ', Qt::Key_L}, {u'Σ', Qt::Key_S},
}};

int latinKey(int key) {
    // Qt gives a Greek letter key as its Unicode capital, so 0x396 (Ζ) becomes Key_Z; other keys
    // pass unchanged.
    for (const auto& [greek, latin] : kGreekKeys)
        if (key == greek) return latin;
    return key;
}
}  // namespace

std::optional<KeyCommand> KeyCommandFor(int key, Qt::KeyboardModifiers modifiers) {
    // Qt may add these flags for keypad keys or a switched layout; left in, they would fail both
    // tests below.
    const Qt::KeyboardModifiers held = modifiers & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    key = latinKey(key);
    for (const Binding& b : kBindings) {
        if (b.key != key) continue;
        // Ctrl rows need Ctrl alone, so Ctrl+Shift+O matches nothing; plain rows tolerate Shift,
        // so Shift+X plays but Ctrl+X does not.
        if (b.ctrl ? held == Qt::ControlModifier : (held & ~Qt::ShiftModifier) == Qt::NoModifier) return b.command;
    }
    return std::nullopt;
}

QKeyCombination KeyOf(KeyCommand command) {
    for (const Binding& b : kBindings)
        if (b.command == command) return b.ctrl ? QKeyCombination(Qt::ControlModifier, b.key) : QKeyCombination(b.key);
    return QKeyCombination();
}
