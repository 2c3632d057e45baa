"""A private desktop for the end-to-end tests and the benchmarks.

Desktop() starts, for the time of a `with` block, everything a real run of the player
needs and nothing of the machine's own: an Xvfb server on a free display (-displayfd,
-nolisten tcp), openbox as the window manager, optionally trayer as the tray host, a
PulseAudio server on a private socket with one null sink ("e2e"), and a recorder on
that sink's monitor. The application folder of a build (tindrel, tindrel-info, skin/)
is copied into a temporary folder, and HOME, XDG_CONFIG_HOME and XDG_DATA_HOME point
into it, so a run never writes into the build, the checkout or the user's home.

Leaving the block stops every process the desktop started (by its own Popen object,
never by name) and removes the temporary folder. Every child also gets
PR_SET_PDEATHSIG, so a harness killed outright (a CTest timeout) takes its servers
with it.

Only the standard library is used: X11 is reached through ctypes (libX11.so.6), audio
through parec's raw output.
"""

import array
import ctypes
import math
import os
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import threading
import time
import zlib

# ---------------------------------------------------------------------------------
# X11 through ctypes

_x11 = ctypes.CDLL("libX11.so.6")
_libc = ctypes.CDLL(None, use_errno=True)

Window = ctypes.c_ulong
Atom = ctypes.c_ulong

CREATE_NOTIFY, DESTROY_NOTIFY, UNMAP_NOTIFY, MAP_NOTIFY = 16, 17, 18, 19
PROPERTY_NOTIFY = 28
CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
PROPERTY_CHANGE_MASK = 1 << 22
IS_VIEWABLE = 2
Z_PIXMAP = 2


class _XAnyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", Window)]


class _XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", Window), ("window", Window),
                ("override_redirect", ctypes.c_int)]


class _XClientMessageData(ctypes.Union):
    _fields_ = [("b", ctypes.c_char * 20), ("l", ctypes.c_long * 5)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", Window), ("message_type", Atom), ("format", ctypes.c_int),
                ("data", _XClientMessageData)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xany", _XAnyEvent), ("xmap", _XMapEvent),
                ("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", Window),
                ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
                ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window can vanish between two requests; its BadWindow must not end the harness.
_ignore_errors = _ERROR_HANDLER(lambda display, event: 0)

_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XDefaultRootWindow.restype = Window
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
_x11.XInternAtom.restype = Atom
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
_x11.XPending.argtypes = [ctypes.c_void_p]
_x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window),
                            ctypes.POINTER(Window), ctypes.POINTER(ctypes.POINTER(Window)),
                            ctypes.POINTER(ctypes.c_uint)]
_x11.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
_x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window,
                                      ctypes.POINTER(_XWindowAttributes)]
_x11.XTranslateCoordinates.argtypes = [
    ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(Window)]
_x11.XGetImage.restype = ctypes.POINTER(_XImage)
_x11.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
_x11.XGetSelectionOwner.restype = Window
_x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, Atom]
_x11.XSetErrorHandler(_ignore_errors)


class Display:
    """One connection to an X server, used from one thread."""

    def __init__(self, name):
        self._d = _x11.XOpenDisplay(name.encode())
        if not self._d:
            raise RuntimeError(f"cannot open display {name}")
        self.root = _x11.XDefaultRootWindow(self._d)
        self._atoms = {}

    def close(self):
        if self._d:
            _x11.XCloseDisplay(self._d)
            self._d = None

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = _x11.XInternAtom(self._d, name.encode(), 0)
        return self._atoms[name]

    def sync(self):
        _x11.XSync(self._d, 0)

    def children(self, window):
        root, parent = Window(), Window()
        kids = ctypes.POINTER(Window)()
        n = ctypes.c_uint()
        if not _x11.XQueryTree(self._d, window, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(kids), ctypes.byref(n)):
            return []
        out = [kids[i] for i in range(n.value)]
        if kids:
            _x11.XFree(kids)
        return out

    def property(self, window, name, kind=0):
        """The property's items (ints for format 32/16, bytes for 8), or None."""
        actual, fmt = Atom(), ctypes.c_int()
        n, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        ok = _x11.XGetWindowProperty(self._d, window, self.atom(name), 0, 1 << 16, 0, kind,
                                     ctypes.byref(actual), ctypes.byref(fmt),
                                     ctypes.byref(n), ctypes.byref(after),
                                     ctypes.byref(data))
        if ok != 0 or not data.value:
            return None
        try:
            if fmt.value == 8:
                return ctypes.string_at(data.value, n.value)
            if fmt.value == 16:
                return list((ctypes.c_short * n.value).from_address(data.value))
            return list((ctypes.c_ulong * n.value).from_address(data.value))
        finally:
            _x11.XFree(data)

    def pid_of(self, window):
        pid = self.property(window, "_NET_WM_PID")
        return pid[0] if pid else None

    def name_of(self, window):
        name = self.property(window, "_NET_WM_NAME") or self.property(window, "WM_NAME")
        return name.decode("utf-8", "replace") if isinstance(name, bytes) else ""

    def attributes(self, window):
        a = _XWindowAttributes()
        if not _x11.XGetWindowAttributes(self._d, window, ctypes.byref(a)):
            return None
        return a

    def geometry(self, window):
        """(x, y, width, height) on the screen, or None for a vanished window."""
        a = self.attributes(window)
        if a is None:
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        if not _x11.XTranslateCoordinates(self._d, window, self.root, 0, 0,
                                          ctypes.byref(x), ctypes.byref(y),
                                          ctypes.byref(child)):
            return None
        return (x.value, y.value, a.width, a.height)

    def viewable(self, window):
        a = self.attributes(window)
        return a is not None and a.map_state == IS_VIEWABLE

    def _clients_below(self, top, depth, topmost_first=False):
        """The windows below top, to `depth` levels, that carry a _NET_WM_PID (the
        windows the programs made, not the manager's frames), level by level, each
        level in stacking order or, with topmost_first, from its top. Lazy: a caller
        that stops early asks the server for nothing further."""
        level = [top]
        for _ in range(depth):
            nxt = []
            for w in level:
                kids = self.children(w)
                for c in (reversed(kids) if topmost_first else kids):
                    if self.pid_of(c) is not None:
                        yield c
                    else:
                        nxt.append(c)
            level = nxt

    def clients(self, top=None, depth=3):
        """Every window below top (default the root), to `depth` levels, that carries a
        _NET_WM_PID: the windows the programs made (not the manager's frames)."""
        return list(self._clients_below(top or self.root, depth))

    def first_client(self, top, depth=2):
        """The first window below top, to `depth` levels, that carries a _NET_WM_PID,
        or None. A window manager reparents the client into its frame last, so each
        level is searched from the top of its stacking order and the search ends at
        the first hit: a frame of many decoration windows costs a few requests, not
        one for each of them while the new window is being drawn."""
        return next(self._clients_below(top, depth, topmost_first=True), None)

    def windows_of(self, pid, viewable_only=True):
        return [w for w in self.clients()
                if self.pid_of(w) == pid and (not viewable_only or self.viewable(w))]

    def raw_pixels(self, x, y, w, h):
        """The screen's pixels in the rectangle in one request: (bytes, bytes per
        line), 4 bytes a pixel in the order b, g, r, unused."""
        img = _x11.XGetImage(self._d, self.root, x, y, w, h, 0xFFFFFFFF, Z_PIXMAP)
        if not img:
            raise RuntimeError("XGetImage failed")
        try:
            im = img.contents
            if im.bits_per_pixel != 32 or im.byte_order != 0:
                raise RuntimeError("expected a 32-bit little-endian screen (Xvfb x24)")
            return ctypes.string_at(im.data, im.bytes_per_line * h), im.bytes_per_line
        finally:
            _x11.XDestroyImage(img)

    def pixels(self, x, y, w, h):
        """The screen's pixels in the rectangle, as rows of (r, g, b) tuples."""
        raw, stride = self.raw_pixels(x, y, w, h)
        rows = []
        for r in range(h):
            line = raw[r * stride: r * stride + 4 * w]
            rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, 4 * w, 4)])
        return rows

    def points(self, spots):
        """The (r, g, b) shown at each (x, y) of spots. Spots that share a column or a
        row are read with one request over that line; a request a point would keep
        the X server busy for milliseconds, and one over the bounding box of spots
        spread over a window moves a large image for a few pixels: either way a
        check made of many points would notice a change late."""
        shown = {}
        left = set(spots)
        while left:
            by_x, by_y = {}, {}
            for x, y in left:
                by_x.setdefault(x, []).append((x, y))
                by_y.setdefault(y, []).append((x, y))
            line = max(list(by_x.values()) + list(by_y.values()), key=len)
            x0 = min(x for x, _ in line)
            y0 = min(y for _, y in line)
            w = max(x for x, _ in line) - x0 + 1
            h = max(y for _, y in line) - y0 + 1
            raw, stride = self.raw_pixels(x0, y0, w, h)
            for x, y in line:
                i = (y - y0) * stride + 4 * (x - x0)
                shown[(x, y)] = (raw[i + 2], raw[i + 1], raw[i])
            left.difference_update(line)
        return [shown[spot] for spot in spots]

    def pixel(self, x, y):
        return self.pixels(x, y, 1, 1)[0][0]

    def selection_owner(self, name):
        return _x11.XGetSelectionOwner(self._d, self.atom(name))

    def select_input(self, window, mask):
        _x11.XSelectInput(self._d, window, mask)
        _x11.XFlush(self._d)

    def events(self, timeout):
        """Events that arrive within timeout seconds (returns at the first batch)."""
        out = []
        ev = _XEvent()
        deadline = time.monotonic() + timeout
        while True:
            while _x11.XPending(self._d):
                _x11.XNextEvent(self._d, ctypes.byref(ev))
                out.append((time.monotonic(), ev.type, ev.xany.window,
                            ev.xmap.window if ev.type == MAP_NOTIFY else ev.xany.window))
            if out:
                return out
            left = deadline - time.monotonic()
            if left <= 0:
                return out
            select.select([_x11.XConnectionNumber(self._d)], [], [], left)


class StartupMessages:
    """Records, from its creation on, the startup-notification messages sent to the
    root window ("new: ID=...", "remove: ID=...": _NET_STARTUP_INFO_BEGIN then
    _NET_STARTUP_INFO client messages of 20 bytes each, ending at a NUL)."""

    def __init__(self, display_name):
        self.x = Display(display_name)
        self._begin = self.x.atom("_NET_STARTUP_INFO_BEGIN")
        self._more = self.x.atom("_NET_STARTUP_INFO")
        self.x.select_input(self.x.root, PROPERTY_CHANGE_MASK)
        self._partial = {}
        self.messages = []

    def close(self):
        self.x.close()

    def _read(self):
        ev = _XEvent()
        while _x11.XPending(self.x._d):
            _x11.XNextEvent(self.x._d, ctypes.byref(ev))
            if ev.type != CLIENT_MESSAGE or ev.xclient.format != 8:
                continue
            kind, sender = ev.xclient.message_type, ev.xclient.window
            if kind == self._begin:
                self._partial[sender] = b""
            elif kind != self._more or sender not in self._partial:
                continue
            chunk = ctypes.string_at(ctypes.addressof(ev.xclient.data), 20)
            text = self._partial[sender] + chunk.split(b"\0")[0]
            if b"\0" in chunk:
                del self._partial[sender]
                self.messages.append(text.decode("utf-8", "replace"))
            else:
                self._partial[sender] = text

    def wait_for(self, want, timeout):
        """The first message recorded for which want(text) holds, waiting up to
        timeout seconds; None when none came."""
        deadline = time.monotonic() + timeout
        while True:
            self._read()
            for m in self.messages:
                if want(m):
                    return m
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([_x11.XConnectionNumber(self.x._d)], [], [], min(left, 0.05))


class MapWatch:
    """Records, from its creation on, every window mapped at the top of the screen
    (the manager's frames, override-redirect windows), with the time of its MapNotify
    and the client window inside it. Its own X connection; call poll() often."""

    def __init__(self, display_name):
        self.x = Display(display_name)
        self.x.select_input(self.x.root, SUBSTRUCTURE_NOTIFY_MASK)
        self.mapped = []   # (time, top window, client window or None, pid or None)

    def close(self):
        self.x.close()

    def _client_in(self, top):
        if self.x.pid_of(top) is not None:
            return top
        return self.x.first_client(top, depth=2)

    def poll(self, timeout=0.0):
        for t, kind, _, window in self.x.events(timeout):
            if kind == MAP_NOTIFY:
                client = self._client_in(window)
                pid = self.x.pid_of(client) if client else None
                self.mapped.append((t, window, client, pid))

    def wait_for(self, pid, timeout, want=None, since=0.0):
        """The first (time, client) mapped for pid after `since` for which want(x,
        client) holds, waiting up to timeout seconds; None when none came."""
        deadline = time.monotonic() + timeout
        seen = 0
        while True:
            for t, _, client, p in self.mapped[seen:]:
                if p == pid and t >= since and (want is None or want(self.x, client)):
                    return t, client
            seen = len(self.mapped)
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            self.poll(min(left, 0.05))


# ---------------------------------------------------------------------------------
# Pictures

def read_image(path):
    """Any picture ImageMagick reads, as (width, height, rows of (r, g, b))."""
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    # P6 header: magic, width, height, maxval, each followed by one blank.
    parts, pos = [], 0
    while len(parts) < 4:
        while ppm[pos:pos + 1].isspace():
            pos += 1
        if ppm[pos:pos + 1] == b"#":
            pos = ppm.index(b"\n", pos) + 1
            continue
        end = pos
        while not ppm[end:end + 1].isspace():
            end += 1
        parts.append(ppm[pos:end])
        pos = end
    pos += 1
    if parts[0] != b"P6":
        raise RuntimeError(f"{path}: not converted to P6")
    w, h = int(parts[1]), int(parts[2])
    data = ppm[pos:pos + 3 * w * h]
    rows = [[tuple(data[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)]
            for r in range(h)]
    return w, h, rows


def bmp_size(path):
    """Width and height of a BMP file from its header."""
    with open(path, "rb") as f:
        head = f.read(26)
    if head[:2] != b"BM":
        raise RuntimeError(f"{path}: not a BMP file")
    w, h = struct.unpack_from("<ii", head, 18)
    return w, abs(h)


def write_png(path, rows):
    """rows of (r, g, b) into an 8-bit RGB PNG file."""
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


WINDOW_GREY = (0xC0, 0xC0, 0xC0)   # the main window's own colour under its picture


class SkinPictures:
    """A skin folder's pictures as the player shows them, and the places on the main
    window derived from them (window pixels)."""

    def __init__(self, folder):
        self.main_w, self.main_h, self.main = read_image(os.path.join(folder, "main.bmp"))
        strip_w, strip_h = bmp_size(os.path.join(folder, "cButtons.bmp"))
        self.button_w = strip_w / 6
        self.button_h = strip_h / 2

    def button_centre(self, i):
        """Centre of transport button i (the first stands at 16, 116, the others edge
        to edge to its right)."""
        return (int(16 + self.button_w * i + self.button_w / 2),
                int(116 + self.button_h / 2))

    def background_points(self):
        """Points where only main.bmp shows: the left and right margins and the strip
        under the buttons, away from every control and label. Points whose colour is
        the window's own grey are left out (they would prove nothing)."""
        candidates = [(x, y) for x in (3, 8) for y in range(20, 146, 9)]
        candidates += [(x, 146) for x in range(20, 280, 23)]
        candidates += [(296, y) for y in range(20, 70, 8)]
        return [(x, y) for x, y in candidates
                if x < self.main_w and y < self.main_h and self.main[y][x] != WINDOW_GREY]

    def differences(self, x11, wx, wy, points, tolerance=3):
        """(x, y, shown, main.bmp) for every point where the screen, with the window at
        (wx, wy), does not show main.bmp."""
        out = []
        shown_at = x11.points([(wx + x, wy + y) for x, y in points])
        for (x, y), shown in zip(points, shown_at):
            want = self.main[y][x]
            if any(abs(p - q) > tolerance for p, q in zip(shown, want)):
                out.append((x, y, shown, want))
        return out

    def wait_drawn(self, x11, wx, wy, points, timeout, step=0.001):
        """The time at which every point shows main.bmp, or None after timeout.

        The first point is watched alone (a one-pixel read, about a tenth of the cost
        of reading them all) until it shows the picture; then all are read. When they
        all show it the frame came whole, and its time is the one the first point was
        seen at; otherwise the watch goes on over all the points, and the time is that
        of the read that found them all drawn."""
        deadline = time.monotonic() + timeout
        watched = points[:1]
        while True:
            if not self.differences(x11, wx, wy, watched):
                seen = time.monotonic()
                if len(watched) == len(points) or not self.differences(x11, wx, wy, points):
                    return seen
                watched = points
            if time.monotonic() > deadline:
                return None
            time.sleep(step)


# ---------------------------------------------------------------------------------
# Sound at the sink

class SinkMonitor:
    """Records the null sink's monitor through parec as 8 kHz mono and keeps, for every
    10 ms block, its arrival time, RMS level (16-bit units) and tone frequency
    estimated from zero crossings. Runs on its own thread until stop()."""

    RATE = 8000
    BLOCK = 80                      # samples: 10 ms

    def __init__(self, proc):
        self._proc = proc
        self.blocks = []            # (time, rms, hz)
        self._lock = threading.Lock()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        fd = self._proc.stdout.fileno()
        pending = b""
        last = 0
        need = self.BLOCK * 2
        while True:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                return
            if not chunk:
                return
            now = time.monotonic()
            pending += chunk
            done = []
            while len(pending) >= need:
                samples = array.array("h", pending[:need])
                pending = pending[need:]
                total, crossings = 0, 0
                for s in samples:
                    total += s * s
                    if (s >= 0) != (last >= 0):
                        crossings += 1
                    last = s
                rms = math.sqrt(total / len(samples))
                hz = crossings / 2 / (self.BLOCK / self.RATE)
                done.append((now, rms, hz))
            if done:
                with self._lock:
                    self.blocks.extend(done)

    def snapshot(self, since=0.0):
        with self._lock:
            return [b for b in self.blocks if b[0] >= since]

    def wait_tone(self, timeout, hz=None, since=None, loud=300.0, run=4):
        """The arrival time of the first of `run` consecutive blocks after `since`
        (default now) that are louder than `loud` and, when hz is given, within 20 %
        of it; None after timeout seconds."""
        since = time.monotonic() if since is None else since
        deadline = time.monotonic() + timeout
        while True:
            blocks = self.snapshot(since)
            streak = 0
            for i, (t, rms, f) in enumerate(blocks):
                ok = rms > loud and (hz is None or abs(f - hz) <= 0.2 * hz)
                streak = streak + 1 if ok else 0
                if streak == run:
                    return blocks[i - run + 1][0]
            if time.monotonic() > deadline:
                return None
            time.sleep(0.005)

    def level(self, seconds):
        """The highest block RMS over the next `seconds` seconds."""
        start = time.monotonic()
        time.sleep(seconds)
        blocks = [b for b in self.snapshot(start) if b[0] <= start + seconds + 0.05]
        return max((b[1] for b in blocks), default=0.0), len(blocks)

    def typical_level(self, seconds):
        """The median block RMS over the next `seconds` seconds."""
        start = time.monotonic()
        time.sleep(seconds)
        levels = sorted(b[1] for b in self.snapshot(start) if b[0] <= start + seconds + 0.05)
        return levels[len(levels) // 2] if levels else 0.0

    def wait_silence(self, timeout, quiet=50.0, run=30):
        """The time of the first of `run` consecutive quiet blocks from now on; None
        after timeout seconds."""
        since = time.monotonic()
        deadline = since + timeout
        while True:
            blocks = self.snapshot(since)
            streak = 0
            for i, (t, rms, _) in enumerate(blocks):
                streak = streak + 1 if rms < quiet else 0
                if streak == run:
                    return blocks[i - run + 1][0]
            if time.monotonic() > deadline:
                return None
            time.sleep(0.01)


def make_tone_mp3(path, hz, seconds, title=None, artist=None, album=None, track=None,
                  info_frame=True):
    """A 128 kbit/s stereo MP3 of a sine at hz, -6 dBFS, with an ID3v1 tag when a
    title is given (sox makes the sound, lame encodes it). info_frame=False leaves out
    lame's Info frame, so nothing in the file's headers gives its length."""
    wav = path + ".wav"
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav,
                    "synth", str(seconds), "sine", str(hz), "gain", "-6"], check=True)
    cmd = ["lame", "--quiet", "-b", "128", "--cbr"]
    if not info_frame:
        cmd += ["-t"]
    if title:
        cmd += ["--id3v1-only", "--tt", title]
        if artist:
            cmd += ["--ta", artist]
        if album:
            cmd += ["--tl", album]
        if track:
            cmd += ["--tn", str(track)]
    subprocess.run(cmd + [wav, path], check=True)
    os.unlink(wav)
    return path


# ---------------------------------------------------------------------------------
# The desktop

PR_SET_PDEATHSIG = 1


def _die_with_parent():
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _wait_until(what, test, timeout, step=0.01):
    deadline = time.monotonic() + timeout
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > deadline:
            raise RuntimeError(f"timed out waiting for {what}")
        time.sleep(step)


class Desktop:
    """See the top of this file. app_src: the build's application folder (None to run
    no player); tray: start trayer; low_latency: keep a 10 ms stream of silence
    playing into the sink, so new sound reaches the monitor in tens of milliseconds
    instead of about 1.2 s (leave it off for CPU and memory figures); monitor: record
    the sink's monitor."""

    SINK = "e2e"

    def __init__(self, app_src=None, tray=False, low_latency=True, monitor=True,
                 screen="1024x768x24", keep=False, session_bus=False):
        self.app_src = app_src
        self.tray = tray
        self.session_bus = session_bus
        self.low_latency = low_latency
        self.want_monitor = monitor
        self.screen = screen
        self.keep = keep or bool(os.environ.get("TINDREL_E2E_KEEP"))
        self._procs = []
        self.window_manager = None
        self.root = None
        self.x = None
        self.watch = None
        self.monitor = None

    # -- life cycle --------------------------------------------------------------
    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def _start(self):
        self._old_term = None
        if threading.current_thread() is threading.main_thread():
            # A plain `kill` of the harness still runs the clean-up.
            self._old_term = signal.signal(signal.SIGTERM, _raise_exit)
        self.root = tempfile.mkdtemp(prefix="tindrel-e2e-")
        for sub in ("home", "config", "data", "cache", "runtime", "pulse", "media"):
            os.makedirs(os.path.join(self.root, sub), mode=0o700)
        self.media = os.path.join(self.root, "media")
        self.env = self._environment()
        if self.session_bus:
            self._start_bus()
        self._start_x()
        self._start_pulse()
        if self.app_src:
            self.app = os.path.join(self.root, "app")
            shutil.copytree(self.app_src, self.app, symlinks=True,
                            ignore=shutil.ignore_patterns("Data.dat", "Default.list",
                                                          "command.dat", "Lists", "*.lock"))
            self.program = os.path.join(self.app, "tindrel")

    def _environment(self):
        keep = ("PATH", "LANG", "LC_ALL", "TZ", "GST_REGISTRY", "GST_PLUGIN_SYSTEM_PATH",
                "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")
        env = {k: v for k, v in os.environ.items() if k in keep}
        r = self.root
        env.update({
            "HOME": os.path.join(r, "home"),
            "XDG_CONFIG_HOME": os.path.join(r, "config"),
            "XDG_DATA_HOME": os.path.join(r, "data"),
            "XDG_CACHE_HOME": os.path.join(r, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(r, "runtime"),
            "PULSE_SERVER": "unix:" + os.path.join(r, "pulse", "socket"),
            "PULSE_RUNTIME_PATH": os.path.join(r, "pulse", "runtime"),
            "PULSE_STATE_PATH": os.path.join(r, "pulse", "state"),
            "QT_QPA_PLATFORM": "xcb",
            "NO_AT_BRIDGE": "1",
        })
        env.setdefault("LANG", "C.UTF-8")
        if "GST_REGISTRY" not in env:
            # Warm between runs: beside the build's application folder when there is
            # one, else in the user's cache.
            base = os.path.dirname(os.path.abspath(self.app_src)) if self.app_src \
                else os.path.join(os.path.expanduser("~"), ".cache")
            env["GST_REGISTRY"] = os.path.join(base, "gst-registry-e2e.bin")
        return env

    def spawn(self, argv, env=None, **kw):
        """Starts a process that the desktop stops at the end; returns its Popen."""
        kw.setdefault("stdin", subprocess.DEVNULL)
        kw.setdefault("stdout", subprocess.DEVNULL)
        p = subprocess.Popen(argv, env=env or self.env, preexec_fn=_die_with_parent, **kw)
        self._procs.append(p)
        return p

    def _start_bus(self):
        """A private D-Bus session bus (some programs find their running copy there).
        Under dbus-run-session with TINDREL_E2E_PRIVATE_BUS=1 the test's own bus is the
        private one; otherwise a bus of the desktop's own is started."""
        inherited = os.environ.get("DBUS_SESSION_BUS_ADDRESS")
        if inherited and os.environ.get("TINDREL_E2E_PRIVATE_BUS") == "1":
            self.env["DBUS_SESSION_BUS_ADDRESS"] = inherited
            return
        rfd, wfd = os.pipe()
        self.spawn(["dbus-daemon", "--session", "--nofork", f"--print-address={wfd}"],
                   pass_fds=(wfd,), stderr=subprocess.DEVNULL)
        os.close(wfd)
        address = b""
        deadline = time.monotonic() + 10
        while not address.endswith(b"\n"):
            if not select.select([rfd], [], [], max(0.0, deadline - time.monotonic()))[0]:
                break
            part = os.read(rfd, 256)
            if not part:
                break
            address += part
        os.close(rfd)
        if not address.strip():
            raise RuntimeError("dbus-daemon did not report its address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address.decode().strip()

    def _start_x(self):
        rfd, wfd = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(wfd), "-nolisten", "tcp", "-noreset",
                    "-screen", "0", self.screen], pass_fds=(wfd,),
                   stderr=subprocess.DEVNULL)
        os.close(wfd)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            if not select.select([rfd], [], [], max(0.0, deadline - time.monotonic()))[0]:
                os.close(rfd)
                raise RuntimeError("Xvfb did not report a display")
            part = os.read(rfd, 16)
            if not part:
                break
            number += part
        os.close(rfd)
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display
        self.x = Display(self.display)
        self.window_manager = self.spawn(["openbox", "--sm-disable"], stderr=subprocess.DEVNULL)
        _wait_until("openbox", lambda: self.x.property(self.x.root,
                                                       "_NET_SUPPORTING_WM_CHECK"), 10)
        if self.tray:
            self.spawn(["trayer", "--edge", "bottom", "--align", "right", "--widthtype",
                        "pixel", "--width", "120", "--height", "24", "--transparent",
                        "false", "--SetDockType", "true"], stderr=subprocess.DEVNULL)
            _wait_until("trayer", lambda: self.x.selection_owner("_NET_SYSTEM_TRAY_S0"), 10)
        self.watch = MapWatch(self.display)

    def _start_pulse(self):
        sock = os.path.join(self.root, "pulse", "socket")
        self.spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                    "--use-pid-file=no", "--disable-shm=yes",
                    f"--load=module-null-sink sink_name={self.SINK} rate=44100 channels=2 "
                    "norewinds=1",
                    f"--load=module-native-protocol-unix socket={sock} auth-anonymous=1"],
                   stderr=subprocess.DEVNULL)
        _wait_until("PulseAudio", lambda: subprocess.run(
            ["pactl", "info"], env=self.env, capture_output=True).returncode == 0, 15, 0.05)
        if self.low_latency:
            self.spawn(["pacat", "--latency-msec=10", "--raw", "-d", self.SINK, "/dev/zero"],
                       stderr=subprocess.DEVNULL)
        if self.want_monitor:
            rec = self.spawn(["parec", "-d", self.SINK + ".monitor", "--raw",
                              "--format=s16le", f"--rate={SinkMonitor.RATE}",
                              "--channels=1", "--latency-msec=10"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            self.monitor = SinkMonitor(rec)

    def stop(self):
        """Stops every process started here, newest first, and removes the folder."""
        # Our own X connections go first: Xlib ends the process when its server dies.
        if self.watch:
            self.watch.close()
            self.watch = None
        if self.x:
            self.x.close()
            self.x = None
        for p in reversed(self._procs):
            if p.poll() is None:
                try:
                    p.send_signal(signal.SIGCONT)   # one a test held stopped
                    p.terminate()
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
            for pipe in (p.stdout, p.stderr):
                if pipe:
                    pipe.close()
        self._procs = []
        if self.root and not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)
        elif self.root:
            print(f"harness: kept {self.root}")
        if getattr(self, "_old_term", None) is not None:
            signal.signal(signal.SIGTERM, self._old_term)
            self._old_term = None

    # -- the player's files ------------------------------------------------------
    @property
    def settings_path(self):
        return os.path.join(self.env["XDG_CONFIG_HOME"], "Velmoran", "Tindrel.ini")

    def write_settings(self, values):
        os.makedirs(os.path.dirname(self.settings_path), exist_ok=True)
        with open(self.settings_path, "w", encoding="utf-8") as f:
            f.write("[Tindrel]\n")
            for k, v in values.items():
                f.write(f"{k}={v}\n")

    def read_settings(self):
        return self.read_settings_section("Tindrel")

    def read_settings_section(self, name):
        out = {}
        with open(self.settings_path, encoding="utf-8", errors="replace") as f:
            section = None
            for line in f.read().splitlines():
                line = line.strip()
                if line.startswith("["):
                    section = line.strip("[]").lower()
                elif "=" in line and section == name.lower():
                    k, v = line.split("=", 1)
                    out[k.strip()] = v.strip()
        return out

    def write_data_dat(self, records):
        """records: {record number (1-based): 16-bit value}."""
        data = bytearray(128 * max(records))
        for n, v in records.items():
            struct.pack_into("<h", data, (n - 1) * 128, v)
        with open(os.path.join(self.app, "Data.dat"), "wb") as f:
            f.write(data)

    def read_data_dat(self):
        with open(os.path.join(self.app, "Data.dat"), "rb") as f:
            data = f.read()
        return {n: (struct.unpack_from("<h", data, (n - 1) * 128)[0]
                    if len(data) >= (n - 1) * 128 + 2 else 0) for n in (1, 2, 3, 5)}

    def write_list(self, entries, name="Default.list"):
        """entries: [(title, path)] in the player's own list format."""
        lines = ["#EXTM2U"]
        for title, path in entries:
            lines += ["#EXTINF:" + title, path]
        with open(os.path.join(self.app, name), "wb") as f:
            f.write("".join(l + "\r\n" for l in lines).encode("utf-8"))

    def read_list(self, name="Default.list"):
        with open(os.path.join(self.app, name), "rb") as f:
            lines = f.read().decode("utf-8").split("\r\n")
        if lines and lines[-1] == "":
            lines.pop()
        return lines

    # -- the player --------------------------------------------------------------
    def start_player(self, *args, env=None):
        """env: variables to add to the desktop's; one given as None is left out."""
        e = dict(self.env)
        e.update(env or {})
        e = {k: v for k, v in e.items() if v is not None}
        return self.spawn([self.program, *args], env=e, stderr=None)

    def main_window(self, pid, timeout=10.0, settle=0.3):
        """The player's main window once it is mapped: (window, x, y). It is 300 x 150
        pixels; so is a docked playlist window of the default height, which always
        stands below it, so of the windows that size the top-most is taken."""
        def is_main(x, w):
            g = x.geometry(w)
            return g is not None and g[2:] == (300, 150)
        if self.watch.wait_for(pid, timeout, is_main) is None:
            return None
        time.sleep(settle)
        found = sorted((g[1], g[0], w) for w in self.x.windows_of(pid)
                       for g in [self.x.geometry(w)] if g and g[2:] == (300, 150))
        if not found:
            return None
        y, x, w = found[0]
        return w, x, y

    def client_of(self, pid, timeout, want):
        """The first window of pid's, mapped or not, for which want(x, window) holds,
        waiting up to timeout seconds; None when none came."""
        deadline = time.monotonic() + timeout
        while True:
            for w in self.x.windows_of(pid, viewable_only=False):
                if want(self.x, w):
                    return w
            if time.monotonic() > deadline:
                return None
            time.sleep(0.02)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                       capture_output=True)

    def server_answers(self, timeout):
        """True when the X server answers another client within timeout seconds: not
        while a client holds a server grab (a window manager grabs the server while it
        frames a window)."""
        try:
            subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env, check=True,
                           capture_output=True, timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def stop_window_manager(self):
        """Stops the window manager (SIGSTOP) outside any server grab: stopped inside
        one it would hold every other client's requests, the test's own among them,
        until it runs again. While the server does not answer, the manager runs on a
        few milliseconds at a time."""
        pid = self.window_manager.pid
        for _ in range(200):
            os.kill(pid, signal.SIGSTOP)
            if self.server_answers(0.5):
                return
            os.kill(pid, signal.SIGCONT)
            time.sleep(0.005)
        raise RuntimeError("the window manager kept the X server grabbed")

    def click(self, x, y, settle=0.15):
        """Moves the pointer to (x, y) on the screen, lets the move arrive (hover
        faces take the click), then clicks the left button there."""
        self.xdotool("mousemove", x - 1, y)
        time.sleep(settle)
        self.xdotool("mousemove", x, y)
        time.sleep(settle)
        self.xdotool("click", 1)

    def screenshot(self, path, x, y, w, h):
        """The screen's rectangle into a PNG file, through ImageMagick's import."""
        subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}",
                        "+repage", path], env=self.env, check=True)


def _raise_exit(signum, frame):
    raise SystemExit(128 + signum)
