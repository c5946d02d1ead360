-- Back-end, subsystem 6: the tables the dispatch and payment letter runs
-- rebuild, and the list of published dispatches the dispatch letters go
-- through.
-- Conventions: backend-01-startup.sql.

-- The letters of the last dispatch-letter run, one row per letter, in the
-- order the run added them (every field text, dates as "dd/mm/yyyy").
CREATE TABLE CartasDespacho (
    Nome_Cliente       TEXT COLLATE JET,
    Contato1           TEXT COLLATE JET,
    Endereço           TEXT COLLATE JET,
    Bairro             TEXT COLLATE JET,
    Cidade             TEXT COLLATE JET,
    UF                 TEXT COLLATE JET,
    CEP                TEXT COLLATE JET,
    Pais               TEXT COLLATE JET,
    data_depósito      TEXT COLLATE JET,
    Título             TEXT COLLATE JET,
    nome_titular       TEXT COLLATE JET,
    Número_Processo    TEXT COLLATE JET,
    NumRPI             TEXT COLLATE JET,
    DataRPI            TEXT COLLATE JET,
    Despacho           TEXT COLLATE JET,
    descrição_despacho TEXT COLLATE JET,
    Publicação         TEXT COLLATE JET
);

-- The letters of the last payment-letter run, one row per payment; the
-- register dates as "dd/mm/yyyy" text, the payment's deadline a date.
CREATE TABLE CartasPagamento (
    Nome_Cliente TEXT COLLATE JET,
    Contato1     TEXT COLLATE JET,
    Endereço     TEXT COLLATE JET,
    Bairro       TEXT COLLATE JET,
    Cidade       TEXT COLLATE JET,
    UF           TEXT COLLATE JET,
    CEP          TEXT COLLATE JET,
    País         TEXT COLLATE JET,
    Processo     TEXT COLLATE JET,
    pagamento    TEXT,
    Descrição    TEXT COLLATE JET,
    Depósito     TEXT COLLATE JET,
    Concessão    TEXT COLLATE JET,
    Vigência     TEXT COLLATE JET,
    Publicação   TEXT COLLATE JET,
    Exame        TEXT COLLATE JET,
    Titular      TEXT COLLATE JET
);

-- One row per published dispatch, every issue, in the order the issues were
-- applied; beside it the action, deadline and published text of the
-- history row the same dispatch wrote on the process (the first such row).
-- Codigo is the published row's own key: the letter flag is written there.
CREATE VIEW QryCartasDespacho AS
    SELECT pp.num_processo AS num_processo, pp.num_rpi AS num_rpi, pp.Data_RPI AS Data_RPI,
           pp.Despacho AS Despacho, pp.complemento AS complemento, pp.Código_Cliente AS Código_Cliente,
           pp.emite_carta AS emite_carta, pp.carta_emitida AS Carta_Emitida, pp.data_emitida AS Data_Emitida,
           h.Providência AS Providência, h.Data_Providência AS Data_Providência,
           h.complemento_despacho AS Complemento_Despacho, pp.Codigo AS Codigo
    FROM ProcessosPublicados pp
    LEFT JOIN Histórico h ON h.rowid = (
        SELECT min(x.rowid) FROM Histórico x
        WHERE x.nat_número_patente = pp.num_processo AND x.Número_RPI = pp.num_rpi
          AND x.código_despacho = pp.Despacho)
    ORDER BY pp.Codigo;
