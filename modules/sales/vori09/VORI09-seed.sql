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

-- ---- Line item, unit, price and returned quantity ----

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
                   MB160, MB161, MB162, MB163, MB198, MB199, MB165) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'RO01', '效期品', '', 'PCS', 'W01', 'Y', 'Y', 10, 'Y', 3, '1', '1', 12, 6, '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'RO02', '短效期品', '', 'PCS', 'W01', 'Y', 'Y', 10, 'Y', 0, '1', '1', 30, 10, '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'RO03', '即期品', '', 'PCS', 'W01', 'Y', 'Y', 10, 'Y', 0, '1', '1', 0, 0, '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'RO04', '無批號品', '', 'PCS', 'W01', 'Y', 'N', 10, 'N', 0, '1', '1', 0, 0, '1');

-- Customers of the acceptance control: RC01 refuses a lot that expires
-- before it accepts it and has turned RO01's acceptance period off for
-- itself; RC02, a branch of RC01, is only warned.
INSERT INTO COPMA (COMPANY, CREATOR, CREATE_DATE, FLAG, DataGroup, MA001, MA002, MA003, MA014, MA015, MA016, MA038,
                   MA065, MA083, MA149, MA150) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'RC01', '允收客戶', '允收管制示範客戶', 'NTD', 'D01', 'S001', '2', '', 'P01',
   '3', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'RC02', '允收分店', '允收管制示範分店', 'NTD', 'D01', 'S001', '2', 'RC01',
   'P01', '2', 'N');
INSERT INTO COPVU (COMPANY, CREATOR, CREATE_DATE, FLAG, VU001, VU002, VU003, VU004, VU005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'RC01', 'RO01', 'N', 0, '1');

-- A storage location of W01 (the location rule), a process of the project
-- PJ01 (the process rule) and a return reason (the reason rule).
INSERT INTO CMSPC (COMPANY, CREATOR, CREATE_DATE, FLAG, PC001, PC002, PC003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'W01', 'L-01', '一號儲位');
INSERT INTO PCSME (COMPANY, CREATOR, CREATE_DATE, FLAG, ME001, ME002, ME003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'PJ01', '0010', '組裝');
INSERT INTO QMSMH (COMPANY, CREATOR, CREATE_DATE, FLAG, MH001, MH002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'R01', '品質不良');

-- The registered invoice numbers of the line invoice rule: two-copy
-- invoices AB00000001 to AB00009999, and the special kind's CD00000001 to
-- CD00000099.
INSERT INTO TAXMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'T01', '2', 'AB00000001', 'AB00009999', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'T02', '2', 'CD00000001', 'CD00000099', 'Y');

-- The first line of return 2401-20240399999 is handed on to a later
-- document: the line's lock on scroll.
INSERT INTO COPUW (COMPANY, CREATOR, CREATE_DATE, FLAG, UW001, UW002, UW003, UW004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2401', '20240399999', '0001', '2501-20240400001');

-- The checks of the line's other fields, dates and states. INVMB 03 and 29,
-- COPVU 01 and COPMA 02 answer the order's positions as before and the
-- return's beside them.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTD 02 [type, number, line]: the order line's delivered packages 5 in its package unit 6 (package quantity)
  ('COPTD', '02', 'C',
   'SELECT '''', '''', '''', '''', TD033, TD036
   FROM COPTD WHERE TD001 = ?1 AND TD002 = ?2 AND TD003 = ?3',
   'ROW'),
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
   'ROW'),
  -- INVMB 03 [item]: the order's packing values as before (7, 16 to 19, 26, 30 to 34) and the return's item row:
  -- name 1, specification 2, lot control 3, shelf life 4 and re-inspection period 5 in the period unit 52, name
  -- changeable 6, unit 7, warehouse 8, small unit 9, price floor 22 and 23, package unit 27, fixed weight 28, tax
  -- type 53
  ('INVMB', '03', 'C',
   'SELECT MB002, MB003, MB022, MB198, MB199, MB019, MB004, MB017, MB005, '''', '''', '''', '''', '''', '''', MB071,
   MB072, MB073, MB074, '''', '''', MB049, MB050, '''', '''', MB090, MB090, MB091, '''', MB075, MB076, MB077,
   MB078, MB079, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', MB165, MB163
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
  -- INVMB 29 [item]: a batch-managed item's shelf-life acceptance 55, shelf life 56 and its unit 57 for the
  -- order, the same at 58, 59 and 60 for the return (acceptance period, dates locked on scroll)
  ('INVMB', '29', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', MB160, MB161, MB162, MB160, MB161, MB162
   FROM INVMB WHERE MB001 = ?1 AND MB022 IN (''Y'', ''T'', ''W'')',
   'ROW'),
  -- COPVU 01 [customer, item]: control 1, shelf life 2 and its unit 3 for the order, the same at 4, 5 and 6 for the
  -- return (acceptance period)
  ('COPVU', '01', 'C',
   'SELECT VU003, VU004, VU005, VU003, VU004, VU005
   FROM COPVU WHERE VU001 = ?1 AND VU002 = ?2',
   'ROW'),
  -- COPMA 02 [customer]: its closing date 38 for the order; its acceptance control 62 and whether its head
  -- office's acceptance settings apply 63 for the return
  ('COPMA', '02', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', MA008, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', MA149, MA150
   FROM COPMA WHERE MA001 = ?1',
   'ROW');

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

-- ---- Gift-certificate and serial sub-lines ----
