"""bench/handoff: a second start with another file -> the new track heard at the sink,
20 times, alternating between two tones (440 and 1000 Hz) so that each hand-off is
told apart by its sound. A 10 ms stream of silence keeps the null sink's latency low
(about 24 ms instead of about 1.2 s), so the figure is the player's, not the sink's.

usage: handoff.py APP [TIMES]
"""

import os
import subprocess
import sys
import threading
import time

from benchlib import emit, harness, median, note

app_src = sys.argv[1]
times = int(sys.argv[2]) if len(sys.argv) > 2 else 20
TONES = (440, 1000)


def main():
    with harness.Desktop(app_src, low_latency=True, monitor=True) as desk:
        files = [harness.make_tone_mp3(os.path.join(desk.media, f"tone-{hz}.mp3"), hz, 60,
                                       title=f"Tone {hz}", artist="Bench")
                 for hz in TONES]
        t0 = time.monotonic()
        first = desk.start_player(files[0])
        if desk.monitor.wait_tone(15, hz=TONES[0], since=t0) is None:
            raise RuntimeError("the first start plays nothing")
        if desk.main_window(first.pid, 5) is None:
            raise RuntimeError("the first start shows no main window")
        time.sleep(1.0)
        heard, lived = [], []
        for i in range(times):
            k = (i + 1) % 2
            t0 = time.monotonic()
            second = desk.spawn([desk.program, files[k]], stderr=subprocess.DEVNULL)
            ended = []
            waiter = threading.Thread(target=lambda: ended.append(
                (second.wait(10), time.monotonic())))
            waiter.start()
            t = desk.monitor.wait_tone(5, hz=TONES[k], since=t0)
            waiter.join()
            if not ended or ended[0][0] != 0:
                raise RuntimeError(f"hand-off {i + 1}: the second start failed: {ended}")
            lived.append(1000 * (ended[0][1] - t0))
            if t is None:
                raise RuntimeError(f"hand-off {i + 1}: the new track was not heard")
            heard.append(1000 * (t - t0))
            if first.poll() is not None:
                raise RuntimeError("the running copy ended")
            time.sleep(0.4)
        note("bench/handoff: " + " ".join(f"{v:.0f}" for v in heard))

    emit("handoffs", times)
    emit("handoff_ms_median", median(heard), 1)
    emit("handoff_ms_max", max(heard), 1)
    emit("handoff_ms_min", min(heard), 1)
    emit("handoff_ms_runs", " ".join(f"{v:.0f}" for v in heard))
    emit("second_start_exit_ms_median", median(lived), 1)
    emit("second_start_exit_ms_max", max(lived), 1)


main()
