-- Back-end, subsystem 6: the letters' own tables.
-- Conventions: backend-01-startup.sql.

-- Free letters: one row per process the user included, shared by every
-- workstation; the fields in the order of the letters' data file.
CREATE TABLE CartasAvulsas (
    Processo        TEXT COLLATE JET,
    CodCarta        TEXT COLLATE JET,
    DataDepósito    TEXT,
    dataconcessão   TEXT,
    datapublicação  TEXT,
    datavigência    TEXT,
    pedreg          TEXT COLLATE JET,
    NomeCliente     TEXT COLLATE JET,
    Contato1        TEXT COLLATE JET,
    Endereço        TEXT COLLATE JET,
    Cidade          TEXT COLLATE JET,
    Bairro          TEXT COLLATE JET,
    UF              TEXT COLLATE JET,
    CEP             TEXT COLLATE JET,
    País            TEXT COLLATE JET,
    Fax             TEXT COLLATE JET,
    Telefone        TEXT COLLATE JET,
    Email           TEXT COLLATE JET,
    Campo1          TEXT COLLATE JET,
    Campo2          TEXT COLLATE JET,
    Campo3          TEXT COLLATE JET,
    Campo4          TEXT COLLATE JET,
    Data            TEXT COLLATE JET,
    Situação        TEXT COLLATE JET,
    dataprovidência TEXT,
    Providência     TEXT COLLATE JET,
    NumRPI          INTEGER,
    Despacho        TEXT COLLATE JET,
    DataRPI         TEXT,
    Escritório      TEXT COLLATE JET,
    Título          TEXT COLLATE JET,
    Natureza        TEXT COLLATE JET
);
-- One row per process: two workstations including the same process
-- share one row.
CREATE UNIQUE INDEX CartasAvulsas_Processo ON CartasAvulsas (Processo);
