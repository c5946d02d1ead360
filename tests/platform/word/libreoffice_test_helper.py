#!/usr/bin/python3
# Test helper: looks at the document the attach script left open in a
# LibreOffice listening on a pipe, and merges a copy of it headlessly.
#   ping PIPE            exit 0 once LibreOffice answers on PIPE
#   merge PIPE OUTDIR    merges the newest untitled text document with its
#                        current data source into OUTDIR/merged0.txt (UTF-8),
#                        prints its data source and table, then closes it
#   merge-each PIPE OUTDIR
#                        merges every untitled text document, each with its
#                        own data source, into OUTDIR/N/merged0.txt (N from
#                        1), printing "N source table" for each, closes them
#   save PIPE PATH       saves the newest untitled text document to PATH
#                        (an ODF text) and closes it, as a user does
#   merge-saved PIPE PATH OUTDIR
#                        opens the document saved at PATH and merges it as
#                        merge does
#   frames PIPE          prints one line per frame: "loading" while its
#                        document loads, else the kind of its document
#   load PIPE MODEL      loads MODEL hidden and closes it: returns once
#                        LibreOffice has loaded it (after what it was
#                        loading before)
#   language PIPE        prints the interface's name of the default
#                        paragraph style and the language of a new document
#   quit PIPE            ends that LibreOffice
import os
import sys

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def context(pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)


def untitled_text_documents(desktop):
    found = []
    docs = desktop.getComponents().createEnumeration()
    while docs.hasMoreElements():
        doc = docs.nextElement()
        if doc.supportsService("com.sun.star.text.TextDocument") and not doc.hasLocation():
            found.append(doc)
    return found


def untitled_text_document(desktop):
    found = untitled_text_documents(desktop)
    return found[-1] if found else None


def merge(ctx, outdir):
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    doc = untitled_text_document(desktop)
    if doc is None:
        print("no untitled document")
        return 1
    return merge_document(ctx, doc, outdir)


def merge_each(ctx, outdir):
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    for number, doc in enumerate(untitled_text_documents(desktop), 1):
        folder = os.path.join(outdir, str(number))
        os.makedirs(folder, exist_ok=True)
        settings = doc.createInstance("com.sun.star.document.Settings")
        print("%d %s %s" % (number, settings.CurrentDatabaseDataSource, settings.CurrentDatabaseCommand), flush=True)
        merge_document(ctx, doc, folder)
    return 0


def merge_document(ctx, doc, outdir):
    settings = doc.createInstance("com.sun.star.document.Settings")
    source, table = settings.CurrentDatabaseDataSource, settings.CurrentDatabaseCommand
    print("source=%s" % source)
    print("table=%s" % table)
    print("hides=%s" % settings.EmptyDbFieldHidesPara)
    copy = os.path.join(outdir, "copy.odt")
    doc.storeToURL(uno.systemPathToFileUrl(copy), (prop("FilterName", "writer8"),))
    mm = ctx.ServiceManager.createInstanceWithContext("com.sun.star.text.MailMerge", ctx)
    mm.DataSourceName = source
    mm.Command = table
    mm.CommandType = 0
    mm.DocumentURL = uno.systemPathToFileUrl(copy)
    mm.OutputType = 2
    mm.OutputURL = uno.systemPathToFileUrl(outdir)
    mm.FileNamePrefix = "merged"
    mm.SaveAsSingleFile = True
    mm.SaveFilter = "Text (encoded)"
    mm.SaveFilterOptions = "UTF8,LF"
    mm.execute(())
    # Closed once merged, as a user does: what the document's run left then
    # goes, and the merge had its data source all along.
    doc.close(True)
    return 0


def main():
    command, pipe = sys.argv[1], sys.argv[2]
    try:
        ctx = context(pipe)
    except Exception as e:
        print(e)
        return 3
    if command == "ping":
        return 0
    if command == "merge":
        return merge(ctx, sys.argv[3])
    if command == "merge-each":
        return merge_each(ctx, sys.argv[3])
    if command == "save":
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        doc = untitled_text_document(desktop)
        if doc is None:
            print("no untitled document")
            return 1
        doc.storeAsURL(uno.systemPathToFileUrl(sys.argv[3]), (prop("FilterName", "writer8"),))
        doc.close(True)
        return 0
    if command == "merge-saved":
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(sys.argv[3]), "_blank", 0, (prop("Hidden", True),))
        return merge_document(ctx, doc, sys.argv[4])
    if command == "frames":
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        frames = desktop.getFrames()
        for i in range(frames.getCount()):
            controller = frames.getByIndex(i).getController()
            model = controller.getModel() if controller is not None else None
            if controller is None:
                print("loading")
            elif model is not None and model.supportsService("com.sun.star.text.TextDocument"):
                print("text")
            else:
                print("other")
        return 0
    if command == "load":
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(sys.argv[3]), "_blank", 0,
                                           (prop("AsTemplate", True), prop("Hidden", True)))
        doc.close(True)
        return 0
    if command == "language":
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        doc = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, (prop("Hidden", True),))
        style = doc.getStyleFamilies().getByName("ParagraphStyles").getByName("Standard")
        locale = style.CharLocale
        print("style=%s" % style.DisplayName)
        print("language=%s-%s" % (locale.Language, locale.Country))
        doc.close(True)
        return 0
    if command == "quit":
        try:
            ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx).terminate()
        except Exception:
            pass
        return 0
    return 2


if __name__ == "__main__":
    code = main()
    # Leave at once: tearing the interpreter down with the office bridge
    # still up can crash it after the work is done, which would read as a
    # failure.
    sys.stdout.flush()
    sys.stderr.flush()
    os._exit(code)
