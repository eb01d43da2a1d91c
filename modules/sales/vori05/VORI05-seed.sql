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
-- A quotation being duplicated must exist: COPTA 01 [type, number] answers
-- its keys. The pick of the copy's source: every quotation, type and number
-- first (the wizard takes both), its date and customer.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  ('COPTA', '01', 'C',
   'SELECT TA001, TA002
   FROM COPTA WHERE TA001 = ?1 AND TA002 = ?2',
   'ROW'),
  -- ADMMQ 02 [program, type]: the document types whose documents go to the e-form sign-off, the form at 1. The
  -- test bed keeps no sign-off settings of its own: of the quotation's types only 2173 is signed off, and no
  -- other program's type is answered
  ('ADMMQ', '02', 'C',
   'SELECT ''VORI05-2173'' WHERE ?1 = ''VORI05'' AND ?2 = ''2173''',
   'ROW');
-- INVMB 16 [item, date, date] (sales-seed.sql) tells the copy which lines
-- carry items outside their validity period on the new quotation's date.

INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  ('COPTA', '07', '報價單頭檔資料',
   'SELECT TA001, TA002, TA003, TA004 FROM COPTA ORDER BY TA001, TA002');

-- The copy's document types: 2171 leaves the lines of items outside their
-- validity period behind, 2172 takes them and names them, 2173 is signed
-- off (ADMMQ 02 above).
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004, MQ040) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2171', '複製報價單甲', '21', '1', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, '2172', '複製報價單乙', '21', '1', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, '2173', '簽核報價單', '21', '1', 'N');

-- The quotations a copy starts from, confirmed and accepted by the customer
-- in US dollars at a rate other than the day's, printed twice and sent from a handheld. Of
-- 2171 and 2172 the same lines: A001 priced by three quantity breaks, A006
-- (no longer sold since 2024-01-01) and A002 with a break each. 2173 has
-- no lines.
INSERT INTO COPTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004, TA006, TA007, TA008, TA009,
                   TA012, TA013, TA015, TA016, TA017, TA018, TA019, TA022, TA024, TA029, TA032, TA034) VALUES
  ('DEMO', 'DEMO', '20240320', 1, '2171', 'QC0001', '20240310', 'C001', '甲客戶', 'USD', 29.9, 2540, '2',
   '20240310', 'DEMO', 'Y', '1', 2, 'Y', '2', 0.05, 'N', 'PDA-9', 'PDAUSER'),
  ('DEMO', 'DEMO', '20240320', 1, '2172', 'QC0001', '20240310', 'C001', '甲客戶', 'USD', 29.9, 2540, '2',
   '20240310', 'DEMO', 'Y', '1', 2, 'Y', '2', 0.05, 'N', 'PDA-9', 'PDAUSER'),
  ('DEMO', 'DEMO', '20240320', 1, '2173', 'QC0001', '20240310', 'C001', '甲客戶', 'USD', 29.9, 0, '2',
   '20240310', 'DEMO', 'Y', '2', 2, 'Y', '2', 0.05, 'N', '', '');
INSERT INTO COPTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005, TB007, TB008, TB009,
                   TB010, TB011, TB013, TB016, TB026, TB027, TB068) VALUES
  ('DEMO', 'DEMO', '20240320', 1, '2171', 'QC0001', '0001', 'A001', '標準品', 10, 'PCS', 200, 2000, 'Y', 'Y',
   '20240310', 'PDA-9', 'PDAUSER', '1'),
  ('DEMO', 'DEMO', '20240320', 1, '2171', 'QC0001', '0002', 'A006', '停售品', 5, 'PCS', 20, 100, 'Y', 'Y',
   '20240310', 'PDA-9', 'PDAUSER', '1'),
  ('DEMO', 'DEMO', '20240320', 1, '2171', 'QC0001', '0003', 'A002', '大小單位品', 3, 'BOX', 150, 450, 'Y', 'Y',
   '20240310', 'PDA-9', 'PDAUSER', '1'),
  ('DEMO', 'DEMO', '20240320', 1, '2172', 'QC0001', '0001', 'A001', '標準品', 10, 'PCS', 200, 2000, 'Y', 'Y',
   '20240310', 'PDA-9', 'PDAUSER', '1'),
  ('DEMO', 'DEMO', '20240320', 1, '2172', 'QC0001', '0002', 'A006', '停售品', 5, 'PCS', 20, 100, 'Y', 'Y',
   '20240310', 'PDA-9', 'PDAUSER', '1'),
  ('DEMO', 'DEMO', '20240320', 1, '2172', 'QC0001', '0003', 'A002', '大小單位品', 3, 'BOX', 150, 450, 'Y', 'Y',
   '20240310', 'PDA-9', 'PDAUSER', '1');
INSERT INTO COPTK (COMPANY, CREATOR, CREATE_DATE, FLAG, TK001, TK002, TK003, TK004, TK005, TK006, TK007) VALUES
  ('DEMO', 'DEMO', '20240320', 1, '2171', 'QC0001', '0001', 100, 0.9, 180, '百件以上'),
  ('DEMO', 'DEMO', '20240320', 1, '2171', 'QC0001', '0001', 500, 0.8, 160, ''),
  ('DEMO', 'DEMO', '20240320', 1, '2171', 'QC0001', '0001', 1000, 0.7, 140, ''),
  ('DEMO', 'DEMO', '20240320', 1, '2171', 'QC0001', '0002', 50, 0.9, 18, ''),
  ('DEMO', 'DEMO', '20240320', 1, '2171', 'QC0001', '0003', 10, 0.9, 135, ''),
  ('DEMO', 'DEMO', '20240320', 1, '2172', 'QC0001', '0001', 100, 0.9, 180, '百件以上'),
  ('DEMO', 'DEMO', '20240320', 1, '2172', 'QC0001', '0001', 500, 0.8, 160, ''),
  ('DEMO', 'DEMO', '20240320', 1, '2172', 'QC0001', '0001', 1000, 0.7, 140, ''),
  ('DEMO', 'DEMO', '20240320', 1, '2172', 'QC0001', '0002', 50, 0.9, 18, ''),
  ('DEMO', 'DEMO', '20240320', 1, '2172', 'QC0001', '0003', 10, 0.9, 135, '');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '102746', '%s 不可為負數！'),
  ('E', '000002', '%s 資料重複！'),
  ('E', '100006', '%s 必須大於零！'),
  ('E', '100329', '分量計價單價低於售價管制下限！%s'),
  ('W', '100129', '分量計價單價低於標準售價，是否繼續？%s'),
  ('E', '000003', '%s 不可空白！'),
  ('E', '000001', '%s 資料不存在！'),
  ('W', '100131', '項次 %s 的品號不在生效期間內，是否繼續？'),
  ('I', '100025', '項次 %s 的單價低於售價管制下限，已調整為下限價格！');

-- ---- Pick windows and the BOM loader ----

-- ---- Inquiry commands ----
