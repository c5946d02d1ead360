-- A certificate of addition's validity is that of the patent it adds to (the
-- PI of its number): every certificate whose patent is registered holds that
-- patent's validity, so that whatever reads the stored row (the agendas, the
-- letters, the listings) gives the date its register shows.
UPDATE Patentes
SET data_vigência = (SELECT o.data_vigência FROM Patentes AS o
                     WHERE o.nat_patente = 'PI' AND o.número_patente = Patentes.número_patente
                     ORDER BY o.rowid LIMIT 1)
WHERE upper(substr(nat_patente, 1, 1)) = 'C'
  AND EXISTS (SELECT 1 FROM Patentes AS o
              WHERE o.nat_patente = 'PI' AND o.número_patente = Patentes.número_patente)
  AND data_vigência IS NOT (SELECT o.data_vigência FROM Patentes AS o
                            WHERE o.nat_patente = 'PI' AND o.número_patente = Patentes.número_patente
                            ORDER BY o.rowid LIMIT 1);
