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
  -- INVMB 03 [item]: the order's packing values (the stock unit 7, of which 16 make a package, net 17 and gross 18
  -- package weight, package volume 19, the package unit 26, package length, width and height 30 to 32, weight of a
  -- unit 33 in the unit 34) and the item's certificates: kind 36, running-number digits 37, face value 38 (a new
  -- gift-certificate range, and each certificate checked before a range is kept)
  ('INVMB', '03', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', MB004, '''', '''', '''', '''', '''', '''', '''', '''', MB071,
   MB072, MB073, MB074, '''', '''', '''', '''', '''', '''', MB090, '''', '''', '''', MB075, MB076, MB077, MB078,
   MB079, '''', MB122, MB123, MB124
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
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
