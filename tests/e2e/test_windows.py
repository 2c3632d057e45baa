#!/usr/bin/python3
"""End-to-end tests of where the player's windows stand: the real program of a build's
application folder on a private desktop (harness.Desktop: Xvfb, openbox), its windows
found by its pid and read back from the X server, the pointer driven with xdotool.

- stored places read and written in the same unit on a scaled screen (QT_SCALE_FACTOR),
  over several runs;
- stored places off the screen brought back onto it, one that still shows kept;
- the first video window beside the main window;
- a drag of the video window's caption moving it by the drag;
- a loaded, not yet played video filling its surface from its first frame.

Run: test_windows.py --app BUILD/app [unittest arguments, e.g. WindowsTest]
"""

import contextlib
import os
import shutil
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True   # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

APP = os.environ.get("TINDREL_APP_DIR", "")

SCREEN_W, SCREEN_H = 1024, 768      # the harness's Xvfb screen
MAIN_W, MAIN_H = 300, 150           # the main window, and a docked playlist window
VIDEO_W, VIDEO_H = 320, 240         # the test video's picture
# The video window around a VIDEO_W x VIDEO_H picture: an 8-pixel margin and a
# 15-pixel caption bar; the surface inside at (8, 23).
VIDEO_WINDOW = (VIDEO_W + 16, VIDEO_H + 31)
SURFACE_AT = (8, 23)
GREEN = (0, 255, 0)


def make_video(path, colour="0x00ff00"):
    """A 5-second VIDEO_W x VIDEO_H video of one colour, with no sound."""
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                    f"color=c={colour}:s={VIDEO_W}x{VIDEO_H}:d=5:r=25",
                    "-c:v", "mpeg4", "-q:v", "2", path], check=True)
    return path


def near(colour, want, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, want))


class WindowsTest(unittest.TestCase):
    """One private desktop per test; the player's windows are found by its pid."""

    def setUp(self):
        if not APP or not os.path.exists(os.path.join(APP, "tindrel")):
            self.skipTest("no player in the application folder (TINDREL_APP_DIR)")
        if not shutil.which("ffmpeg"):
            self.skipTest("ffmpeg is not installed")
        self.desk = harness.Desktop(APP, monitor=False, low_latency=False)
        self.desk.__enter__()
        self.addCleanup(self.desk.stop)
        self.video = make_video(os.path.join(self.desk.media, "green.avi"))

    # -- helpers -------------------------------------------------------------------
    def start(self, env=None):
        proc = self.desk.start_player(env=env)
        self.addCleanup(self.stop_quietly, proc)
        return proc

    @staticmethod
    def stop_quietly(proc):
        """A player a failed check left running goes, so that the next start is not
        handed over to it."""
        if proc.poll() is None:
            proc.kill()
            proc.wait(10)

    @contextlib.contextmanager
    def running(self, env=None):
        proc = self.start(env)
        try:
            yield proc
        finally:
            self.stop_quietly(proc)

    def end(self, proc):
        """Ends the program through its exit signal (the normal exit runs)."""
        proc.terminate()
        self.assertEqual(proc.wait(10), 0, "the program's exit status after SIGTERM")

    def wait_for(self, what, test, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            value = test()
            if value or time.monotonic() > deadline:
                self.assertTrue(value, f"timed out waiting for {what}")
                return value
            time.sleep(0.02)

    def shown_window(self, proc, size, what):
        """The player's mapped window of exactly that size, once it stands still:
        (window, x, y)."""
        def found():
            for w in self.desk.x.windows_of(proc.pid):
                g = self.desk.x.geometry(w)
                if g and g[2:] == size:
                    return w
            return None
        w = self.wait_for(what, found, 15)
        return (w, *self.settled_place(w))

    def settled_place(self, w, still=0.5, timeout=5.0):
        """The window's place once it has not changed for `still` seconds (the window
        manager answers a map or a move a little later)."""
        deadline = time.monotonic() + timeout
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            g = self.desk.x.geometry(w)
            place = g[:2] if g else None
            if place != last:
                last, since = place, time.monotonic()
            elif time.monotonic() - since >= still:
                break
            time.sleep(0.02)
        return last

    def main_window(self, proc, scale=1.0):
        """The main window (w, x, y): of the player's windows its size (a docked
        playlist window of the default height has it too, always below it), the
        top-most."""
        size = (round(MAIN_W * scale), round(MAIN_H * scale))
        self.shown_window(proc, size, "the main window")
        found = sorted((g[1], g[0], w) for w in self.desk.x.windows_of(proc.pid)
                       for g in [self.desk.x.geometry(w)] if g and g[2:] == size)
        _, _, w = found[0]
        return (w, *self.settled_place(w))

    def video_window(self, proc):
        return self.shown_window(proc, VIDEO_WINDOW, "the video window")

    def list_window(self, proc, main):
        """The playlist window docked under the main window (w, x, y)."""
        _, mx, my = main
        w = self.wait_for("the docked playlist window", lambda: next(
            (w for w in self.desk.x.windows_of(proc.pid)
             if (self.desk.x.geometry(w) or (0, 0, 0, 0))[0] == mx
             and (self.desk.x.geometry(w) or (0, 0, 0, 0))[1] == my + MAIN_H), None), 10)
        return (w, *self.desk.x.geometry(w)[:2])

    def stored(self, *keys):
        s = self.desk.read_settings()
        return tuple(s.get(k) for k in keys)

    def assert_wholly_on_screen(self, x, y, w, h, what):
        self.assertTrue(0 <= x and 0 <= y and x + w <= SCREEN_W and y + h <= SCREEN_H,
                        f"{what} at {x}, {y} ({w} x {h}) is not wholly on the "
                        f"{SCREEN_W} x {SCREEN_H} screen")

    # -- the tests -----------------------------------------------------------------
    def test_stored_places_stay_over_restarts_on_a_scaled_screen(self):
        # A run that changes nothing stores what it read: the twips of the window's
        # own (logical) pixels, shown at that many native pixels times the scale.
        d = self.desk
        for scale in (2.0, 1.5):
            with self.subTest(scale=scale):
                d.write_settings({"Left": "240", "Top": "240"})   # 16 logical pixels
                for run in range(3):
                    with self.running(env={"QT_SCALE_FACTOR": str(scale)}) as proc:
                        _, x, y = self.main_window(proc, scale)
                        self.assertEqual((x, y), (round(16 * scale), round(16 * scale)),
                                         f"run {run + 1}: the main window's native place")
                        self.end(proc)
                    self.assertEqual(self.stored("Left", "Top"), ("240", "240"),
                                     f"run {run + 1}: the stored place")

    def test_places_off_every_screen_come_back_onto_it(self):
        d = self.desk
        cases = (
            # (case, settings, Data.dat records, the main window's place, list shown)
            ("far below and right of the screen", {"Left": "24000", "Top": "18000"}, {},
             (SCREEN_W - MAIN_W, SCREEN_H - MAIN_H), False),
            ("above and left of the screen", {"Left": "-60000", "Top": "-45000"}, {},
             (0, 0), False),
            ("100 pixels still show at the right edge: kept",
             {"Left": str((SCREEN_W - 100) * 15), "Top": "3000"}, {}, (SCREEN_W - 100, 200), False),
            ("only 24 pixels of the caption show at the right edge",
             {"Left": str((SCREEN_W - 24) * 15), "Top": "3000"}, {}, (SCREEN_W - MAIN_W, 200), False),
            ("the docked playlist window would run below the screen",
             {"Left": "3000", "Top": str(700 * 15)}, {5: -1},
             (200, SCREEN_H - 2 * MAIN_H), True),
        )
        for case, settings, records, place, listed in cases:
            with self.subTest(case):
                d.write_settings(settings)
                d.write_data_dat(records or {5: 0})
                with self.running() as proc:
                    main = self.main_window(proc)
                    self.assertEqual(main[1:], place, "the main window's place")
                    if listed:
                        _, lx, ly = self.list_window(proc, main)
                        self.assert_wholly_on_screen(lx, ly, MAIN_W, MAIN_H, "the playlist window")
                    self.end(proc)
                # What is stored is where the window stood.
                self.assertEqual(self.stored("Left", "Top"),
                                 (str(place[0] * 15), str(place[1] * 15)), "the stored place")

        # The video window's stored place far off the screen.
        d.write_data_dat({5: 0})
        d.write_list([("Green", self.video)])
        d.write_settings({"Left": "240", "Top": "240", "Video.Left": "-60000", "Video.Top": "90000"})
        proc = self.start()
        self.main_window(proc)
        _, vx, vy = self.video_window(proc)
        self.assertEqual((vx, vy), (0, SCREEN_H - VIDEO_WINDOW[1]), "the video window's place")
        self.end(proc)
        self.assertEqual(self.stored("Video.Left", "Video.Top"),
                         ("0", str((SCREEN_H - VIDEO_WINDOW[1]) * 15)), "the video window's stored place")

    def test_the_first_video_window_opens_beside_the_main_window(self):
        d = self.desk
        d.write_list([("Green", self.video)])
        cases = (
            # (case, main window's Left/Top in pixels, playlist shown, video window's place)
            ("to the right of the main window", (16, 16), False, (16 + MAIN_W, 16)),
            ("no room to the right: below the docked playlist window", (700, 16), True,
             (SCREEN_W - VIDEO_WINDOW[0], 16 + 2 * MAIN_H)),
        )
        for case, (left, top), listed, place in cases:
            with self.subTest(case):
                d.write_settings({"Left": str(left * 15), "Top": str(top * 15)})   # no Video.*
                d.write_data_dat({5: -1 if listed else 0})
                with self.running() as proc:
                    main = self.main_window(proc)
                    self.assertEqual(main[1:], (left, top))
                    _, vx, vy = self.video_window(proc)
                    self.assertEqual((vx, vy), place, "the video window's first place")
                    self.end(proc)
                self.assertEqual(self.stored("Video.Left", "Video.Top"),
                                 (str(place[0] * 15), str(place[1] * 15)))

        # A run that never shows the video window stores no place for it: the next
        # one still opens it beside the main window.
        d.write_list([])
        d.write_settings({"Left": "240", "Top": "240"})
        proc = self.start()
        self.main_window(proc)
        self.end(proc)
        self.assertEqual(self.stored("Video.Left", "Video.Top"), (None, None))

    def test_a_caption_drag_moves_the_video_window_by_the_drag(self):
        d = self.desk
        d.write_list([("Green", self.video)])
        d.write_settings({"Left": "240", "Top": "240", "Video.Left": "3000", "Video.Top": "4500"})
        proc = self.start()
        self.main_window(proc)
        w, x, y = self.video_window(proc)
        self.assertEqual((x, y), (200, 300))
        for drag in range(1, 3):
            # Press on the caption 100 pixels in, move 20 to the right, release.
            px, py = x + 100, y + 7
            d.xdotool("mousemove", px, py)
            time.sleep(0.2)
            d.xdotool("mousedown", 1)
            time.sleep(0.2)
            for step in range(1, 11):
                d.xdotool("mousemove", px + 2 * step, py)
                time.sleep(0.03)
            time.sleep(0.2)
            d.xdotool("mouseup", 1)
            x, y = self.settled_place(w)
            self.assertEqual((x, y), (200 + 20 * drag, 300), f"after drag {drag} of +20, 0")
        self.end(proc)
        self.assertEqual(self.stored("Video.Left", "Video.Top"), (str(240 * 15), str(300 * 15)))

    def test_a_loaded_video_fills_its_surface_from_the_first_frame(self):
        d = self.desk
        d.write_list([("Green", self.video)])
        d.write_settings({"Left": "240", "Top": "240", "Video.Left": "3000", "Video.Top": "4500"})
        proc = self.start()   # the list's first entry is loaded, not played
        self.main_window(proc)
        _, x, y = self.video_window(proc)
        sx, sy = x + SURFACE_AT[0], y + SURFACE_AT[1]
        centre = (sx + VIDEO_W // 2, sy + VIDEO_H // 2)
        self.wait_for("the first frame in the surface", lambda: near(d.x.pixel(*centre), GREEN))
        time.sleep(0.5)   # a frame drawn again at another size would show by now
        spots = [(sx + dx, sy + dy) for dx in (2, VIDEO_W // 4, VIDEO_W - 3)
                 for dy in (2, VIDEO_H // 4, VIDEO_H - 3)]
        shown = d.x.points(spots)
        wrong = [(spot, colour) for spot, colour in zip(spots, shown) if not near(colour, GREEN)]
        self.assertEqual(wrong, [], "points of the surface that do not show the picture")
        self.end(proc)


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "--app":
        APP = os.path.abspath(args[1])
        args = args[2:]
    unittest.main(argv=[sys.argv[0], *args], verbosity=2)
