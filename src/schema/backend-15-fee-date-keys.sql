-- The agendas look a fee's rows up by their process key, found by the
-- process's base date: the key is read from the index on that date, not
-- from the register row.
DROP INDEX IF EXISTS Patentes_Depósito;
CREATE INDEX Patentes_Depósito ON Patentes (data_depósito, nat_número_patente);
DROP INDEX IF EXISTS Patentes_DepósitoPCT;
CREATE INDEX Patentes_DepósitoPCT ON Patentes (Data_Depósito_PCT, nat_número_patente);
DROP INDEX IF EXISTS DesenhoIndustrial_Depósito;
CREATE INDEX DesenhoIndustrial_Depósito ON DesenhoIndustrial (data_depósito, nat_número_desenho);
