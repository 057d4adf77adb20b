#!/usr/bin/python3
"""Start-up and whole-process self-play of one or more game binaries, in one run.

For each binary, medians of 7: `--help` (the process floor), the first drawn title frame
(`--headless --frames 1 --screenshot`), and a whole stage-1 self-play battle (seed 1); prints
title / help and game seconds per wall second. Give the binary from before a change and the
one after to compare them under the same load.
usage: startup_ratio.py HALVION [HALVION...]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def timed(args):
    start = time.perf_counter()
    subprocess.run(args, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    for binary in sys.argv[1:]:
        with tempfile.TemporaryDirectory() as d:
            helps, titles, runs = [], [], []
            for _ in range(7):
                helps.append(timed([binary, "--help"]))
                titles.append(timed([binary, "--headless", "--frames", "1", "--data-dir", d,
                                     "--screenshot", os.path.join(d, "title.png")]))
                runs.append(timed([binary, "--headless", "--autoplay", "--stage", "1", "--seed", "1",
                                   "--data-dir", d, "--dump", os.path.join(d, "dump.json")]))
            with open(os.path.join(d, "dump.json")) as f:
                game_s = json.load(f)["autoplay"]["battleSeconds"]
        h, t, r = (statistics.median(v) for v in (helps, titles, runs))
        print(f"{binary}: --help {h * 1000:.1f} ms, title frame {t * 1000:.1f} ms = {t / h:.2f}x --help; "
              f"stage 1 self-play {r:.3f} s = {game_s / r:.0f} game s per wall s")


if __name__ == "__main__":
    main()
