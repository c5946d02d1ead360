-- Forms database "FormsPatentes.Mdb": the print tables of the petition
-- forms. Same conventions as the back-end (backend-01-startup.sql), but for
-- one: LibreOffice reads these tables by itself (through ODBC) and sorts and
-- filters them in its mail merge, so no column declares a collation only
-- this program has. The program only empties and fills them; a query of its
-- own that compares their text names the collation itself (COLLATE JET).
-- PRAGMA user_version holds the version of this schema (Schema.cpp).

-- Transfer and change petitions as the printed form takes them: addresses
-- joined, dates and page counts as text, the title cut for its box. The
-- document marks and their page counts stand at positions 30 to 41. Its
-- yes/no columns hold 1 or 0 as integers: the database layer knows yes/no
-- columns by name, and the other print table writes "X" into columns of the
-- same names.
CREATE TABLE IF NOT EXISTS FormPetiçãoTransferência (
    NumProcesso       TEXT,
    pedido            INTEGER,
    Patente           INTEGER,
    DataDepósito      TEXT,
    Nome              TEXT,
    Qualificação      TEXT,
    CNPJ              TEXT,
    Endereço          TEXT,
    Telefone          TEXT,
    Fax               TEXT,
    NomeCedente       TEXT,
    CNPJcedente       TEXT,
    EnderCedente      TEXT,
    TelefCedente      TEXT,
    faxCedente        TEXT,
    Título            TEXT,
    continuatítulo    INTEGER,
    invenção          INTEGER,
    certificadoadição INTEGER,
    modeloutilidade   INTEGER,
    registrodesenho   INTEGER,
    midi              INTEGER,
    transftitular     INTEGER,
    alteranome        INTEGER,
    alterasede        INTEGER,
    NomeProc          TEXT,
    CPFProc           TEXT,
    EnderProc         TEXT,
    TelefProc         TEXT,
    CEPProc           TEXT,
    Documento1        INTEGER,
    Documento2        INTEGER,
    Documento3        INTEGER,
    Documento4        INTEGER,
    Documento5        INTEGER,
    Documento6        INTEGER,
    Fls1              TEXT,
    Fls2              TEXT,
    Fls3              TEXT,
    Fls4              TEXT,
    Fls5              TEXT,
    Fls6              TEXT,
    TotFls            TEXT,
    I6Outros          TEXT,
    Lugar             TEXT,
    DataLocal         TEXT
);

-- Return-of-deadline requests as the printed form takes them: yes/no as "X"
-- or a blank, the address joined, dates as text.
CREATE TABLE IF NOT EXISTS FormPedidoDevoluçãoPrazo (
    NumProcesso   TEXT,
    pedido        TEXT,
    Patente       TEXT,
    Nome          TEXT,
    CNPJ          TEXT,
    Endereço      TEXT,
    Telefone      TEXT,
    Fax           TEXT,
    Especific     TEXT,
    NumRPI        TEXT,
    DataRPI       TEXT,
    Justificativa TEXT,
    CompAnexo     TEXT,
    Lugar         TEXT,
    DataLocal     TEXT
);
