#!/usr/bin/env python3
"""Kills the game 50 times with SIGKILL while the autoplay bot plays, at moments spread over a
run and its save, then starts it once more. The check fails when a start after a kill does not
load the store as it is (a store set aside as damaged, an error, a refused start) or when the
level count ever goes back: every level a printed run line had won must still be won.

usage: tests/crash_safety.py --binary build/gatefall [--cycles 50]
Exit status 0 when every start loaded the store and no level was lost, 1 otherwise.
"""
import argparse
import pathlib
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

RUN_LINE = re.compile(r"level=(\d+) try=\d+ stage=\S+ result=(won|lost)")


def levels_reached(out):
    """The lowest level count a run line shows (the one the start loaded) and the highest it
    promises: a won level L is saved as L + 1 before its line is printed."""
    runs = [(int(level), result) for level, result in RUN_LINE.findall(out)]
    if not runs:
        return None, None
    return runs[0][0], max(level + 1 if result == "won" else level for level, result in runs)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--cycles", type=int, default=50)
    args = parser.parse_args()
    chance = random.Random(17)
    with tempfile.TemporaryDirectory(prefix="gatefall-crash-") as data:
        command = [args.binary, "--headless", "--autoplay", "--levels", "1-999", "--data-dir", data]
        promised = 1
        problems = []
        for cycle in range(args.cycles + 1):
            game = subprocess.Popen(command + ["--seed", str(cycle)], stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True)
            last = cycle == args.cycles
            if not last:
                time.sleep(chance.uniform(0.02, 0.6))
                game.send_signal(signal.SIGKILL)
                out, err = game.communicate(timeout=120)
            else:
                # The last start plays until its first run is booked, however loaded the machine.
                out = game.stdout.readline()
                game.terminate()
                rest, err = game.communicate(timeout=120)
                out += rest
            loaded, reached = levels_reached(out)
            where = f"start {cycle + 1}"
            for word in ("not readable", "kept as", "does not open", "error"):
                if word in err:
                    problems.append(f"{where}: the store did not load as it was: {err.strip()[:300]}")
                    break
            if loaded is not None and loaded < promised:
                problems.append(f"{where}: played level {loaded} after level {promised - 1} was won")
            if reached is not None:
                promised = max(promised, reached)
            if last and loaded is None:
                problems.append(f"{where}: no run was played: {err.strip()[:300]}")
        print(f"crash safety: {args.cycles} kills, level {promised} reached")
        for problem in problems:
            print("crash safety:", problem, file=sys.stderr)
        return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
