# The attach job's own decisions, with documents made here, and the attach
# script's arguments; LibreOfficeTest (C++) runs it against LibreOffice.

import os
import shutil
import subprocess
import sys
import time
import unittest

from orvantis_word import attach, keeper
from orvantis_word.failures import EXIT_NOT_TEXT, Failure
from support import temporary_folder

HERE = os.path.dirname(os.path.abspath(attach.__file__))
SCRIPT = os.path.join(os.path.dirname(HERE), "orvantis-word-attach.py")


class Thing:
    def __init__(self, **values):
        self.__dict__.update(values)


class Document:
    def __init__(self, kind="com.sun.star.text.TextDocument", filter_name="MS Word 97 Vorlage", location=False,
                 fields=("Antiga",)):
        self.kind, self.location, self.closed = kind, location, False
        self.args = (Thing(Name="FilterName", Value=filter_name),)
        self.masters = {keeper.FIELD_MASTER + "%s.Dados.Nome" % f: Thing(DataBaseName=f) for f in fields}
        self.masters["com.sun.star.text.fieldmaster.User.Outro"] = Thing(DataBaseName="intocado")
        self.settings = Thing(getPropertySetInfo=lambda: Thing(hasPropertyByName=lambda name: True),
                              EmptyDbFieldHidesPara=True)
        self.refreshed = False

    def supportsService(self, name):
        return name == self.kind

    def getArgs(self):
        return self.args

    def hasLocation(self):
        return self.location

    def close(self, deliver):
        self.closed = True

    def getTextFieldMasters(self):
        masters = self.masters
        return Thing(getElementNames=lambda: tuple(masters), getByName=lambda name: masters[name])

    def createInstance(self, name):
        return self.settings

    def getTextFields(self):
        return Thing(refresh=lambda: setattr(self, "refreshed", True))


class RefuseUnlessAModel(unittest.TestCase):
    def test_only_a_new_text_document_from_the_model_is_kept(self):
        cases = [
            (None, "não abriu nenhum documento"),
            (Document(kind="com.sun.star.sheet.SpreadsheetDocument"), "não o lê como um documento de texto"),
            (Document(filter_name="Text (encoded)"), "só o lê como texto simples"),
            (Document(location=True), "o abriria como o próprio arquivo"),
            (Document(), None),
        ]
        for doc, told in cases:
            with self.subTest(told=told):
                if told is None:
                    attach.refuse_unless_a_model(doc, "/modelos/Carta.dot")
                    self.assertFalse(doc.closed)
                    continue
                with self.assertRaises(Failure) as raised:
                    attach.refuse_unless_a_model(doc, "/modelos/Carta.dot")
                self.assertEqual(raised.exception.code, EXIT_NOT_TEXT)
                self.assertIn(told, str(raised.exception))
                if doc is not None:
                    self.assertTrue(doc.closed)


class WaitEnds(unittest.TestCase):
    def test_the_wait_counts_from_when_the_program_began_it(self):
        # The program's moment, read on the system's monotonic clock: the
        # script's own start, however long, counts in the wait.
        began = time.clock_gettime(time.CLOCK_MONOTONIC) - 4
        self.assertEqual(attach.wait_ends(600, began), began + 600)
        # Begun longer ago than the wait: over already.
        before = time.monotonic()
        ends = attach.wait_ends(10, time.clock_gettime(time.CLOCK_MONOTONIC) - 30)
        self.assertTrue(before <= ends <= time.monotonic())
        # Run by hand: from now.
        before = time.monotonic()
        ends = attach.wait_ends(10, None)
        self.assertTrue(before + 10 <= ends <= time.monotonic() + 10)


class Attach(unittest.TestCase):
    def test_every_database_field_and_the_document_read_the_table_given(self):
        doc = Document(fields=("Antiga", "Outra"))
        attach.attach(doc, "Orvantis-documento-abc123", "Papeleta")
        for name, master in doc.masters.items():
            if name.startswith(keeper.FIELD_MASTER):
                self.assertEqual((master.DataBaseName, master.DataTableName, master.DataCommandType),
                                 ("Orvantis-documento-abc123", "Papeleta", 0))
            else:
                self.assertEqual(master.DataBaseName, "intocado")
        self.assertEqual((doc.settings.CurrentDatabaseDataSource, doc.settings.CurrentDatabaseCommand),
                         ("Orvantis-documento-abc123", "Papeleta"))
        self.assertFalse(doc.settings.EmptyDbFieldHidesPara)
        self.assertTrue(doc.refreshed)


class Script(unittest.TestCase):
    def run_script(self, script, *args):
        # As the program runs it: the package found beside the script alone.
        environment = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
        return subprocess.run([sys.executable, script] + list(args), capture_output=True, text=True, timeout=60,
                              env=environment)

    def test_arguments_that_do_not_fit_are_refused(self):
        cases = [
            ["--pipe", "p"],
            ["--pipe", "p", "--soffice", "s", "--model", "m", "--odb-folder", "o", "--data", "d"],
            ["--pipe", "p", "--soffice", "s", "--model", "m", "--odb-folder", "o", "--data", "d",
             "--separator", "tab", "--database", "b", "--table", "t"],
        ]
        for args in cases:
            with self.subTest(args=args):
                self.assertEqual(self.run_script(SCRIPT, *args).returncode, 2)

    def test_a_script_without_its_package_says_so(self):
        lone = os.path.join(temporary_folder(self), "orvantis-word-attach.py")
        shutil.copy(SCRIPT, lone)
        ran = self.run_script(lone, "--pipe", "p", "--keep", "/nenhuma")
        self.assertEqual(ran.returncode, 1)
        self.assertIn("a pasta orvantis_word não está ao lado de orvantis-word-attach.py: reinstale o programa",
                      ran.stderr.strip().splitlines()[-1])


if __name__ == "__main__":
    unittest.main()
