#!/usr/bin/python3
# Opens a document model in LibreOffice Writer as a new, untitled document
# and attaches a mail-merge data file to it as the document's data source.
# Run by Orvantis with the system's python3 (python3-uno); LibreOffice is
# left running with the document for the user, who runs the merge.
#
# Exit codes (read by the program to word its message):
#   0 done; 2 bad arguments; 3 LibreOffice could not be started;
#   4 LibreOffice did not answer; 5 the model could not be opened;
#   6 the data source could not be attached; 7 python3-uno is missing.

import argparse
import hashlib
import os
import subprocess
import sys
import time

try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.connection import NoConnectException
except ImportError:
    print("python3-uno is missing", file=sys.stderr)
    sys.exit(7)

EXIT_NO_OFFICE = 3
EXIT_NO_ANSWER = 4
EXIT_MODEL = 5
EXIT_ATTACH = 6


class Failure(Exception):
    def __init__(self, code, text):
        super().__init__(text)
        self.code = code


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(pipe, soffice, timeout):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe
    try:
        return resolver.resolve(url)
    except NoConnectException:
        pass
    # Nobody listens on the pipe: start LibreOffice (or ask the one already
    # running to listen) and never wait for it to end.
    try:
        subprocess.Popen([soffice, "--accept=pipe,name=%s;urp;" % pipe, "--norestore", "--nologo"],
                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         start_new_session=True)
    except OSError as e:
        raise Failure(EXIT_NO_OFFICE, str(e))
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        time.sleep(0.25)
        try:
            return resolver.resolve(url)
        except NoConnectException:
            continue
    raise Failure(EXIT_NO_ANSWER, "no answer on pipe %s" % pipe)


def data_source(ctx, folder, delimiter, odb_folder):
    """The registered flat-file data source over `folder`, made once."""
    kind = "tab" if delimiter == "\t" else "virgula"
    tag = hashlib.sha1(os.path.realpath(folder).encode("utf-8")).hexdigest()[:8]
    name = "Orvantis-txt-%s-%s" % (kind, tag)
    url = "sdbc:flat:" + uno.systemPathToFileUrl(os.path.realpath(folder))
    dbctx = ctx.ServiceManager.createInstanceWithContext("com.sun.star.sdb.DatabaseContext", ctx)
    if dbctx.hasByName(name):
        try:
            ds = dbctx.getByName(name)
            if ds.URL == url:
                return name
        except Exception:
            pass
        dbctx.revokeObject(name)
    ds = dbctx.createInstance()
    ds.URL = url
    info = [prop("Extension", "txt"), prop("HeaderLine", True), prop("FieldDelimiter", delimiter),
            prop("StringDelimiter", '"'), prop("CharSet", "windows-1252")]
    if delimiter == ",":
        info += [prop("DecimalDelimiter", "."), prop("ThousandDelimiter", "")]
    else:
        info += [prop("DecimalDelimiter", ","), prop("ThousandDelimiter", ".")]
    ds.Info = tuple(info)
    os.makedirs(odb_folder, exist_ok=True)
    ds.DatabaseDocument.storeAsURL(uno.systemPathToFileUrl(os.path.join(odb_folder, name + ".odb")), ())
    dbctx.registerObject(name, ds)
    return name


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
    parser.add_argument("--soffice", required=True)
    parser.add_argument("--model", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--separator", choices=["tab", "comma"], required=True)
    parser.add_argument("--odb-folder", required=True)
    parser.add_argument("--timeout", type=float, default=45)
    args = parser.parse_args()

    try:
        ctx = connect(args.pipe, args.soffice, args.timeout)
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        try:
            # As a template: a new untitled document, never the model itself,
            # so no lock is left on the office's model.
            doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(args.model)), "_blank", 0,
                                               (prop("AsTemplate", True),))
        except Exception as e:
            raise Failure(EXIT_MODEL, str(e))
        if doc is None or not doc.supportsService("com.sun.star.text.TextDocument"):
            raise Failure(EXIT_MODEL, "not a text document")
        try:
            data = os.path.abspath(args.data)
            source = data_source(ctx, os.path.dirname(data), "\t" if args.separator == "tab" else ",",
                                 args.odb_folder)
            attach(doc, source, os.path.splitext(os.path.basename(data))[0])
        except Exception as e:
            raise Failure(EXIT_ATTACH, str(e))
    except Failure as f:
        print(str(f), file=sys.stderr)
        return f.code
    return 0


if __name__ == "__main__":
    sys.exit(main())
