#!/usr/bin/python3
"""End-to-end tests of the real player: the program of a build's application folder
runs on a private desktop (harness.Desktop: Xvfb, openbox, PulseAudio with a null
sink), the pointer is driven with xdotool, the sound is listened to at the sink's
monitor and the screen is read back pixel by pixel.

Run: test_player.py --app BUILD/app [unittest arguments, e.g. PlaybackTest]
"""

import os
import sys
import time
import unittest

sys.dont_write_bytecode = True   # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

APP = os.environ.get("TINDREL_APP_DIR", "")

TONE_A = 440      # Hz of the first track
TONE_B = 1000     # Hz of the second
LOUD = 300.0      # RMS (16-bit units) above which the sink carries the track
MUTE = (209, 126)   # the mute button (Image1) in the main window


def VOLUME_BAR(i):
    """Bar i of the volume wedge: left 280 - 3 i, top 114 + i, 2 wide, 20 - i tall."""
    return 280 - 3 * i, 114 + i + (20 - i) // 2


def make_media(desk):
    a = harness.make_tone_mp3(os.path.join(desk.media, "tone a.mp3"), TONE_A, 40,
                              title="Tone A", artist="Test")
    b = harness.make_tone_mp3(os.path.join(desk.media, "tone b.mp3"), TONE_B, 40,
                              title="Tone B", artist="Test")
    return a, b


class PlayerTest(unittest.TestCase):
    """One private desktop per test; the player's windows are found by its pid."""

    def setUp(self):
        if not APP or not os.path.exists(os.path.join(APP, "tindrel")):
            self.skipTest("no player in the application folder (TINDREL_APP_DIR)")
        self.desk = harness.Desktop(APP)
        self.desk.__enter__()
        self.addCleanup(self.desk.stop)
        self.a, self.b = make_media(self.desk)
        self.skin = harness.SkinPictures(os.path.join(self.desk.app, "skin", "default"))

    def start(self, *args):
        t0 = time.monotonic()
        proc = self.desk.start_player(*args)
        win = self.desk.main_window(proc.pid, timeout=15)
        self.assertIsNotNone(win, "the main window was never mapped")
        return proc, t0, win

    def press(self, win, x, y):
        _, wx, wy = win
        self.desk.click(wx + x, wy + y)

    def timed_press(self, win, x, y):
        """Presses like press() and returns the moment the button went down."""
        _, wx, wy = win
        self.desk.xdotool("mousemove", wx + x - 1, wy + y)
        time.sleep(0.15)
        self.desk.xdotool("mousemove", wx + x, wy + y)
        time.sleep(0.15)
        t = time.monotonic()
        self.desk.xdotool("click", 1)
        return t

    def assert_plays(self, hz, timeout, since=None, what="", loud=LOUD):
        t = self.desk.monitor.wait_tone(timeout, hz=hz, since=since, loud=loud)
        self.assertIsNotNone(t, f"no {hz} Hz signal reached the sink {what}")
        return t

    def assert_silent(self, seconds, what=""):
        level, blocks = self.desk.monitor.level(seconds)
        self.assertGreater(blocks, seconds * 50, "the sink's monitor stopped recording")
        self.assertLess(level, 50.0, f"the sink carries sound {what} (RMS {level:.0f})")

    def close(self, proc, win):
        """Presses the caption's close zone and waits for the program to end."""
        self.press(win, 294, 7)
        try:
            rc = proc.wait(10)
        except Exception:
            self.fail("the program did not end after a press on the close zone")
        self.assertEqual(rc, 0, "the program's exit status after closing")


class PlaybackTest(PlayerTest):
    def test_plays_shows_skin_pauses_and_resumes(self):
        d = self.desk
        d.write_settings({"Top": "1500", "Left": "3000"})   # twips: 100, 200 pixels
        proc, _, win = self.start(self.a)

        # Sound really reaches the sink.
        self.assert_plays(TONE_A, 10, what="after a start with an MP3")

        # The window stands at the stored place, with main.bmp drawn as its background.
        _, wx, wy = win
        self.assertEqual((wx, wy), (200, 100), "main window place (Left 3000, Top 1500)")
        points = self.skin.background_points()
        self.assertGreaterEqual(len(points), 6, "main.bmp has too few telling pixels")
        drawn = self.skin.wait_drawn(d.x, wx, wy, points, 3, step=0.05)
        wrong = [] if drawn else self.skin.differences(d.x, wx, wy, points)
        self.assertEqual(wrong, [], "screen pixels (x, y, shown, main.bmp) that differ")

        # Pause: the signal stops; play: it comes back.
        self.press(win, *self.skin.button_centre(2))
        self.assertIsNotNone(d.monitor.wait_silence(3), "the sound went on after pause")
        self.assert_silent(1.0, "while paused")
        self.press(win, *self.skin.button_centre(1))
        self.assert_plays(TONE_A, 3, what="after play on a paused track")
        self.assertIsNone(proc.poll(), "the player ended")


    def test_volume_bars_and_mute_reach_the_sink(self):
        d = self.desk
        _, _, win = self.start(self.a)
        self.assert_plays(TONE_A, 10, what="after a start with an MP3")
        bar = VOLUME_BAR
        self.press(win, *bar(0))                     # full volume
        time.sleep(0.4)
        full = d.monitor.typical_level(0.6)
        self.press(win, *bar(10))                    # half the wave-out level
        time.sleep(0.4)
        half = d.monitor.typical_level(0.6)
        self.assertGreater(full, LOUD, "no sound at full volume")
        self.assertLess(half, 0.7 * full, f"bar 10 did not lower the sound ({full:.0f} -> "
                                          f"{half:.0f} RMS)")
        self.assertGreater(half, 50.0, "bar 10 silenced the sound")
        # The wave-out level is an amplitude factor: level 32768 of 65535 is half.
        print(f"RMS at full volume {full:.0f}, at bar 10 {half:.0f} ({half / full:.3f})",
              file=sys.stderr)
        self.assertAlmostEqual(half / full, 0.5, delta=0.05,
                               msg=f"bar 10 plays at {half:.0f} RMS, full volume at {full:.0f}")
        self.press(win, *MUTE)
        self.assertIsNotNone(d.monitor.wait_silence(3), "mute did not silence the sink")
        self.press(win, *MUTE)                       # unmute: the level before muting
        time.sleep(0.4)
        back = d.monitor.typical_level(0.6)
        self.assertAlmostEqual(back, half, delta=0.2 * half,
                               msg=f"unmute gave {back:.0f} RMS, {half:.0f} before muting")


class FirstPlayTest(PlayerTest):
    """Play after a track was loaded without playing and left waiting: at once, however
    long it waited. Every way of loading without playing is taken in turn: a start
    without a file, a second start without a file, a list opened from the Lists menu.
    Once with MP3s whose Info frame gives their length (opened without a pipeline until
    their first play) and once with MP3s without one (prerolled when they are loaded)."""

    IDLE = 5.0
    OPTIONS = (20, 10)   # "Options" (Label7) in the caption: the options menu

    def assert_play_sounds_at_once(self, win, hz, what):
        t = self.timed_press(win, *self.skin.button_centre(1))
        heard = self.assert_plays(hz, 3 + self.IDLE, since=t, what=what)
        delay = heard - t
        print(f"first sound {1000 * delay:.0f} ms after play ({what})", file=sys.stderr)
        self.assertLessEqual(delay, 0.3, f"the first sound came {1000 * delay:.0f} ms after "
                                         f"play ({what})")

    def wait_silent(self, what):
        self.assertIsNotNone(self.desk.monitor.wait_silence(3), f"still sounding {what}")
        time.sleep(2.0)
        self.assert_silent(0.5, what)

    def open_first_saved_list(self, win):
        """Options, then Lists, then its first entry, by the keyboard."""
        self.press(win, *self.OPTIONS)
        time.sleep(0.4)
        # Tracks Info, Remove Track, Remove all, Lists (separators are skipped).
        for key in ["Down"] * 4 + ["Right"]:
            self.desk.xdotool("key", key)
            time.sleep(0.15)
        self.desk.xdotool("key", "Return")

    def test_play_after_a_load_without_playing(self):
        kinds = [("an Info frame", True), ("no Info frame", False)]
        for i, (kind, info_frame) in enumerate(kinds):
            with self.subTest(kind):
                if i > 0:   # a fresh desktop and player for each kind
                    self.desk.stop()
                    self.desk = harness.Desktop(APP)
                    self.desk.__enter__()
                    self.addCleanup(self.desk.stop)
                self.run_loads(kind, info_frame)

    def run_loads(self, kind, info_frame):
        d = self.desk
        a = harness.make_tone_mp3(os.path.join(d.media, "first a.mp3"), TONE_A, 40,
                                  title="First A", info_frame=info_frame)
        b = harness.make_tone_mp3(os.path.join(d.media, "first b.mp3"), TONE_B, 40,
                                  title="First B", info_frame=info_frame)
        d.write_list([("First A", a), ("First B", b)])
        # A start without a file loads the list's first entry and waits.
        proc, _, win = self.start()
        time.sleep(self.IDLE)
        self.assert_play_sounds_at_once(win, TONE_A, f"a start without a file, 5 s idle, {kind}")

        # A second start without a file loads the list again, without playing.
        d.write_list([("First B", b)])
        second = d.start_player()
        self.assertEqual(second.wait(5), 0, "the second start's exit status")
        self.wait_silent(f"after a second start without a file, {kind}")
        self.assert_play_sounds_at_once(win, TONE_B, f"a second start without a file, {kind}")

        # A list from the Lists menu replaces the list and loads its first entry.
        os.makedirs(os.path.join(d.app, "Lists"), exist_ok=True)
        d.write_list([("First A", a)], name=os.path.join("Lists", "Other.list"))
        self.open_first_saved_list(win)
        self.wait_silent(f"after a list from the Lists menu, {kind}")
        self.assert_play_sounds_at_once(win, TONE_A, f"a list from the Lists menu, {kind}")
        self.assertIsNone(proc.poll(), "the player ended")
        self.close(proc, win)


class HandoffTest(PlayerTest):
    def test_second_start_hands_its_file_over(self):
        d = self.desk
        first, _, _ = self.start(self.a)
        self.assert_plays(TONE_A, 10, what="from the first start")

        t0 = time.monotonic()
        second = d.start_player(self.b)
        try:
            rc = second.wait(5)
        except Exception:
            self.fail("the second start did not end")
        ended = time.monotonic()
        heard = self.assert_plays(TONE_B, 3, since=t0, what="after the second start")
        self.assertLessEqual(heard - t0, 1.0,
                             f"the new file was heard {1000 * (heard - t0):.0f} ms after the "
                             "second start")
        self.assertEqual(rc, 0, "the second start's exit status")

        d.watch.poll()
        strangers = [(round(1000 * (t - t0)), p) for t, _, _, p in d.watch.mapped
                     if t0 <= t <= ended + 0.2 and p != first.pid]
        self.assertEqual(strangers, [], "windows mapped while the second start ran "
                                        "(ms after its start, pid)")
        self.assertIsNone(first.poll(), "the running copy ended")
        command = os.path.join(d.app, "command.dat")
        deadline = time.monotonic() + 1.5
        while os.path.exists(command) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertFalse(os.path.exists(command), "command.dat was left behind")


class ExitRestoreTest(PlayerTest):
    def test_close_saves_and_next_start_restores(self):
        d = self.desk
        # A first start in an empty application folder with no settings: the file
        # given replaces whatever list there was.
        d.write_list([("Tone A", self.a), ("Tone B", self.b)])
        for name in ("Data.dat",):
            self.assertFalse(os.path.exists(os.path.join(d.app, name)))
        self.assertFalse(os.path.exists(d.settings_path))
        proc, _, win = self.start(self.b)
        self.assert_plays(TONE_B, 10, what="after a start with an MP3")
        # Keep playing on (toggle at 224, 72) and the playlist shown (264, 72).
        self.press(win, 228, 76)
        self.press(win, 268, 76)
        time.sleep(0.3)
        self.close(proc, win)

        lines = d.read_list()
        self.assertEqual(len(lines), 3, f"Default.list: {lines}")
        self.assertEqual(lines[0], "#EXTM2U")
        self.assertTrue(lines[1].startswith("#EXTINF:") and "Tone B" in lines[1], lines[1])
        self.assertEqual(lines[2], self.b)
        self.assertEqual(d.read_data_dat(), {1: 0, 2: 0, 3: 1, 5: -1},
                         "Data.dat records 1, 2, 3, 5")
        settings = d.read_settings()
        self.assertEqual(int(float(settings.get("Top", "nan"))), 240, settings)
        self.assertEqual(int(float(settings.get("Left", "nan"))), 240, settings)
        self.assertEqual(settings.get("LANGUAGE"), "False", settings)
        self.assertIn(settings.get("List.State"), ("Normal", "Min"), settings)

        # The next start: the same list, its first entry loaded and not playing, the
        # playlist window docked under the main window.
        proc, _, win = self.start()
        _, wx, wy = win
        self.assertEqual((wx, wy), (16, 16), "main window place (Left 240, Top 240)")
        deadline = time.monotonic() + 5
        docked = []
        while not docked and time.monotonic() < deadline:
            docked = [w for w in d.x.windows_of(proc.pid)
                      if (d.x.geometry(w) or (0, 0, 0, 0))[:3] == (wx, wy + 150, 300)]
            time.sleep(0.05)
        self.assertTrue(docked, "the playlist window is not shown under the main window")
        time.sleep(0.5)
        self.assert_silent(1.5, "after a start with the default list")
        self.press(win, *self.skin.button_centre(1))
        self.assert_plays(TONE_B, 3, what="after play: the list's first entry is not loaded")
        self.close(proc, win)
        self.assertEqual(d.read_list(), lines, "Default.list after the second run")

    def test_volume_and_mute_come_back_at_the_next_start(self):
        d = self.desk
        proc, _, win = self.start(self.a)
        self.assert_plays(TONE_A, 10, what="after a start with an MP3")
        self.press(win, *VOLUME_BAR(10))
        time.sleep(0.4)
        half = d.monitor.typical_level(0.6)
        self.assertGreater(half, 50.0, "no sound at bar 10")
        self.press(win, *MUTE)
        self.assertIsNotNone(d.monitor.wait_silence(3), "mute did not silence the sink")
        self.close(proc, win)

        # The next start plays muted; unmuting gives bar 10's level.
        proc, _, win = self.start(self.a)
        time.sleep(1.0)
        self.assert_silent(1.5, "after a start that was muted at the last exit")
        self.press(win, *MUTE)
        self.assert_plays(TONE_A, 3, loud=0.5 * half, what="after unmute")
        time.sleep(0.4)
        back = d.monitor.typical_level(0.6)
        self.assertAlmostEqual(back, half, delta=0.2 * half,
                               msg=f"unmute gave {back:.0f} RMS, bar 10 gave {half:.0f} "
                                   "in the last run")
        self.close(proc, win)


class TrayTest(PlayerTest):
    """The tray option on, minimised: on a desktop without a notification area a
    taskbar button stays; with one, only the tray icon."""

    ICONIC = 3   # WM_STATE

    def taskbar_entries(self, pid):
        """The player's windows the manager lists that a taskbar shows: normal
        windows (tool windows have no button) not marked to skip the taskbar."""
        x = self.desk.x
        skip = x.atom("_NET_WM_STATE_SKIP_TASKBAR")
        normal = x.atom("_NET_WM_WINDOW_TYPE_NORMAL")
        listed = x.property(x.root, "_NET_CLIENT_LIST") or []
        return [w for w in listed if x.pid_of(w) == pid
                and (x.property(w, "_NET_WM_WINDOW_TYPE") or [normal])[0] == normal
                and skip not in (x.property(w, "_NET_WM_STATE") or [])]

    def minimise(self, tray_host):
        d = self.desk
        d.write_data_dat({2: 1})
        proc, _, win = self.start(self.a)
        self.assert_plays(TONE_A, 10, what="after a start with an MP3")
        self.assertEqual(self.taskbar_entries(proc.pid), [], "a taskbar button while shown")
        self.press(win, 265, 7)                       # the caption's minimise zone
        deadline = time.monotonic() + 3
        while d.x.viewable(win[0]) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertFalse(d.x.viewable(win[0]), "the main window is still shown")
        time.sleep(0.5)
        return proc, win

    def test_without_a_tray_host_a_taskbar_button_stays(self):
        d = self.desk
        proc, win = self.minimise(tray_host=False)
        entries = self.taskbar_entries(proc.pid)
        self.assertEqual(len(entries), 1, "taskbar buttons of the minimised player")
        self.assertEqual((d.x.property(entries[0], "WM_STATE") or [0])[0], self.ICONIC)
        # The user is told why (a message window of the player's).
        told = [w for w in d.x.windows_of(proc.pid) if w != win[0]]
        self.assertTrue(told, "no message about the missing notification area")
        self.assertIsNone(proc.poll(), "the player ended")

    def test_with_a_tray_host_only_the_tray_icon_stays(self):
        self.desk.stop()
        self.desk = harness.Desktop(APP, tray=True)
        self.desk.__enter__()
        self.addCleanup(self.desk.stop)
        self.a, self.b = make_media(self.desk)
        proc, win = self.minimise(tray_host=True)
        self.assertEqual(self.taskbar_entries(proc.pid), [], "a taskbar button beside the tray icon")
        # The icon: a small window of the player's embedded in the tray host's panel.
        x = self.desk.x
        icons, level = [], [x.root]
        while level:
            level = [c for w in level for c in x.children(w)]
            icons += [w for w in level if x.pid_of(w) == proc.pid and x.viewable(w)
                      and max((x.geometry(w) or (0, 0, 999, 999))[2:]) <= 64]
        self.assertTrue(icons, "no tray icon of the player's in the tray host")


class WindowPlaceTest(PlayerTest):
    def stored_place(self):
        s = self.desk.read_settings()
        return int(float(s.get("Left", "nan"))), int(float(s.get("Top", "nan")))

    def end(self, proc):
        """Ends the program through its exit signal (the normal exit runs)."""
        proc.terminate()
        self.assertEqual(proc.wait(10), 0, "the program's exit status after SIGTERM")

    def test_window_manager_moves_stay_and_are_stored(self):
        d = self.desk
        d.write_settings({"Top": "1500", "Left": "3000"})   # twips: 100, 200 pixels
        proc, _, win = self.start()
        w, wx, wy = win
        self.assertEqual((wx, wy), (200, 100), "main window place (Left 3000, Top 1500)")
        # Moves that do not start at the caption bar (the window manager's, a tool's).
        for x, y in ((420, 300), (530, 250)):
            d.xdotool("windowmove", w, x, y)
            deadline = time.monotonic() + 2
            while (d.x.geometry(w) or (0, 0))[:2] != (x, y) and time.monotonic() < deadline:
                time.sleep(0.02)
            time.sleep(0.8)   # long enough for a move back to show
            self.assertEqual(d.x.geometry(w)[:2], (x, y), "the window after windowmove")
        self.end(proc)
        self.assertEqual(self.stored_place(), (530 * 15, 250 * 15), "stored Left, Top")

    def test_an_off_screen_place_is_not_stored_where_the_window_is_not(self):
        d = self.desk
        d.write_settings({"Top": "-45000", "Left": "-60000"})   # far left of and above the screen
        proc = d.start_player()
        found = d.watch.wait_for(proc.pid, 15, lambda x, c: (x.geometry(c) or (0, 0, 0, 0))[2:]
                                 == (300, 150))
        self.assertIsNotNone(found, "the main window was never mapped")
        _, w = found
        time.sleep(1.0)
        x, y = d.x.geometry(w)[:2]
        self.end(proc)
        self.assertEqual(self.stored_place(), (x * 15, y * 15),
                         f"stored Left, Top for a window the manager put at {x}, {y}")


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "--app":
        APP = os.path.abspath(args[1])
        args = args[2:]
    unittest.main(argv=[sys.argv[0], *args], verbosity=2)
