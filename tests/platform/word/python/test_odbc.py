# The ODBC data source over an SQLite file, with an odbcinst of the test's
# own that records what it was asked and answers as told.

import os
import stat
import unittest
from unittest import mock

from orvantis_word import odbc
from orvantis_word.failures import EXIT_NO_ODBC, Failure
from support import temporary_folder

ODBCINST = """#!/bin/sh
here="$(dirname "$0")"
echo "$*" >> "$here/calls"
if [ "$1" = "-i" ]; then cp "$5" "$here/installed.ini"; fi
case "$*" in
  "-q -d") cat "$here/drivers" ;;
  "-q -d -n SQLite3") printf '[SQLite3]\\nDriver=/opt/odbc/libsqlite3odbc-0.99.so\\n' ;;
  "-q -d -n Outro") printf '[Outro]\\nDriver=/opt/odbc/liboutro.so\\n' ;;
esac
exit "$(cat "$here/code")"
"""


class OdbcDataSource(unittest.TestCase):
    def setUp(self):
        self.bin = temporary_folder(self)
        path = os.path.join(self.bin, "odbcinst")
        with open(path, "w") as f:
            f.write(ODBCINST)
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        self.answer(0, "[Outro]\n[SQLite3]\n")
        patcher = mock.patch.dict(os.environ, {"PATH": self.bin + os.pathsep + os.environ["PATH"]})
        patcher.start()
        self.addCleanup(patcher.stop)
        self.database = os.path.join(self.bin, "Formularios.mdb")

    def answer(self, code, drivers):
        with open(os.path.join(self.bin, "code"), "w") as f:
            f.write(str(code))
        with open(os.path.join(self.bin, "drivers"), "w") as f:
            f.write(drivers)

    def read(self, name):
        with open(os.path.join(self.bin, name)) as f:
            return f.read()

    def test_the_driver_is_found_by_its_file_else_by_the_name_it_is_registered_under(self):
        library = os.path.join(self.bin, "libsqlite3odbc.so")
        with open(library, "w"):
            pass
        self.assertEqual(odbc.sqlite_odbc_driver([os.path.join(self.bin, "nenhum*.so"), library]), library)
        self.assertEqual(odbc.sqlite_odbc_driver([]), "SQLite3")

    def test_a_missing_driver_or_odbcinst_is_told_as_such(self):
        self.answer(0, "[Outro]\n")
        cases = [({}, "nenhum driver ODBC do SQLite 3"),
                 ({"PATH": temporary_folder(self)}, "o programa odbcinst (pacote unixodbc)")]
        for environment, told in cases:
            with self.subTest(told=told), mock.patch.dict(os.environ, environment):
                with self.assertRaises(Failure) as raised:
                    odbc.odbc_data_source(self.database, patterns=[])
                self.assertEqual(raised.exception.code, EXIT_NO_ODBC)
                self.assertIn(told, str(raised.exception))

    def test_the_data_source_names_the_file_and_never_makes_one(self):
        self.assertEqual(odbc.odbc_data_source(self.database, "Orvantis-Formularios", patterns=[]),
                         "Orvantis-Formularios")
        installed = self.read("installed.ini").splitlines()
        self.assertEqual(installed[0], "[Orvantis-Formularios]")
        for line in ("Driver=SQLite3", "Database=" + os.path.realpath(self.database), "NoCreat=1", "StepAPI=0"):
            self.assertIn(line, installed)
        # One name per file, when none is given.
        self.assertEqual(odbc.odbc_data_source(self.database, patterns=[]),
                         "Orvantis-Formularios-" + odbc.path_tag(self.database))

    def test_a_refused_registration_is_told_with_what_odbcinst_said(self):
        self.answer(1, "")
        library = os.path.join(self.bin, "libsqlite3odbc.so")
        with open(library, "w"):
            pass
        with self.assertRaises(Failure) as raised:
            odbc.odbc_data_source(self.database, "Orvantis-Formularios", patterns=[library])
        self.assertEqual(raised.exception.code, EXIT_NO_ODBC)
        self.assertIn("não registrou a fonte de dados Orvantis-Formularios", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
