-- The agendas find a fee's rows through its process's base date: the
-- filing, the PCT filing, and a certificate of addition's original by its
-- number.
CREATE INDEX IF NOT EXISTS Patentes_Depósito ON Patentes (data_depósito);
CREATE INDEX IF NOT EXISTS Patentes_DepósitoPCT ON Patentes (Data_Depósito_PCT);
CREATE INDEX IF NOT EXISTS Patentes_NúmeroPatente ON Patentes (número_patente);
CREATE INDEX IF NOT EXISTS DesenhoIndustrial_Depósito ON DesenhoIndustrial (data_depósito);
