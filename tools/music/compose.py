#!/usr/bin/env python3
"""Writes the game's music as standard MIDI files into assets/audio/music/.

Each piece is a melody over a chord progression; the tool voices the chords (harmony and a
pad), lays a bass line under them and adds soft percussion, then writes one type-1 file per
music id. Every note ends by the last bar line, so the piece loops on its exact length and
what still rings is carried over the loop's start by the game.

    tools/music/compose.py            # writes every piece and names its length
"""
import argparse
import os
import random
import struct
import sys

TICKS = 480  # per quarter note
DRUMS = 9    # General MIDI percussion channel

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# General MIDI programs (0-based) and percussion keys used below.
PIANO, EPIANO, CELESTA, GLOCK, MUSIC_BOX, VIBES, MARIMBA = 0, 4, 8, 9, 10, 11, 12
NYLON, STEEL = 24, 25
ACOUSTIC_BASS, FINGER_BASS, FRETLESS = 32, 33, 35
VIOLA, CELLO, CONTRABASS, PIZZICATO, HARP = 41, 42, 43, 45, 46
STRINGS, SLOW_STRINGS, CHOIR, OOHS = 48, 49, 52, 53
OBOE, BASSOON, CLARINET, FLUTE, RECORDER, WHISTLE, OCARINA = 68, 70, 71, 73, 74, 78, 79
PAD_NEW_AGE, PAD_WARM, PAD_CHOIR, PAD_BOWED, PAD_HALO = 88, 89, 91, 92, 94
KALIMBA = 108
KICK, SIDE_STICK, CLOSED_HAT, PEDAL_HAT, RIDE_BELL, TAMBOURINE = 36, 37, 42, 44, 53, 54
CABASA, MARACAS, HI_WOOD, LOW_WOOD, OPEN_TRIANGLE, SHAKER = 69, 70, 76, 77, 81, 82
LOW_TOM = 45


def note_number(name):
    """'C4' is 60, 'F#3' 54, 'Bb5' 82."""
    pitch = NOTE_INDEX[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def parse_melody(text):
    """'A4:1 C5:.5 r:2 | ...' -> [(midi or None, beats)]; bars lines are only for reading."""
    out = []
    for token in text.split():
        if token == "|":
            continue
        pitch, beats = token.split(":")
        out.append((None if pitch == "r" else note_number(pitch), float(beats)))
    return out


CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
    "sus2": (0, 2, 7), "sus4": (0, 5, 7), "dim": (0, 3, 6), "aug": (0, 4, 8), "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9),
}


def parse_chord(symbol):
    """'F#m7' -> (root pitch class, intervals)."""
    root = NOTE_INDEX[symbol[0]]
    i = 1
    while i < len(symbol) and symbol[i] in "#b":
        root += 1 if symbol[i] == "#" else -1
        i += 1
    return root % 12, CHORD_SHAPES[symbol[i:]]


def voice_chord(root, shape, previous, low=55, high=74):
    """The chord's tones in the window low..high, moved as little as possible from the last."""
    tones = sorted({(root + s) % 12 for s in shape})
    candidates = []
    for base in range(low - 12, high):
        if base % 12 != tones[0]:
            continue
        for inversion in range(len(tones)):
            order = tones[inversion:] + tones[:inversion]
            notes, last = [], base - 1
            for pc in order:
                n = last + 1
                while n % 12 != pc:
                    n += 1
                notes.append(n)
                last = n
            if notes[0] >= low and notes[-1] <= high:
                candidates.append(notes)
    if previous:
        centre = sum(previous) / len(previous)
        return min(candidates, key=lambda c: abs(sum(c) / len(c) - centre))
    return min(candidates, key=lambda c: abs(sum(c) / len(c) - (low + high) / 2))


class Track:
    def __init__(self, name, channel, program):
        self.name, self.channel, self.program = name, channel, program
        self.events = []  # (tick, order, bytes); note-offs sort before note-ons at one tick

    def note(self, start_beats, beats, pitch, velocity):
        on = int(round(start_beats * TICKS))
        off = int(round((start_beats + beats) * TICKS)) - 1  # a hair early: repeated notes re-strike cleanly
        velocity = max(1, min(127, int(velocity)))
        self.events.append((on, 1, bytes([0x90 | self.channel, pitch, velocity])))
        self.events.append((max(on + 1, off), 0, bytes([0x80 | self.channel, pitch, 0])))

    def control(self, tick, number, value):
        self.events.append((tick, -1, bytes([0xB0 | self.channel, number, value])))


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


def track_chunk(events, end_tick):
    data, now = b"", 0
    if any(tick > end_tick for tick, _, _ in events):
        sys.exit("a note runs past the end of its piece")
    for tick, _, payload in sorted(events, key=lambda e: (e[0], e[1])):
        data += vlq(tick - now) + payload
        now = tick
    data += vlq(end_tick - now) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def meta(tick, kind, payload):
    return (tick, -2, bytes([0xFF, kind]) + vlq(len(payload)) + payload)


def write_midi(path, piece, tracks, end_tick):
    tempo = int(round(60_000_000 / piece["tempo"]))
    head = [meta(0, 0x03, piece["id"].encode()),
            meta(0, 0x51, struct.pack(">I", tempo)[1:]),
            meta(0, 0x58, bytes([piece["meter"], 2, 24, 8]))]
    chunks = [track_chunk(head, end_tick)]
    for t in tracks:
        setup = [meta(0, 0x03, t.name.encode())]
        if t.channel != DRUMS:
            setup.append((0, -1, bytes([0xC0 | t.channel, t.program])))
        chunks.append(track_chunk(setup + t.events, end_tick))
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS) + b"".join(chunks))


def accompany(piece, rng):
    meter = piece["meter"]
    bars = piece["chords"]
    harmony = Track("harmony", 1, piece["harmony"])
    pad = Track("pad", 2, piece["pad"])
    bass = Track("bass", 3, piece["bass"])
    drums = Track("percussion", DRUMS, 0)
    for t, level in ((harmony, 92), (pad, 70), (bass, 100)):
        t.control(0, 7, level)   # channel volume
        t.control(0, 91, 60)     # reverb send
    previous = None
    passes = piece.get("passes", 1)
    for p in range(passes):
        for b, symbol in enumerate(bars):
            at = (p * len(bars) + b) * meter
            root, shape = parse_chord(symbol)
            chord = voice_chord(root, shape, previous)
            previous = chord
            style = piece["style"]
            if style == "arp":
                order = chord + [chord[0] + 12] + chord[1:][::-1]
                steps = meter * 2
                for s in range(steps):
                    harmony.note(at + s * 0.5, 0.5 if s < steps - 1 else 0.5, order[s % len(order)],
                                 48 + rng.randint(-4, 6) + (8 if s % 4 == 0 else 0))
            elif style == "waltz":
                for beat in range(1, meter):
                    for n in chord:
                        harmony.note(at + beat, 0.9, n, 42 + rng.randint(-3, 4))
            elif style == "pulse":  # a quiet off-beat figure that feels unsettled
                for beat in range(meter):
                    harmony.note(at + beat + 0.5, 0.4, chord[beat % len(chord)], 44 + rng.randint(-4, 4))
            elif style == "chime":
                for s, n in enumerate((chord + [chord[0] + 12])[:4]):
                    harmony.note(at + s * meter / 4, meter - s * meter / 4, n, 36 + rng.randint(-3, 3))
            for n in chord:
                pad.note(at, meter, n - 12 if piece.get("pad_low") else n, 38)
            low = 36 + (root % 12) if root % 12 <= 7 else 24 + (root % 12)
            bass_style = piece["bass_style"]
            if bass_style == "root":
                bass.note(at, meter, low, 80)
            elif bass_style == "root5":
                half = meter // 2 if meter % 2 == 0 else 3
                bass.note(at, half, low, 82)
                bass.note(at + half, meter - half, low + 7, 72)
            elif bass_style == "waltz":
                bass.note(at, 1, low, 84)
                bass.note(at + 1, meter - 1, low + 7 if b % 2 else low + 12, 60)
            elif bass_style == "walk":
                steps = [0, 7, 12, 7, 5, 3]
                for beat in range(meter):
                    bass.note(at + beat, 1, low + steps[beat % len(steps)], 74 - 6 * (beat % 2))
            drum = piece["drums"]
            for beat in range(meter):
                pos = at + beat
                if drum == "shaker":
                    if beat == 0:
                        drums.note(pos, 0.5, KICK, 44)
                    if beat == meter // 2:
                        drums.note(pos, 0.5, SIDE_STICK, 30)
                    drums.note(pos, 0.25, SHAKER, 26 + rng.randint(0, 8))
                    drums.note(pos + 0.5, 0.25, SHAKER, 18 + rng.randint(0, 6))
                elif drum == "waltz":
                    if beat == 0:
                        drums.note(pos, 0.5, KICK, 40)
                    else:
                        drums.note(pos, 0.25, CABASA, 24 + rng.randint(0, 6))
                    if beat == meter - 1 and b % 2 == 1:
                        drums.note(pos + 0.5, 0.25, CABASA, 16)
                elif drum == "tick":
                    pattern = piece.get("tick", [1] * meter)
                    if pattern[beat]:
                        drums.note(pos, 0.25, HI_WOOD if beat == 0 else LOW_WOOD, 30 + rng.randint(0, 8))
                    if beat == 0:
                        drums.note(pos, 0.5, KICK, 42)
                    drums.note(pos + 0.5, 0.25, PEDAL_HAT, 18 + rng.randint(0, 6))
                elif drum == "sparse":
                    if beat == 0 and b % 2 == 0:
                        drums.note(pos, 1, LOW_TOM, 30)
                    if beat == 0 and b % 4 == 3:
                        drums.note(pos, 1, OPEN_TRIANGLE, 26)
                    drums.note(pos + 0.5, 0.25, SHAKER, 12 + rng.randint(0, 6))
    return [harmony, pad, bass, drums]


def compose(piece, out_dir):
    rng = random.Random(piece["id"])  # the same piece every run
    melody = parse_melody(piece["melody"])
    melody_beats = sum(b for _, b in melody)
    passes = piece.get("passes", 1)
    bar_beats = piece["meter"] * len(piece["chords"])
    if abs(melody_beats - bar_beats) > 1e-6:
        sys.exit(f"{piece['id']}: melody has {melody_beats} beats, the chords {bar_beats}")
    lead = Track("melody", 0, piece["lead"])
    lead.control(0, 7, 110)
    lead.control(0, 91, 70)
    second = Track("melody 2", 4, piece.get("lead2", piece["lead"]))
    second.control(0, 7, 104)
    second.control(0, 91, 70)
    for p in range(passes):
        at = p * bar_beats
        voice = lead if p % 2 == 0 else second
        shift = piece.get("lead2_octave", 0) * 12 if p % 2 else 0
        for pitch, beats in melody:
            if pitch is not None:
                accent = 8 if abs(at - round(at)) < 1e-6 else 0
                voice.note(at, beats, pitch + shift, 74 + accent + rng.randint(-5, 5))
            at += beats
    tracks = [lead, second] + accompany(piece, rng)
    end_tick = int(round(bar_beats * passes * TICKS))
    path = os.path.join(out_dir, piece["id"] + ".mid")
    write_midi(path, piece, [t for t in tracks if t.events], end_tick)
    return path, bar_beats * passes * 60.0 / piece["tempo"]


PIECES = [
    # The game's theme: the start screen.
    dict(id="Music_track_2", tempo=84, meter=3, style="waltz", bass_style="waltz", drums="waltz",
         lead=MUSIC_BOX, lead2=FLUTE, harmony=PIANO, pad=STRINGS, bass=ACOUSTIC_BASS, passes=2,
         chords="D Bm G A D G Em A Bm G D A G A D D".split(),
         melody="A4:1 D5:1 E5:1 | F#5:2 E5:1 | D5:1 B4:1 D5:1 | C#5:2 A4:1 | A4:1 D5:1 F#5:1 | "
                "G5:1.5 F#5:.5 E5:1 | D5:1 E5:1 B4:1 | A4:3 | B4:1 D5:1 F#5:1 | G5:2 B5:1 | "
                "A5:1.5 G5:.5 F#5:1 | E5:3 | D5:1 E5:1 G5:1 | F#5:1 E5:1 C#5:1 | D5:3 | r:3"),
    # The end credits: the theme again, slower and fuller.
    dict(id="4-11BackgroundMusic", tempo=72, meter=3, style="arp", bass_style="root", drums="sparse",
         lead=FLUTE, lead2=VIOLA, harmony=HARP, pad=SLOW_STRINGS, bass=CELLO, passes=2, lead2_octave=-1,
         chords="D Bm G A D G Em A Bm G D A G A Dsus4 D".split(),
         melody="A4:1 D5:1 E5:1 | F#5:2 E5:1 | D5:1 B4:1 D5:1 | C#5:2 A4:1 | A4:1 D5:1 F#5:1 | "
                "G5:1.5 F#5:.5 E5:1 | D5:1 E5:1 B4:1 | A4:3 | B4:1 D5:1 F#5:1 | G5:2 B5:1 | "
                "A5:1.5 G5:.5 F#5:1 | E5:3 | D5:1 E5:1 G5:1 | F#5:1 E5:1 C#5:1 | D5:2 E5:1 | D5:3"),
    # The prologue: the theme's first phrase, shy, on a piano.
    dict(id="Music_track_1", tempo=66, meter=4, style="chime", bass_style="root", drums="sparse",
         lead=PIANO, lead2=CELESTA, harmony=EPIANO, pad=PAD_WARM, bass=FRETLESS, passes=2, lead2_octave=0,
         chords="G Em C D G Em Am Dsus4".split(),
         melody="D5:1 G5:1 A5:1 B5:1 | B5:2 A5:1 G5:1 | E5:1.5 G5:.5 E5:2 | F#5:3 r:1 | "
                "D5:1 G5:1 A5:1 B5:1 | D6:2 B5:1 G5:1 | A5:1 C6:1 B5:1 A5:1 | A5:3 r:1"),
    # Chapter one: quiet.
    dict(id="Music_track_3", tempo=70, meter=4, style="arp", bass_style="root", drums="shaker",
         lead=FLUTE, lead2=CLARINET, harmony=PIANO, pad=PAD_WARM, bass=FRETLESS, passes=2, lead2_octave=-1,
         chords="Am F C G Am F Dm E".split(),
         melody="A4:1 C5:1 E5:2 | F5:1.5 E5:.5 C5:2 | G4:1 C5:1 E5:1 G5:1 | D5:3 r:1 | "
                "A4:1 C5:1 E5:1 A5:1 | A5:1.5 G5:.5 F5:2 | F5:1 E5:1 D5:1 A4:1 | B4:2 G#4:2"),
    dict(id="Music_track_4", tempo=76, meter=4, style="arp", bass_style="root5", drums="shaker",
         lead=CLARINET, lead2=OBOE, harmony=EPIANO, pad=PAD_NEW_AGE, bass=ACOUSTIC_BASS, passes=2,
         chords="Cm Ab Eb Bb Cm Fm Ab G7".split(),
         melody="G4:1 C5:1 Eb5:1.5 D5:.5 | C5:2 Ab4:2 | Bb4:1 Eb5:1 G5:1 F5:1 | D5:3 r:1 | "
                "Eb5:1 G5:1 C6:1.5 Bb5:.5 | Ab5:2 F5:1 C5:1 | Eb5:1 F5:1 G5:1 Ab5:1 | G5:2 B4:2"),
    dict(id="Music_track_5", tempo=80, meter=4, style="arp", bass_style="walk", drums="shaker",
         lead=VIBES, lead2=RECORDER, harmony=NYLON, pad=PAD_WARM, bass=FINGER_BASS, passes=2,
         chords="Gm7 C Gm7 C Bb F Eb D".split(),
         melody="D5:1.5 Bb4:.5 C5:1 D5:1 | E5:2 G5:1 E5:1 | F5:1 D5:1 Bb4:1 G4:1 | A4:3 r:1 | "
                "D5:1 F5:1 Bb5:1 A5:1 | A5:1.5 G5:.5 F5:1 C5:1 | G5:1 Eb5:1 Bb4:1 G5:1 | F#5:3 r:1"),
    # Chapter two: strange.
    dict(id="Music_track_6", tempo=96, meter=5, style="pulse", bass_style="root5", drums="tick",
         tick=[1, 0, 1, 1, 0], lead=MARIMBA, lead2=BASSOON, harmony=PIZZICATO, pad=PAD_BOWED,
         bass=CONTRABASS, passes=2, lead2_octave=-1,
         chords="Bm Cmaj7 Bm F Em F#7 G F#".split(),
         melody="B4:1 D5:1 F#5:1.5 F5:.5 D5:1 | E5:1 G5:1 B5:2 C6:1 | B5:1 A5:.5 F#5:.5 D5:2 B4:1 | "
                "C5:1 F5:1 A5:2 r:1 | G5:1 E5:1 B4:1.5 C5:.5 D5:1 | E5:1 C#5:1 A#4:2 r:1 | "
                "B4:1 D5:1 G5:1 F#5:1 D5:1 | C#5:1 F#5:1 A#5:2 r:1"),
    dict(id="Music_track_7", tempo=88, meter=4, style="pulse", bass_style="root", drums="tick",
         tick=[1, 0, 0, 1], lead=CLARINET, lead2=CELESTA, harmony=MARIMBA, pad=PAD_HALO, bass=CONTRABASS,
         passes=2, lead2_octave=1,
         chords="Em F Em Dm C Bbaug Am B7".split(),
         melody="E5:1 F5:1 G5:1.5 B4:.5 | A4:1 C5:1 F5:2 | G5:1 F5:.5 E5:.5 B4:2 | D5:1 F5:1 A5:1 G#5:1 | "
                "G5:1.5 E5:.5 C5:1 D5:1 | D5:1 F#5:1 A#5:2 | A5:1 G5:.5 F5:.5 E5:1 C5:1 | D#5:2 B4:2"),
    dict(id="Music_track_8", tempo=60, meter=4, style="chime", bass_style="root", drums="sparse",
         lead=MUSIC_BOX, lead2=OOHS, harmony=CELESTA, pad=PAD_CHOIR, bass=CONTRABASS, passes=2,
         lead2_octave=-1, pad_low=True,
         chords="Fm Db Bbm C Fm Gb Db C7".split(),
         melody="C5:2 Ab4:1 F4:1 | F4:1 Ab4:1 Db5:2 | Db5:1 C5:1 Bb4:2 | E4:3 r:1 | "
                "F5:1 Eb5:1 C5:1 Ab4:1 | Bb4:2 Db5:1 Gb5:1 | F5:1.5 Eb5:.5 Db5:1 Ab4:1 | G4:2 E4:2"),
    # Chapter three: tender.
    dict(id="Music_track_9", tempo=80, meter=3, style="arp", bass_style="waltz", drums="waltz",
         lead=OBOE, lead2=FLUTE, harmony=HARP, pad=STRINGS, bass=CELLO, passes=2,
         chords="F C Dm Bb F Gm C C".split(),
         melody="C5:1 F5:1 A5:1 | G5:2 E5:1 | F5:1 D5:1 A4:1 | Bb4:2 D5:1 | "
                "C5:1 F5:1 A5:1 | Bb5:1.5 A5:.5 G5:1 | E5:1 G5:1 C5:1 | E5:3"),
    dict(id="Music_track_10", tempo=72, meter=4, style="arp", bass_style="root5", drums="shaker",
         lead=FLUTE, lead2=VIOLA, harmony=PIANO, pad=SLOW_STRINGS, bass=CELLO, passes=2, lead2_octave=-1,
         chords="E C#m A B E G#m A B".split(),
         melody="B4:1 E5:1 G#5:2 | G#5:1 F#5:1 E5:2 | C#5:1 E5:1 A5:1.5 G#5:.5 | F#5:3 r:1 | "
                "G#5:1 B5:1 E6:2 | D#6:1 B5:1 G#5:2 | A5:1 G#5:1 F#5:1 E5:1 | D#5:2 F#5:2"),
    # Chapter four: the way home, the theme's colours coming back.
    dict(id="Music_track_11", tempo=68, meter=4, style="chime", bass_style="root", drums="sparse",
         lead=CELLO, lead2=PIANO, harmony=EPIANO, pad=SLOW_STRINGS, bass=CONTRABASS, passes=2,
         lead2_octave=1,
         chords="Dm Am Bb F Gm Dm Gm A".split(),
         melody="A3:1 D4:1 F4:1 E4:1 | E4:2 C4:2 | D4:1 F4:1 Bb4:1 A4:1 | A4:2 F4:2 | "
                "G4:1 Bb4:1 D4:1 G4:1 | F4:2 D4:1 A3:1 | Bb3:1 D4:1 G4:1 F4:1 | E4:2 C#4:2"),
    dict(id="Music_track_12", tempo=76, meter=3, style="arp", bass_style="waltz", drums="waltz",
         lead=WHISTLE, lead2=OCARINA, harmony=STEEL, pad=PAD_CHOIR, bass=FINGER_BASS, passes=2,
         chords="Em Bm C G Am Em Am B".split(),
         melody="B4:1 E5:1 G5:1 | F#5:2 D5:1 | E5:1 G5:1 C6:1 | B5:2 G5:1 | "
                "A5:1 C6:1 E5:1 | G5:1.5 F#5:.5 E5:1 | C5:1 E5:1 A5:1 | F#5:2 D#5:1"),
    # Between chapters: the comics, a slow breath.
    dict(id="AmbienceSound1", tempo=52, meter=4, style="chime", bass_style="root", drums="sparse",
         lead=CELESTA, lead2=KALIMBA, harmony=VIBES, pad=PAD_HALO, bass=FRETLESS, passes=2,
         chords="Amadd9 Em C G Amadd9 Em Fmaj7 Esus4".split(),
         melody="r:1 E5:2 B4:1 | G4:4 | r:1 C5:1 E5:1 G5:1 | D5:4 | "
                "r:1 E5:2 A5:1 | G5:3 B4:1 | A4:1 C5:1 E5:2 | B4:4"),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets", "audio", "music"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for piece in PIECES:
        path, seconds = compose(piece, args.out)
        print(f"{piece['id']}: {seconds:.1f} s -> {os.path.relpath(path)}")


if __name__ == "__main__":
    main()
