-- The views the import expense document's rows are read through (settings
-- M11_VIEW and D11_VIEW of LEMI07 and LEMMI07 in import-seed.sql): each row
-- of IPSTJ and IPSTL with the look-up fields of the data module after its
-- columns. The server sends them with the rows and writes only the table's
-- own columns back, so a document read again shows its names, and its lines
-- the bases and item data of their declaration lines, which the save's
-- allocation spreads the expenses by. Each look-up is taken from the column
-- the rule that fills it while the document is entered reads (the check
-- named beside it in import-seed.sql); a code or a declaration line that is
-- gone reads as NULL. A view's columns are its table's (j.*, l.*), so a
-- column added to a table comes along.

-- The header: the document type's name as CMSMQ "01" of the expense types
-- ("A3") gives it, the supplier's short name and contact code as PURMA "01"
-- (elements 1 and 27), the factory's name as CMSMB "01", the purchase
-- payment terms' name as CMSNA "01" of side "1", and the name of the user
-- who confirmed the document.
CREATE VIEW LEMI07_IPSTJ AS
SELECT j.*,
  q.MQ002 AS TJ001C, a.MA002 AS TJ004C, a.MA053 AS MA053C, b.MB002 AS TJ007C, n.NA003 AS TJ022C,
  u.MF002 AS TJ018C
FROM IPSTJ j
LEFT JOIN CMSMQ q ON q.MQ001 = j.TJ001 AND q.MQ003 = 'A3'
LEFT JOIN PURMA a ON a.MA001 = j.TJ004
LEFT JOIN CMSMB b ON b.MB001 = j.TJ007
LEFT JOIN CMSNA n ON n.NA001 = '1' AND n.NA002 = j.TJ022
LEFT JOIN ADMMF u ON u.MF001 = j.TJ018;

-- The lines: the declaration line each names, as IPSTI "12" (or "sb" in
-- the garment edition) loads it when its keys are typed: the item with its
-- name and size text, the unit, the unit price, the received quantity,
-- amount, gross weight and volume, the declaration's currency, the
-- duty-paid values in both currencies, and the style, colour with its name
-- and size, which the window shows only in the garment edition.
CREATE VIEW LEMI07_IPSTL AS
SELECT l.*,
  i.TI010 AS TL006C1, m.MB002 AS TL006C2, m.MB003 AS TL006C3, i.TI016 AS TL006C4, g.TG017 AS TG017C,
  CASE WHEN i.TI014 <> 0 THEN i.TI017 / i.TI014 ELSE 0 END AS TL006C5,
  i.TI014 AS TL006C6, i.TI017 AS TL006C7, i.TI035 AS TL006C8, i.TI036 AS TL006C9,
  i.TI043 AS TI043C, i.TI044 AS TI044C,
  i.TI069 AS TI069C, i.TI070 AS TI070C, c.CL002 AS TI070C1, i.TI071 AS TI071C
FROM IPSTL l
LEFT JOIN IPSTI i ON i.TI001 = l.TL004 AND i.TI002 = l.TL005 AND i.TI003 = l.TL006
LEFT JOIN IPSTG g ON g.TG001 = i.TI001 AND g.TG002 = i.TI002
LEFT JOIN INVMB m ON m.MB001 = i.TI010
LEFT JOIN INVCL c ON c.CL001 = i.TI070;
