#pragma once
// The player's keys in the main and playlist windows: which command a key press asks
// for, and the key of each command (the menus show it beside their entries). Plain
// functions; no window.
//
// Space pause/resume, X play, C pause, V stop, Z previous, B next, Left/Right seek
// 5 s back/forward, Up/Down volume one bar up/down, M mute, Ctrl+O add files, Ctrl+L
// open a list, Ctrl+S save the list. The letters and arrows act without Ctrl, Alt or
// Meta (Shift and the keypad are allowed, so Caps Lock and the keypad's arrows work);
// the Ctrl keys with Ctrl alone (Shift held is another key). On a Greek keyboard the
// keys in the places of those letters do the same.

#include <QtCore/qnamespace.h>
#include <optional>

enum class KeyCommand {
    PauseResume,
    Play,
    Pause,
    Stop,
    Previous,
    Next,
    SeekBack,
    SeekForward,
    VolumeUp,
    VolumeDown,
    Mute,
    AddFiles,
    OpenList,
    SaveList,
};

// How far a seek key moves the track, in milliseconds.
inline constexpr int kSeekStepMs = 5000;

// The command of a key press; nothing for any other key.
std::optional<KeyCommand> KeyCommandFor(int key, Qt::KeyboardModifiers modifiers);
// The key of a command, as a menu shows it.
QKeyCombination KeyOf(KeyCommand command);
