#!/usr/bin/python3
"""The battle frame's cost against the number of live shots, for the game and for raw Box2D.

Reads the JSON that `battle_bench --benchmark_filter=BM_BattleFrameRatio --benchmark_format=json`
writes (the medians of its repetitions) and draws a PNG.
usage: plot_battle_frame.py BENCH.json OUT.png
"""
import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def medians(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    rows = [r for r in runs if r.get("aggregate_name") == "median" and "live_shots" in r]
    if not rows:
        sys.exit(f"{path}: no BM_BattleFrameRatio medians in it")
    rows.sort(key=lambda r: r["live_shots"])
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rows = medians(sys.argv[1])
    shots = [r["live_shots"] for r in rows]
    game = [r["frame_us"] / 1000 for r in rows]
    raw = [r["raw_us"] / 1000 for r in rows]
    # Older runs have only the reference rebuilt every frame (then called raw_us).
    rebuilt = [r["rebuilt_raw_us"] / 1000 for r in rows if "rebuilt_raw_us" in r]
    fig, ax = plt.subplots(figsize=(7, 4.2), dpi=100)
    ax.loglog(shots, game, "o-", label="game: whole world tick")
    ax.loglog(shots, raw, "s--", label="raw Box2D: the same bodies made, destroyed and stepped")
    if len(rebuilt) == len(shots):
        ax.loglog(shots, rebuilt, "^:", label="raw Box2D rebuilt every frame (the first reference)")
    for s, g, r in zip(shots, game, raw):
        ax.annotate(f"{g / r:.2f}x", (s, g), textcoords="offset points", xytext=(-8, 8), fontsize=8)
    ax.set_xlabel("live shots")
    ax.set_ylabel("ms per battle frame (1/30 s of play)")
    ax.set_title("Battle frame cost, 20 units and a boss storm (CPU time, medians of 5)")
    ax.grid(True, which="both", alpha=0.3)
    ax.legend(loc="lower right", fontsize=8)
    fig.tight_layout()
    fig.savefig(sys.argv[2])


if __name__ == "__main__":
    main()
