// Holds the precompiled headers the program's libraries share.
