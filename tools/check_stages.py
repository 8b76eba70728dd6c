#!/usr/bin/env python3
"""Checks the 13 stages as a progression and prints the table a designer reads the curve from.

Every stage is read from its file (no seams between gates, floors as wide as the crowd, a fair
opening, a goal basin under the bonus gates) and played headless from a fresh profile with no
upgrades: by the expert bot and the casual bot once per seed, and once by a player who taps and
never steers. The check fails when
  - the expert loses a first try, wins with a payout of 0, or a run of it lasts outside 20-40 s;
  - the expert's median runs of the shortest and the longest level lie less than 15 s apart;
  - two levels in a row meet their first gate floor at the same frame (the expert, seed 1);
  - the casual bot wins less than 90 % of the runs of levels 1-3, or outside 40-70 % of 11-13,
    or wins more of a later band of levels than of the one before it;
  - fewer than 90 % of the casual bot's wins break a bonus gate;
  - the player who never steers wins, or loses before the third row of gates;
  - a stage breaks a rule of its file (see docs/stages.md).

usage: tools/check_stages.py [--binary build/gatefall] [--seeds 20] [--levels 1-13] [--jobs N]
Exit status 0 when every rule holds, 1 otherwise.
"""
import argparse
import concurrent.futures
import json
import math
import os
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The game finds its assets the same way.
ASSETS = pathlib.Path(os.environ.get("GATEFALL_ASSETS") or ROOT / "assets")
STAGES = 13
FRAMES_PER_SECOND = 60
RUN_SECONDS = (20.0, 40.0)
CASUAL_WINS_EARLY = 0.9          # at least, over levels 1-3
CASUAL_WINS_LATE = (0.4, 0.7)    # over levels 11-13
EARLY_LEVELS, LATE_LEVELS = range(1, 4), range(11, 14)
# The casual bot's wins may not rise from one band of levels to the next.
BANDS = (EARLY_LEVELS, range(4, 8), range(8, 11), LATE_LEVELS)
CASUAL_BONUS_SHARE = 0.9         # of the casual wins, at least this many break a bonus gate
RUN_SPAN_SECONDS = 15.0          # between the medians of the shortest and the longest level
CROWD_REACH = 10.0    # humans spread up to 4 units beside a player steered within +-6
OPENING_DEPTH = 27.0  # how far the ball falls in its first 1.3 s: nothing lethal above it
SWING = math.radians(45)  # a pendulum swings this far to either side of its hinge
ROW_HEIGHT = 1.0      # gates this close in height form one row
START_TAP = "3 began 540 1100\n4 ended 540 1100\n"
LINE = re.compile(r"level=(?P<level>\d+) try=\d+ stage=\S+ result=(?P<result>won|lost) humans_max=(?P<crowd>\d+) "
                  r"coins=\d+ goal_gates=(?P<gates>\d+) frames=\d+ paid=(?P<paid>-?\d+) play_frames=(?P<play>\d+) "
                  r"end_y=(?P<end_y>-?[\d.]+) money=-?\d+ bought=\d+")


# --- The stage file ------------------------------------------------------------------------

def load(path):
    with open(ASSETS / (path + ".json")) as f:
        return json.load(f)


class Piece:
    """One collider of the course in world units: its tag, its box, its numbers, and the tags of
    the objects above it in the stage (nearest first)."""

    def __init__(self, name, tag, box, fields, ancestors):
        self.name = name
        self.tag = tag
        self.left, self.right, self.bottom, self.top = box
        self.fields = fields
        self.ancestors = ancestors

    @property
    def x(self):
        return (self.left + self.right) / 2

    @property
    def y(self):
        return (self.bottom + self.top) / 2


def collider_box(components, position, scale):
    """The world box of a node's box or sphere collider, or None; course pieces stand upright."""
    for c in components:
        if c["type"] == "BoxCollider":
            half = [s * abs(k) / 2 for s, k in zip(c.get("size", [1, 1, 1]), scale)]
        elif c["type"] == "SphereCollider":
            half = [c.get("radius", 0.5) * max(abs(k) for k in scale)] * 3
        else:
            continue
        centre = [p + o * k for p, o, k in zip(position, c.get("center", [0, 0, 0]), scale)]
        return centre[0] - half[0], centre[0] + half[0], centre[1] - half[1], centre[1] + half[1]
    return None


def pieces(node, position=(0, 0, 0), scale=(1, 1, 1), ancestors=()):
    """Every collider under a node; a prefab copy is its prefab with the copy's changes."""
    local = node.get("position", [0, 0, 0])
    here = [p + l * k for p, l, k in zip(position, local, scale)]
    if "prefab" in node:
        base = load(node["prefab"])
        fields = {c["type"]: dict(c) for c in base.get("components", [])}
        for component, values in node.get("set", {}).items():
            fields.setdefault(component, {}).update(values)
        own = [p * k for p, k in zip(node.get("scale", base.get("scale", [1, 1, 1])), scale)]
        tag = node.get("tag", base.get("tag", "Untagged"))
        name = node.get("name", base.get("name", "?"))
        components, children = base.get("components", []), base.get("children", [])
    else:
        fields = {c["type"]: c for c in node.get("components", [])}
        own = [p * k for p, k in zip(node.get("scale", [1, 1, 1]), scale)]
        tag = node.get("tag", "Untagged")
        name = node.get("name", "?")
        components, children = node.get("components", []), node.get("children", [])
    box = collider_box(components, here, own)
    found = [Piece(name, tag, box, fields, ancestors)] if box else []
    for child in children:
        found += pieces(child, here, own, (tag,) + ancestors)
    return found


def gate_number(gate):
    """The sign and number an arithmetic gate shows, as the game decides its kind."""
    g = gate.fields.get("CalculateGateController", {})
    m, d, a = g.get("MultiplicationGateNumber", 0), g.get("DivisionGateNumber", 0), g.get("AdditionGateNumber", 1)
    if m >= 1:
        return "x", m
    if d >= 1:
        return "/", d
    return ("+", a) if a >= 1 else ("-", max(-a, 1))


def lethal(piece):
    """What can end a run of one human: a hazard, an end wall, a gate that takes humans away."""
    if piece.tag in ("ChainSaw", "Pendulum", "EndWall"):
        return True
    return piece.tag == "CalculateGate" and gate_number(piece)[0] in "-/"


def pendulum_reach(piece):
    """The box a pendulum's bob sweeps: its collider hangs below the hinge, the piece's position."""
    arm = abs(piece.fields.get("SphereCollider", {}).get("center", [0, -4.3, 0])[1])
    radius = (piece.right - piece.left) / 2
    hinge_x, hinge_y = piece.x, piece.y + arm
    reach = arm * math.sin(SWING) + radius
    return hinge_x - reach, hinge_x + reach, piece.bottom, hinge_y - arm * math.cos(SWING) + radius


def rows_of(course):
    """The rows of arithmetic gates, top first, each a list of gates from left to right."""
    rows = []
    for gate in sorted((p for p in course if p.tag == "CalculateGate"), key=lambda p: -p.top):
        if rows and abs(rows[-1][0].top - gate.top) <= ROW_HEIGHT:
            rows[-1].append(gate)
        else:
            rows.append([gate])
    return [sorted(row, key=lambda g: g.left) for row in rows]


def ball_width():
    """The width of the player object's sphere in the game scene."""
    def find(node):
        if node.get("tag") == "Player":
            return next(2 * c["radius"] for c in node["components"] if c["type"] == "SphereCollider")
        return next((w for w in map(find, node.get("children", [])) if w), None)
    return next(w for w in map(find, load("Scenes/MainScene")["objects"]) if w)


def file_problems(level, ball):
    """What is wrong with a stage's file, one line per fault."""
    course = pieces(load("Prefabs/Stages/Stage_%d" % level))
    for p in course:
        if p.tag == "Pendulum":
            p.left, p.right, p.bottom, p.top = pendulum_reach(p)
    problems = []
    rows = rows_of(course)
    for row in rows:
        for a, b in zip(row, row[1:]):
            if b.left - a.right <= ball:
                problems.append("a seam between %s and %s at height %g: %.2f apart, the ball is %.2f wide"
                                % (a.name, b.name, a.top, b.left - a.right, ball))
    for floor in (p for p in course if p.tag == "Gate"):
        if floor.left > -CROWD_REACH or floor.right < CROWD_REACH:
            problems.append("%s at height %g spans %g to %g; the crowd reaches %g to %g"
                            % (floor.name, floor.y, floor.left, floor.right, -CROWD_REACH, CROWD_REACH))
    for p in course:
        if lethal(p) and p.top > -OPENING_DEPTH:
            problems.append("%s at height %g is lethal within the first 1.3 s of fall (above %g)"
                            % (p.name, p.top, -OPENING_DEPTH))
    if level in EARLY_LEVELS and len(rows) >= 2:
        for gate in rows[0] + rows[1]:
            if lethal(gate) and gate.left - ball / 2 < 0 < gate.right + ball / 2:
                problems.append("%s takes humans in the centre lane of the first two rows" % gate.name)
    bonus = [p for p in course if p.tag == "Gate" and p.ancestors[1:2] == ("GoalParent",)]
    ends = [p for p in course if p.tag in ("GoalBlock", "GoalEnd")]
    if not bonus:
        problems.append("no bonus gate under \"GoalParent\"")
    elif not any(e.top < min(b.bottom for b in bonus) and e.left <= -CROWD_REACH and e.right >= CROWD_REACH
                 for e in ends):
        problems.append("no goal basin as wide as the crowd under the last bonus gate")
    return course, rows, problems


# --- Playing -------------------------------------------------------------------------------

def first_floor_frame(trace):
    """The frame of the run, counted from the tap, on which the ball first rests on a gate floor."""
    start = None
    for line in trace.splitlines():
        frame = json.loads(line)
        if start is None and frame["IS_PLAYING"]:
            start = frame["frame"]
        if start is not None and frame["IS_COLIDING_GATE"]:
            return frame["frame"] - start
    return None


def play(binary, level, arguments, traced=False):
    """The first run of a level from a fresh profile, as a dict, or the program's complaint;
    with `traced`, also the frame of its first floor contact."""
    with tempfile.TemporaryDirectory(prefix="gatefall-stages-") as data:
        script = pathlib.Path(data) / "start.txt"
        script.write_text(START_TAP)
        trace = pathlib.Path(data) / "trace.jsonl"
        arguments = [a.replace("{start}", str(script)) for a in arguments] + (["--trace", str(trace)] if traced else [])
        done = subprocess.run([binary, "--headless", "--autoplay", "--levels", "%d-%d" % (level, level),
                               "--tries", "1", "--data-dir", data] + arguments,
                              capture_output=True, text=True, timeout=600)
        first_floor = first_floor_frame(trace.read_text()) if traced and trace.exists() else None
    runs = [m.groupdict() for m in map(LINE.fullmatch, done.stdout.splitlines()) if m]
    if done.returncode != 0 or not runs:
        return "gatefall %s exited with %d:\n%s" % (" ".join(arguments), done.returncode, done.stderr.strip())
    run = runs[0]
    return {"won": run["result"] == "won", "crowd": int(run["crowd"]), "paid": int(run["paid"]),
            "gates": int(run["gates"]), "seconds": int(run["play"]) / FRAMES_PER_SECOND,
            "end_y": float(run["end_y"]), "first_floor": first_floor}


def spread(values, form="%g"):
    if not values:
        return "-"
    low, mid, high = min(values), statistics.median(values), max(values)
    return (form % low) if low == high else "%s-%s-%s" % (form % low, form % mid, form % high)


def pace_problems(levels, runs):
    """The run lengths spread over the levels, and every level meets its first floor at its own frame."""
    problems = []
    medians = {level: statistics.median(r["seconds"] for r in runs(level, "expert"))
               for level in levels if runs(level, "expert")}
    if len(medians) == STAGES and max(medians.values()) - min(medians.values()) < RUN_SPAN_SECONDS:
        problems.append("the expert's median runs span %.1f-%.1f s, less than %g s apart"
                        % (min(medians.values()), max(medians.values()), RUN_SPAN_SECONDS))
    first = {level: next((r["first_floor"] for r in runs(level, "expert") if r["first_floor"] is not None), None)
             for level in levels}
    for level in levels:
        if level - 1 in first and first[level] is not None and first[level] == first[level - 1]:
            problems.append("levels %d and %d both meet their first gate floor at frame %d"
                            % (level - 1, level, first[level]))
    return problems


def casual_problems(levels, runs):
    """The casual bot's wins: many early, fewer later, a band late, and wins that pay."""
    def share(which):
        played = [r for level in which if level in levels for r in runs(level, "casual")]
        return (sum(r["won"] for r in played) / len(played)) if played else None

    problems = []
    early, late = share(EARLY_LEVELS), share(LATE_LEVELS)
    if early is not None and early < CASUAL_WINS_EARLY:
        problems.append("the casual bot wins %.0f %% of levels 1-3, less than %.0f %%" % (100 * early, 100 * CASUAL_WINS_EARLY))
    if late is not None and not CASUAL_WINS_LATE[0] <= late <= CASUAL_WINS_LATE[1]:
        problems.append("the casual bot wins %.0f %% of levels 11-13, not %.0f-%.0f %%"
                        % (100 * late, *(100 * w for w in CASUAL_WINS_LATE)))
    shares = [(band, share(band)) for band in BANDS if all(level in levels for level in band)]
    for (before, was), (after, now) in zip(shares, shares[1:]):
        if now > was:
            problems.append("the casual bot wins more of levels %d-%d (%.0f %%) than of levels %d-%d (%.0f %%)"
                            % (after[0], after[-1], 100 * now, before[0], before[-1], 100 * was))
    won = [r for level in levels for r in runs(level, "casual") if r["won"]]
    paying = sum(r["gates"] > 0 for r in won)
    if won and paying < CASUAL_BONUS_SHARE * len(won):
        problems.append("%d of the casual bot's %d wins break a bonus gate, less than %.0f %%"
                        % (paying, len(won), 100 * CASUAL_BONUS_SHARE))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=str(ROOT / "build" / "gatefall"))
    parser.add_argument("--seeds", type=int, default=20, help="seeds 1 to N, one fresh profile each")
    parser.add_argument("--levels", default="1-%d" % STAGES, help="A-B: the levels to check")
    parser.add_argument("--jobs", type=int, default=max(1, min(6, (os.cpu_count() or 2) // 2)))
    args = parser.parse_args()
    first, last = map(int, args.levels.split("-"))
    levels = range(first, last + 1)

    failures = []
    ball = ball_width()
    rows = {}
    for level in levels:
        _, rows[level], problems = file_problems(level, ball)
        failures += ["stage %d: %s" % (level, p) for p in problems]

    bots = {"expert": ["--skill", "expert"], "casual": ["--skill", "casual"]}
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for level in levels:
            jobs[level, "still", 1] = pool.submit(play, args.binary, level, ["--input", "{start}", "--seed", "1"])
            for bot, options in bots.items():
                for seed in range(1, args.seeds + 1):
                    jobs[level, bot, seed] = pool.submit(play, args.binary, level, options + ["--seed", str(seed)],
                                                         bot == "expert" and seed == 1)
    results = {key: job.result() for key, job in jobs.items()}
    for key, run in results.items():
        if isinstance(run, str):
            failures.append("level %d, %s, seed %d: %s" % (key + (run,)))

    def seeded(level, bot):
        return [(s, r) for (l, b, s), r in sorted(results.items()) if l == level and b == bot and isinstance(r, dict)]

    def runs(level, bot):
        return [r for _, r in seeded(level, bot)]

    print("level  bot      wins    run seconds       crowd peak     payout (won runs)   bonus   first floor  lost at")
    for level in levels:
        for bot in ("expert", "casual", "still"):
            played = runs(level, bot)
            won = [r for r in played if r["won"]]
            floors = [r["first_floor"] for r in played if r["first_floor"] is not None]
            print("%5d  %-7s %2d/%-2d   %-17s %-14s %-19s %-7s %-12s %s" % (
                level, bot, len(won), len(played), spread([round(r["seconds"], 1) for r in played], "%.1f"),
                spread([r["crowd"] for r in played]), spread([r["paid"] for r in won]),
                "%d/%d" % (sum(r["gates"] > 0 for r in won), len(won)) if won else "-",
                floors[0] if floors else "-", spread([round(r["end_y"]) for r in played if not r["won"]])))
        expert = seeded(level, "expert")
        short_or_long = [(s, r) for s, r in expert if not RUN_SECONDS[0] <= r["seconds"] <= RUN_SECONDS[1]]
        for rule, broken in (("lost", [s for s, r in expert if not r["won"]]),
                             ("won and was paid 0", [s for s, r in expert if r["won"] and r["paid"] <= 0]),
                             ("played runs of %s s, not %g-%g s" % (spread([r["seconds"] for _, r in short_or_long], "%.1f"),
                                                                   *RUN_SECONDS), [s for s, _ in short_or_long])):
            if broken:
                failures.append("level %d: the expert %s with seed%s %s"
                                % (level, rule, "s" if len(broken) > 1 else "", ", ".join(map(str, broken))))
        for run in runs(level, "still"):
            third = rows[level][2][0].top if len(rows[level]) >= 3 else None
            if run["won"]:
                failures.append("level %d: a player who never steers wins" % level)
            elif third is None or run["end_y"] > third + ROW_HEIGHT:
                failures.append("level %d: a player who never steers loses at height %.1f, before the third row of "
                                "gates%s" % (level, run["end_y"], " (at %g)" % third if third is not None else ""))
    failures += pace_problems(levels, runs)
    failures += casual_problems(levels, runs)
    for line in failures:
        print(line, file=sys.stderr)
    print("every stage keeps the rules" if not failures else "the stage check failed: %d fault(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
