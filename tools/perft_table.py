#!/usr/bin/env python3
"""Writes a table of positions reached by random legal games with their perft counts,
as an independent engine (fairy-stockfish) counts them.

Usage: tools/perft_table.py [--count N] [--seed S] [--engine PATH] > tests/core/perft_table.txt
Each output line: FEN;depth;nodes
"""
import argparse
import random
import subprocess


class Engine:
    def __init__(self, path):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.send("uci")
        self.wait("uciok")
        self.send("setoption name UCI_Variant value xiangqi")

    def send(self, line):
        self.p.stdin.write(line + "\n")

    def wait(self, prefix):
        lines = []
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("engine ended")
            line = line.strip()
            lines.append(line)
            if line.startswith(prefix):
                return lines

    def perft(self, fen, depth):
        self.send(f"position fen {fen}")
        self.send(f"go perft {depth}")
        lines = self.wait("Nodes searched")
        moves = [l.split(":")[0] for l in lines if ":" in l and not l.startswith("Nodes")]
        return moves, int(lines[-1].split(":")[1])

    def after(self, fen, move):
        self.send(f"position fen {fen} moves {move}")
        self.send("d")
        lines = self.wait("Checkers:")
        fen_line = next(l for l in lines if l.startswith("Fen:"))
        return fen_line[4:].strip(), lines[-1][len("Checkers:"):].strip() != ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--count", type=int, default=60)
    ap.add_argument("--seed", type=int, default=20261214)
    ap.add_argument("--engine", default="/usr/games/fairy-stockfish")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    eng = Engine(args.engine)
    start = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1"
    found, in_check, mates = [], 0, 0
    while len(found) < args.count:
        fen, plies, checked, mated = start, rng.randint(4, 80), False, False
        for _ in range(plies):
            moves, _ = eng.perft(fen, 1)
            if not moves:
                mated = True
                break
            fen, checked = eng.after(fen, rng.choice(moves))
        # A few positions without a legal move are enough.
        if mated and mates >= 3:
            continue
        mates += mated
        # Keep about a third of the table in check, where the evasion generator works.
        if not checked and in_check < len(found) // 3:
            continue
        in_check += checked
        depth = rng.choice([3, 3, 4])
        _, nodes = eng.perft(fen, depth)
        found.append((fen, depth, nodes))
        print(f"{fen};{depth};{nodes}", flush=True)
    eng.send("quit")


if __name__ == "__main__":
    main()
