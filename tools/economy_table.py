#!/usr/bin/env python3
"""Plays levels with the autoplay and prints the economy as the player lives it.

For every run: the level, the result, what it paid, the money after the payment, and the
upgrade levels bought on the home screen before it. Then the figures the price curve is held
to: wins per purchase (the mean, over all purchases) and the longest wait, in wins, from one
purchase to the next (the wins after the last purchase count as a wait too).

Usage: python3 tools/economy_table.py [--collect x1|x5] [--levels 1-60] [--seed 1] [--program build/gatefall]
Output lines are "level result paid money bought"; the summary follows.
"""

import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
LINE = re.compile(r"level=(?P<level>\d+) .*result=(?P<result>won|lost) .*paid=(?P<paid>-?\d+) .*"
                  r"money=(?P<money>-?\d+) bought=(?P<bought>\d+)")


def play(program, collect, levels, seed):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([program, "--headless", "--autoplay", "--data-dir", data, "--levels", levels,
                              "--collect", collect, "--buy", "cheapest", "--seed", str(seed)],
                             capture_output=True, text=True, check=False)
    if out.returncode != 0:
        sys.exit(f"autoplay failed ({out.returncode}):\n{out.stderr}")
    return [m.groupdict() for m in map(LINE.search, out.stdout.splitlines()) if m]


def waits(runs):
    """Wins from one purchase to the next, the wins after the last one included."""
    found, wins = [], 0
    for run in runs:
        if int(run["bought"]) > 0:
            found.append(wins)
            wins = 0
        wins += run["result"] == "won"
    return found[1:] + [wins]  # the first purchase waits from the start of the game


def summary(runs):
    wins = sum(run["result"] == "won" for run in runs)
    purchases = sum(int(run["bought"]) for run in runs)
    all_waits = [0] + waits(runs)
    first = next((i for i, run in enumerate(runs) if int(run["bought"]) > 0), len(runs))
    wins_to_first = sum(run["result"] == "won" for run in runs[:first])
    return {
        "wins": wins,
        "purchases": purchases,
        "wins_per_purchase": wins / purchases if purchases else float("inf"),
        "longest_wait": max([wins_to_first] + all_waits),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--collect", default="x1", choices=["x1", "x5"])
    parser.add_argument("--levels", default="1-60")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--program", default=str(ROOT / "build" / "gatefall"))
    args = parser.parse_args()
    runs = play(args.program, args.collect, args.levels, args.seed)
    print("level result paid money bought")
    for run in runs:
        print(run["level"], run["result"], run["paid"], run["money"], run["bought"])
    s = summary(runs)
    print(f"wins {s['wins']}, purchases {s['purchases']}, wins per purchase {s['wins_per_purchase']:.2f}, "
          f"longest wait {s['longest_wait']} wins")


if __name__ == "__main__":
    main()
