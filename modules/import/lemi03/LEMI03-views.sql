-- The views the prepayment change's rows are read through (settings
-- M11_VIEW, D11_VIEW and H11_VIEW of LEMI03 in import-seed.sql): each row
-- of IPSTC, IPSTD and IPSTN with the look-up fields of the data module
-- after its columns. The server sends them with the rows and writes only
-- the table's own columns back, so a change read again shows the
-- prepayment's bank data, its names and its lines' order data as the
-- rules filled them while it was entered (each from the column the check
-- named beside it in import-seed.sql reads); a code that is gone reads as
-- NULL.

-- The header: the type's name (CMSMQ "01" of kind "A1"), the supplier's
-- short name (PURMA "01"), the factory's name, the confirming user's name,
-- the prepayment's bank data (IPSTA "02") with the bank's names (CMSMO
-- "02", NOTMA "01": its first value, empty), the local currency, and the
-- prepayment's currency, rate and amount.
CREATE VIEW LEMI03_IPSTC AS
SELECT c.*,
  q.MQ002 AS TC001C, '' AS TC003C, s.MA002 AS TC033C1, b.MB002 AS TC009C, u.MF002 AS TC026C,
  c.TC029 || CASE WHEN c.TC030 <> '' THEN '-' || c.TC030 ELSE '' END AS TC029C,
  COALESCE((SELECT VALUE FROM SRV_PARAMETER WHERE NAME = 'SYS003' ORDER BY COMPANY_ID DESC LIMIT 1), '')
    AS MA003C,
  a.TA008 AS TA008C, a.TA006 AS TA006C, a.TA007 AS TA007C, a.TA010 AS TA010C, a.TA011 AS TA011C,
  a.TA013 AS TA013C, a.TA036 AS TA036C, a.TA012 AS TA012C, a.TA039 AS TA039C, a.TA009 AS TA009C,
  a.TA014 AS TA014C, a.TA015 AS TA015C,
  o.MO002 AS TA006C1, '' AS TA006C2, COALESCE(o.MO002, '') AS TA006C3,
  a.TA016 AS TA016C, a.TA017 AS TA017C, a.TA018 AS TA018C
FROM IPSTC c
LEFT JOIN CMSMQ q ON q.MQ001 = c.TC001 AND q.MQ003 = 'A1'
LEFT JOIN PURMA s ON s.MA001 = c.TC033
LEFT JOIN CMSMB b ON b.MB001 = c.TC009
LEFT JOIN ADMMF u ON u.MF001 = c.TC026
LEFT JOIN IPSTA a ON a.TA001 = c.TC001 AND a.TA002 = c.TC002
LEFT JOIN CMSMO o ON o.MO001 = a.TA006;

-- The lines: the purchase-order line each points to, as PURTD "10" loads
-- it: warehouse name, item, name, size text, quantity, unit price,
-- amount, unit and packages.
CREATE VIEW LEMI03_IPSTD AS
SELECT d.*,
  w.MC002 AS TD009C, p.TD004 AS TD004C, m.MB002 AS TD005C, m.MB003 AS TD006C, p.TD008 AS TD008C,
  p.TD010 AS TD010C, p.TD011 AS TD011C, '' AS TD012C, p.TD009 AS TD009C2, p.TD035 AS TD030C,
  p.TD036 AS TD032C
FROM IPSTD d
LEFT JOIN PURTD p ON p.TD001 = d.TD006 AND p.TD002 = d.TD007 AND p.TD003 = d.TD008
LEFT JOIN INVMB m ON m.MB001 = p.TD004
LEFT JOIN CMSMC w ON w.MC001 = d.TD009;

-- The expense-change rows: the expense code's name (IPSMA "01"), the
-- vendor's short name (PURMA "01"), the payment terms' name (CMSNA "01"
-- of side "1") and the account's name (ACTMA "01").
CREATE VIEW LEMI03_IPSTN AS
SELECT n.*,
  e.MA002 AS TN005C, v.MA002 AS TN009C, t.NA003 AS TN020C, x.MA002 AS TN019C
FROM IPSTN n
LEFT JOIN IPSMA e ON e.MA001 = n.TN005
LEFT JOIN PURMA v ON v.MA001 = n.TN009
LEFT JOIN CMSNA t ON t.NA001 = '1' AND t.NA002 = n.TN020
LEFT JOIN ACTMA x ON x.MA001 = n.TN019;
