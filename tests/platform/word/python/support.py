# What the package's tests share: run folders made as the program makes
# them, and a program holding one while it prepares it.

import os
import subprocess
import sys
import tempfile

from orvantis_word import runs


def make_run(runs_folder, suffix, rows="\"Nome\"\r\n\"Alguém\"\r\n"):
    """A run folder as the program makes it: marked, holding a data file."""
    name = runs.RUN_PREFIX + suffix
    folder = os.path.join(runs_folder, name)
    os.makedirs(folder, mode=0o700)
    with open(os.path.join(folder, runs.RUN_MARK), "w", encoding="utf-8") as mark:
        mark.write(runs.RUN_MARK_LINE + name + "\n")
    with open(os.path.join(folder, "Papeleta.txt"), "w", encoding="utf-8") as data:
        data.write(rows)
    return folder


def source_of(folder):
    return runs.run_source_name(folder)


class Holder:
    """Another process holding a run's mark, as the program does while it
    prepares the run and waits for the attach script."""

    def __init__(self, folder):
        code = ("import fcntl, os, sys\n"
                "fd = os.open(sys.argv[1], os.O_RDWR)\n"
                "fcntl.lockf(fd, fcntl.LOCK_SH)\n"
                "print('held', flush=True)\n"
                "sys.stdin.read()\n")
        self.process = subprocess.Popen([sys.executable, "-c", code, os.path.join(folder, runs.RUN_MARK)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        assert self.process.stdout.readline().strip() == "held"

    def release(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(timeout=30)
            self.process.stdout.close()


class FakeDatabaseContext:
    """The registered data sources of a LibreOffice."""

    def __init__(self, names):
        self.names = set(names)
        self.revoked = []

    def hasByName(self, name):
        return name in self.names

    def getElementNames(self):
        return tuple(sorted(self.names))

    def revokeObject(self, name):
        self.names.discard(name)
        self.revoked.append(name)


def temporary_folder(test):
    folder = tempfile.TemporaryDirectory()
    test.addCleanup(folder.cleanup)
    return folder.name
