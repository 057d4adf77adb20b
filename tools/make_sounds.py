#!/usr/bin/env python3
"""Synthesises the game's sound clips and their manifest.

Writes small mono 16-bit WAV files at 22050 Hz under content/sounds/ (music loops in bgm/,
effects in se/, voices in voice/) and content/sounds/manifest.json, which numbers them for
the sound manager. Everything is computed from tones and a fixed-seed noise source, so the
output is the same on every run.

Regenerate from the repository folder:

    python3 tools/make_sounds.py

Only the Python standard library is used (wave, math, struct).
"""
import json
import math
import os
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")


class Noise:
    """A small linear congruential generator: white noise in [-1, 1], same every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def note(name):
    """Frequency of a note such as "A4" or "C#5"."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, shape="sine", attack=0.005, release=0.05, gain=1.0, slide=None):
    """One note: a waveform under an attack/release envelope; `slide` glides to a frequency."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if slide is None else freq + (slide - freq) * (i / max(1, n - 1))
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        else:  # saw
            v = (2 * p - 1) * 0.6
        env = 1.0
        if t < attack:
            env = t / attack
        remaining = seconds - t
        if remaining < release:
            env *= max(0.0, remaining / release)
        out.append(v * env * gain)
    return out


def noise(seconds, seed, decay=8.0, gain=1.0, smooth=0.0):
    """A noise burst that dies away; `smooth` (0..1) darkens it with a one-pole filter."""
    gen = Noise(seed)
    out = []
    last = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        v = gen.next()
        last = last * smooth + v * (1 - smooth)
        out.append(last * math.exp(-decay * t) * gain)
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    out = [0.0] * length
    for track in tracks:
        for i, v in enumerate(track):
            out[i] += v
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def decaying(samples, rate):
    return [v * math.exp(-rate * i / RATE) for i, v in enumerate(samples)]


def normalise(samples, peak=0.8):
    top = max((abs(v) for v in samples), default=0.0)
    if top == 0:
        return samples
    return [v * peak / top for v in samples]


def write(path, samples):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(v * 32767)))) for v in samples)
    with wave.open(full, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return "sounds/" + path


# ---------------------------------------------------------------- music (seamless loops)

def loop_track(bpm, bars, chords, lead_pattern, bass_shape="triangle", lead_shape="square", lead_gain=0.35):
    """Bars of four beats; each bar has a chord (list of notes) and the lead plays
    `lead_pattern` (indexes into the chord, None = rest) in eighth notes."""
    beat = 60.0 / bpm
    eighth = beat / 2
    bass, lead, pad = [], [], []
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        root = note(chord[0]) / 2
        for b in range(4):
            bass.extend(tone(root, beat, bass_shape, release=0.08, gain=0.5))
        for step in lead_pattern:
            if step is None:
                lead.extend(silence(eighth))
            else:
                lead.extend(tone(note(chord[step % len(chord)]) * (2 if step >= len(chord) else 1), eighth,
                                 lead_shape, release=0.04, gain=lead_gain))
        pad.extend(mix(*[tone(note(n), beat * 4, "sine", attack=0.05, release=0.2, gain=0.15) for n in chord]))
    return normalise(mix(bass, lead, pad), 0.7)


def music():
    tracks = {
        # battle: driving minor progression
        1: loop_track(150, 2, [["A3", "C4", "E4"], ["F3", "A3", "C4"]], [0, 1, 2, 1, 3, 2, 1, 2]),
        # hangar menu: easy major arpeggios
        2: loop_track(100, 2, [["C4", "E4", "G4"], ["G3", "B3", "D4"]], [0, None, 1, None, 2, None, 1, None],
                      lead_shape="triangle", lead_gain=0.5),
        # title: broad chords
        3: loop_track(80, 1, [["D4", "F#4", "A4"]], [0, 1, 2, 3, 2, 1, 0, None], lead_shape="sine", lead_gain=0.5),
        # stage select: bright and light
        7: loop_track(120, 2, [["E4", "G#4", "B4"], ["A3", "C#4", "E4"]], [2, 1, 0, 1, 2, None, 3, None],
                      lead_shape="triangle"),
        # campaign bands, one track each: coast, desert, night city, storm, orbit
        8: loop_track(132, 4, [["G3", "B3", "D4"], ["E3", "G3", "B3"], ["C4", "E4", "G4"], ["D4", "F#4", "A4"]],
                      [0, 2, 1, 2, 3, None, 2, 1], lead_shape="triangle", lead_gain=0.4),
        9: loop_track(140, 4, [["D3", "F3", "A3"], ["C3", "E3", "G3"], ["A#2", "D3", "F3"], ["A2", "C#3", "E3"]],
                      [0, 1, 2, 1, 0, 1, 3, None]),
        10: loop_track(112, 4, [["C#3", "E3", "G#3"], ["A2", "C#3", "E3"], ["F#2", "A2", "C#3"], ["G#2", "C3", "D#3"]],
                       [2, None, 1, 2, None, 3, 1, None], lead_shape="sine", lead_gain=0.45),
        11: loop_track(156, 4, [["E3", "G3", "B3"], ["F3", "A3", "C4"], ["D3", "F3", "A3"], ["B2", "D#3", "F#3"]],
                       [0, 0, 2, 1, 3, 2, 1, 0]),
        12: loop_track(124, 4, [["F3", "A3", "C4"], ["D#3", "G3", "A#3"], ["C#3", "F3", "G#3"], ["C3", "E3", "G3"]],
                       [0, 2, 3, 2, 1, None, 2, None], lead_shape="triangle", lead_gain=0.4),
        # bosses: a hammering low ostinato
        13: loop_track(168, 2, [["C3", "D#3", "G3"], ["C#3", "E3", "G#3"]], [0, 0, 1, 0, 2, 0, 3, 1],
                       bass_shape="square", lead_gain=0.3),
        # the last boss: slower, darker and longer
        14: loop_track(144, 4, [["A2", "C3", "E3"], ["A#2", "D3", "F3"], ["G2", "A#2", "D3"], ["G#2", "B2", "E3"]],
                       [0, 3, 2, 1, 0, 3, 4, 2], bass_shape="square", lead_shape="square", lead_gain=0.32),
    }
    return {n: write("bgm/bgm%02d.wav" % n, s) for n, s in tracks.items()}


# ---------------------------------------------------------------- effects

def effects():
    e = {
        0: decaying(tone(90, 0.12, "sine", release=0.06, slide=60), 20),
        1: noise(0.4, 1, decay=9, smooth=0.6),
        2: mix(noise(0.7, 2, decay=5, smooth=0.75), decaying(tone(70, 0.7, "sine", slide=35), 5)),
        4: tone(1760, 0.08, "square", release=0.03),
        5: seq(tone(1200, 0.07, "square", release=0.01), tone(1600, 0.08, "square", release=0.03)),
        6: mix(tone(880, 0.25, "triangle", release=0.15), tone(1320, 0.25, "sine", release=0.15, gain=0.5)),
        7: decaying(mix(tone(620, 0.2, "square"), tone(931, 0.2, "square", gain=0.6)), 14),
        9: seq(tone(523, 0.3, "triangle"), tone(440, 0.3, "triangle"), tone(330, 0.45, "triangle", release=0.3)),
        10: seq(tone(523, 0.15, "square"), tone(659, 0.15, "square"), tone(784, 0.15, "square"),
                tone(1047, 0.5, "square", release=0.3)),
        11: tone(300, 0.3, "saw", slide=1200, release=0.08),
        14: noise(0.35, 14, decay=6, smooth=0.9),
        15: mix(noise(0.6, 15, decay=4, smooth=0.5), tone(110, 0.6, "saw", slide=55, release=0.3)),
        17: decaying(tone(1400, 0.5, "sine", release=0.1), 7),
        21: tone(900, 0.6, "saw", slide=200, release=0.1),
        24: seq(*[tone(f, 0.07, "sine", release=0.03) for f in (880, 1109, 1319, 1760, 2217, 2637)]),
        25: seq(tone(784, 0.15, "triangle"), tone(1175, 0.2, "triangle", release=0.12)),
        26: tone(1000, 0.06, "square", release=0.02),
        27: mix(noise(0.2, 27, decay=14, smooth=0.3), decaying(tone(180, 0.2, "square", slide=90), 12)),
        28: seq(tone(659, 0.12, "triangle"), tone(880, 0.12, "triangle"), tone(1319, 0.18, "triangle")),
        29: seq(tone(523, 0.12, "square"), tone(523, 0.12, "square"), tone(784, 0.56, "square", release=0.3)),
        30: mix(noise(0.9, 30, decay=3.5, smooth=0.85), decaying(tone(55, 0.9, "sine", slide=30), 3)),
        38: seq(tone(1319, 0.05, "square", release=0.01), tone(1760, 0.07, "square", release=0.03)),
        40: tone(600, 0.1, "sine", slide=900, release=0.05),
        45: [v * (0.6 + 0.4 * math.sin(2 * math.pi * 12 * i / RATE))
             for i, v in enumerate(tone(440, 0.6, "saw", slide=880, release=0.2))],
    }
    return {n: write("se/se%02d.wav" % n, normalise(s)) for n, s in e.items()}


# ---------------------------------------------------------------- voices

def vowel(f0_start, f0_end, seconds, formants, seed):
    """A voiced vowel: harmonics of a gliding pitch weighted by formant peaks, with breath."""
    n = int(seconds * RATE)
    gen = Noise(seed)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f0 = f0_start + (f0_end - f0_start) * i / max(1, n - 1)
        phase += f0 / RATE
        v = 0.0
        for h in range(1, 30):
            fh = f0 * h
            if fh > RATE / 2:
                break
            weight = sum(a / (1 + ((fh - f) / bw) ** 2) for f, bw, a in formants)
            v += weight * math.sin(2 * math.pi * phase * h) / h ** 0.5
        v += gen.next() * 0.05
        env = min(1.0, t / 0.03) * min(1.0, (seconds - t) / 0.15)
        out.append(v * env)
    return normalise(out)


def voices():
    v = {
        # a short "ah!" call
        0: vowel(220, 180, 0.6, [(800, 80, 1.0), (1200, 90, 0.6), (2500, 120, 0.2)], 100),
        # a rising "oh?"
        1: vowel(160, 240, 0.7, [(500, 70, 1.0), (900, 80, 0.5), (2400, 120, 0.15)], 101),
    }
    return {n: write("voice/voice%02d.wav" % n, s) for n, s in v.items()}


def numbered(paths):
    if not paths:
        return []
    return [paths.get(i) for i in range(max(paths) + 1)]


def main():
    manifest = {"bgm": numbered(music()), "se": numbered(effects()), "voice": numbered(voices())}
    with open(os.path.join(ROOT, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
