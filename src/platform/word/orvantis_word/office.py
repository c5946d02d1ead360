# The session's LibreOffice, reached through UNO on its pipe.

import os
import subprocess
import tempfile
import time

import uno
from com.sun.star.beans import NamedValue, PropertyValue
from com.sun.star.connection import NoConnectException
from com.sun.star.lang import DisposedException
from com.sun.star.uno import RuntimeException as UnoRuntimeException

from .failures import EXIT_NO_ANSWER, EXIT_NO_OFFICE, EXIT_OFFICE_ENDED, Failure, one_line, seconds


def named(name, value):
    v = NamedValue()
    v.Name = name
    v.Value = value
    return v


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def office_closed(error):
    """True when `error` says the LibreOffice we spoke to has gone (closed
    by its user, or ended) while we were using it."""
    if isinstance(error, DisposedException):
        return True
    return isinstance(error, UnoRuntimeException) and "disposed" in str(error).lower()


class OfficeGone(Exception):
    """The LibreOffice we spoke to went away while we were using it."""


def _url(pipe):
    return "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe


def _resolver():
    local = uno.getComponentContext()
    return local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)


def answering(pipe):
    """The LibreOffice listening on `pipe`, or None; never starts one."""
    try:
        return _resolver().resolve(_url(pipe))
    except NoConnectException:
        return None


def gone(error, pipe):
    """True when `error` came from a LibreOffice that went away: it says so,
    or (a call cut midway may raise anything) nothing answers on the pipe."""
    if office_closed(error):
        return True
    try:
        return answering(pipe) is None
    except Exception:
        return True


def last_line(stream):
    """The last line that is not empty of what was written to `stream`."""
    try:
        stream.seek(0)
        lines = [line.strip() for line in stream.read().decode("utf-8", "replace").splitlines()]
    except OSError:
        return ""
    lines = [line for line in lines if line]
    return lines[-1] if lines else ""


def connect(pipe, soffice, profile, deadline, wait):
    """The LibreOffice on `pipe`, started when nobody listens there."""
    resolver = _resolver()
    try:
        return resolver.resolve(_url(pipe))
    except NoConnectException:
        pass
    # Nobody listens on the pipe: start LibreOffice (or ask the one already
    # running over the same profile to listen) and never wait for it to end.
    # Run by the program as the leader of a process group of its own, the
    # script keeps LibreOffice in that group, so that the program can end
    # both when the user cancels or LibreOffice never answers; run by hand,
    # LibreOffice gets a session of its own.
    command = [soffice]
    if profile:
        command.append("-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.abspath(profile)))
    # Without its Start Center, which would cover the program's windows and
    # stay behind every document.
    command += ["--accept=pipe,name=%s;urp;" % pipe, "--norestore", "--nologo", "--nodefault"]
    # What it says when it fails, kept in a file: a pipe nobody reads would
    # stop it once full.
    errors = tempfile.TemporaryFile()
    try:
        office = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=errors,
                                  start_new_session=os.getpgrp() != os.getpid())
    except OSError as e:
        raise Failure(EXIT_NO_OFFICE, one_line(e))
    while time.monotonic() < deadline:
        time.sleep(0.25)
        try:
            return resolver.resolve(_url(pipe))
        except NoConnectException:
            pass
        # Handing the request to a LibreOffice already running over the
        # same profile, it ends at once too, but well.
        code = office.poll()
        if code is not None and code != 0:
            said = last_line(errors)
            raise Failure(EXIT_OFFICE_ENDED, said if said else "o LibreOffice terminou com o código %d" % code)
    raise Failure(EXIT_NO_ANSWER, "o LibreOffice não atendeu no canal %s em %s" % (pipe, seconds(wait)))


def script():
    """The attach script, which runs each job in a process of its own."""
    return os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "orvantis-word-attach.py")
