"""The run command on a fresh clone, with the test packages unfindable: a
configure that fails is tried again at the next run, the build needs only the
compiler and CMake, and the launcher starts its first run.

The clone is of the committed state of the repository; the test is skipped
where the sources are not a git repository."""

import os
import shutil
import subprocess

from harness import Session, expect

# Loaded by CMake before the project (CMAKE_TOOLCHAIN_FILE from the
# environment): any search for a test or benchmark package fails the
# configure, so a build that succeeds never looked for one. CMake reads the
# file twice: the guard keeps find_package from being wrapped twice (which
# would make it call itself).
POISON = """
include_guard(GLOBAL)
macro(find_package name)
  if("${name}" MATCHES "^(GTest|GMock|benchmark)$")
    message(FATAL_ERROR "the build looked for the test package ${name}")
  endif()
  _find_package(${ARGV})
endmacro()
macro(find_library variable)
  if("${ARGN}" MATCHES "erfa")
    message(FATAL_ERROR "the build looked for the test library erfa")
  endif()
  _find_library(${ARGV})
endmacro()
"""
FAILING = 'message(FATAL_ERROR "this configure fails on purpose")\n'
BUILD_SECONDS = 600


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def test_the_run_command_builds_the_programs_alone(context):
    source = os.path.dirname(context.data_dir)
    if shutil.which("git") is None or subprocess.run(
            ["git", "-C", source, "rev-parse", "--git-dir"], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL).returncode != 0:
        print("    SKIP: the sources are not a git repository")
        return
    with Session() as s:
        clone = os.path.join(s.root, "clone")
        subprocess.run(["git", "clone", "-q", source, clone], check=True)
        run_command = os.path.join(clone, "scripts", "run.sh")
        poison = os.path.join(s.root, "poison.cmake")
        failing = os.path.join(s.root, "failing.cmake")
        write(poison, POISON)
        write(failing, FAILING)
        env = dict(os.environ, CMAKE_BUILD_PARALLEL_LEVEL="2")

        failed = subprocess.run([run_command], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE,
                                env=dict(env, CMAKE_TOOLCHAIN_FILE=failing), timeout=120)
        expect(failed.returncode == 1 and b"configuring failed" in failed.stderr,
               "the failing configure: status %d, %r" % (failed.returncode, failed.stderr[-300:]))

        saved = dict(os.environ)
        os.environ.update(env, CMAKE_TOOLCHAIN_FILE=poison)
        try:
            s.start(run_command)
        finally:
            os.environ.clear()
            os.environ.update(saved)
        s.wait_for_text("READ FIRST BEFORE PROCEEDING", timeout=BUILD_SECONDS)
        with open(os.path.join(clone, "build-run", "CMakeCache.txt")) as f:
            cache = f.read()
        for entry in ("GTest_DIR", "ERFA_LIBRARY", "benchmark_DIR"):
            expect(entry not in cache, "the run build's cache holds %s" % entry)
        s.send_escape()
        s.wait_for_text_at(12, 25, "1. Converter")
        s.send_escape()
        expect(s.wait_for_exit() == 0, "VTXMAIN did not end with 0", s)
        # How to start the programs again from a shell (long lines wrap at the
        # pane's width, so the rows are read as one text).
        for line in ('cd "%s/run" && "%s/build-run/bin/VTXMAIN"' % (clone, clone),
                     'export PATH="%s/build-run/bin:$PATH"' % clone):
            s.wait_for(lambda: line in "".join(s.screen()), repr(line))
