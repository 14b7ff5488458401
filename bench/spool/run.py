#!/usr/bin/env python3
"""Times how soon a group print reaches the printer: from the start of vrparcel-print --group
--printer waybill_recorder to the arrival of its first job at the queue's backend, for groups of
100, 1,000 and 10,000 marked members, and checks that the pages of all its jobs together are the
pages of the one document the built-in PDF printer writes for the same group (same pages, same
order; read back from the backend's files with pdftotext).

    tests/platform/qt/cups/cups_test.sh python3 bench/spool/run.py BIN_DIR WAYBILL [MEMBERS=100,1000,10000]
                                                       [ROUNDS=5] [TOOL=BIN_DIR/vrparcel-print]

cups_test.sh starts the private CUPS server with the recording queue (its backend writes each job
as VR_CUPS_RECORDED/<job id>.pdf, a line "<job id> TAB <arrival> TAB <name>" in
VR_CUPS_RECORDED/arrivals and the time it kept the job's last byte in .../finished) and stops it
afterwards. TOOL times another build of the print tool, for a figure before a change. Prints the
median seconds to the first job's arrival, to the moment the backend has kept every page of the
group, and to the end of the print tool; the number of jobs, and whether the pages matched."""

import glob
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

FAMILY = "山田佐藤鈴木高橋田中伊藤渡辺中村小林加藤"
GIVEN = "太郎花子一郎次郎三郎美咲健太結衣"
QUEUE = "waybill_recorder"


def member_record(rng, n):
    name = "".join(rng.choice(FAMILY) for _ in range(2)) + " " + "".join(
        rng.choice(GIVEN) for _ in range(2)) + str(n)
    lines = [f"{rng.randrange(1000000, 9999999)}", "東京都千代田区千代田" + str(rng.randrange(1, 99)),
             f"{rng.randrange(1, 9)}丁目{rng.randrange(1, 30)}番{rng.randrange(1, 20)}号",
             "" if rng.random() < 0.5 else "ハイツ" + str(rng.randrange(100, 999)), name, "",
             f"03-{rng.randrange(1000, 9999)}-{rng.randrange(1000, 9999)}"]
    lines += [""] * (21 - len(lines))
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


def make_home(members):
    home = tempfile.mkdtemp(prefix="spool-bench-")
    folder = os.path.join(home, "Add_Data", "Gro1")
    os.makedirs(folder)
    rng = random.Random(1)
    for i in range(members):
        with open(os.path.join(folder, f"■{i:05d}"), "wb") as f:
            f.write(member_record(rng, i))
    return home


def drained():
    while subprocess.run(["lpstat", "-o"], capture_output=True, text=True).stdout.strip():
        time.sleep(0.05)


def forget_jobs(recorded):
    for path in glob.glob(os.path.join(recorded, "*")) + glob.glob(os.path.join(recorded, ".*")):
        os.remove(path)


def arrivals(recorded):
    try:
        with open(os.path.join(recorded, "arrivals"), encoding="utf-8") as f:
            rows = [line.rstrip("\n").split("\t") for line in f if line.count("\t") == 2]
    except FileNotFoundError:
        return []
    return sorted((int(job), float(at), name) for job, at, name in rows)


def last_kept(recorded):
    """When the backend kept the last byte of the last job: the whole group is at the printer."""
    with open(os.path.join(recorded, "finished"), encoding="utf-8") as f:
        return max(float(line.split("\t")[1]) for line in f if line.count("\t") == 1)


def pages(pdf):
    text = subprocess.run(["pdftotext", "-raw", pdf, "-"], capture_output=True, check=True,
                          text=True).stdout
    return [" ".join(page.split()) for page in text.split("\f") if page.strip()]


def one_round(tool, waybill, env, recorded):
    drained()
    forget_jobs(recorded)
    command = [tool, "--kind", "cod", "--group", "1", "--printer", QUEUE, waybill]
    start = time.time()  # the backend's clock: date +%s.%N
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    while not arrivals(recorded):
        if process.poll() is not None and process.returncode != 0:
            sys.exit(f"{' '.join(command)} failed: {process.stderr.read().decode()}")
        time.sleep(0.002)
    if process.wait() != 0:
        sys.exit(f"{' '.join(command)} failed: {process.stderr.read().decode()}")
    ended = time.time()
    drained()
    jobs = arrivals(recorded)
    return jobs[0][1] - start, last_kept(recorded) - start, ended - start, jobs


def main():
    bin_dir, waybill = sys.argv[1], os.path.abspath(sys.argv[2])
    sizes = [int(n) for n in (sys.argv[3] if len(sys.argv) > 3 else "100,1000,10000").split(",")]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    tool = sys.argv[5] if len(sys.argv) > 5 else os.path.join(bin_dir, "vrparcel-print")
    recorded = os.environ.get("VR_CUPS_RECORDED")
    if not recorded or not os.environ.get("CUPS_SERVER"):
        sys.exit("run through tests/platform/qt/cups/cups_test.sh (it starts the private CUPS server)")
    print(f"{'members':>8s} {'first job s':>12s} {'all kept s':>11s} {'tool ends s':>12s} "
          f"{'jobs':>5s}  pages")
    for members in sizes:
        home = make_home(members)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   QT_QPA_PLATFORM="offscreen")
        whole = os.path.join(home, "whole.pdf")
        subprocess.run([tool, "--kind", "cod", "--group", "1", "--pdf", whole, waybill], env=env,
                       check=True, stderr=subprocess.DEVNULL)
        expected = pages(whole)
        firsts, lasts, ends = [], [], []
        verdict = "not compared"
        for round_ in range(rounds):
            first, last, end, jobs = one_round(tool, waybill, env, recorded)
            firsts.append(first)
            lasts.append(last)
            ends.append(end)
            if round_ == 0:
                printed = []
                for job, _, _ in jobs:
                    printed += pages(os.path.join(recorded, f"{job}.pdf"))
                verdict = ("same as the one document" if printed == expected else
                           f"DIFFERENT ({len(printed)} pages against {len(expected)})")
                count = len(jobs)
        print(f"{members:8d} {statistics.median(firsts):12.3f} {statistics.median(lasts):11.3f} "
              f"{statistics.median(ends):12.3f} {count:5d}  {verdict} ({len(expected)} pages)", flush=True)
        subprocess.run(["rm", "-rf", home], check=True)


if __name__ == "__main__":
    main()
