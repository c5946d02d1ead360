# The ODBC data source over an SQLite file (the forms database), through
# unixODBC's odbcinst and the SQLite 3 ODBC driver, in the user's ODBC ini
# file (the one ODBCINI names: the program's own for the session).

import glob
import hashlib
import os
import re
import subprocess
import tempfile

from .failures import EXIT_NO_ODBC, Failure, one_line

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


def path_tag(path):
    """Eight hex digits naming the file or folder `path`."""
    return hashlib.sha1(os.path.realpath(path).encode("utf-8")).hexdigest()[:8]


def odbcinst(*args):
    try:
        run = subprocess.run(["odbcinst"] + list(args), stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired) as e:
        raise Failure(EXIT_NO_ODBC, "o programa odbcinst (pacote unixodbc) não pôde ser executado: %s" % e)
    return run.returncode, run.stdout.decode("utf-8", "replace")


def sqlite_odbc_driver(patterns=SQLITE_ODBC_DRIVERS):
    """The SQLite 3 ODBC driver: its library's path, else the name it is registered under."""
    for pattern in patterns:
        for path in sorted(glob.glob(pattern)):
            if os.path.isfile(path):
                return path
    code, drivers = odbcinst("-q", "-d")
    for name in re.findall(r"^\[(.+)\]\s*$", drivers if code == 0 else "", re.M):
        code, detail = odbcinst("-q", "-d", "-n", name)
        if code == 0 and re.search(r"^\s*Driver\s*=.*sqlite3odbc", detail, re.M | re.I):
            return name
    raise Failure(EXIT_NO_ODBC, "nenhum driver ODBC do SQLite 3 (pacote libsqliteodbc) foi encontrado")


def odbc_data_source(database, name=None, patterns=SQLITE_ODBC_DRIVERS):
    """The user's ODBC data source over the SQLite file `database`, written
    (or brought up to date) through odbcinst in the user's ODBC ini file, so
    that the LibreOffice the program starts finds it, also one already
    running."""
    driver = sqlite_odbc_driver(patterns)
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
