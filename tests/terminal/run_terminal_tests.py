#!/usr/bin/env python3
"""Runs every test_* function of every test_*.py module beside this file.

Usage: run_terminal_tests.py BIN_DIR DATA_DIR
Each test function takes a context with `bin_dir` and `data_dir`. Prints one
line per test and exits non-zero when any fails. Passes with a note when tmux
is missing. VTX_TERMINAL_TESTS, when set, runs only the tests whose
module.function name holds that text.
"""

import importlib.util
import os
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import harness  # noqa: E402


class Context:
    def __init__(self, bin_dir, data_dir):
        self.bin_dir = os.path.abspath(bin_dir)
        self.data_dir = os.path.abspath(data_dir)

    def program(self, name):
        return os.path.join(self.bin_dir, name)


def load_modules():
    modules = []
    for name in sorted(os.listdir(HERE)):
        if name.startswith("test_") and name.endswith(".py"):
            found = importlib.util.spec_from_file_location(name[:-3], os.path.join(HERE, name))
            module = importlib.util.module_from_spec(found)
            found.loader.exec_module(module)
            modules.append(module)
    return modules


def main(argv):
    if len(argv) != 3:
        print("usage: run_terminal_tests.py BIN_DIR DATA_DIR", file=sys.stderr)
        return 2
    if not harness.tmux_available():
        print("SKIP terminal tests: tmux is not installed")
        return 0
    context = Context(argv[1], argv[2])
    failures = 0
    count = 0
    for module in load_modules():
        for name in sorted(dir(module)):
            test = getattr(module, name)
            if not (name.startswith("test_") and callable(test)):
                continue
            if os.environ.get("VTX_TERMINAL_TESTS", "") not in "%s.%s" % (module.__name__, name):
                continue
            count += 1
            started = time.monotonic()
            try:
                test(context)
                print("PASS %s.%s (%.1f s)" % (module.__name__, name, time.monotonic() - started))
            except Exception:
                failures += 1
                print("FAIL %s.%s" % (module.__name__, name))
                traceback.print_exc(file=sys.stdout)
            sys.stdout.flush()
    print("%d of %d terminal tests passed" % (count - failures, count))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
