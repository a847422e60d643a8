#!/usr/bin/env python3
"""Writes the two scan sounds: a short rising chirp (taken) and a low double buzz (not taken).

Run from this folder: python3 make_sounds.py. 16-bit mono PCM at 44.1 kHz.
"""
import math
import struct
import wave

RATE = 44100


def tone(freq, ms, volume, square=0.0):
    n = int(RATE * ms / 1000)
    fade = int(RATE * 0.006)  # 6 ms in and out, so that nothing clicks
    out = []
    for i in range(n):
        s = math.sin(2 * math.pi * freq * i / RATE)
        if square:
            s = (1 - square) * s + square * (1.0 if s >= 0 else -1.0)
        env = min(1.0, i / fade, (n - 1 - i) / fade)
        out.append(volume * env * s)
    return out


def silence(ms):
    return [0.0] * int(RATE * ms / 1000)


def write(name, samples):
    with wave.open(name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


write("scan_good.wav", tone(1320, 55, 0.55) + tone(1980, 75, 0.5))
write("scan_bad.wav", tone(330, 110, 0.45, square=0.35) + silence(40) + tone(247, 150, 0.45, square=0.35))
