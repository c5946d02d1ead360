-- Back-end, subsystem 4: the gazette and what its dispatches mean.
-- Conventions: backend-01-startup.sql.

-- ---------------------------------------------------------------------------
-- Dispatch codes
-- ---------------------------------------------------------------------------

-- One row per INPI dispatch code: its title and description, and what a
-- dispatch does to one of the office's own processes and (the fields ending
-- in 1) to a third party's: the situation, the action, its term in days,
-- whether the process is deactivated and whether a payment is scheduled.
CREATE TABLE Despachos (
    Código_Despacho    TEXT COLLATE JET,
    Título_Despacho    TEXT COLLATE JET,
    descrição_despacho TEXT COLLATE JET,
    situação_despacho  TEXT COLLATE JET,
    tipo_providência   TEXT COLLATE JET,
    prazo_providência  INTEGER,
    Desat_Proc         BOOLEAN NOT NULL DEFAULT 0,
    AgendarPagamento   BOOLEAN NOT NULL DEFAULT 0,
    situação_despacho1 TEXT COLLATE JET,
    tipo_providência1  TEXT COLLATE JET,
    prazo_providência1 INTEGER,
    Desat_Proc1        BOOLEAN NOT NULL DEFAULT 0,
    AgendarPagamento1  BOOLEAN NOT NULL DEFAULT 0
);
-- A code is given once, letter case aside, also by two workstations at once.
CREATE UNIQUE INDEX Despachos_Código ON Despachos (Código_Despacho COLLATE JET);
-- The editor's selection list.
CREATE VIEW QryDespachos AS
    SELECT Código_Despacho FROM Despachos ORDER BY Código_Despacho;

-- ---------------------------------------------------------------------------
-- The gazette issue last read
-- ---------------------------------------------------------------------------

-- One row per item of the issue last read; a reading replaces them all.
-- NumRevista ("P" and four digits) and DataRevista are the same on every
-- row; OrdemProc is the item's place in the issue, from 1. pat_ped is the
-- published process number laid out as a process key, the join key to the
-- process index (with the JET collation of the index, so the join uses it).
-- The three item dates are ISO dates, null when the issue printed none or
-- printed something that is no date (the item's texto keeps what it printed).
CREATE TABLE Revista (
    NumRevista         TEXT COLLATE JET,
    DataRevista        TEXT,
    OrdemProc          INTEGER,
    Despacho           TEXT COLLATE JET,
    Patente            TEXT COLLATE JET,
    pedido             TEXT COLLATE JET,
    pat_ped            TEXT COLLATE JET,
    data_depósito      TEXT,
    data_publicação    TEXT,
    data_Concessão     TEXT,
    Depositante        TEXT COLLATE JET,
    Titular            TEXT COLLATE JET,
    Procurador         TEXT COLLATE JET,
    classinternacional TEXT COLLATE JET,
    ClassNacional      TEXT COLLATE JET,
    Unionista          TEXT COLLATE JET,
    Título             TEXT COLLATE JET,
    Resumo             TEXT COLLATE JET,
    complemento        TEXT COLLATE JET,
    Decisão            TEXT COLLATE JET,
    texto              TEXT COLLATE JET
);
CREATE UNIQUE INDEX Revista_OrdemProc ON Revista (OrdemProc);
CREATE INDEX Revista_PatPed ON Revista (pat_ped);

-- ---------------------------------------------------------------------------
-- Dispatches applied to the office's processes
-- ---------------------------------------------------------------------------

-- One row per gazette item applied to one of the office's processes; rows
-- are only added (applying an issue again adds them again). The letter
-- fields belong to the dispatch letters: a new row proposes no letter.
-- Codigo is never given twice, so the letters write back the row they read.
CREATE TABLE ProcessosPublicados (
    num_processo   TEXT COLLATE JET,
    Código_Cliente INTEGER,
    num_rpi        INTEGER,
    Data_RPI       TEXT,
    Despacho       TEXT COLLATE JET,
    complemento    TEXT COLLATE JET,
    emite_carta    TEXT COLLATE JET DEFAULT 'N',
    carta_emitida  TEXT COLLATE JET DEFAULT 'N',
    data_emitida   TEXT,
    Codigo         INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX ProcessosPublicados_Rpi ON ProcessosPublicados (num_rpi);
CREATE INDEX ProcessosPublicados_Processo ON ProcessosPublicados (num_processo);

-- The items of the issue last read that are processes of the office (any
-- register: a contract or program has both flags 0), in the issue's order.
CREATE VIEW MeusProcPublicados AS
    SELECT Revista.pat_ped AS pat_ped, Revista.Despacho AS Despacho, Revista.texto AS texto,
           PatentesDesenhos.ispatente AS ispatente, PatentesDesenhos.isdesenho AS isdesenho,
           Revista.NumRevista AS NumRevista, Revista.DataRevista AS DataRevista,
           Revista.OrdemProc AS OrdemProc
    FROM Revista INNER JOIN PatentesDesenhos ON PatentesDesenhos.num_patente_desenho = Revista.pat_ped
    ORDER BY Revista.OrdemProc;
