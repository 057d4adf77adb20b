#!/usr/bin/env python3
"""Two games on one data folder, both saving every frame, killed together at a random moment;
after each pair the save must still be a whole record with the gold it started with.

usage: tools/two-games-one-folder.py GAME_BINARY [PAIRS] [SEED] [PARALLEL]"""
import json, os, random, shutil, signal, subprocess, sys, tempfile, time
from concurrent.futures import ThreadPoolExecutor

game = sys.argv[1]
pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
parallel = int(sys.argv[4]) if len(sys.argv) > 4 else 3
GOLD = 777

def pair(n):
    rng = random.Random(seed * 100003 + n)
    work = tempfile.mkdtemp(prefix="halvion-pair-")
    data = os.path.join(work, "data")
    script = os.path.join(work, "save.txt")
    with open(script, "w") as f:
        f.write("".join(f"frame {i} save\n" for i in range(1, 3000)))
    subprocess.run([game, "--headless", "--frames", "3", "--data-dir", data], capture_output=True)
    prefs = os.path.join(data, "prefs.json")
    record = json.load(open(prefs))
    record["score"] = GOLD
    json.dump(record, open(prefs, "w"))
    games = [subprocess.Popen([game, "--headless", "--frames", "100000", "--script", script, "--data-dir", data],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for _ in range(2)]
    time.sleep(rng.uniform(0.05, 2.0))
    for g in games:
        g.send_signal(signal.SIGKILL)
    for g in games:
        g.wait()
    try:
        text = open(prefs).read()
        got = json.loads(text).get("score")
        problem = None if got == GOLD else f"gold {got} instead of {GOLD}"
    except (OSError, ValueError) as e:
        problem = f"save unreadable: {e}"
    shutil.rmtree(work)
    return problem

with ThreadPoolExecutor(parallel) as pool:
    problems = list(pool.map(pair, range(pairs)))
lost = [p for p in problems if p]
for p in lost[:10]:
    print(p)
print(f"{pairs} pairs killed together: {len(lost)} lost or damaged the record")
sys.exit(1 if lost else 0)
