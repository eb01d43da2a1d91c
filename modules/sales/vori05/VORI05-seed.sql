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
   FROM INVMB WHERE MB001 = ?1 AND (MB065 IS NOT NULL OR MB066 IS NOT NULL)',
   'ROW');

-- ---- Header rules, totals and packing ----

-- The checks the quotation's header asks. Each replaces one of the sales
-- area's with the values its other callers read kept at their positions.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- CMSMQ 01 [type, kind, user]: the document type of that kind, its name 1, numbering 3 ("4" by hand), confirm
  -- 11 and print 12 right after a save, item input 20, selling-price control 21, items out of their dates 22,
  -- prices with tax 27; every user may use every type here, so the user is not read
  ('CMSMQ', '01', 'C',
   'SELECT MQ002, '''', MQ004, '''', '''', '''', '''', '''', '''', '''', MQ010, MQ011, '''', '''', '''', '''', '''', '''',
   '''', MQ024, MQ050, MQ040, '''', '''', '''', '''', MQ070
   FROM CMSMQ WHERE MQ001 = ?1 AND MQ003 = ?2',
   'ROW'),
  -- COPMA 03 [customer]: what a quotation takes from its customer: short name 1, full name 2, currency 3,
  -- salesperson 4, price terms 5, payment terms 6, pricing method 7 (the price from the server), discount rate 8
  -- (in percent, as its edit text takes it), tax type 9, payment terms text 10, contact 16, discount rate as the
  -- lines' default 17, head office 18, tax method 19, telephones 22, 23, fax 24, data group 25, acceptance by the head office 26; for a head office its
  -- collector 11, invoice data 13 to 15, postal code 20, e-mail 29, notification method 30 and e-invoice mail 31
  ('COPMA', '03', 'C',
   'SELECT MA002, MA003, MA014, MA016, MA017, MA083, ''2'', MA107 * 100, MA038, MA031, MA126, '''', MA010, MA025, MA026,
   MA005, MA106, MA065, MA087, MA079, '''', MA006, MA007, MA011, IFNULL(DataGroup, ''''), MA150, '''', '''', MA009,
   MA112, MA113
   FROM COPMA WHERE MA001 = ?1',
   'ROW'),
  -- COPMA 22 [customer]: export data, commission 1, the quotation's remark 3 and the remarks of invoice 4, order 5
  -- and packing list 6
  ('COPMA', '22', 'C',
   'SELECT MA120, '''', MA128, MA121, MA122, MA123
   FROM COPMA WHERE MA001 = ?1',
   'ROW'),
  -- CMSMF 01 [currency]: its name, at 2 and 3 its amount decimals, at 4 its unit cost decimals
  ('CMSMF', '01', 'C',
   'SELECT MF002, MF004, MF004, MF005
   FROM CMSMF WHERE MF001 = ?1',
   'ROW'),
  -- COPTA 01 [type, number, '']: the quotation, when one of that type and number is stored (the number's key
  -- check)
  ('COPTA', '01', 'C',
   'SELECT TA001, TA002
   FROM COPTA WHERE TA001 = ?1 AND TA002 = ?2',
   'ROW');

-- A document type numbered by hand, with prices that include tax, confirmed
-- and printed right after a save, its lines' prices under control.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004, MQ010, MQ011, MQ050, MQ070)
VALUES ('DEMO', 'DEMO', '20240101', 1, '2105', '含稅報價單', '21', '4', 'Y', 'Y', 'Y', 'Y');

-- Customers of the header's cases: C001's fax; Q001 a customer without
-- currency or salesperson, its tax computed by line, with a quotation
-- remark, which closed on 2024-03-25.
UPDATE COPMA SET MA011 = '02-2345-6799', MA128 = '報價有效三十天' WHERE MA001 = 'C001';
INSERT INTO COPMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002, MA003, MA008, MA038, MA087, MA128) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'Q001', '報價客戶', '報價示範客戶', '20240325', '1', '2', '請於三日內回覆');

-- An item packed in cartons of 10 pieces (net 4, gross 5 kg, 0.3 cubic
-- feet, 50 x 40 x 30 cm), a piece weighing 300 g; its packing method PK1
-- of 10 pieces to a box of 0.5 cubic feet (0.014 cubic metres), 12 to an
-- outer carton, an outer carton weighing 2 kg, a box 1 kg and a piece
-- 0.1 kg.
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB017, MB025, MB047, MB090,
                   MB071, MB072, MB073, MB074, MB075, MB076, MB077, MB078, MB079) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'Q-PACK', '報價包裝品', '', 'PCS', 'W01', 'P', 20, 'CTN', 10, 4, 5, 0.3, 50, 40,
   30, 300, 'g');
INSERT INTO EPSMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC003, MC004, MC005, MC006, MC007, MC008,
                   MC009, MC010, MC011) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'Q-PACK', 'PCS', 'PK1', '1', '十入盒', 10, 0.5, 12, 2, 1, 0.1),
  ('DEMO', 'DEMO', '20240101', 1, 'Q-PACK', 'PCS', 'PK1', '2', '十入盒', 10, 0.014, 12, 2, 1, 0.1);
-- It is sold in its cartons and in boxes of 5, a unit that is neither its
-- packing unit nor its stock unit.
INSERT INTO INVMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'Q-PACK', 'CTN', 1, 10),
  ('DEMO', 'DEMO', '20240101', 1, 'Q-PACK', 'BOX', 1, 5);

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
  -- COPMG 05 [customer, item, date, date]: the customer's code 1, name 2 and size text 3 of the item on the
  -- date, and its description 4
  ('COPMG', '05', 'C',
   'SELECT MG003, MG004, MG005, MG008
   FROM COPMG WHERE MG001 = ?1 AND MG002 = ?2 AND (MG006 = '''' OR MG006 <= ?3) AND (MG007 = '''' OR MG007 > ?4) ORDER BY MG003 LIMIT 1',
   'ROW'),
  -- COPMG 02 [customer, customer item]: our item 1, the description 3, name 4 and size text 5, valid from 6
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
-- Quotations of C001 for A001 in PCS in NTD, effective from 2024-04-01:
-- QC0001 (2024-03-01, two lines of the key, the second of a tax-free item
-- type) and QC0002 (2024-03-10) accepted by the customer, QC0002's prices
-- the ones in COPMB, QC0001 quoted by a confirmed order line (so its
-- acceptance is not withdrawn);
-- QC0003 (2024-03-15) confirmed, not yet accepted: a line priced by
-- breaks, two lines of one key in BOX (the later line's price is the one
-- kept), and a line of A004 whose price a later quotation set (2024-12-31).
INSERT INTO COPTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA013, TA004, TA007, TA008, TA016,
                   TA019, TA022) VALUES
  ('DEMO', 'DEMO', '20240301', 1, '2101', 'QC0001', '20240301', '20240301', 'C001', 'NTD', 1, 'Y', 'Y', '1'),
  ('DEMO', 'DEMO', '20240310', 1, '2101', 'QC0002', '20240310', '20240310', 'C001', 'NTD', 1, 'Y', 'Y', '2'),
  ('DEMO', 'DEMO', '20240315', 1, '2101', 'QC0003', '20240315', '20240315', 'C001', 'NTD', 1, 'N', 'Y', '2');
INSERT INTO COPTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB007, TB008, TB009, TB011,
                   TB013, TB014, TB016, TB017, TB068) VALUES
  ('DEMO', 'DEMO', '20240301', 1, '2101', 'QC0001', '0001', 'A001', 1, 'PCS', 90, 'Y', 'Y', '', '20240401', '',
   '1'),
  ('DEMO', 'DEMO', '20240301', 1, '2101', 'QC0001', '0002', 'A001', 5, 'PCS', 88, 'Y', 'N', '', '20240401',
   '20240930', '2'),
  ('DEMO', 'DEMO', '20240310', 1, '2101', 'QC0002', '0001', 'A001', 1, 'PCS', 95, 'Y', 'N', '', '20240401',
   '20241231', '1'),
  ('DEMO', 'DEMO', '20240315', 1, '2101', 'QC0003', '0001', 'A001', 1, 'PCS', 100, 'Y', 'Y', '', '20240401',
   '20250331', '1'),
  ('DEMO', 'DEMO', '20240315', 1, '2101', 'QC0003', '0002', 'A001', 1, 'BOX', 1000, 'Y', 'N', '', '20240401', '',
   '1'),
  ('DEMO', 'DEMO', '20240315', 1, '2101', 'QC0003', '0003', 'A001', 1, 'BOX', 1100, 'Y', 'N', '', '20240401', '',
   '2'),
  ('DEMO', 'DEMO', '20240315', 1, '2101', 'QC0003', '0004', 'A004', 1, 'PCS', 40, 'Y', 'N', '', '20240401', '',
   '1');
-- The breaks: QC0001's put back when QC0002's acceptance is withdrawn,
-- QC0003's written at its acceptance.
INSERT INTO COPTK (COMPANY, CREATOR, CREATE_DATE, FLAG, TK001, TK002, TK003, TK004, TK005, TK006, TK007) VALUES
  ('DEMO', 'DEMO', '20240301', 1, '2101', 'QC0001', '0001', 20, 0.9, 81, '二十以上'),
  ('DEMO', 'DEMO', '20240315', 1, '2101', 'QC0003', '0001', 10, 0.98, 98, '十以上'),
  ('DEMO', 'DEMO', '20240315', 1, '2101', 'QC0003', '0001', 50, 0.96, 96, '五十以上');
INSERT INTO COPMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB005, MB007, MB008, MB009,
                   MB013, MB017, MB018) VALUES
  ('DEMO', 'DEMO', '20240310', 1, 'C001', 'A001', 'PCS', 'NTD', '', 'N', 95, '20240310', 'N', '20240401',
   '20241231'),
  ('DEMO', 'DEMO', '20241231', 1, 'C001', 'A004', 'PCS', 'NTD', '', 'Y', 45, '20241231', 'N', '20240401', '');
INSERT INTO COPMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC003, MC004, MC005, MC006, MC007, MC008,
                   MC009) VALUES
  ('DEMO', 'DEMO', '20241231', 1, 'C001', 'A004', 'PCS', 'NTD', 5, 44, '', 1, '20240401');
INSERT INTO COPTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD017, TD018, TD021) VALUES
  ('DEMO', 'DEMO', '20240305', 1, '2201', 'QC-ORDER1', '0001', 'A001', '2101', 'QC0001', 'Y');

-- The write-back's checks, each with the five price keys [customer, item,
-- unit, currency, effective date]; the price-control ones with the filler
-- key sixth.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPMB 04: the customer's price row of the keys, the quotation date that set it first
  ('COPMB', '04', 'C',
   'SELECT MB009, MB008 FROM COPMB WHERE MB001 = ?1 AND MB002 = ?2 AND MB003 = ?3 AND MB004 = ?4 AND MB017 = ?5',
   'ROW'),
  -- COPMC 01: the price's quantity breaks exist
  ('COPMC', '01', 'C',
   'SELECT MC005 FROM COPMC WHERE MC001 = ?1 AND MC002 = ?2 AND MC003 = ?3 AND MC004 = ?4 AND MC009 = ?5 LIMIT 1',
   'ROW'),
  -- COPTB 07: the latest quotation date of an accepted quotation's line of the keys, whose lines put their
  -- prices back when another quotation's acceptance is withdrawn
  ('COPTB', '07', 'C',
   'SELECT MAX(a.TA003) FROM COPTA a JOIN COPTB b ON b.TB001 = a.TA001 AND b.TB002 = a.TA002
   WHERE a.TA004 = ?1 AND b.TB004 = ?2 AND b.TB008 = ?3 AND a.TA007 = ?4 AND b.TB016 = ?5 AND a.TA016 = ''Y''
   HAVING MAX(a.TA003) IS NOT NULL',
   'ROW'),
  -- PCCMH 02 [.., filler]: the price-control price row of the keys, the quotation date that set it sixth
  ('PCCMH', '02', 'C',
   'SELECT MH001, MH002, MH003, MH004, MH017, MH009 FROM PCCMH
   WHERE MH001 = ?1 AND MH002 = ?2 AND MH003 = ?3 AND MH004 = ?4 AND MH017 = ?5 AND MH023 = ?6',
   'ROW'),
  -- PCCMI 01 [.., filler]: the price-control price's quantity breaks exist
  ('PCCMI', '01', 'C',
   'SELECT MI005 FROM PCCMI
   WHERE MI001 = ?1 AND MI002 = ?2 AND MI003 = ?3 AND MI004 = ?4 AND MI009 = ?5 AND MI015 = ?6 LIMIT 1',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '101831', '此報價單已被訂單 %s 引用，不可取消客戶確認！'),
  ('E', '101946', '報價單未輸入客戶代號，無法更新客戶核價資料！%s'),
  ('E', '900345', '報價單 %s 的客戶核價未能更新，價格資料均未變更，客戶確認已還原：%s');

-- ---- Quantity breaks and the copy ----
-- A quotation being duplicated must exist: the number's key check COPTA 01
-- [type, number] above answers its keys.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- ADMMQ 02 [program, type]: the document types whose documents go to the e-form sign-off, the form at 1. The
  -- test bed keeps no sign-off settings of its own: of the quotation's types only 2173 is signed off, and no
  -- other program's type is answered
  ('ADMMQ', '02', 'C',
   'SELECT ''VORI05-2173'' WHERE ?1 = ''VORI05'' AND ?2 = ''2173''',
   'ROW');
-- INVMB 16 [item, date, date] (sales-seed.sql) tells the copy which lines
-- carry items outside their validity period on the new quotation's date.

-- The pick of the copy's source: every quotation, type and number first
-- (the wizard takes both), its date and customer.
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
-- (three items to pick at once).
INSERT INTO COPMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB017, MB007, MB008, MB009)
VALUES ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A002', 'BOX', 'NTD', '20240101', 'N', 120, '20240101');
-- F3's quotation history: C001 was quoted A001 in USD on 2024-02-01 (3.2 a
-- box), unconfirmed.
INSERT INTO COPTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004, TA005, TA007, TA019, TA022) VALUES
  ('DEMO', 'DEMO', '20240201', 1, '2101', 'QP001', '20240201', 'C001', 'S001', 'USD', 'N', '2');
INSERT INTO COPTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB007, TB008, TB009, TB010)
VALUES ('DEMO', 'DEMO', '20240201', 1, '2101', 'QP001', '0001', 'A001', 1, 'BOX', 3.2, 3.2);

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('W', '100010', '此單價的幣別與本單不同，是否繼續？');

-- ---- Inquiry commands ----
