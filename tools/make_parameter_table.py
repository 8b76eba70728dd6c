#!/usr/bin/env python3
"""Writes assets/MasterData/parameter.csv, the upgrade economy of Gatefall.

Row n is level n (1..1000) after a header line. All three upgrades (power, hit
points, earning) read the same price column, each at its own level.

Curves:
- price (what level L costs to leave): 40 + 20 * L^1.4, rounded to a multiple
  of 5. Level 1 costs 60: one good won level (~30-60 coins before bonus gates)
  or two modest ones buy the first upgrade. The exponent keeps each step a
  little dearer than the last with no jumps (level 2 is 1.6x level 1, and the
  step ratio falls steadily towards 1.0); level 1000 costs about 317,000, far
  inside a 32-bit integer.
- price_next_10: the sum of the next ten prices from this level, for planning
  how long a stretch of upgrades takes.
- hp (hit points shown for the level): 10 * L^1.1, rounded; 10 at level 1,
  about 20,000 at level 1000.
- payback_minutes: the price divided by the offline reward per minute at the
  same level, i.e. how long the offline income needs to pay for the next level.
- offline_reward_per_minute: 1 + 0.5 * (L - 1)^1.1, one decimal; it grows a
  little slower than the price, so offline income pays for an upgrade in about
  an hour at first and about five hours at the top levels.

Run from anywhere: python3 tools/make_parameter_table.py
"""

import csv
import pathlib

LEVELS = 1000
HEADER = ["level", "price", "price_next_10", "hp", "payback_minutes", "offline_reward_per_minute"]
OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "MasterData" / "parameter.csv"


def price(level):
    return 5 * round((40 + 20 * level ** 1.4) / 5)


def hit_points(level):
    return round(10 * level ** 1.1)


def offline_reward_per_minute(level):
    return round(1 + 0.5 * (level - 1) ** 1.1, 1)


def row(level):
    reward = offline_reward_per_minute(level)
    return [
        level,
        price(level),
        sum(price(next_level) for next_level in range(level, level + 10)),
        hit_points(level),
        f"{price(level) / reward:.1f}",
        f"{reward:.1f}",
    ]


def main():
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    with OUTPUT.open("w", newline="") as table:
        writer = csv.writer(table, lineterminator="\n")
        writer.writerow(HEADER)
        for level in range(1, LEVELS + 1):
            writer.writerow(row(level))


if __name__ == "__main__":
    main()
