#!/usr/bin/env python3
"""Sets numbers in a copy of the content beyond range, one field at a time, and runs
--check-content on each copy. Any end but a clean report (status 0) or broken content
(status 3) is a crash and is printed.

usage: tools/fuzz-content-numbers.py GAME_BINARY [RUNS] [SEED]"""
import json, os, random, shutil, subprocess, sys, tempfile

game = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
values = ["1e39", "1e308", "-1e39", "1e400", "NaN"]

numbers = []  # (file, path) of every number in the content's JSON files
def walk(v, path, out):
    if isinstance(v, dict):
        for k, x in v.items(): walk(x, path + [k], out)
    elif isinstance(v, list):
        for i, x in enumerate(v): walk(x, path + [i], out)
    elif isinstance(v, (int, float)) and not isinstance(v, bool):
        out.append(path)
for folder, _, files in os.walk(root):
    for f in files:
        if f.endswith(".json"):
            full = os.path.join(folder, f)
            try:
                found = []
                walk(json.load(open(full)), [], found)
                numbers += [(os.path.relpath(full, root), p) for p in found]
            except ValueError:
                pass

crashes = refused = passed = 0
work = tempfile.mkdtemp()
for run in range(runs):
    file, path = rng.choice(numbers)
    value = rng.choice(values)
    copy = os.path.join(work, "content")
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(root, copy)
    j = json.load(open(os.path.join(copy, file)))
    at = j
    for k in path[:-1]: at = at[k]
    at[path[-1]] = "@@"
    text = json.dumps(j).replace('"@@"', value)
    open(os.path.join(copy, file), "w").write(text)
    r = subprocess.run([game, "--check-content", "--content", copy], capture_output=True, text=True)
    if r.returncode == 3: refused += 1
    elif r.returncode == 0: passed += 1
    else:
        crashes += 1
        print(f"status {r.returncode}: {file} {path} = {value}\n{r.stderr[-600:]}")
shutil.rmtree(work)
print(f"{runs} runs: {refused} refused as broken content, {passed} passed, {crashes} crashed")
sys.exit(1 if crashes else 0)
