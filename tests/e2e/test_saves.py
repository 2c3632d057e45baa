#!/usr/bin/python3
"""End-to-end test of the list written as it changes: the player killed with SIGKILL at
random moments while files are added leaves a whole Default.list that is never more
than 2 s behind (killsave.py). TINDREL_KILL_RUNS runs (default 6); bench/killsave makes
the long run.
Run: test_saves.py --app BUILD/app [unittest arguments]
"""
import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import enqueue  # noqa: E402
import harness  # noqa: E402
import killsave  # noqa: E402
import test_player  # noqa: E402


class KillTest(test_player.PlayerTest):
    def test_a_kill_at_any_moment_leaves_a_whole_list_at_most_2_s_behind(self):
        d = self.desk
        base = harness.make_tone_mp3(os.path.join(d.media, "short.mp3"), 700, 2, title="Short")
        pool = enqueue.many_files(d, self.a, base, 40, folder="pool")
        d.write_list([("Tone A", self.a), ("Tone B", self.b)])
        runs = int(os.environ.get("TINDREL_KILL_RUNS", "6"))
        try:
            figures = killsave.kill_loop(d, pool, runs, seed=int(os.environ.get("TINDREL_KILL_SEED", "23")))
        except killsave.Failure as e:
            self.fail(str(e))
        print(f"kill loop: {figures}", file=sys.stderr)
        self.assertGreater(figures["changes"], 0)


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "--app":
        test_player.APP = os.path.abspath(args[1])
        args = args[2:]
    unittest.main(argv=[sys.argv[0]] + args)
