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
