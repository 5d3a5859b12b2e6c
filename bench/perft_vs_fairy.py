#!/usr/bin/env python3
"""Times perft from the start position in our rules core and in fairy-stockfish, one
after the other in one run, and prints both times and the ratio.

Usage: bench/perft_vs_fairy.py [--depth 5] [--bench build/release/bench/bench_perft]
"""
import argparse
import re
import subprocess
import time

START = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1"


def fairy(path, depth):
    p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
    p.stdin.write("uci\nsetoption name UCI_Variant value xiangqi\n")
    p.stdin.write(f"position fen {START}\nisready\n")
    for line in p.stdout:
        if line.startswith("readyok"):
            break
    t0 = time.perf_counter()
    p.stdin.write(f"go perft {depth}\n")
    for line in p.stdout:
        if line.startswith("Nodes searched"):
            ms = (time.perf_counter() - t0) * 1000
            nodes = int(line.split(":")[1])
            break
    p.stdin.write("quit\n")
    p.wait()
    return nodes, ms


def ours(path, depth):
    out = subprocess.run([path, "--depth", str(depth)], capture_output=True, text=True, check=True).stdout
    m = re.search(r"nodes (\d+) time (\d+) ms", out)
    return int(m.group(1)), float(m.group(2))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--depth", type=int, default=5)
    ap.add_argument("--bench", default="build/release/bench/bench_perft")
    ap.add_argument("--engine", default="/usr/games/fairy-stockfish")
    a = ap.parse_args()
    n1, t1 = ours(a.bench, a.depth)
    n2, t2 = fairy(a.engine, a.depth)
    print(f"ours:           {n1} nodes in {t1:.0f} ms")
    print(f"fairy-stockfish: {n2} nodes in {t2:.0f} ms")
    print(f"counts {'equal' if n1 == n2 else 'DIFFER'}; ours is {t2 / t1:.2f} times as fast")


if __name__ == "__main__":
    main()
