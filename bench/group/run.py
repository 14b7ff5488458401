#!/usr/bin/env python3
"""Times a group print: vrparcel-print --group over N marked members into a PDF, against
bench_group_minimal drawing the same pages from a display list made beforehand.

    bench/group/run.py BIN_DIR WAYBILL [MEMBERS=1000] [ROUNDS=5]

Makes a home folder with Add_Data/Gro1 of MEMBERS member files, then runs both programs in turn
and prints the median wall seconds of each, their ratio and each one's peak resident memory."""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

FAMILY = "山田佐藤鈴木高橋田中伊藤渡辺中村小林加藤"
GIVEN = "太郎花子一郎次郎三郎美咲健太結衣"


def member_record(rng):
    name = "".join(rng.choice(FAMILY) for _ in range(2)) + " " + "".join(
        rng.choice(GIVEN) for _ in range(2))
    lines = [f"{rng.randrange(1000000, 9999999)}", "東京都千代田区千代田" + str(rng.randrange(1, 99)),
             f"{rng.randrange(1, 9)}丁目{rng.randrange(1, 30)}番{rng.randrange(1, 20)}号",
             "" if rng.random() < 0.5 else "ハイツ" + str(rng.randrange(100, 999)), name, "",
             f"03-{rng.randrange(1000, 9999)}-{rng.randrange(1000, 9999)}"]
    lines += [""] * (21 - len(lines))
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


def measured(command, env):
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = status
    return time.monotonic() - start, usage.ru_maxrss, status == 0


def main():
    bin_dir, waybill = sys.argv[1], os.path.abspath(sys.argv[2])
    # The bare drawing program is a benchmark's own, built beside the program folder.
    minimal = os.path.join(os.path.dirname(os.path.abspath(bin_dir)), "bench-bin",
                           "bench_group_minimal")
    members = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    home = tempfile.mkdtemp(prefix="group-bench-")
    folder = os.path.join(home, "Add_Data", "Gro1")
    os.makedirs(folder)
    rng = random.Random(1)
    for i in range(members):
        with open(os.path.join(folder, f"■{i:05d}"), "wb") as f:
            f.write(member_record(rng))
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               QT_QPA_PLATFORM="offscreen")
    display_list = os.path.join(home, "pages.txt")
    subprocess.run([minimal, "prepare", waybill, folder,
                    display_list], env=env, check=True)
    tool = [os.path.join(bin_dir, "vrparcel-print"), "--kind", "cod", "--group", "1", "--pdf",
            os.path.join(home, "tool.pdf"), waybill]
    floor = [minimal, "draw", display_list,
             os.path.join(home, "floor.pdf")]
    results = {"vrparcel-print --group": [], "bare QPainter": []}
    for _ in range(rounds):
        for label, command in (("vrparcel-print --group", tool), ("bare QPainter", floor)):
            seconds, peak, ok = measured(command, env)
            if not ok:
                sys.exit(f"{label} failed")
            results[label].append((seconds, peak))
    medians = {}
    for label, runs in results.items():
        seconds = statistics.median(r[0] for r in runs)
        peak = statistics.median(r[1] for r in runs)
        medians[label] = (seconds, peak)
        print(f"{label:24s} {seconds:8.3f} s   peak {peak / 1024:8.1f} MiB")
    a, b = medians["vrparcel-print --group"], medians["bare QPainter"]
    print(f"ratio time {a[0] / b[0]:.2f}   ratio peak {a[1] / b[1]:.2f}   ({members} members)")


if __name__ == "__main__":
    main()
