# The keeper's reading of the documents open in LibreOffice, with documents
# made here: which data sources they use, and the files they were saved to.

import os
import unittest

import uno

from orvantis_word import keeper, runs
from support import make_run, source_of, temporary_folder

TEXT = "com.sun.star.text.TextDocument"


class Masters:
    def __init__(self, sources):
        self.masters = {keeper.FIELD_MASTER + "%s.Dados.Nome" % s: type("Master", (), {"DataBaseName": s})()
                        for s in sources}

    def getElementNames(self):
        return tuple(self.masters)

    def getByName(self, name):
        return self.masters[name]


class Document:
    def __init__(self, current="", fields=(), saved_to=None, kind=TEXT, broken=False):
        self.current, self.fields, self.saved_to, self.kind, self.broken = current, fields, saved_to, kind, broken

    def supportsService(self, name):
        if self.broken:
            raise RuntimeError("o documento está sendo fechado")
        return name == self.kind

    def createInstance(self, name):
        return type("Settings", (), {"CurrentDatabaseDataSource": self.current})()

    def getTextFieldMasters(self):
        return Masters(self.fields)

    def hasLocation(self):
        return self.saved_to is not None

    def getLocation(self):
        return uno.systemPathToFileUrl(self.saved_to) if self.saved_to else ""


class Desktop:
    def __init__(self, docs):
        self.docs = docs

    def getComponents(self):
        docs = list(self.docs)

        class Enumeration:
            def hasMoreElements(self):
                return bool(docs)

            def nextElement(self):
                return docs.pop(0)

        return type("Components", (), {"createEnumeration": lambda self: Enumeration()})()


class SourcesInUse(unittest.TestCase):
    def setUp(self):
        self.home = temporary_folder(self)
        self.runs = os.path.join(self.home, "runs")

    def test_the_data_sources_of_every_open_text_document(self):
        docs = [Document("Orvantis-documento-aaaaaa", ["Orvantis-documento-bbbbbb"]),
                Document("", ["Outra"]),
                Document("Planilha", kind="com.sun.star.sheet.SpreadsheetDocument")]
        self.assertEqual(keeper.sources_in_use(Desktop(docs)),
                         {"Orvantis-documento-aaaaaa", "Orvantis-documento-bbbbbb", "Outra", ""})

    def test_a_document_that_cannot_be_read_uses_every_run(self):
        for position in range(3):
            docs = [Document("Orvantis-documento-aaaaaa"), Document("Orvantis-documento-bbbbbb")]
            docs.insert(position, Document(broken=True))
            with self.subTest(position=position):
                self.assertEqual(keeper.sources_in_use(Desktop(docs)), runs.ALL)

    def test_the_file_a_document_was_saved_to_is_noted_in_each_run_it_reads(self):
        first, second, unsaved = (make_run(self.runs, s) for s in ("first1", "secnd1", "unsav1"))
        letter = os.path.join(self.home, "Carta salva.odt")
        docs = [Document(source_of(first), [source_of(second)], saved_to=letter),
                Document(source_of(unsaved))]
        keeper.sources_in_use(Desktop(docs), self.runs)
        for folder, noted in ((first, [letter]), (second, [letter]), (unsaved, [])):
            fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
            try:
                self.assertEqual(runs.saved_files(fd), noted)
            finally:
                os.close(fd)


class SaveListener(unittest.TestCase):
    def test_a_save_is_noted_when_libreoffice_tells_it(self):
        home = temporary_folder(self)
        run_folders = os.path.join(home, "runs")
        run = make_run(run_folders, "saved1")
        letter = os.path.join(home, "Carta.odt")
        listener = keeper.SaveListener(run_folders)
        for event in ("OnSave", "OnModifyChanged", "OnSaveToDone", "OnSaveAsDone", "OnSaveDone"):
            listener.documentEventOccured(type("Event", (), {"EventName": event,
                                                              "Source": Document(source_of(run), saved_to=letter)})())
            fd = os.open(run, os.O_RDONLY | os.O_DIRECTORY)
            try:
                noted = runs.saved_files(fd)
            finally:
                os.close(fd)
            with self.subTest(event=event):
                self.assertEqual(noted, [letter] if event in ("OnSaveAsDone", "OnSaveDone") else [])
            if noted:
                os.unlink(os.path.join(run, runs.SAVED))


if __name__ == "__main__":
    unittest.main()
