#!/usr/bin/python3
"""End-to-end: the player's exit on a full settings disk. The settings folder is a
small tmpfs of its own (mounted here, so the test runs as root; skipped otherwise);
the window is moved, the disk filled, and the session ends the player (SIGTERM). The
old Tindrel.ini stays byte for byte, the player says so on standard error and ends
with 1, and the next start, with room again, finds the old place.

Run: test_full_disk.py --app BUILD/app [unittest arguments]
"""

import os
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True   # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_player  # noqa: E402


def fill(folder):
    """Writes a file into folder until the disk takes nothing more; returns its path."""
    path = os.path.join(folder, "fill")
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    try:
        for chunk in (65536, 4096, 1):
            try:
                while True:
                    os.write(fd, b"\0" * chunk)
            except OSError:
                pass
    finally:
        os.close(fd)
    return path


class FullDiskTest(test_player.PlayerTest):
    def mount_small_disk(self, folder, size="1m"):
        os.makedirs(folder, exist_ok=True)
        run = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", folder],
                             capture_output=True, text=True)
        if run.returncode != 0:
            self.skipTest(f"a small disk cannot be mounted here: {run.stderr.strip()}")
        # Lazily, so that a program a failed test left running does not keep it.
        self.addCleanup(lambda: subprocess.run(["umount", "-l", folder], capture_output=True))

    def test_exit_on_a_full_settings_disk_keeps_the_old_settings(self):
        d = self.desk
        self.mount_small_disk(os.path.dirname(d.settings_path))
        d.write_settings({"LANGUAGE": "False", "Top": "240", "Left": "240"})
        with open(d.settings_path, "rb") as f:
            old = f.read()

        errors_path = os.path.join(d.root, "player-errors.txt")
        with open(errors_path, "wb") as errors:
            proc = d.spawn([d.program], env=dict(d.env), stderr=errors)
        found = d.main_window(proc.pid, timeout=15)
        self.assertIsNotNone(found, "the main window was never mapped")
        w, wx, wy = found
        self.assertEqual((wx, wy), (16, 16), "main window place (Left 240, Top 240)")
        d.xdotool("windowmove", w, 300, 200)
        deadline = time.monotonic() + 5
        while (d.x.geometry(w) or (0, 0))[:2] != (300, 200) and time.monotonic() < deadline:
            time.sleep(0.02)
        self.assertEqual(d.x.geometry(w)[:2], (300, 200), "the window after windowmove")

        filler = fill(os.path.dirname(d.settings_path))
        proc.terminate()
        rc = proc.wait(15)
        with open(errors_path, encoding="utf-8", errors="replace") as f:
            errors = f.read()
        with open(d.settings_path, "rb") as f:
            now = f.read()
        self.assertEqual(now, old, "Tindrel.ini after an exit on a full disk")
        self.assertIn(f"tindrel: not saved, the old file is kept: {d.settings_path}: No space left on device",
                      errors)
        self.assertEqual(rc, 1, "the exit status after a save that found no room")
        self.assertEqual(sorted(os.listdir(os.path.dirname(d.settings_path))), ["Tindrel.ini", "fill"],
                         "something was left beside the settings")

        # Room again: the old place is there, and this exit stores the new one.
        os.unlink(filler)
        proc, _, win = self.start()
        self.assertEqual(win[1:], (16, 16), "main window place at the next start")
        d.xdotool("windowmove", win[0], 300, 200)
        deadline = time.monotonic() + 5
        while (d.x.geometry(win[0]) or (0, 0))[:2] != (300, 200) and time.monotonic() < deadline:
            time.sleep(0.02)
        time.sleep(0.3)
        proc.terminate()
        self.assertEqual(proc.wait(15), 0, "the exit status with room")
        s = d.read_settings()
        self.assertEqual((int(s.get("Left", "0")), int(s.get("Top", "0"))), (300 * 15, 200 * 15), s)


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "--app":
        test_player.APP = os.path.abspath(args[1])
        args = args[2:]
    unittest.main(argv=[sys.argv[0], *args], verbosity=2)
