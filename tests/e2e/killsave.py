"""The player killed (SIGKILL) at random moments while its list changes: after each kill
the default list must be whole and hold every change made more than LIMIT_S seconds
before the kill. Each run starts the player on the list the last run left, adds files
one at a time with `tindrel --enqueue FILE` at random intervals, and kills it at a
random moment (in the middle of a write of the list, often). Shared by the end-to-end
test (a few runs) and bench/killsave (many)."""

import os
import random
import signal
import subprocess
import time

import enqueue

LIMIT_S = 2.0


class Failure(Exception):
    pass


def _wait(test, timeout, step=0.002):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if test():
            return True
        time.sleep(step)
    return test()


def kill_loop(desk, pool, runs, seed=None, longest_s=3.5, progress=None):
    """Runs the loop; returns a dict of figures. Raises Failure at the first run whose
    list is broken or too far behind. progress(run, figures) after every run."""
    rng = random.Random(seed)
    command = os.path.join(desk.app, "command.dat")
    expected = enqueue.list_paths(desk) or []
    worst_behind = 0.0     # the oldest change missing from the file, at the kill
    checked = 0            # runs with a change older than LIMIT_S at the kill
    changes = 0
    for run in range(runs):
        player = desk.spawn([desk.program], stderr=subprocess.DEVNULL)
        if not _wait(lambda: enqueue.players(desk) == [player.pid], 10):
            raise Failure(f"run {run}: the player did not start")
        started = time.monotonic()
        kill_at = started + rng.uniform(0.05, longest_s)
        taken = []   # (when the player took it, the list's length with it)
        while time.monotonic() < kill_at:
            f = rng.choice(pool)
            rc = subprocess.run([desk.program, "--enqueue", f], env=desk.env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=30).returncode
            if rc != 0:
                raise Failure(f"run {run}: an enqueue ended with {rc}")
            if not _wait(lambda: not os.path.exists(command), 5):
                break
            expected.append(f)
            taken.append((time.monotonic(), len(expected)))
            time.sleep(min(rng.uniform(0.0, 0.3), max(0.0, kill_at - time.monotonic())))
        delay = kill_at - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        os.kill(player.pid, signal.SIGKILL)
        player.wait()
        killed = time.monotonic()
        if os.path.exists(command):   # a hand-off never taken is no change
            os.unlink(command)
        changes += len(taken)

        try:
            with open(os.path.join(desk.app, "Default.list"), "rb") as fh:
                data = fh.read()
        except FileNotFoundError:
            data = b""
        paths = enqueue.parse_list(data) if data else []
        if paths is None:
            raise Failure(f"run {run}: Default.list is not whole: {data[-200:]!r}")
        if paths != expected[:len(paths)]:
            raise Failure(f"run {run}: Default.list holds what was never in the list")
        must = max([n for t, n in taken if t <= killed - LIMIT_S], default=0)
        if must:
            checked += 1
        missing = [t for t, n in taken if n > len(paths)]
        if missing:
            worst_behind = max(worst_behind, killed - missing[0])
        if len(paths) < must:
            raise Failure(f"run {run}: Default.list is {killed - missing[0]:.2f} s behind "
                          f"({len(paths)} entries, {must} made more than {LIMIT_S} s before the kill)")
        expected = paths
        if progress:
            progress(run + 1, figures(run + 1, changes, checked, worst_behind, expected))
    return figures(runs, changes, checked, worst_behind, expected)


def figures(runs, changes, checked, worst_behind, expected):
    return {"runs": runs, "changes": changes, "runs_checked_2s": checked,
            "worst_behind_ms": round(1000 * worst_behind), "entries": len(expected)}
