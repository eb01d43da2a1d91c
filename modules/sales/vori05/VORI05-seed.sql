-- Program VORI05, the quotation: its rights, tables, keys, confirm-code
-- fields (which the transaction manager reads), the views its header and
-- lines are read through (VORI05-views.sql), and a document type of its
-- own. Each group of the quotation's rules adds its rows below its heading
-- at the end. A check that another program's seed defines too is replaced
-- here only by one that answers the same values at the same positions for
-- its other callers: the run command's sessions share one database.

INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'VORI05', 'VORI05,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');

-- The quantity breaks nest under a line as "qryFoot"; a line's break
-- quantities are unique, so the quantity is the last key.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('VORI05', 'M11_TABLE', 'COPTA'),
  ('VORI05', 'M11_KEY', 'TA001,TA002'),
  ('VORI05', 'D11_TABLE', 'COPTB'),
  ('VORI05', 'D11_KEY', 'TB001,TB002,TB003'),
  ('VORI05', 'F11_TABLE', 'COPTK'),
  ('VORI05', 'F11_KEY', 'TK001,TK002,TK003,TK004'),
  ('VORI05', 'M11_CFM_CODE', 'TA019'),
  ('VORI05', 'D11_CFM_CODE', 'TB011'),
  ('VORI05', 'M11_VIEW', 'VORI05_COPTA'),
  ('VORI05', 'D11_VIEW', 'VORI05_COPTB');

-- The quotation's own document type: numbered by the date, its prices
-- written back at the customer's confirmation.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004, MQ018) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2101', '一般報價單', '21', '1', 'Y');

-- ---- Set-up, records and save ----

-- ---- Header rules, totals and packing ----

-- ---- Line rules and pricing ----

-- ---- Customer confirmation and the price write-back ----

-- ---- Quantity breaks and the copy ----

-- ---- Pick windows and the BOM loader ----
-- The pick windows the quotation opens (the first column the code it
-- writes back, the values it hands over bound to ?1 .. ?n in their order).
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- [kind, user]: the document types of the kind.
  ('CMSMQ', '01', '單別', 'SELECT MQ001, MQ002, MQ003 FROM CMSMQ WHERE MQ003 = ?1 ORDER BY MQ001'),
  -- [customer, currency, date, date]: the customer's prices in the currency effective on the date, as the
  -- customer-price key F3 writes them into a line: item, unit, small unit, price, name, description, priced by
  -- quantity breaks, the item's name-change flag, (none), the item; [.., date, date] of items on sale on it.
  ('COPMB', '05', '客戶計價',
   'SELECT b.MB002, b.MB003, b.MB005, b.MB008, IFNULL(m.MB002, '''') AS NAME, IFNULL(m.MB003, '''') AS SPEC,
   b.MB007, IFNULL(m.MB019, '''') AS MB019, '''' AS NONE, b.MB002 AS ITEM
   FROM COPMB b LEFT JOIN INVMB m ON m.MB001 = b.MB002
   WHERE b.MB001 = ?1 AND b.MB004 = ?2 AND b.MB017 = (SELECT MAX(x.MB017) FROM COPMB x WHERE x.MB001 = b.MB001
   AND x.MB002 = b.MB002 AND x.MB003 = b.MB003 AND x.MB004 = b.MB004 AND x.MB017 <= ?3
   AND (x.MB018 = '''' OR x.MB018 > ?4)) ORDER BY b.MB002, b.MB003'),
  ('COPMB', '06', '客戶計價',
   'SELECT b.MB002, b.MB003, b.MB005, b.MB008, IFNULL(m.MB002, '''') AS NAME, IFNULL(m.MB003, '''') AS SPEC,
   b.MB007, IFNULL(m.MB019, '''') AS MB019, '''' AS NONE, b.MB002 AS ITEM
   FROM COPMB b LEFT JOIN INVMB m ON m.MB001 = b.MB002
   WHERE b.MB001 = ?1 AND b.MB004 = ?2 AND b.MB017 = (SELECT MAX(x.MB017) FROM COPMB x WHERE x.MB001 = b.MB001
   AND x.MB002 = b.MB002 AND x.MB003 = b.MB003 AND x.MB004 = b.MB004 AND x.MB017 <= ?3
   AND (x.MB018 = '''' OR x.MB018 > ?4))
   AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?5) AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?6)
   ORDER BY b.MB002, b.MB003'),
  -- [customer, currency, date, date, key]: the same from the price-control prices kept under the key (twenty
  -- "#" for the customer's own); [customer, currency, date, date, date, date, key] of items on sale.
  ('PCCMH', '03', '客戶計價',
   'SELECT h.MH002, h.MH003, h.MH005, h.MH008, IFNULL(m.MB002, '''') AS NAME, IFNULL(m.MB003, '''') AS SPEC,
   h.MH007, IFNULL(m.MB019, '''') AS MB019, '''' AS NONE, h.MH002 AS ITEM
   FROM PCCMH h LEFT JOIN INVMB m ON m.MB001 = h.MH002
   WHERE h.MH023 = ?5 AND h.MH001 = ?1 AND h.MH004 = ?2
   AND h.MH017 = (SELECT MAX(x.MH017) FROM PCCMH x WHERE x.MH023 = h.MH023 AND x.MH001 = h.MH001
   AND x.MH002 = h.MH002 AND x.MH003 = h.MH003 AND x.MH004 = h.MH004 AND x.MH017 <= ?3
   AND (x.MH018 = '''' OR x.MH018 > ?4)) ORDER BY h.MH002, h.MH003'),
  ('PCCMH', '04', '客戶計價',
   'SELECT h.MH002, h.MH003, h.MH005, h.MH008, IFNULL(m.MB002, '''') AS NAME, IFNULL(m.MB003, '''') AS SPEC,
   h.MH007, IFNULL(m.MB019, '''') AS MB019, '''' AS NONE, h.MH002 AS ITEM
   FROM PCCMH h LEFT JOIN INVMB m ON m.MB001 = h.MH002
   WHERE h.MH023 = ?7 AND h.MH001 = ?1 AND h.MH004 = ?2
   AND h.MH017 = (SELECT MAX(x.MH017) FROM PCCMH x WHERE x.MH023 = h.MH023 AND x.MH001 = h.MH001
   AND x.MH002 = h.MH002 AND x.MH003 = h.MH003 AND x.MH004 = h.MH004 AND x.MH017 <= ?3
   AND (x.MH018 = '''' OR x.MH018 > ?4))
   AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?5) AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?6)
   ORDER BY h.MH002, h.MH003'),
  -- [customer, item]: the prices the customer was quoted for the item, the latest first: currency, price,
  -- then the quotation's type, number, line, date, quantity and unit.
  ('COPTB', '01', '歷史報價',
   'SELECT a.TA007, b.TB009, a.TA001, a.TA002, b.TB003, a.TA003, b.TB007, b.TB008
   FROM COPTB b JOIN COPTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002
   WHERE a.TA004 = ?1 AND b.TB004 = ?2 ORDER BY a.TA003 DESC, a.TA001, a.TA002, b.TB003'),
  -- [type, number]: the payment terms the quotation recorded: code, description.
  ('COPTA', '05', '原付款條件',
   'SELECT TA026, TA011 FROM COPTA WHERE TA001 = ?1 AND TA002 = ?2');

-- F3's customer prices: C001 also buys A002 in BOX at 120 NTD from 2024
-- (three items to pick at once); in the price-control prices C001's own
-- price of A001 in BOX is 108 NTD from 2024 (kept under twenty "#").
INSERT INTO COPMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB017, MB007, MB008, MB009)
VALUES ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A002', 'BOX', 'NTD', '20240101', 'N', 120, '20240101');
INSERT INTO PCCMH (COMPANY, CREATOR, CREATE_DATE, FLAG, MH001, MH002, MH003, MH004, MH017, MH023, MH008) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'BOX', 'NTD', '20240101', '####################', 108);
-- F3's quotation history: C001 was quoted A001 in USD on 2024-02-01 (3.2 a
-- box), unconfirmed.
INSERT INTO COPTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004, TA005, TA007, TA019, TA022) VALUES
  ('DEMO', 'DEMO', '20240201', 1, '2101', 'QP001', '20240201', 'C001', 'S001', 'USD', 'N', '2');
INSERT INTO COPTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB007, TB008, TB009, TB010)
VALUES ('DEMO', 'DEMO', '20240201', 1, '2101', 'QP001', '0001', 'A001', 1, 'BOX', 3.2, 3.2);

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('W', '100010', '此單價的幣別與本單不同，是否繼續？');

-- ---- Inquiry commands ----
