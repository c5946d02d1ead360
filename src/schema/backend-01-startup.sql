-- Back-end database "Orvantis_be2000.Mdb": the registers shared by every
-- workstation. Its schema is one file per subsystem, applied in the order of
-- their numbers: backend-01-startup.sql, backend-02-parties.sql,
-- backend-03-processes.sql, backend-04-gazette.sql. PRAGMA user_version
-- holds how many of them a back-end has; opening an older back-end applies
-- the missing ones (platform/db/Schema.cpp). A file that offices already
-- hold is never edited: a later change to any subsystem's tables is a new
-- file at the end (ALTER TABLE ... ADD COLUMN appends a field at the end).
--
-- Conventions of every schema file:
--   * table and field names exactly as the system spells them, fields in
--     their documented order (some windows read fields by position);
--   * text fields use COLLATE JET: case-insensitive, Portuguese order,
--     accents significant;
--   * yes/no fields are declared with the type name BOOLEAN (NUMERIC
--     affinity) as "BOOLEAN NOT NULL DEFAULT 0" and hold 0/1. The database
--     layer reads the declared type to know them: it stores Jet's true (-1)
--     as 1 and rewrites "field = -1" / "field = True" in Jet SQL;
--   * dates are ISO text 'yyyy-mm-dd' (' hh:mm:ss' appended where a time is
--     kept);
--   * a table's natural order is its insertion order: rowid order;
--   * stored queries are views; they may use the Jet functions (IIf, CDate,
--     Format, Nz...) that every connection registers. A view may name a
--     table of a later file: SQLite resolves it when the view is read.
-- Each file is plain SQLite SQL.

-- ---------------------------------------------------------------------------
-- Start-up: office settings and users
-- ---------------------------------------------------------------------------
-- Office settings: one row, inserted when an office is prepared.
-- Senha holds the master password's Argon2id hash.
CREATE TABLE Controle (
    Senha           TEXT COLLATE JET,
    nome_escritorio TEXT COLLATE JET
);

-- Ordinary users, identified by their position in natural order.
-- Senha holds the user's password as an Argon2id hash; the rights are "S"/"N".
CREATE TABLE Usuários (
    Nome_Usuário       TEXT COLLATE JET,
    Senha              TEXT COLLATE JET,
    Leitura_Revistas   TEXT COLLATE JET,
    Alteração_Exclusão TEXT COLLATE JET,
    Relatórios         TEXT COLLATE JET
);
