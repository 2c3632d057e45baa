"""bench/playback: CPU seconds (user + system, every thread) of 20 s of one MP3 playing
in the player, against gst-launch-1.0 playbin, Audacious and Qmmp (when installed)
playing the same file into the same sink. They play at the same time (side by side,
so that all see the same machine), each measured from 2 s after its start (start-up
left out) for 20 s; ROUNDS rounds, medians. The peak RSS of each while playing (VmHWM
at the end of the round) too.

usage: playback.py APP [ROUNDS]
"""

import os
import shutil
import subprocess
import sys
import time

from benchlib import cpu_seconds, emit, harness, median, note, peak_rss_mb, stop

app_src = sys.argv[1]
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
SETTLE_S = 2.0
MEASURE_S = 20.0
SINK = "pulsesink"


def sink_inputs(desk):
    """The PIDs of the processes with a stream playing into the sink."""
    out = subprocess.run(["pactl", "list", "sink-inputs"], env=desk.env,
                         capture_output=True, text=True).stdout
    return {int(line.split('"')[1]) for line in out.splitlines()
            if "application.process.id" in line}


def one_round(desk, programs):
    """Starts every program at once; returns {name: (cpu seconds, peak RSS MB)}."""
    procs = {}
    try:
        for name, argv, env in programs:
            e = dict(desk.env)
            e.update(env)
            procs[name] = desk.spawn(argv, env=e, stderr=subprocess.DEVNULL)
        t0 = time.monotonic()
        deadline = t0 + 15
        while not {p.pid for p in procs.values()} <= sink_inputs(desk):
            if time.monotonic() > deadline:
                raise RuntimeError("not every program plays into the sink")
            time.sleep(0.05)
        if desk.monitor.wait_tone(10, hz=440, since=t0) is None:
            raise RuntimeError("no sound reached the sink")
        time.sleep(max(0.0, t0 + SETTLE_S - time.monotonic()))
        before = {n: cpu_seconds(p.pid) for n, p in procs.items()}
        time.sleep(MEASURE_S)
        after = {n: cpu_seconds(p.pid) for n, p in procs.items()}
        for n, p in procs.items():
            if p.poll() is not None:
                raise RuntimeError(f"{n}: ended while playing")
        if not {p.pid for p in procs.values()} <= sink_inputs(desk):
            raise RuntimeError("a program stopped playing while measured")
        return {n: (after[n] - before[n], peak_rss_mb(p.pid)) for n, p in procs.items()}
    finally:
        for p in procs.values():
            stop(p)
        time.sleep(0.5)


def main():
    # No low-latency stream here: the figures should be those of a plain desktop.
    with harness.Desktop(app_src, low_latency=False, monitor=True) as desk:
        mp3 = harness.make_tone_mp3(os.path.join(desk.media, "song.mp3"), 440, 60,
                                    title="Bench Song", artist="Bench")
        programs = [
            ("tindrel", [desk.program, mp3], {"TINDREL_AUDIO_SINK": SINK}),
            ("gst_launch", ["gst-launch-1.0", "-q", "playbin", "uri=file://" + mp3,
                            "audio-sink=" + SINK], {}),
        ]
        for other in ("audacious", "qmmp"):
            if shutil.which(other):
                programs.append((other, [other, mp3], {}))
        cpu = {n: [] for n, _, _ in programs}
        rss = {n: [] for n, _, _ in programs}
        for r in range(rounds):
            note(f"bench/playback: round {r + 1} of {rounds}")
            for n, (c, m) in one_round(desk, programs).items():
                cpu[n].append(c)
                rss[n].append(m)

    emit("seconds_measured", MEASURE_S, 1)
    emit("rounds", rounds)
    for name in cpu:
        emit(f"{name}_cpu_s", median(cpu[name]))
        emit(f"{name}_cpu_s_runs", " ".join(f"{v:.2f}" for v in cpu[name]))
        emit(f"{name}_peak_rss_playing_mb", median(rss[name]), 1)
    emit("cpu_ratio_vs_gst_launch", median(cpu["tindrel"]) / median(cpu["gst_launch"]))
    for other in ("audacious", "qmmp"):
        if other in cpu:
            emit(f"{other}_cpu_ratio_vs_gst_launch",
                 median(cpu[other]) / median(cpu["gst_launch"]))
    if "audacious" in rss:
        emit("rss_playing_ratio_vs_audacious", median(rss["tindrel"]) / median(rss["audacious"]))


main()
