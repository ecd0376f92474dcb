"""The first run's demonstration in several time zones: wherever the machine
is, the clock that the launcher starts counts down from five minutes."""

import contextlib
import os
import re
import shutil

from harness import Session, expect

# Each zone by its name when the zone database holds it, else by the same
# rule in POSIX form, so that the test never runs in UTC by mistake.
ZONES = [
    ("UTC", "UTC0"),
    ("Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"),
    ("Asia/Tokyo", "JST-9"),
    ("America/Los_Angeles", "PST8PDT,M3.2.0,M11.1.0"),
    ("Asia/Kolkata", "IST-5:30"),
    # Summer time all year round, whatever today's date: GMT-2.
    (None, "XST3XDT,J1/0,J365/25"),
]
# Within the first minute of the five.
FIRST_COUNT = re.compile(r"00/00:0(5:00|4:[0-5]\d)")


@contextlib.contextmanager
def time_zone(tz):
    saved = os.environ.get("TZ")
    os.environ["TZ"] = tz
    try:
        yield
    finally:
        if saved is None:
            del os.environ["TZ"]
        else:
            os.environ["TZ"] = saved


def zone_value(name, posix):
    if name and os.path.exists(os.path.join("/usr/share/zoneinfo", name)):
        return name
    return posix


def test_the_demonstration_launches_in_five_minutes_in_every_zone(context):
    for name, posix in ZONES:
        tz = zone_value(name, posix)
        with time_zone(tz), Session() as s:
            for data in ("DEMO.DOC", "LAUNCH.TXT"):
                shutil.copy(os.path.join(context.data_dir, data), s.workdir)
            s.start(context.program("VTXMAIN"))
            s.wait_for_text("READ FIRST BEFORE PROCEEDING")
            s.wait_for(lambda: os.path.exists(os.path.join(s.workdir, "DEMO.JDF")),
                       "the demonstration's mission file")
            s.send_escape()
            s.wait_for_text_at(14, 25, "2. Run Vantorix")
            s.send_text("2")
            s.wait_for_text("Vantorix Mission Clock")
            s.wait_for_text_at(7, 20, "DEMO")
            count = s.text_at(12, 20, 11)
            expect(s.text_at(12, 3, 2) == "L-" and FIRST_COUNT.fullmatch(count),
                   "TZ=%s: the clock does not count down from five minutes (row 12: %r)"
                   % (tz, s.text_at(12, 1, 40)), s)
            s.send_escape()
            s.wait_for_text_at(12, 25, "1. Converter")
            s.send_escape()
            expect(s.wait_for_exit() == 0, "TZ=%s: VTXMAIN did not end with 0" % tz, s)
