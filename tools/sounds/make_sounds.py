#!/usr/bin/env python3
"""Makes the answer sounds of the game: content/sounds/correct.wav and wrong.wav.

Both are short, soft sine tones with smooth envelopes (no clicks): two rising notes
for a right answer, a low gliding tone for a wrong one. Standard library only:
    python3 tools/sounds/make_sounds.py [OUTPUT_DIR]
"""
import math
import os
import struct
import sys
import wave

RATE = 44100


def envelope(t, length, attack=0.012, release=0.12):
    """Soft attack, exponential body, cosine release to silence."""
    if t < attack:
        return 0.5 - 0.5 * math.cos(math.pi * t / attack)
    body = math.exp(-3.0 * (t - attack) / length)
    tail = length - t
    if tail < release:
        body *= 0.5 - 0.5 * math.cos(math.pi * max(tail, 0.0) / release)
    return body


def note(freq, start, length, volume, out):
    """Adds a sine note with a soft octave overtone into out (a list of floats)."""
    first = int(start * RATE)
    for i in range(int(length * RATE)):
        t = i / RATE
        s = math.sin(2 * math.pi * freq * t) + 0.18 * math.sin(4 * math.pi * freq * t)
        j = first + i
        if j < len(out):
            out[j] += volume * envelope(t, length) * s


def glide(f0, f1, start, length, volume, out):
    """A tone whose pitch slides from f0 to f1, its phase kept continuous."""
    first = int(start * RATE)
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = f0 + (f1 - f0) * (t / length)
        phase += 2 * math.pi * f / RATE
        s = math.sin(phase) + 0.12 * math.sin(2 * phase)
        j = first + i
        if j < len(out):
            out[j] += volume * envelope(t, length, attack=0.02, release=0.2) * s


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.7 / peak  # headroom: never harsh, never clipped
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "sounds")
    os.makedirs(out_dir, exist_ok=True)

    correct = [0.0] * int(0.55 * RATE)
    note(659.25, 0.0, 0.22, 0.8, correct)   # E5
    note(987.77, 0.11, 0.44, 0.7, correct)  # B5, a fifth above
    write(os.path.join(out_dir, "correct.wav"), correct)

    wrong = [0.0] * int(0.5 * RATE)
    glide(311.13, 233.08, 0.0, 0.5, 0.8, wrong)  # E flat 4 down to B flat 3
    write(os.path.join(out_dir, "wrong.wav"), wrong)


if __name__ == "__main__":
    main()
