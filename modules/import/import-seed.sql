-- Programs LEMI05 and LEMMI05, the customs declaration and its variant
-- with the purchase discount columns: their rights, tables, keys, the
-- confirm-code fields (which the transaction manager reads), and the rows
-- their rules run on. Each group of the declaration's rules adds its rows
-- below its heading. A check that another program's seed defines too is
-- replaced here only by one that answers the same values at the same
-- positions for its other callers: the run command's sessions share one
-- database.

INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'LEMI05', 'LEMI05,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P'),
  ('DEMO', 'LEMMI05', 'LEMMI05,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');

-- The lines nest under the header as "qryBody", the expense rows as
-- "qryHand"; a line's batches nest under it as "qryFoot", a batch number
-- once a line.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('LEMI05', 'M11_TABLE', 'IPSTG'),
  ('LEMI05', 'M11_KEY', 'TG001,TG002'),
  ('LEMI05', 'D11_TABLE', 'IPSTI'),
  ('LEMI05', 'D11_KEY', 'TI001,TI002,TI003'),
  ('LEMI05', 'H11_TABLE', 'IPSTH'),
  ('LEMI05', 'H11_KEY', 'TH001,TH002,TH003'),
  ('LEMI05', 'F11_TABLE', 'IPSTP'),
  ('LEMI05', 'F11_KEY', 'TP001,TP002,TP003,TP004'),
  ('LEMI05', 'M11_CFM_CODE', 'TG037'),
  ('LEMI05', 'D11_CFM_CODE', 'TI025'),
  ('LEMMI05', 'M11_TABLE', 'IPSTG'),
  ('LEMMI05', 'M11_KEY', 'TG001,TG002'),
  ('LEMMI05', 'D11_TABLE', 'IPSTI'),
  ('LEMMI05', 'D11_KEY', 'TI001,TI002,TI003'),
  ('LEMMI05', 'H11_TABLE', 'IPSTH'),
  ('LEMMI05', 'H11_KEY', 'TH001,TH002,TH003'),
  ('LEMMI05', 'F11_TABLE', 'IPSTP'),
  ('LEMMI05', 'F11_KEY', 'TP001,TP002,TP003,TP004'),
  ('LEMMI05', 'M11_CFM_CODE', 'TG037'),
  ('LEMMI05', 'D11_CFM_CODE', 'TI025');

-- The declaration's own document type (kind "A2"), numbered by the date.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A201', '進口報關單', 'A2', '1');

-- ---- Set-up, pick windows and commands ----

-- The garment edition's refused start (SYS118 "2" with WCA in use); the
-- sales windows name the same code.
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '103220', '服飾版請使用服飾版的作業！%s');

-- The declaration's pick windows, each with the values its window hands
-- over (?1 .. ?n) and the columns it answers, the code written back first.
-- The master files' picks are the ones the sales windows define, with the
-- same columns.
INSERT OR IGNORE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- [kind, user]: the document types of the kind ("A2" the declarations).
  ('CMSMQ', '01', '單別', 'SELECT MQ001, MQ002, MQ003 FROM CMSMQ WHERE MQ003 = ?1 ORDER BY MQ001'),
  ('CMSMB', '01', '廠別', 'SELECT MB001, MB002 FROM CMSMB ORDER BY MB001'),
  ('PURMA', '01', '廠商', 'SELECT MA001, MA002 FROM PURMA ORDER BY MA001'),
  ('CMSMF', '01', '幣別', 'SELECT MF001, MF002 FROM CMSMF ORDER BY MF001'),
  -- [side]: the payment terms of purchases ("1").
  ('CMSNA', '01', '付款條件', 'SELECT NA002, NA003 FROM CMSNA WHERE NA001 = ?1 ORDER BY NA002');

INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- [currency]: its rates of incoming documents, the latest first: rate, date.
  ('CMSMG', '03', '匯率',
   'SELECT MG004, MG002 FROM CMSMG WHERE MG001 = ?1 AND MG003 = ''I'' ORDER BY MG002 DESC'),
  -- [factory, supplier]: the shipping invoices, of the factory and the supplier where they are given:
  -- S/I number, date, supplier, factory.
  ('IPSTE', '02', 'S/I單號',
   'SELECT TE001, TE002, TE003, TE004 FROM IPSTE WHERE (?1 = '''' OR TE004 = ?1) AND (?2 = '''' OR TE003 = ?2)
   ORDER BY TE001'),
  -- [supplier, factory, currency, (none), type, number]: the open lines of the supplier's confirmed
  -- purchase orders of the factory in the currency, of the order typed where one is: type, number, line,
  -- item, name, ordered, received, order date, warehouse (the ninth, TD007C).
  ('PURTD', '27', '採購單',
   'SELECT d.TD001, d.TD002, d.TD003, d.TD004, d.TD005, d.TD008, d.TD015, c.TC003, d.TD007
   FROM PURTD d JOIN PURTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002
   WHERE c.TC004 = ?1 AND c.TC010 = ?2 AND c.TC005 = ?3 AND (?5 = '''' OR d.TD001 = ?5)
   AND (?6 = '''' OR d.TD002 = ?6) AND c.TC014 = ''Y'' AND d.TD018 = ''Y'' AND d.TD016 NOT IN (''Y'', ''y'')
   ORDER BY d.TD001, d.TD002, d.TD003'),
  -- [.., date, date]: the same, of items on sale on the declaration's date.
  ('PURTD', '28', '採購單',
   'SELECT d.TD001, d.TD002, d.TD003, d.TD004, d.TD005, d.TD008, d.TD015, c.TC003, d.TD007
   FROM PURTD d JOIN PURTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002 LEFT JOIN INVMB m ON m.MB001 = d.TD004
   WHERE c.TC004 = ?1 AND c.TC010 = ?2 AND c.TC005 = ?3 AND (?5 = '''' OR d.TD001 = ?5)
   AND (?6 = '''' OR d.TD002 = ?6) AND c.TC014 = ''Y'' AND d.TD018 = ''Y'' AND d.TD016 NOT IN (''Y'', ''y'')
   AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?7) AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?8)
   ORDER BY d.TD001, d.TD002, d.TD003'),
  -- [supplier, currency, factory]: the supplier's confirmed open prepayments in the currency of the
  -- factory: type, number, the instrument's number, issue date.
  ('IPSTA', '06', '預付購料單',
   'SELECT TA001, TA002, TA004, TA008 FROM IPSTA WHERE TA005 = ?1 AND TA016 = ?2 AND TA036 = ?3
   AND TA038 = ''Y'' AND TA039 <> ''Y'' ORDER BY TA001, TA002'),
  -- [item, warehouse, factory]: the item's open lots: lot, manufacture and expiry date.
  ('INVMF', '01', '批號',
   'SELECT ME002, ME003, ME004 FROM INVME WHERE ME001 = ?1 AND ME006 <> ''Y'' ORDER BY ME002');

-- ---- Checks and the save ----

-- The checks the declaration's line check, delete, void and save ask.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- CMSMF 01 [currency]: its name, at 2 and 3 its amount decimals (the save rounds the VAT and fee totals to the
  -- local currency's), at 4 its unit cost decimals
  ('CMSMF', '01', 'C',
   'SELECT MF002, MF004, MF004, MF005
   FROM CMSMF WHERE MF001 = ?1',
   'ROW'),
  -- IPSTL 01 [type, number]: at 1 the confirm code of an import expense document with a line from the
  -- declaration, one that is not void first (a void one does not hold the declaration)
  ('IPSTL', '01', 'C',
   'SELECT TJ014
   FROM IPSTL JOIN IPSTJ ON TJ001 = TL001 AND TJ002 = TL002 WHERE TL004 = ?1 AND TL005 = ?2
   ORDER BY CASE WHEN TJ014 = ''V'' THEN 1 ELSE 0 END LIMIT 1',
   'ROW'),
  -- INVME 02 [item, batch]: the batch, at 1 its closed code ("Y" closed), at 2 to 4 its manufacture, expiry and
  -- re-test dates
  ('INVME', '02', 'C',
   'SELECT ME006, ME003, ME004, ME005
   FROM INVME WHERE ME001 = ?1 AND ME002 = ?2',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  -- a line that repeats another's order line (or receipt line) and batch; the fields' labels joined by "+"
  ('E', '000002', '%s 資料重複！'),
  -- a batch-managed line with a quantity and no batch
  ('E', '100022', '此品號需做批號管理，批號不可空白！'),
  -- the batch not found among the item's batches at the save
  ('W', '000004', '%s 資料不存在，是否繼續？'),
  -- the batch of a line is closed
  ('E', '100019', '%s 已結案，不可使用！'),
  -- the declaration month before the first open tax-declaration month (SYS111)
  ('E', '101001', '申報年月不可小於已申報年月！'),
  -- a line still carrying the placeholder batch
  ('W', '101484', '批號尚未編碼，是否繼續？'),
  -- a several-batches line without batch rows
  ('E', '103185', '多批號的單身須輸入批號子單身資料！'),
  -- the batch rows' quantities differ from the line's
  ('E', '103186', '批號子單身數量合計與單身驗收數量不符！'),
  -- the dutiable totals differ from the redemption amount with freight, insurance and additions
  ('C', '100029', '完稅價格與贖單金額不符，是否重新分攤？'),
  -- the trade-promotion fee total differs from the lines' fees by their rates
  ('C', '100052', '推廣貿易服務費與單身合計不符，是否重新調整？'),
  -- a confirm with expenses spread by weight and a line without gross weight
  ('E', '100527', '費用分攤方式為依毛重，單身毛重不可為零！'),
  -- a confirm with expenses spread by volume and a line without volume
  ('E', '100528', '費用分攤方式為依材積，單身材積不可為零！'),
  -- a delete or void while an import expense document holds the declaration
  ('E', '100579', '已有進口費用單參考此報關單，不可刪除或作廢！'),
  -- the local currency (SYS003, the argument) not among the currencies at the save
  ('E', '900350', '本幣幣別 %s 不存在於幣別資料，無法存檔！');

-- ---- Header rules, totals, expense rows and the duty chain ----
-- The invoice kind of the uniform invoices (SYS026 "1": certificates of
-- fourteen characters, expense invoices of two letters and eight digits)
-- and the first open tax-declaration month.
INSERT OR IGNORE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES
  ('*', 'SYS026', '1'),
  ('*', 'SYS111', '202401');

-- A declaration type numbered by hand, confirmed and printed right after a
-- save, signed off, with batch numbers from the expiry date in three
-- serial digits.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004, MQ010, MQ011, MQ040, MQ094,
                   MQ095) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A205', '手動報關單', 'A2', '4', 'Y', 'Y', 'Y', '1', '3');

-- The customs' ("O") and the banks' negotiation ("W") rates beside the
-- incoming ones, so that each kind answers its own.
UPDATE CMSMG SET MG005 = 30.4, MG006 = 30.6 WHERE MG001 = 'USD' AND MG002 = '20240101' AND MG003 = 'I';
UPDATE CMSMG SET MG005 = 31.1, MG006 = 31.3 WHERE MG001 = 'USD' AND MG002 = '20240601' AND MG003 = 'I';
UPDATE CMSMG SET MG005 = 0.2, MG006 = 0.22 WHERE MG001 = 'JPY' AND MG002 = '20240301' AND MG003 = 'I';

-- Factory 01 works by calendar CAL1, which has the weekend of 23 and 24
-- March 2024 off; factory 02 has no calendar.
UPDATE CMSMB SET MB004 = 'CAL1' WHERE MB001 = '01';
INSERT INTO CMSMZ (COMPANY, CREATOR, CREATE_DATE, FLAG, MZ001, MZ002, MZ003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'CAL1', '20240322', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'CAL1', '20240323', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'CAL1', '20240324', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'CAL1', '20240325', 'Y');

-- Suppliers of each status: S01 in US dollars on purchase terms P01, S02 to
-- be watched, S03 no longer dealt with, S04 in yen.
INSERT INTO PURMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002, MA021, MA025, MA016, MA044) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'S01', '美國供應商', 'USD', 'P01', '1', '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'S02', '觀察供應商', 'USD', 'P02', '2', '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'S03', '停止往來供應商', 'USD', 'P01', '3', '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'S04', '日本供應商', 'JPY', 'P02', '1', '1');
INSERT INTO CMSNA (COMPANY, CREATOR, CREATE_DATE, FLAG, NA001, NA002, NA003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '1', 'P02', '電匯90天');

-- Expense codes with their accounts; E09 names an account the chart does
-- not have.
INSERT INTO ACTMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '5101', '進口費用'),
  ('DEMO', 'DEMO', '20240101', 1, '5102', '運費');
INSERT INTO IPSMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002, MA003, MA004, MA005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'E01', '報關費', '5101', '1', '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'E02', '內陸運費', '5102', '2', '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'E09', '雜費', '9999', '1', '2');
INSERT INTO IPSMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB004, MB008) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '1', 0.004, 0.0004, '1');

-- A stored declaration whose tax payment certificate and expense invoice
-- another declaration must not repeat, and a payables invoice.
INSERT INTO IPSTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG058, TG060, TG037) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'X0001', '20240105', '202401', 'AA000000000001', 'Y');
INSERT INTO IPSTH (COMPANY, CREATOR, CREATE_DATE, FLAG, TH001, TH002, TH003, TH004, TH005, TH008) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'X0001', '0001', 'E01', 1000, 'CD12345678');
-- An unconfirmed declaration in US dollars at 30 with three lines whose
-- duties, fees and VAT the chain gave them (duty 5 %, commodity tax 10 %,
-- trade promotion fee 0.04 %, VAT 5 %), its header totals theirs.
INSERT INTO IPSTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG005, TG006, TG016, TG017, TG018,
                   TG019, TG021, TG033, TG040, TG050, TG051, TG053, TG054, TG055, TG058, TG059, TG063, TG064,
                   TG065, TG037, TG027) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'X0002', '20240320', '01', 'S01', '20240320', 'USD', 30,
   3500, 350, 0, 175, 3500, 105000, 42, 11025, 5250, '202403', 0.05, 121275, 6064, '1', 'N', '20240319');
INSERT INTO IPSTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI003, TI004, TI005, TI006, TI010, TI014,
                   TI015, TI016, TI017, TI018, TI027, TI028, TI038, TI043, TI044, TI047, TI048, TI049, TI050,
                   TI053, TI054, TI061) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'X0002', '0001', '3301', 'P0001', '0001', 'ITEM-A', 10, 10, 'PCS',
   1000, 100, 0.05, 50, 1500, 1000, 30000, 0.0004, 12, 0.1, 3150, 34650, 1733, 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'X0002', '0002', '3301', 'P0001', '0002', 'ITEM-B', 20, 20, 'PCS',
   2000, 200, 0.05, 100, 3000, 2000, 60000, 0.0004, 24, 0.1, 6300, 69300, 3465, 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'X0002', '0003', '3301', 'P0001', '0003', 'ITEM-C', 5, 5, 'PCS',
   500, 50, 0.05, 25, 750, 500, 15000, 0.0004, 6, 0.1, 1575, 17325, 866, 'N');
INSERT INTO ACPTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA015) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '7101', 'P0001', 'AB12345678');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '000001', '%s 資料不存在！'),
  ('E', '000002', '%s 資料重複或不存在！'),
  ('E', '100006', '%s 必須大於零！'),
  ('E', '100007', '單別不存在或無使用權限！%s'),
  ('E', '100012', '數值不可小於零！%s'),
  ('E', '100013', '日期早於關帳年月！%s'),
  ('E', '100044', '發票號碼長度錯誤！%s'),
  ('E', '100068', '號碼格式錯誤！%s'),
  ('E', '100154', '稅款繳納證號本年度已使用！%s'),
  ('E', '100174', '廠商已停止往來！%s'),
  ('W', '100020', '號碼已使用過，是否繼續？%s'),
  ('W', '100053', '廠商為觀察廠商，是否繼續？%s');

-- The checks of the header and expense rows. A check answers the values
-- the declaration's rules read at their positions (value 1 first) and an
-- empty text at every other; the sales area's checks of the same name
-- answer the same at the positions their rules read.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- CMSMQ 01 [type, kind, user]: name 1, numbering 3 ("4" by hand), confirm 11 and print 12 after a save,
  -- the item check's setting 22, batch numbering 30 and its serial digits 31
  ('CMSMQ', '01', 'C',
   'SELECT MQ002, '''', MQ004, '''', '''', '''', '''', '''', '''', '''', MQ010, MQ011, '''', '''', '''', '''', '''', '''', '''', '''', '''', MQ040, '''', '''', '''', '''', '''', '''', '''', MQ094, MQ095
   FROM CMSMQ WHERE MQ001 = ?1 AND MQ003 = ?2',
   'ROW'),
  -- ADMMQ 02 [program, type]: the types whose documents go to the sign-off (the quotation's 2173 and the
  -- declaration's A205)
  ('ADMMQ', '02', 'C',
   'SELECT ''VORI05-2173'' WHERE ?1 = ''VORI05'' AND ?2 = ''2173''
   UNION ALL SELECT ''LEMI05-A205'' WHERE ?1 = ''LEMI05'' AND ?2 = ''A205''',
   'ROW'),
  -- CMSMB 02 [date]: the factory new documents ship from, and its name
  ('CMSMB', '02', 'C',
   'SELECT MB001, MB002
   FROM CMSMB WHERE MB003 = ''Y'' AND ?1 <> '''' ORDER BY MB001 LIMIT 1',
   'ROW'),
  -- CMSMB 01 [factory]: its name
  ('CMSMB', '01', 'C',
   'SELECT MB002
   FROM CMSMB WHERE MB001 = ?1',
   'ROW'),
  -- CMSMF 01 [currency]: its name, and at 2 and 3 its amount decimals
  ('CMSMF', '01', 'C',
   'SELECT MF002, MF004, MF004
   FROM CMSMF WHERE MF001 = ?1',
   'ROW'),
  -- CMSNA 01 [side, payment terms]: their name
  ('CMSNA', '01', 'C',
   'SELECT NA003
   FROM CMSNA WHERE NA001 = ?1 AND NA002 = ?2',
   'ROW'),
  -- PURMA 01 [supplier]: short name 1, currency 2, payment terms 3, status 13, invoice kind 17, tax type 18,
  -- contact code 27 (the import expense document reads 17 and 27)
  ('PURMA', '01', 'C',
   'SELECT MA002, MA021, MA025, '''', '''', '''', '''', '''', '''', '''', '''', '''', MA016, '''', '''', '''', MA030,
   MA044, '''', '''', '''', '''', '''', '''', '''', '''', MA053
   FROM PURMA WHERE MA001 = ?1',
   'ROW'),
  -- IPSTG 01 [type, number, '']: the declaration of that key
  ('IPSTG', '01', 'C',
   'SELECT TG001, TG002
   FROM IPSTG WHERE TG001 = ?1 AND TG002 = ?2',
   'ROW'),
  -- IPSTG 02 [certificate, type, number]: another declaration with the tax payment certificate
  ('IPSTG', '02', 'C',
   'SELECT TG001, TG002
   FROM IPSTG WHERE TG060 = ?1 AND NOT (TG001 = ?2 AND TG002 = ?3) ORDER BY TG001, TG002 LIMIT 1',
   'ROW'),
  -- IPSMA 01 [expense code]: name 1, account 2, cost attribution 3
  ('IPSMA', '01', 'C',
   'SELECT MA002, MA003, MA004
   FROM IPSMA WHERE MA001 = ?1',
   'ROW'),
  -- ACTMA 01 [account]: its name
  ('ACTMA', '01', 'C',
   'SELECT MA002
   FROM ACTMA WHERE MA001 = ?1',
   'ROW'),
  -- ACPTA 04 [invoice number]: a payables document with that invoice
  ('ACPTA', '04', 'C',
   'SELECT TA001, TA002
   FROM ACPTA WHERE TA015 = ?1 ORDER BY TA001, TA002 LIMIT 1',
   'ROW'),
  -- IPSTH 01 [invoice number]: a declaration's expense row with that invoice
  ('IPSTH', '01', 'C',
   'SELECT TH001, TH002, TH003
   FROM IPSTH WHERE TH008 = ?1 ORDER BY TH001, TH002, TH003 LIMIT 1',
   'ROW');

-- ---- Line rules ----

-- The suppliers of the declarations below: LS01 in USD, and LS02, whose order
-- another supplier's declaration may not take.
INSERT INTO PURMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'LS01', '進口供應商'),
  ('DEMO', 'DEMO', '20240101', 1, 'LS02', '其他供應商');

-- Items of the declaration lines:
--   L101 not batch-controlled, in PCS, packed in CTN of 12 PCS that convert
--        into each other (MB091 "Y");
--   L102 batch-controlled ("Y"), dated 180 days, re-inspected after 90;
--   L103 batch-controlled ("T") with months as its period unit;
--   L104 purchase price controlled, at most 10 % above the supplier's price;
--   L105 no longer in use from 2024-01-01 (INVMB 16 finds it).
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB022, MB090, MB091, MB164,
                   MB198, MB199, MB093, MB094, MB031) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'L101', '進口材料', '1x1', 'PCS', 'N', 'CTN', 'Y', '1', 0, 0, 'N', 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'L102', '批號材料', '', 'PCS', 'Y', '', 'N', '1', 180, 90, 'N', 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'L103', '月效期材料', '', 'PCS', 'T', '', 'N', '2', 6, 3, 'N', 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'L104', '控價材料', '', 'PCS', 'N', '', 'N', '1', 0, 0, 'Y', 0.1, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'L105', '停用材料', '', 'PCS', 'N', '', 'N', '1', 0, 0, 'N', 0, '20240101');
INSERT INTO INVMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'L101', 'CTN', 1, 12);

-- Purchase-order types: 3301 an ordinary order, 3327 one whose lines are
-- declared from their receipt (kind "27").
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', '進口採購單', '33', '1'),
  ('DEMO', 'DEMO', '20240101', 1, '3327', '進貨採購單', '27', '1');
-- A declaration type that only warns of an item no longer in use.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004, MQ040) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A206', '進口報關單(停用警告)', 'A2', '1', 'Y');

-- Order 3301-P0001 of LS01 in USD:
--   0001 100 PCS of L101 at 2.5, 10 CTN, duty 5 %, commodity tax 10 %,
--        prepaid by A101-PP001-0001;
--   0002 the same item, 20 of 100 already declared;
--   0003 50 PCS of the batch item L102;
--   0004 a line whose prepayment is no longer offset (TD029 "V");
--   0005 the item L105 that is no longer in use.
-- 3301-P0002 is in JPY, 3301-P0003 is LS02's; 3327-R0001 line 0001 was
-- received by 3401-G0001-0001 (40 PCS in 4 packages, batch B2401).
INSERT INTO PURTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC003, TC004, TC005, TC010) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0001', '20240105', 'LS01', 'USD', '01'),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0002', '20240105', 'LS01', 'JPY', '01'),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0003', '20240105', 'LS02', 'USD', '01'),
  ('DEMO', 'DEMO', '20240101', 1, '3327', 'R0001', '20240105', 'LS01', 'USD', '01');
INSERT INTO PURTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD008, TD009, TD010, TD011,
                   TD015, TD026, TD027, TD028, TD029, TD033, TD034, TD035, TD036, TD037) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0001', '0001', 'L101', 100, 'PCS', 2.5, 250, 0, 'A101', 'PP001', '0001',
   '', 0.05, 0.1, 10, 'CTN', 0),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0001', '0002', 'L101', 100, 'PCS', 2, 200, 20, '', '', '', '', 0, 0, 10,
   'CTN', 2),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0001', '0003', 'L102', 50, 'PCS', 4, 200, 0, '', '', '', '', 0, 0, 0, '',
   0),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0001', '0004', 'L101', 10, 'PCS', 1, 10, 0, 'A101', 'PP001', '0001', 'V',
   0, 0, 0, '', 0),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0001', '0005', 'L105', 10, 'PCS', 1, 10, 0, '', '', '', '', 0, 0, 0, '',
   0),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0002', '0001', 'L101', 10, 'PCS', 300, 3000, 0, '', '', '', '', 0, 0, 0,
   '', 0),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0003', '0001', 'L101', 10, 'PCS', 2, 20, 0, '', '', '', '', 0, 0, 0, '',
   0),
  ('DEMO', 'DEMO', '20240101', 1, '3327', 'R0001', '0001', 'L102', 60, 'PCS', 3, 180, 0, '', '', '', '', 0, 0, 6,
   'CTN', 0);
INSERT INTO PURTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3401', 'G0001', '20240110');
INSERT INTO PURTH (COMPANY, CREATOR, CREATE_DATE, FLAG, TH001, TH002, TH003, TH004, TH007, TH010, TH011, TH012, TH013,
                   TH030, TH036) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3401', 'G0001', '0001', 'L102', 40, 'B2401', '3327', 'R0001', '0001', 4, 'N');

-- The prepayment A101-PP001 of LS01 in USD, its letter of credit opened at
-- 31.5, self-financed at 20 %; its line 0001 at 30 %.
INSERT INTO IPSTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA005, TA016, TA017, TA021, TA036) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A101', 'PP001', 'LS01', 'USD', 31.5, 0.2, '01');
INSERT INTO IPSTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005, TB006, TB010) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A101', 'PP001', '0001', '3301', 'P0001', '0001', 0.3);

-- LS01's price of L104: 10 USD a PCS from 2024 on (8 before).
INSERT INTO PURMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB014, MB008, MB015) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'L104', 'LS01', 'USD', 'PCS', '20230101', 8, '20240101'),
  ('DEMO', 'DEMO', '20240101', 1, 'L104', 'LS01', 'USD', 'PCS', '20240101', 10, '');

-- The checks the line rules ask. INVMB 16 is asked by the lines made from a
-- shipping invoice too, with the same values.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- PURTD 23 [order type, number, line, supplier, factory, currency]: a
  -- confirmed, open order line: 1 item, 2 name, 3 size text, 4 quantity
  -- still open, 5 unit price, 6 unit, 8..10 its prepayment line, 11 the
  -- order's currency, 12 its supplier, 13 duty rate, 14 the receipt's
  -- packing quantity, 15 packing quantity still open, 16 packing unit, 17
  -- packing switch, 18 batch control, 19 validity, 20 re-test period, 21
  -- commodity tax rate, 24..26 the receipt line of the order line, 27 and
  -- 28 its quantity and packing quantity, 29 "V" when the prepayment is not
  -- offset, 30 the period unit; 7, 22 and 23 are not read.
  ('PURTD', '23', 'C',
   'SELECT d.TD004, IFNULL(b.MB002, ''''), IFNULL(b.MB003, ''''), d.TD008 - d.TD015, d.TD010, d.TD009, '''',
      d.TD026, d.TD027, d.TD028, c.TC005, c.TC004, d.TD033, IFNULL(h.TH030, 0), d.TD035 - d.TD037, d.TD036,
      IFNULL(b.MB091, ''N''), IFNULL(b.MB022, ''N''), IFNULL(b.MB198, 0), IFNULL(b.MB199, 0), d.TD034, '''', '''',
      IFNULL(h.TH001, ''''), IFNULL(h.TH002, ''''), IFNULL(h.TH003, ''''), IFNULL(h.TH007, 0), IFNULL(h.TH030, 0),
      d.TD029, IFNULL(b.MB164, ''1'')
    FROM PURTD d JOIN PURTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002
    LEFT JOIN INVMB b ON b.MB001 = d.TD004
    LEFT JOIN PURTH h ON h.TH011 = d.TD001 AND h.TH012 = d.TD002 AND h.TH013 = d.TD003
    WHERE d.TD001 = ?1 AND d.TD002 = ?2 AND d.TD003 = ?3 AND d.TD018 = ''Y'' AND d.TD016 = ''N''',
   'ROW'),
  -- CMSMQ 03 [type]: 1 name, 5 the kind code; 2..4 are not read.
  ('CMSMQ', '03', 'C', 'SELECT MQ002, '''', '''', '''', MQ003 FROM CMSMQ WHERE MQ001 = ?1', 'ROW'),
  -- IPSTA 09 [supplier, currency, factory, type, number]: 2 the rate its
  -- letter of credit was opened at; IPSTA 04 the same: 1 its
  -- self-financing ratio.
  ('IPSTA', '09', 'C',
   'SELECT '''', TA017 FROM IPSTA WHERE TA005 = ?1 AND TA016 = ?2 AND TA001 = ?4 AND TA002 = ?5', 'ROW'),
  ('IPSTA', '04', 'C',
   'SELECT TA021 FROM IPSTA WHERE TA005 = ?1 AND TA016 = ?2 AND TA001 = ?4 AND TA002 = ?5', 'ROW'),
  -- IPSTB 03 [supplier, currency, factory, type, number, line]: 1 the
  -- line's self-financing ratio.
  ('IPSTB', '03', 'C',
   'SELECT b.TB010 FROM IPSTB b JOIN IPSTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002
    WHERE a.TA005 = ?1 AND a.TA016 = ?2 AND b.TB001 = ?4 AND b.TB002 = ?5 AND b.TB003 = ?6', 'ROW'),
  -- PURTH 27 [type, number, line]: 14 "Y" when received in several
  -- batches, 15 its batch; 1..13 are not read.
  ('PURTH', '27', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', TH036, TH010
    FROM PURTH WHERE TH001 = ?1 AND TH002 = ?2 AND TH003 = ?3', 'ROW'),
  -- INVMB 16 [item, date, date]: found when the item may not be used on
  -- the date (the sales area's check of the same kind).
  ('INVMB', '16', 'C',
   'SELECT MB001
   FROM INVMB WHERE MB001 = ?1 AND ((MB030 <> '''' AND MB030 > ?2) OR (MB031 <> '''' AND MB031 <= ?3))',
   'ROW'),
  -- INVMB 04 [item]: 8 "Y" when its purchase price is controlled, 9 the
  -- tolerance above the supplier's price; 1..7 are not read.
  ('INVMB', '04', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', MB093, MB094 FROM INVMB WHERE MB001 = ?1', 'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100061', '採購單資料不存在或已結案！%s'),
  ('E', '100640', '品號已失效，不可使用！%s'),
  ('E', '100156', '採購單幣別與報關單幣別不同！%s'),
  ('E', '100157', '採購單廠商與報關單廠商不同！%s'),
  ('W', '100131', '第 %s 項品號已失效，是否繼續？'),
  ('W', '100046', '%s 超過採購未交量，是否繼續？'),
  ('W', '100098', '%s 超過採購未交包裝量，是否繼續？'),
  ('C', '100060', '%s 已有數值，是否重新換算？'),
  ('E', '100012', '數值不可小於零！%s'),
  ('E', '101974', '預付購料單資料不存在！%s'),
  ('E', '100344', '進貨金額超過採購核價上限！%s');

-- ---- Batches and lines from a shipping invoice ----

-- Batch items of each validity unit (MB164: "1" days, "2" months, "3"
-- years, and "9", which no rule knows and which dates count as days), the
-- three kinds of batch control ("Y" and "T" take automatic numbers, "W"
-- only warns), and OFF-1, whose sale ended before the S/I's declarations.
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB004, MB022, MB031, MB198, MB199, MB164) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'BI-D', '日效期品', 'PCS', 'Y', '', 30, 10, '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'BI-M', '月效期品', 'PCS', 'Y', '', 12, 6, '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'BI-M1', '一個月效期品', 'PCS', 'Y', '', 1, 0, '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'BI-Y', '年效期品', 'PCS', 'T', '', 1, 0, '3'),
  ('DEMO', 'DEMO', '20240101', 1, 'BI-W', '批號警告品', 'PCS', 'W', '', 30, 0, '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'BI-X', '未知單位品', 'PCS', 'Y', '', 5, 2, '9'),
  ('DEMO', 'DEMO', '20240101', 1, 'OFF-1', '停售品', 'PCS', 'N', '20240101', 0, 0, '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'OFF-2', '停售品乙', 'PCS', 'N', '20240201', 0, 0, '1');

-- BI-M comes in cartons of 12, which its batches count as packages.
INSERT INTO INVMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'BI-M', 'CTN', 1, 12);

-- BI-M's batches: LOT-OLD with its dates, LOT-SHUT closed. BI-D's automatic
-- batches of 2024-03-20 up to serial 0007, and 2024-03-21 used up to 9999.
INSERT INTO INVME (COMPANY, CREATOR, CREATE_DATE, FLAG, ME001, ME002, ME003, ME004, ME005, ME006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'BI-M', 'LOT-OLD', '20230601', '20240531', '20231130', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'BI-M', 'LOT-SHUT', '20230101', '20231231', '20230630', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'BI-D', '202403200007', '20240320', '20240419', '20240330', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'BI-D', '202403219999', '20240321', '20240420', '20240331', 'N');

-- Declaration types with automatic batch numbers: A202 from the expiry
-- date with four serial digits, A203 from the declaration date with three.
-- The receipt type 3401 (kind "27"; the purchase type 3301 is the line
-- rules'), whose receipt 3401-R0001 line 0001 came in as two batches.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004, MQ040, MQ094, MQ095) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A202', '進口報關單(效期批號)', 'A2', '1', 'N', '1', '4'),
  ('DEMO', 'DEMO', '20240101', 1, 'A203', '進口報關單(日期批號)', 'A2', '1', 'Y', '2', '3'),
  ('DEMO', 'DEMO', '20240101', 1, '3401', '進貨單', '27', '1', 'N', '', '');
INSERT INTO PURUK (COMPANY, CREATOR, CREATE_DATE, FLAG, UK001, UK002, UK003, UK005, UK006, UK007, UK008, UK020,
                   UK021, UK022) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3401', 'R0001', '0001', 'LOT-OLD', 6, 0, '', '20240531', '20231130', '20230601'),
  ('DEMO', 'DEMO', '20240101', 1, '3401', 'R0001', '0001', 'LOT-NEW', 4, 0, '', '20250131', '20240731', '20240201');

-- The shipping invoice SI-0001 of three order lines: ITEM-A, then OFF-1
-- (off sale, so a declaration of a type that refuses such items skips it),
-- then the batch item BI-M. Its amounts 1000, 500 and 500 share the
-- freight, insurance and additions as 1/2, 1/4 and 1/4. SI-0002 ships the
-- two items off sale, OFF-1 and OFF-2; SI-0003 OFF-1 and then an order line
-- that names no item, which no declaration line can take. SI-EMPTY has no
-- lines. The orders are the US supplier S01's, open for what the invoices
-- ship at the invoices' prices. The import parameters' trade promotion fee
-- rate is 0.04 %.
INSERT INTO IPSTE (COMPANY, CREATOR, CREATE_DATE, FLAG, TE001, TE002, TE003, TE004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0001', '20240301', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0002', '20240301', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0003', '20240301', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-EMPTY', '20240301', '', '');
INSERT INTO IPSTF (COMPANY, CREATOR, CREATE_DATE, FLAG, TF001, TF002, TF003, TF004, TF006, TF009, TF010, TF013,
                   TF014) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0001', '3301', 'P0901', '0001', 10, 100, 1000, 10, 'CTN'),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0001', '3301', 'P0901', '0002', 5, 100, 500, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0001', '3301', 'P0901', '0003', 25, 20, 500, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0002', '3301', 'P0901', '0002', 5, 10, 50, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0002', '3301', 'P0901', '0004', 5, 10, 50, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0003', '3301', 'P0901', '0002', 5, 10, 50, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0003', '3301', 'P0901', '0009', 5, 10, 50, 0, '');
INSERT INTO PURTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC003, TC004, TC005, TC010) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0901', '20240201', 'S01', 'USD', '01');
INSERT INTO PURTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD008, TD009, TD010, TD011,
                   TD035, TD036) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0901', '0001', 'ITEM-A', 100, 'PCS', 10, 1000, 10, 'CTN'),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0901', '0002', 'OFF-1', 100, 'PCS', 5, 500, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0901', '0003', 'BI-M', 20, 'PCS', 25, 500, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0901', '0004', 'OFF-2', 10, 'PCS', 5, 50, 0, '');

-- The order 3301-P0902 of the US supplier S01, one line of ten of each
-- batch item and of ITEM-A, which a declaration's line takes its item from.
INSERT INTO PURTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC003, TC004, TC005, TC010) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0902', '20240301', 'S01', 'USD', '01');
INSERT INTO PURTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD008, TD009, TD010,
                   TD011) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0902', '0001', 'BI-D', 10, 'PCS', 1, 10),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0902', '0002', 'BI-M', 10, 'PCS', 1, 10),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0902', '0003', 'BI-M1', 10, 'PCS', 1, 10),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0902', '0004', 'BI-Y', 10, 'PCS', 1, 10),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0902', '0005', 'BI-W', 10, 'PCS', 1, 10),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0902', '0006', 'BI-X', 10, 'PCS', 1, 10),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0902', '0007', 'ITEM-A', 10, 'PCS', 1, 10);

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- INVMB 03 [item]: name 1, size text 2, batch control 3, validity length 4 and re-test period 5 in the unit 52
  ('INVMB', '03', 'C',
   'SELECT MB002, MB003, MB022, MB198, MB199, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', MB164
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
  -- INVMB 16 [item, date, date]: found when the item may not be sold on the date
  ('INVMB', '16', 'C',
   'SELECT MB001
   FROM INVMB WHERE MB001 = ?1 AND ((MB030 <> '''' AND MB030 > ?2) OR (MB031 <> '''' AND MB031 <= ?3))',
   'ROW'),
  -- INVME 03 [item, batch]: the batch 1, its expiry date 2, re-test date 4, closed code 5, manufacture date 6
  ('INVME', '03', 'C',
   'SELECT ME002, ME004, '''', ME005, ME006, ME003
   FROM INVME WHERE ME001 = ?1 AND ME002 = ?2',
   'ROW'),
  -- INVME 05 [item, lowest, highest, length]: at 1 the item's highest batch of that length in the range, empty
  -- when the item has none yet
  ('INVME', '05', 'C',
   'SELECT IFNULL(MAX(ME002), '''')
   FROM INVME WHERE ME001 = ?1 AND ME002 BETWEEN ?2 AND ?3 AND length(ME002) = CAST(?4 AS INTEGER)',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('W', 'A00011', '此批號尚未建立，將以新批號入庫，是否繼續？'),
  ('W', 'A00012', '此批號已結案，是否繼續？'),
  ('C', '102627', '此序號已有多批資料，是否全部刪除？%s'),
  ('C', '102602', '是否重新計算 %s 及 %s？'),
  ('E', '100022', '批號管理的品號必須輸入批號！%s'),
  ('W', '100028', '未輸入批號，是否繼續？%s'),
  ('C', '100060', '是否依數量重新計算 %s？'),
  ('W', '100131', '項次 %s 的品號不在生效期間內，是否繼續？');

-- ---- The batch and expense windows ----

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- INVME 05 [item, lowest, highest, length]: at 1 the item's highest batch of that length in the range,
  -- empty when the item has none yet
  ('INVME', '05', 'C',
   'SELECT IFNULL(MAX(ME002), '''')
   FROM INVME WHERE ME001 = ?1 AND ME002 BETWEEN ?2 AND ?3 AND length(ME002) = CAST(?4 AS INTEGER)',
   'ROW');

-- The expense codes and the suppliers an expense row picks from; the
-- suppliers' list is the one the sales return shows its carriers in.
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  ('IPSMA', '01', '費用代號', 'SELECT MA001, MA002 FROM IPSMA ORDER BY MA001');
INSERT OR IGNORE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  ('PURMA', '02', '廠商', 'SELECT MA001, MA002 FROM PURMA ORDER BY MA001');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100106', '批號編碼原則的流水號已用完！%s'),
  ('E', '103186', '批號的實收數量或實收包裝量合計與單身不符！');

-- The coding rule of batch numbers (kind 9) the host's code window gives
-- every company.
INSERT OR REPLACE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES
  ('*', 'CODE_RULE_9', 'BAT****A');

-- ---- The correction dialogs ----

-- What the duties, tax-data, redemption and bill-of-lading dialogs say.
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100071', '%s 不在可異動的期間內，不可修改！'),
  ('E', '100539', '%s 已更新，不可修改！'),
  ('E', '000003', '%s 不可空白！'),
  ('E', '000008', '資料存檔失敗！');

-- CMSMF 01 [currency]: its name, and at 2 and 3 its amount decimals (the
-- local currency's, which the duties dialog rounds the lines' VAT and duty
-- sums to as the save does)
INSERT OR REPLACE INTO SRV_CHECK VALUES
  ('CMSMF', '01', 'C',
   'SELECT MF002, MF004, MF004
   FROM CMSMF WHERE MF001 = ?1',
   'ROW');

-- ---- The variant ----
-- Order 3301-PD0001 of supplier B01 in NTD for factory 01: line 0001 of 10
-- ITEM-A (at 20) with a 90 % rate, whose order amount (179) is not its
-- quantity times price times rate, so that a line that takes the whole
-- order quantity shows it took the order's amount, and whose amount before
-- discount has decimals that an NTD amount rounds away; line 0002 without a
-- discount rate, for which the discount check finds nothing.
INSERT INTO PURTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC003, TC004, TC005, TC010, TC014) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'PD0001', '20240301', 'B01', 'NTD', '01', 'Y');
INSERT INTO PURTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD005, TD008, TD009, TD018,
                   TD011, TD200, TD201, TD202, TD203, TD204) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'PD0001', '0001', 'ITEM-A', '示範品號甲', 10, 'PCS', 'Y', 179, 200.4, 21,
   22, 0.9, 'C01'),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'PD0001', '0002', 'ITEM-A', '示範品號甲', 10, 'PCS', 'Y', 200, 50, 0, 25,
   0, 'C02');

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- PURTD A7 [type, number, line, supplier, factory, currency]: the order line's discount, amount before
  -- discount 29, discount difference 30, list price 31, rate 32, contact 33; a line without a rate has none
  ('PURTD', 'A7', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', TD200, TD201, TD202, TD203, TD204
   FROM PURTD WHERE TD001 = ?1 AND TD002 = ?2 AND TD003 = ?3 AND TD203 <> 0',
   'ROW'),
  -- PURTD A8 [type, number, line, supplier, factory, currency]: the order line's quantity 1 and amount 2,
  -- which a line taking the whole quantity takes as its amount
  ('PURTD', 'A8', 'C',
   'SELECT TD008, TD011
   FROM PURTD WHERE TD001 = ?1 AND TD002 = ?2 AND TD003 = ?3',
   'ROW'),
  -- PURTD A9 [type, number, line, supplier, factory, currency]: the same, asked on the purchase quantity
  ('PURTD', 'A9', 'C',
   'SELECT TD008, TD011
   FROM PURTD WHERE TD001 = ?1 AND TD002 = ?2 AND TD003 = ?3',
   'ROW');

-- ---- The import expense document ----
-- Programs LEMI07 and LEMMI07, the import expense document and its
-- variant: their rights and tables. The body lines nest under the header
-- as "qryBody", the expense invoices as "qryHand"; the confirm codes are
-- TJ014 and TL012 (the sign-off status TJ036 is the window's to name).
-- The master file names LEMI07 among its programs; the variant is named
-- here.
INSERT OR IGNORE INTO SRV_PROGRAM (PROGRAM_ID, CAPTION_CHT, CAPTION_CHS, CAPTION_ENG, VOUCHER) VALUES
  ('LEMMI07', '進口費用單建立作業', '进口费用单建立作业', 'Import Expense', '36');
INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'LEMI07', 'LEMI07,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P'),
  ('DEMO', 'LEMMI07', 'LEMMI07,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');

INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('LEMI07', 'M11_TABLE', 'IPSTJ'),
  ('LEMI07', 'M11_KEY', 'TJ001,TJ002'),
  ('LEMI07', 'D11_TABLE', 'IPSTL'),
  ('LEMI07', 'D11_KEY', 'TL001,TL002,TL003'),
  ('LEMI07', 'H11_TABLE', 'IPSTK'),
  ('LEMI07', 'H11_KEY', 'TK001,TK002,TK003'),
  ('LEMI07', 'M11_CFM_CODE', 'TJ014'),
  ('LEMI07', 'D11_CFM_CODE', 'TL012'),
  ('LEMMI07', 'M11_TABLE', 'IPSTJ'),
  ('LEMMI07', 'M11_KEY', 'TJ001,TJ002'),
  ('LEMMI07', 'D11_TABLE', 'IPSTL'),
  ('LEMMI07', 'D11_KEY', 'TL001,TL002,TL003'),
  ('LEMMI07', 'H11_TABLE', 'IPSTK'),
  ('LEMMI07', 'H11_KEY', 'TK001,TK002,TK003'),
  ('LEMMI07', 'M11_CFM_CODE', 'TJ014'),
  ('LEMMI07', 'D11_CFM_CODE', 'TL012');
-- The header and its lines are read through the views of
-- lemi07/LEMI07-views.sql (the schema of lemi07c and lemmi07c), which add
-- the names the header shows and the lines' bases and item data.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('LEMI07', 'M11_VIEW', 'LEMI07_IPSTJ'),
  ('LEMI07', 'D11_VIEW', 'LEMI07_IPSTL'),
  ('LEMMI07', 'M11_VIEW', 'LEMI07_IPSTJ'),
  ('LEMMI07', 'D11_VIEW', 'LEMI07_IPSTL');

-- The import expense document's own types (kind "A3"): A301 numbered by
-- the date, A302 numbered by hand.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A301', '進口費用單', 'A3', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'A302', '手動進口費用單', 'A3', '4');

-- ---- LEMI07: Header and line rules ----
-- Suppliers' invoice kinds and contact codes (S02 to be watched, S03 no
-- longer dealt with); a currency of three amount decimals with its rates;
-- a type confirmed and printed right after a save.
UPDATE PURMA SET MA030 = '3', MA053 = 'C-S01' WHERE MA001 = 'S01';
UPDATE PURMA SET MA030 = '2', MA053 = 'C-S02' WHERE MA001 = 'S02';
UPDATE PURMA SET MA030 = '3', MA053 = 'C-S04' WHERE MA001 = 'S04';
INSERT INTO CMSMF (COMPANY, CREATOR, CREATE_DATE, FLAG, MF001, MF002, MF003, MF004, MF005, MF006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'KWD', '科威特幣', 4, 3, 4, 3);
INSERT INTO CMSMG (COMPANY, CREATOR, CREATE_DATE, FLAG, MG001, MG002, MG003, MG004, MG005, MG006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'KWD', '20240101', 'I', 99.5, 100.5, 101);
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004, MQ010, MQ011) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A303', '即時確認進口費用單', 'A3', '1', 'Y', 'Y');

-- Confirmed declarations of factory 01 in US dollars: K0001 whose lines
-- differ in quantity, amount, weight and volume, K0002 whose lines were
-- all received at no amount, K0003 with the garment edition's style,
-- colour and size; K0004 of factory 02.
INSERT INTO IPSTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG005, TG006, TG017, TG018,
                   TG037) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A201', 'K0001', '20240301', '01', 'LS01', 'USD', 30, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A201', 'K0002', '20240301', '01', 'LS01', 'USD', 30, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A201', 'K0003', '20240301', '01', 'LS01', 'USD', 30, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A201', 'K0004', '20240301', '02', 'LS01', 'USD', 30, 'Y');
INSERT INTO IPSTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI003, TI010, TI016, TI014, TI015, TI017,
                   TI035, TI036, TI043, TI044, TI069, TI070, TI071) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A201', 'K0001', '0001', 'L101', 'PCS', 100, 100, 250, 12.5, 1.2, 250, 7500,
   '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A201', 'K0001', '0002', 'L102', 'PCS', 40, 40, 1000, 30, 2.4, 1000, 30000,
   '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A201', 'K0001', '0003', 'L104', 'PCS', 60, 60, 150, 7.5, 0.4, 150, 4500,
   '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A201', 'K0002', '0001', 'L101', 'PCS', 10, 10, 0, 2, 0.5, 0, 0, '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A201', 'K0002', '0002', 'L102', 'PCS', 30, 30, 0, 6, 1.5, 0, 0, '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A201', 'K0003', '0001', 'L101', 'PCS', 20, 20, 50, 3, 0.6, 50, 1500,
   'ST-01', 'RD', 'M'),
  ('DEMO', 'DEMO', '20240101', 1, 'A201', 'K0004', '0001', 'L101', 'PCS', 5, 5, 12.5, 1, 0.1, 12.5, 375,
   '', '', '');
INSERT INTO INVCL (COMPANY, CREATOR, CREATE_DATE, FLAG, CL001, CL002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'RD', '紅色');

-- A302 of LEMI07 and LEMMI07 joins the types whose documents go to the
-- sign-off: the declaration's check, widened rather than defined again.
UPDATE SRV_CHECK SET SQL_TEXT = SQL_TEXT || '
   UNION ALL SELECT ''LEMI07-A302'' WHERE ?1 IN (''LEMI07'', ''LEMMI07'') AND ?2 = ''A302'''
WHERE MAIN_KIND = 'ADMMQ' AND SUB_KIND = '02';

-- The supplier check PURMA 01 is the declaration's, which answers the
-- invoice kind at 17 and the contact code at 27 too.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- IPSTJ 01 [type, number]: the import expense document of that key
  ('IPSTJ', '01', 'C',
   'SELECT TJ001, TJ002
   FROM IPSTJ WHERE TJ001 = ?1 AND TJ002 = ?2',
   'ROW'),
  -- IPSTI 12 [factory, type, number, line, allocation method]: a line of a declaration of the factory that is
  -- not void: 4 item, 5 unit, 6 quantity, 7 amount, 8 gross weight, 9 volume, 11 item name, 12 size text,
  -- 15 unit price, 17 currency, 18 and 19 the duty-paid value in both currencies; the method is not read
  ('IPSTI', '12', 'C',
   'SELECT '''', '''', '''', TI010, TI016, TI014, TI017, TI035, TI036, '''', COALESCE(MB002, ''''),
   COALESCE(MB003, ''''), '''', '''', CASE WHEN TI014 <> 0 THEN TI017 / TI014 ELSE 0 END, '''', TG017, TI043,
   TI044
   FROM IPSTI JOIN IPSTG ON TG001 = TI001 AND TG002 = TI002 LEFT JOIN INVMB ON MB001 = TI010
   WHERE TG005 = ?1 AND TI001 = ?2 AND TI002 = ?3 AND TI003 = ?4 AND TG037 <> ''V''',
   'ROW'),
  -- IPSTI sb [the same]: the same, and 20 style, 21 colour, 22 its name, 23 size
  ('IPSTI', 'sb', 'C',
   'SELECT '''', '''', '''', TI010, TI016, TI014, TI017, TI035, TI036, '''', COALESCE(MB002, ''''),
   COALESCE(MB003, ''''), '''', '''', CASE WHEN TI014 <> 0 THEN TI017 / TI014 ELSE 0 END, '''', TG017, TI043,
   TI044, TI069, TI070, COALESCE(CL002, ''''), TI071
   FROM IPSTI JOIN IPSTG ON TG001 = TI001 AND TG002 = TI002 LEFT JOIN INVMB ON MB001 = TI010
   LEFT JOIN INVCL ON CL001 = TI070
   WHERE TG005 = ?1 AND TI001 = ?2 AND TI002 = ?3 AND TI003 = ?4 AND TG037 <> ''V''',
   'ROW');

-- ---- LEMI07: Expense invoices and their sub-grid ----
-- Expense codes of the expense invoices: E11 goes into the cost of the
-- goods, E12 does not, E13 is the business tax paid at the customs, which
-- the module's parameters name.
INSERT INTO IPSMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002, MA003, MA004, MA005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'E11', '進口運費', '5103', 'Y', '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'E12', '倉租', '5104', 'N', '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'E13', '進口營業稅', '5105', 'N', '9');
INSERT INTO ACTMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '5103', '進口運費'),
  ('DEMO', 'DEMO', '20240101', 1, '5104', '倉儲費用'),
  ('DEMO', 'DEMO', '20240101', 1, '5105', '進項稅額');
UPDATE IPSMB SET MB007 = 'E13' WHERE MB001 = '1';

-- Local suppliers of expense invoices: SX1 taxed, SX4 exempt.
INSERT INTO PURMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002, MA021, MA025, MA016, MA030, MA044) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SX1', '報關行', 'NTD', 'P01', '1', '2', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'SX4', '免稅倉儲', 'NTD', 'P01', '1', '4', '4');

-- The accounts an expense line picks from.
INSERT OR IGNORE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  ('ACTMA', '01', '會計科目', 'SELECT MA001, MA002 FROM ACTMA ORDER BY MA001');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100009', '%s 資料不存在！'),
  ('W', '100021', '統一編號檢查碼錯誤，是否繼續？'),
  ('E', '100023', '[%s] 不相符！'),
  ('W', '100088', '發票號碼格式錯誤，是否繼續？%s');

-- The checks of the expense invoices; IPSMA 01 and ACTMA 01 are the
-- declaration's.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- IPSMB 01 [expense code]: the module's parameters, at 7 the expense code of the tax payments
  ('IPSMB', '01', 'C',
   'SELECT MB002, '''', MB004, '''', '''', '''', MB007
   FROM IPSMB WHERE MB001 = ''1'' AND ?1 <> ''''',
   'ROW'),
  -- IPSTK 01 [type, number, line, '']: the expense line of that key
  ('IPSTK', '01', 'C',
   'SELECT TK001, TK002, TK003
   FROM IPSTK WHERE TK001 = ?1 AND TK002 = ?2 AND TK003 = ?3',
   'ROW'),
  -- IPSTK 03 [invoice number, type, number, line]: another expense line with that invoice
  ('IPSTK', '03', 'C',
   'SELECT TK001, TK002, TK003
   FROM IPSTK WHERE TK021 = ?1 AND NOT (TK001 = ?2 AND TK002 = ?3 AND TK003 = ?4)
   ORDER BY TK001, TK002, TK003 LIMIT 1',
   'ROW');


-- ---- LEMI07: Window set-up, picks and commands ----
-- The declaration lines an expense document's line picks, several at once,
-- the keys written back first: [factory, declaration type, number, method];
-- the lines of the factory's confirmed declarations, of the declaration
-- typed where one is: type, number, line, item, received quantity, date.
-- The allocation method is handed over but narrows nothing: every line
-- carries an amount, a quantity, a weight and a volume to spread by. The
-- garment edition ("sa") lists the same lines.
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  ('IPSTI', '04', '報關單',
   'SELECT i.TI001, i.TI002, i.TI003, i.TI010, i.TI014, g.TG003
   FROM IPSTI i JOIN IPSTG g ON g.TG001 = i.TI001 AND g.TG002 = i.TI002
   WHERE g.TG005 = ?1 AND (IFNULL(?2, '''') = '''' OR i.TI001 = ?2) AND (IFNULL(?3, '''') = '''' OR i.TI002 = ?3)
   AND g.TG037 = ''Y'' ORDER BY i.TI001, i.TI002, i.TI003'),
  ('IPSTI', 'sa', '報關單',
   'SELECT i.TI001, i.TI002, i.TI003, i.TI010, i.TI014, g.TG003
   FROM IPSTI i JOIN IPSTG g ON g.TG001 = i.TI001 AND g.TG002 = i.TI002
   WHERE g.TG005 = ?1 AND (IFNULL(?2, '''') = '''' OR i.TI001 = ?2) AND (IFNULL(?3, '''') = '''' OR i.TI002 = ?3)
   AND g.TG037 = ''Y'' ORDER BY i.TI001, i.TI002, i.TI003');

-- [currency]: its rates, the latest first: rate, date, kind.
INSERT OR IGNORE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  ('CMSMG', '01', '匯率', 'SELECT MG004, MG002, MG003 FROM CMSMG WHERE MG001 = ?1 ORDER BY MG002 DESC, MG003');

-- ---- LEMI07: Allocation and the save ----
-- The queries that take a customs declaration's lines into the document.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- IPSTI 03 [type, number]: one row of the declaration's total received quantity, amount, gross weight and
  -- volume; the quantity is TI014, which a line typed by its keys loads (IPSTI 12) and a stored line is read
  -- with (LEMI07-views.sql)
  ('IPSTI', '03', 'Q',
   'SELECT SUM(TI014), SUM(TI017), SUM(TI035), SUM(TI036)
   FROM IPSTI WHERE TI001 = ?1 AND TI002 = ?2',
   'ROWS'),
  -- IPSTI 06 [type, number]: the declaration's lines, each type, number, line, item, unit, received quantity (TI014,
  -- as 03), amount, gross weight, volume, the item's name and size text, and its order line's unit price
  ('IPSTI', '06', 'Q',
   'SELECT TI001, TI002, TI003, TI010, TI016, TI014, TI017, TI035, TI036, IFNULL(MB002, ''''), IFNULL(MB003, ''''),
   IFNULL(TD010, 0)
   FROM IPSTI LEFT JOIN INVMB ON MB001 = TI010
   LEFT JOIN PURTD ON TD001 = TI004 AND TD002 = TI005 AND TD003 = TI006
   WHERE TI001 = ?1 AND TI002 = ?2 ORDER BY TI003',
   'ROWS');

-- Declarations to spread expenses over: L0701 of three lines that differ
-- in amount (100, 200, 300), quantity, weight and volume; L0702 of two
-- lines of the same amount; L0703 whose lines have no received amount;
-- L0704 whose last line has none.
INSERT INTO IPSTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG005, TG006, TG017, TG018, TG037) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0701', '20240310', '01', 'S01', 'USD', 30, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0704', '20240310', '01', 'S01', 'USD', 30, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0702', '20240310', '01', 'S01', 'USD', 30, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0703', '20240310', '01', 'S01', 'USD', 30, 'Y');
INSERT INTO IPSTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI003, TI010, TI014, TI015, TI016, TI017,
                   TI035, TI036, TI024) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0701', '0001', 'ITEM-A', 10, 10, 'PCS', 100, 3, 1, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0701', '0002', 'ITEM-B', 40, 40, 'PCS', 200, 1, 1, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0701', '0003', 'ITEM-C', 50, 50, 'PCS', 300, 2, 2, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0702', '0001', 'ITEM-A', 1, 1, 'PCS', 300, 1, 1, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0702', '0002', 'ITEM-B', 1, 1, 'PCS', 300, 1, 1, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0703', '0001', 'ITEM-A', 1, 1, 'PCS', 0, 0, 0, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0703', '0002', 'ITEM-B', 2, 2, 'PCS', 0, 0, 0, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0704', '0001', 'ITEM-A', 1, 1, 'PCS', 300, 1, 1, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'A205', 'L0704', '0002', 'ITEM-B', 1, 1, 'PCS', 0, 1, 1, 'Y');

-- ---- LEMI02: the import prepayment and its T/T variant ----
-- Programs LEMI02 and LEMMI02, the import prepayment and its variant that
-- asks the instrument's number and corrects a confirmed T/T number: their
-- rights and tables. The lines nest under the header as "qryBody", the
-- expense rows as "qryHand"; the confirm codes are TA038 and TB009. The
-- master file names LEMI02 among its programs; the variant is named here.
INSERT OR IGNORE INTO SRV_PROGRAM (PROGRAM_ID, CAPTION_CHT, CAPTION_CHS, CAPTION_ENG, VOUCHER) VALUES
  ('LEMMI02', '進口預付款建立作業', '进口预付款建立作业', 'Import Prepayment', '32');
INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'LEMI02', 'LEMI02,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P'),
  ('DEMO', 'LEMMI02', 'LEMMI02,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('LEMI02', 'M11_TABLE', 'IPSTA'),
  ('LEMI02', 'M11_KEY', 'TA001,TA002'),
  ('LEMI02', 'D11_TABLE', 'IPSTB'),
  ('LEMI02', 'D11_KEY', 'TB001,TB002,TB003'),
  ('LEMI02', 'H11_TABLE', 'IPSTM'),
  ('LEMI02', 'H11_KEY', 'TM001,TM002,TM003'),
  ('LEMI02', 'M11_CFM_CODE', 'TA038'),
  ('LEMI02', 'D11_CFM_CODE', 'TB009'),
  ('LEMMI02', 'M11_TABLE', 'IPSTA'),
  ('LEMMI02', 'M11_KEY', 'TA001,TA002'),
  ('LEMMI02', 'D11_TABLE', 'IPSTB'),
  ('LEMMI02', 'D11_KEY', 'TB001,TB002,TB003'),
  ('LEMMI02', 'H11_TABLE', 'IPSTM'),
  ('LEMMI02', 'H11_KEY', 'TM001,TM002,TM003'),
  ('LEMMI02', 'M11_CFM_CODE', 'TA038'),
  ('LEMMI02', 'D11_CFM_CODE', 'TB009');
-- The header, its lines and its expense rows are read through the views of
-- lemi02/LEMI02-views.sql (the schema of lemi02c and lemmi02c), which add
-- the names they show and the order lines' data.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('LEMI02', 'M11_VIEW', 'LEMI02_IPSTA'),
  ('LEMI02', 'D11_VIEW', 'LEMI02_IPSTB'),
  ('LEMI02', 'H11_VIEW', 'LEMI02_IPSTM'),
  ('LEMMI02', 'M11_VIEW', 'LEMI02_IPSTA'),
  ('LEMMI02', 'D11_VIEW', 'LEMI02_IPSTB'),
  ('LEMMI02', 'H11_VIEW', 'LEMI02_IPSTM');

-- The prepayment's own types (kind "A1"): A111 numbered by the date, A112
-- numbered by hand.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A111', '預付購料單', 'A1', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'A112', '手動預付購料單', 'A1', '4');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('W', '000005', '%s 已存在於其他單據，是否繼續？'),
  ('W', '100113', '開狀金額與採購金額不符，是否繼續？%s'),
  ('E', '100045', '已有應付憑單參考此單據，不可修改！%s'),
  ('E', '100312', '發票聯數與發票系統不符！%s');

-- The loans of a prepayment, for viewing: loan number, date, amount and
-- what is repaid.
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- [supplier, factory, currency, '', order type, number]: the open lines of the confirmed orders of the
  -- supplier, factory and currency, narrowed by the order type and number typed: type, number, line,
  -- item, quantity not yet delivered, amount. "A0" the same, for the variant.
  ('PURTD', '24', '採購單',
   'SELECT d.TD001, d.TD002, d.TD003, d.TD004, d.TD008 - d.TD015, d.TD011 FROM PURTD d
   JOIN PURTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002
   WHERE c.TC004 = ?1 AND c.TC010 = ?2 AND c.TC005 = ?3 AND (?5 = '''' OR d.TD001 = ?5)
   AND (?6 = '''' OR d.TD002 = ?6) AND c.TC014 = ''Y'' AND d.TD016 NOT IN (''Y'', ''y'')
   ORDER BY d.TD001, d.TD002, d.TD003'),
  ('PURTD', 'A0', '採購單',
   'SELECT d.TD001, d.TD002, d.TD003, d.TD004, d.TD008 - d.TD015, d.TD011 FROM PURTD d
   JOIN PURTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002
   WHERE c.TC004 = ?1 AND c.TC010 = ?2 AND c.TC005 = ?3 AND (?5 = '''' OR d.TD001 = ?5)
   AND (?6 = '''' OR d.TD002 = ?6) AND c.TC014 = ''Y'' AND d.TD016 NOT IN (''Y'', ''y'')
   ORDER BY d.TD001, d.TD002, d.TD003'),
  ('IPSTO', '01', '借款資料', 'SELECT TO003, TO004, TO005, TO006 FROM IPSTO WHERE TO001 = ?1 AND TO002 = ?2 ORDER BY TO003');

-- Confirmed D/A prepayments of supplier LS01 from factory 02: PD01 without a payables
-- voucher, PD02 already paid by voucher 7101-V0001-0001.
INSERT INTO IPSTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004, TA005, TA006, TA008, TA016,
                   TA017, TA018, TA021, TA036, TA038, TA049, TA053, TA054, TA055) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A112', 'PD01', '3', 'DA-01', 'LS01', 'BK01', '20240301', 'USD', 30, 1000, 1, '02',
   'Y', 'N', '20240305', 30, '20240404'),
  ('DEMO', 'DEMO', '20240101', 1, 'A112', 'PD02', '3', 'DA-02', 'LS01', 'BK01', '20240301', 'USD', 30, 1000, 1, '02',
   'Y', 'N', '20240305', 30, '20240404');
INSERT INTO ACPTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB005, TB006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '7101', 'V0001', '0001', 'A112', 'PD02');

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- IPSTA 01 [type, number]: the prepayment of that key
  ('IPSTA', '01', 'C',
   'SELECT TA001, TA002
   FROM IPSTA WHERE TA001 = ?1 AND TA002 = ?2',
   'ROW'),
  -- IPSTB 01 [order type, number, line, the prepayment's type and number joined]: a line of another
  -- prepayment over that order line
  ('IPSTB', '01', 'C',
   'SELECT TB001, TB002, TB003
   FROM IPSTB WHERE TB004 = ?1 AND TB005 = ?2 AND TB006 = ?3 AND TB001 || TB002 <> ?4
   ORDER BY TB001, TB002, TB003 LIMIT 1',
   'ROW'),
  -- PURTD 22 [order type, number, line, supplier, factory, currency]: an open line of a confirmed order
  -- of the supplier, factory and currency: 1 warehouse, 3 item, 4 name, 5 size text, 6 quantity not
  -- yet delivered, 7 unit price, 8 amount, 10 unit, 12 ordered quantity; 2 the warehouse's name, 9 the
  -- expected delivery date and 13 .. 15 the packages are not kept by the order lines and answer empty
  ('PURTD', '22', 'C',
   'SELECT d.TD007, '''', d.TD004, COALESCE(m.MB002, d.TD005), COALESCE(m.MB003, ''''), d.TD008 - d.TD015,
   d.TD010, d.TD011, '''', d.TD009, '''', d.TD008, 0, 0, ''''
   FROM PURTD d JOIN PURTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002 LEFT JOIN INVMB m ON m.MB001 = d.TD004
   WHERE d.TD001 = ?1 AND d.TD002 = ?2 AND d.TD003 = ?3 AND c.TC004 = ?4 AND c.TC010 = ?5 AND c.TC005 = ?6
   AND c.TC014 = ''Y'' AND d.TD016 NOT IN (''Y'', ''y'')',
   'ROW'),
  -- ACPTB 02 [type, number]: the payables voucher line that pays the prepayment: 1 its type, 2 number,
  -- 3 line
  ('ACPTB', '02', 'C',
   'SELECT TB001, TB002, TB003
   FROM ACPTB WHERE TB005 = ?1 AND TB006 = ?2 ORDER BY TB001, TB002, TB003 LIMIT 1',
   'ROW'),
  -- IPSTM 01 [invoice number]: a prepayment's expense row with that invoice
  ('IPSTM', '01', 'C',
   'SELECT TM001, TM002, TM003
   FROM IPSTM WHERE TM013 = ?1 ORDER BY TM001, TM002, TM003 LIMIT 1',
   'ROW');



-- ---- LEMI04: the shipping invoice ----

-- Program LEMI04, the shipping invoice: its rights and tables (the master
-- file names the program). An S/I has no line number and no confirmation:
-- its lines are keyed by the purchase-order line they ship, and no confirm
-- code is named.
INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'LEMI04', 'LEMI04,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('LEMI04', 'M11_TABLE', 'IPSTE'),
  ('LEMI04', 'M11_KEY', 'TE001'),
  ('LEMI04', 'D11_TABLE', 'IPSTF'),
  ('LEMI04', 'D11_KEY', 'TF001,TF002,TF003,TF004');
-- The header and its lines are read through the views of
-- lemi04/LEMI04-views.sql (the schema of lemi04c), which add the names the
-- header shows and the lines' order-line data.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('LEMI04', 'M11_VIEW', 'LEMI04_IPSTE'),
  ('LEMI04', 'D11_VIEW', 'LEMI04_IPSTF');

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- IPSTE 01 [S/I number]: the shipping invoice of that number
  ('IPSTE', '01', 'C',
   'SELECT TE001
   FROM IPSTE WHERE TE001 = ?1',
   'ROW'),
  -- PURTD 11 [type, number, line, supplier, factory]: an open line of a confirmed order of the supplier and
  -- factory: warehouse 1 and its name 2, item 3, name 4, size text 5, the quantity not yet received 6,
  -- unit price 7, amount 8, expected delivery date 9, unit 10, the packages not yet declared 14 of unit 15,
  -- the item's package-conversion mark 16
  ('PURTD', '11', 'C',
   'SELECT d.TD007, IFNULL(w.MC002, ''''), d.TD004, d.TD005, d.TD006, d.TD008 - d.TD015, d.TD010, d.TD011,
   d.TD012, d.TD009, '''', '''', '''', d.TD035 - d.TD037, d.TD036, IFNULL(m.MB091, ''N'')
   FROM PURTD d JOIN PURTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002
   LEFT JOIN CMSMC w ON w.MC001 = d.TD007 LEFT JOIN INVMB m ON m.MB001 = d.TD004
   WHERE d.TD001 = ?1 AND d.TD002 = ?2 AND d.TD003 = ?3 AND c.TC004 = ?4 AND c.TC010 = ?5
   AND c.TC014 = ''Y'' AND d.TD018 = ''Y'' AND d.TD016 NOT IN (''Y'', ''y'')',
   'ROW'),
  -- PURTD 06 [type, number, line, supplier, factory]: the same order line asked again for its quantity not
  -- yet received at 6, whether still open or not
  ('PURTD', '06', 'C',
   'SELECT d.TD007, '''', d.TD004, d.TD005, d.TD006, d.TD008 - d.TD015
   FROM PURTD d JOIN PURTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002
   WHERE d.TD001 = ?1 AND d.TD002 = ?2 AND d.TD003 = ?3 AND c.TC004 = ?4 AND c.TC010 = ?5',
   'ROW');

-- The open lines of the supplier's confirmed orders of the factory, of the
-- order type and number typed where they are: type, number, line, item,
-- name, ordered, received, expected date; several picked lines become
-- several S/I lines.
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  ('PURTD', '08', '採購單',
   'SELECT d.TD001, d.TD002, d.TD003, d.TD004, d.TD005, d.TD008, d.TD015, d.TD012
   FROM PURTD d JOIN PURTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002
   WHERE c.TC004 = ?1 AND c.TC010 = ?2 AND (?3 = '''' OR d.TD001 = ?3) AND (?4 = '''' OR d.TD002 = ?4)
   AND c.TC014 = ''Y'' AND d.TD018 = ''Y'' AND d.TD016 NOT IN (''Y'', ''y'')
   ORDER BY d.TD001, d.TD002, d.TD003');

-- The order 3301-P0401 of the US supplier S01 for factory 01, to be
-- shipped on shipping invoices: SI-ITEM of 100 pieces, 30 of them already
-- on the stored SI-0401 (so 70 are proposed), with 10 cartons of which 3
-- are shipped; SI-PACK, converted by the piece and the carton of 12 (its
-- mark MB091 "Y"), 120 pieces in 10 cartons; a closed line 0003; and line
-- 0004 of 20 pieces, 5 of them received.
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB090, MB091) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SI-ITEM', '裝船品', '規格甲', 'PCS', 'CTN', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-PACK', '包裝換算品', '規格乙', 'PCS', 'CTN', 'Y');
INSERT INTO INVMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SI-PACK', 'CTN', 1, 12);
INSERT INTO PURTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC003, TC004, TC005, TC010) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0401', '20240301', 'S01', 'USD', '01');
INSERT INTO PURTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD005, TD006, TD007, TD008,
                   TD009, TD010, TD011, TD012, TD015, TD016, TD035, TD036, TD037) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0401', '0001', 'SI-ITEM', '裝船品', '規格甲', 'W01', 100, 'PCS', 10,
   1000, '20240410', 0, 'N', 10, 'CTN', 0),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0401', '0002', 'SI-PACK', '包裝換算品', '規格乙', 'W02', 120, 'PCS', 2.5,
   300, '20240420', 0, 'N', 10, 'CTN', 0),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0401', '0003', 'SI-ITEM', '裝船品', '規格甲', 'W01', 50, 'PCS', 10,
   500, '20240410', 0, 'Y', 0, '', 0),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0401', '0004', 'SI-ITEM', '裝船品', '規格甲', 'W01', 20, 'PCS', 10,
   200, '20240430', 5, 'N', 0, '', 0);
-- The company hands an S/I's confirmed delivery dates to its orders
-- through the batch program LEMB07 (MB008 "2"; "1" writes them into the
-- S/I's lines, which the tests switch to).
UPDATE IPSMB SET MB008 = '2' WHERE MB001 = '1';
INSERT INTO IPSTE (COMPANY, CREATOR, CREATE_DATE, FLAG, TE001, TE002, TE003, TE004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0401', '20240305', 'S01', '01');
INSERT INTO IPSTF (COMPANY, CREATOR, CREATE_DATE, FLAG, TF001, TF002, TF003, TF004, TF005, TF006, TF009, TF010,
                   TF013, TF014, TF015) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0401', '3301', 'P0401', '0001', 'W01', 10, 30, 300, 3, 'CTN', '20240410');



-- ---- LEMI03: the prepayment change ----
-- Program LEMI03, the prepayment change: its rights and tables. The line
-- changes nest under the header as "qryBody", the expense changes as
-- "qryHand"; the confirm codes are TC010 and TD005. The master file names
-- the program.
INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'LEMI03', 'LEMI03,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('LEMI03', 'M11_TABLE', 'IPSTC'),
  ('LEMI03', 'M11_KEY', 'TC001,TC002,TC003'),
  ('LEMI03', 'D11_TABLE', 'IPSTD'),
  ('LEMI03', 'D11_KEY', 'TD001,TD002,TD003,TD004'),
  ('LEMI03', 'H11_TABLE', 'IPSTN'),
  ('LEMI03', 'H11_KEY', 'TN001,TN002,TN003,TN004'),
  ('LEMI03', 'M11_CFM_CODE', 'TC010'),
  ('LEMI03', 'D11_CFM_CODE', 'TD005'),
  -- read through the views of lemi03/LEMI03-views.sql, which add the
  -- prepayment's data and the names the rows show
  ('LEMI03', 'M11_VIEW', 'LEMI03_IPSTC'),
  ('LEMI03', 'D11_VIEW', 'LEMI03_IPSTD'),
  ('LEMI03', 'H11_VIEW', 'LEMI03_IPSTN');

-- A change carries its prepayment's type (kind "A1"): A101, numbered by
-- hand, as the prepayment itself is.
INSERT OR IGNORE INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A101', '預付購料單', 'A1', '4');

-- The prepayments a change is made of: PC001 a D/P one of LS01 in USD,
-- opened at 30 for 1000, self-financed at 10 %, with the lines on
-- 3301-P0001 0002 and 0003 and two expense rows (local totals 300 + 150);
-- PC002 a confirmed D/A one whose expense rows are on a payables voucher.
INSERT INTO IPSTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004, TA005, TA006, TA007, TA008,
                   TA009, TA010, TA011, TA012, TA013, TA014, TA015, TA016, TA017, TA018, TA021, TA022, TA023, TA033,
                   TA036, TA046, TA047, TA048) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A101', 'PC001', '2', 'DP-0001', 'LS01', 'BK01', 'K1', '20240201', '20240601',
   30, 'LIC-1', '20240401', 'SEA', '20240410', '20240501', 'USD', 30, 1000, 0.1, 100, 3000, 450, '01', '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A101', 'PC002', '3', 'DA-0002', 'LS01', 'BK01', 'K1', '20240201', '20240601',
   60, 'LIC-2', '20240401', 'SEA', '20240410', '20240501', 'USD', 30, 500, 0.2, 100, 3000, 100, '01', 'Y101',
   'V0001', '0001');
INSERT INTO IPSTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005, TB006, TB010) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A101', 'PC001', '0001', '3301', 'P0001', '0002', 0.1),
  ('DEMO', 'DEMO', '20240101', 1, 'A101', 'PC001', '0002', '3301', 'P0001', '0003', 0.1);
INSERT INTO IPSTM (COMPANY, CREATOR, CREATE_DATE, FLAG, TM001, TM002, TM003, TM004, TM005, TM006, TM007, TM008,
                   TM009, TM010, TM011, TM012, TM013, TM014, TM015, TM016, TM017, TM018, TM020, TM021, TM022,
                   TM023, TM024) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A101', 'PC001', '0001', 'E01', 'NTD', 1, 315, 'B01', '12345675', '2', '2',
   '20240201', 'AB12345678', 0.05, '1', 'N', '202402', '5101', '', 300, 15, 300, 15),
  ('DEMO', 'DEMO', '20240101', 1, 'A101', 'PC001', '0002', 'E02', 'NTD', 1, 150, 'T01', '12345675', '3', '1',
   '20240202', 'AB12345679', 0.05, '1', 'N', '202402', '5102', '', 150, 0, 150, 0),
  ('DEMO', 'DEMO', '20240101', 1, 'A101', 'PC002', '0001', 'E01', 'NTD', 1, 105, 'B01', '', '2', '1',
   '20240201', '', 0.05, '1', 'N', '202402', '5101', '', 100, 5, 100, 5);

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- IPSTC 01 [type, number]: a change of the prepayment still unconfirmed, which a further change would
  -- stand beside
  ('IPSTC', '01', 'C',
   'SELECT TC001, TC002, TC003
   FROM IPSTC WHERE TC001 = ?1 AND TC002 = ?2 AND TC010 = ''N'' ORDER BY TC003 LIMIT 1',
   'ROW'),
  -- IPSTC 02 [type, number]: the highest version of the prepayment's changes, empty before the first
  ('IPSTC', '02', 'C',
   'SELECT COALESCE(MAX(TC003), '''')
   FROM IPSTC WHERE TC001 = ?1 AND TC002 = ?2',
   'ROW'),
  -- IPSTC 03 [type, number]: the highest version as a number: only that change may be un-voided
  ('IPSTC', '03', 'C',
   'SELECT CAST(MAX(TC003) AS INTEGER)
   FROM IPSTC WHERE TC001 = ?1 AND TC002 = ?2 HAVING COUNT(*) > 0',
   'ROW'),
  -- IPSTC 05 [type, number]: type, number and highest version: only that change may be confirmed
  ('IPSTC', '05', 'C',
   'SELECT TC001, TC002, MAX(TC003)
   FROM IPSTC WHERE TC001 = ?1 AND TC002 = ?2 GROUP BY TC001, TC002',
   'ROW'),
  -- IPSTA 02 [type, number]: the confirmed prepayment a change loads: 1 supplier, 2 rate, 4 ratio, 5 and 6
  -- the self-financed amounts, 13 factory, 14 L/C number, 15 L/C date, 16 closed code, 17 bank, 18 factory,
  -- 19 shipment deadline, 20 credit line, 21 usance days, 22 shipping method, 23 validity date, 24 E.T.D,
  -- 25 permit number, 26 E.T.A, 27 currency, 28 L/C amount, 34 category, 35 local expense total
  ('IPSTA', '02', 'C',
   'SELECT TA005, TA017, '''', TA021, TA022, TA023, '''', '''', '''', '''', '''', '''', TA036, TA004, TA008,
   TA039, TA006, TA036, TA012, TA007, TA010, TA013, TA009, TA014, TA011, TA015, TA016, TA018, '''', '''', '''',
   '''', '''', TA003, TA033
   FROM IPSTA WHERE TA001 = ?1 AND TA002 = ?2 AND TA038 = ''Y''',
   'ROW'),
  -- IPSTB 02 [type, number, line]: the prepayment line: 3 its line, 4 .. 6 its purchase-order line, 7 the
  -- order line's warehouse, 17 the warehouse's name
  ('IPSTB', '02', 'C',
   'SELECT TB001, TB002, TB003, TB004, TB005, TB006, COALESCE(TD007, ''''), '''', '''', '''', '''', '''',
   '''', '''', '''', '''', COALESCE(MC002, '''')
   FROM IPSTB LEFT JOIN PURTD ON TD001 = TB004 AND TD002 = TB005 AND TD003 = TB006
   LEFT JOIN CMSMC ON MC001 = TD007
   WHERE TB001 = ?1 AND TB002 = ?2 AND TB003 = ?3',
   'ROW'),
  -- PURTD 10 [type, number, line, supplier, factory, currency]: a purchase-order line of the supplier,
  -- factory and currency: 1 warehouse, 2 its name, 3 item, 4 name, 5 size text, 7 unit price,
  -- 8 amount, 9 planned delivery, 10 unit, 12 quantity, 13 package quantity, 15 package unit
  ('PURTD', '10', 'C',
   'SELECT TD007, COALESCE(MC002, ''''), TD004, COALESCE(MB002, ''''), COALESCE(MB003, ''''), '''', TD010,
   TD011, '''', TD009, '''', TD008, TD035, '''', TD036
   FROM PURTD JOIN PURTC ON PURTC.TC001 = TD001 AND PURTC.TC002 = TD002
   LEFT JOIN INVMB ON MB001 = TD004 LEFT JOIN CMSMC ON MC001 = TD007
   WHERE TD001 = ?1 AND TD002 = ?2 AND TD003 = ?3 AND PURTC.TC004 = ?4 AND PURTC.TC010 = ?5
     AND PURTC.TC005 = ?6',
   'ROW'),
  -- PURTD 04 [type, number, line]: the purchase-order line: 1 item, 2 name, 3 size text, 5 quantity,
  -- 6 unit, 8 unit price, 9 amount, 10 planned delivery
  ('PURTD', '04', 'C',
   'SELECT TD004, COALESCE(MB002, ''''), COALESCE(MB003, ''''), '''', TD008, TD009, '''', TD010, TD011, ''''
   FROM PURTD LEFT JOIN INVMB ON MB001 = TD004
   WHERE TD001 = ?1 AND TD002 = ?2 AND TD003 = ?3',
   'ROW'),
  -- IPSTI 11 [type, number, line, confirm code]: a declaration line of that confirm code on the
  -- purchase-order line: 1 and 2 the declaration's type and number
  ('IPSTI', '11', 'C',
   'SELECT TI001, TI002
   FROM IPSTI WHERE TI004 = ?1 AND TI005 = ?2 AND TI006 = ?3 AND TI025 = ?4 ORDER BY TI001, TI002 LIMIT 1',
   'ROW'),
  -- IPSTM 02 [type, number, row]: an expense row of a prepayment already carried to a payables voucher:
  -- the voucher's type, number and line
  ('IPSTM', '02', 'C',
   'SELECT TA046, TA047, TA048
   FROM IPSTM JOIN IPSTA ON TA001 = TM001 AND TA002 = TM002
   WHERE TM001 = ?1 AND TM002 = ?2 AND TM003 = ?3 AND TA047 <> ''''',
   'ROW'),
  -- IPSTM 03 [type, number, row]: the prepayment's expense row: 1 invoice date, 2 currency, 3 invoice kind,
  -- 4 invoice number, 5 tax type, 6 amount, 7 account, 8 vendor, 9 .. 12 the amounts, 13 payment terms,
  -- 15 expense code, 16 rate, 17 business number, 18 tax rate, 19 deduction class, 20 mark,
  -- 21 declaration year-month
  ('IPSTM', '03', 'C',
   'SELECT TM012, TM005, TM010, TM013, TM011, TM007, TM018, TM008, TM021, TM022, TM023, TM024, TM020, '''',
   TM004, TM006, TM009, TM014, TM015, TM016, TM017
   FROM IPSTM WHERE TM001 = ?1 AND TM002 = ?2 AND TM003 = ?3',
   'ROW'),
  -- IPSTM 01 [invoice number]: a prepayment's expense row with that invoice
  ('IPSTM', '01', 'C',
   'SELECT TM001, TM002, TM003
   FROM IPSTM WHERE TM013 = ?1 ORDER BY TM001, TM002, TM003 LIMIT 1',
   'ROW');

-- The change's pick windows: the confirmed prepayments of a type, their
-- lines and their expense rows.
INSERT OR IGNORE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- [user, type]: the confirmed prepayments (of the type, when one is given)
  ('IPSTA', '03', '預付購料單',
   'SELECT TA001, TA002, TA004, TA005 FROM IPSTA WHERE TA038 = ''Y'' AND (?2 = '''' OR TA001 = ?2)
   ORDER BY TA001, TA002'),
  -- [type, number]: the prepayment's lines, the line third
  ('IPSTB', '01', '預付購料單身',
   'SELECT TB001, TB002, TB003, TB004, TB005, TB006 FROM IPSTB WHERE TB001 = ?1 AND TB002 = ?2 ORDER BY TB003'),
  -- [type, number]: the prepayment's expense rows, the row third
  ('IPSTM', '01', '預付購料費用',
   'SELECT TM001, TM002, TM003, TM004, TM007 FROM IPSTM WHERE TM001 = ?1 AND TM002 = ?2 ORDER BY TM003');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100025', '資料未變更，不可存檔！'),
  ('E', '100028', '此單據已有未確認的變更單或非最新版次！'),
  ('E', '100029', '非最新版次的變更單不可取消作廢！'),
  ('E', '100036', '查無此預付購料單！'),
  ('E', '100308', '變更日期不可小於單據日期！'),
  ('E', '100575', '此費用已立應付憑單 %s-%s-%s！'),
  ('W', '100011', '查無此資料，是否繼續？'),
  ('W', '100074', '序號不足四碼，是否繼續？');

