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

-- The window's set-up reads the company's e-invoice settings and the retail
-- parameters; a company keeps them as server parameters (none here: the
-- e-invoice checks stay off and the retail setting empty until a company
-- sets EINMA002, QXRIN001 or PSMMA009).
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- EINMA 01 [company]: at 1 "Y" where the company issues e-invoices itself (SetEnviroment's F_EINMA002)
  ('EINMA', '01', 'C',
   'SELECT ?1, VALUE
   FROM SRV_PARAMETER WHERE NAME = ''EINMA002'' ORDER BY COMPANY_ID LIMIT 1',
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
  ('DEMO', 'DEMO', '20240101', 1, '2402', '手動編號銷退', '24', '4', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', '1', '3', 2),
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
   'SELECT
   MA002, MA003, MA015, MA016, MA014, MA104, MA038, MA010, '''', '''', MA027, MA064, '''', '''', '''', MA005,
   '''', '''', '''', '''', '''', MA083, MA048, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   MA126, '''', MA087, MA008, '''', '''', MA065, MA108, '''', '''', MA105, '''', '''', '''', MA098, MA099, '''',
   '''', '''', '''', '''', '''', '''', '''', '''', IFNULL(DataGroup, ''''), '''', MA149, MA103, '''', '''',
   '''', MA109, MA110, MA111, '''', '''', '''', MA106, MA107, MA157, MA155, MA113, MA156, MA158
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

-- ---- Other line fields, shelf-life dates and field states ----

-- ---- Links to the delivery and order lines, line save check ----

-- ---- Gift-certificate and serial sub-lines ----
