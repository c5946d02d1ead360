-- Back-end: the stored queries and indexes of the reports and listings.
-- Conventions: backend-01-startup.sql.

-- Every patent and design of the process index with its register row: the
-- one view the folders window, the listings and the gazette reports read.
-- Its first five columns are those it had before the reports. A process
-- of both kinds is read as a patent. Código_Cliente is the index's (the
-- process list of a client finds it through the index's client index);
-- Tipo_Desenho is the patent's or the design's type; PatDes names the
-- kind, DataProrrog labels data1 (the exam date of a patent, the
-- extension date of a design); Terceiro is the register's own flag, or the
-- index's when the register row is missing.
DROP VIEW IF EXISTS QryProcessos;
CREATE VIEW QryProcessos AS
    SELECT pd.num_patente_desenho AS num_patente_desenho, pd.ispatente AS ispatente,
           pd.isdesenho AS isdesenho, pd.CodPasta AS CodPasta, pd.Código_Cliente AS Código_Cliente,
           CASE WHEN pd.ispatente <> 0 THEN p.Código_Titular ELSE d.Código_Titular END AS Código_Titular,
           CASE WHEN pd.ispatente <> 0 THEN p.código_advogado ELSE d.código_advogado END AS Código_Advogado,
           CASE WHEN pd.ispatente <> 0 THEN p.Tipo_Patente ELSE d.Tipo_Desenho END AS Tipo_Desenho,
           CASE WHEN pd.ispatente <> 0 THEN p.data_depósito ELSE d.data_depósito END AS Data_Depósito,
           CASE WHEN pd.ispatente <> 0 THEN p.data_publicação ELSE d.data_publicação END AS Data_Publicação,
           CASE WHEN pd.ispatente <> 0 THEN p.data_Concessão ELSE d.data_Concessão END AS Data_Concessão,
           CASE WHEN pd.ispatente <> 0 THEN p.data_vigência ELSE d.data_vigência END AS Data_Vigência,
           CASE WHEN pd.ispatente <> 0 THEN 'PATENTE' ELSE 'DESENHO' END AS PatDes,
           CASE WHEN pd.ispatente <> 0 THEN 'Exame :' ELSE 'Prorrogação :' END AS DataProrrog,
           CASE WHEN pd.ispatente <> 0 THEN p.Data_exame ELSE d.Data_Prorrogação END AS data1,
           COALESCE(CASE WHEN pd.ispatente <> 0 THEN p.patente_terceiro ELSE d.desenho_terceiro END,
                    pd.Terceiro) AS Terceiro
    FROM PatentesDesenhos pd
    LEFT JOIN Patentes p ON pd.ispatente <> 0 AND p.nat_número_patente = pd.num_patente_desenho
    LEFT JOIN DesenhoIndustrial d ON pd.ispatente = 0 AND d.nat_número_desenho = pd.num_patente_desenho
    WHERE pd.ispatente <> 0 OR pd.isdesenho <> 0;

-- The attorney offices' picker of the listings.
DROP VIEW IF EXISTS QryAdvogados;
CREATE VIEW QryAdvogados AS
    SELECT Código_Advogado, Nome_Advogado FROM Advogados
    ORDER BY Nome_Advogado, Código_Advogado;

-- The patents and designs of each client (a code above 0 only); Expr1 is
-- "P" for the office's own process, "T" for a third party's.
DROP VIEW IF EXISTS qryclientespatentes;
CREATE VIEW qryclientespatentes AS
    SELECT Clientes.Nome_Cliente AS Nome_Cliente, Patentes.Tipo_Patente AS Tipo_Patente,
           CASE WHEN Patentes.patente_terceiro <> 0 THEN 'T' ELSE 'P' END AS Expr1,
           Patentes.nat_número_patente AS Nat_Número_Patente, Patentes.data_depósito AS Data_Depósito,
           Patentes.data_Concessão AS Data_Concessão, Patentes.data_vigência AS Data_Vigência,
           Patentes.data_publicação AS Data_Publicação, Patentes.Data_exame AS Data_Exame,
           Clientes.Código_Cliente AS Código_Cliente
    FROM Clientes INNER JOIN Patentes ON Patentes.Código_Cliente = Clientes.Código_Cliente
    WHERE Clientes.Código_Cliente > 0;
DROP VIEW IF EXISTS qryclientesdesenhos;
CREATE VIEW qryclientesdesenhos AS
    SELECT Clientes.Nome_Cliente AS Nome_Cliente, DesenhoIndustrial.Tipo_Desenho AS Tipo_Desenho,
           CASE WHEN DesenhoIndustrial.desenho_terceiro <> 0 THEN 'T' ELSE 'P' END AS Expr1,
           DesenhoIndustrial.nat_número_desenho AS Nat_Número_Desenho,
           DesenhoIndustrial.data_depósito AS Data_Depósito, DesenhoIndustrial.data_Concessão AS Data_Concessão,
           DesenhoIndustrial.data_vigência AS Data_Vigência, DesenhoIndustrial.data_publicação AS Data_Publicação,
           DesenhoIndustrial.Data_Prorrogação AS Data_Prorrogação, Clientes.Código_Cliente AS Código_Cliente
    FROM Clientes INNER JOIN DesenhoIndustrial ON DesenhoIndustrial.Código_Cliente = Clientes.Código_Cliente
    WHERE Clientes.Código_Cliente > 0;

-- The listings read their rows in their printed order through these.
-- Views and indexes are made so that applying the file again changes nothing.
CREATE INDEX IF NOT EXISTS Clientes_Nome ON Clientes (Nome_Cliente, Código_Cliente);
CREATE INDEX IF NOT EXISTS Patentes_Advogado ON Patentes (código_advogado);
CREATE INDEX IF NOT EXISTS Patentes_Listagem ON Patentes (processo_desativo, patente_terceiro, nat_número_patente);
CREATE INDEX IF NOT EXISTS Patentes_Terceiro ON Patentes (patente_terceiro, nat_número_patente);
CREATE INDEX IF NOT EXISTS DesenhoIndustrial_Advogado ON DesenhoIndustrial (código_advogado);
CREATE INDEX IF NOT EXISTS DesenhoIndustrial_Listagem ON DesenhoIndustrial (processo_desativo, desenho_terceiro, nat_número_desenho);
CREATE INDEX IF NOT EXISTS DesenhoIndustrial_Terceiro ON DesenhoIndustrial (desenho_terceiro, nat_número_desenho);
CREATE INDEX IF NOT EXISTS PatentesDesenhos_Listagem ON PatentesDesenhos (Exterior, Terceiro, processo_desativo, num_patente_desenho);
CREATE INDEX IF NOT EXISTS Colidencias_Listagem ON Colidencias (pat_ped_orig, pat_ped);
