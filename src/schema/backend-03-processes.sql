-- Back-end, subsystem 3: the process registers (patents and industrial
-- designs), their child rows and the history of every process.
-- Conventions: backend-01-startup.sql.
--
-- Patentes, DesenhoIndustrial and PatentesDesenhos were first made with the
-- party registers, whose checks and lists read them: back-ends of that time
-- hold them, with the indexes written "IF NOT EXISTS" below, so their
-- upgrade passes over them and adds only what follows.

-- ---------------------------------------------------------------------------
-- Process records and the process index
-- ---------------------------------------------------------------------------

-- Patent processes, keyed by nat_patente + número_patente; nat_número_patente
-- is the process key (nature, blank and the number laid out by position)
-- that every other table finds the process by.
CREATE TABLE IF NOT EXISTS Patentes (
    nat_patente         TEXT COLLATE JET,
    número_patente      TEXT COLLATE JET,
    nat_número_patente  TEXT COLLATE JET,
    Código_Cliente      INTEGER,
    Código_Titular      INTEGER,
    código_advogado     INTEGER,
    CodPasta            TEXT COLLATE JET,
    processo_desativo   BOOLEAN NOT NULL DEFAULT 0,
    patente_terceiro    BOOLEAN NOT NULL DEFAULT 0,
    patente_estrangeira BOOLEAN NOT NULL DEFAULT 0,
    Exame               BOOLEAN NOT NULL DEFAULT 0,
    PCT                 BOOLEAN NOT NULL DEFAULT 0,
    Tipo_Patente        TEXT COLLATE JET,
    Data_Cadastro       TEXT,
    data_depósito       TEXT,
    data_Concessão      TEXT,
    data_vigência       TEXT,
    data_publicação     TEXT,
    Data_exame          TEXT,
    Data_Vig_Calc       TEXT,
    Data_Exame_Calc     TEXT,
    Número_RPI          INTEGER,
    Data_RPI            TEXT,
    Despacho_RPI        TEXT COLLATE JET,
    Situação            TEXT COLLATE JET,
    Providência         TEXT COLLATE JET,
    Data_Providência    TEXT,
    Data_Situação       TEXT,
    Num_PCT             TEXT COLLATE JET,
    Num_WO              TEXT COLLATE JET,
    Data_Depósito_PCT   TEXT,
    Data_Publicação_PCT TEXT,
    Título              TEXT COLLATE JET,
    Resumo              TEXT COLLATE JET,
    Inventores          TEXT COLLATE JET,
    ClassNacional       TEXT COLLATE JET,
    Observações         TEXT COLLATE JET,
    Reivindicações      TEXT COLLATE JET,
    DatPag3             TEXT,
    DatPag4             TEXT,
    DatPag5             TEXT,
    DatPag6             TEXT,
    DatPag7             TEXT,
    DatPag8             TEXT,
    DatPag9             TEXT,
    DatPag10            TEXT,
    DatPag11            TEXT,
    DatPag12            TEXT,
    DatPag13            TEXT,
    DatPag14            TEXT,
    DatPag15            TEXT,
    DatPag16            TEXT,
    DatPag17            TEXT,
    DatPag18            TEXT,
    DatPag19            TEXT,
    DatPag20            TEXT,
    Pasta               TEXT COLLATE JET
);
CREATE INDEX IF NOT EXISTS Patentes_NatNúmero ON Patentes (nat_número_patente);
CREATE INDEX IF NOT EXISTS Patentes_Cliente ON Patentes (Código_Cliente);
CREATE INDEX IF NOT EXISTS Patentes_Titular ON Patentes (Código_Titular);
-- A number is registered once per nature: two workstations that include the
-- same number cannot both store it. Also the order of the selection list.
CREATE UNIQUE INDEX Patentes_Número ON Patentes (nat_patente, número_patente);

-- Industrial-design processes, keyed by nat_desenho + Número_desenho, with
-- the process key in nat_número_desenho.
CREATE TABLE IF NOT EXISTS DesenhoIndustrial (
    nat_desenho        TEXT COLLATE JET,
    Número_desenho     TEXT COLLATE JET,
    nat_número_desenho TEXT COLLATE JET,
    Código_Cliente     INTEGER,
    Código_Titular     INTEGER,
    código_advogado    INTEGER,
    CodPasta           TEXT COLLATE JET,
    processo_desativo  BOOLEAN NOT NULL DEFAULT 0,
    Tipo_Desenho       TEXT COLLATE JET,
    desenho_terceiro   BOOLEAN NOT NULL DEFAULT 0,
    Sigilo             BOOLEAN NOT NULL DEFAULT 0,
    Data_Cadastro      TEXT,
    data_depósito      TEXT,
    data_Concessão     TEXT,
    data_vigência      TEXT,
    data_publicação    TEXT,
    Data_Prorrogação   TEXT,
    Data_Vig_Calc      TEXT,
    Data_Prorrog_Calc  TEXT,
    Número_RPI         INTEGER,
    Data_RPI           TEXT,
    Despacho_RPI       TEXT COLLATE JET,
    Situação           TEXT COLLATE JET,
    Providência        TEXT COLLATE JET,
    Data_Providência   TEXT,
    Título             TEXT COLLATE JET,
    Resumo             TEXT COLLATE JET,
    Inventores         TEXT COLLATE JET,
    ClassNacional      TEXT COLLATE JET,
    Observações        TEXT COLLATE JET,
    Reivindicações     TEXT COLLATE JET,
    datpagqui2         TEXT,
    DatPagqui3         TEXT,
    DatPagqui4         TEXT,
    DatPagqui5         TEXT,
    DatPagprorrog1     TEXT,
    DatPagprorrog2     TEXT,
    DatPagprorrog3     TEXT,
    -- written by the gazette application only / legacy folder of older data
    Data_Situação      TEXT,
    Pasta              TEXT COLLATE JET
);
CREATE INDEX IF NOT EXISTS DesenhoIndustrial_NatNúmero ON DesenhoIndustrial (nat_número_desenho);
CREATE INDEX IF NOT EXISTS DesenhoIndustrial_Cliente ON DesenhoIndustrial (Código_Cliente);
CREATE INDEX IF NOT EXISTS DesenhoIndustrial_Titular ON DesenhoIndustrial (Código_Titular);
CREATE UNIQUE INDEX DesenhoIndustrial_Número ON DesenhoIndustrial (nat_desenho, Número_desenho);

-- Process index: one row per process number of every register (patents,
-- designs, contracts and software programs; the last have both flags 0).
-- A number is registered once across all registers.
CREATE TABLE IF NOT EXISTS PatentesDesenhos (
    num_patente_desenho TEXT COLLATE JET,
    ispatente           BOOLEAN NOT NULL DEFAULT 0,
    isdesenho           BOOLEAN NOT NULL DEFAULT 0,
    CodPasta            TEXT COLLATE JET,
    processo_desativo   BOOLEAN NOT NULL DEFAULT 0,
    Código_Cliente      INTEGER,
    Exterior            BOOLEAN NOT NULL DEFAULT 0,
    Terceiro            BOOLEAN NOT NULL DEFAULT 0,
    data_depósito       TEXT,
    Pasta               TEXT COLLATE JET
);
DROP INDEX IF EXISTS PatentesDesenhos_Número;
CREATE UNIQUE INDEX PatentesDesenhos_Número ON PatentesDesenhos (num_patente_desenho);
CREATE INDEX IF NOT EXISTS PatentesDesenhos_Cliente ON PatentesDesenhos (Código_Cliente);
CREATE INDEX IF NOT EXISTS PatentesDesenhos_CodPasta ON PatentesDesenhos (CodPasta);

-- The patent register's selection list, narrowed to one nature by its
-- reader; the number is column 0 (the type-ahead reads it by position).
CREATE VIEW QryPatentes AS
    SELECT número_patente AS Número_Patente, nat_patente AS Nat_Patente,
           nat_número_patente AS Nat_Número_Patente
    FROM Patentes ORDER BY nat_patente, número_patente;

-- ---------------------------------------------------------------------------
-- Child rows of a process
-- ---------------------------------------------------------------------------

-- Union priorities of patents and designs, by nature and number. A patent's
-- number is in the priority form (letter nature: seven characters, "-" and
-- the check digit; numeric nature: the eleven characters); a design's is
-- the number as typed.
CREATE TABLE Prioridades (
    número_patente  TEXT COLLATE JET,
    nat_patente     TEXT COLLATE JET,
    Data_Prioridade TEXT,
    País_Prioridade TEXT COLLATE JET,
    sigla           TEXT COLLATE JET,
    Num_Prioridade  TEXT COLLATE JET
);
CREATE INDEX Prioridades_Processo ON Prioridades (nat_patente, número_patente);

-- International classifications and the classification roots the collision
-- search compares with the gazette, by process key, in the order typed.
CREATE TABLE ClassificDesenhos (
    Nat_Número_Desenho TEXT COLLATE JET,
    classificação      TEXT COLLATE JET,
    Descrição          TEXT COLLATE JET
);
CREATE INDEX ClassificDesenhos_Processo ON ClassificDesenhos (Nat_Número_Desenho);
CREATE TABLE PchaveDesenhos (
    Nat_Número_Desenho TEXT COLLATE JET,
    classificação      TEXT COLLATE JET
);
CREATE INDEX PchaveDesenhos_Processo ON PchaveDesenhos (Nat_Número_Desenho);
CREATE TABLE ClassificPatentes (
    Nat_Número_Patente TEXT COLLATE JET,
    classificação      TEXT COLLATE JET,
    Descrição          TEXT COLLATE JET
);
CREATE INDEX ClassificPatentes_Processo ON ClassificPatentes (Nat_Número_Patente);
CREATE TABLE PchavePatentes (
    Nat_Número_Patente TEXT COLLATE JET,
    classificação      TEXT COLLATE JET
);
CREATE INDEX PchavePatentes_Processo ON PchavePatentes (Nat_Número_Patente);

-- ---------------------------------------------------------------------------
-- History and agenda of every process
-- ---------------------------------------------------------------------------

-- One row per event or pending action of a process, found by the process key
-- (the bare number for contracts and software programs). Codigo is never
-- given twice, so a row that a workstation read is the row it writes back.
-- Agenda: "N" pending, "S" done. automático_manual: "M" made by a register
-- or typed, "A" made by the gazette. tipo_histórico: 0 history, 1 exam
-- request, 3 to 20 annuities, 21 to 24 design quinquennia, 25 to 27 design
-- extensions, 40 payment to schedule. The three letter fields belong to the
-- payment letters.
CREATE TABLE Histórico (
    Codigo               INTEGER PRIMARY KEY AUTOINCREMENT,
    nat_patente          TEXT COLLATE JET,
    número_patente       TEXT COLLATE JET,
    nat_número_patente   TEXT COLLATE JET,
    Data                 TEXT,
    Número_RPI           INTEGER,
    código_despacho      TEXT COLLATE JET,
    complemento_despacho TEXT COLLATE JET,
    Providência          TEXT COLLATE JET,
    Data_Providência     TEXT,
    Agenda               TEXT COLLATE JET DEFAULT 'N',
    automático_manual    TEXT COLLATE JET,
    tipo_histórico       INTEGER DEFAULT 0,
    cartapagamento       TEXT COLLATE JET DEFAULT 'N',
    cartaemitida         TEXT COLLATE JET DEFAULT 'N',
    dataemissãocarta     TEXT
);
-- A process's rows, and its agenda row of one type.
CREATE INDEX Histórico_Processo ON Histórico (nat_número_patente, tipo_histórico);
-- The agendas list a window of deadlines in deadline order.
CREATE INDEX Histórico_Prazo ON Histórico (Data_Providência, nat_número_patente);
