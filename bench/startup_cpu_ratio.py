#!/usr/bin/python3
"""Start-up of one or more game binaries in processor time, in one run.

On a loaded machine a process's wall time is mostly its wait for a processor; its own time
(user + system, from the kernel's account of the finished child) is what the game spends.
For each binary, medians of 9 taken in turn: `--help` (the process floor), the first drawn
title frame (`--headless --draw-every-frame --frames 1`: drawn as for a screenshot, no picture
file written) and the same written as a PNG (`--headless --frames 1 --screenshot`, the figure
before); prints each in wall and processor time and title / help for each. Every run must exit
with 0. Give the binary from before a change and the one after to compare them.
usage: startup_cpu_ratio.py HALVION [HALVION...]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def timed(args):
    """Wall and processor seconds of one run."""
    start = time.perf_counter()
    child = subprocess.Popen(args, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = 0  # reaped above; Popen must not wait for it again
    # A run that fails has not drawn its frame: no figure from it.
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(args)}: exit {os.waitstatus_to_exitcode(status)}")
    return time.perf_counter() - start, usage.ru_utime + usage.ru_stime


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    samples = {binary: {"help": [], "title": [], "png": []} for binary in sys.argv[1:]}
    with tempfile.TemporaryDirectory() as d:
        for _ in range(9):
            for binary in sys.argv[1:]:
                samples[binary]["help"].append(timed([binary, "--help"]))
                samples[binary]["title"].append(timed([binary, "--headless", "--draw-every-frame", "--frames", "1",
                                                       "--data-dir", d]))
                samples[binary]["png"].append(timed([binary, "--headless", "--frames", "1", "--data-dir", d,
                                                     "--screenshot", os.path.join(d, "title.png")]))
    for binary, s in samples.items():
        hw, hc = (statistics.median(x[i] for x in s["help"]) for i in (0, 1))
        tw, tc = (statistics.median(x[i] for x in s["title"]) for i in (0, 1))
        pw, pc = (statistics.median(x[i] for x in s["png"]) for i in (0, 1))
        print(f"{binary}: wall --help {hw * 1000:.1f} ms, title frame {tw * 1000:.1f} ms = {tw / hw:.2f}x "
              f"(as a PNG {pw * 1000:.1f} ms = {pw / hw:.2f}x); "
              f"processor --help {hc * 1000:.1f} ms, title frame {tc * 1000:.1f} ms = {tc / hc:.2f}x "
              f"(as a PNG {pc * 1000:.1f} ms = {pc / hc:.2f}x)")


if __name__ == "__main__":
    main()
