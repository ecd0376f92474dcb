"""CLOCK --serve on the demonstration beside a terminal clock: every route
with a plain HTTP client, the control key, the live state shared with the
terminal clock both ways, and a small crowd of viewers told of a change."""

import os
import re
import stat
import subprocess
import time

from harness import Session, expect, start_demonstration_clock, time_zone
from serve_client import Server, Viewers

VIEWERS = 200


def status(context, workdir):
    return subprocess.run([context.program("CLOCK"), "--status"], cwd=workdir,
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True,
                          timeout=10).stdout


def wait_for(condition, description, seconds):
    deadline = time.monotonic() + seconds
    while not condition():
        expect(time.monotonic() < deadline, "within %.1f s: %s" % (seconds, description))
        time.sleep(0.05)


def test_serve_routes_and_control(context):
    with time_zone("EST5"), Session() as s:
        start_demonstration_clock(s, context)
        server = Server(context, s.workdir)
        try:
            check_routes(context, s, server)
        finally:
            expect(server.stop() == 0, "CLOCK --serve did not end with 0 at SIGTERM")


def check_routes(context, s, server):
    expect(server.banner[1] == "page      %s/" % server.base, "the banner: %r" % server.banner)
    expect(server.banner[2] == "overlay   %s/overlay" % server.base, "the banner's overlay")
    key_file = os.path.join(s.workdir, "DEMO.KEY")
    expect(stat.S_IMODE(os.stat(key_file).st_mode) == 0o600, "DEMO.KEY is not 0600")
    expect(open(key_file).read().strip() == server.key, "the key printed is not DEMO.KEY's")

    # The status line is the --status line of the same second.
    for _ in range(3):
        line = server.request("/status.txt")[2].decode()
        if line == status(context, s.workdir):
            break
    else:
        expect(False, "/status.txt %r is not CLOCK --status" % line)
    code, headers, calendar = server.request("/calendar.ics")
    expect(code == 200 and calendar.startswith(b"BEGIN:VCALENDAR\r\n"), "/calendar.ics")

    code, headers, body = server.request("/state.json")
    expect(code == 200 and headers["Cache-Control"] == "max-age=1", "/state.json's headers")
    etag = headers["ETag"]
    code, _, _ = server.request("/state.json", headers={"If-None-Match": etag})
    expect(code == 304, "/state.json with its ETag gave %d" % code)
    for path in ("/", "/overlay"):
        code, headers, body = server.request(path)
        expect(code == 200 and body.lower().startswith(b"<!doctype html>"), "%s is not the page" % path)
        expect(headers["Content-Security-Policy"].startswith("default-src 'self'"),
               "%s's Content-Security-Policy" % path)
    for path in ("/DEMO.JDF", "/DEMO.KEY", "/../DEMO.KEY", "/web/index.html"):
        expect(server.request(path)[0] == 404, "%s reached a file" % path)

    viewers = Viewers(server.port, VIEWERS)
    try:
        first = server.state()["version"]
        expect(viewers.wait_until_all_have("id: %d\n" % first, 5) == VIEWERS,
               "every viewer has the current version")

        # Without the key, or with another, nothing changes.
        for key in ("", "0" * 64):
            code, answer = server.control("hold", key=key)
            expect(code == 401 and not answer["ok"], "a hold with key %r gave %d" % (key, code))
        expect(not os.path.exists(os.path.join(s.workdir, "DEMO.LIV")), "DEMO.LIV was written")
        expect(server.state()["version"] == first, "the version changed without the key")

        # With it: the terminal clock and every viewer follow within a second.
        sent = time.monotonic()
        code, answer = server.control("hold")
        expect(code == 200 and answer["message"].startswith("HOLD - THE COUNT STANDS AT T-"),
               "the hold: %d %r" % (code, answer))
        have = viewers.wait_until_all_have("id: %d\n" % answer["version"], 1)
        expect(have == VIEWERS, "%d of %d viewers had the hold within a second" % (have, VIEWERS))
        expect(time.monotonic() - sent < 1.5, "the viewers took too long")
        s.wait_for_text_at(13, 34, "HOLDING", timeout=2)
        code, answer = server.control("hold")
        expect(code == 422 and answer["message"] == "THE COUNT IS HOLDING ALREADY - G RESUMES IT",
               "a second hold: %d %r" % (code, answer))

        # The terminal clock's G reaches the server within a second.
        s.send_text("G")
        wait_for(lambda: not server.state()["live"]["holding"], "the server follows G", 1.5)

        code, answer = server.control("recycle", {"countdown": "00:30:00"})
        expect(code == 200 and answer["message"] == "RECYCLED TO T-00/00:30:00 - HOLDING UNTIL G",
               "the recycle: %d %r" % (code, answer))
        s.wait_for_text_at(13, 20, "00/00:30:00", timeout=2)
        code, answer = server.control("recycle", {"countdown": 30})
        expect(code == 400, "a recycle without a text gave %d" % code)
        code, answer = server.control("plan")
        expect(code == 200 and answer["message"] == "BACK TO THE PLANNED COUNT", "the plan")
        wait_for(lambda: not os.path.exists(os.path.join(s.workdir, "DEMO.LIV")),
                 "DEMO.LIV removed", 1)
    finally:
        viewers.close()


def test_serve_refuses_what_it_cannot_serve(context):
    with Session() as s:
        result = subprocess.run([context.program("CLOCK"), "--serve", "NOSUCH"], cwd=s.workdir,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, timeout=10)
        expect(result.returncode == 1 and result.stderr.startswith("CLOCK: "),
               "a missing mission: %d %r" % (result.returncode, result.stderr))
        for arguments in (["--listen", "nowhere"], ["--listen", "127.0.0.1:99999"],
                          ["--listen"], ["A", "B"], ["--port", "1"]):
            result = subprocess.run([context.program("CLOCK"), "--serve"] + arguments,
                                    cwd=s.workdir, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                    timeout=10)
            expect(result.returncode == 2 and re.match("CLOCK: ", result.stderr),
                   "%r: %d %r" % (arguments, result.returncode, result.stderr))
