#!/usr/bin/python3
"""End-to-end tests of the real player: the program of a build's application folder
runs on a private desktop (harness.Desktop: Xvfb, openbox, PulseAudio with a null
sink), the pointer is driven with xdotool, the sound is listened to at the sink's
monitor and the screen is read back pixel by pixel.

Run: test_player.py --app BUILD/app [unittest arguments, e.g. PlaybackTest]
"""

import os
import signal
import subprocess
import sys
import threading
import time
import unittest
import urllib.parse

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


    def test_the_engine_loads_at_the_first_play_of_a_listed_mp3(self):
        """A start that only shows an MP3 of the list (its length read from its
        headers) leaves GStreamer unloaded; Play loads the engine beside the player
        and the track is heard."""
        d = self.desk
        d.write_list([("Test - Tone A", self.a)])
        proc, _, win = self.start()

        def gstreamer_mapped():
            with open(f"/proc/{proc.pid}/maps", encoding="utf-8", errors="replace") as f:
                return "libgstreamer-1.0" in f.read()

        # The start list loads once the window is drawn; its track is opened (and the
        # caption shows its title) before the start's last step is done.
        shown = harness._wait_until("the listed track in the caption",
                                    lambda: "Tone A" in d.x.name_of(win[0]), 15, step=0.02)
        self.assertTrue(shown)
        self.assertFalse(gstreamer_mapped(), "GStreamer loaded by a start that plays nothing")
        self.assert_silent(0.5, "before Play")
        self.press(win, *self.skin.button_centre(1))
        self.assert_plays(TONE_A, 10, what="after Play on the listed track")
        self.assertTrue(gstreamer_mapped(),
                        "no GStreamer in the playing player's map (the check reads another process)")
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

    AT_ONCE = 0.3
    # A track whose headers give its length is opened without the playback engine, so
    # the first play after a start also loads the engine and builds its first pipeline
    # (about 150 ms more on an idle machine).
    AT_ONCE_WITH_ENGINE_LOAD = 0.6

    def assert_play_sounds_at_once(self, win, hz, what, limit=AT_ONCE):
        t = self.timed_press(win, *self.skin.button_centre(1))
        heard = self.assert_plays(hz, 3 + self.IDLE, since=t, what=what)
        delay = heard - t
        print(f"first sound {1000 * delay:.0f} ms after play ({what})", file=sys.stderr)
        self.assertLessEqual(delay, limit, f"the first sound came {1000 * delay:.0f} ms after "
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
        self.assert_play_sounds_at_once(win, TONE_A, f"a start without a file, 5 s idle, {kind}",
                                        self.AT_ONCE_WITH_ENGINE_LOAD if info_frame else self.AT_ONCE)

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


    # Bar 10: half the wave-out level on both channels (an amplitude of a half), which
    # the sound server shows as the cube root of a half, 79 %.
    BAR_10 = 0x80008000
    BAR_10_RAW = round(65536 * 0.5 ** (1 / 3))

    def player_streams(self):
        """The raw volumes (front-left, 65536 is full) of the player's sink inputs."""
        out = subprocess.run(["pactl", "list", "sink-inputs"], env=self.desk.env,
                             capture_output=True, text=True, timeout=10).stdout
        streams, volume = [], None
        for line in out.splitlines():
            line = line.strip()
            if line.startswith("Sink Input #"):
                volume = None
            elif line.startswith("Volume: front-left:"):
                volume = int(line.split()[2])
            elif line.startswith("application.process.binary = ") and volume is not None:
                if line.split("=", 1)[1].strip().strip('"').startswith("tindrel"):
                    streams.append(volume)
        return streams

    def test_first_play_after_a_load_sounds_at_the_volume_shown(self):
        """Bar 10 stored, a list's first entry loaded without playing and left to wait,
        then Play: the track sounds at bar 10, and bar 10 is what is stored at exit, for
        every kind of file: those whose pipeline is built at their first play (an MP3
        with an Info frame, WAV) and those prerolled when they are loaded."""
        d = self.desk
        wav = os.path.join(d.media, "kind.wav")
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav,
                        "synth", "20", "sine", str(TONE_A), "gain", "-6"], check=True)
        kinds = [
            ("MP3 with an Info frame",
             harness.make_tone_mp3(os.path.join(d.media, "info.mp3"), TONE_A, 20, title="Info")),
            ("MP3 without an Info frame",
             harness.make_tone_mp3(os.path.join(d.media, "noinfo.mp3"), TONE_A, 20,
                                   title="No Info", info_frame=False)),
            ("WAV", wav),
            ("FLAC", ["sox", wav, os.path.join(d.media, "kind.flac")]),
            ("Ogg", ["sox", wav, os.path.join(d.media, "kind.ogg")]),
            ("M4A", ["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-i", wav,
                     "-c:a", "aac", "-b:a", "128k", os.path.join(d.media, "kind.m4a")]),
        ]
        for kind, made in kinds:
            with self.subTest(kind):
                if isinstance(made, list):
                    subprocess.run(made, check=True)
                    made = made[-1]
                d.write_list([(kind, made)])
                os.makedirs(os.path.dirname(d.settings_path), exist_ok=True)
                with open(d.settings_path, "w", encoding="utf-8") as f:
                    f.write(f"[Tindrel]\n[Wave Out]\nVolume={self.BAR_10}\n")
                proc, _, win = self.start()
                try:
                    time.sleep(1.5)   # loaded after the first paint, then waits
                    self.assert_silent(0.3, f"before Play ({kind})")
                    self.press(win, *self.skin.button_centre(1))
                    self.assert_plays(TONE_A, 5, what=f"after Play ({kind})", loud=50.0)
                    # The stream keeps bar 10's level while it plays.
                    seen = []
                    deadline = time.monotonic() + 1.5
                    while time.monotonic() < deadline:
                        seen.append(self.player_streams())
                        time.sleep(0.1)
                    self.assertTrue(all(len(s) == 1 for s in seen), f"the player's streams: {seen}")
                    off = [s[0] for s in seen if abs(s[0] - self.BAR_10_RAW) > 100]
                    self.assertEqual(off, [], f"stream volumes other than bar 10's "
                                              f"{self.BAR_10_RAW} ({kind})")
                    self.close(proc, win)
                    stored = d.read_settings_section("Wave Out").get("Volume")
                    self.assertEqual(stored, str(self.BAR_10), f"the volume stored at exit ({kind})")
                finally:
                    # A kind that failed must not leave its player to take the next start.
                    if proc.poll() is None:
                        proc.terminate()
                        proc.wait(10)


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


class AssociationTest(PlayerTest):
    """File Formats through the options menu on the private desktop (its own
    XDG_CONFIG_HOME and XDG_DATA_HOME): after Add for ".mp3" the desktop's own tools
    name our entry and open songs with the player."""

    def wait_window(self, pid, title, timeout=10):
        found = self.desk.watch.wait_for(pid, timeout, lambda x, w: x.name_of(w) == title)
        self.assertIsNotNone(found, f"no window titled {title!r} was mapped")
        time.sleep(0.3)
        return self.desk.x.geometry(found[1])

    def xdg(self, *args, **kw):
        return subprocess.run(list(args), env=self.desk.env, capture_output=True, text=True,
                              timeout=30, **kw)

    def test_add_mp3_then_the_desktop_opens_songs_with_the_player(self):
        d = self.desk
        song = harness.make_tone_mp3(os.path.join(d.media, "song.mp3"), TONE_B, 40,
                                     title="Song", artist="Test")
        proc, _, win = self.start()
        before = self.xdg("xdg-mime", "query", "default", "audio/mpeg").stdout.strip()
        self.assertNotIn("AmbrelTone_", before)

        # Options label, then "File Formats" (the ninth entry) by the keyboard.
        self.press(win, 20, 10)
        time.sleep(0.5)
        for _ in range(9):
            d.xdotool("key", "Down")
        d.xdotool("key", "Return")
        x, y, w, h = self.wait_window(proc.pid, "File Formats")
        self.assertEqual((w, h), (344, 217), "the dialog's size")
        # The extension box's list (the box at 192, 32; 145 x 21): its first entry ".mp3"
        # drops down right under it. Then Add (248, 184; 87 x 22).
        d.click(x + 192 + 135, y + 32 + 10)
        time.sleep(0.5)
        d.click(x + 192 + 30, y + 32 + 21 + 8)
        time.sleep(0.3)
        d.click(x + 248 + 43, y + 184 + 11)
        # The entry is written first, then mimeapps.list: wait for the desktop's answer.
        entry = os.path.join(d.env["XDG_DATA_HOME"], "applications", "AmbrelTone_.mp3.desktop")
        deadline = time.monotonic() + 10
        query = self.xdg("xdg-mime", "query", "default", "audio/mpeg")
        while query.stdout.strip() != "AmbrelTone_.mp3.desktop" and time.monotonic() < deadline:
            time.sleep(0.1)
            query = self.xdg("xdg-mime", "query", "default", "audio/mpeg")
        self.assertTrue(os.path.exists(entry), "no desktop entry was written")
        self.assertEqual(query.stdout.strip(), "AmbrelTone_.mp3.desktop", query.stderr)

        # The running copy takes the song that the desktop opens.
        t0 = time.monotonic()
        opened = self.xdg("xdg-open", song)
        self.assertEqual(opened.returncode, 0, opened.stderr)
        self.assert_plays(TONE_B, 5, since=t0, what="after xdg-open with the player running")
        self.assertIsNone(proc.poll(), "the running copy ended")

        # Closed, the player is started by the desktop and plays the song.
        d.xdotool("key", "Escape")   # the dialog
        time.sleep(0.5)
        self.close(proc, win)
        d.monitor.wait_silence(5)
        t1 = time.monotonic()
        opener = d.spawn(["xdg-open", song], stderr=subprocess.DEVNULL)
        new_pid = None
        deadline = time.monotonic() + 15
        while new_pid is None and time.monotonic() < deadline:
            d.watch.poll(0.05)
            for t, _, client, pid in d.watch.mapped:
                if t >= t1 and pid and pid != proc.pid and client is not None:
                    g = d.x.geometry(client)
                    if g and g[2:] == (300, 150):
                        new_pid = pid
        self.assertIsNotNone(new_pid, "xdg-open started no player window")
        self.assert_plays(TONE_B, 10, since=t1, what="after xdg-open started the player")
        new_win = d.main_window(new_pid, timeout=5)
        self.assertIsNotNone(new_win)
        self.press(new_win, 294, 7)   # its close zone
        try:
            opener.wait(10)
        except Exception:
            self.fail("the player started by xdg-open did not end after closing")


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

    def start_behind_the_manager(self, is_main):
        """Starts the player so that the window manager frames its window while the
        player is stopped: the player wakes to find the manager's notices all waiting,
        as a busy program does. The manager is stopped until the player has asked for
        the map, then runs with the player stopped until it has mapped the frame. Leaves
        the manager stopped (the caller lets it go on) and returns (proc, window)."""
        d, wm = self.desk, self.desk.window_manager
        self.addCleanup(lambda: wm.poll() is None and os.kill(wm.pid, signal.SIGCONT))
        d.stop_window_manager()
        proc = d.start_player()
        w = d.client_of(proc.pid, 15, is_main)
        self.assertIsNotNone(w, "the player made no main window")
        # The map request goes out some time after the window is made: each round
        # gives the player a moment alone, then the manager one with the player stopped.
        for _ in range(50):
            os.kill(proc.pid, signal.SIGSTOP)
            os.kill(wm.pid, signal.SIGCONT)
            found = d.watch.wait_for(proc.pid, 1.0, is_main)
            d.stop_window_manager()
            os.kill(proc.pid, signal.SIGCONT)
            if found:
                return proc, w
            time.sleep(0.1)
        self.fail("the window manager never mapped the player's window")

    def test_an_off_screen_place_is_not_stored_where_the_window_is_not(self):
        # The manager keeps part of a window on the screen, also when the player asks
        # again for the stored place; what is stored is where the window stands.
        d = self.desk

        def is_main(x, c):
            return (x.geometry(c) or (0, 0, 0, 0))[2:] == (300, 150)

        cases = (
            # (case, how the player starts, the manager runs on after the frame)
            ("player and manager at their own pace", False, True),
            ("the manager frames the window before the player looks", True, True),
            ("the player ends before the manager answers", True, False),
        )
        for case, behind, manager_runs in cases:
            with self.subTest(case):
                d.write_settings({"Top": "-45000", "Left": "-60000"})   # far left of and above the screen
                since = time.monotonic()
                if behind:
                    proc, w = self.start_behind_the_manager(is_main)
                    if manager_runs:
                        os.kill(d.window_manager.pid, signal.SIGCONT)
                else:
                    proc = d.start_player()
                    found = d.watch.wait_for(proc.pid, 15, is_main, since=since)
                    self.assertIsNotNone(found, "the main window was never mapped")
                    _, w = found
                time.sleep(1.0)
                x, y = d.x.geometry(w)[:2]
                self.assertNotEqual((x, y), (-4000, -3000), "the manager left the window off the screen")
                self.end(proc)
                os.kill(d.window_manager.pid, signal.SIGCONT)
                self.assertEqual(self.stored_place(), (x * 15, y * 15),
                                 f"stored Left, Top for a window the manager put at {x}, {y}")


class MprisTest(PlayerTest):
    """The desktop's media-player interface on a private session bus, driven by
    playerctl as media keys and panel widgets drive it."""

    def setUp(self):
        if not APP or not os.path.exists(os.path.join(APP, "tindrel")):
            self.skipTest("no player in the application folder (TINDREL_APP_DIR)")
        self.desk = harness.Desktop(APP, session_bus=True)
        self.desk.__enter__()
        self.addCleanup(self.desk.stop)
        self.a, self.b = make_media(self.desk)
        self.skin = harness.SkinPictures(os.path.join(self.desk.app, "skin", "default"))

    def playerctl(self, *args):
        run = subprocess.run(["playerctl", "--player=tindrel", *args], env=self.desk.env,
                             capture_output=True, text=True, timeout=10)
        self.assertEqual(run.returncode, 0, f"playerctl {' '.join(args)}: {run.stderr}")
        return run.stdout.strip()

    def root_call(self, method):
        """A method of the root interface, called as a desktop's panel calls it."""
        subprocess.run(["dbus-send", "--session", "--type=method_call", "--print-reply",
                        "--dest=org.mpris.MediaPlayer2.tindrel", "/org/mpris/MediaPlayer2",
                        "org.mpris.MediaPlayer2." + method], env=self.desk.env, check=True,
                       capture_output=True, timeout=10)

    def wait_for(self, what, test, timeout=5.0):
        deadline = time.monotonic() + timeout
        while True:
            value = test()
            if value or time.monotonic() > deadline:
                self.assertTrue(value, what)
                return value
            time.sleep(0.05)

    def test_playerctl_drives_the_player(self):
        d = self.desk
        d.write_list([("Tone A", self.a), ("Tone B", self.b)])
        proc, _, win = self.start()
        self.wait_for("the player never appeared on the bus",
                      lambda: "tindrel" in subprocess.run(["playerctl", "--list-all"], env=d.env,
                                                          capture_output=True, text=True).stdout)
        self.assertEqual(self.playerctl("status"), "Stopped")
        # What a panel widget hears: PropertiesChanged (playerctl --follow) and Seeked.
        follow = d.spawn(["playerctl", "--player=tindrel", "--follow", "status"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        seeks = d.spawn(["dbus-monitor", "--session",
                         "type='signal',interface='org.mpris.MediaPlayer2.Player',member='Seeked'"],
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        heard = {"follow": [], "seeks": []}

        def collect(pipe, into):
            for line in iter(pipe.readline, b""):
                into.append(line.decode("utf-8", "replace").strip())
        for pipe, key in ((follow.stdout, "follow"), (seeks.stdout, "seeks")):
            threading.Thread(target=collect, args=(pipe, heard[key]), daemon=True).start()
        time.sleep(0.5)

        # play, then play-pause twice: silence and the sound back.
        self.playerctl("play")
        self.assert_plays(TONE_A, 5, what="after playerctl play")
        self.assertEqual(self.playerctl("status"), "Playing")
        self.playerctl("play-pause")
        self.assertIsNotNone(d.monitor.wait_silence(3), "play-pause did not silence the sink")
        self.assertEqual(self.playerctl("status"), "Paused")
        self.playerctl("play-pause")
        self.assert_plays(TONE_A, 3, what="after the second play-pause")
        self.wait_for(f"status changes not announced: {heard['follow']}",
                      lambda: heard["follow"][-3:] == ["Playing", "Paused", "Playing"])

        # metadata: title, artist and length of the loaded track.
        shown = self.playerctl("metadata", "--format", "{{title}}|{{artist}}|{{mpris:length}}")
        title, artist, length = shown.split("|")
        self.assertEqual((title, artist), ("Tone A", "Test"), shown)
        self.assertAlmostEqual(int(length) / 1e6, 40.0, delta=0.5, msg=shown)

        # next: the caption shows the next entry's title, and it plays.
        self.playerctl("next")
        self.wait_for("the caption did not change to the next title",
                      lambda: "Tone B" in d.x.name_of(win[0]))
        self.assert_plays(TONE_B, 3, what="after playerctl next")
        self.assertEqual(self.playerctl("metadata", "title"), "Tone B")

        # position 30: the track goes on from 30 s.
        self.playerctl("position", "30")
        at = float(self.playerctl("position"))
        self.assertGreaterEqual(at, 29.5, "position after playerctl position 30")
        self.assertLess(at, 33.0, "position after playerctl position 30")
        self.assert_plays(TONE_B, 3, what="after the seek")
        self.wait_for(f"no Seeked signal: {heard['seeks']}",
                      lambda: any(l.startswith("int64 30") for l in heard["seeks"]))

        # volume 0.5: the level drops and reads back.
        time.sleep(0.4)
        full = d.monitor.typical_level(0.6)
        self.playerctl("volume", "0.5")
        time.sleep(0.4)
        half = d.monitor.typical_level(0.6)
        self.assertLess(half, 0.7 * full, f"volume 0.5 did not lower the sound ({full:.0f} -> "
                                          f"{half:.0f} RMS)")
        self.assertGreater(half, 50.0, "volume 0.5 silenced the sound")
        self.assertAlmostEqual(float(self.playerctl("volume")), 0.5, delta=0.01)

        # open: a file: URI is a second start with that file (it alone in the list,
        # playing); a web address is refused and changes nothing.
        refused = subprocess.run(["playerctl", "--player=tindrel", "open", "http://example.invalid/x.mp3"],
                                 env=d.env, capture_output=True, text=True, timeout=10)
        time.sleep(0.3)
        self.assertIn("Tone B", d.x.name_of(win[0]), f"after open of a web address: {refused.stderr}")
        self.playerctl("open", "file://" + urllib.parse.quote(self.a))
        self.wait_for("open of a file did not load it",
                      lambda: "Tone A" in d.x.name_of(win[0]))
        self.assert_plays(TONE_A, 3, what="after playerctl open")

        # Raise brings a minimised player's window back.
        self.press(win, 265, 7)                       # the caption's minimise zone
        self.wait_for("the main window did not minimise", lambda: not d.x.viewable(win[0]))
        self.root_call("Raise")
        self.wait_for("Raise did not bring the main window back", lambda: d.x.viewable(win[0]))

        # Quit ends the player as its exit command does (the list is saved).
        self.playerctl("stop")
        self.assertEqual(self.playerctl("status"), "Stopped")
        self.root_call("Quit")
        self.assertEqual(proc.wait(10), 0, "the program's exit status after Quit")
        saved = d.read_list()
        self.assertEqual(saved[2:], [self.a], f"Default.list after Quit: {saved}")


class EnvironmentTest(PlayerTest):
    """Every write to the player's environment comes before its first thread: getenv
    hands out pointers into the environment without a lock, so a setenv or unsetenv
    beside a reading thread (the font configuration's loading, a library's set-up)
    can hand it a moved or freed entry. A preloaded library (EnvWriteProbe.cpp) notes
    each write with the threads the process had then. The start takes every branch
    that writes: a Wayland session with XWayland (the platform is chosen), no session
    bus and no dbus-launch (the bus address is set), and a launcher's startup
    notification (its id is taken out); the run then plays, so the engine and the
    sound server's client load too, and exits."""

    def test_every_environment_write_comes_before_the_first_thread(self):
        probe = os.environ.get("TINDREL_E2E_ENV_PROBE", "")
        if not probe:
            self.skipTest("no environment write probe (TINDREL_E2E_ENV_PROBE)")
        self.assertTrue(os.path.exists(probe), f"the probe {probe} was not built")
        d = self.desk
        log = os.path.join(d.root, "env-writes.txt")
        d.write_list([("Test - Tone A", self.a)])
        startup = harness.StartupMessages(d.display)
        self.addCleanup(startup.close)
        startup_id = "tindrel-e2e_TIME0"
        proc, _, win = self.start_with({
            "LD_PRELOAD": probe, "TINDREL_ENV_WRITE_LOG": log,
            "QT_QPA_PLATFORM": None, "XDG_SESSION_TYPE": "wayland",
            "WAYLAND_DISPLAY": "wayland-e2e-none", "DESKTOP_STARTUP_ID": startup_id})

        # The launcher's notice ends once the window shows, as the library does it
        # with an id it finds in the environment.
        self.assertIsNotNone(startup.wait_for(lambda m: m.startswith("remove:") and startup_id in m, 10),
                             f"no startup-notification remove for {startup_id}: {startup.messages}")
        harness._wait_until("the listed track in the caption",
                            lambda: "Tone A" in d.x.name_of(win[0]), 15, step=0.02)
        self.press(win, *self.skin.button_centre(1))
        self.assert_plays(TONE_A, 10, what="after Play")
        self.close(proc, win)

        with open(log, encoding="utf-8", errors="replace") as f:
            blocks = f.read().split("\nend\n")
        writes = [b.strip() for b in blocks if b.strip().startswith("write ")]
        heads = [w.splitlines()[0] for w in writes]
        # The probe saw the run: the launcher's hand-over of its lock comes first.
        self.assertTrue(any(" TINDREL_INSTANCE_LOCK_FD " in h for h in heads), heads)
        late = [w for w, h in zip(writes, heads) if " threads=1 " not in h]
        self.assertEqual([w.splitlines()[0] for w in late], [],
                         "environment writes while other threads ran:\n" + "\n\n".join(late))
        # The start took the branches that write.
        for call, name in (("setenv", "QT_QPA_PLATFORM"), ("unsetenv", "DESKTOP_STARTUP_ID")):
            self.assertTrue(any(h.startswith(f"write {call} {name} ") for h in heads), heads)
        if not (os.path.exists("/usr/bin/dbus-launch")
                or any(os.access(os.path.join(p, "dbus-launch"), os.X_OK)
                       for p in d.env.get("PATH", "").split(os.pathsep) if p)):
            self.assertTrue(any(h.startswith("write setenv DBUS_SESSION_BUS_ADDRESS ") for h in heads), heads)

    def start_with(self, env):
        t0 = time.monotonic()
        proc = self.desk.start_player(env=env)
        win = self.desk.main_window(proc.pid, timeout=15)
        self.assertIsNotNone(win, "the main window was never mapped")
        return proc, t0, win


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "--app":
        APP = os.path.abspath(args[1])
        args = args[2:]
    unittest.main(argv=[sys.argv[0], *args], verbosity=2)
