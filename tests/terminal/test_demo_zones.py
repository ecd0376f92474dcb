"""The first run's demonstration in several time zones: wherever the machine
is, the clock that the launcher starts counts down from five minutes."""

import os
import re

from harness import Session, expect, start_demonstration_clock, time_zone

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


def zone_value(name, posix):
    if name and os.path.exists(os.path.join("/usr/share/zoneinfo", name)):
        return name
    return posix


def test_the_demonstration_launches_in_five_minutes_in_every_zone(context):
    for name, posix in ZONES:
        tz = zone_value(name, posix)
        with time_zone(tz), Session() as s:
            start_demonstration_clock(s, context, lists=("LAUNCH.TXT",))
            count = s.text_at(12, 20, 11)
            expect(s.text_at(12, 3, 2) == "L-" and FIRST_COUNT.fullmatch(count),
                   "TZ=%s: the clock does not count down from five minutes (row 12: %r)"
                   % (tz, s.text_at(12, 1, 40)), s)
            s.send_escape()
            s.wait_for_text_at(12, 25, "1. Converter")
            s.send_escape()
            expect(s.wait_for_exit() == 0, "TZ=%s: VTXMAIN did not end with 0" % tz, s)
