#!/usr/bin/env python3
"""Start-up benchmark: time from launch to the first painted window, editor against a minimal
Qt Widgets window, alternating runs in one session. Needs a display (use xvfb-run)."""
import os, statistics, subprocess, sys, tempfile, time

bin_dir = sys.argv[1] if len(sys.argv) > 1 else "build/default/vrparcel"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
home = tempfile.mkdtemp(prefix="vrbench-")
results = {"editor": [], "minimal": []}
peaks = {"editor": [], "minimal": []}
for _ in range(runs):
    for name in results:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                   VR_BENCH_T0_NS=str(time.time_ns()))
        out = subprocess.run([f"{bin_dir}/bench_startup_{name}"], env=env, capture_output=True,
                             text=True, timeout=60).stdout
        fields = dict(kv.split("=") for kv in out.split())
        results[name].append(float(fields["painted_ms"]))
        peaks[name].append(int(fields["peak_rss_kb"]))
for name in results:
    print(f"{name}: median {statistics.median(results[name]):.1f} ms, "
          f"peak RSS {max(peaks[name]) / 1024:.1f} MB")
ratio = statistics.median(results["editor"]) / statistics.median(results["minimal"])
print(f"ratio editor/minimal: {ratio:.2f}")
