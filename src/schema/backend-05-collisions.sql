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
    WHERE pat_ped_orig IS NOT NULL AND pat_ped_orig <> ''
    GROUP BY pat_ped_orig
    ORDER BY pat_ped_orig;

-- The keyword groups that have collisions and still exist, once each; the
-- browser lists them by name (then number: names may repeat).
CREATE VIEW QryColidenciasGrupos AS
    SELECT ColidenciasGrupos.NumGrupo AS NumGrupo, Grupos.NomeGrupo AS NomeGrupo
    FROM ColidenciasGrupos INNER JOIN Grupos ON ColidenciasGrupos.NumGrupo = Grupos.NumGrupo
    GROUP BY ColidenciasGrupos.NumGrupo, Grupos.NomeGrupo
    ORDER BY Grupos.NomeGrupo, ColidenciasGrupos.NumGrupo;

-- ---------------------------------------------------------------------------
-- The searches of the issue read by applicant, attorney and holder
-- ---------------------------------------------------------------------------

-- The items as the search grids show them.
CREATE VIEW QryRevista AS
    SELECT OrdemProc, pat_ped AS Pat_Ped, Patente, pedido AS Pedido, Despacho, Titular, Depositante, Procurador,
           NumRevista, texto
    FROM Revista
    ORDER BY OrdemProc;

-- The names each search lists and steps through: every name the issue
-- prints, once, in order.
CREATE VIEW QryRevistaDepositante AS
    SELECT Depositante FROM Revista WHERE Depositante IS NOT NULL AND Depositante <> ''
    GROUP BY Depositante ORDER BY Depositante;
CREATE VIEW QryRevistaProcurador AS
    SELECT Procurador FROM Revista WHERE Procurador IS NOT NULL AND Procurador <> ''
    GROUP BY Procurador ORDER BY Procurador;
CREATE VIEW QryRevistaTitular AS
    SELECT Titular FROM Revista WHERE Titular IS NOT NULL AND Titular <> ''
    GROUP BY Titular ORDER BY Titular;
-- Each search's selection by name.
CREATE INDEX Revista_Depositante ON Revista (Depositante);
CREATE INDEX Revista_Procurador ON Revista (Procurador);
CREATE INDEX Revista_Titular ON Revista (Titular);

-- ---------------------------------------------------------------------------
-- The copy of one item
-- ---------------------------------------------------------------------------
CREATE VIEW QryCopiaProc AS
    SELECT Revista.OrdemProc AS OrdemProc,
           (SELECT nome_escritorio FROM Controle ORDER BY rowid LIMIT 1) AS Nome_Escritorio,
           Revista.NumRevista AS NumRevista, Revista.DataRevista AS DataRevista, Revista.pat_ped AS pat_ped,
           Revista.texto AS texto
    FROM Revista;

-- ---------------------------------------------------------------------------
-- The items of the issue read that are the office's processes
-- ---------------------------------------------------------------------------
-- Each item once (Controle has one row), only while the office has a name.
CREATE VIEW QryMinhasPatentesPublicadas AS
    SELECT Revista.pat_ped AS Pat_Ped, PatentesDesenhos.ispatente AS IsPatente,
           PatentesDesenhos.isdesenho AS IsDesenho, Revista.NumRevista AS NumRevista,
           Revista.DataRevista AS DataRevista, Revista.OrdemProc AS OrdemProc, Revista.Despacho AS Despacho,
           Revista.data_depósito AS Data_Depósito, Revista.data_publicação AS Data_Publicação,
           Revista.data_Concessão AS Data_Concessão, Revista.Titular AS Titular,
           Revista.Depositante AS Depositante, Revista.Procurador AS Procurador, Revista.texto AS Texto,
           c.nome_escritorio AS Nome_Escritorio
    FROM (SELECT nome_escritorio FROM Controle ORDER BY rowid LIMIT 1) c,
         PatentesDesenhos INNER JOIN Revista ON PatentesDesenhos.num_patente_desenho = Revista.pat_ped
    WHERE (PatentesDesenhos.ispatente <> 0 OR PatentesDesenhos.isdesenho <> 0)
      AND c.nome_escritorio IS NOT NULL AND c.nome_escritorio <> ''
    ORDER BY Revista.OrdemProc;

CREATE VIEW QryMeusContratosPublicados AS
    SELECT Revista.pat_ped AS Pat_Ped, Revista.NumRevista AS NumRevista, Revista.DataRevista AS DataRevista,
           Revista.OrdemProc AS OrdemProc, Revista.Despacho AS Despacho, Revista.Titular AS Titular,
           Revista.Procurador AS Procurador, Revista.Título AS Título, Revista.texto AS Texto,
           Revista.Depositante AS Depositante,
           CASE WHEN Contratos.Tipo = 'C' THEN 'Contrato' ELSE 'Programa de Computador' END AS TipoProc,
           c.nome_escritorio AS Nome_Escritorio
    FROM (SELECT nome_escritorio FROM Controle ORDER BY rowid LIMIT 1) c,
         Contratos INNER JOIN Revista ON Contratos.Processo = Revista.pat_ped
    WHERE c.nome_escritorio IS NOT NULL AND c.nome_escritorio <> ''
    ORDER BY Revista.OrdemProc;
