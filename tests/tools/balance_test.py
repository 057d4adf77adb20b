#!/usr/bin/python3
"""The balance sweep's table: its figures from a fixed set of battles, and the whole tool on a
small real run of the game binary named by HALVION_GAME_BINARY (skipped when not set)."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import balance  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def battle(stage, aircraft, seed, outcome, seconds=0.0, turns=0):
    return {"stage": stage, "aircraft": aircraft, "seed": seed, "outcome": outcome, "gameSeconds": seconds,
            "turns": turns}


class Figures(unittest.TestCase):
    def test_median_and_percentile(self):
        cases = [
            ([], None, None),
            ([7], 7, 7),
            ([3, 1], 2, 3),
            ([5, 1, 3], 3, 5),
            (list(range(1, 11)), 5.5, 9),
            (list(range(1, 21)), 10.5, 18),
        ]
        for values, med, p90 in cases:
            with self.subTest(values=values):
                self.assertEqual(balance.median(values), med)
                self.assertEqual(balance.percentile(values, 90), p90)

    def test_rows_count_clears_and_stalls_and_time_only_decided_battles(self):
        results = [
            battle(2, 0, 1, "defeat", 50, 5),
            battle(1, 0, 1, "clear", 100, 10),
            battle(1, 0, 2, "clear", 60, 6),
            battle(1, 0, 3, "defeat", 200, 20),
            battle(1, 0, 4, "stalemate", 900, 90),
            battle(1, 0, 5, "budget", 0, 0),
            battle(1, 1, 1, "error"),
        ]
        rows = balance.summarise(results)
        self.assertEqual([(r["stage"], r["aircraft"]) for r in rows], [(1, 0), (1, 1), (2, 0)])
        first = rows[0]
        self.assertEqual((first["runs"], first["clears"], first["stalls"], first["errors"]), (5, 2, 2, 0))
        self.assertAlmostEqual(first["clearRate"], 0.4)
        self.assertEqual(first["medianSeconds"], 100)  # of 60, 100, 200: stalls have no length
        self.assertEqual(first["p90Seconds"], 200)
        self.assertEqual(first["medianTurns"], 10)
        failed = rows[1]
        self.assertEqual((failed["runs"], failed["clears"], failed["stalls"], failed["errors"]), (1, 0, 0, 1))
        self.assertIsNone(failed["medianSeconds"])

    def test_markdown_has_a_row_per_cell_under_the_header(self):
        rows = balance.summarise([battle(1, 0, 1, "clear", 61.4, 3), battle(1, 0, 2, "defeat", 90, 4),
                                  battle(1, 1, 1, "error")])
        lines = balance.markdown(rows, 2).splitlines()
        self.assertIn("2 seed(s)", lines[0])
        self.assertEqual(lines[2], "| Stage | Aircraft | Runs | Clear rate | Median s | P90 s | Median turns | Stalls |")
        self.assertEqual(lines[4], "| 1 | 0 | 2 | 50 % | 76 | 90 | 3.5 | 0 |")
        self.assertEqual(lines[5], "| 1 | 1 | 1 | 0 % | – | – | – | 0 (1 failed) |")
        self.assertEqual(len(lines), 6)

    def test_the_picture_is_a_png(self):
        rows = balance.summarise([battle(s, c, 1, "clear" if s == 1 else "defeat", 10 * s) for s in (1, 2)
                                  for c in (0, 1)])
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "map.png")
            balance.heat_map(rows, path)
            with open(path, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


class Slope(unittest.TestCase):
    def test_prices_caps_and_what_a_player_can_own(self):
        for gatya, price in [([1, 0, 0], 12), ([2, 3, 2], 1200), ([4, 4, 4], 30000), ([1, -1, 19], 10), ([], 0)]:
            with self.subTest(gatya=gatya):
                self.assertEqual(balance.development_price(gatya), price)
        # A raise counts from the stage after the one that gives it.
        for stage, cap in [(1, 2000), (7, 2000), (8, 11000), (15, 11000), (16, 101000), (19, 101000), (20, 1001000)]:
            with self.subTest(stage=stage):
                self.assertEqual(balance.gold_cap_before(stage), cap)
        prices = [None, 1200, 2100, 11000, 30000, None]
        owned = balance.ownable_by_stage(prices, [1, 7, 8, 16])
        self.assertEqual(owned, {1: {0, 1}, 7: {0, 1}, 8: {0, 1, 2, 3}, 16: {0, 1, 2, 3, 4}})

    def test_prices_are_read_from_the_aircraft_templates(self):
        with tempfile.TemporaryDirectory() as d:
            os.makedirs(os.path.join(d, "tables"))
            os.makedirs(os.path.join(d, "templates", "units"))
            with open(os.path.join(d, "tables", "aircraft.json"), "w", encoding="utf-8") as f:
                json.dump({"plBalls": ["craftA", "craftB", "missing"]}, f)
            for name, gatya in [("craftA", [1, 0, 0]), ("craftB", [3, 3, 2])]:
                with open(os.path.join(d, "templates", "units", name + ".json"), "w", encoding="utf-8") as f:
                    json.dump({"name": name, "components": [{"type": "SpriteRenderer"},
                                                            {"type": "ball", "gatya": gatya}]}, f)
            self.assertEqual(balance.aircraft_prices(d), [12, 2100, None])

    def test_stage_rows_pool_the_ownable_aircraft_only(self):
        results = [
            battle(1, 0, 1, "clear", 100), battle(1, 0, 2, "defeat", 40),
            battle(1, 1, 1, "clear", 80), battle(1, 1, 2, "clear", 120),
            battle(1, 2, 1, "clear", 10), battle(1, 2, 2, "clear", 10),  # not ownable yet
            battle(2, 0, 1, "stalemate", 900), battle(2, 0, 2, "defeat", 300),
            battle(2, 1, 1, "defeat", 200), battle(2, 1, 2, "clear", 500),
            battle(3, 2, 1, "clear", 10),  # nobody ownable flew stage 3
        ]
        ownable = {1: {0, 1}, 2: {0, 1}, 3: {0}}
        rows = balance.stage_summary(results, ownable)
        self.assertEqual([r["stage"] for r in rows], [1, 2])
        first, second = rows
        self.assertEqual((first["aircraft"], first["runs"], first["stalls"]), ([0, 1], 4, 0))
        self.assertAlmostEqual(first["clearRate"], 0.75)
        self.assertEqual(first["medianSeconds"], 90)  # of 40, 80, 100, 120
        self.assertEqual((first["bestAircraft"], first["bestClearRate"]), (1, 1.0))
        self.assertAlmostEqual(second["clearRate"], 0.25)
        self.assertEqual(second["medianSeconds"], 300)  # the stalemate has no length
        self.assertEqual((second["bestAircraft"], second["bestClearRate"], second["stalls"]), (1, 0.5, 1))

    def test_stage_table_and_its_picture(self):
        results = [battle(s, c, 1, "clear" if c else "defeat", 30 * s) for s in (1, 2) for c in (0, 1, 2, 5)]
        rows = balance.stage_summary(results, {1: {0, 1, 2, 5}, 2: {0, 1, 2, 5}})
        lines = balance.stage_markdown(rows).splitlines()
        self.assertEqual(lines[2], "| Stage | Ownable aircraft | Runs | Clear rate | Median s | Best clear rate | Stalls |")
        self.assertEqual(lines[4], "| 1 | 0-2, 5 | 4 | 75 % | 30 | 100 % (1) | 0 |")
        self.assertEqual(len(lines), 6)
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "slope.png")
            balance.slope_plot(rows, path)
            with open(path, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


class Merge(unittest.TestCase):
    WHOLE = {"seeds": 2, "frames": 40000, "battles": [
        battle(1, 0, 1, "clear", 50, 5), battle(1, 0, 2, "defeat", 70, 7),
        battle(2, 0, 1, "clear", 90, 9), battle(2, 0, 2, "clear", 110, 11)]}

    def test_a_later_battle_replaces_the_same_one_and_others_are_kept(self):
        cases = [
            ("stage 2 again", [{"seeds": 2, "frames": 40000, "battles": [battle(2, 0, 2, "defeat", 30, 3),
                                                                        battle(2, 0, 1, "defeat", 20, 2)]}],
             [("clear", 50), ("defeat", 70), ("defeat", 20), ("defeat", 30)], 2),
            ("a new aircraft and more seeds", [{"seeds": 3, "frames": 40000, "battles": [battle(1, 4, 3, "clear", 8)]}],
             [("clear", 50), ("defeat", 70), ("clear", 8), ("clear", 90), ("clear", 110)], 3),
            ("the first file twice, the second last", [self.WHOLE, {"seeds": 1, "frames": 40000,
                                                                   "battles": [battle(1, 0, 1, "budget", 0)]}],
             [("budget", 0), ("defeat", 70), ("clear", 90), ("clear", 110)], 2),
        ]
        for name, later, expected, seeds in cases:
            with self.subTest(name):
                merged = balance.merge_results([self.WHOLE] + later)
                keys = [(e["stage"], e["aircraft"], e["seed"]) for e in merged["battles"]]
                self.assertEqual(keys, sorted(set(keys)))
                self.assertEqual([(e["outcome"], e["gameSeconds"]) for e in merged["battles"]], expected)
                self.assertEqual((merged["seeds"], merged["frames"]), (seeds, 40000))
        self.assertEqual(len(self.WHOLE["battles"]), 4)  # the inputs are left as they were

    def test_different_frame_budgets_do_not_merge(self):
        with self.assertRaises(ValueError):
            balance.merge_results([self.WHOLE, {"seeds": 2, "frames": 3000, "battles": []}])

    def test_the_command_writes_the_joined_results_and_tables(self):
        with tempfile.TemporaryDirectory() as d:
            whole, part, out = (os.path.join(d, n) for n in ("whole.json", "part.json", "out"))
            with open(whole, "w", encoding="utf-8") as f:
                json.dump(self.WHOLE, f)
            with open(part, "w", encoding="utf-8") as f:
                json.dump({"seeds": 2, "frames": 40000, "battles": [battle(2, 0, 1, "defeat", 20, 2)]}, f)
            self.assertEqual(balance.main(["merge", whole, part, "--out", out,
                                           "--content", os.path.join(ROOT, "content")]), 0)
            with open(os.path.join(out, "results.json"), encoding="utf-8") as f:
                merged = json.load(f)
            self.assertEqual([e["outcome"] for e in merged["battles"]], ["clear", "defeat", "defeat", "clear"])
            with open(os.path.join(out, "balance.md"), encoding="utf-8") as f:
                text = f.read()
            self.assertIn("| 2 | 0 | 2 | 50 % | 65 | 110 | 6.5 | 0 |", text)
            self.assertIn("| 2 | 0 | 2 | 50 % | 65 | 50 % (0) | 0 |", text)
            for picture in ("balance.png", "slope.png"):
                self.assertTrue(os.path.getsize(os.path.join(out, picture)) > 0)


@unittest.skipUnless(os.environ.get("HALVION_GAME_BINARY"), "no game binary named")
class SmallRun(unittest.TestCase):
    def test_two_stages_one_seed(self):
        with tempfile.TemporaryDirectory() as out:
            # A short budget: some battles may end as stalls, which the table must show too.
            args = [sys.executable, os.path.join(ROOT, "tools", "balance.py"), "run", "--game",
                    os.environ["HALVION_GAME_BINARY"], "--content", os.path.join(ROOT, "content"), "--stages",
                    "1,2", "--aircraft", "0", "--seeds", "1", "--jobs", "2", "--frames", "3000", "--out", out]
            p = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
            self.assertEqual(p.returncode, 0, p.stdout.decode(errors="replace"))
            with open(os.path.join(out, "results.json"), encoding="utf-8") as f:
                results = json.load(f)["battles"]
            self.assertEqual([(e["stage"], e["aircraft"], e["seed"]) for e in results], [(1, 0, 1), (2, 0, 1)])
            for e in results:
                self.assertIn(e["outcome"], ("clear", "defeat", "stalemate", "budget"))
                if e["outcome"] in ("clear", "defeat"):
                    self.assertGreater(e["gameSeconds"], 0)
                    self.assertGreater(e["turns"], 0)
            with open(os.path.join(out, "balance.md"), encoding="utf-8") as f:
                lines = f.read().splitlines()
            split = lines.index("| Stage | Ownable aircraft | Runs | Clear rate | Median s | Best clear rate | Stalls |")
            body = [line for line in lines[:split] if line.startswith("| ") and line[2].isdigit()]
            self.assertEqual([line.split(" | ")[:3] for line in body], [["| 1", "0", "1"], ["| 2", "0", "1"]])
            for e, line in zip(results, body):
                stalls = line.rstrip(" |").split(" | ")[-1]
                self.assertEqual(stalls, "1" if e["outcome"] in ("stalemate", "budget") else "0", line)
                self.assertEqual(line.split(" | ")[3], "100 %" if e["outcome"] == "clear" else "0 %", line)
            self.assertTrue(os.path.getsize(os.path.join(out, "balance.png")) > 0)
            slope = [line.split(" | ")[:3] for line in lines[split:] if line.startswith("| ") and line[2].isdigit()]
            self.assertEqual(slope, [["| 1", "0", "1"], ["| 2", "0", "1"]])
            self.assertTrue(os.path.getsize(os.path.join(out, "slope.png")) > 0)


if __name__ == "__main__":
    unittest.main()
