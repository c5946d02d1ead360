# The run folders of a desktop session. Each document opened for a run
# reads a copy of that run's rows kept in a folder of its own, in the
# session's "runs" folder: the prefix and six letters or digits, holding the
# program's mark (a fixed line and the folder's name), which the program
# keeps locked while it prepares the run and waits for the attach script.
# The files a document reading a run was saved to are listed in the run's
# folder: the run is kept for them for as long as one of them exists.
# Nothing here speaks to LibreOffice: the keeper (keeper.py) tells which
# data sources its open documents use.

import fcntl
import os
import re
import stat
import sys

RUN_PREFIX = ".Orvantis-documento-"
RUN_NAME = re.compile(re.escape(RUN_PREFIX) + "[A-Za-z0-9]{6}")
RUN_MARK = ".orvantis-pasta-de-trabalho"
RUN_MARK_LINE = "Orvantis: dados de um documento aberto no LibreOffice; o programa a apaga.\n"
# The files the run's document was saved to, one path a line.
SAVED = ".orvantis-documento-salvo"
KEEPER_LOCK = ".orvantis-vigia"

# What the keeper's listing gives when a document could not be read: it may
# use any run.
ALL = "all"
# A run a program holds (it prepares it).
HELD = "held"


def run_source_name(run):
    """The data source of the run folder `run`: its name, without the dot."""
    return os.path.basename(os.path.normpath(run))[1:]


def _open_folder(name, dir_fd=None):
    return os.open(name, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW, dir_fd=dir_fd)


def _marked(fd, name):
    """The mark of the run folder `name` open at `fd`, opened for locking,
    when it is the program's; else None."""
    try:
        mark = os.open(RUN_MARK, os.O_RDWR | os.O_NOFOLLOW | os.O_NONBLOCK, dir_fd=fd)
    except OSError:
        return None
    expected = (RUN_MARK_LINE + name + "\n").encode("utf-8")
    try:
        info = os.fstat(mark)
        if stat.S_ISREG(info.st_mode) and info.st_size == len(expected) and os.read(mark, len(expected) + 1) == expected:
            return mark
    except OSError:
        pass
    os.close(mark)
    return None


def open_unheld_run(runs_fd, name):
    """(folder, mark) descriptors of the run folder `name` when it carries
    the program's mark and nobody holds the mark (the mark then locked
    here); HELD when a program holds it; None when it is no run of the
    program's (no mark, or a link: never followed)."""
    if not RUN_NAME.fullmatch(name):
        return None
    try:
        fd = _open_folder(name, runs_fd)
    except OSError:
        return None
    mark = _marked(fd, name)
    if mark is None:
        os.close(fd)
        return None
    try:
        fcntl.lockf(mark, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return fd, mark
    except OSError:
        os.close(mark)
        os.close(fd)
        return HELD


def remove_run(runs_fd, name, fd):
    """Removes the run folder open at `fd` by descriptor: its files (a link
    is taken away itself), the mark last, then the folder while the name is
    still that folder. A run holding a folder is no work of the program's
    and stays whole."""
    entries = os.listdir(fd)
    for entry in entries:
        if entry != RUN_MARK and stat.S_ISDIR(os.stat(entry, dir_fd=fd, follow_symlinks=False).st_mode):
            return False
    for entry in entries:
        if entry != RUN_MARK:
            os.unlink(entry, dir_fd=fd)
    os.unlink(RUN_MARK, dir_fd=fd)
    opened, named = os.fstat(fd), os.stat(name, dir_fd=runs_fd, follow_symlinks=False)
    if (opened.st_dev, opened.st_ino) != (named.st_dev, named.st_ino):
        return False
    os.rmdir(name, dir_fd=runs_fd)
    return True


def saved_files(fd):
    """The files the document of the run folder open at `fd` was saved to."""
    try:
        saved = os.open(SAVED, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK, dir_fd=fd)
    except OSError:
        return []
    try:
        if not stat.S_ISREG(os.fstat(saved).st_mode):
            return []
        with os.fdopen(os.dup(saved), "rb") as f:
            text = f.read().decode("utf-8", "replace")
    except OSError:
        return []
    finally:
        os.close(saved)
    return [line for line in text.split("\n") if line]


def kept_for_a_saved_file(fd):
    """Whether a file the run's document was saved to still exists."""
    return any(os.path.exists(path) for path in saved_files(fd))


def record_saved(runs, source, path):
    """Notes in the run of data source `source` (in the folder `runs`) that
    its document was saved to `path`. False when `source` is no run there,
    or the path cannot be noted."""
    name = "." + source
    if not RUN_NAME.fullmatch(name) or not os.path.isabs(path) or "\n" in path:
        return False
    try:
        runs_fd = _open_folder(runs)
    except OSError:
        return False
    try:
        fd = _open_folder(name, runs_fd)
    except OSError:
        os.close(runs_fd)
        return False
    try:
        mark = _marked(fd, name)
        if mark is None:
            return False
        os.close(mark)
        if path in saved_files(fd):
            return True
        saved = os.open(SAVED, os.O_WRONLY | os.O_APPEND | os.O_CREAT | os.O_NOFOLLOW, 0o600, dir_fd=fd)
        try:
            os.write(saved, (path + "\n").encode("utf-8"))
        finally:
            os.close(saved)
        return True
    except OSError:
        return False
    finally:
        os.close(fd)
        os.close(runs_fd)


def sweep_runs(runs, list_used, dbctx=None, watching_saved=False):
    """Removes the runs of the folder `runs` that no open document uses and
    no saved file needs, revoking their registration in `dbctx` (none:
    LibreOffice has ended); registrations of runs no longer there are
    revoked too.

    Every run's lock is taken before `list_used` is asked which data
    sources the open documents use (a set, or ALL when a document could not
    be read): a run the program was still attaching when it was tried is
    held, and one attached by the time its lock was taken is in the list.

    Returns how many runs stay for the keeper to look at again: in use,
    held by a program that prepares them, or (`watching_saved`: while the
    session's LibreOffice runs) kept for a saved file. A folder that is no
    run of the program's does not count."""
    try:
        runs_fd = _open_folder(runs)
    except OSError:
        return 0
    staying = 0
    locked = []
    try:
        for name in sorted(os.listdir(runs_fd)):
            opened = open_unheld_run(runs_fd, name)
            if opened is None:
                continue  # no work of the program's: never touched
            if opened == HELD:
                staying += 1  # being prepared
                continue
            locked.append((name,) + opened)
        used = list_used() if locked else set()
        for name, fd, _ in locked:
            source = name[1:]
            if used == ALL or source in used:
                staying += 1
                continue
            if kept_for_a_saved_file(fd):
                if watching_saved:
                    staying += 1
                continue
            try:
                if dbctx is not None and dbctx.hasByName(source):
                    dbctx.revokeObject(source)
                if not remove_run(runs_fd, name, fd):
                    staying += 1
            except OSError as e:
                print("%s não pôde ser apagada: %s" % (name, e), file=sys.stderr)
                staying += 1
        if dbctx is not None:
            present = set(os.listdir(runs_fd))
            for source in dbctx.getElementNames():
                if source.startswith(RUN_PREFIX[1:]) and "." + source not in present:
                    dbctx.revokeObject(source)
    finally:
        for _, fd, mark in locked:
            os.close(mark)
            os.close(fd)
        os.close(runs_fd)
    return staying


def runs_left(runs):
    """Whether the folder `runs` holds a run that a keeper must look after:
    one held by a program, or one no saved file keeps."""
    try:
        runs_fd = _open_folder(runs)
    except OSError:
        return False
    try:
        for name in os.listdir(runs_fd):
            opened = open_unheld_run(runs_fd, name)
            if opened == HELD:
                return True
            if opened is not None:
                fd, mark = opened
                try:
                    if not kept_for_a_saved_file(fd):
                        return True
                finally:
                    os.close(mark)
                    os.close(fd)
        return False
    finally:
        os.close(runs_fd)
