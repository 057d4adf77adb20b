#!/usr/bin/python3
"""The balance sweep: every stage with every aircraft over a number of seeds, each battle a
headless self-play run of the game binary, run in parallel processes; then a table (Markdown)
and a heat map (PNG) of how the battles went.

    balance.py run   --game BIN --content DIR --seeds N [--jobs J] [--frames F]
                     [--stages 1,2] [--aircraft 0,1] --out DIR
    balance.py table RESULTS.json OUT_DIR [--content DIR]
    balance.py merge RESULTS.json [MORE.json ...] --out DIR [--content DIR]

`run` writes OUT/results.json (one entry per battle) and then the table and the picture;
`table` writes them again from a results file; `merge` joins results files (a run of a few
stages over a whole sweep, say) into OUT/results.json, a later file's battle replacing an
earlier one's of the same stage, aircraft and seed, and writes the table and the picture.

Below the table per cell comes a table per stage over the aircraft a player can own by then
(slope.png draws it): the clear rate and the median seconds of all their battles together,
and the best clear rate among them. An aircraft can be owned by a stage once its development
price (the recipe: 10 to the power of each of its three funds, summed) is within the gold cap
the player has on reaching that stage; aircraft 0 is always held.

A battle is a stall when it was not decided: self-play gave it up because no life changed
for a number of whole rounds ("stalemate"), or its frame budget ran out before a result.
Game seconds and turns are taken over the decided battles only (a stall has no length of
its own, only the budget's).
"""
import argparse
import concurrent.futures
import json
import math
import os
import subprocess
import sys
import tempfile

# The local time every run starts at, so a seed alone fixes a battle.
NOW = "01/01/2027 00:00:00"
# Frames a battle gets before it counts as a stall: 40,000 frames of 1/30 s.
DEFAULT_FRAMES = 40000
# The gold cap of a new player, and the once-only raises the last kill of a stage gives.
STARTING_GOLD_CAP = 2000
GOLD_CAP_RAISES = {7: 9000, 15: 90000, 19: 900000}


def content_counts(content):
    """The stage and aircraft numbers the content holds."""
    with open(os.path.join(content, "tables", "stages.json"), encoding="utf-8") as f:
        stages = len(json.load(f).get("stageData", []))
    with open(os.path.join(content, "tables", "aircraft.json"), encoding="utf-8") as f:
        aircraft = len(json.load(f).get("plBalls", []))
    return list(range(1, stages + 1)), list(range(aircraft))


def template_path(content, name):
    """The file of template NAME under content/templates, or None."""
    for folder, _, files in os.walk(os.path.join(content, "templates")):
        if name + ".json" in files:
            return os.path.join(folder, name + ".json")
    return None


def development_price(gatya):
    """Gold a recipe takes: 10 to the power of each fund's exponent, summed."""
    return sum(10 ** e for e in gatya if isinstance(e, int) and 0 <= e <= 18)


def gold_cap_before(stage):
    return STARTING_GOLD_CAP + sum(a for s, a in GOLD_CAP_RAISES.items() if s < stage)


def aircraft_prices(content):
    """Development price of each aircraft of the table, in table order (None when unreadable)."""
    with open(os.path.join(content, "tables", "aircraft.json"), encoding="utf-8") as f:
        names = json.load(f).get("plBalls", [])
    prices = []
    for name in names:
        path = template_path(content, name)
        price = None
        if path:
            with open(path, encoding="utf-8") as f:
                for c in json.load(f).get("components", []):
                    if c.get("type") == "ball" and isinstance(c.get("gatya"), list):
                        price = development_price(c["gatya"])
        prices.append(price)
    return prices


def ownable_by_stage(prices, stages):
    """Stage -> the aircraft a player can own on reaching it."""
    return {s: {a for a, p in enumerate(prices) if a == 0 or (p is not None and p <= gold_cap_before(s))}
            for s in stages}


def stage_summary(results, ownable):
    """One row per stage over the battles of the aircraft ownable by then."""
    rows = []
    for stage in sorted({e["stage"] for e in results}):
        mine = ownable.get(stage, set())
        battles = [e for e in results if e["stage"] == stage and e["aircraft"] in mine]
        if not battles:
            continue
        decided = [b for b in battles if b["outcome"] in ("clear", "defeat")]
        best = None
        for a in sorted({b["aircraft"] for b in battles}):
            cell = [b for b in battles if b["aircraft"] == a]
            rate = sum(b["outcome"] == "clear" for b in cell) / len(cell)
            if best is None or rate > best[1]:
                best = (a, rate)
        rows.append({
            "stage": stage,
            "aircraft": sorted({b["aircraft"] for b in battles}),
            "runs": len(battles),
            "clearRate": sum(b["outcome"] == "clear" for b in battles) / len(battles),
            "medianSeconds": median([b["gameSeconds"] for b in decided]),
            "bestAircraft": best[0],
            "bestClearRate": best[1],
            "stalls": sum(is_stall(b) for b in battles),
        })
    return rows


def aircraft_span(numbers):
    """0,1,2,5 -> "0-2, 5"."""
    spans, start = [], None
    for i, n in enumerate(numbers):
        if start is None:
            start = n
        if i + 1 == len(numbers) or numbers[i + 1] != n + 1:
            spans.append(str(start) if start == n else f"{start}-{n}")
            start = None
    return ", ".join(spans)


def markdown_table(intro, header, align, cells):
    """An intro line, a blank line, then a Markdown table: HEADER's columns aligned as ALIGN
    (one of "---:" or ":---" each), one line per list of cell texts."""
    lines = [intro, "", "| " + " | ".join(header) + " |", "|" + "|".join(align) + "|"]
    lines += ["| " + " | ".join(row) + " |" for row in cells]
    return "\n".join(lines) + "\n"


def stage_markdown(rows):
    return markdown_table(
        "Per stage, the aircraft a player can own by then, their battles together:",
        ["Stage", "Ownable aircraft", "Runs", "Clear rate", "Median s", "Best clear rate", "Stalls"],
        ["---:", ":---", "---:", "---:", "---:", "---:", "---:"],
        [[str(r["stage"]), aircraft_span(r["aircraft"]), str(r["runs"]), f"{100 * r['clearRate']:.0f} %",
          number(r["medianSeconds"]), f"{100 * r['bestClearRate']:.0f} % ({r['bestAircraft']})", str(r["stalls"])]
         for r in rows])


def slope_plot(rows, path):
    """Clear rate and median seconds of the ownable aircraft along the stages."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    stages = [r["stage"] for r in rows]
    nan = float("nan")
    fig, left = plt.subplots(figsize=(max(6.0, 0.4 * len(stages) + 2), 4))
    left.plot(stages, [100 * r["clearRate"] for r in rows], "o-", color="tab:green", label="clear rate")
    left.plot(stages, [100 * r["bestClearRate"] for r in rows], "^:", color="tab:olive", label="best aircraft")
    left.set_ylim(0, 105)
    left.set_ylabel("clear rate (%)")
    left.set_xlabel("stage")
    left.set_xticks(stages)
    right = left.twinx()
    right.plot(stages, [nan if r["medianSeconds"] is None else r["medianSeconds"] for r in rows], "s-",
               color="tab:blue", label="median s")
    right.set_ylabel("median game seconds")
    right.set_ylim(bottom=0)
    handles = left.get_legend_handles_labels()[0] + right.get_legend_handles_labels()[0]
    left.legend(handles, [h.get_label() for h in handles], loc="lower center", ncol=3, fontsize=8)
    left.set_title("The aircraft a player can own by each stage")
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def play(game, content, stage, aircraft, seed, frames):
    """One headless self-play battle; its entry of the results."""
    with tempfile.TemporaryDirectory(prefix="halvion-balance-") as d:
        dump = os.path.join(d, "dump.json")
        args = [game, "--headless", "--autoplay", "--size", "192x108", "--stage", str(stage),
                "--aircraft", str(aircraft), "--seed", str(seed), "--frames", str(frames),
                "--now", NOW, "--data-dir", d, "--dump", dump]
        if content:
            args += ["--content", content]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        p = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, check=False)
        entry = {"stage": stage, "aircraft": aircraft, "seed": seed}
        if p.returncode != 0 or not os.path.exists(dump):
            entry.update(outcome="error", message=p.stdout.decode(errors="replace")[-400:])
            return entry
        with open(dump, encoding="utf-8") as f:
            run = json.load(f).get("autoplay") or {}
    outcome = run.get("outcome") or "budget"
    entry.update(outcome=outcome, gameSeconds=run.get("battleSeconds", 0), turns=run.get("turns", 0))
    return entry


def percentile(values, p):
    """Nearest-rank percentile: the smallest value with at least p % of the values at or below
    it. None for no values."""
    if not values:
        return None
    ordered = sorted(values)
    rank = max(1, math.ceil(p / 100 * len(ordered)))
    return ordered[rank - 1]


def median(values):
    """The middle value, or the mean of the two middle values; None for no values."""
    if not values:
        return None
    ordered = sorted(values)
    n = len(ordered)
    return ordered[n // 2] if n % 2 else (ordered[n // 2 - 1] + ordered[n // 2]) / 2


def is_stall(entry):
    return entry["outcome"] in ("stalemate", "budget")


def summarise(results):
    """One row per (stage, aircraft), in stage then aircraft order."""
    cells = {}
    for e in results:
        cells.setdefault((e["stage"], e["aircraft"]), []).append(e)
    rows = []
    for (stage, aircraft), battles in sorted(cells.items()):
        decided = [b for b in battles if b["outcome"] in ("clear", "defeat")]
        seconds = [b["gameSeconds"] for b in decided]
        turns = [b["turns"] for b in decided]
        rows.append({
            "stage": stage,
            "aircraft": aircraft,
            "runs": len(battles),
            "clears": sum(b["outcome"] == "clear" for b in battles),
            "clearRate": sum(b["outcome"] == "clear" for b in battles) / len(battles),
            "medianSeconds": median(seconds),
            "p90Seconds": percentile(seconds, 90),
            "medianTurns": median(turns),
            "stalls": sum(is_stall(b) for b in battles),
            "errors": sum(b["outcome"] == "error" for b in battles),
        })
    return rows


def number(v, digits=0):
    return "–" if v is None else f"{v:.{digits}f}"


def markdown(rows, seeds):
    def stalls(r):
        return str(r["stalls"]) + (f" ({r['errors']} failed)" if r["errors"] else "")

    return markdown_table(
        f"Self-play over {seeds} seed(s) a cell; seconds are game seconds of the decided battles.",
        ["Stage", "Aircraft", "Runs", "Clear rate", "Median s", "P90 s", "Median turns", "Stalls"],
        ["---:"] * 8,
        [[str(r["stage"]), str(r["aircraft"]), str(r["runs"]), f"{100 * r['clearRate']:.0f} %",
          number(r["medianSeconds"]), number(r["p90Seconds"]), number(r["medianTurns"], 1), stalls(r)]
         for r in rows])


def heat_map(rows, path):
    """Clear rate and median game seconds, stages down, aircraft across."""
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    stages = sorted({r["stage"] for r in rows})
    aircraft = sorted({r["aircraft"] for r in rows})
    nan = float("nan")
    rate = [[nan] * len(aircraft) for _ in stages]
    secs = [[nan] * len(aircraft) for _ in stages]
    for r in rows:
        i, j = stages.index(r["stage"]), aircraft.index(r["aircraft"])
        rate[i][j] = 100 * r["clearRate"]
        secs[i][j] = nan if r["medianSeconds"] is None else r["medianSeconds"]
    height = max(3.0, 0.35 * len(stages) + 1.5)
    width = max(6.0, 0.5 * len(aircraft) * 2 + 3)
    fig, axes = plt.subplots(1, 2, figsize=(width, height))
    panels = [(axes[0], rate, "Clear rate (%)", "RdYlGn", (0, 100), "{:.0f}"),
              (axes[1], secs, "Median game seconds", "viridis", (None, None), "{:.0f}")]
    for ax, data, title, cmap, (lo, hi), fmt in panels:
        im = ax.imshow(data, cmap=cmap, vmin=lo, vmax=hi, aspect="auto")
        ax.set_title(title)
        ax.set_xticks(range(len(aircraft)), [str(a) for a in aircraft])
        ax.set_yticks(range(len(stages)), [str(s) for s in stages])
        ax.set_xlabel("aircraft")
        ax.set_ylabel("stage")
        for i in range(len(stages)):
            for j in range(len(aircraft)):
                if not math.isnan(data[i][j]):
                    ax.text(j, i, fmt.format(data[i][j]), ha="center", va="center", fontsize=7)
        fig.colorbar(im, ax=ax)
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def write_outputs(results, out, seeds, content):
    os.makedirs(out, exist_ok=True)
    rows = summarise(results)
    slope = stage_summary(results, ownable_by_stage(aircraft_prices(content), {e["stage"] for e in results}))
    with open(os.path.join(out, "balance.md"), "w", encoding="utf-8") as f:
        f.write(markdown(rows, seeds) + "\n" + stage_markdown(slope))
    heat_map(rows, os.path.join(out, "balance.png"))
    slope_plot(slope, os.path.join(out, "slope.png"))
    return rows


def merge_results(files):
    """Results files' data joined: a later battle of the same stage, aircraft and seed replaces
    an earlier one. Raises ValueError for files of different frame budgets, whose battles do
    not compare."""
    battles, seeds, frames = {}, 0, None
    for data in files:
        if frames is not None and data.get("frames") != frames:
            raise ValueError(f"frame budgets differ ({frames} and {data.get('frames')})")
        frames = data.get("frames")
        seeds = max(seeds, data.get("seeds", 0))
        for e in data.get("battles", []):
            battles[(e["stage"], e["aircraft"], e["seed"])] = e
    return {"seeds": seeds, "frames": frames, "battles": [battles[k] for k in sorted(battles)]}


def numbers(text):
    return [int(x) for x in text.split(",") if x.strip()]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    run = sub.add_parser("run")
    run.add_argument("--game", required=True)
    run.add_argument("--content", default="")
    run.add_argument("--seeds", type=int, default=10)
    run.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    run.add_argument("--frames", type=int, default=DEFAULT_FRAMES)
    run.add_argument("--stages", type=numbers)
    run.add_argument("--aircraft", type=numbers)
    run.add_argument("--out", required=True)
    table = sub.add_parser("table")
    table.add_argument("results")
    table.add_argument("out")
    table.add_argument("--content", default="")
    merge = sub.add_parser("merge")
    merge.add_argument("results", nargs="+")
    merge.add_argument("--out", required=True)
    merge.add_argument("--content", default="")
    a = parser.parse_args(argv)
    content = a.content or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

    if a.command == "table":
        with open(a.results, encoding="utf-8") as f:
            data = json.load(f)
        write_outputs(data["battles"], a.out, data.get("seeds", 0), content)
        return 0

    if a.command == "merge":
        files = []
        for path in a.results:
            with open(path, encoding="utf-8") as f:
                files.append(json.load(f))
        try:
            data = merge_results(files)
        except ValueError as e:
            parser.error(f"cannot merge {', '.join(a.results)}: {e}")
        os.makedirs(a.out, exist_ok=True)
        with open(os.path.join(a.out, "results.json"), "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1)
        write_outputs(data["battles"], a.out, data["seeds"], content)
        print(f"balance: merged {len(data['battles'])} battles into {os.path.join(a.out, 'results.json')}")
        return 0

    if a.seeds < 1 or a.jobs < 1 or a.frames < 1:
        parser.error("--seeds, --jobs and --frames take numbers of 1 or more")
    stages, aircraft = content_counts(content)
    stages = a.stages or stages
    aircraft = a.aircraft if a.aircraft is not None else aircraft
    jobs = [(s, c, seed) for s in stages for c in aircraft for seed in range(1, a.seeds + 1)]
    print(f"balance: {len(jobs)} battles ({len(stages)} stages x {len(aircraft)} aircraft x {a.seeds} seeds) "
          f"on {a.jobs} processes", flush=True)
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = [pool.submit(play, a.game, a.content, s, c, seed, a.frames) for s, c, seed in jobs]
        for done, f in enumerate(concurrent.futures.as_completed(futures), 1):
            results.append(f.result())
            if done % 20 == 0 or done == len(jobs):
                print(f"balance: {done}/{len(jobs)}", flush=True)
    results.sort(key=lambda e: (e["stage"], e["aircraft"], e["seed"]))
    os.makedirs(a.out, exist_ok=True)
    with open(os.path.join(a.out, "results.json"), "w", encoding="utf-8") as f:
        json.dump({"seeds": a.seeds, "frames": a.frames, "battles": results}, f, indent=1)
    write_outputs(results, a.out, a.seeds, content)
    failed = [e for e in results if e["outcome"] == "error"]
    for e in failed[:5]:
        print(f"balance: stage {e['stage']} aircraft {e['aircraft']} seed {e['seed']} failed: {e['message']}",
              file=sys.stderr)
    print(f"balance: wrote {os.path.join(a.out, 'balance.md')}, balance.png and slope.png")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
