-- Forms database "FormsPatentes.Mdb": the print tables of the petition
-- forms. Same conventions as the back-end (backend-01-startup.sql).

-- Transfer and change petitions as the printed form takes them: addresses
-- joined, dates and page counts as text, the title cut for its box. The
-- document marks and their page counts stand at positions 30 to 41. Its
-- yes/no columns hold 1 or 0 as integers: the database layer knows yes/no
-- columns by name, and the other print table writes "X" into columns of the
-- same names.
CREATE TABLE IF NOT EXISTS FormPetiçãoTransferência (
    NumProcesso       TEXT COLLATE JET,
    pedido            INTEGER,
    Patente           INTEGER,
    DataDepósito      TEXT,
    Nome              TEXT COLLATE JET,
    Qualificação      TEXT COLLATE JET,
    CNPJ              TEXT COLLATE JET,
    Endereço          TEXT COLLATE JET,
    Telefone          TEXT COLLATE JET,
    Fax               TEXT COLLATE JET,
    NomeCedente       TEXT COLLATE JET,
    CNPJcedente       TEXT COLLATE JET,
    EnderCedente      TEXT COLLATE JET,
    TelefCedente      TEXT COLLATE JET,
    faxCedente        TEXT COLLATE JET,
    Título            TEXT COLLATE JET,
    continuatítulo    INTEGER,
    invenção          INTEGER,
    certificadoadição INTEGER,
    modeloutilidade   INTEGER,
    registrodesenho   INTEGER,
    midi              INTEGER,
    transftitular     INTEGER,
    alteranome        INTEGER,
    alterasede        INTEGER,
    NomeProc          TEXT COLLATE JET,
    CPFProc           TEXT COLLATE JET,
    EnderProc         TEXT COLLATE JET,
    TelefProc         TEXT COLLATE JET,
    CEPProc           TEXT COLLATE JET,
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
    I6Outros          TEXT COLLATE JET,
    Lugar             TEXT COLLATE JET,
    DataLocal         TEXT
);

-- Return-of-deadline requests as the printed form takes them: yes/no as "X"
-- or a blank, the address joined, dates as text.
CREATE TABLE IF NOT EXISTS FormPedidoDevoluçãoPrazo (
    NumProcesso   TEXT COLLATE JET,
    pedido        TEXT,
    Patente       TEXT,
    Nome          TEXT COLLATE JET,
    CNPJ          TEXT COLLATE JET,
    Endereço      TEXT COLLATE JET,
    Telefone      TEXT COLLATE JET,
    Fax           TEXT COLLATE JET,
    Especific     TEXT COLLATE JET,
    NumRPI        TEXT COLLATE JET,
    DataRPI       TEXT,
    Justificativa TEXT COLLATE JET,
    CompAnexo     TEXT,
    Lugar         TEXT COLLATE JET,
    DataLocal     TEXT
);
