#!/usr/bin/python3
"""End-to-end tests of the playlist window of the real player (harness.Desktop: Xvfb,
openbox, PulseAudio with a null sink): files dragged in from another program over the
X drag-and-drop protocol, files chosen in the real file dialog with the keyboard, and
undo and redo of the list's changes by their keys while a track plays.

Run: test_playlist.py --app BUILD/app --drag-source BUILD/.../drag-source [unittest
arguments]
"""

import os
import select
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True   # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_player  # noqa: E402
from test_player import TONE_A, TONE_B, PlayerTest  # noqa: E402

DRAG_SOURCE = os.environ.get("TINDREL_DRAG_SOURCE", "")

# The playlist window's layout in pixels (15 twips to a pixel): the caption bar is 15
# high, the list starts 8 below it, the Add button 40 above the window's bottom edge,
# 8 from its left edge, and the Add group's sub-buttons (DIR, then FILE) stand above it.
CAPTION = 15
LIST_TOP = CAPTION + 8
EDGE = 8


class PlaylistWindowTest(PlayerTest):
    def start_with_playlist(self, entries):
        """Starts the player with the list entries [(title, path)] (none: no list) and
        the playlist window shown; returns (proc, main window, playlist window), the
        latter as (window, x, y, width, height)."""
        d = self.desk
        if entries:
            d.write_list(entries)
        d.write_data_dat({5: -1})   # the playlist window was shown at the last exit
        proc, _, win = self.start()
        _, wx, wy = win
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            for w in d.x.windows_of(proc.pid):
                g = d.x.geometry(w)
                if g and g[:3] == (wx, wy + 150, 300):
                    time.sleep(0.3)
                    return proc, win, (w, *d.x.geometry(w))
            time.sleep(0.05)
        self.fail("the playlist window is not shown under the main window")

    def new_window(self, pid, title, timeout=10):
        """A mapped window of pid named title."""
        d = self.desk
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for w in d.x.windows_of(pid):
                if d.x.name_of(w) == title:
                    return w
            time.sleep(0.05)
        self.fail(f"no window named {title!r} appeared")

    def focused_window(self):
        """The X input focus window (0 when none)."""
        r = subprocess.run(["xdotool", "getwindowfocus"], env=self.desk.env,
                           capture_output=True, text=True)
        return int(r.stdout.strip()) if r.returncode == 0 and r.stdout.strip().isdigit() else 0

    def drag(self, paths, onto, text=False):
        """Drags paths from the drag source (a program of its own) onto the screen
        point onto with the pointer; returns the action the drop target chose."""
        d = self.desk
        argv = [DRAG_SOURCE, *(["--text"] if text else []), *paths]
        src = d.spawn(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.assertEqual(src.stdout.readline().strip(), "ready")
        found = d.watch.wait_for(src.pid, 10, lambda x, c: (x.geometry(c) or (0, 0, 0, 0))[2:]
                                 == (120, 120))
        self.assertIsNotNone(found, "the drag source's window was never mapped")
        time.sleep(0.3)
        sx, sy, _, _ = d.x.geometry(found[1])
        x0, y0 = sx + 60, sy + 60
        d.xdotool("mousemove", x0, y0)
        time.sleep(0.2)
        d.xdotool("mousedown", 1)
        time.sleep(0.2)
        tx, ty = onto
        steps = 20
        for i in range(1, steps + 1):
            d.xdotool("mousemove", x0 + (tx - x0) * i // steps, y0 + (ty - y0) * i // steps)
            time.sleep(0.03)
        time.sleep(0.3)   # the target's answer to the last position arrives
        d.xdotool("mouseup", 1)
        ready, _, _ = select.select([src.stdout], [], [], 10)
        self.assertTrue(ready, "the drag did not end")
        action = src.stdout.readline().strip()
        src.wait(10)
        return action

    def wait_entries(self, proc, win, count):
        """Closes the player once the list has had time to take its entries and
        returns the saved list's (titles, paths)."""
        time.sleep(1.0)
        self.close(proc, win)
        lines = self.desk.read_list()
        self.assertEqual(lines[:1], ["#EXTM2U"], f"Default.list: {lines}")
        titles, paths = lines[1::2], lines[2::2]
        self.assertEqual(len(paths), count, f"Default.list: {lines}")
        return [t.removeprefix("#EXTINF:") for t in titles], paths

    def test_files_dragged_from_another_program_are_appended(self):
        if not DRAG_SOURCE:
            self.skipTest("no drag source (TINDREL_DRAG_SOURCE)")
        d = self.desk
        folder = os.path.join(d.media, "a folder")
        os.makedirs(folder)
        notes = os.path.join(d.media, "notes.txt")
        with open(notes, "w") as f:
            f.write("not a song\n")
        proc, win, (_, px, py, pw, ph) = self.start_with_playlist([("Test - Tone A", self.a)])
        onto = (px + pw // 2, py + LIST_TOP + 30)

        # Plain text is no list of files: the list shows no drop and takes nothing.
        self.assertEqual(self.drag([self.b], onto, text=True), "none")
        # Files from a file manager: appended in the order given, the folder and the
        # file that is no song included.
        self.assertEqual(self.drag([self.b, folder, notes], onto), "copy")

        titles, paths = self.wait_entries(proc, win, 4)
        self.assertEqual(paths, [self.a, self.b, folder, notes])
        self.assertEqual(titles, ["Test - Tone A", "Test - Tone B", "a folder", "notes"])

    def test_two_files_chosen_in_the_file_dialog_by_keys_and_the_first_played(self):
        d = self.desk
        d.write_settings({"LastAccessedDir": d.media})
        proc, win, (_, px, py, pw, ph) = self.start_with_playlist([])
        # The list's first row, empty: the chosen files are titled off the GUI thread,
        # so the test waits until the row is drawn before it clicks it.
        first_row = (px + EDGE, py + LIST_TOP, pw - 2 * EDGE, 14)
        empty_row = d.x.pixels(*first_row)
        bw, bh = harness.bmp_size(os.path.join(d.app, "skin", "default", "buttonUP.bmp"))
        add_top = ph - 40
        d.click(px + EDGE + bw // 2, py + add_top + bh // 2)              # ADD
        d.click(px + EDGE + bw // 2, py + add_top - 2 * bh + bh // 2)     # its FILE
        dialog = self.new_window(proc.pid, "Choose Files")
        # Keys typed before the window manager has given the dialog the focus go to
        # the window that had it; wait for the focus, then for the folder's listing.
        deadline = time.monotonic() + 5
        while self.focused_window() != dialog and time.monotonic() < deadline:
            time.sleep(0.05)
        time.sleep(1.0)
        d.xdotool("type", "--delay", "30", '"tone a.mp3" "tone b.mp3"')
        time.sleep(0.2)
        d.xdotool("key", "Return")
        deadline = time.monotonic() + 5
        while d.x.viewable(dialog) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertFalse(d.x.viewable(dialog), "the file dialog is still open")

        # The first entry, chosen in the list and Enter pressed, plays.
        # The row must show an entry and keep showing it: just after the dialog is
        # unmapped the screen may still hold its pixels there until the list repaints.
        deadline = time.monotonic() + 10
        shown = None
        while time.monotonic() < deadline:
            row = d.x.pixels(*first_row)
            if row != empty_row and row == shown:
                break
            shown = row if row != empty_row else None
            time.sleep(0.3)
        self.assertTrue(shown is not None and d.x.pixels(*first_row) == shown, "the chosen files are not listed")
        d.click(px + pw // 2, py + LIST_TOP + 7)
        d.xdotool("key", "Return")
        self.assert_plays(TONE_A, 5, what="after Enter on the first entry")

        titles, paths = self.wait_entries(proc, win, 2)
        self.assertEqual(paths, [self.a, self.b])
        self.assertEqual(titles, ["Test - Tone A", "Test - Tone B"])
        self.assertEqual(d.read_settings().get("LastAccessedDir"), d.media,
                         "the next add starts in the folder of the chosen files")

    def test_a_folder_of_the_new_formats_added_through_the_folder_dialog(self):
        """A folder of FLAC, Ogg Vorbis, Opus and M4A files and a cover.jpg, added with
        DIR through the real folder dialog: the tags' titles, no picture entry, and each
        entry heard at the sink."""
        d = self.desk
        folder = os.path.join(d.media, "album")
        os.makedirs(folder)
        tones = [("1 flac.flac", 300), ("2 ogg.ogg", 600), ("3 opus.opus", 1200), ("4 m4a.m4a", 2400)]
        for name, hz in tones:
            wav = os.path.join(d.media, f"{hz}.wav")
            subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "30", "sine",
                            str(hz), "gain", "-6"], check=True)
            out, title = os.path.join(folder, name), f"Song {hz}"
            cmd = {"flac": ["flac", "-s", "-T", f"TITLE={title}", "-T", "ARTIST=Band", wav, "-o", out],
                   "ogg": ["oggenc", "-Q", "-t", title, "-a", "Band", wav, "-o", out],
                   "opus": ["opusenc", "--quiet", "--title", title, "--artist", "Band", wav, out],
                   "m4a": ["ffmpeg", "-loglevel", "error", "-i", wav, "-c:a", "aac", "-metadata",
                           f"title={title}", "-metadata", "artist=Band", out]}[name.rsplit(".", 1)[1]]
            subprocess.run(cmd, check=True)
            os.unlink(wav)
        with open(os.path.join(folder, "cover.jpg"), "wb") as f:
            f.write(b"\xff\xd8\xff\xe0\x00\x10JFIF\x00" + bytes(200))

        proc, win, (_, px, py, pw, ph) = self.start_with_playlist([])
        first_row = (px + EDGE, py + LIST_TOP, pw - 2 * EDGE, 14)
        empty_row = d.x.pixels(*first_row)
        bw, bh = harness.bmp_size(os.path.join(d.app, "skin", "default", "buttonUP.bmp"))
        add_top = ph - 40
        d.click(px + EDGE + bw // 2, py + add_top + bh // 2)              # ADD
        d.click(px + EDGE + bw // 2, py + add_top - bh + bh // 2)         # its DIR
        dialog = self.new_window(proc.pid, "Mp3 Directory")
        deadline = time.monotonic() + 5
        while self.focused_window() != dialog and time.monotonic() < deadline:
            time.sleep(0.05)
        time.sleep(1.0)
        d.xdotool("type", "--delay", "30", folder)
        time.sleep(0.2)
        d.xdotool("key", "Return")
        deadline = time.monotonic() + 5
        while d.x.viewable(dialog) and time.monotonic() < deadline:
            time.sleep(0.3)
            if d.x.viewable(dialog):
                d.xdotool("key", "Return")   # the folder opened in the dialog: choose it
        self.assertFalse(d.x.viewable(dialog), "the folder dialog is still open")

        deadline = time.monotonic() + 10
        while d.x.pixels(*first_row) == empty_row and time.monotonic() < deadline:
            time.sleep(0.2)
        time.sleep(0.5)
        d.click(px + pw // 2, py + LIST_TOP + 7)
        d.xdotool("key", "Return")
        for i, (name, hz) in enumerate(tones):
            if i:
                d.xdotool("key", "Down")
                d.xdotool("key", "Return")
            self.assert_plays(hz, 8, what=f"for {name}")

        titles, paths = self.wait_entries(proc, win, 4)
        self.assertEqual(paths, [os.path.join(folder, name) for name, _ in tones])
        self.assertEqual(titles, [f"Band - Song {hz}" for _, hz in tones])


    def test_undo_and_redo_of_a_removal_and_a_drag_leave_the_track_playing(self):
        d = self.desk
        proc, win, (_, px, py, pw, ph) = self.start_with_playlist(
            [("Test - Tone A", self.a), ("Test - Tone B", self.b)])
        row = lambda i: (px + pw // 2, py + LIST_TOP + 7 + 14 * i)
        d.click(*row(0))
        d.xdotool("key", "Return")
        self.assert_plays(TONE_A, 5, what="after Enter on the first entry")

        def still_plays(what):
            since = time.monotonic()
            self.assert_plays(TONE_A, 5, since=since, what=what)

        # A removal (Delete on the playing entry), then Ctrl+Z: the entry is back and
        # the track never stopped.
        d.xdotool("key", "Delete")
        time.sleep(0.3)
        d.xdotool("key", "ctrl+z")
        time.sleep(0.3)
        still_plays("after undoing the removal")
        # A drag of the first entry below the second, then Ctrl+Z and Ctrl+Shift+Z.
        x, y = row(0)
        d.xdotool("mousemove", x, y)
        time.sleep(0.15)
        d.xdotool("mousedown", 1)
        for step in range(1, 8):
            d.xdotool("mousemove", x, y + 2 * step)
            time.sleep(0.05)
        d.xdotool("mouseup", 1)
        time.sleep(0.3)
        d.xdotool("key", "ctrl+z")
        time.sleep(0.3)
        d.xdotool("key", "ctrl+shift+z")
        time.sleep(0.3)
        still_plays("after undoing and redoing the drag")

        titles, paths = self.wait_entries(proc, win, 2)
        self.assertEqual(paths, [self.b, self.a])
        self.assertEqual(titles, ["Test - Tone B", "Test - Tone A"])

    OPTIONS = (20, 10)   # "Options" (Label7) in the main window's caption

    def options_entry(self, win, downs, then=()):
        """Opens the options menu and runs its entry downs places down (separators
        skipped), through the keys in then (a submenu's Right, ...) and Return."""
        self.press(win, *self.OPTIONS)
        time.sleep(0.4)
        for key in ["Down"] * downs + list(then):
            self.desk.xdotool("key", key)
            time.sleep(0.15)
        self.desk.xdotool("key", "Return")
        time.sleep(0.4)

    def test_undo_of_remove_all_an_add_and_a_sort_from_the_menus(self):
        d = self.desk
        # Titles whose first letters differ: the sort goes by the first letter.
        proc, win, (_, px, py, pw, ph) = self.start_with_playlist(
            [("Bravo", self.b), ("Alpha", self.a)])
        d.click(px + pw // 2, py + LIST_TOP + 7)
        d.xdotool("key", "Return")
        self.assert_plays(TONE_B, 5, what="after Enter on the first entry")

        # Remove all (the third entry), answered Yes with Return once the question has
        # the focus; then Ctrl+Z in the main window puts both entries back.
        before = self.focused_window()
        self.options_entry(win, 3)
        deadline = time.monotonic() + 5
        while self.focused_window() in (before, 0) and time.monotonic() < deadline:
            time.sleep(0.05)
        d.xdotool("key", "Return")
        time.sleep(0.5)
        self.press(win, 150, 60)   # the main window's face: it has the focus
        d.xdotool("key", "ctrl+z")
        time.sleep(0.3)

        # An add (files dropped from another program), undone.
        if DRAG_SOURCE:
            self.assertEqual(self.drag([self.a], (px + pw // 2, py + LIST_TOP + 40)), "copy")
            time.sleep(1.0)
            self.press(win, 150, 60)
            d.xdotool("key", "ctrl+z")
            time.sleep(0.3)

        # Sort by title (Sort, the tenth entry, its first), undone, then redone: the
        # list ends sorted, which it can only be when every undo before put it back.
        self.options_entry(win, 10, then=["Right"])
        self.press(win, 150, 60)
        d.xdotool("key", "ctrl+z")
        time.sleep(0.3)
        d.xdotool("key", "ctrl+shift+z")
        time.sleep(0.3)

        titles, paths = self.wait_entries(proc, win, 2)
        self.assertEqual(paths, [self.a, self.b])
        # The played entry's line took its tag's title when it was loaded.
        self.assertEqual(titles, ["Alpha", "Test - Tone B"])

if __name__ == "__main__":
    args = sys.argv[1:]
    while len(args) >= 2 and args[0] in ("--app", "--drag-source"):
        if args[0] == "--app":
            test_player.APP = os.path.abspath(args[1])
        else:
            DRAG_SOURCE = os.path.abspath(args[1])
        args = args[2:]
    unittest.main(argv=[sys.argv[0], *args], verbosity=2)
