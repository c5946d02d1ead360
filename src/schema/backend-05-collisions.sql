-- Back-end, subsystem 4: the result of the last collision search.
-- Conventions: backend-01-startup.sql.

-- One row per item of the issue last read and root of an office process the
-- item's classification begins with. Emptied and rebuilt by every search;
-- the fields copied from Revista keep its types and collation.
CREATE TABLE Colidencias (
    NumRevista         TEXT COLLATE JET,
    OrdemProc          INTEGER,
    pat_ped            TEXT COLLATE JET,
    Patente            TEXT COLLATE JET,
    pedido             TEXT COLLATE JET,
    Despacho           TEXT COLLATE JET,
    classinternacional TEXT COLLATE JET,
    pat_ped_orig       TEXT COLLATE JET,
    classorig          TEXT COLLATE JET,
    titulocolid        TEXT COLLATE JET,
    titularcolid       TEXT COLLATE JET,
    resumocolid        TEXT COLLATE JET,
    Depósito           TEXT,
    tituloorig         TEXT COLLATE JET,
    -- Nothing writes it; the browser shows it.
    Imprime            INTEGER DEFAULT 0
);
CREATE INDEX Colidencias_PatPedOrig ON Colidencias (pat_ped_orig);

-- One row per item of the issue last read and keyword group one of whose
-- keywords occurs in the item's abstract (or title, without abstract).
CREATE TABLE ColidenciasGrupos (
    NumRevista   TEXT COLLATE JET,
    NumGrupo     INTEGER,
    PalavraChave TEXT COLLATE JET,
    OrdemProc    INTEGER,
    pat_ped      TEXT COLLATE JET,
    Patente      TEXT COLLATE JET,
    pedido       TEXT COLLATE JET,
    Despacho     TEXT COLLATE JET,
    titulocolid  TEXT COLLATE JET,
    titularcolid TEXT COLLATE JET,
    resumocolid  TEXT COLLATE JET,
    Depósito     TEXT,
    texto        TEXT COLLATE JET
);
CREATE INDEX ColidenciasGrupos_Grupo ON ColidenciasGrupos (NumGrupo);

-- The office processes that have collisions by classification, once each,
-- in the order the browser lists and steps through them.
CREATE VIEW QryColidencias AS
    SELECT pat_ped_orig FROM Colidencias
    GROUP BY pat_ped_orig
    ORDER BY pat_ped_orig;
