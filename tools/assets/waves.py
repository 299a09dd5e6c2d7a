"""Waveforms for the pictures: the LFO shapes and the oscillator pictures' single cycles.

An oscillator picture's wave is given as a recipe text: "harm:a1,a2,..." (sine partials with
those amplitudes), "saw", "square", "tri", "sine", "pulse:W" (duty W percent), "noise:SEED",
"fm:RATIO,INDEX", "sync:RATIO", "formant:F1,F2", "decay:RATE,a1,a2,..." (partials fading over the
shown span), "click:a1,a2,..." (a transient before the partials), "metal:r1,r2,r3"
(inharmonic partials); "+" joins recipes, "*K" after a recipe scales it."""
import math


def lfo(index, n, a=1.0):
    """One cycle of LFO waveform index (0-17) at n samples, values in -a/2 .. a/2."""
    out = []
    for i in range(n):
        t = i / n
        if index == 0:
            v = (t * 4 if t < 0.25 else 2 - t * 4 if t < 0.75 else t * 4 - 4) * 0.5
        elif index == 1:
            v = 0.5 - t
        elif index == 2:
            v = 0.5 if t < 0.5 else -0.5
        elif index == 3:
            v = math.sin(2 * math.pi * t) * 0.5
        elif index == 4:
            v = math.sin(math.pi * (1 - math.cos(math.pi * t * 0.5))) ** 2 * 0.5
        elif index == 5:
            d = t if t < 0.5 else t - 1
            v = 0.25 - math.sqrt(max(0.0, 0.25 - d * d))
            v = v * 2 - 0.25
        elif index == 6:
            v = 0.5 - math.sqrt(max(0.0, 1 - (t - 1) ** 2))
        elif index == 7:
            v = 0.5 - math.sqrt(max(0.0, 1 - t * t))
            v = -v
        elif index == 8:
            v = [-0.5, 0.0, 0.5, 0.0][min(3, int(t * 4))]
        elif index == 9:
            v = [-0.5, -1 / 6, 1 / 6, 0.5, 1 / 6, -1 / 6][min(5, int(t * 6))]
        elif index == 10:
            v = [0.5, 1 / 6, -1 / 6, -0.5][min(3, int(t * 4))]
        elif index == 11:
            v = [0.5, 0.3, 0.1, -0.1, -0.3, -0.5][min(5, int(t * 6))]
        elif index == 12:
            v = [7, 15, -3, -10, 12, -15][min(5, int(t * 6))] / 30
        elif index == 13:
            bounds = [(5, 7), (17, -3), (20, 15), (29, 6), (36, 10), (40, -10), (50, 10), (57, 3), (60, 15)]
            v = next(val for b, val in bounds if t * 60 < b or b == 60) / 30
        elif index == 14:
            k = t * 60
            v = 0.5 if (k < 5 or 17 <= k < 20 or 29 <= k < 50 or k >= 57) else -0.5
        else:
            x, y = {15: ([0, 10, 20, 30, 40, 50, 60], [13, -11, -1, -5, 6, 8, -2]),
                    16: ([0, 5, 10, 25, 33, 37, 43, 50, 54, 60], [7, 15, -14, 9, 6, -12, 4, -3, 15, -8]),
                    17: ([0, 5, 17, 20, 29, 50, 57, 60], [15, -15, 15, -15, 15, -15, 15, -15])}[index]
            k = t * 60
            j = next((m for m in range(1, len(x)) if k < x[m]), len(x) - 1)
            v = (y[j - 1] + (y[j] - y[j - 1]) * (k - x[j - 1]) / (x[j] - x[j - 1])) / 30
        out.append(v * a)
    return out


def _partials(amps, t, decay=0.0, span=1.0):
    return sum(a * math.sin(2 * math.pi * (k + 1) * t) * math.exp(-decay * (k + 1) * t / span)
               for k, a in enumerate(amps))


def _one(recipe, t, cycles):
    kind, _, args = recipe.partition(":")
    nums = [float(v) for v in args.split(",") if v] if args and kind != "noise" else []
    ph = (t * cycles) % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * ph)
    if kind == "saw":
        return 1 - 2 * ph
    if kind == "square":
        return 1.0 if ph < 0.5 else -1.0
    if kind == "tri":
        return 4 * ph - 1 if ph < 0.5 else 3 - 4 * ph
    if kind == "pulse":
        return 1.0 if ph < nums[0] / 100 else -1.0
    if kind == "harm":
        return _partials(nums, ph)
    if kind == "decay":
        return _partials(nums[1:], t * cycles, decay=nums[0], span=cycles)
    if kind == "click":
        burst = math.exp(-t * 18) * math.sin(2 * math.pi * 23 * t)
        return _partials(nums, ph) + burst
    if kind == "fm":
        ratio, index = nums
        return math.sin(2 * math.pi * ph + index * math.sin(2 * math.pi * ratio * ph))
    if kind == "sync":
        return 1 - 2 * ((ph * nums[0]) % 1.0)
    if kind == "formant":
        f1, f2 = nums
        env = math.exp(-ph * 5)
        return env * (math.sin(2 * math.pi * f1 * ph) + 0.6 * math.sin(2 * math.pi * f2 * ph))
    if kind == "metal":
        return sum(math.sin(2 * math.pi * r * t * cycles) / (k + 1) for k, r in enumerate(nums)) * math.exp(-t * 2.5)
    if kind == "noise":
        seed = int(args or "1")
        k = int(t * 160)
        x = (k * 1103515245 + seed * 12345) & 0x7FFFFFFF
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
        return (x / 0x7FFFFFFF) * 2 - 1
    raise ValueError(f"unknown wave recipe '{recipe}'")


def osc(recipe, n, cycles=2):
    """n samples over the shown span (cycles periods) of a recipe, normalised to -1 .. 1."""
    parts = []
    for part in recipe.split("+"):
        scale = 1.0
        if "*" in part:
            part, _, k = part.rpartition("*")
            scale = float(k)
        parts.append((part.strip(), scale))
    values = [sum(s * _one(p, i / n, cycles) for p, s in parts) for i in range(n)]
    peak = max(1e-6, max(abs(v) for v in values))
    return [v / peak for v in values]
