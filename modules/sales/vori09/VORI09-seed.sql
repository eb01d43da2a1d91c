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

-- ---- Links to the delivery and order lines, line save check ----

-- ---- Gift-certificate and serial sub-lines ----
