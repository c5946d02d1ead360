# The document of an attempt the program gave up (Cancelar, or its time ran
# out) while a LibreOffice that was already running goes on loading the
# model: a watcher started beside the load (the attach script with
# --withdraw and --watch, in a session of its own) closes that document
# once it is loaded, or its frame at once while nothing loads into it, so
# that it never shows. An attempt that ends by itself ends its watcher.

import os
import subprocess
import sys
import time

from com.sun.star.util import CloseVetoException

from . import office

# com.sun.star.frame.FrameSearchFlag.CHILDREN
FRAME_CHILDREN = 4


def ended(pid):
    """True once process `pid` has ended (a zombie nobody reaped included)."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except (OSError, IndexError):
        return True


def withdraw(pipe, frame_name, watched, timeout):
    """Once process `watched` has ended, closes the document loading or
    loaded in the frame `frame_name`."""
    while watched and not ended(watched):
        time.sleep(0.2)
    ctx = office.answering(pipe)
    if ctx is None:
        return 0  # the LibreOffice of the attempt has ended, and its document with it
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    deadline = time.monotonic() + timeout
    frame = None
    while time.monotonic() < deadline:
        frame = desktop.findFrame(frame_name, FRAME_CHILDREN)
        if frame is None:
            return 0  # never made, or already closed
        try:
            controller = frame.getController()
            model = controller.getModel() if controller is not None else None
            if model is not None:  # loaded
                model.close(True)
            else:
                # Nothing in it yet. A load the attempt never got to ask
                # for fails on the closed frame; one under way finishes
                # first and goes with the frame, or refuses the close and
                # is looked at again.
                frame.close(True)
            return 0
        except CloseVetoException:
            pass  # loading: looked at again until it is gone
        except Exception as e:
            print("ao fechar %s: %s" % (frame_name, e), file=sys.stderr)
        time.sleep(0.25)
    if frame is not None:
        frame.close(True)
    return 0


def watcher(pipe, frame_name, timeout):
    """The attach script again, closing the attempt's document if this
    process is ended before it finishes."""
    return subprocess.Popen([sys.executable, "-B", office.script(), "--pipe", pipe, "--withdraw", frame_name,
                             "--watch", str(os.getpid()), "--timeout", str(timeout)],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
