#!/usr/bin/python3
"""End-to-end tests of the player's keys, pressed with xdotool on the private desktop:
every key in the main window, heard at the sink or seen as the dialog it opens, and the
keys in the playlist window beside its own Enter.

Run: test_keys.py --app BUILD/app [unittest arguments, e.g. KeysTest]
"""

import os
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True   # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_player  # noqa: E402
from test_player import PlayerTest, TONE_A, TONE_B  # noqa: E402

SEEK_FIRST, SEEK_LATER = 700, 1800   # Hz of the seek track's first 8 s and of the rest


def make_seek_track(desk):
    """A WAV of SEEK_FIRST Hz for 8 s, then SEEK_LATER Hz for 30 s: where it plays from
    is heard."""
    parts = []
    for hz, seconds in ((SEEK_FIRST, 8), (SEEK_LATER, 30)):
        part = os.path.join(desk.media, f"part {hz}.wav")
        subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", part, "synth", str(seconds),
                        "sine", str(hz), "vol", "0.5"], check=True, capture_output=True)
        parts.append(part)
    out = os.path.join(desk.media, "seek.wav")
    subprocess.run(["sox", *parts, out], check=True, capture_output=True)
    return out


class KeysTest(PlayerTest):
    def key(self, window, *keys):
        """Gives window the input focus, then presses keys (xdotool key names)."""
        self.desk.xdotool("windowactivate", "--sync", window)
        time.sleep(0.1)
        for k in keys:
            self.desk.xdotool("key", k)
            time.sleep(0.15)

    def assert_quiet(self, what):
        self.assertIsNotNone(self.desk.monitor.wait_silence(5), f"the sound went on {what}")

    def window_named(self, pid, title, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for w in self.desk.x.windows_of(pid):
                if self.desk.x.name_of(w) == title:
                    return w
            time.sleep(0.05)
        return None

    def playlist_window(self, pid, win):
        _, wx, wy = win
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            for w in self.desk.x.windows_of(pid):
                g = self.desk.x.geometry(w)
                if g and g[:3] == (wx, wy + 150, 300):
                    time.sleep(0.3)
                    return w
            time.sleep(0.05)
        self.fail("the playlist window is not shown under the main window")

    def test_every_key_in_the_main_window(self):
        d = self.desk
        seek = make_seek_track(d)
        d.write_list([("Tone A", self.a), ("Tone B", self.b), ("Seek", seek)])
        proc, _, win = self.start()
        w = win[0]
        time.sleep(1.0)   # the start list is loaded once the window is drawn

        self.key(w, "x")
        self.assert_plays(TONE_A, 10, what="after X (play)")
        self.key(w, "c")
        self.assert_quiet("after C (pause)")
        self.key(w, "space")
        self.assert_plays(TONE_A, 5, what="after Space on a paused track")
        self.key(w, "space")
        self.assert_quiet("after Space on a playing track")
        self.key(w, "space")
        self.assert_plays(TONE_A, 5, what="after Space again")
        self.key(w, "b")
        self.assert_plays(TONE_B, 5, what="after B (next)")
        self.key(w, "z")
        self.assert_plays(TONE_A, 5, what="after Z (previous)")

        self.key(w, "m")
        self.assert_quiet("after M (mute)")
        self.key(w, "m")
        self.assert_plays(TONE_A, 5, what="after M again")
        time.sleep(0.5)
        loud = d.monitor.typical_level(1.0)
        self.key(w, *["Down"] * 10)
        time.sleep(0.5)
        softer = d.monitor.typical_level(1.0)
        self.key(w, *["Up"] * 10)
        time.sleep(0.5)
        again = d.monitor.typical_level(1.0)
        print(f"level {loud:.0f}, ten bars down {softer:.0f}, up again {again:.0f}", file=sys.stderr)
        self.assertLess(softer, 0.75 * loud, "Down did not lower the volume")
        self.assertGreater(again, 0.9 * loud, "Up did not raise the volume back")

        self.key(w, "v")
        self.assert_quiet("after V (stop)")
        self.key(w, "b", "b")   # from the stopped first track to the seek track
        self.assert_plays(SEEK_FIRST, 5, what="at the start of the seek track")
        since = time.monotonic()
        self.key(w, "Right", "Right")
        self.assert_plays(SEEK_LATER, 4, since=since, what="10 s on (Right twice)")
        since = time.monotonic()
        self.key(w, "Left", "Left")
        self.assert_plays(SEEK_FIRST, 4, since=since, what="10 s back (Left twice)")

        for keys, title in (("ctrl+o", "Choose Files"), ("ctrl+l", "Open List"), ("ctrl+s", "Save List")):
            self.key(w, keys)
            dialog = self.window_named(proc.pid, title)
            self.assertIsNotNone(dialog, f"{keys} did not open {title!r}")
            self.key(dialog, "Escape")
            deadline = time.monotonic() + 5
            while self.window_named(proc.pid, title, timeout=0) and time.monotonic() < deadline:
                time.sleep(0.05)
        self.assertIsNone(proc.poll(), "the player ended")
        self.close(proc, win)

    def test_keys_in_the_playlist_window(self):
        d = self.desk
        d.write_list([("Tone A", self.a), ("Tone B", self.b)])
        d.write_data_dat({5: -1})   # the playlist window shown
        proc, _, win = self.start()
        lw = self.playlist_window(proc.pid, win)
        time.sleep(0.7)

        self.key(lw, "x")
        self.assert_plays(TONE_A, 10, what="after X in the playlist window")
        self.key(lw, "b")
        self.assert_plays(TONE_B, 5, what="after B in the playlist window")
        self.key(lw, "c")
        self.assert_quiet("after C in the playlist window")
        self.key(lw, "space")
        self.assert_plays(TONE_B, 5, what="after Space in the playlist window")
        self.key(lw, "v")
        self.assert_quiet("after V in the playlist window")
        # Up moves the list's selection, and Enter plays it.
        self.key(lw, "Up", "Return")
        self.assert_plays(TONE_A, 5, what="after Up and Enter in the playlist window")
        self.key(lw, "ctrl+o")
        self.assertIsNotNone(self.window_named(proc.pid, "Choose Files"), "Ctrl+O in the playlist window")
        self.assertIsNone(proc.poll(), "the player ended")


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "--app":
        test_player.APP = os.path.abspath(args[1])
        args = args[2:]
    unittest.main(argv=[sys.argv[0], *args], verbosity=2)
