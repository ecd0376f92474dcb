"""Runs a program on a pseudo-terminal of its own and records every byte it writes.

For the checks that need the exact bytes sent to the terminal (requests to
resize, the character set, colours) or a terminal that goes away. Output is
read with select() until the expected bytes arrive; nothing sleeps for a
result.
"""

import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time

DEFAULT_TIMEOUT = 10.0


class PtySession:
    def __init__(self, argv, cwd, env=None, rows=25, columns=80):
        self.output = b""
        self.status = None
        environment = dict(os.environ, TERM="xterm", LC_ALL="C.UTF-8")
        environment.update(env or {})
        environment = {k: v for k, v in environment.items() if v is not None}
        pid, fd = pty.fork()
        if pid == 0:  # the child: the pty is its controlling terminal
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
                os.chdir(cwd)
                os.execve(argv[0], argv, environment)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        if self.status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self._reap(block=True)
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None

    def _reap(self, block=False):
        if self.status is None:
            pid, status = os.waitpid(self.pid, 0 if block else os.WNOHANG)
            if pid == self.pid:
                self.status = status

    def _read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if ready:
            try:
                data = os.read(self.fd, 65536)
            except OSError:  # EIO: the program has closed the terminal
                data = b""
            self.output += data
            return bool(data)
        return False

    def wait_for(self, needle, timeout=DEFAULT_TIMEOUT, start=0):
        """Reads until `needle` (bytes) is in the output after `start`; returns its index."""
        deadline = time.monotonic() + timeout
        while needle not in self.output[start:]:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("timed out waiting for %r; the output ends %r"
                                     % (needle, self.output[-300:]))
            if not self._read(min(left, 0.2)):
                self._reap()
                if self.status is not None and not self._read(0):
                    raise AssertionError("the program ended before %r; the output ends %r"
                                         % (needle, self.output[-300:]))
        return self.output.index(needle, start)

    def send(self, data):
        os.write(self.fd, data)

    def resize(self, rows, columns):
        """Sets the size; the kernel sends SIGWINCH to the program."""
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def hang_up(self):
        """Closes the terminal, as a closed window does."""
        os.close(self.fd)
        self.fd = None

    def wait_for_exit(self, timeout=DEFAULT_TIMEOUT):
        """Reads the output to the end and returns the exit status (128 + signal when killed)."""
        deadline = time.monotonic() + timeout
        while self.status is None:
            if time.monotonic() > deadline:
                raise AssertionError("the program did not end; the output ends %r"
                                     % self.output[-300:])
            if self.fd is None or not self._read(0.05):
                self._reap()
                if self.status is None:
                    time.sleep(0.01)
        while self.fd is not None and self._read(0):
            pass
        if os.WIFSIGNALED(self.status):
            return 128 + os.WTERMSIG(self.status)
        return os.WEXITSTATUS(self.status)
