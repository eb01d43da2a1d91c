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

-- The checks of a quotation line's item, units, shelf life, customer item
-- and gift rule. A check the sales seed defines too is replaced only by one
-- that answers the order's and the return's values at their positions.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- INVMB 36 [item]: the item's data for a quotation line from HXDB15.0.0030 on, as INVMB 01 up to 86, and its
  -- tax type at 87
  ('INVMB', '36', 'C',
   'SELECT MB002, MB003, MB004, MB017, MB019, '''', MB005, MB025, '''', '''', '''', '''', '''', MB022, '''', '''', '''',
   '''', '''', '''', '''', MB049, MB050, '''', '''', '''', MB090, MB091, '''', '''', '''', '''', MB023, '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', MB156, '''', MB157, MB158, '''', '''', '''', MB160, '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', MB163
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
  -- COPMA 02 [customer]: as the return's seed has it (the closing date at 38, which the order reads), giving the
  -- quotation's shelf-life rule the head office at 41 and whether its acceptance settings apply at 63
  ('COPMA', '02', 'C',
   'SELECT MA002, MA003, MA015, MA016, MA014, MA104, MA038, MA010, '''', '''', MA027, MA064, '''', '''', '''', MA005,
   '''', '''', '''', '''', '''', MA083, MA048, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   MA126, '''', MA087, MA008, '''', '''', MA065, MA108, '''', '''', MA105, '''', '''', '''', MA098, MA099, '''',
   '''', '''', '''', '''', '''', '''', '''', '''', IFNULL(DataGroup, ''''), '''', MA149, MA150, '''', '''', '''',
   MA109, MA110, MA111, '''', '''', '''', MA106, MA107, MA157, MA155, MA113, MA156, MA158
   FROM COPMA WHERE MA001 = ?1',
   'ROW'),
  -- COPMG 05 [customer, item, date, date]: the customer's code 1, name 2 and specification 3 of the item on the
  -- date, and its description 4
  ('COPMG', '05', 'C',
   'SELECT MG003, MG004, MG005, MG008
   FROM COPMG WHERE MG001 = ?1 AND MG002 = ?2 AND (MG006 = '''' OR MG006 <= ?3) AND (MG007 = '''' OR MG007 > ?4) ORDER BY MG003 LIMIT 1',
   'ROW'),
  -- COPMG 02 [customer, customer item]: our item 1, the description 3, name 4 and specification 5, valid from 6
  -- and until 7
  ('COPMG', '02', 'C',
   'SELECT MG002, '''', MG008, MG004, MG005, MG006, MG007
   FROM COPMG WHERE MG001 = ?1 AND MG003 = ?2 ORDER BY MG002 LIMIT 1',
   'ROW'),
  -- COPMG 04 [customer, customer item, date, date]: the same, a row valid on the date first
  ('COPMG', '04', 'C',
   'SELECT MG002, '''', MG008, MG004, MG005, MG006, MG007
   FROM COPMG WHERE MG001 = ?1 AND MG003 = ?2
   ORDER BY CASE WHEN (MG006 = '''' OR MG006 <= ?3) AND (MG007 = '''' OR MG007 > ?4) THEN 0 ELSE 1 END, MG002 LIMIT 1',
   'ROW'),
  -- COPML 01 [customer, date, date, item, quantity]: the customer's gift rule of the item on the date with the
  -- largest least quantity the quantity reaches, in any unit: units per step 1, free per step 2
  ('COPML', '01', 'C',
   'SELECT ML007, ML008
   FROM COPML WHERE ML001 = ?1 AND (ML004 = '''' OR ML004 <= ?2) AND (ML005 = '''' OR ML005 >= ?3) AND ML002 = ?4
   AND ML006 <= ?5 ORDER BY ML006 DESC LIMIT 1',
   'ROW');

-- A line's expiry date on or before its effective date.
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100083', '%s 必須晚於 %s！');

-- The description C001 gives its item CA-001.
UPDATE COPMG SET MG008 = '客戶商品描述' WHERE MG001 = 'C001' AND MG003 = 'CA-001';

-- ---- Customer confirmation and the price write-back ----

-- ---- Quantity breaks and the copy ----

-- ---- Pick windows and the BOM loader ----

-- ---- Inquiry commands ----
