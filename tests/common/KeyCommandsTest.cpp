// The player's keys: which command each key press asks for, with and without the
// modifiers that make it another key, and the key each command shows in the menus.

#include "common/KeyCommands.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<KeyCommand> command;
};

TEST(KeyCommands, EachKeyAndItsModifiers) {
    using K = KeyCommand;
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                                alt = Qt::AltModifier;
    const std::vector<KeyCase> cases = {
        {Qt::Key_Space, none, K::PauseResume}, {Qt::Key_X, none, K::Play},
        {Qt::Key_C, none, K::Pause},           {Qt::Key_V, none, K::Stop},
        {Qt::Key_Z, none, K::Previous},        {Qt::Key_B, none, K::Next},
        {Qt::Key_Left, none, K::SeekBack},     {Qt::Key_Right, none, K::SeekForward},
        {Qt::Key_Up, none, K::VolumeUp},       {Qt::Key_Down, none, K::VolumeDown},
        {Qt::Key_M, none, K::Mute},            {Qt::Key_O, ctrl, K::AddFiles},
        {Qt::Key_L, ctrl, K::OpenList},        {Qt::Key_S, ctrl, K::SaveList},
        // Caps Lock or Shift still the same letter; the keypad's arrows too.
        {Qt::Key_X, shift, K::Play},           {Qt::Key_Left, Qt::KeypadModifier, K::SeekBack},
        // With Ctrl, Alt or Meta a letter is another key (Ctrl+Z is no previous track).
        {Qt::Key_Z, ctrl, std::nullopt},       {Qt::Key_Z, ctrl | shift, std::nullopt},
        {Qt::Key_X, alt, std::nullopt},        {Qt::Key_Space, Qt::MetaModifier, std::nullopt},
        {Qt::Key_Right, ctrl, std::nullopt},
        // The Ctrl keys need Ctrl, and Ctrl alone.
        {Qt::Key_O, none, std::nullopt},       {Qt::Key_S, ctrl | shift, std::nullopt},
        {Qt::Key_L, ctrl | alt, std::nullopt},
        // Keys with no command, the design's own among them.
        {Qt::Key_A, none, std::nullopt},       {Qt::Key_Return, none, std::nullopt},
        {Qt::Key_Delete, none, std::nullopt},  {Qt::Key_F3, none, std::nullopt},
        // A Greek keyboard: the letters in the places of Z X C V B M, and O L S with Ctrl.
        {0x0396 /* Ζ */, none, K::Previous},   {0x03A7 /* Χ */, none, K::Play},
        {0x03A8 /* Ψ */, none, K::Pause},      {0x03A9 /* Ω */, none, K::Stop},
        {0x0392 /* Β */, none, K::Next},       {0x039C /* Μ */, none, K::Mute},
        {0x039F /* Ο */, ctrl, K::AddFiles},   {0x039B /* Λ */, ctrl, K::OpenList},
        {0x03A3 /* Σ */, ctrl, K::SaveList},   {0x0391 /* Α */, none, std::nullopt},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(c.command, KeyCommandFor(c.key, c.modifiers)) << "key 0x" << std::hex << c.key << " modifiers 0x"
                                                                << c.modifiers.toInt();
}

TEST(KeyCommands, EveryCommandShowsTheKeyThatRunsIt) {
    for (int i = int(KeyCommand::PauseResume); i <= int(KeyCommand::SaveList); ++i) {
        const auto command = KeyCommand(i);
        const QKeyCombination key = KeyOf(command);
        EXPECT_NE(key.key(), Qt::Key_unknown) << i;
        EXPECT_EQ(command, KeyCommandFor(key.key(), key.keyboardModifiers())) << i;
    }
    EXPECT_EQ(QKeyCombination(Qt::ControlModifier, Qt::Key_S), KeyOf(KeyCommand::SaveList));
    EXPECT_EQ(QKeyCombination(Qt::Key_X), KeyOf(KeyCommand::Play));
}
}  // namespace
