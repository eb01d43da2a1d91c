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

-- What an item costs, for the standard-cost view of a line's price (Alt+1):
-- MB065 the standard cost of a stock unit, MB066 last month's weighted
-- cost, both in the local currency; NULL where none is kept. Kept beside
-- the item, since the quotation reads nothing else of the costing.
ALTER TABLE INVMB ADD COLUMN MB065 FLOAT;
ALTER TABLE INVMB ADD COLUMN MB066 FLOAT;
-- A001 has both costs; A002 only a standard cost.
UPDATE INVMB SET MB065 = 6.125, MB066 = 6.4 WHERE MB001 = 'A001';
UPDATE INVMB SET MB065 = 80 WHERE MB001 = 'A002';

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTB 04 [item]: the standard cost 1 and last month's weighted cost 2
  ('COPTB', '04', 'C',
   'SELECT MB065, MB066
   FROM INVMB WHERE MB001 = ?1',
   'ROW');

-- ---- Header rules, totals and packing ----

-- ---- Line rules and pricing ----

-- ---- Customer confirmation and the price write-back ----

-- ---- Quantity breaks and the copy ----

-- ---- Pick windows and the BOM loader ----

-- ---- Inquiry commands ----
