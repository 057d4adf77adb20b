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
            body = [line for line in lines if line.startswith("| ") and line[2].isdigit()]
            self.assertEqual([line.split(" | ")[:3] for line in body], [["| 1", "0", "1"], ["| 2", "0", "1"]])
            for e, line in zip(results, body):
                stalls = line.rstrip(" |").split(" | ")[-1]
                self.assertEqual(stalls, "1" if e["outcome"] in ("stalemate", "budget") else "0", line)
                self.assertEqual(line.split(" | ")[3], "100 %" if e["outcome"] == "clear" else "0 %", line)
            self.assertTrue(os.path.getsize(os.path.join(out, "balance.png")) > 0)


if __name__ == "__main__":
    unittest.main()
