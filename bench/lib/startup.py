"""bench/startup: process start -> main window mapped (and, for the player, its skin
drawn), with a 1,000-entry list, against Audacious, Qmmp and an empty frameless Qt
window, started the same way on the same private desktop; and the peak RSS of each,
idle with that list.

usage: startup.py APP QT_FLOOR_PROGRAM [ROUNDS]
"""

import glob
import os
import subprocess
import sys
import time

from benchlib import emit, harness, median, note, peak_rss_mb, stop

app_src, floor_prog = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 10
ENTRIES = 1000
IDLE_S = 5.0
FLOOR_COLOUR = (0x30, 0x60, 0x90)


def make_list(desk):
    """1,000 tagged MP3 files (hard links of one short tone) and the same list in the
    player's own format (Default.list) and as an M3U file for the others."""
    one = harness.make_tone_mp3(os.path.join(desk.media, "one.mp3"), 440, 3,
                                title="Tone", artist="Bench")
    folder = os.path.join(desk.media, "list")
    os.makedirs(folder)
    entries = []
    for i in range(ENTRIES):
        path = os.path.join(folder, f"track-{i + 1:04}.mp3")
        os.link(one, path)
        entries.append((f"Bench - Tone {i + 1}", path))
    desk.write_list(entries)
    m3u = os.path.join(desk.media, "list.m3u")
    with open(m3u, "w", encoding="utf-8") as f:
        f.write("#EXTM3U\n")
        for title, path in entries:
            f.write(f"#EXTINF:3,{title}\n{path}\n")
    return m3u


class Program:
    def __init__(self, name, argv, desk):
        self.name, self.argv, self.desk = name, argv, desk
        self.map_ms, self.drawn_ms = [], []

    def window_test(self, x, w):
        return True

    def drawn(self, w, t_map):
        return t_map

    def start(self):
        """Starts the program and waits for its window: (proc, t0, t_map, t_drawn)."""
        d = self.desk
        t0 = time.monotonic()
        proc = d.spawn(self.argv, stderr=subprocess.DEVNULL)
        hit = d.watch.wait_for(proc.pid, 20, self.window_test, since=t0)
        if hit is None:
            stop(proc)
            raise RuntimeError(f"{self.name}: no window mapped")
        t_map, window = hit
        t_drawn = self.drawn(window, t_map)
        if t_drawn is None:
            stop(proc)
            raise RuntimeError(f"{self.name}: window mapped but never drawn")
        return proc, t0, t_map, t_drawn

    def run(self, record=True):
        for attempt in range(3):
            try:
                proc, t0, t_map, t_drawn = self.start()
                break
            except RuntimeError as e:
                # A peer now and then maps nothing (its previous copy still ending):
                # that start is taken again.
                if attempt == 2:
                    raise
                note(f"bench/startup: {e}; starting it again")
                time.sleep(1.0)
        if record:
            self.map_ms.append(1000 * (t_map - t0))
            self.drawn_ms.append(1000 * (t_drawn - t0))
        self.quit(proc)

    def quit(self, proc):
        stop(proc)
        self.desk.watch.poll()
        time.sleep(0.3)

    def idle_rss(self):
        proc, *_ = self.start()
        time.sleep(IDLE_S)
        rss = peak_rss_mb(proc.pid)
        self.quit(proc)
        return rss


class Player(Program):
    def __init__(self, desk):
        super().__init__("tindrel", [desk.program], desk)
        self.skin = harness.SkinPictures(os.path.join(desk.app, "skin", "default"))
        self.points = self.skin.background_points()

    def window_test(self, x, w):
        g = x.geometry(w)
        return g is not None and g[2:] == (300, 150)

    def drawn(self, w, t_map):
        g = self.desk.x.geometry(w)
        return self.skin.wait_drawn(self.desk.x, g[0], g[1], self.points, 10)


class QtFloor(Program):
    def drawn(self, w, t_map):
        g = self.desk.x.geometry(w)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if self.desk.x.pixel(g[0] + 150, g[1] + 75) == FLOOR_COLOUR:
                return time.monotonic()
            time.sleep(0.001)
        return None


def prime_audacious(desk, m3u):
    """Audacious keeps its list in its own folder: start it once with the M3U, let it
    take the files, end it (it saves its lists on SIGTERM; without a session bus its
    remote control cannot reach the running copy)."""
    p = desk.spawn(["audacious", m3u], stderr=subprocess.DEVNULL)
    desk.watch.wait_for(p.pid, 30)
    time.sleep(3)
    stop(p, 10)
    n = 0
    for f in glob.glob(os.path.join(desk.env["XDG_CONFIG_HOME"], "audacious", "playlists",
                                    "*.audpl")):
        with open(f, encoding="utf-8", errors="replace") as fh:
            n += sum(1 for line in fh if line.startswith("uri="))
    return n


def prime_qmmp(desk, m3u):
    """Qmmp the same way; it saves its list when told to quit (qmmp --quit)."""
    p = desk.spawn(["qmmp", m3u], stderr=subprocess.DEVNULL)
    desk.watch.wait_for(p.pid, 30)
    time.sleep(3)
    subprocess.run(["qmmp", "--stop"], env=desk.env, capture_output=True, timeout=10)
    time.sleep(0.5)
    subprocess.run(["qmmp", "--quit"], env=desk.env, capture_output=True, timeout=10)
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        stop(p)
    n = 0
    for f in glob.glob(os.path.join(desk.env["HOME"], ".qmmp", "*playlist*")) + \
            glob.glob(os.path.join(desk.env["HOME"], ".qmmp", "playlists", "*")):
        with open(f, encoding="utf-8", errors="replace") as fh:
            n = max(n, sum(1 for line in fh if line.startswith("file=")))
    return n


def main():
    with harness.Desktop(app_src, low_latency=False, monitor=False) as desk:
        m3u = make_list(desk)
        note("bench/startup: priming Audacious and Qmmp with the same 1,000 files")
        aud_entries = prime_audacious(desk, m3u)
        qmmp_entries = prime_qmmp(desk, m3u)
        programs = [Player(desk), QtFloor("qt_floor", [floor_prog], desk),
                    QtFloor("qt_text_floor", [floor_prog + "-text"], desk),
                    Program("audacious", ["audacious"], desk),
                    Program("qmmp", ["qmmp"], desk)]
        for p in programs:           # warm-up: caches, plugin registries
            p.run(record=False)
        note(f"bench/startup: {rounds} rounds")
        for _ in range(rounds):
            for p in programs:
                p.run()
        rss = {p.name: p.idle_rss() for p in programs}

    player, floor, text_floor, aud, qmmp = programs
    emit("list_entries", ENTRIES)
    emit("audacious_list_entries", aud_entries)
    emit("qmmp_list_entries", qmmp_entries)
    emit("rounds", rounds)
    for p in programs:
        emit(f"{p.name}_map_ms_median", median(p.map_ms), 1)
        emit(f"{p.name}_map_ms_runs", " ".join(f"{v:.0f}" for v in p.map_ms))
    emit("tindrel_drawn_ms_median", median(player.drawn_ms), 1)
    emit("tindrel_drawn_ms_runs", " ".join(f"{v:.0f}" for v in player.drawn_ms))
    emit("qt_floor_drawn_ms_median", median(floor.drawn_ms), 1)
    emit("qt_text_floor_drawn_ms_median", median(text_floor.drawn_ms), 1)
    for name, mb in rss.items():
        emit(f"{name}_peak_rss_idle_mb", mb, 1)
    emit("startup_ratio_vs_audacious", median(player.drawn_ms) / median(aud.map_ms))
    emit("startup_ratio_vs_qmmp", median(player.drawn_ms) / median(qmmp.map_ms))
    emit("startup_ratio_vs_qt_floor", median(player.drawn_ms) / median(floor.drawn_ms))
    emit("startup_ratio_vs_qt_text_floor",
         median(player.drawn_ms) / median(text_floor.drawn_ms))
    emit("rss_ratio_vs_audacious", rss["tindrel"] / rss["audacious"])


main()
