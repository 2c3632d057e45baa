"""bench/killsave: the player killed with SIGKILL at random moments while files are
added, RUNS times (tests/e2e/killsave.py): every run's Default.list whole and at most
2 s behind. Prints the figures, and a line every 50 runs.

usage: killsave.py APP [RUNS] [SEED]
"""

import os
import sys

from benchlib import emit, harness, note

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import enqueue  # noqa: E402
import killsave  # noqa: E402

app = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1


def progress(run, figures):
    if run % 50 == 0:
        note(f"bench/killsave: {figures}")


with harness.Desktop(app, low_latency=False, monitor=False) as desk:
    a = harness.make_tone_mp3(os.path.join(desk.media, "a.mp3"), 440, 5, title="A")
    base = harness.make_tone_mp3(os.path.join(desk.media, "short.mp3"), 700, 2, title="Short")
    pool = enqueue.many_files(desk, a, base, 40, folder="pool")
    desk.write_list([("A", a)])
    try:
        figures = killsave.kill_loop(desk, pool, runs, seed=seed, progress=progress)
        failed = ""
    except killsave.Failure as e:
        figures, failed = {}, str(e)
for name, value in figures.items():
    emit(f"killsave_{name}", value)
emit("killsave_failure", failed or "none")
sys.exit(1 if failed else 0)
