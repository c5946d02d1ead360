-- Back-end database "Orvantis_be2000.Mdb": the registers shared by every
-- workstation.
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
--     Format, Nz...) that every connection registers.
-- This script is plain SQLite SQL, run once on an empty file. A new table
-- is added by appending its statements here.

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
