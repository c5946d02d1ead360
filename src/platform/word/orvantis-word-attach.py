#!/usr/bin/python3
# Opens a document model in LibreOffice Writer as a new, untitled document
# and attaches a mail-merge data source to it: a data file (--data and
# --separator) or a table of an SQLite database (--database and --table),
# which LibreOffice reaches through ODBC (unixODBC and the SQLite ODBC
# driver). Run by Orvantis with the system's python3 (python3-uno);
# LibreOffice is left running with the document for the user, who runs the
# merge.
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
# line: the program shows it as the message's detail.

import argparse
import glob
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import time

try:
    import uno
    from com.sun.star.beans import NamedValue, PropertyValue
    from com.sun.star.connection import NoConnectException
    from com.sun.star.lang import DisposedException
    from com.sun.star.uno import RuntimeException as UnoRuntimeException
except ImportError:
    print("python3-uno is missing", file=sys.stderr)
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


def connect(pipe, soffice, profile, timeout):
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
    deadline = time.monotonic() + timeout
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
    raise Failure(EXIT_NO_ANSWER, "no answer on pipe %s" % pipe)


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
                print("closing %s: %s" % (frame_name, e), file=sys.stderr)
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


def load_hidden(ctx, desktop, model, frame_name):
    """A new document from `model`, hidden, in a frame named `frame_name`."""
    creator = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.TaskCreator", ctx)
    frame = creator.createInstanceWithArguments((named("FrameName", frame_name), named("MakeVisible", False),
                                                 named("ParentFrame", desktop)))
    # As a template: a new untitled document, never the model itself, so no
    # lock is left on the office's model.
    return frame.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(model)), "_self", 0,
                                      (prop("AsTemplate", True), prop("Hidden", True)))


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
    LibreOffice; its .odb file is written only when none fits."""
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


def data_source(ctx, folder, delimiter, odb_folder):
    """The flat-file data source over `folder`."""
    kind = "tab" if delimiter == "\t" else "virgula"
    name = "Orvantis-txt-%s-%s" % (kind, path_tag(folder))
    url = "sdbc:flat:" + uno.systemPathToFileUrl(os.path.realpath(folder))
    info = [prop("Extension", "txt"), prop("HeaderLine", True), prop("FieldDelimiter", delimiter),
            prop("StringDelimiter", '"'), prop("CharSet", "windows-1252")]
    if delimiter == ",":
        info += [prop("DecimalDelimiter", "."), prop("ThousandDelimiter", "")]
    else:
        info += [prop("DecimalDelimiter", ","), prop("ThousandDelimiter", ".")]
    return registered_source(ctx, name, url, info, odb_folder)


def odbcinst(*args):
    try:
        run = subprocess.run(["odbcinst"] + list(args), stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired) as e:
        raise Failure(EXIT_NO_ODBC, "odbcinst: %s" % e)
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
    raise Failure(EXIT_NO_ODBC, "no SQLite 3 ODBC driver (libsqliteodbc)")


def odbc_data_source(database):
    """The user's ODBC data source over the SQLite file `database`, written
    (or brought up to date) through odbcinst in the user's ODBC ini file (the
    one ODBCINI names: the program's own), so that the LibreOffice the
    program starts finds it, also one already running."""
    driver = sqlite_odbc_driver()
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
        raise Failure(EXIT_NO_ODBC, "odbcinst could not register %s: %s" % (name, out))
    return name


def database_source(ctx, database, odb_folder):
    """The ODBC data source over the SQLite file `database`."""
    dsn = odbc_data_source(database)
    return registered_source(ctx, dsn, "sdbc:odbc:" + dsn, [prop("CharSet", "UTF-8")], odb_folder)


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
    parser.add_argument("--data")
    parser.add_argument("--separator", choices=["tab", "comma"])
    parser.add_argument("--database")
    parser.add_argument("--table")
    parser.add_argument("--odb-folder")
    parser.add_argument("--profile", help="LibreOffice user profile folder of this desktop session")
    parser.add_argument("--odbc-ini", help="ODBC ini file the data source is registered in (ODBCINI)")
    parser.add_argument("--timeout", type=float, default=45)
    args = parser.parse_args()
    if args.withdraw:
        return withdraw(args.pipe, args.withdraw, args.watch, args.timeout)
    if not args.soffice or not args.model or not args.odb_folder:
        parser.error("give --soffice, --model and --odb-folder")
    if bool(args.data and args.separator) == bool(args.database and args.table):
        parser.error("give --data and --separator, or --database and --table")
    if args.odbc_ini:
        # Read by odbcinst and by the LibreOffice started from here.
        os.makedirs(os.path.dirname(os.path.abspath(args.odbc_ini)), exist_ok=True)
        os.environ["ODBCINI"] = os.path.abspath(args.odbc_ini)

    for attempt in (1, 2):
        try:
            open_and_attach(args, attempt)
            return 0
        except Failure as f:
            print(one_line(f), file=sys.stderr)
            return f.code
        except Exception as e:
            if not isinstance(e, OfficeGone) and not office_closed(e):
                print("%s: %s" % (type(e).__name__, one_line(e)), file=sys.stderr)
                return 1
            if attempt == 1:
                # Closed by its user meanwhile, or ended: once more, on a
                # LibreOffice started anew if need be.
                print("LibreOffice went away (%s): trying once more" % one_line(e), file=sys.stderr, flush=True)
                time.sleep(1)
                continue
            print("o LibreOffice foi fechado durante a abertura do modelo (%s)" % one_line(e), file=sys.stderr)
            return EXIT_OFFICE_CLOSED
    return 1


def open_and_attach(args, attempt):
    """One attempt: the new document, its data source attached, shown.
    Raises Failure, or what LibreOffice raised when it went away."""
    ctx = connect(args.pipe, args.soffice, args.profile, args.timeout)
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    frame_name = "orvantis_%d_%d" % (os.getpid(), attempt)
    watching = watcher(args.pipe, frame_name, max(60.0, 2 * args.timeout))
    try:
        print("loading %s in frame %s" % (args.model, frame_name), flush=True)
        try:
            doc = load_hidden(ctx, desktop, args.model, frame_name)
        except Exception as e:
            if gone(e, args.pipe):
                raise OfficeGone(one_line(e))
            raise Failure(EXIT_MODEL, one_line(e))
        refuse_unless_a_model(doc, args.model)
        try:
            if args.database:
                if not os.path.isfile(args.database):
                    raise Failure(EXIT_ATTACH, "no database at %s" % args.database)
                attach(doc, database_source(ctx, args.database, args.odb_folder), args.table)
            else:
                data = os.path.abspath(args.data)
                source = data_source(ctx, os.path.dirname(data), "\t" if args.separator == "tab" else ",",
                                     args.odb_folder)
                attach(doc, source, os.path.splitext(os.path.basename(data))[0])
        except Failure:
            show(doc)  # opened, though without its data, as the message says
            raise
        except Exception as e:
            if gone(e, args.pipe):
                raise OfficeGone(one_line(e))
            show(doc)
            raise Failure(EXIT_ATTACH, one_line(e))
        show(doc)
    finally:
        watching.kill()

if __name__ == "__main__":
    code = main()
    # Leave at once: tearing the interpreter down with the office bridge
    # still up can crash it after the work is done, which would read as a
    # failure.
    sys.stdout.flush()
    sys.stderr.flush()
    os._exit(code)
