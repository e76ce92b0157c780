#!/usr/bin/env python3
"""The Windows build under Wine beside the Linux build, each on a private Xvfb without a window
manager (bench/run-windows builds both and runs this):

  - start-up to the first painted window: bench_startup --windows, cold (no wineserver running,
    as after a restart) and warm (the wineserver already running, as Windows' services are);
  - CPU during a two-stack run at the start pace (500 ms a step): the CPU time every process of
    the build takes over 20 s of the run, in percent of one core. For the Linux build that is the
    program's process; under Wine it is every process of the program's Wine prefix (the program,
    the wineserver and Wine's own services), the program alone in brackets. The X server's share
    is in neither;
  - one picture change: bench_picture_change of each build, which loads a card into a face-up box
    and repaints it;
  - zoom: bench_zoom of each build, every step from 100 % to 300 % and back, and full screen.

    bench_windows.py --build DIR --windows-build DIR [--runs N]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests"))
import harness.program as prog  # noqa: E402
import harness.wine as wn  # noqa: E402
import harness.xserver as xs  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
MEASURED = 20  # seconds of the run


def cpu_seconds(pid):
    """User and system time of a process so far; 0 once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return (int(fields[11]) + int(fields[12])) / TICKS


def prefix_processes(prefix):
    """Every process whose environment names the Wine prefix: the program, the wineserver and
    the services Wine starts for it."""
    found = []
    needle = b"WINEPREFIX=" + prefix.encode() + b"\0"
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if needle in f.read() + b"\0":
                    found.append(int(entry))
        except OSError:
            pass
    return found


def run_share(program, processes):
    """CPU of processes() in percent of one core over MEASURED s of a two-stack run at the start
    pace, begun with Return on the focused button and measured from 2 s into it; and of the
    program's own process."""
    program.wait_for_window()
    program.server.keys("Return")
    time.sleep(2)
    pids = processes()
    before = {pid: cpu_seconds(pid) for pid in pids}
    own = cpu_seconds(program.process.pid)
    started = time.monotonic()
    time.sleep(MEASURED)
    wall = time.monotonic() - started
    total = sum(cpu_seconds(pid) - before[pid] for pid in pids if cpu_seconds(pid))
    return 100 * total / wall, 100 * (cpu_seconds(program.process.pid) - own) / wall


def two_stack_run(args, runs):
    linux, wine, wine_own = [], [], []
    prefix = wn.WinePrefix(os.path.join(args.build, "wine"))
    for _ in range(runs):
        server = xs.XServer()
        program = prog.Program(server, [os.path.join(args.build, "app", "quendravo")],
                             picture_dir=os.path.join(args.build, "Tamselspiel"))
        try:
            linux.append(run_share(program, lambda: [program.process.pid])[0])
        finally:
            program.stop()
            server.close()
        server = xs.XServer()
        program = wn.WineProgram(server, [os.path.join(args.windows_build, "app", "quendravo.exe")],
                                 prefix, picture_dir=os.path.join(args.build, "Tamselspiel"))
        try:
            whole, own = run_share(program, lambda: prefix_processes(program.prefix_dir))
            wine.append(whole)
            wine_own.append(own)
        finally:
            program.stop()
            server.close()
    listed = lambda values: ", ".join(f"{v:.2f}" for v in values)
    linux_share, wine_share = statistics.median(linux), statistics.median(wine)
    print(f"CPU during a two-stack run at the start pace, {MEASURED} s of it, median of {runs}:")
    print(f"  Linux build       {linux_share:6.2f} %   (runs: {listed(linux)})")
    print(f"  Windows, Wine     {wine_share:6.2f} %   (program alone "
          f"{statistics.median(wine_own):.2f} %; runs: {listed(wine)})")
    print(f"  ratio Wine / Linux {wine_share / linux_share:5.2f}")


def side_by_side(args, bench, title, size=xs.SCREEN):
    """An in-process benchmark of each build, on a screen of the given size."""
    folder = args.build  # holds Tamselspiel/
    out = tempfile.TemporaryFile()
    server = xs.XServer(size=size)
    try:
        subprocess.run([os.path.join(args.build, "bench", bench)], cwd=folder,
                       env=server.env, stdout=out, stderr=subprocess.DEVNULL, check=True,
                       timeout=300)
        out.seek(0)
        print(title + ":")
        print("  Linux build       " + out.read().decode().strip())
    finally:
        server.close()
    server = xs.XServer(size=size)
    prefix = wn.WinePrefix(os.path.join(args.build, "wine")).private_copy()
    env = wn.wine_env(server.env, prefix)
    out = tempfile.TemporaryFile()
    try:
        exe = os.path.join(args.windows_build, "bench", bench + ".exe")
        subprocess.run([env["WINELOADER"], exe], cwd=folder, env=env, stdout=out,
                       stderr=subprocess.DEVNULL, check=True, timeout=300)
        out.seek(0)
        print("  Windows, Wine     " + out.read().decode().strip())
    finally:
        wn.stop_wineserver(env)
        shutil.rmtree(prefix, ignore_errors=True)
        server.close()


def startup(args):
    server = xs.XServer(size=(1280, 1024))
    prefix = wn.WinePrefix(os.path.join(args.build, "wine")).private_copy()
    env = wn.wine_env(server.env, prefix)
    try:
        print("Start-up to the first painted window:")
        sys.stdout.flush()
        subprocess.run([os.path.join(args.build, "bench", "bench_startup"), str(args.runs),
                        "--windows", os.path.join(args.windows_build, "app", "quendravo.exe"),
                        "--windows-bare",
                        os.path.join(args.windows_build, "bench", "bench_startup_bare_win32.exe")],
                       env=env, check=True)
    finally:
        wn.stop_wineserver(env)
        shutil.rmtree(prefix, ignore_errors=True)
        server.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--windows-build", required=True)
    parser.add_argument("--runs", type=int, default=15, help="start-ups of each")
    parser.add_argument("--run-repeats", type=int, default=3, help="two-stack runs of each")
    args = parser.parse_args()
    startup(args)
    print()
    two_stack_run(args, args.run_repeats)
    print()
    side_by_side(args, "bench_picture_change", "One picture change")
    print()
    # A projector's screen, on which the window grows to 200 % before it must scroll.
    side_by_side(args, "bench_zoom", "Zoom steps and full screen", size=(1920, 1080))


if __name__ == "__main__":
    main()
