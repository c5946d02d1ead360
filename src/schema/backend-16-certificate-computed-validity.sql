-- A certificate of addition's computed validity ("Data_Vig_Calc", what its
-- register offers at a save) is its validity: that of the patent it adds
-- to (the PI of its number, in any case), whatever was copied into it once.
-- Every certificate whose patent is registered holds that patent's
-- validity as both; one whose patent is no longer registered holds as
-- computed the validity it holds, so that its register never offers a date
-- it was given once and lost since. A certificate that never had a
-- computed validity keeps none.
UPDATE Patentes
SET data_vigência = (SELECT o.data_vigência FROM Patentes AS o
                     WHERE o.nat_patente = 'PI' AND o.número_patente = Patentes.número_patente
                     ORDER BY o.rowid LIMIT 1),
    Data_Vig_Calc = (SELECT o.data_vigência FROM Patentes AS o
                     WHERE o.nat_patente = 'PI' AND o.número_patente = Patentes.número_patente
                     ORDER BY o.rowid LIMIT 1)
WHERE upper(substr(nat_patente, 1, 1)) = 'C'
  AND EXISTS (SELECT 1 FROM Patentes AS o
              WHERE o.nat_patente = 'PI' AND o.número_patente = Patentes.número_patente);

UPDATE Patentes
SET Data_Vig_Calc = data_vigência
WHERE upper(substr(nat_patente, 1, 1)) = 'C'
  AND Data_Vig_Calc IS NOT NULL
  AND Data_Vig_Calc IS NOT data_vigência;
