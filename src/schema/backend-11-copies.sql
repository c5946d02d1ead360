-- Back-end, INPI forms: photocopy requests and the access declarations.
-- Conventions: backend-01-startup.sql and backend-07-requests.sql.
--
-- Every statement may meet its object already there (a back-end brought up
-- from an older version after these tables were made), and then keeps it.

-- Photocopy requests, shared by the patent window (PatenteDesenho 0) and the
-- design window (PatenteDesenho 1). A request is found by its process number
-- within its own window's rows, so the number is unique per flag. Each window
-- writes only its own fields: the design window leaves the patent-only ones
-- (Ref2, NumProcesso1, NumProcesso2, DataDepósito2) untouched.
CREATE TABLE IF NOT EXISTS PedidoFotocópia (
    NumProcesso     TEXT COLLATE JET NOT NULL,
    Ref1            INTEGER NOT NULL DEFAULT 0,
    NumProcesso1    TEXT COLLATE JET,
    DataDepósito1   TEXT,
    Ref2            INTEGER NOT NULL DEFAULT 0,
    NumProcesso2    TEXT COLLATE JET,
    DataDepósito2   TEXT,
    Nome            TEXT COLLATE JET,
    CNPJ            TEXT COLLATE JET,
    Endereço        TEXT COLLATE JET,
    Cidade          TEXT COLLATE JET,
    UF              TEXT COLLATE JET,
    País            TEXT COLLATE JET,
    CEP             TEXT COLLATE JET,
    Telefone        TEXT COLLATE JET,
    Fax             TEXT COLLATE JET,
    Email           TEXT COLLATE JET,
    Especific       TEXT COLLATE JET,
    flsimples       INTEGER NOT NULL DEFAULT 0,
    flautent        INTEGER NOT NULL DEFAULT 0,
    Lugar           TEXT COLLATE JET,
    DataLocal       TEXT,
    Selecionaimp    INTEGER NOT NULL DEFAULT 0,
    PatenteDesenho  INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS PedidoFotocópia_NumProcesso
    ON PedidoFotocópia (NumProcesso, PatenteDesenho);

-- Declarations that access to genetic heritage was authorised, keyed by a
-- running number never given twice.
CREATE TABLE IF NOT EXISTS PedidoAutorizaAcesso (
    código_registro INTEGER PRIMARY KEY AUTOINCREMENT,
    Nome            TEXT COLLATE JET,
    CNPJ            TEXT COLLATE JET,
    Endereço        TEXT COLLATE JET,
    Cidade          TEXT COLLATE JET,
    UF              TEXT COLLATE JET,
    País            TEXT COLLATE JET,
    CEP             TEXT COLLATE JET,
    Telefone        TEXT COLLATE JET,
    Fax             TEXT COLLATE JET,
    Título          TEXT COLLATE JET,
    NumPedDivisão   TEXT COLLATE JET,
    dataPedDivisão  TEXT,
    NomeProc        TEXT COLLATE JET,
    CPFProc         TEXT COLLATE JET,
    EnderProc       TEXT COLLATE JET,
    CEPProc         TEXT COLLATE JET,
    TelefProc       TEXT COLLATE JET,
    Lugar           TEXT COLLATE JET,
    DataLocal       TEXT,
    Email           TEXT COLLATE JET,
    APIProc         TEXT COLLATE JET,
    faxProc         TEXT COLLATE JET,
    NumAutoriza     TEXT COLLATE JET,
    Origem          TEXT COLLATE JET,
    Selecionaimp    INTEGER NOT NULL DEFAULT 0
);

-- Declarations that no access to genetic heritage took place: the same
-- declaration without the authorisation's number and origin.
CREATE TABLE IF NOT EXISTS PedidoNegativaAcesso (
    código_registro INTEGER PRIMARY KEY AUTOINCREMENT,
    Nome            TEXT COLLATE JET,
    CNPJ            TEXT COLLATE JET,
    Endereço        TEXT COLLATE JET,
    Cidade          TEXT COLLATE JET,
    UF              TEXT COLLATE JET,
    País            TEXT COLLATE JET,
    CEP             TEXT COLLATE JET,
    Telefone        TEXT COLLATE JET,
    Fax             TEXT COLLATE JET,
    Título          TEXT COLLATE JET,
    NumPedDivisão   TEXT COLLATE JET,
    dataPedDivisão  TEXT,
    NomeProc        TEXT COLLATE JET,
    CPFProc         TEXT COLLATE JET,
    EnderProc       TEXT COLLATE JET,
    CEPProc         TEXT COLLATE JET,
    TelefProc       TEXT COLLATE JET,
    Lugar           TEXT COLLATE JET,
    DataLocal       TEXT,
    Email           TEXT COLLATE JET,
    APIProc         TEXT COLLATE JET,
    faxProc         TEXT COLLATE JET,
    Selecionaimp    INTEGER NOT NULL DEFAULT 0
);
