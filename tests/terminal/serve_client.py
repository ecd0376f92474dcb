"""What the tests of `CLOCK --serve` share: the server started on a free port
of the loopback in a working directory, plain HTTP requests, and viewers of
/events on raw sockets."""

import json
import os
import selectors
import signal
import socket
import subprocess
import time
import urllib.error
import urllib.request

from harness import expect


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Client:
    """Plain HTTP requests to `base`, the control ones with `key`."""

    def __init__(self, base, key):
        self.base = base
        self.key = key

    def request(self, path, method="GET", body=None, headers=None):
        """(status, headers, body bytes) of one request."""
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers=dict(headers or {}))
        try:
            with urllib.request.urlopen(request, timeout=10) as answer:
                return answer.status, answer.headers, answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, error.read()

    def control(self, action, body=None, key=None):
        """(status, answer as JSON) of a control request, with the client's key by default
        and none when `key` is empty."""
        headers = {"Content-Type": "application/json"}
        if key != "":
            headers["Authorization"] = "Bearer " + (key or self.key)
        status, _, answer = self.request("/control/" + action, "POST", body or {}, headers)
        return status, json.loads(answer)

    def state(self):
        return json.loads(self.request("/state.json")[2])


class Server(Client):
    """`CLOCK --serve` in `workdir`, until stop()."""

    def __init__(self, context, workdir, *arguments):
        self.port = free_port()
        self.process = subprocess.Popen(
            [context.program("CLOCK"), "--serve"] + list(arguments) +
            ["--listen", "127.0.0.1:%d" % self.port], cwd=workdir, stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.banner = []
        while True:
            line = self.process.stdout.readline()
            if line == "":
                expect(False, "CLOCK --serve ended at start: %s" % self.process.stderr.read())
            self.banner.append(line.rstrip("\n"))
            if line.startswith("Ctrl+C"):
                break
        key = next(line.split()[1] for line in self.banner if line.startswith("key "))
        Client.__init__(self, "http://127.0.0.1:%d" % self.port, key)

    def stop(self):
        """SIGTERM; the exit status."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(timeout=10)
        finally:
            self.process.stdout.close()
            self.process.stderr.close()


class Viewers:
    """`count` connections to /events at 127.0.0.1:`port` (the server's, or a
    cache's in front of it), each reading what comes."""

    def __init__(self, port, count, path="/events"):
        self.selector = selectors.DefaultSelector()
        self.got = {}
        for _ in range(count):
            s = socket.create_connection(("127.0.0.1", port), timeout=10)
            s.sendall(("GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" % path).encode())
            s.setblocking(False)
            self.selector.register(s, selectors.EVENT_READ)
            self.got[s] = b""

    def read(self, seconds):
        for key, _ in self.selector.select(seconds):
            try:
                data = key.fileobj.recv(65536)
            except (BlockingIOError, ConnectionError):
                continue
            if data:
                self.got[key.fileobj] += data
            else:
                self.selector.unregister(key.fileobj)

    def wait_until_all_have(self, text, seconds):
        """How many have `text`, waiting up to `seconds` for all of them."""
        deadline = time.monotonic() + seconds
        while True:
            have = sum(1 for data in self.got.values() if text.encode() in data)
            if have == len(self.got) or time.monotonic() > deadline:
                return have
            self.read(0.02)

    def close(self):
        self.selector.close()
        for s in self.got:
            s.close()
