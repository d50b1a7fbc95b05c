#!/usr/bin/env python3
"""Writes starting inputs for fuzz_dispatch: whole conversations of the lobby and the match server.

    python3 tests/fuzz/make_dispatch_seeds.py CORPUS_DIR

Each input is laid out the way the target reads it with FuzzedDataProvider: the message bytes from the
front, and from the back the lobby flag, the random seed and, per chunk, its length (two bytes, high
first) and the frames to run after it.
"""
import struct
import sys
from pathlib import Path

PROGRAM_VER_REQ = 0
ROOM_CONNECTED_REQ = 4097
FINGER_MOVE_REQ = 4098
EXIT_USER_REQ = 4099
FIREND_FIND_REG = 4101
TURN_HEROLIST_REG = 4102
BUY_ITEM_REG = 4104
LOBBY_USER_LIST = 4105
LOBBY_USER_CHAT = 4106
FIRST_SN_REQ = 4107
RANK_LIST_REQ = 4109
MY_RANK_REQ = 4111

# The roster of a fresh profile: (kind, floor).
OWN = [(11, 0), (1, 1), (14, 2), (16, 3), (8, 4)]
ENEMY = [(5, 0), (13, 4), (2, 8)]


def text(s):
    b = s.encode()
    return struct.pack("<h", len(b)) + b


def message(protocol, payload=b""):
    return struct.pack("<hh", len(payload) + 2, protocol) + payload


def seed(lobby, records):
    """records: (chunk bytes, frames after it)."""
    front = b""
    back = [1 if lobby else 0, 7]
    for chunk, frames in records:
        front += chunk
        back += [len(chunk) >> 8, len(chunk) & 0xFF, frames]
    return front + bytes(reversed(back))


def turn_list(entries, flag):
    out = struct.pack("<B", len(entries))
    for player, kind, floor, sp in entries:
        out += struct.pack("<BBBh", player, kind, floor, sp)
    return out + struct.pack("<B", flag)


def every_hero(first_sp):
    entries = [(1, k, f, 10 + i) for i, (k, f) in enumerate(OWN)] + [(2, k, f, 20) for k, f in ENEMY]
    entries[0] = (1, OWN[0][0], OWN[0][1], first_sp)
    return entries


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    match_found = struct.pack("<B", 1) + text("Rival") + struct.pack("<BB", 4, len(ENEMY))
    for kind, floor in ENEMY:
        match_found += struct.pack("<BB", kind, floor)
    seeds = {
        "lobby": seed(True, [
            (message(PROGRAM_VER_REQ, b"\x01"), 1),
            (message(FIRST_SN_REQ, struct.pack("<i", 1234)), 1),
            (message(MY_RANK_REQ, struct.pack("<iiiiB", 17, 1234, 40, 22, 6)), 1),
            (message(RANK_LIST_REQ, struct.pack("<i", 1) + text("Top") + struct.pack("<iBi", 900, 1, 4) +
                     text("Me") + struct.pack("<ii", 50, 1) + text("Up") + struct.pack("<i", 60)), 2),
            (message(PROGRAM_VER_REQ, b"\x00"), 15),
        ]),
        "matchmaking": seed(False, [
            (message(PROGRAM_VER_REQ, b"\x01"), 1),
            (message(LOBBY_USER_LIST, struct.pack("<i", 2) + text("Ann") + struct.pack("<Bi", 2, 11) +
                     text("Bo") + struct.pack("<Bi", 3, 12)), 1),
            (message(LOBBY_USER_CHAT, text("Ann") + text("hi all") + b"\x02"), 1),
            (message(FIREND_FIND_REG, struct.pack("<i", 5150) + text("Ann")), 1),
        ]),
        "match": seed(False, [
            (message(ROOM_CONNECTED_REQ, match_found), 2),
            (message(TURN_HEROLIST_REG, turn_list(every_hero(100), 0)), 2),
            (message(BUY_ITEM_REG, b"\x00"), 1),
            (message(FINGER_MOVE_REQ, b"\x01\x01\x04"), 15),
            (b"", 15),
            (message(TURN_HEROLIST_REG, turn_list(every_hero(30), 3)), 2),
            (message(TURN_HEROLIST_REG, turn_list([], 3)), 2),
            (message(EXIT_USER_REQ), 2),
        ]),
    }
    for name, data in seeds.items():
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main()
