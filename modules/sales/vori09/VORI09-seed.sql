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

-- The delivery lines a return line names (TJ015, TJ016, TJ017) answer in
-- one layout, whichever version of the check the database asks for: item
-- 1, name 2, specification 3, warehouse 4, quantity 5, unit 6, price 7, the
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
  -- unit, returned untaxed amount 30 and tax 31
  ('COPTH', '17', 'C',
   'SELECT h.TH004, '''', '''', '''', h.TH008, h.TH009, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', h.TH035, h.TH036, '''', '''', IFNULL(r.RT007, 0), '''',
   IFNULL(r.RT031, 0), IFNULL(r.RT032, 0)
   FROM COPTH h JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002
   LEFT JOIN VORI09_RETURNED r ON r.RT001 = h.TH001 AND r.RT002 = h.TH002 AND r.RT003 = h.TH003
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
  -- database asks for: item 1, name 2, specification 3, warehouse 4, quantity 6, unit 7, price 8, customer
  -- item 11, small unit 15, gift quantity 17, project 18, discount rate 19, the item's lot management 20,
  -- package unit 23, package quantity 25, gift package quantity 27, the order's pickup address 44, channel
  -- order line 45, acceptance control 52, item tax type 57. Only a confirmed order of the return's customer
  -- in its currency is found.
  -- COPTD 39 [type, number, line, customer, currency, tax type, tax inclusive]: before HXDB15.0.0020
  ('COPTD', '39', 'C',
   'SELECT d.TD004, d.TD005, d.TD006, d.TD007, '''', d.TD008, d.TD010, d.TD011, '''', '''', d.TD014, '''', '''',
   '''', d.TD023, '''', d.TD024, d.TD027, d.TD026, IFNULL(m.MB022, ''''), '''', '''', d.TD036, '''', d.TD032,
   '''', d.TD034, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   c.TC010, d.TD086, '''', '''', '''', '''', '''', '''', IFNULL(m.MB160, ''''), '''', '''', '''', '''', d.TD128
   FROM COPTD d JOIN COPTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002 LEFT JOIN INVMB m ON m.MB001 = d.TD004
   WHERE d.TD001 = ?1 AND d.TD002 = ?2 AND d.TD003 = ?3 AND c.TC004 = ?4 AND c.TC008 = ?5 AND c.TC027 = ''Y''
   AND d.TD021 <> ''V''',
   'ROW'),
  -- COPTD 69 [the same, period, period]: from HXDB15.0.0020
  ('COPTD', '69', 'C',
   'SELECT d.TD004, d.TD005, d.TD006, d.TD007, '''', d.TD008, d.TD010, d.TD011, '''', '''', d.TD014, '''', '''',
   '''', d.TD023, '''', d.TD024, d.TD027, d.TD026, IFNULL(m.MB022, ''''), '''', '''', d.TD036, '''', d.TD032,
   '''', d.TD034, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   c.TC010, d.TD086, '''', '''', '''', '''', '''', '''', IFNULL(m.MB160, ''''), '''', '''', '''', '''', d.TD128
   FROM COPTD d JOIN COPTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002 LEFT JOIN INVMB m ON m.MB001 = d.TD004
   WHERE d.TD001 = ?1 AND d.TD002 = ?2 AND d.TD003 = ?3 AND c.TC004 = ?4 AND c.TC008 = ?5 AND c.TC027 = ''Y''
   AND d.TD021 <> ''V''',
   'ROW'),
  -- COPTD 40 [the same, period, period]: from HXDB15.0.0030
  ('COPTD', '40', 'C',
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
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB004, MB017, MB022, MB196, MB198, MB199,
                   MB660) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'DL01', '批號品', 'PCS', 'W01', 'Y', '2', 6, 3, '2');

-- C001's confirmed order 2201-20240201901: line 0001 8 PCS of A001 at 10
-- with a discount to 90 % and a gift of 1 (an order line a return line
-- links); 2201-20240201902 takes its deposit in instalments (refused on a
-- return that settles directly).
INSERT INTO COPTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC039, TC004, TC008, TC027, TC010, TC070)
  VALUES
  ('DEMO', 'DEMO', '20240201', 1, '2201', '20240201901', '20240201', 'C001', 'NTD', 'Y', '台北市信義路1號', 'N'),
  ('DEMO', 'DEMO', '20240201', 1, '2201', '20240201902', '20240201', 'C001', 'NTD', 'Y', '', 'Y');
INSERT INTO COPTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD005, TD006, TD007, TD008,
                   TD010, TD011, TD012, TD024, TD026, TD021, TD086) VALUES
  ('DEMO', 'DEMO', '20240201', 1, '2201', '20240201901', '0001', 'A001', '標準品', '10x10', 'W01', 8, 'PCS', 10, 72,
   1, 0.9, 'Y', ''),
  ('DEMO', 'DEMO', '20240201', 1, '2201', '20240201902', '0001', 'A001', '標準品', '10x10', 'W01', 3, 'PCS', 10, 30,
   0, 1, 'Y', '');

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
