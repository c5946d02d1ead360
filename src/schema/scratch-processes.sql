-- Scratch tables of the patent and design registers' child grids: the rows
-- of the one process a register shows, copied from its child tables when it
-- is loaded and back when it is saved (nat_número is the process key). TEMP
-- tables of the workstation's own connection, so one workstation never sees
-- or saves another's rows; made when the registers first need them.
-- Conventions: backend-01-startup.sql.
CREATE TEMP TABLE IF NOT EXISTS PrioridadesTemp (
    Data_Prioridade TEXT,
    País_Prioridade TEXT COLLATE JET,
    Num_Prioridade  TEXT COLLATE JET,
    sigla           TEXT COLLATE JET
);
CREATE TEMP TABLE IF NOT EXISTS ClassificTemp (
    nat_número    TEXT COLLATE JET,
    classificação TEXT COLLATE JET,
    Descrição     TEXT COLLATE JET
);
CREATE TEMP TABLE IF NOT EXISTS PchaveTemp (
    nat_número    TEXT COLLATE JET,
    classificação TEXT COLLATE JET
);
