"""Shared pieces of the benchmarks: the harness of the end-to-end tests, figures from
/proc, medians and the `name: value` output."""

import os
import statistics
import sys
import time

sys.dont_write_bytecode = True   # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tests", "e2e"))
import harness  # noqa: E402,F401

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User + system CPU seconds of every thread of the process so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def peak_rss_mb(pid):
    """The process's peak resident set (VmHWM) in MB (2^20 bytes)."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError("no VmHWM")


def median(values):
    return statistics.median(values)


def emit(name, value, digits=3):
    if isinstance(value, float):
        value = f"{value:.{digits}f}"
    print(f"{name}: {value}", flush=True)


def note(text):
    print(text, file=sys.stderr, flush=True)


def stop(proc, timeout=5):
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout)
        except Exception:
            proc.kill()
            proc.wait()


def wait_gone(path, timeout=2.0):
    deadline = time.monotonic() + timeout
    while os.path.exists(path) and time.monotonic() < deadline:
        time.sleep(0.01)
