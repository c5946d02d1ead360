# A new, untitled document from a model, with its mail-merge data source
# attached: a data file (flat-file data source) or a table of an SQLite
# database (reached through ODBC); given neither, the document opens
# without data. The document is loaded hidden, in a frame of the attempt's
# own name, and shown only once its data source is attached; a watcher
# (withdraw.py) closes it should the program give the attempt up first.
#
# Each document reads its own rows: the program gives (run) a private folder
# of its own holding a copy of the run's data file under the same name, or
# of the filled forms database, and the data source registered for the
# document is that folder's, named after it, the table keeping its name.
# The session's keeper (keeper.py) is started once it is attached.

import os
import sys
import threading
import time

import uno

from . import odbc, office, keeper, withdraw
from .failures import (EXIT_ATTACH, EXIT_ERROR, EXIT_MODEL, EXIT_NO_ANSWER, EXIT_NOT_TEXT, EXIT_OFFICE_CLOSED,
                       Failure, LoadPending, one_line, seconds)
from .office import OfficeGone, named, prop
from .runs import run_source_name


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
    name = run_source_name(run) if run else "Orvantis-txt-%s-%s" % (kind, odbc.path_tag(folder))
    url = "sdbc:flat:" + uno.systemPathToFileUrl(os.path.realpath(folder))
    info = [prop("Extension", "txt"), prop("HeaderLine", True), prop("FieldDelimiter", delimiter),
            prop("StringDelimiter", '"'), prop("CharSet", "windows-1252")]
    if delimiter == ",":
        info += [prop("DecimalDelimiter", "."), prop("ThousandDelimiter", "")]
    else:
        info += [prop("DecimalDelimiter", ","), prop("ThousandDelimiter", ".")]
    return registered_source(ctx, name, url, info, run if run else odb_folder)


def database_source(ctx, database, odb_folder, run):
    """The ODBC data source over the SQLite file `database`. A run's copy is
    reached through one ODBC data source of the session, whose file each
    run's connection names itself (so the ODBC ini file does not grow with
    the runs)."""
    if not run:
        dsn = odbc.odbc_data_source(database)
        return registered_source(ctx, dsn, "sdbc:odbc:" + dsn, [prop("CharSet", "UTF-8")], odb_folder)
    dsn = odbc.odbc_data_source(database, "Orvantis-Formularios")
    url = "sdbc:odbc:%s;Database=%s" % (dsn, os.path.realpath(database))
    return registered_source(ctx, run_source_name(run), url, [prop("CharSet", "UTF-8")], run)


def attach(doc, source, table):
    """Makes `table` of the data source `source` the document's mail-merge
    data, its database fields included."""
    masters = doc.getTextFieldMasters()
    for master_name in masters.getElementNames():
        if master_name.startswith(keeper.FIELD_MASTER):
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


def open_and_attach(args, attempt, deadline):
    """One attempt: the new document, its data source attached, shown.
    Raises Failure, or what LibreOffice raised when it went away."""
    wait = int(round(args.timeout))
    ctx = office.connect(args.pipe, args.soffice, args.profile, deadline, wait)
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    frame_name = "orvantis_%d_%d" % (os.getpid(), attempt)
    watching = withdraw.watcher(args.pipe, frame_name, max(60.0, 2 * args.timeout))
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
            if office.gone(e, args.pipe):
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
            if office.gone(e, args.pipe):
                raise OfficeGone(one_line(e))
            show(doc)
            raise Failure(EXIT_ATTACH, "a fonte de dados não pôde ser ligada (%s)" % one_line(e))
        show(doc)
    finally:
        if not pending:
            watching.kill()


def wait_ends(timeout, began):
    """When a wait of `timeout` seconds ends that the program began at
    `began` (None: now), on the system's monotonic clock (CLOCK_MONOTONIC,
    which time.monotonic() reads): counted as the program counts it, so that
    python and its office bridge starting slowly on a busy machine use the
    wait up rather than outlast the program's own."""
    now = time.monotonic()
    if began is None:
        return now + timeout
    return max(now, min(began, now) + timeout)


def run(args):
    """The attach, tried once more should LibreOffice be closed meanwhile;
    the exit code."""
    deadline = wait_ends(args.timeout, args.began)
    for attempt in (1, 2):
        try:
            open_and_attach(args, attempt, deadline)
            if args.run:
                keeper.start_keeper(args.pipe, os.path.dirname(os.path.normpath(os.path.abspath(args.run))))
            return 0
        except Failure as f:
            print(one_line(f), file=sys.stderr)
            return f.code
        except Exception as e:
            if not isinstance(e, OfficeGone) and not office.office_closed(e):
                print("o LibreOffice informou um erro inesperado (%s: %s)" % (type(e).__name__, one_line(e)),
                      file=sys.stderr)
                return EXIT_ERROR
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
    return EXIT_ERROR
