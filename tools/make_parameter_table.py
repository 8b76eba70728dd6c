#!/usr/bin/env python3
"""Writes assets/MasterData/parameter.csv, the upgrade economy of Gatefall.

Row n is level n (1..1000) after a header line. All three upgrades (power, hit
points, earning) read the same price column, each at its own level.

Price and income are designed together, so that a player who collects x1 and buys the
cheapest affordable upgrade after every run buys one about every 1.3 wins and never waits more
than 3 (tests/game/economy_test.cpp holds the game to it; tools/economy_table.py prints it):

- income (what a won run pays at x1 on the level's own stage, before the player's upgrades):
  60 + 15 * (L - 1), about what the stages pay a fresh crowd at levels 1 to 13. The stages
  repeat at random after level 13; a repeated stage's coins are worth income(level) /
  income(stage), so the pay keeps rising by the same step.
- price (what level L of an upgrade costs to leave): 70 + 40 * (L - 1), rounded to a multiple
  of 5. A player who buys the cheapest upgrade raises the three in turn, so each level comes
  about every 4 wins. A bigger crowd often earns less than the income line (it takes other
  gates, passes coins by and breaks fewer bonus gates), so the slope is the one the autoplay
  finds to keep the purchases coming: 40 a level. The first two wins buy the first upgrade.
- price_next_10: the sum of the next ten prices from this level, for planning
  how long a stretch of upgrades takes.
- hp (hit points shown for the level): 10 * L^1.1, rounded; 10 at level 1,
  about 20,000 at level 1000.
- payback_minutes: the price divided by the offline reward per minute at the
  same level, i.e. how long the offline income needs to pay for the next level.
- offline_reward_per_minute: 1 + 0.5 * (L - 1)^1.1, one decimal: eight hours away pay several
  wins' worth, the accelerator beside x5.

Run from anywhere: python3 tools/make_parameter_table.py
"""

import csv
import pathlib

LEVELS = 1000
HEADER = ["level", "price", "price_next_10", "hp", "payback_minutes", "offline_reward_per_minute", "income"]
OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "MasterData" / "parameter.csv"


def price(level):
    return 5 * round((70 + 40 * (level - 1)) / 5)


def income(level):
    return 60 + 15 * (level - 1)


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
        f"{income(level):.1f}",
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
