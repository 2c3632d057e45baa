#pragma once
// The one place where the windows meet the player: what each window shows of the
// player's signals, which player queries it asks, and where its commands go. The main
// window calls these as it creates each window (itself first). Every connection has
// the window as its context, so a window that goes takes its connections with it.

class Form1;
class Form2;
class Form5;
class Form6;
class Player;

// The main window's lines, time, thumb and volume bars follow the player.
void WireMainWindow(Player& player, Form1& main);
// The menus and the tray: the Tracks menu asks the player what plays; the entries play,
// stop, choose tracks, lists, skins and the language, open the dialogs, and exit.
void WireMenuWindow(Player& player, Form1& main, Form5& menus);
// The playlist window selects the loaded entry; a double-click plays one; F3 opens the
// track information dialog.
void WirePlaylistWindow(Player& player, Form1& main, Form2& list);
// The video window sizes itself to the picture and shows the title; its close mark
// stops.
void WireVideoWindow(Player& player, Form1& main, Form6& video);
