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

-- ---- Checks and the save ----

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
  ('DEMO', 'DEMO', '20240101', 1, 'A202', '手動報關單', 'A2', '4', 'Y', 'Y', 'Y', '1', '3');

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
INSERT INTO IPSMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB008) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '1', 0.004, 0.0004, '1');

-- A stored declaration whose tax payment certificate and expense invoice
-- another declaration must not repeat, and a payables invoice.
INSERT INTO IPSTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG058, TG060, TG037) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A202', 'X0001', '20240105', '202401', 'AA000000000001', 'Y');
INSERT INTO IPSTH (COMPANY, CREATOR, CREATE_DATE, FLAG, TH001, TH002, TH003, TH004, TH005, TH008) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A202', 'X0001', '0001', 'E01', 1000, 'CD12345678');
-- An unconfirmed declaration in US dollars at 30 with three lines whose
-- duties, fees and VAT the chain gave them (duty 5 %, commodity tax 10 %,
-- trade promotion fee 0.04 %, VAT 5 %), its header totals theirs.
INSERT INTO IPSTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG005, TG006, TG016, TG017, TG018,
                   TG019, TG021, TG033, TG040, TG050, TG051, TG053, TG054, TG055, TG058, TG059, TG063, TG064,
                   TG065, TG037, TG027) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A202', 'X0002', '20240320', '01', 'S01', '20240320', 'USD', 30,
   3500, 350, 0, 175, 3500, 105000, 42, 11025, 5250, '202403', 0.05, 121275, 6064, '1', 'N', '20240319');
INSERT INTO IPSTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI003, TI004, TI005, TI006, TI010, TI014,
                   TI015, TI016, TI017, TI018, TI027, TI028, TI038, TI043, TI044, TI047, TI048, TI049, TI050,
                   TI053, TI054, TI061) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A202', 'X0002', '0001', '3301', 'P0001', '0001', 'ITEM-A', 10, 10, 'PCS',
   1000, 100, 0.05, 50, 1500, 1000, 30000, 0.0004, 12, 0.1, 3150, 34650, 1733, 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'A202', 'X0002', '0002', '3301', 'P0001', '0002', 'ITEM-B', 20, 20, 'PCS',
   2000, 200, 0.05, 100, 3000, 2000, 60000, 0.0004, 24, 0.1, 6300, 69300, 3465, 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'A202', 'X0002', '0003', '3301', 'P0001', '0003', 'ITEM-C', 5, 5, 'PCS',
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
  -- declaration's A202)
  ('ADMMQ', '02', 'C',
   'SELECT ''VORI05-2173'' WHERE ?1 = ''VORI05'' AND ?2 = ''2173''
   UNION ALL SELECT ''LEMI05-A202'' WHERE ?1 = ''LEMI05'' AND ?2 = ''A202''',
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
  -- PURMA 01 [supplier]: short name 1, currency 2, payment terms 3, status 13, tax type 18
  ('PURMA', '01', 'C',
   'SELECT MA002, MA021, MA025, '''', '''', '''', '''', '''', '''', '''', '''', '''', MA016, '''', '''', '''', '''', MA044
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

-- ---- Batches and lines from a shipping invoice ----

-- ---- The batch and expense windows ----

-- ---- The correction dialogs ----

-- ---- The variant ----
