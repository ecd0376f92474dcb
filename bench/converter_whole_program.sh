#!/usr/bin/env bash
# The converter as a user runs it: VTXMAIN in tmux converting generated lists
# of 10,000, 100,000 and 1,000,000 events (a third in each standard list),
# timed from the last Enter to the summary on the screen, beside its floor in
# the same run: `cat` of the same lists and `dd` of a file of the mission
# file's size with fsync, typed into a shell in tmux and timed the same way.
# The lists differ in size (a sixth, a third and a half of the events).
# Rounds are interleaved (floor, conversion, conversion with an earlier mission
# file of the same name); the figures are medians. Peak memory is the largest
# resident size /usr/bin/time -v reports for a conversion, without and with
# the earlier file, and for one VTXMAIN run of --repeat conversions in a row,
# beside the size of the largest list and the goal (that size plus 8 MiB).
#
# Run by hand, never by the tests:
#   bench/converter_whole_program.sh [--bin DIR] [--rounds N] [--sizes "10000 100000"]
#                                    [--compare OLD_VTXMAIN] [--repeat N]
# --compare also converts the shipped sample lists and every generated size
# with an older VTXMAIN and checks that every mission file and piece is
# byte-identical. TMPDIR chooses the disk the work happens on.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"

[ -x /usr/bin/time ] || "$here/../scripts/apt-install.sh" time >/dev/null
for tool in tmux python3 dd cat; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

exec python3 - "$here" "$@" <<'PYTHON'
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

here = sys.argv[1]
sys.path.insert(0, os.path.join(here, "..", "tests", "terminal"))
from harness import Session  # noqa: E402

parser = argparse.ArgumentParser(prog="converter_whole_program.sh")
parser.add_argument("--bin", default=os.path.join(here, "..", "build", "bin"))
parser.add_argument("--rounds", type=int, default=5)
parser.add_argument("--sizes", default="10000 100000 1000000")
parser.add_argument("--compare", default=None)
parser.add_argument("--repeat", type=int, default=20)
args = parser.parse_args(sys.argv[2:])
vtxmain = os.path.abspath(os.path.join(args.bin, "VTXMAIN"))
data_dir = os.path.abspath(os.path.join(here, "..", "data"))

LISTS = ["LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT"]
ANSWERS = ["LAUNCH.TXT", "BENCH MISSION", "-5", "05/10/1996", "07:00:00", "05/20/1996",
           "12:00:00"]
FILE_NAME = "BENCH"
TIMEOUT = 600


SHARES = [1, 2, 3]  # sixths of the events: lists of different sizes, the largest last


def generate_lists(directory, events):
    """A sixth, a third and a half of the events in the three lists (so that each list read
    is larger than the one before it); every fourth event a date and time."""
    for number, name in enumerate(LISTS):
        count = events * SHARES[number] // 6 + (events % 6 if number == len(LISTS) - 1 else 0)
        lines = []
        for i in range(count):
            minute, hour = i % 60, i // 60 % 24
            if i % 4 == 3:
                when = b"05/1%d/1996  %02d:%02d:30" % (i % 10, hour, minute)
            else:
                when = b"+%d/%02d:%02d:15" % (i // 1440, hour, minute)
            lines.append(b'"GENERATED EVENT NUMBER %d","%s"\r\n' % (i, when))
        with open(os.path.join(directory, name), "wb") as f:
            f.write(b"".join(lines))


def wait_in_log(log, marker, start, timeout=TIMEOUT):
    """Seconds from `start` until `marker` appears in the pane's log."""
    deadline = start + timeout
    with open(log, "rb") as f:
        seen = b""
        while True:
            chunk = f.read()
            if chunk:
                seen = seen[-64:] + chunk
                if marker in seen:
                    return time.perf_counter() - start
            elif time.perf_counter() > deadline:
                raise RuntimeError("no %r within %d s" % (marker, timeout))
            else:
                time.sleep(0.0002)


def timed_enter(s, marker):
    """Presses Enter in the pane and times it until `marker` is written."""
    log = os.path.join(s.root, "pane.log")
    open(log, "wb").close()
    s.tmux("pipe-pane", "-o", "-t", "t", "cat >> %s" % log)
    start = time.perf_counter()
    s.send_key("Enter")
    seconds = wait_in_log(log, marker, start)
    s.tmux("pipe-pane", "-t", "t")
    return seconds


def convert(program, workdir, count=1):
    """`count` conversions in a row in one fresh VTXMAIN (ENTER for another calculation):
    (seconds of the first, peak resident kB of the whole run)."""
    with Session() as s:
        memory = os.path.join(s.root, "memory")
        runner = os.path.join(s.root, "run.sh")
        with open(runner, "w") as f:
            f.write("#!/bin/sh\ncd %s && exec /usr/bin/time -v -o %s %s\n"
                    % (workdir, memory, program))
        os.chmod(runner, 0o755)
        s.start(runner)
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_text("1")
        s.wait_for_text("Vantorix Converter")
        for answer in ANSWERS:
            s.tmux("send-keys", "-t", "t", "-l", "--", answer)  # "--": "-5" is no flag
            s.send_key("Enter")
        s.send_text(FILE_NAME)
        s.wait_for_text_at(17, 49, FILE_NAME)
        seconds = timed_enter(s, b"COMPLETE")
        s.wait_for_text("PRESS <ESC> FOR MENU")
        for _ in range(count - 1):
            s.send_key("Enter")
            s.wait_for_text("Vantorix Converter")
            for answer in ANSWERS:
                s.tmux("send-keys", "-t", "t", "-l", "--", answer)
                s.send_key("Enter")
            s.send_text(FILE_NAME)
            s.wait_for_text_at(17, 49, FILE_NAME)
            s.send_key("Enter")
            s.wait_for_text("PRESS <ESC> FOR MENU", timeout=TIMEOUT)
        s.send_escape()
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_escape()
        s.wait_for_exit(timeout=TIMEOUT)
        peak = 0
        with open(memory) as f:
            for line in f:
                if "Maximum resident set size" in line:
                    peak = int(line.split(":")[1])
        return seconds, peak


def remove_missions(workdir):
    for name in os.listdir(workdir):
        if name.endswith((".JDF", ".GMT")) or name in ("VTXMAIN.INI", "MISSION.JNL"):
            os.remove(os.path.join(workdir, name))


def floor(shell, workdir, mission_size):
    target = os.path.join(workdir, "FLOOR.JDF")
    if os.path.exists(target):
        os.remove(target)
    command = ("cat %s > /dev/null; dd if=/dev/zero of=%s bs=1M count=%d iflag=count_bytes "
               "conv=fsync status=none; echo FLOOR''DONE"
               % (" ".join(os.path.join(workdir, n) for n in LISTS), target, mission_size))
    shell.send_text(command)
    return timed_enter(shell, b"FLOORDONE")


def mission_files(workdir):
    return {name: open(os.path.join(workdir, name), "rb").read()
            for name in sorted(os.listdir(workdir)) if name.endswith(".JDF")}


def compare(old, directory_maker, label):
    """The same conversions by the old and the new program, the second one with the first
    one's mission file present: same files, same bytes."""
    results = []
    for program in (old, vtxmain):
        workdir = directory_maker()
        convert(program, workdir)
        first = mission_files(workdir)
        if os.path.exists(os.path.join(workdir, "VTXMAIN.INI")):
            os.remove(os.path.join(workdir, "VTXMAIN.INI"))
        convert(program, workdir)
        results.append((first, mission_files(workdir)))
        shutil.rmtree(workdir)
    same = results[0] == results[1]
    print("  %-22s %s (%d files, twice)" % (label, "identical" if same else "DIFFERENT",
                                            len(results[1][1])))
    return same


def scratch(events=None):
    workdir = os.path.realpath(__import__("tempfile").mkdtemp(prefix="vtx-convert-"))
    if events is None:
        for name in LISTS:
            shutil.copy(os.path.join(data_dir, name), workdir)
    else:
        generate_lists(workdir, events)
    return workdir


def median(values):
    return statistics.median(values)


sizes = [int(size) for size in args.sizes.split()]
if args.compare:
    print("output of %s against %s:" % (vtxmain, args.compare))
    ok = compare(args.compare, scratch, "sample lists")
    for events in sizes:
        ok = compare(args.compare, lambda: scratch(events), "%d events" % events) and ok
    if not ok:
        sys.exit(1)

print("%d rounds, medians; ratio = conversion / floor (cat + dd with fsync)" % args.rounds)
print("goals: ratio at most 2.0 fresh and 2.2 with the earlier file; peak at most the "
      "largest list + 8 MB (goal MB), after one conversion and after %d" % args.repeat)
print("%9s %9s %9s %7s %11s %7s %11s %8s %8s %8s %9s %8s" % (
    "events", "floor ms", "conv ms", "ratio", "earlier ms", "ratio", "ratio range",
    "peak MB", "earlier", "after %d" % args.repeat, "list MB", "goal MB"))
for events in sizes:
    workdir = scratch(events)
    largest = max(os.path.getsize(os.path.join(workdir, n)) for n in LISTS)
    convert(vtxmain, workdir)  # warms the page cache and gives the mission file's size
    mission_size = os.path.getsize(os.path.join(workdir, FILE_NAME + ".JDF"))
    floors, fresh, earlier, peaks, earlierPeaks = [], [], [], [], []
    with Session() as shell:
        shell.start_shell()
        for _ in range(args.rounds):
            floors.append(floor(shell, workdir, mission_size))
            remove_missions(workdir)
            seconds, peak = convert(vtxmain, workdir)
            fresh.append(seconds)
            peaks.append(peak)
            seconds, peak = convert(vtxmain, workdir)  # BENCH.JDF is there now
            earlier.append(seconds)
            earlierPeaks.append(peak)
    _, repeatedPeak = convert(vtxmain, workdir, args.repeat)
    ratios = [c / f for c, f in zip(fresh, floors)]
    print("%9d %9.1f %9.1f %7.2f %11.1f %7.2f %5.2f-%-5.2f %8.1f %8.1f %8.1f %9.1f %8.1f" % (
        events, median(floors) * 1e3, median(fresh) * 1e3, median(fresh) / median(floors),
        median(earlier) * 1e3, median(earlier) / median(floors), min(ratios), max(ratios),
        max(peaks) * 1024 / 1e6, max(earlierPeaks) * 1024 / 1e6, repeatedPeak * 1024 / 1e6,
        largest / 1e6, largest / 1e6 + 8 * 1.048576))
    shutil.rmtree(workdir)
PYTHON
