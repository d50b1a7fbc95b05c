#!/usr/bin/env python3
"""Writes starting inputs for the servers' fuzz targets.

    python3 tests/fuzz/make_server_seeds.py LOBBY_CORPUS_DIR MATCH_CORPUS_DIR

Both targets read their input with FuzzedDataProvider: integers come from the back of the input,
byte runs from the front.

fuzz_lobby_service: the last byte holds flags (bit 0: repeating serial numbers, bit 1: both
connections from one address, bits 2-3: how far the clock moves per message); then, per chunk, one byte
from the back (bit 0: which of the two connections, bits 1-7: chunk length minus one) and the chunk's
bytes from the front. Seeds are whole lobby conversations cut into chunks of several sizes.

fuzz_refereed_match: every value is one byte from the back: the pace, both rosters (count, then kind
and floor pick per hero), the opening order, the friend flag, then steps (kind, seat, and the step's
own fields).
"""
import random
import struct
import sys
from pathlib import Path

PROGRAM_VER_REQ = 0
FIRST_SN_REQ = 4107
END_GAME_REQ = 4108
RANK_LIST_REQ = 4109
MY_RANK_REQ = 4111


def text(s):
    b = s.encode()
    return struct.pack("<h", len(b)) + b


def message(protocol, payload=b""):
    return struct.pack("<hh", len(payload) + 2, protocol) + payload


def lobby_input(streams, chunk, flags=0):
    """streams: per connection, its bytes; interleaved in chunks of at most `chunk` bytes."""
    front = b""
    back = [flags]
    offsets = [0, 0]
    while any(offsets[c] < len(streams[c]) for c in (0, 1)):
        for c in (0, 1):
            if offsets[c] >= len(streams[c]):
                continue
            piece = streams[c][offsets[c]:offsets[c] + chunk]
            offsets[c] += len(piece)
            front += piece
            back.append(((len(piece) - 1) << 1) | c)
    return front + bytes(reversed(back))


def lobby_seeds():
    version = message(PROGRAM_VER_REQ, struct.pack("<h", 4096))
    first = message(FIRST_SN_REQ)
    my_rank = lambda serial: message(MY_RANK_REQ, struct.pack("<i", serial))
    end_game = lambda serial, name, points: message(END_GAME_REQ, struct.pack("<i", serial) + text(name) +
                                                    struct.pack("<i", points))
    rank_list = lambda serial: message(RANK_LIST_REQ, struct.pack("<ii", serial, 0))
    conversations = [
        [version + first + my_rank(1000), b""],
        [version + first + end_game(1000, "hero", 25) + my_rank(1000) + rank_list(1000),
         version + first + end_game(1001, "other\nline", -10) + rank_list(1001)],
        [version + end_game(1000, "x" * 40, 25), message(PROGRAM_VER_REQ, struct.pack("<h", 4095)) + first],
        [first + version + version, version + end_game(1000, "\x1b[31mred\x00", 25) + rank_list(7)],
        [version + first + first + my_rank(-1) + rank_list(0) + message(4200, b"\x01\x02"), first],
        [struct.pack("<h", 2000) + version, version + struct.pack("<h", 1)],
    ]
    seeds = []
    for streams in conversations:
        for chunk, flags in ((128, 0b1000), (37, 0b0100), (5, 0b1110), (1, 0)):
            seeds.append(lobby_input(streams, chunk, flags))
        seeds.append(lobby_input(streams, 64, flags=0b0001))
    return seeds


MOVE, SKIP, BUY, DEATH, EXIT, DROP, TIMERS = range(7)


def match_input(rng, pace, steps):
    values = [pace]
    heroes = 0
    for _ in range(2):
        count = rng.randint(1, 5)
        heroes += count
        values.append(count - 1)
        for _ in range(count):
            values += [rng.randint(0, 16), rng.randint(0, 8)]
    values += [rng.randint(0, 9) for _ in range(heroes - 1)]  # opening order picks
    values.append(rng.randint(0, 1))  # friendly
    for _ in range(steps):
        kind = rng.choices([MOVE, SKIP, BUY, DEATH, EXIT, DROP, TIMERS], [40, 8, 10, 10, 1, 1, 30])[0]
        values += [kind, rng.randint(0, 1)]
        if kind == MOVE:
            values += [rng.randint(0, 3), rng.randint(0, 1), rng.randint(0, 8)]
        elif kind == BUY:
            values.append(rng.randint(0, 30))
        elif kind == DEATH:
            values += [rng.randint(0, 1), rng.randint(0, 8)]
    return bytes(reversed(values))


def match_seeds():
    rng = random.Random(7)
    return [match_input(rng, pace, steps) for pace in (0, 1, 2) for steps in (5, 40, 200) for _ in range(4)]


def write(folder, seeds):
    folder.mkdir(parents=True, exist_ok=True)
    for i, seed in enumerate(seeds):
        (folder / f"seed-{i:03d}").write_bytes(seed)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    write(Path(sys.argv[1]), lobby_seeds())
    write(Path(sys.argv[2]), match_seeds())


if __name__ == "__main__":
    main()
