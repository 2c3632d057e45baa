#!/usr/bin/env python3
"""Reports the shared libraries a program needs (its ELF NEEDED entries, read with
readelf) that match a forbidden pattern.

  check_linked.py PROGRAM PATTERN...

Exits 1 when a needed library matches a pattern, 0 when none does, 2 when the program
cannot be read.
"""

import re
import subprocess
import sys

NEEDED = re.compile(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]")


def needed(program):
    out = subprocess.run(["readelf", "-d", "-W", program], capture_output=True, text=True)
    if out.returncode != 0:
        raise OSError(out.stderr.strip() or "readelf failed on %s" % program)
    return NEEDED.findall(out.stdout)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program, patterns = argv[0], [re.compile(p) for p in argv[1:]]
    try:
        libs = needed(program)
    except OSError as e:
        print(e, file=sys.stderr)
        return 2
    if not libs:
        print("%s needs no shared library: not a dynamic program?" % program, file=sys.stderr)
        return 2
    bad = [lib for lib in libs if any(p.search(lib) for p in patterns)]
    for lib in bad:
        print("%s needs %s" % (program, lib))
    print("%s needs: %s" % (program, " ".join(libs)))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
