#!/usr/bin/python3
# Opens a document model in LibreOffice Writer as a new, untitled document
# and attaches a mail-merge data source to it: a data file (--data and
# --separator) or a table of an SQLite database (--database and --table),
# which LibreOffice reaches through ODBC (unixODBC and the SQLite ODBC
# driver); given neither, the document is opened without data. Run by
# Orvantis with the system's python3 (python3-uno); LibreOffice is left
# running with the document for the user, who runs the merge.
#
# Each document reads its own rows: the program gives (--run) a private
# folder of its own holding a copy of the run's data file under the same
# name, or of the filled forms database, and the data source registered
# for the document is that folder's, named after it, the table keeping its
# name. While such documents are open a keeper (this script again, with
# --keep, one per desktop session) looks every few seconds at the session's
# LibreOffice: a run whose data source no open document uses any more (it
# was closed, or LibreOffice ended) has its registration revoked and its
# folder removed, recognised by the program's mark and removed without
# following a link; then the keeper ends.
#
# The document is loaded hidden, in a frame of the attempt's own name, and
# shown only once its data source is attached. When the program gives the
# attempt up (Cancelar, or its time ran out) it ends this script, but a
# LibreOffice that was already running goes on loading the model: a watcher
# started beside the load (this script again, with --withdraw and --watch,
# in a session of its own) then closes that document once it is loaded, so
# that it never shows. A script that ends by itself ends its watcher.
#
# Exit codes (read by the program to word its message):
#   0 done; 1 an unforeseen error; 2 bad arguments; 3 LibreOffice could
#   not be started; 4 LibreOffice did not answer; 5 the model could not be
#   opened; 6 the data source could not be attached; 7 python3-uno is
#   missing; 8 the ODBC driver for SQLite (or unixODBC's odbcinst) is
#   missing; 9 the LibreOffice started here ended at once (a broken
#   install); 10 LibreOffice was closed while the model opened, twice;
#   11 LibreOffice does not read the model as a text document.
# The last line written to standard error says what went wrong, on one
# line, in Portuguese: the program shows it as the message's detail.

import argparse
import fcntl
import glob
import hashlib
import os
import re
import stat
import subprocess
import sys
import tempfile
import threading
import time

try:
    import uno
    from com.sun.star.beans import NamedValue, PropertyValue
    from com.sun.star.connection import NoConnectException
    from com.sun.star.lang import DisposedException
    from com.sun.star.uno import RuntimeException as UnoRuntimeException
except ImportError:
    print("o módulo uno do python3 (pacote python3-uno) não está instalado", file=sys.stderr)
    sys.exit(7)

EXIT_NO_OFFICE = 3
EXIT_NO_ANSWER = 4
EXIT_MODEL = 5
EXIT_ATTACH = 6
EXIT_NO_ODBC = 8
EXIT_OFFICE_ENDED = 9
EXIT_OFFICE_CLOSED = 10
EXIT_NOT_TEXT = 11

# Where distributions put the SQLite 3 ODBC driver (Debian's multiarch odbc
# folder, Fedora's lib64, a local build); a driver registered under any
# name in odbcinst.ini is looked for after these.
SQLITE_ODBC_DRIVERS = [
    "/usr/lib/*/odbc/libsqlite3odbc.so",
    "/usr/lib*/odbc/libsqlite3odbc.so",
    "/usr/lib*/libsqlite3odbc.so",
    "/usr/local/lib*/libsqlite3odbc.so",
    "/usr/local/lib*/odbc/libsqlite3odbc.so",
    "/usr/lib/*/odbc/libsqlite3odbc*.so",
    "/usr/lib*/libsqlite3odbc*.so",
]


class Failure(Exception):
    def __init__(self, code, text):
        super().__init__(text)
        self.code = code


class LoadPending(Failure):
    """LibreOffice still loads the model after the wait: what it loads is
    left to the watcher, which closes it once loaded."""


def one_line(text):
    """`text` on one line: an error's message may span several."""
    return " ".join(str(text).split())


def office_closed(error):
    """True when `error` says the LibreOffice we spoke to has gone (closed
    by its user, or ended) while we were using it."""
    if isinstance(error, DisposedException):
        return True
    return isinstance(error, UnoRuntimeException) and "disposed" in str(error).lower()


class OfficeGone(Exception):
    """The LibreOffice we spoke to went away while we were using it."""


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


# com.sun.star.frame.FrameSearchFlag.CHILDREN
FRAME_CHILDREN = 4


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


def connect(pipe, soffice, profile, deadline, wait):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe
    try:
        return resolver.resolve(url)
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
            return resolver.resolve(url)
        except NoConnectException:
            pass
        # Handing the request to a LibreOffice already running over the
        # same profile, it ends at once too, but well.
        code = office.poll()
        if code is not None and code != 0:
            said = last_line(errors)
            raise Failure(EXIT_OFFICE_ENDED, said if said else "o LibreOffice terminou com o código %d" % code)
    raise Failure(EXIT_NO_ANSWER, "o LibreOffice não atendeu no canal %s em %s" % (pipe, seconds(wait)))


def answering(pipe):
    """The LibreOffice listening on `pipe`, or None; never starts one."""
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    try:
        return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
    except NoConnectException:
        return None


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
    ctx = answering(pipe)
    if ctx is None:
        return 0  # the LibreOffice of the attempt has ended, and its document with it
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    deadline = time.monotonic() + timeout
    frame = None
    while time.monotonic() < deadline:
        frame = desktop.findFrame(frame_name, FRAME_CHILDREN)
        if frame is None:
            return 0  # never made, or already closed
        controller = frame.getController()
        if controller is not None:  # loaded
            try:
                model = controller.getModel()
                (model if model is not None else frame).close(True)
                return 0
            except Exception as e:
                print("ao fechar %s: %s" % (frame_name, e), file=sys.stderr)
        time.sleep(0.25)
    if frame is not None:
        frame.close(True)
    return 0


def watcher(pipe, frame_name, timeout):
    """This script again, closing the attempt's document if this run is
    ended before it finishes."""
    return subprocess.Popen([sys.executable, os.path.abspath(__file__), "--pipe", pipe, "--withdraw", frame_name,
                             "--watch", str(os.getpid()), "--timeout", str(timeout)],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)


def seconds(wait):
    return "1 segundo" if wait == 1 else "%d segundos" % wait


def close_frame(frame):
    try:
        frame.close(True)
    except Exception:
        try:
            frame.dispose()
        except Exception:
            pass


def load_hidden(ctx, desktop, model, frame_name, deadline, wait):
    """A new document from `model`, hidden, in a frame named `frame_name`,
    loaded by `deadline`: a load that has not returned by then is told as
    LibreOffice not answering (the watcher closes what it loads later). A
    model LibreOffice refuses leaves no empty frame behind."""
    creator = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.TaskCreator", ctx)
    frame = creator.createInstanceWithArguments((named("FrameName", frame_name), named("MakeVisible", False),
                                                 named("ParentFrame", desktop)))
    outcome = {}

    def load():
        try:
            # As a template: a new untitled document, never the model
            # itself, so no lock is left on the office's model.
            outcome["doc"] = frame.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(model)), "_self", 0,
                                                        (prop("AsTemplate", True), prop("Hidden", True)))
        except Exception as e:
            outcome["error"] = e

    loading = threading.Thread(target=load, daemon=True)
    loading.start()
    loading.join(max(0.0, deadline - time.monotonic()))
    if loading.is_alive():
        raise LoadPending(EXIT_NO_ANSWER, "o LibreOffice não terminou de abrir o modelo em %s" % seconds(wait))
    if "error" in outcome or outcome.get("doc") is None:
        close_frame(frame)
    if "error" in outcome:
        raise outcome["error"]
    return outcome.get("doc")


def refuse_unless_a_model(doc, model):
    """Closes and refuses a document that is no new text document made from
    the model: LibreOffice reads a file it does not know as plain text, and
    opens an empty file bound to that file itself."""
    if doc is None:
        raise Failure(EXIT_NOT_TEXT, "o LibreOffice não abriu nenhum documento")
    reason = None
    if not doc.supportsService("com.sun.star.text.TextDocument"):
        reason = "o LibreOffice não o lê como um documento de texto"
    else:
        filter_name = ""
        for arg in doc.getArgs():
            if arg.Name == "FilterName":
                filter_name = arg.Value
        if filter_name.startswith("Text"):
            reason = "o LibreOffice só o lê como texto simples (filtro %s)" % filter_name
        elif doc.hasLocation():
            reason = "o LibreOffice o abriria como o próprio arquivo %s" % model
    if reason is not None:
        doc.close(True)
        raise Failure(EXIT_NOT_TEXT, reason)


def show(doc):
    frame = doc.getCurrentController().getFrame()
    frame.getContainerWindow().setVisible(True)
    frame.activate()


def path_tag(path):
    return hashlib.sha1(os.path.realpath(path).encode("utf-8")).hexdigest()[:8]


def registered_source(ctx, name, url, info, odb_folder):
    """The data source `name` over `url`, registered in this session's
    LibreOffice; its .odb file (in `odb_folder`) is written only when none
    fits."""
    dbctx = ctx.ServiceManager.createInstanceWithContext("com.sun.star.sdb.DatabaseContext", ctx)
    if dbctx.hasByName(name):
        try:
            if dbctx.getByName(name).URL == url:
                return name
        except Exception:
            pass
        dbctx.revokeObject(name)
    odb = os.path.join(odb_folder, name + ".odb")
    odb_url = uno.systemPathToFileUrl(odb)
    if os.path.isfile(odb):
        # Written earlier for the same file or folder (its name says which):
        # registered again as it is, never saved over, as a LibreOffice may
        # still hold it open.
        try:
            if dbctx.getByName(odb_url).URL == url:
                dbctx.registerDatabaseLocation(name, odb_url)
                return name
        except Exception:
            pass
    ds = dbctx.createInstance()
    ds.URL = url
    ds.Info = tuple(info)
    os.makedirs(odb_folder, exist_ok=True)
    ds.DatabaseDocument.storeAsURL(odb_url, ())
    dbctx.registerObject(name, ds)
    return name


def data_source(ctx, folder, delimiter, odb_folder, run):
    """The flat-file data source over `folder`: a run's own, named after
    it, or one named after the folder and the separator."""
    kind = "tab" if delimiter == "\t" else "virgula"
    name = run_source_name(run) if run else "Orvantis-txt-%s-%s" % (kind, path_tag(folder))
    url = "sdbc:flat:" + uno.systemPathToFileUrl(os.path.realpath(folder))
    info = [prop("Extension", "txt"), prop("HeaderLine", True), prop("FieldDelimiter", delimiter),
            prop("StringDelimiter", '"'), prop("CharSet", "windows-1252")]
    if delimiter == ",":
        info += [prop("DecimalDelimiter", "."), prop("ThousandDelimiter", "")]
    else:
        info += [prop("DecimalDelimiter", ","), prop("ThousandDelimiter", ".")]
    return registered_source(ctx, name, url, info, run if run else odb_folder)


def odbcinst(*args):
    try:
        run = subprocess.run(["odbcinst"] + list(args), stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired) as e:
        raise Failure(EXIT_NO_ODBC, "o programa odbcinst (pacote unixodbc) não pôde ser executado: %s" % e)
    return run.returncode, run.stdout.decode("utf-8", "replace")


def sqlite_odbc_driver():
    """The SQLite 3 ODBC driver: its library's path, else the name it is registered under."""
    for pattern in SQLITE_ODBC_DRIVERS:
        for path in sorted(glob.glob(pattern)):
            if os.path.isfile(path):
                return path
    code, drivers = odbcinst("-q", "-d")
    for name in re.findall(r"^\[(.+)\]\s*$", drivers if code == 0 else "", re.M):
        code, detail = odbcinst("-q", "-d", "-n", name)
        if code == 0 and re.search(r"^\s*Driver\s*=.*sqlite3odbc", detail, re.M | re.I):
            return name
    raise Failure(EXIT_NO_ODBC, "nenhum driver ODBC do SQLite 3 (pacote libsqliteodbc) foi encontrado")


def odbc_data_source(database, name=None):
    """The user's ODBC data source over the SQLite file `database`, written
    (or brought up to date) through odbcinst in the user's ODBC ini file (the
    one ODBCINI names: the program's own), so that the LibreOffice the
    program starts finds it, also one already running."""
    driver = sqlite_odbc_driver()
    if name is None:
        name = "Orvantis-Formularios-%s" % path_tag(database)
    # Timeout: a read waits while another workstation refills the table.
    # StepAPI 0: each query is read whole and ends at once, so LibreOffice
    # holds no lock on the file between queries. NoCreat: a missing file is
    # an error, never a new empty database.
    lines = ["[%s]" % name, "Description=Orvantis - banco de formularios", "Driver=%s" % driver,
             "Database=%s" % os.path.realpath(database), "Timeout=10000", "StepAPI=0", "NoCreat=1", ""]
    with tempfile.NamedTemporaryFile("w", suffix=".ini", encoding="utf-8", delete=False) as template:
        template.write("\n".join(lines))
    try:
        code, out = odbcinst("-i", "-s", "-h", "-f", template.name)
    finally:
        os.unlink(template.name)
    if code != 0:
        raise Failure(EXIT_NO_ODBC, "o odbcinst não registrou a fonte de dados %s: %s" % (name, one_line(out)))
    return name


def database_source(ctx, database, odb_folder, run):
    """The ODBC data source over the SQLite file `database`. A run's copy is
    reached through one ODBC data source of the session, whose file each
    run's connection names itself (so the ODBC ini file does not grow with
    the runs)."""
    if not run:
        dsn = odbc_data_source(database)
        return registered_source(ctx, dsn, "sdbc:odbc:" + dsn, [prop("CharSet", "UTF-8")], odb_folder)
    dsn = odbc_data_source(database, "Orvantis-Formularios")
    url = "sdbc:odbc:%s;Database=%s" % (dsn, os.path.realpath(database))
    return registered_source(ctx, run_source_name(run), url, [prop("CharSet", "UTF-8")], run)


# A run's folder: the prefix and six letters or digits, holding the
# program's mark (a fixed line and the folder's name); the program keeps the
# mark locked while it prepares the run and waits for this script.
RUN_PREFIX = ".Orvantis-documento-"
RUN_NAME = re.compile(re.escape(RUN_PREFIX) + "[A-Za-z0-9]{6}")
RUN_MARK = ".orvantis-pasta-de-trabalho"
RUN_MARK_LINE = "Orvantis: dados de um documento aberto no LibreOffice; o programa a apaga.\n"
KEEPER_LOCK = ".orvantis-vigia"


def run_source_name(run):
    """The data source of the run folder `run`: its name, without the dot."""
    return os.path.basename(os.path.normpath(run))[1:]


def sources_in_use(desktop):
    """The data sources the documents open in LibreOffice read from."""
    used = set()
    docs = desktop.getComponents().createEnumeration()
    while docs.hasMoreElements():
        doc = docs.nextElement()
        try:
            if not doc.supportsService("com.sun.star.text.TextDocument"):
                continue
            used.add(doc.createInstance("com.sun.star.document.Settings").CurrentDatabaseDataSource)
            masters = doc.getTextFieldMasters()
            for name in masters.getElementNames():
                if name.startswith("com.sun.star.text.fieldmaster.DataBase."):
                    used.add(masters.getByName(name).DataBaseName)
        except Exception as e:
            if office_closed(e):
                raise
    return used


HELD = "held"


def open_unheld_run(runs_fd, name):
    """(folder, mark) descriptors of the run folder `name` when it carries
    the program's mark and nobody holds the mark (the mark then locked
    here); HELD when a program holds it; None when it is no run of the
    program's (no mark, or a link: never followed)."""
    if not RUN_NAME.fullmatch(name):
        return None
    try:
        fd = os.open(name, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW, dir_fd=runs_fd)
    except OSError:
        return None
    try:
        mark = os.open(RUN_MARK, os.O_RDWR | os.O_NOFOLLOW | os.O_NONBLOCK, dir_fd=fd)
    except OSError:
        os.close(fd)
        return None
    expected = (RUN_MARK_LINE + name + "\n").encode("utf-8")
    try:
        info = os.fstat(mark)
        if stat.S_ISREG(info.st_mode) and info.st_size == len(expected) and os.read(mark, len(expected) + 1) == expected:
            try:
                fcntl.lockf(mark, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return fd, mark
            except OSError:
                state = HELD
            else:
                state = None
        else:
            state = None
    except OSError:
        state = None
    os.close(mark)
    os.close(fd)
    return state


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


def sweep_runs(runs, dbctx, used):
    """Removes the runs of the folder `runs` whose data source no open
    document uses (`used`), revoking their registration in `dbctx` (none:
    LibreOffice has ended); registrations of runs no longer there are
    revoked too. Returns how many runs stay: in use, or held by a program
    that prepares them (a folder that is no run of the program's does not
    count)."""
    try:
        runs_fd = os.open(runs, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW)
    except OSError:
        return 0
    staying = 0
    try:
        for name in os.listdir(runs_fd):
            if not RUN_NAME.fullmatch(name):
                continue
            if name[1:] in used:
                staying += 1
                continue
            opened = open_unheld_run(runs_fd, name)
            if opened is None:
                continue  # no work of the program's: never touched
            if opened == HELD:
                staying += 1  # being prepared
                continue
            fd, mark = opened
            try:
                if dbctx is not None and dbctx.hasByName(name[1:]):
                    dbctx.revokeObject(name[1:])
                if not remove_run(runs_fd, name, fd):
                    staying += 1
            except OSError as e:
                print("%s não pôde ser apagada: %s" % (name, e), file=sys.stderr)
                staying += 1
            finally:
                os.close(mark)
                os.close(fd)
        if dbctx is not None:
            present = set(os.listdir(runs_fd))
            for source in dbctx.getElementNames():
                if source.startswith(RUN_PREFIX[1:]) and "." + source not in present:
                    dbctx.revokeObject(source)
    finally:
        os.close(runs_fd)
    return staying


def runs_left(runs):
    """Whether the folder `runs` holds any run of the program's."""
    try:
        runs_fd = os.open(runs, os.O_RDONLY | os.O_DIRECTORY | os.O_NOFOLLOW)
    except OSError:
        return False
    try:
        for name in os.listdir(runs_fd):
            opened = open_unheld_run(runs_fd, name)
            if opened == HELD:
                return True
            if opened is not None:
                os.close(opened[1])
                os.close(opened[0])
                return True
        return False
    finally:
        os.close(runs_fd)


def keep(pipe, runs):
    """The keeper of the runs of one desktop session: while any stays, looks
    at the session's LibreOffice every two seconds and removes the runs no
    open document reads any more. One keeper per session."""
    try:
        lock = os.open(os.path.join(runs, KEEPER_LOCK), os.O_RDWR | os.O_CREAT | os.O_NOFOLLOW, 0o600)
        fcntl.lockf(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        return 0  # another keeper looks after them
    ctx = answering(pipe)
    while True:
        try:
            if ctx is None:
                staying = sweep_runs(runs, None, set())
            else:
                desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
                dbctx = ctx.ServiceManager.createInstanceWithContext("com.sun.star.sdb.DatabaseContext", ctx)
                staying = sweep_runs(runs, dbctx, sources_in_use(desktop))
        except Exception:
            time.sleep(2)
            ctx = answering(pipe)  # gone, or another LibreOffice on the pipe
            continue
        if staying == 0:
            # A run attached meanwhile, whose script saw this keeper still
            # holding the lock, is kept by this keeper all the same.
            fcntl.lockf(lock, fcntl.LOCK_UN)
            if not runs_left(runs):
                return 0
            try:
                fcntl.lockf(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except OSError:
                return 0
        time.sleep(2)
        if ctx is None:
            ctx = answering(pipe)


def start_keeper(pipe, runs):
    """The session's keeper, in a session of its own (it outlives this
    script and the program's attempt); nothing when one is running."""
    subprocess.Popen([sys.executable, os.path.abspath(__file__), "--pipe", pipe, "--keep", runs],
                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                     start_new_session=True)


def attach(doc, source, table):
    masters = doc.getTextFieldMasters()
    for master_name in masters.getElementNames():
        if master_name.startswith("com.sun.star.text.fieldmaster.DataBase."):
            master = masters.getByName(master_name)
            master.DataBaseName = source
            master.DataTableName = table
            master.DataCommandType = 0
    settings = doc.createInstance("com.sun.star.document.Settings")
    settings.CurrentDatabaseDataSource = source
    settings.CurrentDatabaseCommand = table
    settings.CurrentDatabaseCommandType = 0
    # A field left empty keeps its line, as the office's letters expect.
    if settings.getPropertySetInfo().hasPropertyByName("EmptyDbFieldHidesPara"):
        settings.EmptyDbFieldHidesPara = False
    doc.getTextFields().refresh()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pipe", required=True)
    parser.add_argument("--soffice")
    parser.add_argument("--model")
    parser.add_argument("--withdraw", metavar="FRAME", help="close the document of an attempt given up")
    parser.add_argument("--watch", type=int, metavar="PID", help="with --withdraw: once this process has ended")
    parser.add_argument("--keep", metavar="RUNS", help="keep the runs of this folder while documents read them")
    parser.add_argument("--data")
    parser.add_argument("--separator", choices=["tab", "comma"])
    parser.add_argument("--database")
    parser.add_argument("--table")
    parser.add_argument("--run", help="the run's own folder, holding the copy given by --data or --database")
    parser.add_argument("--odb-folder")
    parser.add_argument("--profile", help="LibreOffice user profile folder of this desktop session")
    parser.add_argument("--odbc-ini", help="ODBC ini file the data source is registered in (ODBCINI)")
    parser.add_argument("--timeout", type=float, default=60,
                        help="seconds LibreOffice has to answer and open the model, together")
    args = parser.parse_args()
    if args.withdraw:
        return withdraw(args.pipe, args.withdraw, args.watch, args.timeout)
    if args.keep:
        return keep(args.pipe, args.keep)
    if not args.soffice or not args.model or not args.odb_folder:
        parser.error("give --soffice, --model and --odb-folder")
    if (args.data or args.separator) and (args.database or args.table):
        parser.error("give --data and --separator, or --database and --table, or neither")
    if bool(args.data) != bool(args.separator) or bool(args.database) != bool(args.table):
        parser.error("give --data and --separator, or --database and --table, or neither")
    if args.odbc_ini:
        # Read by odbcinst and by the LibreOffice started from here.
        os.makedirs(os.path.dirname(os.path.abspath(args.odbc_ini)), exist_ok=True)
        os.environ["ODBCINI"] = os.path.abspath(args.odbc_ini)

    deadline = time.monotonic() + args.timeout
    for attempt in (1, 2):
        try:
            open_and_attach(args, attempt, deadline)
            if args.run:
                start_keeper(args.pipe, os.path.dirname(os.path.normpath(os.path.abspath(args.run))))
            return 0
        except Failure as f:
            print(one_line(f), file=sys.stderr)
            return f.code
        except Exception as e:
            if not isinstance(e, OfficeGone) and not office_closed(e):
                print("o LibreOffice informou um erro inesperado (%s: %s)" % (type(e).__name__, one_line(e)),
                      file=sys.stderr)
                return 1
            if attempt == 1:
                # Closed by its user meanwhile, or ended: once more, on a
                # LibreOffice started anew if need be.
                print("o LibreOffice foi fechado (%s): mais uma tentativa" % one_line(e), file=sys.stderr,
                      flush=True)
                time.sleep(1)
                deadline = max(deadline, time.monotonic() + args.timeout / 2)
                continue
            print("o LibreOffice foi fechado durante a abertura do modelo (%s)" % one_line(e), file=sys.stderr)
            return EXIT_OFFICE_CLOSED
    return 1


def open_and_attach(args, attempt, deadline):
    """One attempt: the new document, its data source attached, shown.
    Raises Failure, or what LibreOffice raised when it went away."""
    wait = int(round(args.timeout))
    ctx = connect(args.pipe, args.soffice, args.profile, deadline, wait)
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    frame_name = "orvantis_%d_%d" % (os.getpid(), attempt)
    watching = watcher(args.pipe, frame_name, max(60.0, 2 * args.timeout))
    pending = False
    try:
        print("loading %s in frame %s" % (args.model, frame_name), flush=True)
        try:
            doc = load_hidden(ctx, desktop, args.model, frame_name, deadline, wait)
        except LoadPending:
            pending = True
            raise
        except Failure:
            raise
        except Exception as e:
            if gone(e, args.pipe):
                raise OfficeGone(one_line(e))
            raise Failure(EXIT_MODEL, "o LibreOffice recusou o modelo (%s)" % one_line(e))
        refuse_unless_a_model(doc, args.model)
        try:
            if args.database:
                if not os.path.isfile(args.database):
                    raise Failure(EXIT_ATTACH, "o banco %s não existe" % args.database)
                attach(doc, database_source(ctx, args.database, args.odb_folder, args.run), args.table)
            elif args.data:
                data = os.path.abspath(args.data)
                source = data_source(ctx, os.path.dirname(data), "\t" if args.separator == "tab" else ",",
                                     args.odb_folder, args.run)
                attach(doc, source, os.path.splitext(os.path.basename(data))[0])
        except Failure:
            show(doc)  # opened, though without its data, as the message says
            raise
        except Exception as e:
            if gone(e, args.pipe):
                raise OfficeGone(one_line(e))
            show(doc)
            raise Failure(EXIT_ATTACH, "a fonte de dados não pôde ser ligada (%s)" % one_line(e))
        show(doc)
    finally:
        if not pending:
            watching.kill()

if __name__ == "__main__":
    code = main()
    # Leave at once: tearing the interpreter down with the office bridge
    # still up can crash it after the work is done, which would read as a
    # failure.
    sys.stdout.flush()
    sys.stderr.flush()
    os._exit(code)
