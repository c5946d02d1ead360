# The attach script's exit codes, read by the program to word its message,
# and the errors that carry them. The text of an error is the last line the
# script writes to standard error: what went wrong, on one line, in
# Portuguese, shown by the program as the message's detail.

EXIT_ERROR = 1  # an unforeseen error
EXIT_USAGE = 2  # bad arguments
EXIT_NO_OFFICE = 3  # LibreOffice could not be started
EXIT_NO_ANSWER = 4  # LibreOffice did not answer
EXIT_MODEL = 5  # the model could not be opened
EXIT_ATTACH = 6  # the data source could not be attached
EXIT_NO_UNO = 7  # python3-uno is missing
EXIT_NO_ODBC = 8  # the ODBC driver for SQLite (or unixODBC's odbcinst) is missing
EXIT_OFFICE_ENDED = 9  # the LibreOffice started here ended at once (a broken install)
EXIT_OFFICE_CLOSED = 10  # LibreOffice was closed while the model opened, twice
EXIT_NOT_TEXT = 11  # LibreOffice does not read the model as a text document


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


def seconds(wait):
    return "1 segundo" if wait == 1 else "%d segundos" % wait
