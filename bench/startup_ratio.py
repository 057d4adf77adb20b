#!/usr/bin/python3
"""Start-up and whole-process self-play of one or more game binaries, in one run.

For each binary, medians of 7 (or RUNS): `--help` (the process floor), the first drawn title frame
(`--headless --draw-every-frame --frames 1`: the frame drawn as for a screenshot, no picture
file written), the same with the frame written as a PNG (`--headless --frames 1 --screenshot`,
the figure before: the PNG encoder is a quarter of it), and a whole stage-1 self-play battle
(seed 1); prints title / help and game seconds per wall second. Every run must exit with 0.
Give the binary from before a change and the one after to compare them under the same load.
usage: startup_ratio.py [--runs RUNS] HALVION [HALVION...]
The machine's load (1, 5 and 15 minute averages) is printed before and after.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def timed(args):
    start = time.perf_counter()
    # A run that fails has not drawn its frame: no figure from it.
    subprocess.run(args, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def load():
    return " ".join(f"{x:.1f}" for x in os.getloadavg())


def main():
    args = sys.argv[1:]
    runs = 7
    if len(args) >= 2 and args[0] == "--runs":
        runs = int(args[1])
        args = args[2:]
    if not args or runs < 1:
        sys.exit(__doc__)
    print(f"load {load()}")
    # The binaries take turns, so a change in the machine's load falls on all of them.
    times = {b: ([], [], [], []) for b in args}
    game_s = {}
    with tempfile.TemporaryDirectory() as d:
        for _ in range(runs):
            for binary in args:
                helps, titles, pngs, plays = times[binary]
                helps.append(timed([binary, "--help"]))
                titles.append(timed([binary, "--headless", "--draw-every-frame", "--frames", "1",
                                     "--data-dir", d]))
                pngs.append(timed([binary, "--headless", "--frames", "1", "--data-dir", d,
                                   "--screenshot", os.path.join(d, "title.png")]))
                dump = os.path.join(d, "dump.json")
                plays.append(timed([binary, "--headless", "--autoplay", "--stage", "1", "--seed", "1",
                                    "--data-dir", d, "--dump", dump]))
                with open(dump) as f:
                    game_s[binary] = json.load(f)["autoplay"]["battleSeconds"]
                # Each turn starts from no saved record.
                for name in os.listdir(d):
                    path = os.path.join(d, name)
                    shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    for binary in args:
        h, t, p, r = (statistics.median(v) for v in times[binary])
        print(f"{binary}: --help {h * 1000:.1f} ms, title frame {t * 1000:.1f} ms = {t / h:.2f}x --help "
              f"(written as a PNG: {p * 1000:.1f} ms = {p / h:.2f}x); "
              f"stage 1 self-play {r:.3f} s = {game_s[binary] / r:.0f} game s per wall s")
    print(f"load {load()}")


if __name__ == "__main__":
    main()
