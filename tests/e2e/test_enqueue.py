#!/usr/bin/python3
"""End-to-end tests of many files opened at once: a selection of 1,000 files through the
desktop entry (gio launch), the desktop action "Add to playlist" while a track plays,
and a start with 1,000 files raced by 20 more starts. What the player holds is read
from the default list, which it writes as the list changes.
Run: test_enqueue.py --app BUILD/app [unittest arguments]
"""
import os
import random
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import enqueue  # noqa: E402
import harness  # noqa: E402
import test_player  # noqa: E402
from test_player import TONE_A  # noqa: E402

N = 1000


class EnqueueTest(test_player.PlayerTest):
    def selection(self):
        base = harness.make_tone_mp3(os.path.join(self.desk.media, "short.mp3"), 700, 2,
                                     title="Short", artist="Test")
        return enqueue.many_files(self.desk, self.a, base, N)

    def test_a_selection_of_1000_through_the_desktop_entry_then_add_to_playlist(self):
        d = self.desk
        files = self.selection()
        entry = enqueue.install_desktop_entry(d)
        checked = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

        t0 = time.monotonic()
        # gio ends once it has started the program (which would keep a pipe of gio's open).
        with open(os.path.join(d.root, "gio.err"), "w+b") as errors:
            launched = subprocess.run(["gio", "launch", entry, *files], env=d.env, stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=errors, timeout=60)
            errors.seek(0)
            self.assertEqual(launched.returncode, 0, errors.read()[-500:])
        self.assertIsNotNone(enqueue.wait_list(d, files, 60),
                             f"the list is not the 1,000 files in order: {str(enqueue.list_paths(d))[:300]}")
        self.assert_plays(TONE_A, 20, since=t0, what="from the first file of the selection")
        pids = enqueue.players(d)
        self.assertEqual(len(pids), 1, f"players: {pids}")

        # "Add to playlist" while the first file plays: added at the end, in order, the
        # track goes on (no new start of it, no gap).
        argv = enqueue.action_exec(entry, "enqueue")
        self.assertIsNotNone(argv, "no Add to playlist action")
        more = [self.b, files[5], self.b]
        t1 = time.monotonic()
        added = subprocess.run(enqueue.expand_files(argv, more), env=d.env, timeout=30)
        self.assertEqual(added.returncode, 0)
        self.assertIsNotNone(enqueue.wait_list(d, files + more, 20), "the added files are not at the end")
        time.sleep(1.0)   # what the sink carried since then reaches its monitor
        snap = d.monitor.snapshot(since=t1)
        self.assertGreater(len(snap), 50, "the sink's monitor recorded nothing")
        quiet = [round(1000 * (t - t1)) for t, rms, _ in snap if rms < 50.0]
        self.assertEqual(quiet, [], "the playing track was interrupted by the add (ms of silence)")
        self.assertEqual(enqueue.players(d), pids)

    def test_a_start_with_1000_files_raced_by_20_more_starts(self):
        d = self.desk
        files = self.selection()
        starts = [[d.program, *files]] + [[d.program] for _ in range(20)]
        random.shuffle(starts)
        # All started within a few milliseconds, from this thread (a child of a thread
        # that ends would end with it); the first player needs far longer to start.
        procs = [d.spawn(argv, stderr=subprocess.DEVNULL) for argv in starts]
        # Every start but the one that became the player hands off and ends with 0.
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and sum(p.poll() is None for p in procs) > 1:
            time.sleep(0.05)
        running = [p for p in procs if p.poll() is None]
        self.assertEqual(len(running), 1, "not one player")
        self.assertEqual([p.returncode for p in procs if p not in running], [0] * 20)
        self.assertEqual(enqueue.players(d), [running[0].pid])
        self.assertIsNotNone(enqueue.wait_list(d, files, 60),
                             f"the list is not the 1,000 files in order: {str(enqueue.list_paths(d))[:300]}")
        self.assertFalse(os.path.exists(os.path.join(d.app, "command.dat")), "a hand-off was never taken")
        time.sleep(1.0)   # nothing comes after to undo it
        self.assertEqual(enqueue.list_paths(d), files)


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "--app":
        os.environ["TINDREL_APP_DIR"] = os.path.abspath(args[1])
        test_player.APP = os.environ["TINDREL_APP_DIR"]
        args = args[2:]
    unittest.main(argv=[sys.argv[0]] + args)
