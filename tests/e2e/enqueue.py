"""Helpers of the hand-off tests and benchmarks: the player's desktop entry on the
private desktop, many files to open, the player's processes, and waiting for the
default list (written as it changes) to hold what the player holds."""

import os
import shlex
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATE = os.path.join(HERE, "..", "..", "resources", "tindrel.desktop.in")


def install_desktop_entry(desk, mime="audio/mpeg;"):
    """The project's desktop entry, starting this desktop's program, as
    $XDG_DATA_HOME/applications/tindrel.desktop; returns its path."""
    with open(TEMPLATE, encoding="utf-8") as f:
        text = f.read()
    text = (text.replace("@TINDREL_EXEC@", desk.program)
                .replace("@TINDREL_TRY_EXEC@", desk.program)
                .replace("@TINDREL_MIME_TYPES@", mime))
    folder = os.path.join(desk.env["XDG_DATA_HOME"], "applications")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "tindrel.desktop")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def action_exec(entry, action):
    """The Exec line of [Desktop Action ACTION], split as the Desktop Entry rules say."""
    group = None
    with open(entry, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("["):
                group = line.strip("[]")
            elif group == f"Desktop Action {action}" and line.startswith("Exec="):
                return shlex.split(line[len("Exec="):])
    return None


def expand_files(argv, files):
    """%F becomes the files, one argument each (what a desktop does)."""
    out = []
    for a in argv:
        out.extend(files if a == "%F" else [a])
    return out


def many_files(desk, first, base, n, folder="selection"):
    """first, then n - 1 names of their own (hard links of base, which take no room),
    with blanks and Greek in them; returns the n paths in order."""
    where = os.path.join(desk.media, folder)
    os.makedirs(where, exist_ok=True)
    paths = [first]
    for i in range(1, n):
        p = os.path.join(where, f"{i:04d} τραγούδι {i}.mp3")
        if not os.path.exists(p):
            os.link(base, p)
        paths.append(p)
    return paths


def players(desk):
    """The pids of the player processes of this desktop's application folder."""
    want = os.path.realpath(os.path.join(desk.app, "tindrel-player"))
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            if os.path.realpath(f"/proc/{pid}/exe") == want:
                found.append(int(pid))
        except OSError:
            pass
    return found


def list_paths(desk, name="Default.list"):
    """The paths of the default list, or None when it is not there or not whole (the
    header, title and path lines in pairs, every line ended by CR LF)."""
    try:
        with open(os.path.join(desk.app, name), "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return None
    return parse_list(data)


def parse_list(data):
    if not data.startswith(b"#EXTM2U\r\n") or not data.endswith(b"\r\n"):
        return None
    lines = data.decode("utf-8").split("\r\n")[1:-1]
    if len(lines) % 2:
        return None
    if any(not t.startswith("#EXTINF:") for t in lines[0::2]):
        return None
    return lines[1::2]


def wait_list(desk, want, timeout):
    """Waits until the default list holds exactly want; returns when it did (monotonic),
    or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if list_paths(desk) == want:
            return time.monotonic()
        time.sleep(0.01)
    return None
