#!/usr/bin/env python3
"""Writes the 13 stage files from the course table below.

A stage is drawn here as a list of pieces from the top down: rows of gates, gate floors,
hazards, coins and the goal line. The goal area under the goal line (the bonus gates, the
basin, the goal's end) is not drawn here: it is read from the stage file as it stands and
moved as one piece to the stage's goal line, so its layout stays whatever the file holds.
Only the bonus gates' hit points are set from the table.

usage: tools/make_stages.py [--levels 1-13] [--crowds | --check]
Then tools/check_stages.py plays what it wrote. --check writes nothing and fails when a stage
file differs from what the table makes of it. --crowds writes nothing and prints, for each
stage, the crowd after every row and floor for a player who takes the gate worth the most and
for one who takes the gate that looks the most (x3 looks like +3, /2 like -2), hazards aside.
"""
import argparse
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
STAGES = ROOT / "assets" / "Prefabs" / "Stages"
COURSE = "Prefabs/Course/"
COIN_LIFT = 14        # a row's coin column starts this far above the row
LANES = {3: (-4.8, 0, 4.8), 2: (-3, 3)}
GATE_FIELDS = {"x": ("MultiplicationGateNumber", "x%d"), "/": ("DivisionGateNumber", "div%d"),
               "+": ("AdditionGateNumber", "plus%d"), "-": ("AdditionGateNumber", "minus%d")}


def piece(prefab, name, x, y, **extra):
    return dict({"prefab": COURSE + prefab, "name": name, "position": [x, y, 0]}, **extra)


def gate(text, x, y):
    sign, number = text[0], int(text[1:])
    field, label = GATE_FIELDS[sign]
    value = -number if sign == "-" else number
    return piece("CalculateGate", "Gate_" + label % number, x, y, set={"CalculateGateController": {field: value}})


def row(y, *gates, coins=None):
    """Gates side by side, left to right; `coins` is the lane (0 = left) with a coin column above it."""
    lanes = LANES[len(gates)]
    found = [piece("CoinColumn", "Coins", lanes[coins], y + COIN_LIFT)] if coins is not None else []
    return found + [gate(text, x, y) for text, x in zip(gates, lanes)]


def floor(y, hp):
    return [piece("GateFloor", "GateFloor_%d" % hp, 0, y, set={"GateController": {"gateHP": hp}})]


def saw(x, y):
    return [piece("ChainSaw", "ChainSaw", x, y)]


def pendulum(x, y, swing=2.4):
    return [piece("Pendulum", "Pendulum", x, y, set={"PendulumController": {"swingSpeed": swing}})]


def wall(x, y, width=2, height=4):
    return [piece("EndWall", "EndWall", x, y, scale=[width, height, 3])]


def coins(x, y):
    return [piece("CoinColumn", "Coins", x, y)]


class Stage:
    def __init__(self, idea, goal, bonus, *course):
        self.idea, self.goal, self.bonus = idea, goal, bonus
        self.course = [p for part in course for p in part]


# The bonus gates' hit points run down the ladder; the first is small so that any winning
# crowd breaks it. Rows are 3 gates at x = -4.8, 0, 4.8 or 2 at -3, 3. The last row before the
# goal line has no bad gate, so that a crowd that came through the floors reaches the ladder.
STAGE_TABLE = {
    1: Stage("adding and multiplying", -390, (3, 6, 10),
             coins(0, -4),
             row(-30, "+2", "+3", "x2"),
             row(-68, "x2", "+2", "x3", coins=2),
             row(-108, "+5", "-4", "+3", coins=0),
             floor(-148, 8),
             row(-190, "+4", "-3", "x2", coins=2),
             floor(-232, 8),
             row(-274, "+6", "+4", "x2"),
             floor(-316, 6),
             row(-354, "+5", "+8", "+6")),
    2: Stage("subtraction", -410, (3, 6, 10),
             row(-36, "-1", "+3", "+4", coins=2),
             row(-78, "-2", "x2", "+3", coins=1),
             row(-120, "x2", "-3", "-1", coins=0),
             floor(-162, 8),
             row(-204, "+8", "-4", "-6", coins=0),
             floor(-246, 9),
             row(-290, "-5", "x2", "+1"),
             floor(-334, 8),
             row(-374, "+6", "+5", "+8")),
    3: Stage("the chainsaw", -430, (3, 6, 10),
             row(-28, "+4", "+2", "+3", coins=0),
             saw(-4.8, -48),
             row(-68, "x2", "+1", "x3", coins=2),
             saw(4.8, -90),
             row(-110, "x2", "-4", "+1", coins=0),
             floor(-154, 12),
             saw(0, -178),
             row(-198, "+6", "-3", "+10"),
             floor(-242, 12),
             saw(0, -266),
             row(-286, "x2", "-8", "+1", coins=0),
             floor(-330, 14),
             saw(4.8, -354),
             row(-374, "+8", "+6", "+5")),
    4: Stage("division", -460, (3, 6, 10),
             row(-32, "/2", "+5", "+3", coins=1),
             row(-72, "x2", "+1", "/2", coins=0),
             saw(4.8, -96),
             row(-116, "/2", "x3", "+2", coins=1),
             floor(-160, 20),
             row(-204, "x2", "/3", "+12", coins=0),
             floor(-248, 14),
             saw(4.8, -270),
             row(-290, "+15", "/2", "x2", coins=2),
             floor(-334, 16),
             row(-378, "/2", "-6", "/3"),
             row(-422, "+6", "+10", "+8")),
    5: Stage("end walls", -490, (3, 6, 10),
             row(-30, "+4", "+6", "+3", coins=1),
             wall(-4.8, -52), wall(4.8, -52),
             row(-74, "x2", "+1", "x3", coins=2),
             row(-116, "+10", "-6", "x2", coins=2),
             wall(0, -138),
             floor(-164, 19),
             row(-206, "x2", "+2", "/2", coins=0),
             wall(0, -228),
             floor(-252, 12),
             row(-294, "+15", "/2", "+20", coins=2),
             wall(-4.8, -316),
             floor(-340, 20),
             row(-384, "+10", "-10", "+6"),
             floor(-424, 14),
             row(-458, "+8", "+12", "+10")),
    6: Stage("the pendulum", -520, (3, 5, 7, 10),
             row(-30, "+5", "+6", "+4", coins=1),
             pendulum(4.8, -50),
             row(-72, "x3", "+2", "x2", coins=0),
             pendulum(-4.8, -96),
             row(-116, "x3", "-8", "x2", coins=0),
             floor(-168, 30),
             pendulum(4.8, -184),
             row(-204, "+15", "x3", "/2", coins=1),
             floor(-250, 16),
             pendulum(4.8, -274),
             row(-294, "+30", "-10", "+25", coins=0),
             floor(-340, 29),
             saw(4.8, -364),
             row(-384, "+10", "/2", "-5"),
             floor(-430, 21),
             row(-478, "+10", "+8", "+12")),
    7: Stage("rows of two gates", -550, (3, 10, 15, 20),
             row(-34, "+5", "x2", coins=0),
             row(-76, "x3", "+4", coins=0),
             row(-116, "x3", "-6", "+1", coins=0),
             floor(-156, 22),
             saw(0, -184),
             row(-204, "+20", "x3", coins=1),
             floor(-250, 18),
             pendulum(0, -274, 2.0),
             row(-294, "+30", "/2", "+25", coins=0),
             floor(-340, 26),
             wall(-4.8, -364),
             row(-384, "x2", "-15", coins=0),
             floor(-432, 20),
             row(-480, "+12", "+10"),
             row(-516, "x2", "+6")),
    8: Stage("a gain that looks small", -580, (3, 8, 12, 16),
             row(-32, "+6", "+8", "+5", coins=1),
             row(-70, "x3", "+12", "x2", coins=0),
             saw(4.8, -94),
             row(-114, "+20", "-6", "x3", coins=2),
             floor(-158, 30),
             pendulum(0, -182, 2.0),
             row(-202, "x2", "+25", "/3", coins=0),
             floor(-248, 24),
             saw(4.8, -272),
             row(-292, "/2", "+10", "x3", coins=2),
             floor(-338, 12),
             wall(4.8, -362),
             row(-382, "+20", "-12", "x2", coins=2),
             floor(-428, 31),
             row(-474, "+3", "+25", "+2", coins=1),
             floor(-520, 24),
             row(-550, "+10", "+12", "+10")),
    9: Stage("a slalom of hazards", -610, (3, 12, 18, 24),
             row(-30, "+8", "+5", "+6", coins=0),
             saw(-4.8, -46), saw(4.8, -62),
             row(-82, "x3", "+2", "x2", coins=0),
             saw(4.8, -102), saw(-4.8, -118),
             row(-138, "x3", "-8", "+1", coins=0),
             floor(-182, 14),
             pendulum(4.8, -206, 1.8),
             row(-226, "+20", "x4", "/2", coins=1),
             floor(-270, 18),
             saw(4.8, -292), saw(-4.8, -306),
             row(-326, "x2", "+35", "-10", coins=0),
             floor(-370, 35),
             pendulum(4.8, -394, 1.8),
             row(-414, "+25", "/3", "+5", coins=0),
             floor(-458, 28),
             saw(0, -482),
             row(-502, "x2", "+20", "-15"),
             floor(-546, 22),
             row(-580, "+10", "+12", "+8")),
    10: Stage("walls narrowing the lanes", -640, (3, 16, 24, 32),
              row(-30, "+8", "+6", "+10", coins=2),
              wall(-2.4, -50, 0.8, 12), wall(2.4, -50, 0.8, 12),
              row(-72, "x3", "+4", "x2", coins=0),
              wall(-4.8, -94),
              row(-114, "+18", "-10", "x3", coins=2),
              floor(-158, 22),
              wall(4.8, -180),
              row(-200, "+5", "+30", "/2", coins=1),
              floor(-244, 30),
              wall(-2.4, -268, 0.8, 12), wall(2.4, -268, 0.8, 12),
              row(-290, "+40", "/2", "x3", coins=2),
              floor(-334, 40),
              wall(4.8, -356),
              row(-376, "+5", "-20", "+1", coins=0),
              floor(-422, 10),
              saw(4.8, -446),
              row(-466, "x2", "+15", "/2", coins=0),
              floor(-512, 14),
              wall(-2.4, -536, 0.8, 12), wall(2.4, -536, 0.8, 12),
              row(-560, "+12", "+10", "+8"),
              row(-604, "+5", "+2", "+6")),
    11: Stage("big numbers that lie", -670, (4, 12, 14, 19, 24),
              row(-32, "+10", "+6", "+8", coins=0),
              row(-72, "x3", "+20", "x2", coins=0),
              saw(4.8, -96),
              row(-116, "x3", "-10", "+20", coins=0),
              floor(-166, 40),
              pendulum(0, -184, 1.6),
              row(-204, "/2", "+40", "x3", coins=2),
              floor(-250, 40),
              saw(-4.8, -274),
              row(-294, "-20", "+15", "x2", coins=2),
              floor(-340, 15),
              pendulum(4.8, -364, 1.6),
              row(-384, "x2", "/2", "+30", coins=0),
              floor(-430, 29),
              row(-476, "+25", "+2", "+10", coins=0),
              floor(-522, 55),
              saw(4.8, -546),
              row(-566, "+10", "+12", "+15"),
              row(-620, "+2", "+8", "+10")),
    12: Stage("fast pendulums", -700, (4, 8, 10, 13, 17),
              row(-30, "+10", "+8", "+6", coins=0),
              pendulum(-4.8, -50, 1.2),
              row(-72, "x4", "+2", "x2", coins=0),
              pendulum(4.8, -96, 1.4),
              row(-116, "+25", "-12", "x3", coins=2),
              floor(-172, 58),
              pendulum(0, -184, 1.4),
              row(-204, "x3", "+40", "/3", coins=0),
              floor(-250, 36),
              pendulum(4.8, -274, 1.2),
              row(-294, "+50", "+20", "-25", coins=0),
              floor(-340, 50),
              pendulum(-4.8, -364, 1.2),
              row(-384, "+10", "x3", "+4", coins=1),
              floor(-430, 18),
              pendulum(0, -454, 1.2),
              row(-474, "+2", "+20", "/2", coins=1),
              floor(-520, 20),
              saw(4.8, -544),
              row(-564, "+10", "+12", "+15", coins=2),
              pendulum(0, -590, 1.2),
              row(-630, "+2", "+10", "+8", coins=1)),
    13: Stage("everything at once", -730, (4, 26, 31, 41, 51),
              row(-30, "+12", "+8", "+10", coins=0),
              saw(-4.8, -50),
              row(-72, "x3", "+2", "x4", coins=2),
              saw(4.8, -96),
              row(-116, "+30", "-15", "x3", coins=2),
              floor(-152, 52),
              pendulum(0, -184, 1.4),
              row(-204, "x4", "+45", "/2", coins=0),
              floor(-250, 46),
              wall(0, -274), saw(4.8, -274),
              row(-294, "+2", "+50", "-30", coins=1),
              floor(-340, 51),
              pendulum(4.8, -364, 1.4),
              row(-384, "+40", "/3", "+10", coins=0),
              floor(-430, 40),
              wall(-2.4, -454, 0.8, 12), wall(2.4, -454, 0.8, 12),
              row(-476, "/2", "+15", "+2", coins=1),
              floor(-520, 35),
              saw(4.8, -544),
              row(-564, "+3", "+25", "+2", coins=1),
              floor(-610, 25),
              pendulum(0, -634, 1.2),
              row(-654, "+10", "+15", "+12", coins=1),
              row(-694, "+2", "+8", "+10", coins=2)),
}


# --- Crowds on paper -------------------------------------------------------------------------

def worth(text, crowd):
    sign, number = text[0], int(text[1:])
    return {"x": crowd * number, "/": crowd // number, "+": crowd + number, "-": max(crowd - number, 0)}[sign]


def looks(text, crowd):
    return crowd + (int(text[1:]) if text[0] in "x+" else -int(text[1:]))


def crowd_line(stage, judge):
    """The crowd down the course for a player who picks each row's gate by `judge`."""
    crowd, steps, y = 1, [], None
    for p in sorted(stage.course, key=lambda p: -p["position"][1]):
        if p["prefab"].endswith("CalculateGate"):
            if p["position"][1] == y:
                continue
            y = p["position"][1]
            row_gates = [g for g in stage.course if g["prefab"].endswith("CalculateGate") and g["position"][1] == y]
            texts = [gate_text(g) for g in row_gates]
            crowd = worth(max(texts, key=lambda t: judge(t, crowd)), crowd)
            steps.append(str(crowd))
        elif p["prefab"].endswith("GateFloor"):
            crowd -= p["set"]["GateController"]["gateHP"]
            steps.append("[%d]" % crowd)
            if crowd <= 0:
                return " ".join(steps) + " lost"
    broken = 0
    for hp in stage.bonus:
        if crowd < hp:
            break
        crowd, broken = crowd - hp, broken + 1
    return " ".join(steps) + " bonus %d" % broken


def gate_text(g):
    """What a gate piece of the table shows: "x3", "/2", "+4", "-5"."""
    (field, value), = g["set"]["CalculateGateController"].items()
    sign = {"MultiplicationGateNumber": "x", "DivisionGateNumber": "/"}.get(field, "+" if value > 0 else "-")
    return sign + str(abs(value))


# --- Writing -------------------------------------------------------------------------------

def goal_area(level, old):
    """The pieces of the old file from its goal line down, and the goal line's height."""
    children = old["children"]
    start = next((i for i, c in enumerate(children) if c.get("prefab") == COURSE + "Goal"), None)
    if start is None:
        raise SystemExit("Stage_%d.json: no %sGoal piece to keep the goal area from" % (level, COURSE))
    return children[start:], children[start]["position"][1]


def set_bonus(level, area, hit_points):
    """Sets the bonus gates' hit points in ladder order, keeping names that tell them in step."""
    ladder = [g for node in area if node.get("tag") == "GoalParent"
              for group in node.get("children", []) for g in group.get("children", [])]
    if len(ladder) != len(hit_points):
        raise SystemExit("Stage_%d.json: the goal area has %d bonus gates, the table gives %d hit points"
                         % (level, len(ladder), len(hit_points)))
    for gate_node, hp in zip(ladder, hit_points):
        gate_node.setdefault("set", {}).setdefault("GateController", {})["gateHP"] = hp
        if re.fullmatch(r"BonusGate_x\d+", gate_node.get("name", "")):
            gate_node["name"] = "BonusGate_x%d" % hp


def text(node, indent):
    """A node on one line, or over several when it has children, as the stage files are written."""
    pad = " " * indent
    if "children" not in node:
        return pad + json.dumps(node, separators=(", ", ": "))
    head = json.dumps({k: v for k, v in node.items() if k != "children"}, separators=(", ", ": "))[:-1]
    inner = ",\n".join(text(child, indent + 2) for child in node["children"])
    return "%s%s, \"children\": [\n%s\n%s]}" % (pad, head, inner, pad)


def stage_text(level, stage, old):
    """The stage file for the table's stage, with the goal area of the file as it was."""
    area, old_goal = goal_area(level, json.loads(old))
    for node in area:
        node["position"][1] = round(node["position"][1] - old_goal + stage.goal, 3)
    set_bonus(level, area, stage.bonus)
    body = ",\n".join(text(child, 4) for child in stage.course + area)
    return '{\n  "name": "Stage_%d",\n  "children": [\n%s\n  ]\n}\n' % (level, body)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--levels", default="1-13")
    parser.add_argument("--crowds", action="store_true", help="print the crowds on paper, write nothing")
    parser.add_argument("--check", action="store_true", help="fail when a stage file is not what the table makes")
    args = parser.parse_args()
    first, last = map(int, args.levels.split("-"))
    stale = []
    for level in range(first, last + 1):
        stage, path = STAGE_TABLE[level], STAGES / ("Stage_%d.json" % level)
        if args.crowds:
            print("%2d %-24s by worth: %s\n%27s by looks: %s" % (level, stage.idea, crowd_line(stage, worth), "",
                                                                  crowd_line(stage, looks)))
            continue
        old = path.read_text()
        new = stage_text(level, stage, old)
        if args.check and new != old:
            stale.append("%s differs from the table in tools/make_stages.py; run it and play the stage again"
                         % path.relative_to(ROOT))
        elif not args.check:
            path.write_text(new)
    for line in stale:
        print(line, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
