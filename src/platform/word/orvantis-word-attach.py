#!/usr/bin/python3
# Opens a document model in LibreOffice Writer as a new, untitled document
# and attaches a mail-merge data source to it: a data file (--data and
# --separator) or a table of an SQLite database (--database and --table);
# given neither, the document is opened without data. Run by Orvantis with
# the system's python3 (python3-uno); LibreOffice is left running with the
# document for the user, who runs the merge. The same script, given
# --withdraw, closes the document of an attempt the program gave up, and
# given --keep, keeps the runs of a desktop session while documents read
# them. The work itself is done by the package orvantis_word beside it, by
# job (see its __init__.py); its failures module lists the exit codes.

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

try:
    import uno  # noqa: F401 (every job speaks to LibreOffice)
except ImportError:
    print("o módulo uno do python3 (pacote python3-uno) não está instalado", file=sys.stderr)
    sys.stdout.flush()
    sys.stderr.flush()
    os._exit(7)
try:
    import orvantis_word  # noqa: F401
except ImportError:
    print("a pasta orvantis_word não está ao lado de %s: reinstale o programa" % os.path.basename(__file__),
          file=sys.stderr)
    sys.stdout.flush()
    sys.stderr.flush()
    os._exit(1)


def arguments():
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
    parser.add_argument("--began", type=float, metavar="SECONDS",
                        help="when the wait began, on the system's monotonic clock (CLOCK_MONOTONIC): "
                             "the time this script took to start counts in it")
    args = parser.parse_args()
    if args.withdraw or args.keep:
        return args
    if not args.soffice or not args.model or not args.odb_folder:
        parser.error("give --soffice, --model and --odb-folder")
    if (args.data or args.separator) and (args.database or args.table):
        parser.error("give --data and --separator, or --database and --table, or neither")
    if bool(args.data) != bool(args.separator) or bool(args.database) != bool(args.table):
        parser.error("give --data and --separator, or --database and --table, or neither")
    return args


def main():
    args = arguments()
    if args.withdraw:
        from orvantis_word import withdraw
        return withdraw.withdraw(args.pipe, args.withdraw, args.watch, args.timeout)
    if args.keep:
        from orvantis_word import keeper
        return keeper.keep(args.pipe, args.keep)
    if args.odbc_ini:
        # Read by odbcinst and by the LibreOffice started from here.
        os.makedirs(os.path.dirname(os.path.abspath(args.odbc_ini)), exist_ok=True)
        os.environ["ODBCINI"] = os.path.abspath(args.odbc_ini)
    from orvantis_word import attach
    return attach.run(args)


if __name__ == "__main__":
    code = main()
    # Leave at once: tearing the interpreter down with the office bridge
    # still up can crash it after the work is done, which would read as a
    # failure.
    sys.stdout.flush()
    sys.stderr.flush()
    os._exit(code)
