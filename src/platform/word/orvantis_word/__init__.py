# The word step's work in LibreOffice, by job, run through the attach script
# installed beside the program (orvantis-word-attach.py):
#   failures  the exit codes and the errors that carry them (no UNO);
#   office    reaching the session's LibreOffice through UNO;
#   attach    a new document from a model, its data source attached;
#   withdraw  closing the document of an attempt the program gave up;
#   runs      the run folders of a session, their locks and the files a
#             document was saved to (no UNO);
#   keeper    removing the runs no open or saved document reads any more;
#   odbc      the ODBC data source over an SQLite database (no UNO).
