#!/usr/bin/env python3
"""Frame times of the game window: the bot plays level 1, then level 13, each in a fresh data
folder with --seed 7, and the median `frame_ms` of the frames the run is in play (IS_PLAYING)
is printed for each, with their ratio. Each window is closed once its run has ended. Run it on
a display, e.g. on the cores the CI's timing runs leave free:

    xvfb-run -a taskset -c 2-14 python3 tools/window_frame_times.py [BUILD_DIR] [--levels 1,13]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUN_SECONDS = 300


def played_frame_times(binary, level):
    with tempfile.TemporaryDirectory() as folder:
        trace = os.path.join(folder, "trace.jsonl")
        command = [binary, "--autoplay", "--levels", f"{level}-{level}", "--seed", "7", "--data-dir", folder,
                   "--trace", trace]
        game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times, ended, deadline = [], False, time.monotonic() + RUN_SECONDS
        try:
            with open_when_made(trace, deadline) as lines:
                while not ended and time.monotonic() < deadline and game.poll() is None:
                    line = lines.readline()
                    if not line.endswith("\n"):
                        time.sleep(0.05)
                        lines.seek(lines.tell() - len(line))
                        continue
                    frame = json.loads(line)
                    if frame.get("IS_PLAYING"):
                        times.append(frame["frame_ms"])
                    ended = frame.get("IS_GAMEOVER", False) and bool(times)
        finally:
            game.terminate()
            game.wait()
        if not ended:
            sys.exit(f"level {level}: the run did not end within {RUN_SECONDS} s")
        return times


def open_when_made(path, deadline):
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            sys.exit(f"no trace at {path}")
        time.sleep(0.1)
    return open(path, encoding="utf-8")


def main():
    args = sys.argv[1:]
    levels = [1, 13]
    if "--levels" in args:
        at = args.index("--levels")
        levels = [int(n) for n in args[at + 1].split(",")]
        del args[at:at + 2]
    build = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build")
    medians = {}
    for level in levels:
        times = played_frame_times(os.path.join(build, "gatefall"), level)
        medians[level] = statistics.median(times)
        print(f"level {level:3}: median frame_ms {medians[level]:7.2f} over {len(times)} playing frames "
              f"(90th percentile {statistics.quantiles(times, n=10)[-1]:.2f})")
    first, last = levels[0], levels[-1]
    print(f"level {last} / level {first}: {medians[last] / medians[first]:.2f}x")


if __name__ == "__main__":
    main()
