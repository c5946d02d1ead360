-- Back-end, subsystem 2: parties and the auxiliary registers. Conventions:
-- backend-01-startup.sql. The process tables that the party checks and lists
-- read are in backend-03-processes.sql.

-- ---------------------------------------------------------------------------
-- Parties
-- ---------------------------------------------------------------------------

-- Clients and holders in one table, one row per party. A row is a client
-- when Código_Cliente > 0 and a holder when Código_Titular > 0; the other
-- code is 0 for a one-role party. Text fields keep empty texts as written.
CREATE TABLE Clientes (
    Código_Cliente      INTEGER NOT NULL DEFAULT 0,
    Código_Titular      INTEGER NOT NULL DEFAULT 0,
    Tipo_Cliente        TEXT COLLATE JET,
    IsTit               TEXT COLLATE JET,
    Nome_Cliente        TEXT COLLATE JET,
    Nome_Divisão        TEXT COLLATE JET,
    CGC                 TEXT COLLATE JET,
    Inscrição_Estadual  TEXT COLLATE JET,
    Inscrição_Municipal TEXT COLLATE JET,
    Data_Cadastramento  TEXT,
    Ender_sede          TEXT COLLATE JET,
    bairro_sede         TEXT COLLATE JET,
    Cidade_Sede         TEXT COLLATE JET,
    CEP_Sede            TEXT COLLATE JET,
    UF_Sede             TEXT COLLATE JET,
    pais_sede           TEXT COLLATE JET,
    Ender_Corresp       TEXT COLLATE JET,
    Bairro_Corresp      TEXT COLLATE JET,
    Cidade_Corresp      TEXT COLLATE JET,
    CEP_Corresp         TEXT COLLATE JET,
    UF_Corresp          TEXT COLLATE JET,
    Pais_Corresp        TEXT COLLATE JET,
    Contato1            TEXT COLLATE JET,
    Contato2            TEXT COLLATE JET,
    Contato3            TEXT COLLATE JET,
    Contato4            TEXT COLLATE JET,
    Contato5            TEXT COLLATE JET,
    email1              TEXT COLLATE JET,
    email2              TEXT COLLATE JET,
    email3              TEXT COLLATE JET,
    email4              TEXT COLLATE JET,
    email5              TEXT COLLATE JET,
    Telefone1           TEXT COLLATE JET,
    Telefone2           TEXT COLLATE JET,
    Telefone3           TEXT COLLATE JET,
    Telefone4           TEXT COLLATE JET,
    Telefone5           TEXT COLLATE JET,
    fax1                TEXT COLLATE JET,
    fax2                TEXT COLLATE JET,
    fax3                TEXT COLLATE JET,
    fax4                TEXT COLLATE JET,
    fax5                TEXT COLLATE JET,
    Observações         TEXT COLLATE JET
);
-- Each code is given once within its series: two workstations that compute
-- the same new code cannot both store it.
CREATE UNIQUE INDEX Clientes_CódigoCliente ON Clientes (Código_Cliente) WHERE Código_Cliente > 0;
CREATE UNIQUE INDEX Clientes_CódigoTitular ON Clientes (Código_Titular) WHERE Código_Titular > 0;

-- Countries (read only): name shown in the country combos, code stored.
CREATE TABLE Paises (
    País  TEXT COLLATE JET,
    Sigla TEXT COLLATE JET
);

-- Selection lists of the party registers and of the process registers'
-- party combos, in name order (type-ahead finds the first name in it).
CREATE VIEW QryClientes AS
    SELECT Código_Cliente, Nome_Cliente FROM Clientes
    WHERE Código_Cliente > 0 ORDER BY Nome_Cliente, Código_Cliente;
CREATE VIEW QryTitulares AS
    SELECT Código_Titular, Nome_Cliente FROM Clientes
    WHERE Código_Titular > 0 ORDER BY Nome_Cliente, Código_Titular;
CREATE VIEW QryClientesPorCodigo AS
    SELECT Código_Cliente FROM Clientes WHERE Código_Cliente > 0 ORDER BY Código_Cliente;
CREATE VIEW QryTitularesPorCodigo AS
    SELECT Código_Titular FROM Clientes WHERE Código_Titular > 0 ORDER BY Código_Titular;
CREATE VIEW QryPatentesPorNatNum AS
    SELECT Código_Cliente, Código_Titular, nat_número_patente AS Nat_Número_Patente,
           data_depósito AS Data_Depósito, data_publicação AS Data_Publicação,
           data_Concessão AS Data_Concessão, data_vigência AS Data_Vigência
    FROM Patentes ORDER BY nat_número_patente;
CREATE VIEW QryDesenhosPorNatNum AS
    SELECT Código_Cliente, Código_Titular, nat_número_desenho AS Nat_Número_Desenho,
           data_depósito AS Data_Depósito, data_publicação AS Data_Publicação,
           data_Concessão AS Data_Concessão, data_vigência AS Data_Vigência
    FROM DesenhoIndustrial ORDER BY nat_número_desenho;

-- Countries, from ISO 3166-1 with their Portuguese names (tools/gen_paises.py).
INSERT INTO Paises (País, Sigla) VALUES ('AFEGANISTÃO', 'AF');
INSERT INTO Paises (País, Sigla) VALUES ('ÁFRICA DO SUL', 'ZA');
INSERT INTO Paises (País, Sigla) VALUES ('ALBÂNIA', 'AL');
INSERT INTO Paises (País, Sigla) VALUES ('ALEMANHA', 'DE');
INSERT INTO Paises (País, Sigla) VALUES ('ANDORRA', 'AD');
INSERT INTO Paises (País, Sigla) VALUES ('ANGOLA', 'AO');
INSERT INTO Paises (País, Sigla) VALUES ('ANGUILA', 'AI');
INSERT INTO Paises (País, Sigla) VALUES ('ANTÁRTIDA', 'AQ');
INSERT INTO Paises (País, Sigla) VALUES ('ANTÍGUA E BARBUDA', 'AG');
INSERT INTO Paises (País, Sigla) VALUES ('ARÁBIA SAUDITA', 'SA');
INSERT INTO Paises (País, Sigla) VALUES ('ARGÉLIA', 'DZ');
INSERT INTO Paises (País, Sigla) VALUES ('ARGENTINA', 'AR');
INSERT INTO Paises (País, Sigla) VALUES ('ARMÊNIA', 'AM');
INSERT INTO Paises (País, Sigla) VALUES ('ARUBA', 'AW');
INSERT INTO Paises (País, Sigla) VALUES ('AUSTRÁLIA', 'AU');
INSERT INTO Paises (País, Sigla) VALUES ('ÁUSTRIA', 'AT');
INSERT INTO Paises (País, Sigla) VALUES ('AZERBAIDJÃO', 'AZ');
INSERT INTO Paises (País, Sigla) VALUES ('BAHAMAS', 'BS');
INSERT INTO Paises (País, Sigla) VALUES ('BANGLADECHE', 'BD');
INSERT INTO Paises (País, Sigla) VALUES ('BARBADOS', 'BB');
INSERT INTO Paises (País, Sigla) VALUES ('BAREIN', 'BH');
INSERT INTO Paises (País, Sigla) VALUES ('BÉLGICA', 'BE');
INSERT INTO Paises (País, Sigla) VALUES ('BELIZE', 'BZ');
INSERT INTO Paises (País, Sigla) VALUES ('BENIM', 'BJ');
INSERT INTO Paises (País, Sigla) VALUES ('BERMUDAS', 'BM');
INSERT INTO Paises (País, Sigla) VALUES ('BIELO-RÚSSIA', 'BY');
INSERT INTO Paises (País, Sigla) VALUES ('BIRMÂNIA', 'MM');
INSERT INTO Paises (País, Sigla) VALUES ('BOLÍVIA, ESTADO PLURINACIONAL DA', 'BO');
INSERT INTO Paises (País, Sigla) VALUES ('BONAIRE, SABA E SANTO EUSTÁQUIO', 'BQ');
INSERT INTO Paises (País, Sigla) VALUES ('BÓSNIA-HERZEGÓVINA', 'BA');
INSERT INTO Paises (País, Sigla) VALUES ('BOTSUANA', 'BW');
INSERT INTO Paises (País, Sigla) VALUES ('BRASIL', 'BR');
INSERT INTO Paises (País, Sigla) VALUES ('BRUNEI', 'BN');
INSERT INTO Paises (País, Sigla) VALUES ('BULGÁRIA', 'BG');
INSERT INTO Paises (País, Sigla) VALUES ('BURQUINA', 'BF');
INSERT INTO Paises (País, Sigla) VALUES ('BURUNDI', 'BI');
INSERT INTO Paises (País, Sigla) VALUES ('BUTÃO', 'BT');
INSERT INTO Paises (País, Sigla) VALUES ('CABO VERDE', 'CV');
INSERT INTO Paises (País, Sigla) VALUES ('CAMARÕES', 'CM');
INSERT INTO Paises (País, Sigla) VALUES ('CAMBOJA', 'KH');
INSERT INTO Paises (País, Sigla) VALUES ('CANADÁ', 'CA');
INSERT INTO Paises (País, Sigla) VALUES ('CATAR', 'QA');
INSERT INTO Paises (País, Sigla) VALUES ('CAZAQUISTÃO', 'KZ');
INSERT INTO Paises (País, Sigla) VALUES ('CHADE', 'TD');
INSERT INTO Paises (País, Sigla) VALUES ('CHÉQUIA', 'CZ');
INSERT INTO Paises (País, Sigla) VALUES ('CHILE', 'CL');
INSERT INTO Paises (País, Sigla) VALUES ('CHINA', 'CN');
INSERT INTO Paises (País, Sigla) VALUES ('CHIPRE', 'CY');
INSERT INTO Paises (País, Sigla) VALUES ('CINGAPURA', 'SG');
INSERT INTO Paises (País, Sigla) VALUES ('COLÔMBIA', 'CO');
INSERT INTO Paises (País, Sigla) VALUES ('COMORES', 'KM');
INSERT INTO Paises (País, Sigla) VALUES ('CONGO', 'CG');
INSERT INTO Paises (País, Sigla) VALUES ('CONGO, REPÚBLICA DEMOCRÁTICA DO', 'CD');
INSERT INTO Paises (País, Sigla) VALUES ('COREIA, REPÚBLICA DA', 'KR');
INSERT INTO Paises (País, Sigla) VALUES ('COREIA, REPÚBLICA POPULAR DEMOCRÁTICA DA', 'KP');
INSERT INTO Paises (País, Sigla) VALUES ('COSTA DO MARFIM', 'CI');
INSERT INTO Paises (País, Sigla) VALUES ('COSTA RICA', 'CR');
INSERT INTO Paises (País, Sigla) VALUES ('CROÁCIA', 'HR');
INSERT INTO Paises (País, Sigla) VALUES ('CUBA', 'CU');
INSERT INTO Paises (País, Sigla) VALUES ('CURAÇÃO', 'CW');
INSERT INTO Paises (País, Sigla) VALUES ('DINAMARCA', 'DK');
INSERT INTO Paises (País, Sigla) VALUES ('DJIBUTI', 'DJ');
INSERT INTO Paises (País, Sigla) VALUES ('DOMÍNICA', 'DM');
INSERT INTO Paises (País, Sigla) VALUES ('EGITO', 'EG');
INSERT INTO Paises (País, Sigla) VALUES ('EL SALVADOR', 'SV');
INSERT INTO Paises (País, Sigla) VALUES ('EMIRADOS ÁRABES UNIDOS', 'AE');
INSERT INTO Paises (País, Sigla) VALUES ('EQUADOR', 'EC');
INSERT INTO Paises (País, Sigla) VALUES ('ERITRÉIA', 'ER');
INSERT INTO Paises (País, Sigla) VALUES ('ESLOVÁQUIA', 'SK');
INSERT INTO Paises (País, Sigla) VALUES ('ESLOVÊNIA', 'SI');
INSERT INTO Paises (País, Sigla) VALUES ('ESPANHA', 'ES');
INSERT INTO Paises (País, Sigla) VALUES ('ESTADOS UNIDOS', 'US');
INSERT INTO Paises (País, Sigla) VALUES ('ESTÔNIA', 'EE');
INSERT INTO Paises (País, Sigla) VALUES ('ETIÓPIA', 'ET');
INSERT INTO Paises (País, Sigla) VALUES ('FEDERAÇÃO RUSSA', 'RU');
INSERT INTO Paises (País, Sigla) VALUES ('FIJI', 'FJ');
INSERT INTO Paises (País, Sigla) VALUES ('FILIPINAS', 'PH');
INSERT INTO Paises (País, Sigla) VALUES ('FINLÂNDIA', 'FI');
INSERT INTO Paises (País, Sigla) VALUES ('FRANÇA', 'FR');
INSERT INTO Paises (País, Sigla) VALUES ('GABÃO', 'GA');
INSERT INTO Paises (País, Sigla) VALUES ('GÂMBIA', 'GM');
INSERT INTO Paises (País, Sigla) VALUES ('GANA', 'GH');
INSERT INTO Paises (País, Sigla) VALUES ('GEÓRGIA', 'GE');
INSERT INTO Paises (País, Sigla) VALUES ('GEÓRGIA DO SUL E ILHAS SANDWICH DO SUL', 'GS');
INSERT INTO Paises (País, Sigla) VALUES ('GIBRALTAR', 'GI');
INSERT INTO Paises (País, Sigla) VALUES ('GRANADA', 'GD');
INSERT INTO Paises (País, Sigla) VALUES ('GRÉCIA', 'GR');
INSERT INTO Paises (País, Sigla) VALUES ('GROENLÂNDIA', 'GL');
INSERT INTO Paises (País, Sigla) VALUES ('GUADALUPE', 'GP');
INSERT INTO Paises (País, Sigla) VALUES ('GUAM', 'GU');
INSERT INTO Paises (País, Sigla) VALUES ('GUATEMALA', 'GT');
INSERT INTO Paises (País, Sigla) VALUES ('GUERNSEY', 'GG');
INSERT INTO Paises (País, Sigla) VALUES ('GUIANA', 'GY');
INSERT INTO Paises (País, Sigla) VALUES ('GUIANA FRANCESA', 'GF');
INSERT INTO Paises (País, Sigla) VALUES ('GUINÉ', 'GN');
INSERT INTO Paises (País, Sigla) VALUES ('GUINÉ EQUATORIAL', 'GQ');
INSERT INTO Paises (País, Sigla) VALUES ('GUINÉ-BISSAU', 'GW');
INSERT INTO Paises (País, Sigla) VALUES ('HAITI', 'HT');
INSERT INTO Paises (País, Sigla) VALUES ('HONDURAS', 'HN');
INSERT INTO Paises (País, Sigla) VALUES ('HONG KONG', 'HK');
INSERT INTO Paises (País, Sigla) VALUES ('HUNGRIA', 'HU');
INSERT INTO Paises (País, Sigla) VALUES ('IÊMEN', 'YE');
INSERT INTO Paises (País, Sigla) VALUES ('ILHA BOUVET', 'BV');
INSERT INTO Paises (País, Sigla) VALUES ('ILHA CHRISTMAS', 'CX');
INSERT INTO Paises (País, Sigla) VALUES ('ILHA DE MAN', 'IM');
INSERT INTO Paises (País, Sigla) VALUES ('ILHA HEARD E ILHAS MCDONALD', 'HM');
INSERT INTO Paises (País, Sigla) VALUES ('ILHA NORFOLK', 'NF');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS ÅLAND', 'AX');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS CAYMAN', 'KY');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS COCOS', 'CC');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS COOK', 'CK');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS FAROE', 'FO');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS MALVINAS (FALKLAND)', 'FK');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS MARIANAS DO NORTE', 'MP');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS MARSHALL', 'MH');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS MENORES DISTANTES DOS ESTADOS UNIDOS', 'UM');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS SALOMÃO', 'SB');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS TURKS E CAICOS', 'TC');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS VIRGENS BRITÂNICAS', 'VG');
INSERT INTO Paises (País, Sigla) VALUES ('ILHAS VIRGENS DOS ESTADOS UNIDOS', 'VI');
INSERT INTO Paises (País, Sigla) VALUES ('ÍNDIA', 'IN');
INSERT INTO Paises (País, Sigla) VALUES ('INDONÉSIA', 'ID');
INSERT INTO Paises (País, Sigla) VALUES ('IRÃ, REPÚBLICA ISLÂMICA DO', 'IR');
INSERT INTO Paises (País, Sigla) VALUES ('IRAQUE', 'IQ');
INSERT INTO Paises (País, Sigla) VALUES ('IRLANDA', 'IE');
INSERT INTO Paises (País, Sigla) VALUES ('ISLÂNDIA', 'IS');
INSERT INTO Paises (País, Sigla) VALUES ('ISRAEL', 'IL');
INSERT INTO Paises (País, Sigla) VALUES ('ITÁLIA', 'IT');
INSERT INTO Paises (País, Sigla) VALUES ('JAMAICA', 'JM');
INSERT INTO Paises (País, Sigla) VALUES ('JAPÃO', 'JP');
INSERT INTO Paises (País, Sigla) VALUES ('JERSEY', 'JE');
INSERT INTO Paises (País, Sigla) VALUES ('JORDÂNIA', 'JO');
INSERT INTO Paises (País, Sigla) VALUES ('KIRIBATI', 'KI');
INSERT INTO Paises (País, Sigla) VALUES ('KUWAIT', 'KW');
INSERT INTO Paises (País, Sigla) VALUES ('LESOTO', 'LS');
INSERT INTO Paises (País, Sigla) VALUES ('LETÔNIA', 'LV');
INSERT INTO Paises (País, Sigla) VALUES ('LÍBANO', 'LB');
INSERT INTO Paises (País, Sigla) VALUES ('LIBÉRIA', 'LR');
INSERT INTO Paises (País, Sigla) VALUES ('LÍBIA', 'LY');
INSERT INTO Paises (País, Sigla) VALUES ('LIECHTENSTEIN', 'LI');
INSERT INTO Paises (País, Sigla) VALUES ('LITUÂNIA', 'LT');
INSERT INTO Paises (País, Sigla) VALUES ('LUXEMBURGO', 'LU');
INSERT INTO Paises (País, Sigla) VALUES ('MACAU', 'MO');
INSERT INTO Paises (País, Sigla) VALUES ('MACEDÔNIA DO NORTE', 'MK');
INSERT INTO Paises (País, Sigla) VALUES ('MADAGÁSCAR', 'MG');
INSERT INTO Paises (País, Sigla) VALUES ('MAIOTE', 'YT');
INSERT INTO Paises (País, Sigla) VALUES ('MALÁSIA', 'MY');
INSERT INTO Paises (País, Sigla) VALUES ('MALAUI', 'MW');
INSERT INTO Paises (País, Sigla) VALUES ('MALDIVAS', 'MV');
INSERT INTO Paises (País, Sigla) VALUES ('MALI', 'ML');
INSERT INTO Paises (País, Sigla) VALUES ('MALTA', 'MT');
INSERT INTO Paises (País, Sigla) VALUES ('MARROCOS', 'MA');
INSERT INTO Paises (País, Sigla) VALUES ('MARTINICA', 'MQ');
INSERT INTO Paises (País, Sigla) VALUES ('MAURÍCIO', 'MU');
INSERT INTO Paises (País, Sigla) VALUES ('MAURITÂNIA', 'MR');
INSERT INTO Paises (País, Sigla) VALUES ('MÉXICO', 'MX');
INSERT INTO Paises (País, Sigla) VALUES ('MICRONÉSIA, ESTADOS FEDERADOS DA', 'FM');
INSERT INTO Paises (País, Sigla) VALUES ('MOÇAMBIQUE', 'MZ');
INSERT INTO Paises (País, Sigla) VALUES ('MOLDÁVIA, REPÚBLICA DA', 'MD');
INSERT INTO Paises (País, Sigla) VALUES ('MÔNACO', 'MC');
INSERT INTO Paises (País, Sigla) VALUES ('MONGÓLIA', 'MN');
INSERT INTO Paises (País, Sigla) VALUES ('MONSERRATE', 'MS');
INSERT INTO Paises (País, Sigla) VALUES ('MONTENEGRO', 'ME');
INSERT INTO Paises (País, Sigla) VALUES ('NAMÍBIA', 'NA');
INSERT INTO Paises (País, Sigla) VALUES ('NAURU', 'NR');
INSERT INTO Paises (País, Sigla) VALUES ('NEPAL', 'NP');
INSERT INTO Paises (País, Sigla) VALUES ('NICARÁGUA', 'NI');
INSERT INTO Paises (País, Sigla) VALUES ('NÍGER', 'NE');
INSERT INTO Paises (País, Sigla) VALUES ('NIGÉRIA', 'NG');
INSERT INTO Paises (País, Sigla) VALUES ('NIUE', 'NU');
INSERT INTO Paises (País, Sigla) VALUES ('NORUEGA', 'NO');
INSERT INTO Paises (País, Sigla) VALUES ('NOVA CALEDÔNIA', 'NC');
INSERT INTO Paises (País, Sigla) VALUES ('NOVA ZELÂNDIA', 'NZ');
INSERT INTO Paises (País, Sigla) VALUES ('OMÃ', 'OM');
INSERT INTO Paises (País, Sigla) VALUES ('PAÍSES BAIXOS', 'NL');
INSERT INTO Paises (País, Sigla) VALUES ('PALAU', 'PW');
INSERT INTO Paises (País, Sigla) VALUES ('PALESTINA, ESTADO DA', 'PS');
INSERT INTO Paises (País, Sigla) VALUES ('PANAMÁ', 'PA');
INSERT INTO Paises (País, Sigla) VALUES ('PAPUA-NOVA GUINÉ', 'PG');
INSERT INTO Paises (País, Sigla) VALUES ('PAQUISTÃO', 'PK');
INSERT INTO Paises (País, Sigla) VALUES ('PARAGUAI', 'PY');
INSERT INTO Paises (País, Sigla) VALUES ('PERU', 'PE');
INSERT INTO Paises (País, Sigla) VALUES ('PITCAIRN', 'PN');
INSERT INTO Paises (País, Sigla) VALUES ('POLINÉSIA FRANCESA', 'PF');
INSERT INTO Paises (País, Sigla) VALUES ('POLÔNIA', 'PL');
INSERT INTO Paises (País, Sigla) VALUES ('PORTO RICO', 'PR');
INSERT INTO Paises (País, Sigla) VALUES ('PORTUGAL', 'PT');
INSERT INTO Paises (País, Sigla) VALUES ('QUÊNIA', 'KE');
INSERT INTO Paises (País, Sigla) VALUES ('QUIRGUISTÃO', 'KG');
INSERT INTO Paises (País, Sigla) VALUES ('REINO UNIDO', 'GB');
INSERT INTO Paises (País, Sigla) VALUES ('REPÚBLICA ÁRABE DA SÍRIA', 'SY');
INSERT INTO Paises (País, Sigla) VALUES ('REPÚBLICA CENTRO-AFRICANA', 'CF');
INSERT INTO Paises (País, Sigla) VALUES ('REPÚBLICA DOMINICANA', 'DO');
INSERT INTO Paises (País, Sigla) VALUES ('REPÚBLICA POPULAR DEMOCRÁTICA DO LAOS', 'LA');
INSERT INTO Paises (País, Sigla) VALUES ('REUNIÃO', 'RE');
INSERT INTO Paises (País, Sigla) VALUES ('ROMÊNIA', 'RO');
INSERT INTO Paises (País, Sigla) VALUES ('RUANDA', 'RW');
INSERT INTO Paises (País, Sigla) VALUES ('SAARA OCIDENTAL', 'EH');
INSERT INTO Paises (País, Sigla) VALUES ('SAMOA', 'WS');
INSERT INTO Paises (País, Sigla) VALUES ('SAMOA AMERICANA', 'AS');
INSERT INTO Paises (País, Sigla) VALUES ('SANTA HELENA, ASCENSÃO E TRISTÃO DA CUNHA', 'SH');
INSERT INTO Paises (País, Sigla) VALUES ('SANTA LÚCIA', 'LC');
INSERT INTO Paises (País, Sigla) VALUES ('SANTA SÉ (CIDADE-ESTADO DO VATICANO)', 'VA');
INSERT INTO Paises (País, Sigla) VALUES ('SÃO BARTOLOMEU', 'BL');
INSERT INTO Paises (País, Sigla) VALUES ('SÃO CRISTÓVÃO E NÉVIS', 'KN');
INSERT INTO Paises (País, Sigla) VALUES ('SÃO MARINO', 'SM');
INSERT INTO Paises (País, Sigla) VALUES ('SÃO MARTIM (PARTE FRANCESA)', 'MF');
INSERT INTO Paises (País, Sigla) VALUES ('SÃO MARTIM (PARTE HOLANDESA)', 'SX');
INSERT INTO Paises (País, Sigla) VALUES ('SÃO PEDRO E MIQUELON', 'PM');
INSERT INTO Paises (País, Sigla) VALUES ('SÃO TOMÉ E PRÍNCIPE', 'ST');
INSERT INTO Paises (País, Sigla) VALUES ('SÃO VICENTE E GRANADINAS', 'VC');
INSERT INTO Paises (País, Sigla) VALUES ('SENEGAL', 'SN');
INSERT INTO Paises (País, Sigla) VALUES ('SERRA LEOA', 'SL');
INSERT INTO Paises (País, Sigla) VALUES ('SÉRVIA', 'RS');
INSERT INTO Paises (País, Sigla) VALUES ('SEYCHELLES', 'SC');
INSERT INTO Paises (País, Sigla) VALUES ('SOMÁLIA', 'SO');
INSERT INTO Paises (País, Sigla) VALUES ('SRI LANKA', 'LK');
INSERT INTO Paises (País, Sigla) VALUES ('SUAZILÂNDIA', 'SZ');
INSERT INTO Paises (País, Sigla) VALUES ('SUDÃO', 'SD');
INSERT INTO Paises (País, Sigla) VALUES ('SUDÃO DO SUL', 'SS');
INSERT INTO Paises (País, Sigla) VALUES ('SUÉCIA', 'SE');
INSERT INTO Paises (País, Sigla) VALUES ('SUÍÇA', 'CH');
INSERT INTO Paises (País, Sigla) VALUES ('SURINAME', 'SR');
INSERT INTO Paises (País, Sigla) VALUES ('SVALBARD E A ILHA DE JAN MAYEN', 'SJ');
INSERT INTO Paises (País, Sigla) VALUES ('TADJIQUISTÃO', 'TJ');
INSERT INTO Paises (País, Sigla) VALUES ('TAILÂNDIA', 'TH');
INSERT INTO Paises (País, Sigla) VALUES ('TAIWAN, PROVÍNCIA DA CHINA', 'TW');
INSERT INTO Paises (País, Sigla) VALUES ('TANZÂNIA, REPÚBLICA UNIDA DA', 'TZ');
INSERT INTO Paises (País, Sigla) VALUES ('TERRITÓRIO BRITÂNICO DO OCEANO ÍNDICO', 'IO');
INSERT INTO Paises (País, Sigla) VALUES ('TERRITÓRIOS FRANCESES DO SUL', 'TF');
INSERT INTO Paises (País, Sigla) VALUES ('TIMOR LESTE', 'TL');
INSERT INTO Paises (País, Sigla) VALUES ('TOGO', 'TG');
INSERT INTO Paises (País, Sigla) VALUES ('TONGA', 'TO');
INSERT INTO Paises (País, Sigla) VALUES ('TOQUELAU', 'TK');
INSERT INTO Paises (País, Sigla) VALUES ('TRINIDADE E TOBAGO', 'TT');
INSERT INTO Paises (País, Sigla) VALUES ('TUNÍSIA', 'TN');
INSERT INTO Paises (País, Sigla) VALUES ('TURCOMENISTÃO', 'TM');
INSERT INTO Paises (País, Sigla) VALUES ('TURQUIA', 'TR');
INSERT INTO Paises (País, Sigla) VALUES ('TUVALU', 'TV');
INSERT INTO Paises (País, Sigla) VALUES ('UCRÂNIA', 'UA');
INSERT INTO Paises (País, Sigla) VALUES ('UGANDA', 'UG');
INSERT INTO Paises (País, Sigla) VALUES ('URUGUAI', 'UY');
INSERT INTO Paises (País, Sigla) VALUES ('UZBEQUISTÃO', 'UZ');
INSERT INTO Paises (País, Sigla) VALUES ('VANUATU', 'VU');
INSERT INTO Paises (País, Sigla) VALUES ('VENEZUELA, REPÚBLICA BOLIVARIANA DA', 'VE');
INSERT INTO Paises (País, Sigla) VALUES ('VIETNÃ', 'VN');
INSERT INTO Paises (País, Sigla) VALUES ('WALLIS E FUTUNA', 'WF');
INSERT INTO Paises (País, Sigla) VALUES ('ZÂMBIA', 'ZM');
INSERT INTO Paises (País, Sigla) VALUES ('ZIMBÁBUE', 'ZW');
-- end of the parties section

-- ---------------------------------------------------------------------------
-- Auxiliary registers: attorney offices, natures, folders, keyword groups,
-- contracts and software programs
-- ---------------------------------------------------------------------------

-- Attorney offices; a process stores Código_Advogado in código_advogado.
CREATE TABLE Advogados (
    Código_Advogado INTEGER PRIMARY KEY,
    Abrev_Advogado  TEXT COLLATE JET,
    Nome_Advogado   TEXT COLLATE JET
);
-- The offices' grid (rows of one table: updatable) and the office combos.
CREATE VIEW QryEscritorios AS
    SELECT Código_Advogado, Abrev_Advogado, Nome_Advogado FROM Advogados
    ORDER BY Nome_Advogado, Código_Advogado;

-- Process natures: the two-character code heads every process key; the
-- flags ("SIM"/"NÃO") say which register offers the nature.
CREATE TABLE Natureza (
    Código_Natureza   TEXT COLLATE JET,
    Desc_Natureza     TEXT COLLATE JET,
    Patentes          TEXT COLLATE JET,
    DesenhoIndustrial TEXT COLLATE JET
);
CREATE UNIQUE INDEX Natureza_Código ON Natureza (Código_Natureza);
CREATE VIEW QryNatPatente AS
    SELECT Código_Natureza, Desc_Natureza FROM Natureza
    WHERE Patentes = 'SIM' ORDER BY Código_Natureza;
CREATE VIEW QryNatDesenho AS
    SELECT Código_Natureza, Desc_Natureza FROM Natureza
    WHERE DesenhoIndustrial = 'SIM' ORDER BY Código_Natureza;
-- INPI's natures: the letter codes of the numbering in force until 2012
-- (DI and MI as patents of the old industrial-property code, CA the
-- certificate of addition) and the numeric codes of the later numbering
-- (BR 10 to 13 inventions, 20 to 22 utility models, 30 industrial designs).
INSERT INTO Natureza VALUES ('PI', 'Patente de Invenção', 'SIM', 'NÃO');
INSERT INTO Natureza VALUES ('MU', 'Modelo de Utilidade', 'SIM', 'NÃO');
INSERT INTO Natureza VALUES ('MI', 'Modelo Industrial', 'SIM', 'NÃO');
INSERT INTO Natureza VALUES ('DI', 'Desenho Industrial', 'SIM', 'SIM');
INSERT INTO Natureza VALUES ('CA', 'Certificado de Adição', 'SIM', 'NÃO');
INSERT INTO Natureza VALUES ('10', 'Patente de Invenção', 'SIM', 'NÃO');
INSERT INTO Natureza VALUES ('11', 'Patente de Invenção - Fase Nacional PCT', 'SIM', 'NÃO');
INSERT INTO Natureza VALUES ('12', 'Patente de Invenção - Pedido Dividido', 'SIM', 'NÃO');
INSERT INTO Natureza VALUES ('13', 'Certificado de Adição de Invenção', 'SIM', 'NÃO');
INSERT INTO Natureza VALUES ('20', 'Modelo de Utilidade', 'SIM', 'NÃO');
INSERT INTO Natureza VALUES ('21', 'Modelo de Utilidade - Fase Nacional PCT', 'SIM', 'NÃO');
INSERT INTO Natureza VALUES ('22', 'Modelo de Utilidade - Pedido Dividido', 'SIM', 'NÃO');
INSERT INTO Natureza VALUES ('30', 'Desenho Industrial', 'NÃO', 'SIM');

-- Folders. A process's folder code is held in PatentesDesenhos and in its
-- row of Patentes or DesenhoIndustrial; the folders window keeps the three
-- in step.
CREATE TABLE Pastas (
    CodPasta  TEXT COLLATE JET,
    DescPasta TEXT COLLATE JET
);
CREATE UNIQUE INDEX Pastas_CodPasta ON Pastas (CodPasta);
-- The processes of a folder (Pasta is the folder asked for).
CREATE VIEW QryPastas AS
    SELECT CodPasta, num_patente_desenho AS Num_Patente_Desenho,
           IIf(ispatente, 'PATENTE', 'DESENHO') AS Expr1, CodPasta AS Pasta
    FROM PatentesDesenhos;
-- One row per process of every register.
CREATE VIEW QryProcessos AS
    SELECT num_patente_desenho, ispatente, isdesenho, CodPasta, Código_Cliente
    FROM PatentesDesenhos;

-- Keyword groups of the collision search and their keywords.
CREATE TABLE Grupos (
    NumGrupo  INTEGER PRIMARY KEY,
    NomeGrupo TEXT COLLATE JET
);
CREATE TABLE PalavrasChave (
    NumGrupo     INTEGER,
    PalavraChave TEXT COLLATE JET
);
CREATE INDEX PalavrasChave_Grupo ON PalavrasChave (NumGrupo);

-- Contract and software-program processes; each has a row of its own in
-- PatentesDesenhos (both kind flags 0).
CREATE TABLE Contratos (
    Tipo       TEXT COLLATE JET,
    Processo   TEXT COLLATE JET,
    Observação TEXT COLLATE JET
);
CREATE UNIQUE INDEX Contratos_Processo ON Contratos (Processo);
-- end of the auxiliary registers section
