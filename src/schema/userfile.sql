-- User file "arqusu.mdb": one per workstation, the login record.
-- Same conventions as the back-end (backend-01-startup.sql).

-- The login record: exactly one row, rewritten by every login.
-- f1 office name, f2 master flag, f3 the user's position, f4-f6 rights.
CREATE TABLE arqusu (
    f1 TEXT COLLATE JET,
    f2 SMALLINT,
    f3 INTEGER,
    f4 SMALLINT,
    f5 SMALLINT,
    f6 SMALLINT
);
-- Until the first login, nobody has any right.
INSERT INTO arqusu (f1, f2, f3, f4, f5, f6) VALUES (NULL, 0, 0, 0, 0, 0);
