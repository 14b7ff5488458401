#!/usr/bin/env python3
"""Times vrnames --import of ROWS CSV rows (UTF-8, an online shop's order export with quoted
commas) into a new group, and vrparcel-print --group of that group into a PDF.

    bench/names/run.py BIN_DIR WAYBILL [ROWS=10000] [ROUNDS=5]

Each round uses a fresh home folder; prints the median wall seconds of each step."""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

FAMILY = "山田佐藤鈴木高橋田中伊藤渡辺中村小林加藤"
GIVEN = "太郎花子一郎次郎三郎美咲健太結衣"
CITIES = ["東京都千代田区千代田", "大阪府大阪市北区梅田", "北海道札幌市中央区北一条西",
          "福岡県福岡市博多区博多駅前", "愛知県名古屋市中村区名駅"]


def csv_text(rows, rng):
    lines = ["注文番号,配送先郵便番号,配送先住所,配送先建物名,配送先氏名,配送先電話番号"]
    for i in range(rows):
        name = "".join(rng.choice(FAMILY) for _ in range(2)) + " " + "".join(
            rng.choice(GIVEN) for _ in range(2))
        address = f"\"{rng.choice(CITIES)}{rng.randrange(1, 9)}-{rng.randrange(1, 30)}, 裏口\""
        building = "" if rng.random() < 0.5 else f"ハイツ{rng.randrange(100, 999)}"
        lines.append(f"A{i:06d},{rng.randrange(100, 999)}-{rng.randrange(1000, 9999)},{address},"
                     f"{building},{name},03-{rng.randrange(1000, 9999)}-{rng.randrange(1000, 9999)}")
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def timed(command, env):
    start = time.monotonic()
    result = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed: {result.stderr.decode(errors='replace')}")
    return time.monotonic() - start


def main():
    bin_dir, waybill = sys.argv[1], os.path.abspath(sys.argv[2])
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    rng = random.Random(7)
    imports, prints = [], []
    with tempfile.TemporaryDirectory() as work:
        csv = os.path.join(work, "orders.csv")
        with open(csv, "wb") as out:
            out.write(csv_text(rows, rng))
        for n in range(rounds):
            home = os.path.join(work, f"home{n}")
            os.mkdir(home)
            env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       QT_QPA_PLATFORM="offscreen")
            imports.append(timed([os.path.join(bin_dir, "vrnames"), "--import", csv,
                                  "--group", "1"], env))
            prints.append(timed([os.path.join(bin_dir, "vrparcel-print"), "--kind", "cod",
                                 "--pdf", os.path.join(home, "group.pdf"), "--group", "1",
                                 waybill], env))
    print(f"rows {rows}, rounds {rounds}")
    print(f"vrnames --import       median {statistics.median(imports):.3f} s "
          f"(min {min(imports):.3f}, max {max(imports):.3f})")
    print(f"vrparcel-print --group median {statistics.median(prints):.3f} s "
          f"(min {min(prints):.3f}, max {max(prints):.3f})")


if __name__ == "__main__":
    main()
