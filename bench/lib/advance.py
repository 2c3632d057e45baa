"""bench/advance: the silence between two tracks of a list played with keep playing on,
measured at the sink over BOUNDARIES boundaries; the same files played as a list by
Audacious and Qmmp (when installed) on the same desktop, one program at a time.

The list alternates tagged MP3 files and WAV files, each a tone from its first sample
to its last, and the tones change from one entry to the next (330, 660, 1320 Hz), so
the start of every track is marked by its frequency even when no silence comes before
it. The sink's monitor is recorded raw (8 kHz mono) and the silence is counted in its
samples, on the sink's own clock: every millisecond whose peak is below a tenth of the
tone's is quiet, and a boundary's silence is the quiet time between the last loud
millisecond of one tone and the first of the next.

usage: advance.py APP [BOUNDARIES]
"""

import array
import os
import shutil
import subprocess
import sys
import threading
import time

from benchlib import emit, harness, median, note, stop

app_src = sys.argv[1]
boundaries = int(sys.argv[2]) if len(sys.argv) > 2 else 20
TRACK_S = 2.25
TONES = (330, 660, 1320)
RATE = 8000
MS = RATE // 1000


class Recorder:
    """parec on the sink's monitor, raw, into memory until stop()."""

    def __init__(self, desk):
        self.proc = desk.spawn(["parec", "-d", desk.SINK + ".monitor", "--raw",
                                "--format=s16le", f"--rate={RATE}", "--channels=1",
                                "--latency-msec=10"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.data = bytearray()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        fd = self.proc.stdout.fileno()
        while True:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.data += chunk

    def stop(self):
        stop(self.proc)
        self.thread.join(5)
        n = len(self.data) // 2
        return array.array("h", bytes(self.data[:2 * n]))


def make_files(desk, count):
    files = []
    for i in range(count):
        hz = TONES[i % len(TONES)]
        if i % 2 == 0:
            path = harness.make_tone_mp3(os.path.join(desk.media, f"t{i:02}-{hz}.mp3"), hz,
                                         TRACK_S, title=f"Tone {i + 1}", artist="Bench",
                                         album="Advance", track=i + 1)
        else:
            path = os.path.join(desk.media, f"t{i:02}-{hz}.wav")
            subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", path,
                            "synth", str(TRACK_S), "sine", str(hz), "gain", "-6"], check=True)
        files.append((hz, path))
    return files


def gaps(samples, count):
    """The silence (ms) at each of the first `count` boundaries in the recording."""
    peaks = [max(abs(v) for v in samples[i:i + MS]) for i in range(0, len(samples) - MS, MS)]
    top = sorted(peaks)[int(len(peaks) * 0.99)] if peaks else 0
    if top < 1000:
        return []
    loud = [p > top / 10 for p in peaks]

    def tone(ms, length=20):
        """The tone index of `length` ms from ms on, from zero crossings."""
        seg = samples[ms * MS:(ms + length) * MS]
        crossings = sum(1 for a, b in zip(seg, seg[1:]) if (a >= 0) != (b >= 0))
        hz = crossings / 2 / (length / 1000)
        return min(range(len(TONES)), key=lambda k: abs(TONES[k] - hz))

    # Runs of sound, each as its tones in full 20 ms steps; a tone counts once it
    # holds for 60 ms, so a step misread at an edge of a run is no boundary. A change
    # of tone inside a run is a boundary without silence; a run with no tone that
    # holds (a click) counts as quiet.
    runs = []
    ms, n = 0, len(loud)
    while ms < n:
        if not loud[ms]:
            ms += 1
            continue
        end = ms
        while end < n and loud[end]:
            end += 1
        steps = [tone(t) for t in range(ms, end - 19, 20)]
        tones = []
        i = 0
        while i < len(steps):
            j = i
            while j < len(steps) and steps[j] == steps[i]:
                j += 1
            if j - i >= 3 and (not tones or tones[-1] != steps[i]):
                tones.append(steps[i])
            i = j
        if tones:
            runs.append((ms, end, tones))
        ms = end
    out = []
    for i, (first, end, tones) in enumerate(runs):
        if i > 0 and tones[0] != runs[i - 1][2][-1]:
            out.append(first - runs[i - 1][1])
        out += [0] * (len(tones) - 1)
    return out[:count]


def run_one(desk, name, start, files):
    """Starts a program on the list (start() returns its Popen), records until every
    boundary has passed, returns the silences."""
    rec = Recorder(desk)
    time.sleep(0.3)
    proc = start()
    try:
        budget = len(files) * (TRACK_S + 1.3) + 8
        deadline = time.monotonic() + budget
        while time.monotonic() < deadline:
            time.sleep(1.0)
            if proc.poll() is not None:
                raise RuntimeError(f"{name}: ended while playing")
            if len(rec.data) // 2 >= RATE * (len(files) * TRACK_S + 4):
                # Enough sound may be there: check every boundary is.
                got = gaps(array.array("h", bytes(rec.data[:len(rec.data) // 2 * 2])),
                           boundaries)
                if len(got) >= boundaries:
                    break
        samples = rec.stop()
        found = gaps(samples, boundaries)
        if len(found) < boundaries:
            raise RuntimeError(f"{name}: {len(found)} of {boundaries} boundaries heard")
        note(f"bench/advance: {name}: " + " ".join(f"{v:.0f}" for v in found))
        return found
    finally:
        stop(proc, 10)
        if rec.proc.poll() is None:
            rec.stop()
        time.sleep(0.5)


def main():
    with harness.Desktop(app_src, low_latency=True, monitor=False) as desk:
        files = make_files(desk, boundaries + 1)
        results = {}

        def tindrel():
            desk.write_list([(f"Bench - Tone {i + 1}", p) for i, (_, p) in enumerate(files)])
            desk.write_data_dat({1: 0, 2: 0, 3: 1, 5: 0})   # keep playing on
            proc = desk.start_player()
            win = desk.main_window(proc.pid, timeout=15)
            if win is None:
                raise RuntimeError("tindrel: no main window")
            _, wx, wy = win
            skin = harness.SkinPictures(os.path.join(desk.app, "skin", "default"))
            bx, by = skin.button_centre(1)
            desk.click(wx + bx, wy + by)
            return proc

        results["tindrel"] = run_one(desk, "tindrel", tindrel, files)
        for other in ("audacious", "qmmp"):
            if shutil.which(other) and os.environ.get("BENCH_PEERS", "1") != "0":
                results[other] = run_one(
                    desk, other,
                    lambda o=other: desk.spawn([o] + [p for _, p in files],
                                               stderr=subprocess.DEVNULL),
                    files)

    mine = results["tindrel"]
    emit("boundaries", boundaries)
    emit("advance_gap_ms_median", median(mine), 1)
    emit("advance_gap_ms_max", max(mine), 1)
    emit("advance_gap_ms_runs", " ".join(f"{v:.0f}" for v in mine))
    for other in ("audacious", "qmmp"):
        if other in results:
            emit(f"{other}_advance_gap_ms_median", median(results[other]), 1)
            emit(f"{other}_advance_gap_ms_max", max(results[other]), 1)


main()
