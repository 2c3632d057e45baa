"""bench/playback: CPU seconds (user + system, every thread) of 20 s of one MP3 playing
in the player, against gst-launch-1.0 playbin of the same file into the same sink.
The two run one after the other on the same private desktop, alternating for ROUNDS
rounds; each is measured from 2 s after its start (start-up left out) for 20 s.

usage: playback.py APP [ROUNDS]
"""

import os
import subprocess
import sys
import time

from benchlib import cpu_seconds, emit, harness, median, note, peak_rss_mb, stop

app_src = sys.argv[1]
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 2
SETTLE_S = 2.0
MEASURE_S = 20.0
SINK = "pulsesink"


def measure(desk, argv, env=None):
    """Starts argv, checks that its sound reaches the sink, and returns the CPU
    seconds spent in the MEASURE_S seconds after SETTLE_S, and the peak RSS."""
    e = dict(desk.env)
    e.update(env or {})
    t0 = time.monotonic()
    proc = desk.spawn(argv, env=e, stderr=subprocess.DEVNULL)
    try:
        if desk.monitor.wait_tone(10, hz=440, since=t0) is None:
            raise RuntimeError(f"{argv[0]}: no sound reached the sink")
        time.sleep(max(0.0, t0 + SETTLE_S - time.monotonic()))
        before = cpu_seconds(proc.pid)
        time.sleep(MEASURE_S)
        after = cpu_seconds(proc.pid)
        if proc.poll() is not None:
            raise RuntimeError(f"{argv[0]}: ended while playing")
        if desk.monitor.snapshot(time.monotonic() - 0.5)[-1][1] < 300:
            raise RuntimeError(f"{argv[0]}: the sound stopped while measured")
        return after - before, peak_rss_mb(proc.pid)
    finally:
        stop(proc)
        time.sleep(0.5)


def main():
    # No low-latency stream here: it would cost the sink, not the programs, but the
    # figures should be those of a plain desktop.
    with harness.Desktop(app_src, low_latency=False, monitor=True) as desk:
        mp3 = harness.make_tone_mp3(os.path.join(desk.media, "song.mp3"), 440, 60,
                                    title="Bench Song", artist="Bench")
        player = [desk.program, mp3]
        gst = ["gst-launch-1.0", "-q", "playbin", "uri=file://" + mp3,
               "audio-sink=" + SINK]
        results = {"tindrel": [], "gst_launch": []}
        rss = {"tindrel": [], "gst_launch": []}
        for r in range(rounds):
            note(f"bench/playback: round {r + 1} of {rounds}")
            cpu, mb = measure(desk, player, {"TINDREL_AUDIO_SINK": SINK})
            results["tindrel"].append(cpu)
            rss["tindrel"].append(mb)
            cpu, mb = measure(desk, gst)
            results["gst_launch"].append(cpu)
            rss["gst_launch"].append(mb)

    emit("seconds_measured", MEASURE_S, 1)
    emit("rounds", rounds)
    for name, values in results.items():
        emit(f"{name}_cpu_s", median(values))
        emit(f"{name}_cpu_s_runs", " ".join(f"{v:.2f}" for v in values))
        emit(f"{name}_peak_rss_mb", median(rss[name]), 1)
    emit("cpu_ratio_vs_gst_launch", median(results["tindrel"]) / median(results["gst_launch"]))


main()
