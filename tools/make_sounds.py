#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Sounds/ as 16-bit mono WAV files.

Everything is made here from oscillators, envelopes and filtered noise, in C major
(mostly its pentatonic notes, so any two effects sound well together). Each effect
starts from silence within a few milliseconds and ends in silence, so none clicks;
the levels are normalised so nothing clips. The random numbers are seeded: running
the script again writes the same files.

    python3 tools/make_sounds.py [output folder]
    python3 tools/make_sounds.py --levels [folder]   prints peak, RMS and attack of each file
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


def note(name):
    """'C5' -> frequency in Hz (A4 = 440)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    return 440.0 * 2.0 ** ((steps[name[0]] + 12 * (int(name[1:]) - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(into, sound, at=0.0, gain=1.0):
    """Adds `sound` into `into` from `at` seconds on, growing `into` when needed."""
    start = int(at * RATE)
    if len(into) < start + len(sound):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += v * gain
    return into


def envelope(i, attack, decay):
    """A fast linear attack, then an exponential decay with time constant `decay`."""
    t = i / RATE
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def bell(freq, seconds, decay=0.25, attack=0.003, partials=((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))):
    """A struck tone: harmonic partials, the higher ones dying faster."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        v = 0.0
        for mult, amp in partials:
            v += amp * math.sin(TAU * freq * mult * t) * math.exp(-t * (mult - 1) * 3.0)
        out.append(v * envelope(i, attack, decay))
    return out


def pluck(freq, seconds, decay=0.18, attack=0.004, brightness=0.5):
    """A soft plucked string: a few odd and even harmonics over a quick decay."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        v = math.sin(TAU * freq * t) + brightness * 0.5 * math.sin(TAU * 2 * freq * t) * math.exp(-t * 8)
        v += brightness * 0.2 * math.sin(TAU * 3 * freq * t) * math.exp(-t * 14)
        out.append(v * envelope(i, attack, decay))
    return out


def pad(freqs, seconds, attack=0.4, release=0.5, detune=0.004):
    """A slow chord of slightly detuned sines."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for f in freqs:
        for d in (1.0 - detune, 1.0 + detune):
            phase = random.random() * TAU
            for i in range(n):
                t = i / RATE
                out[i] += math.sin(TAU * f * d * t + phase)
    for i in range(n):
        t = i / RATE
        out[i] *= min(1.0, t / attack, (seconds - t) / release) / (2 * len(freqs))
    return out


def sweep(f0, f1, seconds, decay, attack=0.002):
    """A sine gliding exponentially from f0 to f1."""
    out, phase = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        f = f0 * (f1 / f0) ** (i / n)
        phase += TAU * f / RATE
        out.append(math.sin(phase) * envelope(i, attack, decay))
    return out


def noise(seconds, cutoff0, cutoff1, decay, attack=0.002, resonance=0.7):
    """Band-passed noise whose centre glides from cutoff0 to cutoff1 (a state-variable filter)."""
    out, low, band = [], 0.0, 0.0
    n = int(seconds * RATE)
    for i in range(n):
        # Above a fifth of the rate this filter is no longer stable.
        cutoff = min(cutoff0 * (cutoff1 / cutoff0) ** (i / n), RATE * 0.2)
        f = 2.0 * math.sin(math.pi * cutoff / RATE)
        high = random.uniform(-1.0, 1.0) - low - resonance * band
        band += f * high
        low += f * band
        out.append(band * envelope(i, attack, decay))
    return out


def finish(sound, peak=0.7, fade=0.01):
    """Normalises to `peak`, and fades the last `fade` seconds out so the end is silent."""
    top = max(abs(v) for v in sound) or 1.0
    n = len(sound)
    fade_n = min(n, int(fade * RATE))
    out = []
    for i, v in enumerate(sound):
        g = min(1.0, (n - 1 - i) / fade_n) if fade_n else 1.0
        out.append(v / top * peak * g)
    return out


# --- The effects --------------------------------------------------------------------

def gate_gain():
    # C5 chime; the game raises it along the pentatonic scale as the gain grows.
    s = bell(note("C5"), 0.5, decay=0.16)
    mix(s, bell(note("C6"), 0.3, decay=0.08), 0.0, 0.25)
    return finish(s, 0.7)


def gate_loss():
    # A soft low tone that sags a little: the crowd shrinks.
    s = sweep(note("E3"), note("C3"), 0.38, decay=0.14, attack=0.008)
    mix(s, sweep(note("E4"), note("C4"), 0.38, decay=0.07, attack=0.008), 0.0, 0.25)
    return finish(s, 0.65)


def human_death():
    # A small bubble pop: a falling blip over a puff of noise.
    s = sweep(900.0, 260.0, 0.09, decay=0.022, attack=0.0015)
    mix(s, noise(0.04, 2500.0, 900.0, decay=0.008), 0.0, 0.35)
    return finish(s, 0.6)


def floor_hit():
    # The ball lands on a gate floor: a padded thud.
    s = sweep(160.0, 70.0, 0.16, decay=0.045, attack=0.002)
    mix(s, noise(0.06, 600.0, 200.0, decay=0.015), 0.0, 0.5)
    return finish(s, 0.7)


def floor_break():
    # The floor gives way: a crunch of many small grains over a low boom.
    s = sweep(110.0, 45.0, 0.45, decay=0.12, attack=0.003)
    mix(s, noise(0.35, 1800.0, 300.0, decay=0.09, resonance=0.5), 0.0, 0.9)
    for _ in range(14):
        mix(s, noise(0.03, random.uniform(1200.0, 3000.0), 600.0, decay=0.008), random.uniform(0.0, 0.22), 0.35)
    return finish(s, 0.7)


def bonus_break():
    # A bonus gate: the crunch, with a bright rising triad on top.
    s = floor_break()
    for k, n in enumerate(("C6", "E6", "G6")):
        mix(s, bell(note(n), 0.35, decay=0.1), 0.03 + 0.05 * k, 0.45)
    return finish(s, 0.7)


def coin():
    s = bell(note("G6"), 0.08, decay=0.05, partials=((1, 1.0), (2, 0.2)))
    mix(s, bell(note("C7"), 0.3, decay=0.09, partials=((1, 1.0), (2, 0.2))), 0.065)
    return finish(s, 0.6)


def confetti():
    # A party popper: a puff of air, then a sprinkle of tiny high notes.
    s = noise(0.12, 3000.0, 1200.0, decay=0.03, resonance=0.9)
    for _ in range(12):
        n = random.choice(("C7", "D7", "E7", "G7", "A7"))
        mix(s, bell(note(n), 0.12, decay=0.03, partials=((1, 1.0),)), random.uniform(0.04, 0.5), 0.35)
    return finish(s, 0.6)


def button_tap():
    s = sweep(note("G6"), note("D6"), 0.05, decay=0.012, attack=0.001)
    return finish(s, 0.55, fade=0.005)


def upgrade():
    # A quick rising arpeggio.
    s = []
    for k, n in enumerate(("C5", "E5", "G5", "C6")):
        mix(s, bell(note(n), 0.35 if k == 3 else 0.2, decay=0.12 if k == 3 else 0.06), 0.06 * k)
    return finish(s, 0.7)


def won():
    # A short fanfare that lands on a held C major chord.
    s = []
    for k, n in enumerate(("C5", "E5", "G5")):
        mix(s, pluck(note(n), 0.3, decay=0.1, brightness=0.8), 0.13 * k)
    for n in ("C5", "E5", "G5", "C6"):
        mix(s, pluck(note(n), 1.2, decay=0.45, brightness=0.8), 0.42, 0.6)
    mix(s, bell(note("C7"), 0.8, decay=0.3), 0.42, 0.2)
    return finish(s, 0.75, fade=0.05)


def lost():
    # A gentle falling line that rests on a low C.
    s = []
    for k, n in enumerate(("G4", "E4", "D4")):
        mix(s, pluck(note(n), 0.45, decay=0.16, brightness=0.2), 0.2 * k)
    mix(s, pluck(note("C4"), 1.0, decay=0.4, brightness=0.2), 0.6)
    mix(s, pluck(note("C3"), 1.0, decay=0.4, brightness=0.1), 0.6, 0.5)
    return finish(s, 0.65, fade=0.05)


def offer_granted():
    # A gift: an upward shimmer into a bright chord.
    s = []
    for k, n in enumerate(("C6", "D6", "E6", "G6", "A6", "C7")):
        mix(s, bell(note(n), 0.15, decay=0.04), 0.035 * k, 0.5)
    for n in ("G5", "C6", "E6"):
        mix(s, bell(note(n), 0.6, decay=0.2), 0.22, 0.6)
    return finish(s, 0.7, fade=0.03)


def sound_on():
    s = bell(note("C6"), 0.07, decay=0.03, partials=((1, 1.0), (2, 0.2)))
    mix(s, bell(note("G6"), 0.16, decay=0.05, partials=((1, 1.0), (2, 0.2))), 0.06)
    return finish(s, 0.6)


def music_loop():
    """Four bars at 120 beats a minute, C - Am - F - G, that loop without a seam."""
    beat = 0.5
    bars = (("C3", ("C4", "E4", "G4")), ("A2", ("A3", "C4", "E4")),
            ("F2", ("F3", "A3", "C4")), ("G2", ("G3", "B3", "D4")))
    length = int(len(bars) * 4 * beat * RATE)
    s = [0.0] * length
    for b, (root, chord) in enumerate(bars):
        start = b * 4 * beat
        mix(s, pad([note(n) for n in chord], 4 * beat, attack=0.3, release=0.3), start, 0.5)
        for k in range(4):
            mix(s, pluck(note(root), beat, decay=0.18, brightness=0.3), start + k * beat, 0.55)
        arpeggio = [note(chord[i]) * 2 for i in (0, 1, 2, 1, 0, 1, 2, 1)]
        for k, f in enumerate(arpeggio):
            mix(s, pluck(f, beat, decay=0.09, brightness=0.6), start + k * beat / 2, 0.22)
        for k in range(8):
            mix(s, noise(0.04, 7000.0, 6000.0, decay=0.008), start + k * beat / 2 + beat / 4, 0.05)
    # What rings past the end is heard again at the start, so the loop has no seam.
    for i in range(length, len(s)):
        s[i - length] += s[i]
    return finish(s[:length], 0.5, fade=0.0)


SOUNDS = {
    "gate_gain": gate_gain,
    "gate_loss": gate_loss,
    "human_death": human_death,
    "floor_hit": floor_hit,
    "floor_break": floor_break,
    "bonus_break": bonus_break,
    "coin": coin,
    "confetti": confetti,
    "button_tap": button_tap,
    "upgrade": upgrade,
    "won": won,
    "lost": lost,
    "offer_granted": offer_granted,
    "sound_on": sound_on,
    "music_loop": music_loop,
}


# --- Files and levels ---------------------------------------------------------------

def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def read_wav(path):
    with wave.open(path, "rb") as f:
        rate = f.getframerate()
        data = f.readframes(f.getnframes())
    return rate, [v / 32767.0 for v in struct.unpack("<%dh" % (len(data) // 2), data)]


def db(v):
    return 20.0 * math.log10(v) if v > 0 else float("-inf")


def levels(path):
    """Peak and RMS in dBFS, the time to reach a tenth of the peak (the onset), full-scale samples,
    and the peak of the last 5 ms."""
    rate, s = read_wav(path)
    peak = max(abs(v) for v in s)
    rms = math.sqrt(sum(v * v for v in s) / len(s))
    attack = next(i for i, v in enumerate(s) if abs(v) >= 0.1 * peak) / rate
    clipped = sum(1 for v in s if abs(v) >= 0.999)
    tail = max(abs(v) for v in s[-max(1, rate // 200):])
    return len(s) / rate, db(peak), db(rms), attack, clipped, tail


def print_levels(folder):
    print("%-14s %6s %8s %8s %8s %7s %8s %7s" % ("sound", "s", "peak dB", "RMS dB", "onset", "clips", "end", "KB"))
    for name in sorted(SOUNDS):
        path = os.path.join(folder, name + ".wav")
        seconds, peak, rms, attack, clipped, tail = levels(path)
        print("%-14s %6.2f %8.1f %8.1f %7.1fms %7d %8.4f %7.0f" % (
            name, seconds, peak, rms, attack * 1000, clipped, tail, os.path.getsize(path) / 1024))


def main(args):
    here = os.path.dirname(os.path.abspath(__file__))
    if args and args[0] == "--levels":
        print_levels(args[1] if len(args) > 1 else os.path.join(here, "..", "assets", "Sounds"))
        return
    folder = args[0] if args else os.path.join(here, "..", "assets", "Sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        random.seed(name)
        write_wav(os.path.join(folder, name + ".wav"), make())
    print_levels(folder)


if __name__ == "__main__":
    main(sys.argv[1:])
