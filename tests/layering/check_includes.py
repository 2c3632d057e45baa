#!/usr/bin/env python3
"""Reads the #include lines of src/ and reports every include a folder must never use.

The folders stack from platform (the Linux services) up to core (the player and the
main window); a folder may use the ones below it, never the ones above. The rules:

  platform              includes nothing of src/ but platform/ itself
  media                 no window, nothing of playlist/
  trackinfo, common     nothing of skin/, no window of another folder
  the widget-free files no widget: no Qt Widgets header, nothing of skin/, no window,
                        not the message box (the files of the libraries the
                        command-line tool links, given with --widget-free)

A window is a header or source of core/, shell/ or video/, the playlist window
(playlist/Form2*) or the track information dialog (trackinfo/Form4*).

  check_includes.py --src SRC [--qt-widgets-dir DIR] [--widget-free FILE ...]

Prints one line per forbidden include (file:line: what and why) and exits 1 when there
is any, 0 when there is none; 2 when the tree cannot be read.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

WINDOW_FOLDERS = ("core", "shell", "video")
WINDOW_FILES = (re.compile(r"^playlist/Form2[^/]*$"), re.compile(r"^trackinfo/Form4[^/]*$"))
MESSAGE_BOX = re.compile(r"^common/MessageBox\.[^/]*$")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def folder_of(path):
    return path.split("/", 1)[0] if "/" in path else ""


def is_window(path):
    return folder_of(path) in WINDOW_FOLDERS or any(p.match(path) for p in WINDOW_FILES)


def qt_widget_headers(qt_widgets_dir):
    """The names Qt Widgets installs (QWidget, QLabel, qwidget.h, ...)."""
    if not qt_widgets_dir:
        return set()
    return {n for n in os.listdir(qt_widgets_dir) if not n.startswith(".")}


class Include:
    def __init__(self, source, line, quoted, target):
        self.source = source  # the including file, relative to src/ ("media/ModuleMCI.cpp")
        self.line = line
        self.quoted = quoted  # "..." rather than <...>
        self.target = target  # as written

    def project_path(self, folders):
        """The src/-relative header a quoted include names, or None. A path relative to
        the including file ("Form1.h", "../core/Form1.h") counts as what it reaches."""
        if not self.quoted:
            return None
        if folder_of(self.target) in folders:
            return self.target
        here = os.path.dirname(self.source)
        path = os.path.normpath(os.path.join(here, self.target)).replace(os.sep, "/")
        if folder_of(path) in folders:
            return path
        return None


def read_includes(src):
    folders = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))}
    includes = []
    for folder in sorted(folders):
        for root, _dirs, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(root, name)
                rel = os.path.relpath(full, src).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    for n, text in enumerate(f, 1):
                        m = INCLUDE.match(text)
                        if m:
                            includes.append(Include(rel, n, m.group(1) == '"', m.group(2)))
    return folders, includes


def violations(src, qt_widgets_dir=None, widget_free=()):
    folders, includes = read_includes(src)
    widgets = qt_widget_headers(qt_widgets_dir)
    free = set()
    for f in widget_free:
        rel = os.path.relpath(os.path.abspath(f), os.path.abspath(src)).replace(os.sep, "/")
        free.add(rel)

    found = []
    for inc in includes:
        own = folder_of(inc.source)
        header = inc.project_path(folders)
        other = header is not None and folder_of(header) != own

        def report(why):
            found.append("%s:%d: #include %s%s%s: %s" % (
                "src/" + inc.source, inc.line, '"' if inc.quoted else "<", inc.target,
                '"' if inc.quoted else ">", why))

        if own == "platform" and other:
            report("platform includes nothing above it")
        if own == "media" and header is not None:
            if is_window(header):
                report("media includes no window")
            elif folder_of(header) == "playlist":
                report("media includes nothing of the playlist")
        if own in ("trackinfo", "common") and other:
            if folder_of(header) == "skin":
                report("%s includes nothing of the skin" % own)
            elif is_window(header):
                report("%s includes no window" % own)
        if inc.source in free:
            if header is not None:
                if folder_of(header) == "skin" or is_window(header) or MESSAGE_BOX.match(header):
                    report("a file the command-line tool links includes no widget")
            else:
                name = inc.target
                if name.startswith("QtWidgets/") or (not inc.quoted and name in widgets):
                    report("a file the command-line tool links includes no Qt Widgets header")
    return found


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--src", required=True)
    ap.add_argument("--qt-widgets-dir", default="",
                    help="Qt's QtWidgets include folder (or a list split at ';', one of "
                         "which ends in QtWidgets)")
    ap.add_argument("--widget-free", nargs="*", default=[])
    args = ap.parse_args(argv)

    widgets_dir = ""
    for d in args.qt_widgets_dir.split(";"):
        if d and os.path.basename(os.path.normpath(d)) == "QtWidgets" and os.path.isdir(d):
            widgets_dir = d
    if args.qt_widgets_dir and not widgets_dir:
        print("no QtWidgets folder among %s" % args.qt_widgets_dir, file=sys.stderr)
        return 2
    if widgets_dir and "QWidget" not in qt_widget_headers(widgets_dir):
        print("%s holds no QWidget header" % widgets_dir, file=sys.stderr)
        return 2
    if not os.path.isdir(args.src):
        print("no such folder: %s" % args.src, file=sys.stderr)
        return 2
    missing = [f for f in args.widget_free if not os.path.isfile(f)]
    if missing:
        print("no such file: %s" % " ".join(missing), file=sys.stderr)
        return 2

    found = violations(args.src, widgets_dir, args.widget_free)
    for line in found:
        print(line)
    if found:
        print("%d forbidden include(s)" % len(found), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
