# The keeper of the runs of one desktop session (the attach script with
# --keep, one per session, started after each document is attached): every
# two seconds it looks at the session's LibreOffice, notes the files the
# documents reading a run were saved to, and removes the runs that no open
# document reads and no saved file needs, then ends once it has nothing
# left to watch.

import fcntl
import os
import subprocess
import sys
import threading
import time

import uno
import unohelper
from com.sun.star.document import XDocumentEventListener

from . import office, runs as run_folders

FIELD_MASTER = "com.sun.star.text.fieldmaster.DataBase."
# A document's saves, as LibreOffice tells them.
SAVES = ("OnSaveDone", "OnSaveAsDone")


def document_sources(doc):
    """The data sources the text document `doc` reads from: its current one
    and those of its database fields."""
    used = {doc.createInstance("com.sun.star.document.Settings").CurrentDatabaseDataSource}
    masters = doc.getTextFieldMasters()
    for name in masters.getElementNames():
        if name.startswith(FIELD_MASTER):
            used.add(masters.getByName(name).DataBaseName)
    return used


def saved_path(doc):
    """The file the document was last saved to, or None."""
    if not doc.hasLocation():
        return None
    location = doc.getLocation()
    return uno.fileUrlToSystemPath(location) if location.startswith("file:") else None


_noting = threading.Lock()


def note_saved(runs, doc, sources):
    """Notes the file `doc` was saved to in each run of `runs` it reads."""
    path = saved_path(doc)
    if path is None:
        return
    with _noting:
        for source in sources:
            if source and source.startswith(run_folders.RUN_PREFIX[1:]):
                run_folders.record_saved(runs, source, path)


def sources_in_use(desktop, runs=None):
    """The data sources the text documents open in LibreOffice read from;
    the files a document reading a run of `runs` was saved to are noted on
    the way. ALL when a document could not be read: it may use any run."""
    used = set()
    docs = desktop.getComponents().createEnumeration()
    while docs.hasMoreElements():
        try:
            doc = docs.nextElement()
            if not doc.supportsService("com.sun.star.text.TextDocument"):
                continue
            sources = document_sources(doc)
            if runs is not None:
                note_saved(runs, doc, sources)
        except Exception:
            # Closing, or unreadable: it may use any run. A LibreOffice
            # that went away fails the listing itself.
            return run_folders.ALL
        used |= sources
    return used


class SaveListener(unohelper.Base, XDocumentEventListener):
    """Notes a save the moment LibreOffice tells it: a document saved and
    closed at once (the question on closing it) is gone before the next
    look."""

    def __init__(self, runs):
        self.runs = runs

    def documentEventOccured(self, event):
        if event.EventName not in SAVES:
            return
        try:
            doc = event.Source
            if doc.supportsService("com.sun.star.text.TextDocument"):
                note_saved(self.runs, doc, document_sources(doc))
        except Exception as e:
            print("ao anotar um documento salvo: %s" % e, file=sys.stderr)

    def disposing(self, source):
        pass


def listen_for_saves(ctx, runs):
    try:
        broadcaster = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.GlobalEventBroadcaster", ctx)
        broadcaster.addDocumentEventListener(SaveListener(runs))
    except Exception as e:
        if office.office_closed(e):
            raise
        print("os documentos salvos só são vistos a cada volta: %s" % e, file=sys.stderr)


def keep(pipe, runs, pause=2.0):
    """While any run needs it, looks at the session's LibreOffice every
    `pause` seconds and removes the runs no open document reads and no saved
    file needs. One keeper per session."""
    try:
        lock = os.open(os.path.join(runs, run_folders.KEEPER_LOCK), os.O_RDWR | os.O_CREAT | os.O_NOFOLLOW, 0o600)
        fcntl.lockf(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        return 0  # another keeper looks after them
    ctx = None
    listening = None
    while True:
        if ctx is None:
            ctx = office.answering(pipe)  # gone, or another LibreOffice on the pipe
        try:
            if ctx is None:
                staying = run_folders.sweep_runs(runs, set)
            else:
                if listening is not ctx:
                    listen_for_saves(ctx, runs)
                    listening = ctx
                desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
                dbctx = ctx.ServiceManager.createInstanceWithContext("com.sun.star.sdb.DatabaseContext", ctx)
                staying = run_folders.sweep_runs(runs, lambda: sources_in_use(desktop, runs), dbctx, True)
        except Exception:
            ctx = None
            time.sleep(pause)
            continue
        if staying == 0:
            # A run attached meanwhile, whose script saw this keeper still
            # holding the lock, is kept by this keeper all the same.
            fcntl.lockf(lock, fcntl.LOCK_UN)
            if not run_folders.runs_left(runs):
                return 0
            try:
                fcntl.lockf(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except OSError:
                return 0
        time.sleep(pause)


def start_keeper(pipe, runs):
    """The session's keeper, in a session of its own (it outlives the
    attach script and the program's attempt); nothing when one is running."""
    subprocess.Popen([sys.executable, "-B", office.script(), "--pipe", pipe, "--keep", runs],
                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                     start_new_session=True)
