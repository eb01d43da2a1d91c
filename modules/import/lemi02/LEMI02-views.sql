-- The views the import prepayment's rows are read through (settings
-- M11_VIEW, D11_VIEW and H11_VIEW of LEMI02 and LEMMI02 in import-seed.sql):
-- each row of IPSTA, IPSTB and IPSTM with the look-up fields of the data
-- module after its columns. The server sends them with the rows and writes
-- only the table's own columns back, so a prepayment read again shows its
-- names, and its lines the order lines they cover. Each look-up is taken
-- from the column the rule that fills it reads; a code that is gone reads
-- as NULL. A view's columns are its table's (a.*), so a column added to a
-- table comes along.

-- The header: the document type's name as CMSMQ "01" of the prepayment
-- types ("A1") gives it, the supplier's short name as PURMA "01", the
-- bank's name as CMSMO "02", the factory's name as CMSMB "01", the
-- account's name as ACTMA "01", the name of the user who confirmed it, and
-- the open amounts the financing rules compute from the stored amounts.
CREATE VIEW LEMI02_IPSTA AS
SELECT a.*,
  q.MQ002 AS TA001C, p.MA002 AS TA005C, o.MO002 AS TA006C, o.MO002 AS TA006C1, b.MB002 AS TA036C,
  t.MA002 AS TA051C, u.MF002 AS TA043C,
  a.TA018 + a.TA019 AS TA019C, a.TA018 - a.TA022 AS TA018C1, a.TA018 - a.TA022 - a.TA058 AS TA018C2,
  a.TA061 - a.TA023 - a.TA062 AS TA061C
FROM IPSTA a
LEFT JOIN CMSMQ q ON q.MQ001 = a.TA001 AND q.MQ003 = 'A1'
LEFT JOIN PURMA p ON p.MA001 = a.TA005
LEFT JOIN CMSMO o ON o.MO001 = a.TA006
LEFT JOIN CMSMB b ON b.MB001 = a.TA036
LEFT JOIN ACTMA t ON t.MA001 = a.TA051
LEFT JOIN ADMMF u ON u.MF001 = a.TA043;

-- The lines: the order line each covers, as PURTD "22" loads it when its
-- keys are typed: the item with its name and size text, the quantity
-- ordered and not yet delivered, the unit price, amount and unit.
CREATE VIEW LEMI02_IPSTB AS
SELECT l.*,
  d.TD004 AS TD004C, COALESCE(m.MB002, d.TD005) AS TD005C, m.MB003 AS TD006C, d.TD008 AS TD008C,
  d.TD008 - d.TD015 AS TD015C, d.TD010 AS TD010C, d.TD011 AS TD011C, d.TD009 AS TD009C
FROM IPSTB l
LEFT JOIN PURTD d ON d.TD001 = l.TB004 AND d.TD002 = l.TB005 AND d.TD003 = l.TB006
LEFT JOIN INVMB m ON m.MB001 = d.TD004;

-- The expense rows: the expense code's name as IPSMA "01", the supplier's
-- short name as PURMA "01", the payment terms' name as CMSNA "01" of side
-- "1" and the account's name as ACTMA "01".
CREATE VIEW LEMI02_IPSTM AS
SELECT h.*,
  e.MA002 AS MA002C, p.MA002 AS TM008C, n.NA003 AS TM020C, t.MA002 AS TM018C
FROM IPSTM h
LEFT JOIN IPSMA e ON e.MA001 = h.TM004
LEFT JOIN PURMA p ON p.MA001 = h.TM008
LEFT JOIN CMSNA n ON n.NA001 = '1' AND n.NA002 = h.TM020
LEFT JOIN ACTMA t ON t.MA001 = h.TM018;
