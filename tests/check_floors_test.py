#!/usr/bin/env python3
"""scripts/check-floors passes a tree whose includes keep to their floors and fails each kind of
include that reaches up."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parent.parent / "scripts" / "check-floors"

# A tree that keeps to its floors: each file, and what it includes.
GOOD = {
    "engine/core/World.h": '#include "engine/core/Object.h"\n#include <vector>\n',
    "engine/scene/Camera.h": '#include "engine/core/World.h"\n#include "Local.h"\n',
    "engine/platform/gl/Renderer.cpp": '#include "engine/scene/Camera.h"\n#include <SDL.h>\n',
    "game/controller/Crowd.cpp": '#include "engine/scene/Camera.h"\n#include "game/model/Player.h"\n',
    "app/Main.cpp": '#include "engine/platform/gl/Renderer.h"\n#include "game/controller/Crowd.h"\n',
}
# One bad line added to the good tree, and the words its report must hold.
BAD = [
    ("engine/core/World.cpp", '#include "engine/scene/Camera.h"\n', "engine/core/World.cpp:1"),
    ("engine/prefs/Store.cpp", '#include "engine/rx/Subject.h"\n', "engine/prefs/Store.cpp:1"),
    ("engine/ui/Button.cpp", '#include "engine/physics/Collider.h"\n', "engine/ui/Button.cpp:1"),
    ("engine/scene/Mesh.cpp", '#include "engine/platform/gl/Renderer.h"\n', "engine/scene/Mesh.cpp:1"),
    ("engine/physics/Body.cpp", '#include "game/model/Player.h"\n', "engine/physics/Body.cpp:1"),
    ("game/ui/Dialog.cpp", '#include "app/Main.h"\n', "game/ui/Dialog.cpp:1"),
    ("game/ui/Window.cpp", '#include "engine/platform/sdl/Window.h"\n', "game/ui/Window.cpp:1"),
    ("game/ui/Screen.cpp", "#include <SDL.h>\n", "only engine/platform/"),
]


def run_check(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), "--root", str(root)], capture_output=True, text=True)
        return done.returncode, done.stderr


def main():
    failures = []
    code, report = run_check(GOOD)
    if code != 0:
        failures.append(f"the good tree fails:\n{report}")
    for name, line, expected in BAD:
        code, report = run_check({**GOOD, name: line})
        if code == 0 or expected not in report:
            failures.append(f"{name} with {line.strip()!r}: exit {code}, report:\n{report}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
