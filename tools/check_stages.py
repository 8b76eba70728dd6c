#!/usr/bin/env python3
"""Checks that every stage can be won: the autoplay bot plays levels 1 to 13 from a fresh
profile (power level 1, a new data folder per seed) and each level must end in a won run.

usage: tools/check_stages.py [--binary build/gatefall] [--seeds 1,2,3]
Exit status 0 when every level was won with every seed, 1 otherwise.
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

STAGES = 13
LINE = re.compile(r"level=(\d+) try=(\d+) stage=(\S+) result=(won|lost) humans_max=(\d+) coins=(\d+) "
                  r"goal_gates=(\d+) frames=(\d+) paid=(-?\d+) play_frames=\d+ end_y=-?[\d.]+")


def play(binary, seed):
    """The runs of one autoplay from a fresh profile, and the program's complaint if it failed."""
    with tempfile.TemporaryDirectory(prefix="gatefall-stages-") as data:
        done = subprocess.run([binary, "--headless", "--autoplay", "--levels", "1-%d" % STAGES,
                               "--data-dir", data, "--seed", str(seed)],
                              capture_output=True, text=True, timeout=600)
    runs = [m.groups() for m in map(LINE.fullmatch, done.stdout.splitlines()) if m]
    complaint = None
    if done.returncode != 0:
        complaint = "gatefall exited with %d:\n%s" % (done.returncode, done.stderr.strip())
    return runs, complaint


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=str(root / "build" / "gatefall"))
    parser.add_argument("--seeds", default="1", help="comma-separated seeds, one fresh profile each")
    args = parser.parse_args()

    failed = False
    for seed in [int(s) for s in args.seeds.split(",")]:
        runs, complaint = play(args.binary, seed)
        won = {int(level) for level, _, _, result, *_ in runs if result == "won"}
        for level, attempt, stage, result, humans, coins, gates, frames, paid in runs:
            print("seed %d  level %2s  try %s  stage %-3s %-4s  humans_max %5s  coins %2s  goal_gates %s  frames %s"
                  % (seed, level, attempt, stage, result, humans, coins, gates, frames))
        lost = [level for level in range(1, STAGES + 1) if level not in won]
        if lost:
            failed = True
            print("seed %d: not won: stage %s" % (seed, ", ".join(map(str, lost))), file=sys.stderr)
        if complaint:
            failed = True
            print("seed %d: %s" % (seed, complaint), file=sys.stderr)
    print("every stage was won" if not failed else "the stage check failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
