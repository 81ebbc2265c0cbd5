#!/usr/bin/env python3
"""Renders the same size of map with tssmap and with Tiled's tmxrasterizer, the two programs run in
turn as whole processes, and prints wall time and peak memory (median of the pairs) and the ratios.

usage: bench/peer_render.py [BUILD_DIR] [--pairs N] [--side N] [--map demo|shuffled] [--shared DIR]

BUILD_DIR defaults to build/release. The peer's map comes from shared/bench/make_tmx.py (a random
two-layer TMX with 16-pixel tilesets), found at ../shared beside the repository unless --shared
says otherwise; ours from make_bench_map. The peer runs headless with QT_QPA_PLATFORM=offscreen.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(argv, env=None):
    """Wall seconds and peak resident MiB of one whole process."""
    start = time.perf_counter()
    process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"failed ({status}): {' '.join(argv)}")
    return wall, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--pairs", type=int, default=9)
    parser.add_argument("--side", type=int, default=255)
    parser.add_argument("--map", choices=["demo", "shuffled"], default="shuffled")
    parser.add_argument("--shared", default=os.path.join(ROOT, "..", "shared"))
    args = parser.parse_args()

    tssmap = os.path.join(args.build, "tssmap")
    make_map = os.path.join(args.build, "bench", "make_bench_map")
    peer = shutil.which("tmxrasterizer")
    if not peer:
        sys.exit("tmxrasterizer not found (Debian package tiled)")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

    with tempfile.TemporaryDirectory(prefix="peer-render-") as work:
        side = args.side
        subprocess.run([sys.executable, os.path.join(args.shared, "bench", "make_tmx.py"), work,
                        str(side), str(side)], check=True)
        tmx = os.path.join(work, f"map{side}x{side}.tmx")
        tss = os.path.join(work, "map.tss")
        subprocess.run([make_map, tss, str(side), args.map], check=True)
        full = side * 16
        modes = [
            ("full", [], [], full),
            ("half", ["--half"], ["--scale", "0.5"], full // 2),
            ("mini", ["--mini"], ["--size", "127"], 127),
        ]
        print(f"{side} x {side} cells ({args.map} map), {args.pairs} pairs, medians")
        print(f"{'':6} {'tssmap s':>9} {'MiB':>6} {'peer s':>8} {'MiB':>6} {'time':>6} {'memory':>6}")
        for name, ours, theirs, size in modes:
            times, memory, peer_times, peer_memory = [], [], [], []
            for _ in range(args.pairs):
                wall, rss = run([tssmap, "render", tss, os.path.join(work, "ours.png")] + ours)
                times.append(wall)
                memory.append(rss)
                wall, rss = run([peer] + theirs + [tmx, os.path.join(work, "peer.png")], env)
                peer_times.append(wall)
                peer_memory.append(rss)
            t, m = statistics.median(times), statistics.median(memory)
            pt, pm = statistics.median(peer_times), statistics.median(peer_memory)
            print(f"{name:6} {t:9.3f} {m:6.1f} {pt:8.3f} {pm:6.1f} {t / pt:6.2f} {m / pm:6.2f}"
                  f"   ({size}² pixels)")


if __name__ == "__main__":
    main()
