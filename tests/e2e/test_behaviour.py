#!/usr/bin/python3
"""End-to-end tests of what the player does with files it cannot play and with text
its tags cannot hold: keep playing heard at the sink across a list with unplayable
entries, and Greek typed into the track information dialog in a locale that is not
Greek, read back from the file's bytes.

Run: test_behaviour.py --app BUILD/app [unittest arguments, e.g. KeepPlayingTest]
"""

import os
import sys
import time
import unittest

sys.dont_write_bytecode = True   # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_player  # noqa: E402
from test_player import PlayerTest, TONE_A, TONE_B  # noqa: E402


def damaged_copy(source, path):
    """source with everything after its first kilobyte zeroed: its headers still give
    its length, so it opens, and no frame of it can be played."""
    with open(source, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data[:1000] + bytes(len(data) - 1000))
    return path


class KeepPlayingTest(PlayerTest):
    """Keep playing over a list with a text file, a damaged MP3 and a file deleted
    after it was listed between two tracks that play: both are heard in turn, and after
    the last entry (itself gone) the first plays again."""

    def test_keep_playing_passes_over_entries_that_do_not_play(self):
        d = self.desk
        a = harness.make_tone_mp3(os.path.join(d.media, "keep a.mp3"), TONE_A, 3, title="Keep A")
        b = harness.make_tone_mp3(os.path.join(d.media, "keep b.mp3"), TONE_B, 3, title="Keep B")
        text = os.path.join(d.media, "notes.mp3")
        with open(text, "w", encoding="utf-8") as f:
            f.write("not a song\n" * 200)
        damaged = damaged_copy(harness.make_tone_mp3(os.path.join(d.media, "whole.mp3"), TONE_B, 3),
                               os.path.join(d.media, "damaged.mp3"))
        gone_mid = harness.make_tone_mp3(os.path.join(d.media, "gone mid.mp3"), TONE_B, 3)
        gone_last = harness.make_tone_mp3(os.path.join(d.media, "gone last.mp3"), TONE_B, 3)
        d.write_list([("Keep A", a), ("notes", text), ("damaged", damaged), ("gone mid", gone_mid),
                      ("Keep B", b), ("gone last", gone_last)])
        d.write_data_dat({3: 1})   # keep playing on
        proc, _, win = self.start()
        time.sleep(1.0)            # the start list is loaded once the window is drawn
        os.unlink(gone_mid)
        os.unlink(gone_last)

        self.press(win, *self.skin.button_centre(1))
        heard_a = self.assert_plays(TONE_A, 10, what="after Play on the first entry")
        heard_b = self.assert_plays(TONE_B, 10, since=heard_a + 1.0,
                                    what="after the first track, past the entries that do not play")
        print(f"the second track sounded {heard_b - heard_a:.1f} s after the first", file=sys.stderr)
        self.assertGreater(heard_b - heard_a, 2.0, "the second track came before the first had played")
        self.wait_for("the caption did not name the second track",
                      lambda: "Keep B" in d.x.name_of(win[0]))
        self.assert_plays(TONE_A, 10, since=heard_b + 1.0,
                          what="after the last track that plays: the list starts over")
        self.assertIsNone(proc.poll(), "the player ended")
        self.close(proc, win)

    def wait_for(self, message, test, timeout=10):
        deadline = time.monotonic() + timeout
        while not test():
            if time.monotonic() > deadline:
                self.fail(message)
            time.sleep(0.05)


class GreekTagTest(PlayerTest):
    """The Greek interface in a C.UTF-8 locale: Greek typed into the title box of the
    track information dialog is written to the file's ID3v1 tag in Windows-1253, not as
    question marks."""

    OPTIONS = (20, 10)          # "Options" (Label7) in the caption: the options menu
    DIALOG = (463, 277)         # Form4: 6945 x 4155 twips
    TITLE_BOX = (204, 85)       # Text2 in the dialog
    SAVE = (62, 248)            # Command4
    TYPED = "Σωκράτης"

    def dialog_of(self, pid, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for w in self.desk.x.windows_of(pid):
                g = self.desk.x.geometry(w)
                if g and g[2:] == self.DIALOG:
                    return w, g[0], g[1]
            time.sleep(0.05)
        return None

    def tag_title(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.assertEqual(data[-128:-125], b"TAG", "no ID3v1 tag at the end of the file")
        return data[-125:-95]

    def test_greek_typed_in_a_c_locale_is_saved_in_windows_1253(self):
        d = self.desk
        song = harness.make_tone_mp3(os.path.join(d.media, "greek.mp3"), TONE_A, 5, title="Old Title")
        d.write_settings({"LANGUAGE": "True"})
        d.write_list([("Old Title", song)])
        proc = d.start_player(env={"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "LC_CTYPE": "C.UTF-8"})
        win = d.main_window(proc.pid, timeout=15)
        self.assertIsNotNone(win, "the main window was never mapped")
        time.sleep(1.0)

        # Options, then its first entry: the track information dialog.
        self.press(win, *self.OPTIONS)
        time.sleep(0.4)
        d.xdotool("key", "Down")
        time.sleep(0.15)
        d.xdotool("key", "Return")
        dialog = self.dialog_of(proc.pid)
        self.assertIsNotNone(dialog, "the track information dialog did not open")
        _, dx, dy = dialog
        time.sleep(0.5)
        d.click(dx + self.TITLE_BOX[0], dy + self.TITLE_BOX[1])
        d.xdotool("key", "ctrl+a")
        d.xdotool("key", "BackSpace")
        d.xdotool("type", "--delay", "60", self.TYPED)
        time.sleep(0.5)
        d.click(dx + self.SAVE[0], dy + self.SAVE[1])

        want = self.TYPED.encode("cp1253").ljust(30, b" ")
        deadline = time.monotonic() + 5
        while self.tag_title(song) != want and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.tag_title(song), want, "the title field's bytes after Save")
        self.assertIsNone(proc.poll(), "the player ended")


class TrayMenuTest(PlayerTest):
    """The tray menu opens while File Formats is open, as it does over the other
    dialogs."""

    OPTIONS = (20, 10)           # "Options" (Label7) in the caption: the options menu
    FILE_FORMATS_DOWNS = 9       # its entries down to File Formats (separators skipped)

    def tray_icon(self, pid, timeout=10):
        """The player's icon window inside the tray host: (x, y, w, h)."""
        x = self.desk.x
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            level = [x.root]
            while level:
                level = [c for w in level for c in x.children(w)]
                for w in level:
                    g = x.geometry(w)
                    if x.pid_of(w) == pid and x.viewable(w) and g and max(g[2:]) <= 64:
                        return g
            time.sleep(0.1)
        return None

    def test_the_tray_menu_opens_while_file_formats_is_open(self):
        self.desk.stop()
        self.desk = harness.Desktop(test_player.APP, tray=True)
        self.desk.__enter__()
        self.addCleanup(self.desk.stop)
        d = self.desk
        d.write_data_dat({2: 1})   # the tray icon on
        proc, _, win = self.start()
        icon = self.tray_icon(proc.pid)
        self.assertIsNotNone(icon, "no tray icon of the player's in the tray host")

        self.press(win, *self.OPTIONS)
        time.sleep(0.4)
        for _ in range(self.FILE_FORMATS_DOWNS):
            d.xdotool("key", "Down")
            time.sleep(0.1)
        since = time.monotonic()
        d.xdotool("key", "Return")
        dialog = d.watch.wait_for(proc.pid, 10, since=since,
                                  want=lambda x, w: "File Formats" in x.name_of(w))
        self.assertIsNotNone(dialog, "File Formats did not open")
        time.sleep(0.5)

        since = time.monotonic()
        ix, iy, iw, ih = icon
        d.xdotool("mousemove", ix + iw // 2, iy + ih // 2)
        time.sleep(0.2)
        d.xdotool("click", 3)
        # The menu: a window of its seven entries (not a tool tip of one line).
        menu = d.watch.wait_for(proc.pid, 3, since=since,
                                want=lambda x, w: (x.geometry(w) or (0, 0, 0, 0))[3] >= 80)
        self.assertIsNotNone(menu, "the tray menu did not open while File Formats is open")
        d.xdotool("key", "Escape")
        self.assertIsNone(proc.poll(), "the player ended")


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "--app":
        test_player.APP = os.path.abspath(args[1])
        args = args[2:]
    unittest.main(argv=[sys.argv[0], *args], verbosity=2)
