"""bench/handoff: a second start with another file -> the new track heard at the sink,
TIMES times, alternating between two tones (440 and 1000 Hz) so that each hand-off is
told apart by its sound; the same for Audacious and Qmmp, side by side on the same
desktop (with a private session bus, which Audacious needs to find its running copy).
A 10 ms stream of silence keeps the null sink's latency low (about 24 ms instead of
about 1.2 s), so the figure is the program's, not the sink's.

usage: handoff.py APP [TIMES]
"""

import os
import shutil
import subprocess
import sys
import threading
import time

from benchlib import emit, harness, median, note, stop

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import enqueue  # noqa: E402

app_src = sys.argv[1]
times = int(sys.argv[2]) if len(sys.argv) > 2 else 20
TONES = (440, 1000)


def handoffs(desk, program, files, name):
    """Starts program with the first file, then `times` second starts; returns the ms
    from each second start to its new sound, and to the second process's exit."""
    t0 = time.monotonic()
    first = desk.spawn([program, files[0]], stderr=subprocess.DEVNULL)
    try:
        if desk.monitor.wait_tone(20, hz=TONES[0], since=t0) is None:
            raise RuntimeError(f"{name}: the first start plays nothing")
        time.sleep(1.5)
        heard, lived = [], []
        for i in range(times):
            k = (i + 1) % 2
            t0 = time.monotonic()
            second = desk.spawn([program, files[k]], stderr=subprocess.DEVNULL)
            ended = []
            waiter = threading.Thread(target=lambda: ended.append(
                (second.wait(10), time.monotonic())))
            waiter.start()
            t = desk.monitor.wait_tone(5, hz=TONES[k], since=t0)
            waiter.join()
            if t is None:
                raise RuntimeError(f"{name}: hand-off {i + 1}: the new track was not heard")
            if not ended or ended[0][0] != 0:
                raise RuntimeError(f"{name}: hand-off {i + 1}: the second start failed")
            heard.append(1000 * (t - t0))
            lived.append(1000 * (ended[0][1] - t0))
            if first.poll() is not None:
                raise RuntimeError(f"{name}: the running copy ended")
            time.sleep(0.4)
        note(f"bench/handoff: {name}: " + " ".join(f"{v:.0f}" for v in heard))
        return heard, lived
    finally:
        stop(first, 10)
        time.sleep(0.5)


def enqueue_1000(desk, first, rounds=3):
    """`tindrel --enqueue` with 1,000 files while the first plays: ms from the start of
    that second start until the running copy has taken its hand-off, and until its list,
    as it writes it to Default.list, ends with the 1,000 (which includes the save's
    wait of at most 300 ms after the first change); medians of `rounds`."""
    base = harness.make_tone_mp3(os.path.join(desk.media, "short.mp3"), 700, 2, title="Short")
    player = desk.spawn([desk.program, first], stderr=subprocess.DEVNULL)
    taken, listed = [], []
    try:
        if desk.monitor.wait_tone(20, hz=TONES[0]) is None:
            raise RuntimeError("enqueue: the first start plays nothing")
        have = enqueue.wait_list(desk, [first], 10) and [first]
        if not have:
            raise RuntimeError("enqueue: the first start's list was not written")
        command = os.path.join(desk.app, "command.dat")
        for r in range(rounds):
            files = enqueue.many_files(desk, base, base, 1001, folder=f"enqueue{r}")[1:]
            t0 = time.monotonic()
            second = desk.spawn([desk.program, "--enqueue", *files], stderr=subprocess.DEVNULL)
            if second.wait(15) != 0:
                raise RuntimeError("enqueue: the second start failed")
            while os.path.exists(command) and time.monotonic() - t0 < 15:
                time.sleep(0.001)
            taken.append(1000 * (time.monotonic() - t0))
            t = enqueue.wait_list(desk, have + files, 30)
            if t is None:
                raise RuntimeError("enqueue: the 1,000 files did not all reach the list")
            listed.append(1000 * (t - t0))
            have = have + files
            if player.poll() is not None:
                raise RuntimeError("enqueue: the running copy ended")
        note("bench/handoff: enqueue of 1,000: " + " ".join(f"{v:.0f}" for v in listed))
        return taken, listed
    finally:
        stop(player, 10)
        time.sleep(0.5)


def main():
    with harness.Desktop(app_src, low_latency=True, monitor=True, session_bus=True) as desk:
        files = [harness.make_tone_mp3(os.path.join(desk.media, f"tone-{hz}.mp3"), hz, 90,
                                       title=f"Tone {hz}", artist="Bench")
                 for hz in TONES]
        results = {"tindrel": handoffs(desk, desk.program, files, "tindrel")}
        enqueue_taken, enqueue_listed = enqueue_1000(desk, files[0])
        for other in ("audacious", "qmmp"):
            if shutil.which(other):
                results[other] = handoffs(desk, other, files, other)

    heard, lived = results["tindrel"]
    emit("handoffs", times)
    emit("handoff_ms_median", median(heard), 1)
    emit("handoff_ms_max", max(heard), 1)
    emit("handoff_ms_min", min(heard), 1)
    emit("handoff_ms_runs", " ".join(f"{v:.0f}" for v in heard))
    emit("second_start_exit_ms_median", median(lived), 1)
    emit("second_start_exit_ms_max", max(lived), 1)
    emit("enqueue_1000_ms", median(enqueue_listed), 1)
    emit("enqueue_1000_ms_runs", " ".join(f"{v:.0f}" for v in enqueue_listed))
    emit("enqueue_1000_taken_ms", median(enqueue_taken), 1)
    for other in ("audacious", "qmmp"):
        if other in results:
            emit(f"{other}_handoff_ms_median", median(results[other][0]), 1)
            emit(f"{other}_handoff_ms_max", max(results[other][0]), 1)
    if "audacious" in results:
        emit("handoff_ratio_vs_audacious", median(heard) / median(results["audacious"][0]))


main()
