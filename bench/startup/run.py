#!/usr/bin/env python3
"""Start-up benchmark: time from launch to the first painted window, a program of the suite (the
cash-on-delivery editor unless named) against a minimal Qt Widgets window and the same window
showing one line of Japanese text, alternating runs in one session. Needs a display (use
xvfb-run) or QT_QPA_PLATFORM=offscreen. The editor's steps (VR_STARTUP_TRACE) are given as
medians after the totals: where its own start-up time goes. The editor's window is complete
(panels, printing, the printer list) only after its first paint: that moment is reported too.

    python3 bench/startup/run.py BIN_DIR [RUNS=15] [PROGRAM=vrparceld] [BASELINE]

The program is BIN_DIR's own, as built; the minimal window and the probe (preloaded into both,
it reports the first paint) are in bench-bin beside BIN_DIR. BASELINE, another build of the same
program (an earlier commit's), is timed in the same rounds: the change between the two, paired."""
import collections, os, re, statistics, subprocess, sys, tempfile, time

bin_dir = sys.argv[1] if len(sys.argv) > 1 else "build/default/vrparcel"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
program = sys.argv[3] if len(sys.argv) > 3 else "vrparceld"
baseline = sys.argv[4] if len(sys.argv) > 4 else None
bench_dir = os.path.join(os.path.dirname(os.path.abspath(bin_dir)), "bench-bin")
minimal = os.path.join(bench_dir, "bench_startup_minimal")
commands = {"editor": [os.path.join(bin_dir, program)], "minimal": [minimal],
            "text": [minimal, "--text"]}
probe = os.path.join(bench_dir, "libbench_paint_probe.so")
home = tempfile.mkdtemp(prefix="vrbench-")
if baseline:
    commands["baseline"] = [baseline]
results = {name: [] for name in commands}
peaks = {name: [] for name in commands}
# When the libraries are loaded and when the application object has started, per program.
moments = {name: {"loaded_ms": [], "application_ms": []} for name in results}
own = []  # editor minus the minimal window of the same round
own_over_text = []  # editor minus the window with text of the same round
change = []  # editor minus the baseline build of the same round
steps = collections.OrderedDict()
step_line = re.compile(r"startup (.+?)\s+([\d.]+) ms\s+at\s+([\d.]+) ms")
for _ in range(runs):
    pair = {}
    for name in results:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                   LD_PRELOAD=probe, VR_STARTUP_TRACE="1", VR_BENCH_T0_NS=str(time.time_ns()))
        run = subprocess.run(commands[name], env=env, capture_output=True,
                             text=True, timeout=60)
        fields = dict(kv.split("=") for kv in run.stdout.split())
        pair[name] = float(fields["painted_ms"])
        results[name].append(pair[name])
        peaks[name].append(int(fields["peak_rss_kb"]))
        for moment, times in moments[name].items():
            times.append(float(fields[moment]))
        for line in run.stderr.splitlines():
            if name == "editor" and (m := step_line.match(line)):
                steps.setdefault(m.group(1), []).append(float(m.group(2)))
    own.append(pair["editor"] - pair["minimal"])
    own_over_text.append(pair["editor"] - pair["text"])
    if baseline:
        change.append(pair["editor"] - pair["baseline"])
# The editor builds the rest of its window (the panels, printing, the printer list) after its
# first paint: when that is done too, from the last step's line, without the probe.
complete = []
if program == "vrparceld":
    for _ in range(runs):
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config",
                   VR_STARTUP_TRACE="1", VR_BENCH_T0_NS=str(time.time_ns()))
        editor = subprocess.Popen(commands["editor"], env=env, stderr=subprocess.PIPE, text=True)
        for line in editor.stderr:
            if (m := step_line.match(line)) and m.group(1) == "printer list":
                complete.append(float(m.group(3)))
                break
        editor.kill()
        editor.wait()
for name in results:
    print(f"{name}: median {statistics.median(results[name]):.1f} ms "
          f"(libraries loaded {statistics.median(moments[name]['loaded_ms']):.1f}, "
          f"application started {statistics.median(moments[name]['application_ms']):.1f}), "
          f"peak RSS {max(peaks[name]) / 1024:.1f} MB")
ratio = statistics.median(results["editor"]) / statistics.median(results["minimal"])
print(f"ratio editor/minimal: {ratio:.2f}")
if complete:
    print(f"editor complete (the rest of the window and the printer list, after the first "
          f"paint): median {statistics.median(complete):.1f} ms")
print(f"editor's own work (editor minus minimal, per round): median {statistics.median(own):.1f} ms")
print(f"editor's own work over a window with text (per round): "
      f"median {statistics.median(own_over_text):.1f} ms")
if baseline:
    print(f"editor minus baseline (per round): median {statistics.median(change):.1f} ms")
print("editor's steps (median ms each; the first is the start up to main, the rest of the")
print("time to the first paint follows the last step):")
for step, times in steps.items():
    print(f"  {step:32s} {statistics.median(times):7.2f}")
