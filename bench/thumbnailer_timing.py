#!/usr/bin/env python3
"""Process start to PNG written: tolvena-thumbnailer for a 256-pixel thumbnail of a saved
position, against Debian's gdk-pixbuf-thumbnailer for a 682x483 PNG of the same table,
run alternately in one session so that both see the same machine load.

Usage: thumbnailer_timing.py THUMBNAILER POSITION [RUNS [OTHER_THUMBNAILER...]]
Prints the median of each, in milliseconds, and their ratio (ours / gdk-pixbuf's): wall
time from start to the PNG written, and the processor time the process used (user +
system), which a busy machine inflates less. Other thumbnailers (builds
before and after a change) take their turns in the same rounds, each against the same
gdk-pixbuf runs; the table is drawn by the first.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_timed(command, output):
    """Wall and processor milliseconds of one run."""
    if os.path.exists(output):
        os.unlink(output)
    start = time.perf_counter()
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0 or not os.path.getsize(output):
        raise SystemExit(f"{command[0]} failed or wrote nothing")
    return elapsed * 1000.0, (usage.ru_utime + usage.ru_stime) * 1000.0


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    ours, position = sys.argv[1], os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    thumbnailers = [ours] + sys.argv[4:]
    gdk = shutil.which("gdk-pixbuf-thumbnailer")
    if not gdk:
        raise SystemExit("gdk-pixbuf-thumbnailer is missing (Debian: libgdk-pixbuf2.0-bin)")
    with tempfile.TemporaryDirectory() as work:
        table = os.path.join(work, "mesa.png")
        # The same table at its own size (682x483), drawn by the thumbnailer itself.
        subprocess.run([ours, "-s", "682", position, table], check=True)
        ours_png, gdk_png = os.path.join(work, "ours.png"), os.path.join(work, "gdk.png")
        ours_cmds = [[t, "-s", "256", "file://" + position, ours_png] for t in thumbnailers]
        gdk_cmd = [gdk, "-s", "256", table, gdk_png]
        for _ in range(3):  # warm the page cache for all
            for cmd in ours_cmds:
                run_timed(cmd, ours_png)
            run_timed(gdk_cmd, gdk_png)
        ours_ms, gdk_ms = [[] for _ in thumbnailers], []
        for _ in range(runs):
            for cmd, times in zip(ours_cmds, ours_ms):
                times.append(run_timed(cmd, ours_png))
            gdk_ms.append(run_timed(gdk_cmd, gdk_png))
    # No peak RSS: a child's counts the interpreter it was forked from (run the program
    # under /usr/bin/time -f %M for that).
    for i, what in enumerate(("wall", "processor")):
        b = statistics.median(t[i] for t in gdk_ms)
        for name, times in zip(thumbnailers, ours_ms):
            a = statistics.median(t[i] for t in times)
            print(f"{what}: {name} -s 256 median {a:.1f} ms, "
                  f"gdk-pixbuf-thumbnailer -s 256 (682x483 PNG) median {b:.1f} ms, "
                  f"ratio {a / b:.2f} ({runs} runs each)")


if __name__ == "__main__":
    main()
