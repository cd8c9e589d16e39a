#!/usr/bin/env python3
"""Crash safety of the gold total: kill the game with SIGKILL at random moments, again and again.

Each run plays seeded autoplay rounds headless on one data folder and is killed after a random
while. After every kill the tool checks that settings.json parses as a JSON object of integers,
that the total never dropped, that it equals the previous total plus the gold of every payout the
killed run logged ("[GameManager] 鱼钩到达水面，本轮金币: G"), or that less the last payout when the
kill fell between its log line and its store write (the log is written through line by line, so
a logged line is never lost to a kill), and that no temporary or broken files pile up in the
folder (one settings.json.tmp left by a kill during a write is allowed; the next start removes it).

Usage: tools/crash_safety.py [--runs N] [--binary PATH] [--seed S] [--max-wait SECONDS] [--keep DIR]
Exit 0 when every check held, 1 on the first that did not (the run's log is kept and named).
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PAYOUT = re.compile(r"^INFO \[GameManager\] 鱼钩到达水面，本轮金币: (-?\d+)$")
KEY = "PlayerGoldTotal"
ALLOWED = {"settings.json", ".lock", "settings.json.tmp"}


def read_total(data):
    """The stored total (0 without a file or key); raises ValueError when the file is not sound."""
    path = os.path.join(data, "settings.json")
    if not os.path.exists(path):
        return 0
    with open(path, "rb") as f:
        document = json.loads(f.read().decode("utf-8"))
    if not isinstance(document, dict) or not all(isinstance(v, int) and not isinstance(v, bool) for v in document.values()):
        raise ValueError("settings.json is not a JSON object of integers: %r" % document)
    return document.get(KEY, 0)


def payouts(log):
    with open(log, "rb") as f:
        lines = f.read().decode("utf-8", "replace").split("\n")
    # The last line may be cut by the kill; only whole lines count.
    return [int(m.group(1)) for m in (PAYOUT.match(line) for line in lines[:-1]) if m]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=100, help="how many runs to kill (default 100)")
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "bin", "deepline"))
    parser.add_argument("--seed", type=int, default=1, help="seed of the kill times and of the runs' seeds")
    parser.add_argument("--max-wait", type=float, default=1.0, help="longest time before a kill, in seconds")
    parser.add_argument("--keep", help="folder for the data and logs (default: a temporary one, removed)")
    args = parser.parse_args()

    work = args.keep or tempfile.mkdtemp(prefix="deepline-crash-")
    os.makedirs(work, exist_ok=True)
    data = os.path.join(work, "data")
    rng = random.Random(args.seed)
    total = 0
    stats = {"payouts": 0, "gold": 0, "between": 0, "ended": 0, "tmp_left": 0}

    def fail(run, log, why):
        print("FAIL after run %d: %s (log: %s, data: %s)" % (run, why, log, data))
        return 1

    for run in range(1, args.runs + 1):
        log = os.path.join(work, "run.log")
        if os.path.exists(log):
            os.remove(log)  # a run killed before it opens its log must not be judged by the last run's
        game = subprocess.Popen(
            [args.binary, "--headless", "--autoplay", "100000", "--seed", str(rng.randrange(1 << 31)),
             "--data-dir", data, "--log-file", log, "--log-level", "error"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.0, args.max_wait))
        if game.poll() is None:
            game.send_signal(signal.SIGKILL)
        else:
            stats["ended"] += 1
        game.wait()
        try:
            stored = read_total(data)
        except (ValueError, UnicodeDecodeError) as e:
            return fail(run, log, "settings.json does not parse: %s" % e)
        paid = payouts(log) if os.path.exists(log) else []
        expected = total + sum(max(0, g) for g in paid)
        if stored < total:
            return fail(run, log, "the total dropped from %d to %d" % (total, stored))
        if stored != expected:
            if paid and stored == expected - max(0, paid[-1]):
                stats["between"] += 1
            else:
                return fail(run, log, "the total is %d; the logged payouts make %d" % (stored, expected))
        extra = sorted(set(os.listdir(data)) - ALLOWED) if os.path.isdir(data) else []
        if extra:
            return fail(run, log, "files piled up in the data folder: %s" % ", ".join(extra))
        if os.path.exists(os.path.join(data, "settings.json.tmp")):
            stats["tmp_left"] += 1
        stats["payouts"] += len(paid)
        stats["gold"] += sum(paid)
        total = stored
        if run % 100 == 0:
            print("%d runs, total %d" % (run, total), flush=True)

    print("%d kills: the total held every time; %d payouts (%d gold) logged, final total %d; "
          "%d kills between a payout's log line and its store write; %d runs ended before their kill; "
          "a temporary file was left by %d kills and removed at the next start" %
          (args.runs, stats["payouts"], stats["gold"], total, stats["between"], stats["ended"], stats["tmp_left"]))
    if not args.keep:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
