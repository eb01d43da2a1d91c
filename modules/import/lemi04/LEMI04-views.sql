-- The views the shipping invoice's rows are read through (settings
-- M11_VIEW and D11_VIEW of LEMI04 in import-seed.sql): each row of IPSTE
-- and IPSTF with the look-up fields of the data module after its columns.
-- The server sends them with the rows and writes only the table's own
-- columns back, so an S/I read again shows its names, and its lines the
-- item, unit and expected date of their order lines, which the quantity
-- and package rules of a line edited again read. Each look-up is taken
-- from the column the check that fills it while the S/I is entered reads
-- (PURMA "01", CMSMB "01", PURTD "11"); a code or an order line that is
-- gone reads as NULL.

-- The header: the supplier's short name and the factory's name.
CREATE VIEW LEMI04_IPSTE AS
SELECT e.*, a.MA002 AS TE003C, b.MB002 AS TE004C
FROM IPSTE e
LEFT JOIN PURMA a ON a.MA001 = e.TE003
LEFT JOIN CMSMB b ON b.MB001 = e.TE004;

-- The lines: the order line's item with its name and size text, its
-- expected date, the warehouse's name, the unit and the item's
-- package-conversion mark.
CREATE VIEW LEMI04_IPSTF AS
SELECT f.*,
  d.TD004 AS TD004C, d.TD005 AS TD005C, d.TD006 AS TD006C, d.TD012 AS TD012C, w.MC002 AS MC002C,
  d.TD009 AS TD009C, IFNULL(m.MB091, 'N') AS MB091C, IFNULL(m.MB091, 'N') AS TD020C
FROM IPSTF f
LEFT JOIN PURTD d ON d.TD001 = f.TF002 AND d.TD002 = f.TF003 AND d.TD003 = f.TF004
LEFT JOIN CMSMC w ON w.MC001 = f.TF005
LEFT JOIN INVMB m ON m.MB001 = d.TD004;
