-- Program VORI09, the sales return: its rights, tables, keys, confirm-code
-- fields (which the transaction manager reads), the views its header and
-- lines are read through (VORI09-views.sql), the checks and messages of the
-- window's set-up and a document type of its own. Each group of the
-- return's rules adds its rows below its heading at the end.

INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'VORI09', 'VORI09,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');

-- The gift-certificate ranges nest under a line as "qryFoot", the serial
-- ranges as "qryFoot2".
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('VORI09', 'M11_TABLE', 'COPTI'),
  ('VORI09', 'M11_KEY', 'TI001,TI002'),
  ('VORI09', 'D11_TABLE', 'COPTJ'),
  ('VORI09', 'D11_KEY', 'TJ001,TJ002,TJ003'),
  ('VORI09', 'F11_TABLE', 'COPTV'),
  ('VORI09', 'F11_KEY', 'TV001,TV002,TV003,TV004'),
  ('VORI09', 'F12_TABLE', 'COPTZ'),
  ('VORI09', 'F12_KEY', 'TZ001,TZ002,TZ003,TZ004'),
  ('VORI09', 'M11_CFM_CODE', 'TI019'),
  ('VORI09', 'D11_CFM_CODE', 'TJ021'),
  ('VORI09', 'M11_VIEW', 'VORI09_COPTI'),
  ('VORI09', 'D11_VIEW', 'VORI09_COPTJ');

-- A multi-party-trade return (kind "29"), the one kind whose flow code is
-- entered (the window's SetTI042); 2401 of master-seed.sql is the plain
-- return.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2901', '多角貿易銷退', '29', '1');

-- The window's set-up reads the company's e-invoice setting (its row of
-- EINMA) and the platform and retail parameters, which a company keeps as
-- server parameters (none here: the e-invoice checks stay off and the
-- retail setting empty until a company has its EINMA row, QXRIN001 or
-- PSMMA009).
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- EINMA 01 [company]: at 1 "Y" where the company sends its e-invoices through the platform (SetEnviroment's F_EINMA002)
  ('EINMA', '01', 'C',
   'SELECT MA001, MA002
   FROM EINMA WHERE MA001 = ?1',
   'ROW'),
  -- QXRIN 01 [""]: at 0 the e-invoice setting (SetEnviroment's FQXRIN001)
  ('QXRIN', '01', 'C',
   'SELECT VALUE
   FROM SRV_PARAMETER WHERE NAME = ''QXRIN001'' AND ?1 = '''' ORDER BY COMPANY_ID LIMIT 1',
   'ROW'),
  -- PSMMA 01 [""]: at 8 the retail setting the return's rules read (Initialize's FPSMMA009)
  ('PSMMA', '01', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', VALUE
   FROM SRV_PARAMETER WHERE NAME = ''PSMMA009'' AND ?1 = '''' ORDER BY COMPANY_ID LIMIT 1',
   'ROW'),
  -- EINMD 06 [program, type, number]: an allowance detail row of the document (chkTI061Click)
  ('EINMD', '06', 'C',
   'SELECT MD001
   FROM EINMD WHERE MD002 = ?1 AND MD013 = ?2 AND MD014 = ?3 ORDER BY MD001 LIMIT 1',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- the seller-issued allowance box cleared on a return with allowance rows
  ('C', '102548', '此銷退單已有折讓單資料，取消賣方開立折讓單將刪除折讓單資料，是否繼續？%s'),
  -- a customs clearance mode of the tobacco and alcohol kinds chosen
  ('E', '100842', '通關方式只可選擇 1.非經海關 或 2.經海關！%s');

-- ---- Header rules, tax and totals ----
-- Document types of returns (nature "24"): 2402 numbered by hand, confirmed
-- and printed right after its save, its prices holding their tax, its
-- projects controlled, settled directly (so no attribution period) and its
-- lots numbered by their expiry date with three digits; 2403 numbered, its
-- projects controlled, prices without tax.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004, MQ010, MQ011, MQ044, MQ070,
                   MQ015, MQ016, MQ088, MQ094, MQ095, MQ006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2402', '手動編號銷退', '24', '4', 'Y', 'Y', 'Y', 'Y', 'N', 'Y', 'Y', '1', '3', 2),
  ('DEMO', 'DEMO', '20240101', 1, '2403', '專案管制銷退', '24', '1', 'N', 'N', 'Y', 'N', 'N', 'N', 'N', 'N', '', 1);

-- Customers of returns: RC01 a branch whose head office RC02 gives its
-- invoice data and collects (MA108, MA105), its own collector S002, lots
-- chosen by way "2", e-invoices through value-added centre VAC01 to its
-- e-invoice address, the seller issuing the allowance; RC03 closed down on
-- 2024-03-10; RC04 of the special-VAT invoice kind "A" in USD, tax type
-- "1"; RC05 a branch invoiced through a head office that does not exist.
INSERT INTO COPMA (COMPANY, CREATOR, CREATE_DATE, FLAG, DataGroup, MA001, MA002, MA003, MA005, MA008, MA010, MA014,
                   MA015, MA016, MA027, MA038, MA048, MA064, MA065, MA083, MA087, MA098, MA099, MA103, MA104, MA105,
                   MA106, MA107, MA108, MA109, MA110, MA111, MA113, MA126, MA149, MA155, MA156, MA157, MA158) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'G02', 'RC01', '退貨分店', '退貨分店有限公司', '張小姐', '', '12345675', 'NTD', 'D02',
   'S001', '台中市西屯路1號', '2', '3', '台中市西屯路2號', 'RC02', 'P02', '2', '倉管部', '王先生', 'Y', '3', 'Y',
   'Y', 0.95, 'Y', '1', 'Y', 'Y', 'rc01-einv@example.com', 'S002', '2', 'Y', 'Y', 'VAC01', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'RC02', '退貨總店', '退貨總店股份有限公司', '', '', '04595257', 'NTD', 'D01',
   'S001', '', '2', '1', '', '', 'P01', '', '', '', 'N', '2', 'N', 'N', 1, 'N', '', 'N', 'N', '', 'S002', '', '', 'N',
   '', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'RC03', '歇業客戶', '歇業客戶有限公司', '', '20240310', '', 'NTD', 'D01',
   'S001', '', '2', '1', '', '', 'P01', '', '', '', 'N', '2', 'N', 'N', 1, 'N', '', 'N', 'N', '', '', '', '', 'N', '',
   'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'RC04', '增值稅客戶', '增值稅客戶有限公司', '', '', '', 'USD', 'D02', 'S002',
   '', '1', '1', '', '', 'P01', '', '', '', 'N', 'A', 'N', 'N', 1, 'N', '', 'N', 'N', '', '', '', '', 'N', '', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'RC05', '無總店分店', '無總店分店有限公司', '', '', '12345675', 'NTD', 'D01',
   'S001', '', '2', '1', '', 'RC99', 'P01', '', '', '', 'N', '2', 'N', 'N', 1, 'Y', '', 'N', 'N', '', '', '', '', 'N',
   '', 'N');

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- CMSMQ 52 [type, nature, nature, '1', user]: the sales area's document-type check with what a return reads
  -- besides (the order's positions as they were): name 1, nature 2, numbering 3, a setting 6, confirm 11 and
  -- print 12 after save, order check 15, direct settlement 16, item input 18, settings 21, 23, project
  -- control 24, prices with tax 27, setting 28, automatic lots 29 with their serial digits 30, foreign 31
  ('CMSMQ', '52', 'C',
   'SELECT
   MQ002, MQ003, MQ004, '''', '''', MQ006, '''', '''', '''', '''', MQ010, MQ011, '''', '''', MQ015, MQ016, '''',
   MQ024, '''', '''', MQ040, '''', MQ043, MQ044, '''', '''', MQ070, MQ088, MQ094, MQ095, MQ069
   FROM CMSMQ WHERE MQ001 = ?1 AND MQ003 IN (?2, ?3)',
   'ROW'),
  -- COPMA 02 [customer]: what a return takes from its customer (the closing date at 38, as the order reads it):
  -- short 1 and full name 2, department 3, salesperson 4, currency 5, invoice kind 6, tax type 7, business
  -- number 8, pick-up addresses 11, 12, contact 16, payment terms 22, transport 23, collector 35, tax method 37,
  -- head office 41 which invoices 42 and bills 45, pick-up department 49 and person 50, data group 60, lot
  -- choice 62, acceptance by the head office 63, e-invoice format 67, rounding 68, 69, discount default 73 and
  -- rate 74, value-added centre 75 and its use 76, e-invoice mail 77, seller's allowance 78, item numbers 79
  ('COPMA', '02', 'C',
   'SELECT MA002, MA003, MA015, MA016, MA014, MA104, MA038, MA010, '''', '''', MA027, MA064, '''', '''', '''', MA005,
   '''', '''', '''', '''', '''', MA083, MA048, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   MA126, '''', MA087, MA008, '''', '''', MA065, MA108, '''', '''', MA105, '''', '''', '''', MA098, MA099, '''',
   '''', '''', '''', '''', '''', '''', '''', '''', IFNULL(DataGroup, ''''), '''', MA149, MA150, '''', '''', '''',
   MA109, MA110, MA111, '''', '''', '''', MA106, MA107, MA157, MA155, MA113, MA156, MA158
   FROM COPMA WHERE MA001 = ?1',
   'ROW'),
  -- COPMA 03 [head-office customer]: full name 2, collector 11, invoice data 13 to 15, postal code 20, e-mail 29,
  -- notification method 30 and e-invoice mail 31
  ('COPMA', '03', 'C',
   'SELECT
   '''', MA003, '''', '''', '''', '''', '''', '''', '''', '''', MA126, '''', MA010, MA025, MA026, '''', '''',
   '''', '''', MA079, '''', '''', '''', '''', '''', '''', '''', '''', MA009, MA112, MA113
   FROM COPMA WHERE MA001 = ?1',
   'ROW'),
  -- COPTI 01 [type, number, '']: the return, when one of that type and number is stored (the number's key check)
  ('COPTI', '01', 'C',
   'SELECT TI001, TI002
   FROM COPTI WHERE TI001 = ?1 AND TI002 = ?2',
   'ROW'),
  -- CMSMV 04 [employee]: at 5 the employee's name
  ('CMSMV', '04', 'C',
   'SELECT '''', '''', '''', '''', MK002
   FROM CMSMK WHERE MK001 = ?1',
   'ROW'),
  -- MTPMA 02 [flow]: the flow's name 1 and at 10 the database it belongs to
  ('MTPMA', '02', 'C',
   'SELECT
   MA003, '''', '''', '''', '''', '''', '''', '''', '''', MA012
   FROM MTPMA WHERE MA001 = ?1 ORDER BY MA002 LIMIT 1',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- the document type changed to one of another project control while the return has lines
  ('E', 'A00063', '已有單身資料，不可變更為專案代號控管不同的單別！%s'),
  -- the customer closed down on or before the document date
  ('W', '100101', '客戶已於 %s 歇業，是否繼續？'),
  -- an invoice number of ten characters that is not two capital letters and eight digits
  ('E', '100068', '發票號碼格式錯誤，須為兩碼英文字母加八碼數字！%s'),
  -- an invoice number of another length than ten
  ('E', '100044', '發票號碼長度須為十碼！%s'),
  -- a negative tax rate
  ('E', '100012', '%s 不可小於零！'),
  -- an invalid declaration month
  ('E', '100002', '年月格式錯誤，請重新輸入！%s'),
  -- an attribution period on a document type that settles directly
  ('E', '103018', '直接結帳的單別不可輸入歸屬期數！%s'),
  -- an attribution period above 99
  ('E', '102180', '輸入值須介於 %s 與 %s 之間！');

-- ---- Line item, unit, price and returned quantity ----

-- The checks of a return line's item, unit, price and quantity. The item
-- row (INVMB 03, and 37 and 42 of the later databases, which answer alike)
-- keeps the order's packing values at 7, 16 to 19, 26 and 30 to 34, and
-- answers what the return line reads beside them; INVMB 29, COPMA 02, COPVU
-- 01 and COPVX 01 keep the order's values as well.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- INVMB 03 [item]: name 1, model 2, lot control 3, shelf life 4 and re-inspection period 5 in the period
  -- unit 52, name changeable 6, unit 7, warehouse 8, small unit 9, price control 22 and its floor ratio 23, package
  -- unit 27, fixed weight 28, acceptance control 42, attributes 45 to 48, tax kind 53, temperature zone 54
  ('INVMB', '03', 'C',
   'SELECT MB002, MB003, MB022, MB198, MB199, MB019, MB004, MB017, MB005, '''', '''', '''', '''', '''', '''', MB071,
   MB072, MB073, MB074, '''', '''', MB049, MB050, '''', '''', MB090, MB090, MB091, '''', MB075, MB076, MB077, MB078,
   MB079, '''', MB122, MB123, MB124, '''', '''', '''', MB160, '''', '''', MB092, MB197, MB174, MB175, '''', '''',
   '''', MB164, MB163, MB660
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
  -- INVMB 37 [item]: the same, for a database from HXDB15.0.0030
  ('INVMB', '37', 'C',
   'SELECT MB002, MB003, MB022, MB198, MB199, MB019, MB004, MB017, MB005, '''', '''', '''', '''', '''', '''',
   MB071, MB072, MB073, MB074, '''', '''', MB049, MB050, '''', '''', MB090, MB090, MB091, '''', MB075, MB076,
   MB077, MB078, MB079, '''', '''', '''', '''', '''', '''', '''', MB160, '''', '''', MB092, MB197, MB174, MB175,
   '''', '''', '''', MB164, MB163, MB660
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
  -- INVMB 42 [item]: the same, for a database from HXDB16.0.0040
  ('INVMB', '42', 'C',
   'SELECT MB002, MB003, MB022, MB198, MB199, MB019, MB004, MB017, MB005, '''', '''', '''', '''', '''', '''',
   MB071, MB072, MB073, MB074, '''', '''', MB049, MB050, '''', '''', MB090, MB090, MB091, '''', MB075, MB076,
   MB077, MB078, MB079, '''', '''', '''', '''', '''', '''', '''', MB160, '''', '''', MB092, MB197, MB174, MB175,
   '''', '''', '''', MB164, MB163, MB660
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
  -- INVMB 29 [item]: a lot-managed item's acceptance control, shelf life and its unit, at 55 to 57 for the order
  -- and at 58 to 60 for the return line
  ('INVMB', '29', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', MB160,
   MB161, MB162, MB160, MB161, MB162
   FROM INVMB WHERE MB001 = ?1 AND MB022 IN (''Y'', ''T'', ''W'')',
   'ROW'),
  -- INVMD 01 [item, unit]: found when the item has a factor for the unit
  ('INVMD', '01', 'C',
   'SELECT MD003, MD004
   FROM INVMD WHERE MD001 = ?1 AND MD002 = ?2',
   'ROW'),
  -- CMSMC 12 [warehouse]: its name 1 and whether it keeps storage locations 9
  ('CMSMC', '12', 'C',
   'SELECT MC002, '''', '''', '''', '''', '''', '''', '''', MC030
   FROM CMSMC WHERE MC001 = ?1',
   'ROW'),
  -- INVMC 04 [item, warehouse]: the item's storage position 1 and default location 13 in the warehouse
  ('INVMC', '04', 'C',
   'SELECT MC015, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', MC027
   FROM INVMC WHERE MC001 = ?1 AND MC002 = ?2',
   'ROW'),
  -- INVME 03 [item, lot]: the lot, its expiry date 2, re-inspection date 4, closed code 5, manufacture date 6
  ('INVME', '03', 'C',
   'SELECT ME002, ME004, '''', ME005, ME006, ME003
   FROM INVME WHERE ME001 = ?1 AND ME002 = ?2',
   'ROW'),
  -- INVME 05 [item, lowest, highest, length]: at 1 the item's highest lot of that length in the range, empty
  -- when the item has none yet
  ('INVME', '05', 'C',
   'SELECT IFNULL(MAX(ME002), '''')
   FROM INVME WHERE ME001 = ?1 AND ME002 BETWEEN ?2 AND ?3 AND length(ME002) = CAST(?4 AS INTEGER)',
   'ROW'),
  -- COPTH 18 [type, number, line]: the delivery line's item at 1
  ('COPTH', '18', 'C',
   'SELECT TH004
   FROM COPTH WHERE TH001 = ?1 AND TH002 = ?2 AND TH003 = ?3',
   'ROW'),
  -- COPTD 02 [type, number, line]: the order line's delivered quantity 2 in its unit 4
  ('COPTD', '02', 'C',
   'SELECT TD004, TD009, '''', TD010, TD033, TD036
   FROM COPTD WHERE TD001 = ?1 AND TD002 = ?2 AND TD003 = ?3',
   'ROW'),
  -- COPMA 02 [customer]: its closing date 38, lot selection 62 and head office's acceptance 63 are in the
  -- header rules' layout above
  -- COPVU 01 [customer, item]: control, shelf life and its unit at 1 to 3 for the order and at 4 to 6 for the
  -- return line
  ('COPVU', '01', 'C',
   'SELECT VU003, VU004, VU005, VU003, VU004, VU005
   FROM COPVU WHERE VU001 = ?1 AND VU002 = ?2',
   'ROW'),
  -- COPVX 01 [type, number]: the order's commission rows; at 4 the basis they were worked out on, at 6 the rate
  ('COPVX', '01', 'C',
   'SELECT VX001, VX002, VX003, VX005, '''', VX004
   FROM COPVX WHERE VX001 = ?1 AND VX002 = ?2 ORDER BY VX003 LIMIT 1',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- more returned against an order line than it delivered
  ('E', '100016', '銷退數量已超過訂單已交數量！%s'),
  -- a line with serial ranges made a line without quantities
  ('C', '102633', '此單身已有產品序號資料，類型改為「2」將刪除產品序號資料，是否繼續？%s'),
  -- a lot typed that the lot master does not hold yet
  ('W', 'A00011', '此批號尚未建立，將以新批號入庫，是否繼續？%s'),
  -- a lot typed that is closed
  ('W', 'A00012', '此批號已結案，是否繼續？%s'),
  -- an amount below the floor of the customer's price
  ('W', '100118', '金額低於客戶售價下限，是否繼續？%s');

-- Items a return line reaches its lot, shelf-life and acceptance rules
-- with (prices of one stock unit in NTD, without tax):
--   R001 lot-managed ("Y"), 30 days of shelf life and 10 of re-inspection,
--        accepted for 90 days, serials "RS" of 4 digits, chilled (zone 2),
--        price-controlled (not below 80 %), kept in W05 at L01;
--   R002 lot-dated only ("W"), no shelf life, re-inspected after a month,
--        no acceptance control;
--   R003 of fixed weight, packed in BAG, a unit it has no factor for (the
--        server cannot count its packages).
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB017, MB019, MB022, MB047,
                   MB049, MB050, MB160, MB161, MB162, MB163, MB092, MB197, MB174, MB175, MB660, MB198, MB199,
                   MB164, MB090, MB091) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'R001', '批號品', '冷藏', 'PCS', 'W05', 'Y', 'Y', 40, 'Y', 0.2, 'Y', 90, '1', '1',
   'Y', 'N', 'RS', '4', '2', 30, 10, '1', '', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'R002', '日期品', '', 'PCS', 'W02', 'Y', 'W', 20, 'N', 0, 'N', 0, '1', '1', '', '',
   '', '', '1', 0, 1, '2', '', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'R003', '無換算包裝品', '', 'KG', 'W02', 'Y', 'N', 30, 'N', 0, 'N', 0, '1', '1', '',
   '', '', '', '1', 0, 0, '1', 'BAG', 'Y');

-- W05 keeps storage locations: R001 has its default location there, A001
-- none (the line is given the placeholder).
INSERT INTO CMSMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC003, MC004, MC005, MC030) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'W05', '儲位倉', '01', 'N', 'N', 'Y');
INSERT INTO INVMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC007, MC015, MC027) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'R001', 'W05', 20, '冷藏區A', 'L01'),
  ('DEMO', 'DEMO', '20240101', 1, 'A001', 'W05', 0, '一般區', '');
-- R001's default location is one of W05's locations: the location rule
-- checks it as it checks a typed one.
INSERT INTO CMSPC (COMPANY, CREATOR, CREATE_DATE, FLAG, PC001, PC002, PC003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'W05', 'L01', '冷藏區A');

-- R001's lots: L-OLD with its dates, L-SHUT closed; the automatic lots of
-- three digits of 2024-03-20 up to 007 and the whole day of 2024-03-21.
INSERT INTO INVME (COMPANY, CREATOR, CREATE_DATE, FLAG, ME001, ME002, ME003, ME004, ME005, ME006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'R001', 'L-OLD', '20240101', '20240630', '20240301', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'R001', 'L-SHUT', '20231201', '20240531', '20240201', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'R001', '20240320007', '20240320', '20240418', '20240329', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'R001', '20240321999', '20240321', '20240419', '20240330', 'N');

-- C006 takes the acceptance settings of its head office C005, which accepts
-- R001 for 2 months; C001 accepts A004 for 90 days (sales-seed.sql). The
-- customer rule brings C006's "Y" into the header, so the line rules read
-- the head office's row, whose own "Y" sends them on to its settings.
UPDATE COPMA SET MA150 = 'Y' WHERE MA001 IN ('C005', 'C006');
INSERT INTO COPVU (COMPANY, CREATOR, CREATE_DATE, FLAG, VU001, VU002, VU003, VU004, VU005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C005', 'R001', 'Y', 2, '2');

-- C001's own numbers: CR-001 of R001 valid from 2024 on, CR-LATE only from
-- April 2024, CR-END until the return's date 2024-03-20, and CA-001B, a
-- second number of A001 beside CA-001 (the item it gives keeps it), and
-- CA-006 of the item A006 no longer sold.
INSERT INTO COPMG (COMPANY, CREATOR, CREATE_DATE, FLAG, MG001, MG002, MG003, MG004, MG005, MG006, MG007) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'CA-001B', '客戶標準品乙', '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A006', 'CA-006', '客戶停售品', '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'R001', 'CR-001', '客戶批號品', '', '20240101', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'R002', 'CR-LATE', '', '', '20240401', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A002', 'CR-END', '', '', '', '20240320');

-- C001's price of A001 in DZ, a unit A001 has no factor for: the price
-- comes, the unit check refuses the unit.
INSERT INTO COPMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB017, MB008) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'DZ', 'NTD', '20240101', 60);

-- C001's confirmed order 2201-R240301: line 0001 delivered all its 5 BOX of
-- A001 at 100, without discount; no more may come back against it.
INSERT INTO COPTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC039, TC004, TC008, TC027, TC070) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2201', 'R240301', '20240101', 'C001', 'NTD', 'Y', 'N');
INSERT INTO COPTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD005, TD006, TD007, TD008,
                   TD009, TD010, TD011, TD012, TD026, TD021) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2201', 'R240301', '0001', 'A001', '標準品', '10x10', 'W01', 5, 5, 'BOX', 100, 500,
   1, 'Y');

-- ---- Other line fields, shelf-life dates and field states ----

-- Items of the shelf-life rules (lot control "Y"):
--   RO01 lasts 12 months with a re-inspection after 6 and is sold with an
--        acceptance period of 3 days: the month-end expiry dates, the
--        acceptance control and the acceptance date;
--   RO02 lasts 30 days with a re-inspection after 10: the expiry date 29
--        days after the manufacture date;
--   RO03 lasts no time at all: made and expiring on one day;
--   RO04 keeps no lots and no acceptance period: its dates stay locked.
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB017, MB019, MB022, MB047,
                   MB160, MB161, MB162, MB163, MB198, MB199, MB164) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'RO01', '效期品', '', 'PCS', 'W01', 'Y', 'Y', 10, 'Y', 3, '1', '1', 12, 6, '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'RO02', '短效期品', '', 'PCS', 'W01', 'Y', 'Y', 10, 'Y', 0, '1', '1', 30, 10, '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'RO03', '即期品', '', 'PCS', 'W01', 'Y', 'Y', 10, 'Y', 0, '1', '1', 0, 0, '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'RO04', '無批號品', '', 'PCS', 'W01', 'Y', 'N', 10, 'N', 0, '1', '1', 0, 0, '1');

-- Customers of the acceptance control: RA01 refuses a lot that expires
-- before it accepts it and has turned RO01's acceptance period off for
-- itself; RA02, a branch of RA01, is only warned.
INSERT INTO COPMA (COMPANY, CREATOR, CREATE_DATE, FLAG, DataGroup, MA001, MA002, MA003, MA014, MA015, MA016, MA038,
                   MA065, MA083, MA149, MA150) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'RA01', '允收客戶', '允收管制示範客戶', 'NTD', 'D01', 'S001', '2', '', 'P01',
   '3', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'RA02', '允收分店', '允收管制示範分店', 'NTD', 'D01', 'S001', '2', 'RA01',
   'P01', '2', 'N');
INSERT INTO COPVU (COMPANY, CREATOR, CREATE_DATE, FLAG, VU001, VU002, VU003, VU004, VU005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'RA01', 'RO01', 'N', 0, '1');

-- A storage location of W05, the warehouse kept by locations (the location
-- rule), a process of the project PJ01 (the process rule) and a return
-- reason (the reason rule).
INSERT INTO CMSPC (COMPANY, CREATOR, CREATE_DATE, FLAG, PC001, PC002, PC003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'W05', 'L-01', '一號儲位');
INSERT INTO PCSME (COMPANY, CREATOR, CREATE_DATE, FLAG, ME001, ME002, ME003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'PJ01', '0010', '組裝');
INSERT INTO QMSMH (COMPANY, CREATOR, CREATE_DATE, FLAG, MH001, MH002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'R01', '品質不良');

-- The registered invoice numbers of the line invoice rule: two-copy
-- invoices AB00000001 to AB00009999, and the special kind's CD00000001 to
-- CD00000099.
INSERT INTO TAXMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'T01', '2', 'AB00000001', 'AB00009999', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'T02', '2', 'CD00000001', 'CD00000099', 'Y'),
  -- the range of the invoice AB12345678 of C001's delivery 2301-20240310001, which a return line linked to
  -- the delivery takes
  ('DEMO', 'DEMO', '20240101', 1, 'T03', '2', 'AB12345600', 'AB12345699', 'N');

-- The first line of return 2401-20240399999 is handed on to a later
-- document: the line's lock on scroll.
INSERT INTO COPUW (COMPANY, CREATOR, CREATE_DATE, FLAG, UW001, UW002, UW003, UW004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2401', '20240399999', '0001', '2501-20240400001');

-- The checks of the line's other fields, dates and states. INVMB 03 and 29,
-- COPVU 01 and COPMA 02 answer the order's positions as before and the
-- return's beside them.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTD 02: the order line's delivered packages 5 in its package unit 6, in the layout above
  -- CMSPC 03 [warehouse, location]: the location's name 1 (storage location)
  ('CMSPC', '03', 'C',
   'SELECT PC003
   FROM CMSPC WHERE PC001 = ?1 AND PC002 = ?2',
   'ROW'),
  -- PCSME 04 [project, process]: the process's name 2 (process)
  ('PCSME', '04', 'C',
   'SELECT '''', ME003
   FROM PCSME WHERE ME001 = ?1 AND ME002 = ?2',
   'ROW'),
  -- QMSMH 01 [reason]: its description 1 (return reason)
  ('QMSMH', '01', 'C',
   'SELECT MH002
   FROM QMSMH WHERE MH001 = ?1',
   'ROW'),
  -- TAXMB 06 ["f"]: 1 the number of registered invoice ranges (line invoice number)
  ('TAXMB', '06', 'C',
   'SELECT COUNT(*)
   FROM TAXMB WHERE ?1 <> ''''',
   'ROW'),
  -- TAXMB 11 [invoice kind, "", number]: the range holding the number, 3 its special kind (line invoice number)
  ('TAXMB', '11', 'C',
   'SELECT MB001, MB002, MB005
   FROM TAXMB WHERE MB002 = ?1 AND ?2 = '''' AND length(?3) = length(MB003) AND substr(?3, 1, 2) = substr(MB003, 1, 2)
   AND ?3 BETWEEN MB003 AND MB004 ORDER BY MB001 LIMIT 1',
   'ROW'),
  -- COPUW 01 [type, number, line]: found when the return line is handed on (line lock on scroll)
  ('COPUW', '01', 'C',
   'SELECT UW004
   FROM COPUW WHERE UW001 = ?1 AND UW002 = ?2 AND UW003 = ?3',
   'ROW');
-- The other line fields read INVMB 03 (shelf life 4 and re-inspection period 5 in the unit 52, tax type 53),
-- INVMB 29 (the return's acceptance at 58 to 60), COPVU 01 (the return's at 4 to 6) and COPMA 02 (acceptance
-- control 62, the head office's settings 63) in the layouts above, one layout a check for every group.


INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- more packages returned than the linked order line delivered
  ('E', '100398', '銷退包裝數量不可大於訂單已交包裝數量！%s'),
  -- a small picking quantity of one large picking unit or more
  ('E', '102100', '撿貨小數量已達一個撿貨大單位，請改輸入撿貨大數量！%s'),
  -- a negative CRM deduction quantity
  ('E', '100012', '%s 不可小於零！'),
  -- a CRM deduction above what the delivery line allows
  ('E', '101551', '序號 %s 的CRM扣抵量大於銷貨單的可扣抵量！'),
  -- a line invoice number of ten characters but not two capitals and eight digits
  ('E', '100068', '發票號碼須為兩碼大寫英文字母加八碼數字！%s'),
  -- a line invoice number not ten characters long
  ('E', '100044', '發票號碼須為十碼！%s'),
  -- a line invoice date after the declaration month
  ('W', '100133', '發票日期大於申報年月，是否繼續？%s'),
  -- a lot expiring before the customer accepts it, customer warned
  ('W', '101475', '有效日期早於允收日期，是否繼續？%s'),
  -- a lot expiring before the customer accepts it, customer refuses
  ('E', '101848', '有效日期早於允收日期，不可輸入！%s');

-- ---- Links to the delivery and order lines, line save check ----

-- The delivery lines a return line names (TJ015, TJ016, TJ017) answer in
-- one layout, whichever version of the check the database asks for: item
-- 1, name 2, model 3, warehouse 4, quantity 5, unit 6, price 7, the
-- order line it delivered 9 to 11, lot 12, the delivery's invoice number
-- 13, small unit 14, project 15, customer item 16, discount rate 17, the
-- item's lot management 18, package unit 21, fixed weight 22, invoice date
-- 34, quantity type 36, CRM deductible 40 with its quantity 41 and unit 42,
-- type-D invoice 46, promotion type 49 and attribute 50 (a delivery line
-- carries none: a new line's), acceptance control 52, exchange rate 57,
-- remark 58, the item's tax type 59. Only a confirmed delivery of the
-- return's customer in its currency is found.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTH 08 [type, number, line, customer, currency, invoice kind, tax type, flow]: a multi-party-trade
  -- return's delivery line (the delivery link)
  ('COPTH', '08', 'C',
   'SELECT h.TH004, h.TH005, h.TH006, h.TH007, h.TH008, h.TH009, h.TH012, '''', h.TH014, h.TH015, h.TH016, h.TH017,
   g.TG014, h.TH010, h.TH021, h.TH019, h.TH025, IFNULL(m.MB022, ''''), '''', '''', h.TH063,
   IFNULL(m.MB091, ''''), '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', g.TG021, '''',
   h.TH031, '''', '''', '''', CASE WHEN h.TH083 > 0 THEN ''Y'' ELSE ''N'' END, h.TH083, h.TH084, '''', '''',
   '''', ''N'', '''', '''', ''3'', ''0'', '''', IFNULL(m.MB160, ''''), '''', '''', '''', '''', g.TG012, h.TH018,
   IFNULL(m.MB163, ''''), ''''
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 LEFT JOIN INVMB m ON m.MB001 = h.TH004
   WHERE h.TH001 = ?1 AND h.TH002 = ?2 AND h.TH003 = ?3 AND g.TG004 = ?4 AND g.TG007 = ?5 AND g.TG023 = ''Y''',
   'ROW'),
  -- COPTH 43 [type, number, line, customer, currency, invoice kind, tax type, tax inclusive, period, period]:
  -- the delivery line from HXDB15.0.0020 (the delivery link)
  ('COPTH', '43', 'C',
   'SELECT h.TH004, h.TH005, h.TH006, h.TH007, h.TH008, h.TH009, h.TH012, '''', h.TH014, h.TH015, h.TH016, h.TH017,
   g.TG014, h.TH010, h.TH021, h.TH019, h.TH025, IFNULL(m.MB022, ''''), '''', '''', h.TH063,
   IFNULL(m.MB091, ''''), '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', g.TG021, '''',
   h.TH031, '''', '''', '''', CASE WHEN h.TH083 > 0 THEN ''Y'' ELSE ''N'' END, h.TH083, h.TH084, '''', '''',
   '''', ''N'', '''', '''', ''3'', ''0'', '''', IFNULL(m.MB160, ''''), '''', '''', '''', '''', g.TG012, h.TH018,
   IFNULL(m.MB163, ''''), ''''
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 LEFT JOIN INVMB m ON m.MB001 = h.TH004
   WHERE h.TH001 = ?1 AND h.TH002 = ?2 AND h.TH003 = ?3 AND g.TG004 = ?4 AND g.TG007 = ?5 AND g.TG023 = ''Y''',
   'ROW'),
  -- COPTH 22 [type, number, line, customer, currency, invoice kind, tax type, tax inclusive]: the delivery line
  -- before HXDB15.0.0020 (the delivery link)
  ('COPTH', '22', 'C',
   'SELECT h.TH004, h.TH005, h.TH006, h.TH007, h.TH008, h.TH009, h.TH012, '''', h.TH014, h.TH015, h.TH016, h.TH017,
   g.TG014, h.TH010, h.TH021, h.TH019, h.TH025, IFNULL(m.MB022, ''''), '''', '''', h.TH063,
   IFNULL(m.MB091, ''''), '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', g.TG021, '''',
   h.TH031, '''', '''', '''', CASE WHEN h.TH083 > 0 THEN ''Y'' ELSE ''N'' END, h.TH083, h.TH084, '''', '''',
   '''', ''N'', '''', '''', ''3'', ''0'', '''', IFNULL(m.MB160, ''''), '''', '''', '''', '''', g.TG012, h.TH018,
   IFNULL(m.MB163, ''''), ''''
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 LEFT JOIN INVMB m ON m.MB001 = h.TH004
   WHERE h.TH001 = ?1 AND h.TH002 = ?2 AND h.TH003 = ?3 AND g.TG004 = ?4 AND g.TG007 = ?5 AND g.TG023 = ''Y''',
   'ROW'),
  -- COPTH 17 [type, number, line, customer, currency, invoice kind, tax type]: what the delivery line delivered
  -- and what confirmed returns took of it (the tax reconciliation of the line save check): item 1, quantity 5,
  -- unit 6, untaxed amount 24 and tax 25 in the delivery's currency, returned quantity 28 in the delivery's
  -- unit, returned untaxed amount 30 and tax 31; for the whole-return check against the delivery lines also
  -- the packages 23, the gift quantity 35 in the delivery's unit and its packages 36, and what confirmed
  -- returns took of them: packages 29, gift quantity 37 in the item's stock unit, gift packages 38
  ('COPTH', '17', 'C',
   'SELECT h.TH004, '''', '''', '''', h.TH008, h.TH009, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', h.TH061, h.TH035, h.TH036, '''', '''', IFNULL(r.RT007, 0),
   IFNULL(x.RX035, 0), IFNULL(r.RT031, 0), IFNULL(r.RT032, 0), '''', '''', '''', h.TH024, h.TH062,
   IFNULL(x.RX047, 0), IFNULL(x.RX048, 0)
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002
   LEFT JOIN VORI09_RETURNED r ON r.RT001 = h.TH001 AND r.RT002 = h.TH002 AND r.RT003 = h.TH003
   LEFT JOIN VORI09_RETURNED_GIFTS x ON x.RX001 = h.TH001 AND x.RX002 = h.TH002 AND x.RX003 = h.TH003
   WHERE h.TH001 = ?1 AND h.TH002 = ?2 AND h.TH003 = ?3 AND g.TG004 = ?4 AND g.TG007 = ?5 AND g.TG023 = ''Y''',
   'ROW'),
  -- COPTJ 17 [type, number, line]: a stored return line that is not voided gives back goods of the delivery
  -- line (the unit price of the line that takes the rest)
  ('COPTJ', '17', 'C',
   'SELECT TJ001, TJ002, TJ003
   FROM COPTJ WHERE TJ015 = ?1 AND TJ016 = ?2 AND TJ017 = ?3 AND TJ021 <> ''V'' ORDER BY TJ001, TJ002, TJ003 LIMIT 1',
   'ROW'),
  -- COPTJ 04 [type, number, delivery type, number, line]: the lines this return holds stored of the delivery
  -- line, counted at 1; the amounts at 3 and 4 are 0, since the line save check takes this return's lines as
  -- the window holds them, the other unconfirmed returns' from their stored lines and the confirmed ones'
  -- from the delivery check, and none of them twice
  ('COPTJ', '04', 'C',
   'SELECT COUNT(*), '''', 0, 0
   FROM COPTJ WHERE TJ001 = ?1 AND TJ002 = ?2 AND TJ015 = ?3 AND TJ016 = ?4 AND TJ017 = ?5 HAVING COUNT(*) > 0',
   'ROW'),
  -- ACRTB 12 [type, number, line]: the receivable that billed the delivery line: its invoice number 1, date 2,
  -- type-D flag 3 and invoice kind 4 (the invoice of a delivery without one of its own)
  ('ACRTB', '12', 'C',
   'SELECT a.TA036, a.TA038, a.TA049, a.TA023
   FROM ACRTB b JOIN ACRTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002
   WHERE b.TB005 = ?1 AND b.TB006 = ?2 AND b.TB007 = ?3 ORDER BY b.TB001, b.TB002, b.TB003 LIMIT 1',
   'ROW'),
  -- COPTD 03 [type, number, line, customer, currency, tax type]: the order line; at 19 its discount rate (the
  -- order discount of a line linked to a delivery)
  ('COPTD', '03', 'C',
   'SELECT d.TD004, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', d.TD026
   FROM COPTD d JOIN COPTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002
   WHERE d.TD001 = ?1 AND d.TD002 = ?2 AND d.TD003 = ?3 AND c.TC004 = ?4 AND c.TC008 = ?5',
   'ROW'),
  -- CMSMQ 29 [type, nature, nature]: a document type of either nature (an order line's type: 22 or 27)
  ('CMSMQ', '29', 'C',
   'SELECT MQ001, MQ002, MQ003
   FROM CMSMQ WHERE MQ001 = ?1 AND MQ003 IN (?2, ?3)',
   'ROW'),
  -- The order lines a return line names (TJ018, TJ019, TJ020) answer in one layout, whichever version the
  -- database asks for: item 1, name 2, model 3, warehouse 4, quantity 6, unit 7, price 8, customer
  -- item 11, small unit 15, gift quantity 17, project 18, discount rate 19, the item's lot management 20,
  -- package unit 23, package quantity 25, gift package quantity 27, the order's pickup address 44, channel
  -- order line 45, acceptance control 52, item tax type 57. Only a confirmed order of the return's customer
  -- in its currency is found.
  -- COPTD 39 [type, number, line, customer, currency, tax type, tax inclusive]: before HXDB15.0.0020 (69 and
  -- 40, the later versions' sub-kinds, are made from it below)
  ('COPTD', '39', 'C',
   'SELECT d.TD004, d.TD005, d.TD006, d.TD007, '''', d.TD008, d.TD010, d.TD011, '''', '''', d.TD014, '''', '''',
   '''', d.TD023, '''', d.TD024, d.TD027, d.TD026, IFNULL(m.MB022, ''''), '''', '''', d.TD036, '''', d.TD032,
   '''', d.TD034, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   c.TC010, d.TD086, '''', '''', '''', '''', '''', '''', IFNULL(m.MB160, ''''), '''', '''', '''', '''', d.TD128
   FROM COPTD d JOIN COPTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002 LEFT JOIN INVMB m ON m.MB001 = d.TD004
   WHERE d.TD001 = ?1 AND d.TD002 = ?2 AND d.TD003 = ?3 AND c.TC004 = ?4 AND c.TC008 = ?5 AND c.TC027 = ''Y''
   AND d.TD021 <> ''V''',
   'ROW'),
  -- COPTC 41 [type, number]: the order; at 7 "Y" when it takes its deposit in instalments, which a return that
  -- settles directly may not meet
  ('COPTC', '41', 'C',
   'SELECT TC001, TC002, TC004, '''', '''', '''', TC070
   FROM COPTC WHERE TC001 = ?1 AND TC002 = ?2',
   'ROW');
-- COPTD 69 [the same, period, period] from HXDB15.0.0020 and COPTD 40 from
-- HXDB15.0.0030 answer as COPTD 39 does.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE)
  SELECT MAIN_KIND, later.SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE
  FROM SRV_CHECK, (SELECT '69' AS SUB_KIND UNION ALL SELECT '40') later
  WHERE MAIN_KIND = 'COPTD' AND SRV_CHECK.SUB_KIND = '39';

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTG 48 [type, number, invoice, type, number, invoice]: the invoice of the delivery (its own, or its
  -- receivable's) by that number: number 0 and date 1 of each row (the line's invoice date)
  ('COPTG', '48', 'Q',
   'SELECT TG014, TG021 FROM COPTG WHERE TG001 = ?1 AND TG002 = ?2 AND TG014 = ?3 AND TG014 <> ''''
   UNION ALL
   SELECT a.TA036, a.TA038 FROM ACRTB b JOIN ACRTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002
   WHERE b.TB005 = ?4 AND b.TB006 = ?5 AND a.TA036 = ?6 AND a.TA036 <> ''''',
   'ROWS');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- the line that returns the rest of a delivery line does not add up to the delivery's amount or tax
  ('C', '102632', '銷退金額或稅額與銷貨單不符，是否以銷貨單稅額調整本筆稅額？%s'),
  -- more than the delivery line still holds to be returned, in package units and in units
  ('E', '101027', '超過銷貨單可退數量！可退數量：%s，可退包裝數量：%s，可退贈/備品量：%s，可退贈/備品包裝量：%s'),
  ('E', '101031', '超過銷貨單可退數量！可退數量：%s，可退贈/備品量：%s'),
  -- the returned amount or tax would pass what the delivery line was sold for
  ('W', '100147', '銷退金額已超過銷貨單可退金額，是否繼續？%s'),
  -- the line's invoice date is not the delivery's invoice's
  ('E', '103283', '發票日期與銷貨單發票日期不符！%s'),
  -- an order line's type is no order type
  ('E', '100036', '單別性質不符！%s'),
  -- a return that settles directly names an order taking its deposit in instalments
  ('E', '103019', '訂單 %s：%s，不可直接結帳！'),
  ('R', '100101', '訂金分期付款');

-- C001's confirmed delivery 2301-20240310001 with the invoice AB12345678 of
-- 2024-03-10: line 0001 10 PCS of A001 at 10 (100 and 5 tax) with a gift of
-- 2, delivering the order line 2201-20240201901-0001, of which the saved
-- return below took 4 and 1 of the gift (6 and 1 left to return); line 0002
-- 5 PCS of the lot-managed DL01 without a lot. 2301-20240310002 has no
-- invoice of its own: its receivable AR-0001 billed it on CD87654321 of
-- 2024-03-12 (the receivable's invoice).
INSERT INTO COPTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG004, TG007, TG023, TG012, TG014,
                   TG021, TG016, TG017) VALUES
  ('DEMO', 'DEMO', '20240310', 1, '2301', '20240310001', '20240310', 'C001', 'NTD', 'Y', 1, 'AB12345678',
   '20240310', '2', '2'),
  ('DEMO', 'DEMO', '20240310', 1, '2301', '20240310002', '20240310', 'C001', 'NTD', 'Y', 1, '', '', '2', '2');
INSERT INTO COPTH (COMPANY, CREATOR, CREATE_DATE, FLAG, TH001, TH002, TH003, TH004, TH005, TH006, TH007, TH008,
                   TH009, TH012, TH013, TH014, TH015, TH016, TH020, TH024, TH031, TH035, TH036, TH037, TH038,
                   TH018) VALUES
  ('DEMO', 'DEMO', '20240310', 1, '2301', '20240310001', '0001', 'A001', '標準品', '10x10', 'W01', 10, 'PCS', 10,
   100, '2201', '20240201901', '0001', 'Y', 2, '1', 100, 5, 100, 5, '三月出貨'),
  ('DEMO', 'DEMO', '20240310', 1, '2301', '20240310001', '0002', 'DL01', '批號品', '', 'W01', 5, 'PCS', 20, 100,
   '', '', '', 'Y', 0, '1', 100, 5, 100, 5, ''),
  ('DEMO', 'DEMO', '20240310', 1, '2301', '20240310002', '0001', 'A001', '標準品', '10x10', 'W01', 4, 'PCS', 10,
   40, '', '', '', 'Y', 0, '1', 40, 2, 40, 2, '');
INSERT INTO ACRTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA023, TA036, TA038, TA049) VALUES
  ('DEMO', 'DEMO', '20240312', 1, '6101', 'AR-0001', '2', 'CD87654321', '20240312', 'N');
INSERT INTO ACRTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB005, TB006, TB007) VALUES
  ('DEMO', 'DEMO', '20240312', 1, '6101', 'AR-0001', '0001', '2301', '20240310002', '0001');

-- DL01: lot-managed, a shelf life of 6 months and a re-inspection after 3
-- (the lot dates of a return line that links a delivery line without a lot).
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB004, MB017, MB022, MB164, MB198, MB199,
                   MB660) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'DL01', '批號品', 'PCS', 'W01', 'Y', '2', 6, 3, '2');

-- C001's confirmed order 2201-20240201901: line 0001 8 PCS of A001 at 10
-- with a discount to 90 % and a gift of 1 (an order line a return line
-- links), of which the delivery line 2301-20240310001-0001 delivered 10 (a
-- return of the delivery line may take up to that against the order line);
-- 2201-20240201902 takes its deposit in instalments (refused on a return
-- that settles directly).
INSERT INTO COPTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC039, TC004, TC008, TC027, TC010, TC070)
  VALUES
  ('DEMO', 'DEMO', '20240201', 1, '2201', '20240201901', '20240201', 'C001', 'NTD', 'Y', '台北市信義路1號', 'N'),
  ('DEMO', 'DEMO', '20240201', 1, '2201', '20240201902', '20240201', 'C001', 'NTD', 'Y', '', 'Y');
INSERT INTO COPTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD005, TD006, TD007, TD008,
                   TD010, TD011, TD012, TD024, TD026, TD021, TD086, TD009) VALUES
  ('DEMO', 'DEMO', '20240201', 1, '2201', '20240201901', '0001', 'A001', '標準品', '10x10', 'W01', 8, 'PCS', 10, 72,
   1, 0.9, 'Y', '', 10),
  ('DEMO', 'DEMO', '20240201', 1, '2201', '20240201902', '0001', 'A001', '標準品', '10x10', 'W01', 3, 'PCS', 10, 30,
   0, 1, 'Y', '', 0);

-- The saved return 2401-20240300009 that took 4 PCS and 1 of the gift of
-- the delivery line 2301-20240310001-0001 (a return of it sees 6 left).
INSERT INTO COPTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI034, TI004, TI007, TI008, TI009, TI012,
                   TI013, TI019, TI033) VALUES
  ('DEMO', 'DEMO', '20240315', 1, '2401', '20240300009', '20240315', 'C001', '01', 'NTD', 1, '2', '2', 'N',
   '202403');
INSERT INTO COPTJ (COMPANY, CREATOR, CREATE_DATE, FLAG, TJ001, TJ002, TJ003, TJ004, TJ005, TJ006, TJ007, TJ008,
                   TJ011, TJ012, TJ013, TJ015, TJ016, TJ017, TJ021, TJ030, TJ031, TJ032, TJ033, TJ034, TJ046,
                   TJ047, TJ041, TJ042) VALUES
  ('DEMO', 'DEMO', '20240315', 1, '2401', '20240300009', '0001', 'A001', '標準品', '10x10', 4, 'PCS', 10, 40, 'W01',
   '2301', '20240310001', '0001', 'N', '1', 40, 2, 40, 2, '1', 1, 'AB12345678', '20240310');

-- ---- Gift-certificate and serial sub-lines ----

-- Items whose returns carry sub-lines: GC01 a gift certificate (kind "2",
-- six running digits, face value 500: a new range starts at it), SV01 a
-- stored-value card (kind "6", four digits); SN01 .. SN04 serial-numbered
-- items whose last serials reach the first range of a line that continues
-- the item's numbering: SN01 goes on from the larger of AB0007 and AB0012,
-- SN02's CD0012 has another prefix, SN03 has none yet, SN04's AB9999 has
-- no next serial of four digits.
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB004, MB122, MB123, MB124, MB178, MB179) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'GC01', '禮券500元', 'PCS', '2', 6, 500, '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SV01', '儲值卡', 'PCS', '6', 4, 0, '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SN01', '序號品甲', 'PCS', '', 0, 0, 'AB0007', 'AB0012'),
  ('DEMO', 'DEMO', '20240101', 1, 'SN02', '序號品乙', 'PCS', '', 0, 0, 'CD0012', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SN03', '序號品丙', 'PCS', '', 0, 0, '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SN04', '序號品丁', 'PCS', '', 0, 0, 'AB9999', '');

-- Gift certificates of GC01 the company gave out: GC000123 .. GC000132 and
-- GC999995 sold (a range of ten from GC999995 would run past six digits);
-- of GC000201 .. GC000203 the second is used already ("5"), so a return of
-- all three is refused at it; GC000302 was never given out, so a range from
-- GC000301 is refused at its second certificate.
INSERT INTO POSTN (COMPANY, CREATOR, CREATE_DATE, FLAG, TN001, TN002, TN003, TN004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'GC000123', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000124', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000125', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000126', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000127', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000128', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000129', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000130', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000131', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000132', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC999995', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000201', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000202', 'GC01', 500, '5'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000203', 'GC01', 500, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'GC000301', 'GC01', 500, '3');
-- Stored-value cards of SV01 sold ("10") with 1000 on them; SV0003 is not
-- sold yet.
INSERT INTO ICMTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SV0001', 'SV01', 1000, '10'),
  ('DEMO', 'DEMO', '20240101', 1, 'SV0002', 'SV01', 1000, '10'),
  ('DEMO', 'DEMO', '20240101', 1, 'SV0003', 'SV01', 1000, '1');

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- INVMB 03 [item]: the certificate kind, running-number digits and face value at 36 to 38 are in the
  -- line rules' layout above
  -- INVMB 31 [item]: at 40 and 41 (counted from 0) the item's last serials (the first range of a line that
  -- continues the item's numbering)
  ('INVMB', '31', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', MB178, MB179
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
  -- POSTN 03 [serial, item, face value, state]: found when the item's gift certificate has this face value and state
  -- (the start of a range, checked by its start and by its face value)
  ('POSTN', '03', 'C',
   'SELECT TN001
   FROM POSTN WHERE TN001 = ?1 AND TN002 = ?2 AND TN003 = ?3 AND TN004 = ?4',
   'ROW'),
  -- POSTN 04 [serial, item, state]: the certificate's face value at 1 (a start typed without a face value)
  ('POSTN', '04', 'C',
   'SELECT TN001, TN003
   FROM POSTN WHERE TN001 = ?1 AND TN002 = ?2 AND TN004 = ?3',
   'ROW'),
  -- POSTN 06 [item, face value, serial]: the certificate's state at 1 (each certificate of a range before it is
  -- kept)
  ('POSTN', '06', 'C',
   'SELECT TN001, TN004
   FROM POSTN WHERE TN002 = ?1 AND TN003 = ?2 AND TN001 = ?3',
   'ROW'),
  -- ICMTA 04 [card, item, value, state], 05 [card, item, state] (the card's value at 2) and 06 [item, value, card]
  -- (its state at 1): the same for stored-value cards
  ('ICMTA', '04', 'C',
   'SELECT TA001
   FROM ICMTA WHERE TA001 = ?1 AND TA002 = ?2 AND TA003 = ?3 AND TA004 = ?4',
   'ROW'),
  ('ICMTA', '05', 'C',
   'SELECT TA001, TA002, TA003
   FROM ICMTA WHERE TA001 = ?1 AND TA002 = ?2 AND TA004 = ?3',
   'ROW'),
  ('ICMTA', '06', 'C',
   'SELECT TA001, TA004
   FROM ICMTA WHERE TA002 = ?1 AND TA003 = ?2 AND TA001 = ?3',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- a certificate's start shorter than its running number, or a running number that is no number
  ('E', '100866', '禮券序號須以 %s 碼數字的流水號結尾！'),
  -- a certificate range running past its running number's digits
  ('E', '101479', '截止序號超出流水號碼數！%s'),
  -- a certificate of a range that was never given out, and one no longer in the state to be taken back
  ('E', '100871', '序號 %s 不存在！'),
  ('E', '100874', '序號 %s 狀態不符，不可銷退！'),
  -- a serial that is not the range's prefix and digits, a range past its digits, an end before its start
  ('E', '102184', '序號不符合序號編碼原則！%s'),
  ('E', '102185', '序號超出流水號碼數！%s'),
  ('E', '100288', '%s 不可小於 %s！');

-- ---- The sub-line windows ----

-- Serials are managed in the serial window once the company sets them to be
-- (PSMMA009 "Y", a server parameter its tests set) for items marked so:
-- A001, R001 and the serial-numbered SN01 .. SN04 (MB092 "Y"), not A002.
UPDATE INVMB SET MB092 = 'Y' WHERE MB001 IN ('A001', 'R001', 'SN01', 'SN02', 'SN03', 'SN04');

-- Serials of A001 the company sold (the serial window's pick list): two of
-- the lot L1 with the prefix AB, one of CD.
INSERT INTO RMAMJ (COMPANY, CREATOR, CREATE_DATE, FLAG, MJ001, MJ002, MJ003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'AB0001', 'A001', 'L1'),
  ('DEMO', 'DEMO', '20240101', 1, 'AB0002', 'A001', 'L1'),
  ('DEMO', 'DEMO', '20240101', 1, 'CD0001', 'A001', '');

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- INVMB 17 [item]: the item's standard serial prefix at 174, its running digits at 175 and whether its
  -- serials run on (MB197) at 197 (the last serial a line's kept ranges carry into the line)
  ('INVMB', '17', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', MB174, MB175, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', MB197
   FROM INVMB WHERE MB001 = ?1',
   'ROW');

INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- [item, face value, state] and [item, state]: the item's gift certificates in that state, of the face
  -- value (03) or of any (04); the certificate first, written into a range's start.
  ('POSTN', '03', '禮券序號',
   'SELECT TN001, TN003 FROM POSTN WHERE TN002 = ?1 AND TN003 = ?2 AND TN004 = ?3 ORDER BY TN001'),
  ('POSTN', '04', '禮券序號', 'SELECT TN001, TN003 FROM POSTN WHERE TN002 = ?1 AND TN004 = ?2 ORDER BY TN001'),
  -- The same for the item's stored-value cards.
  ('ICMTA', '03', '儲值卡序號',
   'SELECT TA001, TA003 FROM ICMTA WHERE TA002 = ?1 AND TA003 = ?2 AND TA004 = ?3 ORDER BY TA001'),
  ('ICMTA', '04', '儲值卡序號', 'SELECT TA001, TA003 FROM ICMTA WHERE TA002 = ?1 AND TA004 = ?2 ORDER BY TA001'),
  -- [item, prefix%, item, prefix%, "", -1, lot]: the item's sold serials of the prefix, of the lot when
  -- one is given (the empty text and -1 ask nothing of this register); the serial first, written into a
  -- range's start.
  ('RMAMJ', '04', '產品序號',
   'SELECT MJ001, MJ002, MJ003 FROM RMAMJ WHERE ((MJ002 = ?1 AND MJ001 LIKE ?2) OR (MJ002 = ?3 AND MJ001 LIKE ?4))
   AND (?7 = '''' OR MJ003 = ?7) ORDER BY MJ001');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- a certificate line without a quantity, or whose item is no certificate or card
  ('E', '100783', '%s 必須大於零！'),
  ('E', '102913', '%s 不是禮券或儲值卡！'),
  -- certificate ranges sharing a certificate, and ranges that do not make the line's quantity
  ('E', '101485', '子序號 %s 的序號區間與其他區間重疊！'),
  ('E', '101486', '禮券數量合計與單身數量不符！%s'),
  -- serials not managed: the product-serial system, its parameter, the item or the line type
  ('E', '102186', '未使用產品序號管理系統！%s'),
  ('E', '102187', '產品序號參數未設定管理序號！%s'),
  ('E', '101073', '此品號不需維護序號！%s'),
  -- a serial range overlapping another of the line, or one of another line of the item
  ('E', '102189', '序號區間與第 %s 筆重疊！'),
  ('E', '102190', '序號區間與銷退序號 %s 重疊！');

-- ---- Pick windows (F2, F11) ----

-- The pick windows the return opens: each lists what its window offers, in
-- the columns the window reads (the first the code it writes back), the
-- values it hands over bound to ?1 .. ?n in their order (values a window
-- hands over and its definition does not use are left unbound).
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- The header's codes: the employees (the employee rule reads them from CMSMK), the flows, the carriers.
  ('CMSMV', '01', '員工', 'SELECT MK001, MK002 FROM CMSMK ORDER BY MK001'),
  ('MTPMA', '01', '流程', 'SELECT MA001, MA002, MA003 FROM MTPMA ORDER BY MA001, MA002'),
  -- [carrier]: every carrier, its name second.
  ('PURMA', '02', '貨運廠商', 'SELECT MA001, MA002 FROM PURMA ORDER BY MA001'),
  -- [customer]: the pick-up addresses an e-invoice may be mailed from, in the layout of COPMD 01 (two lines,
  -- contact, address code, business number, department, receiver, full name, phone, e-mail, postal code).
  ('COPMD', '04', '取貨地址',
   'SELECT MD003, MD004, MD005, MD002, MD006, MD007, MD008, MD009, MD010, MD011, MD012 FROM COPMD
   WHERE MD001 = ?1 AND MD011 <> '''' ORDER BY MD002'),
  -- Items, in the return's layout: item, name, model, stock unit, small unit, names changeable, lot
  -- management, warehouse, then at 14 the package unit and at 15 the fixed weight. 01 and 47 every item
  -- (before and from HXDB15.0.0030); 08 and 46 [date, date] those on sale on the date.
  ('INVMB', '01', '品號',
   'SELECT MB001, MB002, MB003, MB004, MB005, MB019, MB022, MB017, '''', '''', '''', '''', '''', '''', MB090, MB091
   FROM INVMB ORDER BY MB001'),
  ('INVMB', '47', '品號',
   'SELECT MB001, MB002, MB003, MB004, MB005, MB019, MB022, MB017, '''', '''', '''', '''', '''', '''', MB090, MB091
   FROM INVMB ORDER BY MB001'),
  ('INVMB', '08', '品號',
   'SELECT MB001, MB002, MB003, MB004, MB005, MB019, MB022, MB017, '''', '''', '''', '''', '''', '''', MB090, MB091
   FROM INVMB WHERE (MB030 = '''' OR MB030 <= ?1) AND (MB031 = '''' OR MB031 > ?2) ORDER BY MB001'),
  ('INVMB', '46', '品號',
   'SELECT MB001, MB002, MB003, MB004, MB005, MB019, MB022, MB017, '''', '''', '''', '''', '''', '''', MB090, MB091
   FROM INVMB WHERE (MB030 = '''' OR MB030 <= ?1) AND (MB031 = '''' OR MB031 > ?2) ORDER BY MB001'),
  -- [project]: its processes; [warehouse]: its locations; the return reasons.
  ('PCSME', '04', '程序代號', 'SELECT ME002, ME003 FROM PCSME WHERE ME001 = ?1 ORDER BY ME002'),
  ('CMSPC', '02', '儲位', 'SELECT PC002, PC003 FROM CMSPC WHERE PC001 = ?1 ORDER BY PC002'),
  ('QMSMH', '01', '銷退原因', 'SELECT MH001, MH002 FROM QMSMH ORDER BY MH001'),
  -- The invoices of the customer's confirmed deliveries, number and date: 08 [delivery type, number, customer,
  -- invoice kind, currency, tax type, return date] the delivery's; 09 [customer, invoice kind, currency, tax
  -- type, return date] those of the deliveries up to the return's date.
  ('COPTG', '08', '發票號碼',
   'SELECT TG014, TG021 FROM COPTG WHERE TG001 = ?1 AND TG002 = ?2 AND TG004 = ?3 AND TG007 = ?5 AND TG014 <> ''''
   AND TG023 = ''Y'''),
  ('COPTG', '09', '發票號碼',
   'SELECT TG014, MIN(TG021) AS TG021 FROM COPTG WHERE TG004 = ?1 AND TG007 = ?3 AND TG014 <> '''' AND TG023 = ''Y''
   AND TG003 <= ?5 GROUP BY TG014 ORDER BY TG014'),
  -- The delivery lines a return line may come back against: [customer, currency, invoice kind, tax type, date,
  -- item, invoice, ...] the lines of the customer's confirmed deliveries in the currency, of the item and the
  -- invoice when given; type, number and line first, then item, quantity and unit. 30 and 31 for a
  -- multi-party-trade return, 42 and 43 (63 and 64 from HXDB15.0.0020 without a line invoice) for any other.
  ('COPTH', '30', '銷貨單',
   'SELECT h.TH001, h.TH002, h.TH003, h.TH004, h.TH008, h.TH009 FROM COPTH h
   JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y''
   AND (?6 = '''' OR h.TH004 = ?6) AND (?7 = '''' OR g.TG014 = ?7) ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '31', '銷貨單',
   'SELECT h.TH001, h.TH002, h.TH003, h.TH004, h.TH008, h.TH009 FROM COPTH h
   JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y''
   AND (?6 = '''' OR h.TH004 = ?6) AND (?7 = '''' OR g.TG014 = ?7) ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '42', '銷貨單',
   'SELECT h.TH001, h.TH002, h.TH003, h.TH004, h.TH008, h.TH009 FROM COPTH h
   JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y''
   AND (?6 = '''' OR h.TH004 = ?6) AND (?7 = '''' OR g.TG014 = ?7) ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '43', '銷貨單',
   'SELECT h.TH001, h.TH002, h.TH003, h.TH004, h.TH008, h.TH009 FROM COPTH h
   JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y''
   AND (?6 = '''' OR h.TH004 = ?6) AND (?7 = '''' OR g.TG014 = ?7) ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '63', '銷貨單',
   'SELECT h.TH001, h.TH002, h.TH003, h.TH004, h.TH008, h.TH009 FROM COPTH h
   JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y''
   AND (?6 = '''' OR h.TH004 = ?6) AND (?7 = '''' OR g.TG014 = ?7) ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '64', '銷貨單',
   'SELECT h.TH001, h.TH002, h.TH003, h.TH004, h.TH008, h.TH009 FROM COPTH h
   JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y''
   AND (?6 = '''' OR h.TH004 = ?6) AND (?7 = '''' OR g.TG014 = ?7) ORDER BY h.TH001, h.TH002, h.TH003'),
  -- The order lines: [customer, currency, tax type, date, item, ...] the lines of the customer's confirmed
  -- orders in the currency, of the item when given; type, number and line first, then item and quantity. 40
  -- and 41, from HXDB15.0.0020 58 and 59.
  ('COPTD', '40', '訂單',
   'SELECT d.TD001, d.TD002, d.TD003, d.TD004, d.TD008 FROM COPTD d JOIN COPTC c ON c.TC001 = d.TD001 AND
   c.TC002 = d.TD002 WHERE c.TC004 = ?1 AND c.TC008 = ?2 AND c.TC027 = ''Y'' AND (?5 = '''' OR d.TD004 = ?5)
   ORDER BY d.TD001, d.TD002, d.TD003'),
  ('COPTD', '41', '訂單',
   'SELECT d.TD001, d.TD002, d.TD003, d.TD004, d.TD008 FROM COPTD d JOIN COPTC c ON c.TC001 = d.TD001 AND
   c.TC002 = d.TD002 WHERE c.TC004 = ?1 AND c.TC008 = ?2 AND c.TC027 = ''Y'' AND (?5 = '''' OR d.TD004 = ?5)
   ORDER BY d.TD001, d.TD002, d.TD003'),
  ('COPTD', '58', '訂單',
   'SELECT d.TD001, d.TD002, d.TD003, d.TD004, d.TD008 FROM COPTD d JOIN COPTC c ON c.TC001 = d.TD001 AND
   c.TC002 = d.TD002 WHERE c.TC004 = ?1 AND c.TC008 = ?2 AND c.TC027 = ''Y'' AND (?5 = '''' OR d.TD004 = ?5)
   ORDER BY d.TD001, d.TD002, d.TD003'),
  ('COPTD', '59', '訂單',
   'SELECT d.TD001, d.TD002, d.TD003, d.TD004, d.TD008 FROM COPTD d JOIN COPTC c ON c.TC001 = d.TD001 AND
   c.TC002 = d.TD002 WHERE c.TC004 = ?1 AND c.TC008 = ?2 AND c.TC027 = ''Y'' AND (?5 = '''' OR d.TD004 = ?5)
   ORDER BY d.TD001, d.TD002, d.TD003'),
  -- The item's open lots of the lot master: [item] lot, expiry, manufacture; 05 [item, date] those made by the
  -- date.
  ('INVME', '01', '批號',
   'SELECT ME002, ME004, ME003 FROM INVME WHERE ME001 = ?1 AND ME006 <> ''Y'' ORDER BY ME002'),
  ('INVME', '05', '批號',
   'SELECT ME002, ME004, ME003 FROM INVME WHERE ME001 = ?1 AND ME006 <> ''Y'' AND ME003 <= ?2 ORDER BY ME002'),
  -- The item's open lots in a warehouse: lot, warehouse, expiry, re-inspection, manufacture. 10 [item,
  -- warehouse]; 13 [item, warehouse, acceptance date] those that expire on it or later, the manufacture date
  -- at 5; 36 [item, warehouse, factory, date] those made by the date; 42 [item, warehouse, factory, acceptance
  -- date, date] both.
  ('INVMF', '10', '批號',
   'SELECT ME002, ?2 AS MF007, ME004, ME005, ME003 FROM INVME WHERE ME001 = ?1 AND ME006 <> ''Y'' ORDER BY ME002'),
  ('INVMF', '13', '批號',
   'SELECT ME002, ?2 AS MF007, ME004, ME005, '''', ME003 FROM INVME WHERE ME001 = ?1 AND ME006 <> ''Y''
   AND ME004 >= ?3 ORDER BY ME002'),
  ('INVMF', '36', '批號',
   'SELECT ME002, ?2 AS MF007, ME004, ME005, ME003 FROM INVME WHERE ME001 = ?1 AND ME006 <> ''Y'' AND ME003 <= ?4
   ORDER BY ME002'),
  ('INVMF', '42', '批號',
   'SELECT ME002, ?2 AS MF007, ME004, ME005, ME003 FROM INVME WHERE ME001 = ?1 AND ME006 <> ''Y'' AND ME004 >= ?4
   AND ME003 <= ?5 ORDER BY ME002'),
  -- The same by location, the item's default location in the warehouse: lot, location, warehouse, factory,
  -- expiry, re-inspection, manufacture. 11 [item, warehouse, factory]; 12 [.., acceptance date]; 13 [..,
  -- date]; 16 [.., acceptance date, date].
  ('INVMU', '11', '批號',
   'SELECT e.ME002, IFNULL(c.MC027, '''') AS MU003, ?2 AS MU002, ?3 AS MU004, e.ME004, e.ME005, e.ME003 FROM INVME e
   LEFT JOIN INVMC c ON c.MC001 = e.ME001 AND c.MC002 = ?2 WHERE e.ME001 = ?1 AND e.ME006 <> ''Y'' ORDER BY e.ME002'),
  ('INVMU', '12', '批號',
   'SELECT e.ME002, IFNULL(c.MC027, '''') AS MU003, ?2 AS MU002, ?3 AS MU004, e.ME004, e.ME005, e.ME003 FROM INVME e
   LEFT JOIN INVMC c ON c.MC001 = e.ME001 AND c.MC002 = ?2 WHERE e.ME001 = ?1 AND e.ME006 <> ''Y'' AND e.ME004 >= ?4
   ORDER BY e.ME002'),
  ('INVMU', '13', '批號',
   'SELECT e.ME002, IFNULL(c.MC027, '''') AS MU003, ?2 AS MU002, ?3 AS MU004, e.ME004, e.ME005, e.ME003 FROM INVME e
   LEFT JOIN INVMC c ON c.MC001 = e.ME001 AND c.MC002 = ?2 WHERE e.ME001 = ?1 AND e.ME006 <> ''Y'' AND e.ME003 <= ?4
   ORDER BY e.ME002'),
  ('INVMU', '16', '批號',
   'SELECT e.ME002, IFNULL(c.MC027, '''') AS MU003, ?2 AS MU002, ?3 AS MU004, e.ME004, e.ME005, e.ME003 FROM INVME e
   LEFT JOIN INVMC c ON c.MC001 = e.ME001 AND c.MC002 = ?2 WHERE e.ME001 = ?1 AND e.ME006 <> ''Y'' AND e.ME004 >= ?4
   AND e.ME003 <= ?5 ORDER BY e.ME002');

-- ---- Pick windows (F3, F4) ----

-- The second windows of the return: the customer's price list in the
-- return's layout (the order's columns, then at 7 whether the item's names
-- may change, at 8 its lot management, at 14 its package unit and at 15
-- its fixed weight), the locations, the lots by location and the delivery
-- lines a take-over brings.
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- [customer, currency, date, date]: the customer's latest prices on the date: item, unit, small unit, price,
  -- name, description; 04 [.., date, date] of items on sale on the date.
  ('COPMB', '02', '客戶計價',
   'SELECT b.MB002, b.MB003, IFNULL(m.MB005, '''') AS MB005, b.MB008, IFNULL(m.MB002, '''') AS NAME,
   IFNULL(m.MB003, '''') AS SPEC, '''', IFNULL(m.MB019, '''') AS MB019, IFNULL(m.MB022, '''') AS MB022, '''', '''',
   '''', '''', '''', IFNULL(m.MB090, '''') AS MB090, IFNULL(m.MB091, '''') AS MB091
   FROM COPMB b LEFT JOIN INVMB m ON m.MB001 = b.MB002
   WHERE b.MB001 = ?1 AND b.MB004 = ?2 AND b.MB017 = (SELECT MAX(x.MB017) FROM COPMB x WHERE x.MB001 = b.MB001
   AND x.MB002 = b.MB002 AND x.MB003 = b.MB003 AND x.MB004 = b.MB004 AND x.MB017 <= ?3)
   ORDER BY b.MB002, b.MB003'),
  ('COPMB', '04', '客戶計價',
   'SELECT b.MB002, b.MB003, IFNULL(m.MB005, '''') AS MB005, b.MB008, IFNULL(m.MB002, '''') AS NAME,
   IFNULL(m.MB003, '''') AS SPEC, '''', IFNULL(m.MB019, '''') AS MB019, IFNULL(m.MB022, '''') AS MB022, '''', '''',
   '''', '''', '''', IFNULL(m.MB090, '''') AS MB090, IFNULL(m.MB091, '''') AS MB091
   FROM COPMB b LEFT JOIN INVMB m ON m.MB001 = b.MB002
   WHERE b.MB001 = ?1 AND b.MB004 = ?2 AND b.MB017 = (SELECT MAX(x.MB017) FROM COPMB x WHERE x.MB001 = b.MB001
   AND x.MB002 = b.MB002 AND x.MB003 = b.MB003 AND x.MB004 = b.MB004 AND x.MB017 <= ?3)
   AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?5) AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?6)
   ORDER BY b.MB002, b.MB003'),
  -- [warehouse]: its locations, the storage position's name second.
  ('CMSPC', '03', '儲位', 'SELECT PC002, PC003 FROM CMSPC WHERE PC001 = ?1 ORDER BY PC002'),
  -- [item, warehouse]: the item's locations in the warehouse with its open lots: location, lot.
  ('INVMU', '01', '儲位批號',
   'SELECT p.PC002, e.ME002 FROM CMSPC p JOIN INVME e ON e.ME001 = ?1 AND e.ME006 <> ''Y'' WHERE p.PC001 = ?2
   ORDER BY p.PC002, e.ME002'),
  -- The delivery lines a take-over brings, each a return line: the customer's (?1, or ?2 where the tax inclusion
  -- comes first) confirmed deliveries' lines, type, number and line at 8 to 10, the item's tax type at 28 for
  -- the windows of a line invoice (40, 41, 61, 62) and at 30 for the others (38, 39, 59, 60).
  ('COPTH', '38', '銷貨單身',
   'SELECT h.TH004, h.TH008, h.TH009, '''', '''', '''', '''', '''', h.TH001, h.TH002, h.TH003, '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', IFNULL(m.MB163, '''')
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 LEFT JOIN INVMB m ON m.MB001 = h.TH004
   WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y'' ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '39', '銷貨單身',
   'SELECT h.TH004, h.TH008, h.TH009, '''', '''', '''', '''', '''', h.TH001, h.TH002, h.TH003, '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', IFNULL(m.MB163, '''')
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 LEFT JOIN INVMB m ON m.MB001 = h.TH004
   WHERE g.TG004 = ?2 AND g.TG007 = ?3 AND g.TG023 = ''Y'' ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '59', '銷貨單身',
   'SELECT h.TH004, h.TH008, h.TH009, '''', '''', '''', '''', '''', h.TH001, h.TH002, h.TH003, '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', IFNULL(m.MB163, '''')
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 LEFT JOIN INVMB m ON m.MB001 = h.TH004
   WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y'' ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '60', '銷貨單身',
   'SELECT h.TH004, h.TH008, h.TH009, '''', '''', '''', '''', '''', h.TH001, h.TH002, h.TH003, '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', IFNULL(m.MB163, '''')
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 LEFT JOIN INVMB m ON m.MB001 = h.TH004
   WHERE g.TG004 = ?2 AND g.TG007 = ?3 AND g.TG023 = ''Y'' ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '40', '銷貨單身',
   'SELECT h.TH004, h.TH008, h.TH009, '''', '''', '''', '''', '''', h.TH001, h.TH002, h.TH003, '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', IFNULL(m.MB163, '''')
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 LEFT JOIN INVMB m ON m.MB001 = h.TH004
   WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y'' AND g.TG014 = ?7 ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '41', '銷貨單身',
   'SELECT h.TH004, h.TH008, h.TH009, '''', '''', '''', '''', '''', h.TH001, h.TH002, h.TH003, '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', IFNULL(m.MB163, '''')
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 LEFT JOIN INVMB m ON m.MB001 = h.TH004
   WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y'' AND g.TG014 = ?9 ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '61', '銷貨單身',
   'SELECT h.TH004, h.TH008, h.TH009, '''', '''', '''', '''', '''', h.TH001, h.TH002, h.TH003, '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', IFNULL(m.MB163, '''')
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 LEFT JOIN INVMB m ON m.MB001 = h.TH004
   WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y'' AND g.TG014 = ?7 ORDER BY h.TH001, h.TH002, h.TH003'),
  ('COPTH', '62', '銷貨單身',
   'SELECT h.TH004, h.TH008, h.TH009, '''', '''', '''', '''', '''', h.TH001, h.TH002, h.TH003, '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', IFNULL(m.MB163, '''')
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002 LEFT JOIN INVMB m ON m.MB001 = h.TH004
   WHERE g.TG004 = ?1 AND g.TG007 = ?2 AND g.TG023 = ''Y'' AND g.TG014 = ?9 ORDER BY h.TH001, h.TH002, h.TH003');

-- R001's lot of the rule Z**** that has run out of numbers.
INSERT INTO INVME (COMPANY, CREATOR, CREATE_DATE, FLAG, ME001, ME002, ME003, ME004, ME005, ME006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'R001', 'Z9999', '20240101', '20240630', '20240301', 'N');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- a coding rule whose running numbers are used up
  ('E', '100106', '批號編碼原則的流水號已用完！%s');

-- ---- Record operations, button states and the confirm gate ----

-- The checks of the record operations and of the confirm gate; the member
-- point settings (WSCMC 01, MC025 at 25) and the customer's acceptance
-- control (COPMA 02, MA149 at 62) are the ones above.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPUM 02 [type, type]: found when another program keeps the returns of the type (the edit refused)
  ('COPUM', '02', 'C',
   'SELECT UM001, UM002
   FROM COPUM WHERE UM001 = ?1 OR UM002 = ?2 ORDER BY UM001 LIMIT 1',
   'ROW'),
  -- POSTK 03 [item, certificate, prefix]: found when the certificate returned was given out again (unconfirm refused)
  ('POSTK', '03', 'C',
   'SELECT TK001
   FROM POSTK WHERE TK002 = ?1 AND TK001 = ?2 AND TK003 = ?3 AND TK005 = ''Y''',
   'ROW'),
  -- POSTK 04 [item, certificate, prefix]: found when the certificate is in stock already (confirm refused)
  ('POSTK', '04', 'C',
   'SELECT TK001
   FROM POSTK WHERE TK002 = ?1 AND TK001 = ?2 AND TK003 = ?3 AND TK004 = ''1''',
   'ROW'),
  -- POSTK 05 [certificate, prefix]: found when the shops know the certificate (else the confirm is refused)
  ('POSTK', '05', 'C',
   'SELECT TK001
   FROM POSTK WHERE TK001 = ?1 AND TK003 = ?2',
   'ROW'),
  -- POSTN 11 [item, certificate]: the certificate given out, its state at 3 and its warehouse at 4 (read with the
  -- count first)
  ('POSTN', '11', 'C',
   'SELECT TN001, TN002, TN004, TN005
   FROM POSTN WHERE TN002 = ?1 AND TN001 = ?2',
   'ROW'),
  -- EINMC 02 [program, "type-number"]: the allowance sent on, its state at 5 ("5" cancelled)
  ('EINMC', '02', 'C',
   'SELECT MC001, MC002, '''', '''', '''', MC003
   FROM EINMC WHERE MC001 = ?1 AND MC002 = ?2',
   'ROW'),
  -- TAXMB 18 [invoice year-month, invoice kind, "", invoice number, value-added centre]: at 0 the range holding
  -- the number (the direct print of an allowance)
  ('TAXMB', '18', 'C',
   'SELECT MB001
   FROM TAXMB WHERE ?2 <> '''' AND ?3 = '''' AND length(?4) = length(MB003) AND ?4 BETWEEN MB003 AND MB004
   ORDER BY MB001 LIMIT 1',
   'ROW'),
  -- COPTI 03 [type, number]: found when a receivable line bills a line of the return (its invoice
  -- data stay: the records' button states and btnReConfirmClick's FCHECK_ACRTA)
  ('COPTI', '03', 'C',
   'SELECT TB001, TB002
   FROM ACRTB WHERE TB005 = ?1 AND TB006 = ?2 ORDER BY TB001, TB002 LIMIT 1',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- the edit of a return that another program keeps
  ('E', '101363', '此單別的銷退單由其他作業維護，不可修改！%s'),
  -- a line's type-D invoice exported already: no edit, no delete
  ('E', '102700', '單身已有丁種發票匯出資料，不可修改！%s'),
  ('E', '102737', '單身已有丁種發票匯出資料，不可刪除！%s'),
  -- a return the new-retail channel made, deleted or voided here
  ('E', '102848', '%s，不可刪除！'),
  ('E', '102849', '%s，不可作廢！'),
  -- a later document that names the return
  ('E', '103335', '此銷退單已有後續單據，不可刪除或作廢！%s'),
  -- a gift certificate of a confirmed return: in stock already or unknown, never given out, used, of another
  -- warehouse; given out again since its return (unconfirm)
  ('E', '101948', '品號 %s 禮券 %s 已入庫或不存在，不可確認！'),
  ('E', '101950', '品號 %s 禮券 %s 未曾售出，不可確認！'),
  ('E', '101947', '品號 %s 禮券 %s 已使用或已作廢！'),
  ('E', '101949', '品號 %s 禮券 %s 的退貨庫別與發出庫別不符！'),
  ('E', '101952', '品號 %s 禮券 %s 已再次發出，不可取消確認！'),
  -- an online member's lines of several channel orders
  ('E', '101786', '同一張銷退單的通路訂單編號須相同！%s'),
  -- an e-invoice line of a return whose allowance the buyer issues
  ('E', '102736', '電子發票的銷退須由賣方開立折讓單！%s'),
  -- unconfirm of a return whose allowance was sent on, of a transferred one, of one a delivery agent brought
  ('E', '102619', '此銷退單的折讓單已上傳，不可取消確認！%s'),
  ('E', '100402', '此單據已拋轉多角貿易，不可取消確認！%s'),
  ('E', '100600', '此銷退單由代送商產生，不可取消確認！%s'),
  -- the clean-ups after a delete failed on the server: the return's key and the server's text
  ('E', '900337', '銷退單 %s 已刪除，但其服務單、折讓單或佣金資料未能清除：%s');

-- ---- Record checks and the tax difference ----

-- The checks a return's header and line pass before they are posted; values
-- sent bind to ?1 .. ?n (the empty seventh value of COPTH 05 is not read).
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTH 05 [delivery type, number, line, order type, number, line, '']: the delivery line delivered that
  -- order line
  ('COPTH', '05', 'C',
   'SELECT TH001, TH002, TH003
   FROM COPTH WHERE TH001 = ?1 AND TH002 = ?2 AND TH003 = ?3 AND TH014 = ?4 AND TH015 = ?5 AND TH016 = ?6',
   'ROW'),
  -- CMSMC 11 [factory, warehouse]: a warehouse of the factory; at 3 (from 0) whether it keeps storage locations
  ('CMSMC', '11', 'C',
   'SELECT MC001, MC002, MC003, MC030
   FROM CMSMC WHERE MC003 = ?1 AND MC001 = ?2',
   'ROW'),
  -- COPTD 03 of the links above, widened: at 40 whether the order's type prices with tax; 1 and 19 as they were
  ('COPTD', '03', 'C',
   'SELECT d.TD004, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', d.TD026, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', IFNULL(q.MQ070, '''')
   FROM COPTD d JOIN COPTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002 LEFT JOIN CMSMQ q ON q.MQ001 = c.TC001
   WHERE d.TD001 = ?1 AND d.TD002 = ?2 AND d.TD003 = ?3 AND c.TC004 = ?4 AND c.TC008 = ?5',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- a line of a multi-party-trade return without its delivery line
  ('E', '100434', '多角貿易銷退單的單身必須輸入銷貨單別、單號、序號！'),
  -- a delivery line that did not deliver the order line named with it
  ('E', '100021', '銷貨單身與訂單單身不符！'),
  -- an order line of another item
  ('E', '100038', '品號與訂單單身的品號不同！'),
  -- an order whose prices hold their tax otherwise than the return's
  ('E', '101470', '訂單與銷退單的單價含稅設定不同！'),
  -- a lot-managed item returned without its lot
  ('E', '100022', '批號管理的品號必須輸入批號！'),
  -- a lot-dated item returned without a lot
  ('W', '100028', '未輸入批號，是否繼續？'),
  -- a line of another project than the header's
  ('E', 'A00092', '單身專案代號與單頭專案代號不同！'),
  -- an item on two lines where its serials are kept
  ('W', '101498', '品號 %s 已重複輸入，是否繼續？'),
  -- an invoice number without its date
  ('W', '100250', '已輸入發票號碼但未輸入發票日期，是否繼續？'),
  -- a taxable item on a tax-exempt return
  ('E', '103079', '免稅的單據不可輸入應稅的品號！'),
  -- a tax-free item on a taxed return of an invoice form that cannot show it
  ('E', '103092', '應稅單據的免稅品號僅限三聯式、收銀機或電子發票！'),
  -- a tax difference that the lines cannot take
  ('W', '100083', '稅額差異無法分攤至單身，是否繼續？');

-- Every line names its warehouse: the certificate, card and serial items
-- of the sub-line rows above keep theirs in W01, as the other items do.
UPDATE INVMB SET MB017 = 'W01' WHERE MB001 IN ('GC01', 'SV01', 'SN01', 'SN02', 'SN03', 'SN04') AND MB017 = '';

-- ---- Copy from a sales delivery ----

-- A new return filled from a sales delivery reads the delivery's header
-- and lines, the items still on sale, the delivery's serial ranges and its
-- commission and period settings. The header answers (COPTG 44, and 15 for
-- a database before HXDB16.0.0020, which stops before the pick-up address
-- fields) by position: customer 3, department 4, salesperson 5, full name
-- 6, pick-up address 7 and 8, factory 9, currency 10, rate 11, invoice
-- number 13, tax registration 14, invoice kind 15, tax type 16, remark 19,
-- invoice date 20, collector 25, remarks 26 to 28, customs clearance 30,
-- employee 34, tax rate 43 (a fraction), payment terms 46, flow code 59,
-- contact 62, pick-up department 63 and person 64, project 65, telephones
-- 67 and 68, points and channel figures 71 to 77, transport 79, e-mail 80,
-- pick-up country to delivery vendor 81 to 86. Only a confirmed delivery is
-- found. The lines (COPTH 09) answer: the delivery line 0 to 2, item 3,
-- name 4, model 5, warehouse 6, unit 8, stock quantity 9, small unit 10,
-- price 11, the order line 13 to 15, lot 16, remark 17, customer item 18,
-- discount rate 24, project 29, quantity type 30, package unit 40, the
-- order line's discount rate 42 (empty without one), type-D invoice 59,
-- the serials given out 64, the item's serial settings 65 to 68, commission
-- rate and amount 69 and 70, the item's tax type 74.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTG 44 [type, number]: the delivery header
  ('COPTG', '44', 'Q',
   'SELECT
   TG001, TG002, TG003, TG004, TG005, TG006, TG011, TG008, TG009, TG010, TG007, TG012, '''', TG014, TG015, TG016,
   TG017, '''', '''', TG020, TG021, '''', '''', '''', '''', TG026, TG027, TG028, TG029, '''', TG031, '''', '''',
   '''', TG035, '''', '''', '''', '''', '''', '''', '''', '''', TG044, '''', '''', TG047, '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', TG060, '''', '''', TG063, TG064, TG065, TG066, '''', TG068,
   TG069, '''', '''', TG072, TG073, TG074, TG075, TG076, TG077, TG078, '''', TG080, TG081, TG082, TG083, TG084,
   TG085, TG086, TG087
   FROM COPTG WHERE TG001 = ?1 AND TG002 = ?2 AND TG023 = ''Y''',
   'ROWS'),
  -- COPTG 15 [type, number]: the same before HXDB16.0.0020, up to the e-mail 80
  ('COPTG', '15', 'Q',
   'SELECT
   TG001, TG002, TG003, TG004, TG005, TG006, TG011, TG008, TG009, TG010, TG007, TG012, '''', TG014, TG015, TG016,
   TG017, '''', '''', TG020, TG021, '''', '''', '''', '''', TG026, TG027, TG028, TG029, '''', TG031, '''', '''',
   '''', TG035, '''', '''', '''', '''', '''', '''', '''', '''', TG044, '''', '''', TG047, '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', TG060, '''', '''', TG063, TG064, TG065, TG066, '''', TG068,
   TG069, '''', '''', TG072, TG073, TG074, TG075, TG076, TG077, TG078, '''', TG080, TG081
   FROM COPTG WHERE TG001 = ?1 AND TG002 = ?2 AND TG023 = ''Y''',
   'ROWS'),
  -- COPTG 33 [type, number]: the delivery's commission calculation at 1
  ('COPTG', '33', 'C',
   'SELECT TG088
   FROM COPTG WHERE TG001 = ?1 AND TG002 = ?2',
   'ROW'),
  -- COPTG 36 [type, number]: the delivery's period count at 2
  ('COPTG', '36', 'C',
   'SELECT '''', TG089
   FROM COPTG WHERE TG001 = ?1 AND TG002 = ?2',
   'ROW'),
  -- COPTH 09 [type, number]: the confirmed lines of the delivery in their order
  ('COPTH', '09', 'Q',
   'SELECT
   h.TH001, h.TH002, h.TH003, h.TH004, h.TH005, h.TH006, h.TH007, '''', h.TH009, 0, h.TH010, h.TH012, '''', h.TH014,
   h.TH015, h.TH016, h.TH017, h.TH018, h.TH019, '''', '''', '''', '''', '''', h.TH025, '''', '''', '''', '''',
   h.TH021, h.TH031, '''', '''', '''', '''', '''', '''', '''', '''', '''', h.TH063, '''', IFNULL(d.TD026, ''''),
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', ''N'', '''',
   '''', '''', '''',
   (SELECT TOTAL(y.TY006) FROM COPTY y WHERE y.TY001 = h.TH001 AND y.TY002 = h.TH002 AND y.TY003 = h.TH003),
   IFNULL(m.MB092, ''''), IFNULL(m.MB197, ''''), IFNULL(m.MB174, ''''), IFNULL(m.MB175, ''''), 0, 0, '''', '''',
   '''', IFNULL(m.MB163, ''''), ''''
   FROM COPTH h LEFT JOIN INVMB m ON m.MB001 = h.TH004
   LEFT JOIN COPTD d ON d.TD001 = h.TH014 AND d.TD002 = h.TH015 AND d.TD003 = h.TH016
   WHERE h.TH001 = ?1 AND h.TH002 = ?2 AND h.TH020 = ''Y'' ORDER BY h.TH003',
   'ROWS'),
  -- INVMB 18 [item, date, date]: the item when it may be sold on the date (none: the line is not taken over
  -- where the return type refuses such items)
  ('INVMB', '18', 'Q',
   'SELECT MB001
   FROM INVMB WHERE MB001 = ?1 AND NOT ((MB030 <> '''' AND MB030 > ?2) OR (MB031 <> '''' AND MB031 <= ?3))',
   'ROWS'),
  -- COPTY 01 [type, number, line]: the serial ranges the delivery line gave out: first serial 3, last 4,
  -- quantity 5, remark 6, prefix 7, digits 8, coding rule 9, item 10
  ('COPTY', '01', 'Q',
   'SELECT TY001, TY002, TY003, TY004, TY005, TY006, TY007, TY008, TY009, TY010, TY011
   FROM COPTY WHERE TY001 = ?1 AND TY002 = ?2 AND TY003 = ?3 ORDER BY TY004',
   'ROWS');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- the delivery's product serials taken over too
  ('C', '100044', '是否一併複製銷貨單的產品序號？%s');

-- C001's confirmed delivery 2301-20240320001 of 2024-03-18 on the invoice
-- EF11223344 of that day, tax added at 5 %, with its pick-up address,
-- remarks, points, commission calculation and period count: line 0001 3 PCS of A001 at 10 with the serials SN0001
-- to SN0003, line 0002 2 PCS of the lot-managed DL01 at 20 from the lot
-- L2403 of the lot master.
INSERT INTO COPTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG004, TG005, TG006, TG007, TG008,
                   TG009, TG010, TG011, TG012, TG014, TG015, TG016, TG017, TG020, TG021, TG023, TG026, TG027,
                   TG028, TG029, TG031, TG044, TG047, TG063, TG064, TG065, TG068, TG069, TG072, TG080, TG082,
                   TG083, TG084, TG085, TG013, TG025, TG045, TG046, TG088, TG089) VALUES
  ('DEMO', 'DEMO', '20240318', 1, '2301', '20240320001', '20240318', 'C001', 'D01', 'S001', 'NTD', '台北市信義路1號',
   '三樓', '01', '台北示範客戶股份有限公司', 1, 'EF11223344', '04595257', '2', '2', '三月退貨', '20240318', 'Y',
   'S001', '備註一', '備註二', '備註三', '1', 0.05, 'P01', '陳先生', '採購部', '林小姐', '02-2345-6789',
   '02-2345-6790', 5, '1', 'TW', '110', '台北市', '信義區', 70, 4, 70, 4, 'Y', '');
INSERT INTO COPTH (COMPANY, CREATOR, CREATE_DATE, FLAG, TH001, TH002, TH003, TH004, TH005, TH006, TH007, TH008,
                   TH009, TH012, TH013, TH017, TH018, TH020, TH031, TH035, TH036, TH037, TH038) VALUES
  ('DEMO', 'DEMO', '20240318', 1, '2301', '20240320001', '0001', 'A001', '標準品', '10x10', 'W01', 3, 'PCS', 10, 30,
   '', '附序號', 'Y', '1', 30, 2, 30, 2),
  ('DEMO', 'DEMO', '20240318', 1, '2301', '20240320001', '0002', 'DL01', '批號品', '', 'W01', 2, 'PCS', 20, 40,
   'L2403', '', 'Y', '1', 40, 2, 40, 2);
INSERT INTO COPTY (COMPANY, CREATOR, CREATE_DATE, FLAG, TY001, TY002, TY003, TY004, TY005, TY006, TY007, TY008,
                   TY009, TY010, TY011) VALUES
  ('DEMO', 'DEMO', '20240318', 1, '2301', '20240320001', '0001', 'SN0001', 'SN0003', 3, '出貨序號', 'SN', '4',
   'SN****', 'A001');
INSERT INTO INVME (COMPANY, CREATOR, CREATE_DATE, FLAG, ME001, ME002, ME003, ME004, ME005, ME006) VALUES
  ('DEMO', 'DEMO', '20240301', 1, 'DL01', 'L2403', '20240301', '20240831', '20240601', 'N');


-- ---- Invoice-data change and the return's dialog ----

-- The delivery dialog of a new return asks whether the delivery typed may
-- be copied (whether a receivable bills the return is the check COPTI 03
-- of the record operations above). The delivery checks are handed [type, number, document kind,
-- transfer mark, order check]: a confirmed delivery of the type and number
-- whose type, where it is registered, is of the kind ("23" a sales
-- delivery, "28" a multi-party-trade one); the transfer mark and the order
-- check are not read here.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTG 19: the delivery of a multi-party-trade return
  ('COPTG', '19', 'C',
   'SELECT TG001, TG002 FROM COPTG WHERE TG001 = ?1 AND TG002 = ?2 AND TG023 = ''Y''
   AND NOT EXISTS (SELECT 1 FROM CMSMQ WHERE MQ001 = TG001 AND MQ003 <> ?3)',
   'ROW'),
  -- COPTG 21: the delivery of a return of a project
  ('COPTG', '21', 'C',
   'SELECT TG001, TG002 FROM COPTG WHERE TG001 = ?1 AND TG002 = ?2 AND TG023 = ''Y''
   AND NOT EXISTS (SELECT 1 FROM CMSMQ WHERE MQ001 = TG001 AND MQ003 <> ?3)',
   'ROW'),
  -- COPTG 22: the delivery of any other return
  ('COPTG', '22', 'C',
   'SELECT TG001, TG002 FROM COPTG WHERE TG001 = ?1 AND TG002 = ?2 AND TG023 = ''Y''
   AND NOT EXISTS (SELECT 1 FROM CMSMQ WHERE MQ001 = TG001 AND MQ003 <> ?3)',
   'ROW');

-- The deliveries the dialog's type picks from: the customer's confirmed
-- deliveries whose type begins with the type typed, of the document kind
-- (where the type is registered): type, number, date, currency. 26 [type,
-- customer, "", flow, transfer mark, "28", order check, customer, tax
-- inclusion] for a multi-party-trade return; 17 [.., "23", order check,
-- customer, project] for a return of a project; 37 [.., "23", order check,
-- customer, tax inclusion, order check x3] and 27 [.., "23", order check,
-- customer, tax inclusion] for the others, by the return type's item
-- validity control. The values a definition does not read are left unbound.
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  ('COPTG', '26', '銷貨單',
   'SELECT TG001, TG002, TG003, TG007 FROM COPTG WHERE TG004 = ?2 AND TG023 = ''Y'' AND TG001 LIKE ?1 || ''%''
   AND NOT EXISTS (SELECT 1 FROM CMSMQ WHERE MQ001 = TG001 AND MQ003 <> ?6) ORDER BY TG001, TG002'),
  ('COPTG', '17', '銷貨單',
   'SELECT TG001, TG002, TG003, TG007 FROM COPTG WHERE TG004 = ?2 AND TG023 = ''Y'' AND TG001 LIKE ?1 || ''%''
   AND NOT EXISTS (SELECT 1 FROM CMSMQ WHERE MQ001 = TG001 AND MQ003 <> ?6) ORDER BY TG001, TG002'),
  ('COPTG', '37', '銷貨單',
   'SELECT TG001, TG002, TG003, TG007 FROM COPTG WHERE TG004 = ?2 AND TG023 = ''Y'' AND TG001 LIKE ?1 || ''%''
   AND NOT EXISTS (SELECT 1 FROM CMSMQ WHERE MQ001 = TG001 AND MQ003 <> ?6) ORDER BY TG001, TG002'),
  ('COPTG', '27', '銷貨單',
   'SELECT TG001, TG002, TG003, TG007 FROM COPTG WHERE TG004 = ?2 AND TG023 = ''Y'' AND TG001 LIKE ?1 || ''%''
   AND NOT EXISTS (SELECT 1 FROM CMSMQ WHERE MQ001 = TG001 AND MQ003 <> ?6) ORDER BY TG001, TG002');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- a computer-printed invoice dated from 2021-01-01 on
  ('E', '103355', '發票日期於2021/01/01(含)以後，發票聯數不可為5.電子計算機發票！%s');

-- ---- Whole-return check before the save ----

-- The checks of the whole return before its save; the customer's invoicing
-- mode (COPMA 02 at 67, its head office at 41 billing it at 45), the
-- delivery line's item (COPTH 18), the invoice of a delivery (COPTG 48), the
-- member point settings (WSCMC 01 at 25), the currency's decimals (CMSMF 01
-- at 2) and the return's allowance (EINMD 06 at 1) are the ones above.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- CMSMQ 60 [type]: at 1 the highest amount with tax one document of the type may carry; a type without a
  -- limit (MQ104 0) is not found
  ('CMSMQ', '60', 'C',
   'SELECT MQ104
   FROM CMSMQ WHERE MQ001 = ?1 AND MQ104 > 0',
   'ROW'),
  -- COPTG 10 [type, number]: the delivery's amount 13 and tax 25, and the same in the local currency at 45 and 46
  ('COPTG', '10', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', TG013, '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', TG025, '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', TG045, TG046
   FROM COPTG WHERE TG001 = ?1 AND TG002 = ?2',
   'ROW'),
  -- COPTC 29 [type, number]: at 1 whether the order's commission is reckoned ("Y")
  ('COPTC', '29', 'C',
   'SELECT TC147
   FROM COPTC WHERE TC001 = ?1 AND TC002 = ?2',
   'ROW'),
  -- EINME 03 [program, type, number]: found when the document's allowance has invoice lines
  ('EINME', '03', 'C',
   'SELECT e.ME001
   FROM EINME e JOIN EINMD d ON d.MD001 = e.ME001 WHERE d.MD002 = ?1 AND d.MD013 = ?2 AND d.MD014 = ?3
   ORDER BY e.ME001 LIMIT 1',
   'ROW'),
  -- RMAMJ 03 [item, first, last, length]: the register's serials of the item from first to last of that
  -- length, each [code 0, serial 1, state 2, kind 3]
  ('RMAMJ', '03', 'Q',
   'SELECT MJ012, MJ001, MJ010, MJ011 FROM RMAMJ
   WHERE MJ002 = ?1 AND MJ001 BETWEEN ?2 AND ?3 AND length(MJ001) = CAST(?4 AS INTEGER) ORDER BY MJ001',
   'ROWS');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- the document type's amount limit, the closed declaration month
  ('E', '200010', '銷退金額超過單據性質的金額上限，不可存檔！'),
  ('E', '101001', '申報年月已關帳，不可存檔！'),
  -- a lot or location left at the placeholder a take-over writes
  ('E', '100161', '批號不可為 ********************！'),
  ('E', '103166', '儲位不可為 **********！'),
  -- lines of invoices of different sellers, an item other than the delivery line's, certificates short
  ('E', '101664', '%s與首筆不同！首筆發票：%s，本筆發票：%s'),
  ('E', '100930', '品號與銷貨單身的品號不同！'),
  ('E', '100867', '項次 %s 的禮券數量與銷退數量加贈/備品量不符！'),
  -- item tax types against the return's tax type and the customer's invoicing mode
  ('E', '103112', '免稅單據不可有應稅品號的金額！'),
  ('E', '103114', '客戶的發票開立方式為 2 時，免稅品號不可輸入發票號碼！'),
  -- e-invoice: customer item numbers missing or allowance lines already made, allowances without a partner
  ('W', '100029', '%s 資料不完整，是否繼續？'),
  ('W', '101522', '發票 %s尚無對應的折讓資料，是否繼續？'),
  -- product serials: their count against the quantity, a serial the register does not let come back
  ('W', '101496', '項次 %s 品號 %s 的產品序號數量與數量不符，是否繼續？'),
  ('W', '101495', '品號 %s 的產品序號 %s 目前的狀態不可銷退，是否繼續？');

-- ---- Checks against deliveries, invoices and instalment orders ----

-- What a return gives back against its delivery lines, its invoices and the
-- instalment order it is booked to, checked as a whole before the save. The
-- delivery line (COPTH 17), this return's stored lines of it (COPTJ 04: the
-- window's lines stand for them, so they count nothing), the item's stock
-- unit (INVMB 03 at 7) and the order's instalment mark (COPTC 41 at 7) are
-- the checks above; the instalment period is this one.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- ACRTR 03 [order type, number, period]: found when the order has the period; type 1, number 2, period 3
  ('ACRTR', '03', 'C',
   'SELECT TR001, TR002, TR003
   FROM ACRTR WHERE TR001 = ?1 AND TR002 = ?2 AND TR003 = ?3',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- more than the delivery line can still take back, with what is left of it in the line's unit
  ('E', '101028', '銷退數量已超過銷貨單可退數量！剩餘可退數量：%s'),
  -- packages or amounts over the delivery line's, with the line of the group named
  ('W', '101491', '銷退包裝數量或金額已超過銷貨單，是否繼續？%s'),
  -- gift quantity or gift packages over the delivery line's
  ('E', '100542', '銷退贈/備品量或贈/備品包裝量已超過銷貨單！'),
  -- an invoice that no receivable and no delivery carries
  ('W', '101564', '發票號碼 %s 查無應收帳款或銷貨單資料，是否繼續？'),
  -- the returns against an invoice over its amount, with and without the e-invoice checks
  ('E', '102660', '發票 %s 的銷退金額已超過發票金額！'),
  ('W', '101518', '發票 %s 的銷退金額已超過發票金額，是否繼續？'),
  -- a return booked to an instalment period whose lines do not come from one instalment order that has it
  ('E', '103021', '來源訂單非分期付款訂單，不可輸入歸屬期別！'),
  ('E', '103003', '已輸入歸屬期別，單身必須輸入來源訂單！'),
  ('E', '103004', '已輸入歸屬期別，單身的來源訂單必須相同！'),
  ('E', '103006', '來源訂單無此歸屬期別！');

-- The order 2201-20240201902 takes its deposit in instalments in two
-- periods: a return of its lines booked to period 01 passes, one booked to
-- period 03 finds no period.
INSERT INTO ACRTR (COMPANY, CREATOR, CREATE_DATE, FLAG, TR001, TR002, TR003) VALUES
  ('DEMO', 'DEMO', '20240201', 1, '2201', '20240201902', '01'),
  ('DEMO', 'DEMO', '20240201', 1, '2201', '20240201902', '02');

-- The invoice AB12345678 of the delivery 2301-20240310001 came to 200 and
-- 10 of tax on its receivable AR-0101; of it the stored return
-- 2401-20240300009 takes 42 back, so a return of the invoice may take up
-- to 168 more.
INSERT INTO ACRTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA023, TA036, TA038, TA049, TA015, TA025,
                   TA041, TA042) VALUES
  ('DEMO', 'DEMO', '20240310', 1, '6101', 'AR-0101', '7', 'AB12345678', '20240310', 'N', 'AB12345678', 'Y', 200,
   10);

-- ---- Commission copy, settlement code and e-invoice allowance ----

-- The checks of the commission copy, the settlement-code switch and the
-- allowance; values sent bind to ?1 .. ?n. The allowance detail's check
-- replaces the set-up's row: it answers the key and the amounts as well.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- ACRTB 02 [type, number]: the receivable lines that bill lines of the return (the settlement codes stay)
  ('ACRTB', '02', 'Q',
   'SELECT TB001, TB002, TB003
   FROM ACRTB WHERE TB005 = ?1 AND TB006 = ?2 ORDER BY TB001, TB002, TB003',
   'ROWS'),
  -- EINMD 06 [program, type, number]: the document's allowance detail: MD001, MD004, then the local amount and tax
  -- and the amount and tax in the document's currency (read with the count first: the amounts at 3 to 6)
  ('EINMD', '06', 'C',
   'SELECT MD001, MD004, MD007, MD008, MD009, MD010
   FROM EINMD WHERE MD002 = ?1 AND MD013 = ?2 AND MD014 = ?3 ORDER BY MD001 LIMIT 1',
   'ROW'),
  -- ADMMM 01 [parameter]: at 3 the parameter's value (HX_EIN01: the databases whose allowances the platform
  -- keeps, "||" between them)
  ('ADMMM', '01', 'C',
   'SELECT ?1, '''', '''', VALUE
   FROM SRV_PARAMETER WHERE NAME = ?1 ORDER BY COMPANY_ID LIMIT 1',
   'ROW'),
  -- TAXMB 05 [invoice year-month, invoice kind, "", invoice number]: the registration whose book holds the number
  -- (read with the count first: at 1)
  ('TAXMB', '05', 'C',
   'SELECT MB001
   FROM TAXMB WHERE ?2 <> '''' AND ?3 = '''' AND length(?4) = length(MB003) AND ?4 BETWEEN MB003 AND MB004
   ORDER BY MB001 LIMIT 1',
   'ROW'),
  -- TAXMA 01 [registration]: the registration, its uniform business number at 2 (read with the count first)
  ('TAXMA', '01', 'C',
   'SELECT MA001, MA003
   FROM TAXMA WHERE MA001 = ?1',
   'ROW');

-- The allowance's messages; 900338 and 900339 are the project's own
-- (runtime/MessageCodes.h).
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- the commission rows could not be written
  ('E', '101285', '%s'),
  -- what the server answered to the allowance detail: a refusal, or the detail made or refreshed
  ('I', '100383', '%s'),
  ('I', '100384', '發票明細檔已更新！%s'),
  -- the return's amounts differ from its allowance detail's
  ('W', '100249', '%s 與 %s 不符，是否繼續？'),
  -- the void of a return the platform keeps: the platform's database not set, the allowance still live there
  ('E', '102613', '參數 %s 未設定！'),
  ('E', '102648', '此銷退單的折讓單已上傳至加值中心且尚未作廢，不可作廢！%s'),
  -- the commission rows of a return would pass sequence 9999; the allowance detail failed after a save
  ('E', '900338', '銷退單 %s 的佣金資料序號已超過 9999，未複製訂單佣金資料！'),
  ('E', '900339', '發票明細檔未能更新：%s');

-- ---- Commands, allowance print and the small dialogs ----

-- The voucher inquiry and the allowance print of a return read what the
-- company keeps of them (none here: a test stores the rows it needs).
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- AJSTA 04 [type, number, journal kind]: the voucher that booked the journal of the document, its type at 1,
  -- number at 2 and source code at 3 (btnZULI10Click)
  ('AJSTA', '04', 'C',
   'SELECT TA004, TA005, TA006
   FROM AJSTA WHERE TA001 = ?1 AND TA002 = ?2 AND TA003 = CAST(?3 AS TEXT)',
   'ROW'),
  -- QXRIM 01 [company, registration, registration, registration, document kind]: how the registration prints
  -- the kind, its layout at 0, whether items and remarks print at 5 and 6, its form style at 11 (CallVORR75)
  ('QXRIM', '01', 'C',
   'SELECT IM004, '''', '''', '''', '''', IM005, IM006, '''', '''', '''', '''', IM007
   FROM QXRIM WHERE IM001 = ?1 AND IM002 = ?2 AND IM003 = ?5',
   'ROW');
