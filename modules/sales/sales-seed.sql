-- The rows of the sales area every sales program reads: customers, their
-- items and prices, and the settings, parameters and messages of the area.

-- ==== Parameters of the sales area ====
-- Quantities are plain ("1"; "2" a unit and its small unit in three
-- decimals, "3" fixed-weight packages) and new orders start with the
-- invoice kind "2" ("1" here; any other value starts with "A").
INSERT OR IGNORE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES
  ('*', 'SYS024', '1'),
  ('*', 'SYS026', '1');

-- ==== Reference rows ====

-- Customers:
--   C001 a local customer (NTD, tax kind "2", transport method "1") with a
--        customer item, dated prices with quantity breaks and a promotion;
--   C002 a foreign customer (USD, zero-rated) whose discount rate 90 % is
--        the default of every line, taxed per line, paid its commission at
--        its own rate ("y"), in the owner group G02;
--   C003 a branch of C001 that closes on 2030-12-31, billed and invoiced
--        through its head office, with the e-invoice notification "1".
INSERT INTO COPMA (COMPANY, CREATOR, CREATE_DATE, FLAG, DataGroup, MA001, MA002, MA003, MA005, MA006, MA007,
                   MA008, MA009, MA010, MA014, MA015, MA016, MA017, MA025, MA026, MA027, MA031, MA038, MA040,
                   MA046, MA047, MA048, MA051, MA054, MA059, MA060, MA064, MA065, MA079, MA083, MA087, MA098,
                   MA099, MA101, MA103, MA104, MA105, MA106, MA107, MA108, MA112, MA113, MA120, MA121, MA122,
                   MA123) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'C001', '台北客戶', '台北示範客戶股份有限公司', '陳先生', '02-2345-6789',
   '02-2345-6790', '', 'c001@example.com', '04595257', 'NTD', 'D01', 'S001', 'FOB', '台北市信義路1號',
   '', '台北市信義路1號', '月結30天', '2', 'C001', 'T01', 'T02', '1', '台北', '', 0, 0.1, '', '', '110',
   'P01', '', '採購部', '林小姐', 0, 'N', '2', 'N', 'N', 1, 'N', '', '', 'N', '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'C002', '美國客戶', 'Demo Trading Inc.', 'Mr. Smith', '+1-555-0100', '',
   '', 'smith@example.com', '', 'USD', 'D02', 'S002', 'CIF', '', '', '1 Main St, Springfield', 'T/T', '3',
   '', 'T01', 'T02', '2', 'Springfield', '', 0.03, 0, '', '', '', 'P02', '2', '', '', 30, 'N', '3', 'N', 'Y', 0.9,
   'N', '', '', 'y', 'INVOICE REMARK', 'ORDER REMARK', 'PACKING REMARK'),
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'C003', '台中分店', '台中分店', '黃先生', '04-2345-6789', '', '20301231',
   'c003@example.com', '', 'NTD', 'D01', 'S001', '', '', '', '台中市中港路1號', '', '2', '', '', '', '1', '',
   '', 0, 0, '', 'C001', '400', 'P01', '', '', '', 0, 'Y', '2', 'Y', 'N', 1, 'Y', '1', 'c003-einv@example.com',
   'N', '', '', '');

INSERT INTO EPSMH (COMPANY, CREATOR, CREATE_DATE, FLAG, MH001, MH005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C002', 0.05);

-- Customer items: C001 calls A001 "CA-001" for good, and A004 "CA-004" only
-- during 2024 (so that a 2024-12-31 order finds it and a 2025 one does not).
INSERT INTO COPMG (COMPANY, CREATOR, CREATE_DATE, FLAG, MG001, MG002, MG003, MG004, MG005, MG006, MG007) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'CA-001', '客戶標準品', '客戶規格', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A004', 'CA-004', '客戶管價品', '', '20240101', '20250101');

-- Customer prices of C001 for A001 in BOX: 110 from 2024, 105 from 2025
-- priced by the breaks 100 from 10 BOX and 95 from 50 BOX; for A004 in PCS
-- 50 (the price its price control floors at). C002 buys A001 in USD.
INSERT INTO COPMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB017, MB007, MB008, MB009)
VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'BOX', 'NTD', '20240101', 'N', 110, '20240101'),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'BOX', 'NTD', '20250101', 'Y', 105, '20240101'),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A004', 'PCS', 'NTD', '20240101', 'N', 50, '20240101'),
  ('DEMO', 'DEMO', '20240101', 1, 'C002', 'A001', 'BOX', 'USD', '20240101', 'N', 3.5, '20240101');
INSERT INTO COPMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC003, MC004, MC009, MC005, MC006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'BOX', 'NTD', '20250101', 10, 100),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'BOX', 'NTD', '20250101', 50, 95);

-- The project PJ01 sells A001 in BOX for 90 NTD from 2024 on, to any
-- customer (the row's customer is empty).
INSERT INTO PCCMH (COMPANY, CREATOR, CREATE_DATE, FLAG, MH001, MH002, MH003, MH004, MH017, MH023, MH008) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '', 'A001', 'BOX', 'NTD', '20240101', 'PJ01', 90);

-- Forecast F0001 of C001: line 0001 open for A001, line 0002 closed by hand.
INSERT INTO COPMF (COMPANY, CREATOR, CREATE_DATE, FLAG, MF001, MF002, MF003, MF006, MF010) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'F0001', '0001', 'C001', 'A001', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'F0001', '0002', 'C001', 'A001', 'y');

-- C001 accepts A004 with 90 days of shelf life left.
INSERT INTO COPVU (COMPANY, CREATOR, CREATE_DATE, FLAG, VU001, VU002, VU003, VU004, VU005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A004', 'Y', 90, '1');

-- Promotions: PM01 the only one of A002, a quantity promotion (10 BOX at
-- 100 with 1 BOX free) for everyone; A003 has two, so that the line asks
-- which; PM09 of A005 is over since 2024-06-30.
INSERT INTO COPVJ (COMPANY, CREATOR, CREATE_DATE, FLAG, VJ001, VJ002, VJ003, VJ004, VJ005, VJ006, VJ007, VJ008,
                   VJ010, VJ011, VJ014) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'PM01', '1', 'A002', 'BOX', '20240101', '20991231', '', 100, 10, 1, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'PM02', '1', 'A003', 'KG', '20240101', '20991231', '', 25, 100, 5, 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'PM03', '2', 'A003', 'KG', '20240101', '20991231', 'C001', 27, 50, 0, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'PM09', '1', 'A005', 'PCS', '20240101', '20240630', '', 40, 5, 0, 'Y');

-- A full-amount gift campaign for every order from 2024 on.
-- June 2025 has a campaign of its own whose full-amount gifts the order
-- computes ("1"), so that an order of that month is offered them at its save.
INSERT INTO COPVH (COMPANY, CREATOR, CREATE_DATE, FLAG, VH001, VH002, VH003, VH004, VH011) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'VH01', '滿額贈', '20240101', '20250531', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'VH02', '六月滿額贈', '20250601', '20250630', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'VH03', '滿額贈', '20250701', '', 'Y');

-- A001 in BOX is packed by the packing method P01.
INSERT INTO EPSMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A001', 'BOX', 'P01');

-- Trade flows: 01 kept in this database, fixing factory 02 and warehouse
-- W03; 02 kept in another database.
INSERT INTO MTPMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002, MA003, MA004, MA005, MA006, MA008, MA009,
                   MA010, MA012, MA013, MA014) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '01', '1', '三角貿易流程', '1', 'V001', '下游廠商', 'USD', '月結30天', 'P01',
   'DEMODB', '02', 'W03'),
  ('DEMO', 'DEMO', '20240101', 1, '02', '1', '他庫流程', '1', 'V002', '他庫廠商', 'USD', '', '', 'OTHERDB', '', '');

-- ==== Messages of the sales area ====
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '000001', '%s 資料不存在！'),
  ('E', '000002', '%s 資料重複！'),
  ('I', '000006', '%s 已更改為 %s！'),
  ('E', '100006', '%s 必須大於零！'),
  ('E', '100007', '單別不存在，或不是訂單的單別！'),
  ('E', '100013', '單據日期早於系統啟用月份，不可輸入！'),
  ('C', '100015', '將刪除此單身的選配明細，是否繼續？'),
  ('E', '100026', '此單位無法換算為品號的庫存單位！'),
  ('E', '100032', '業務人員不存在！'),
  ('I', '100047', '總材積(CUFT)'),
  ('I', '100048', '總材積(CBM)'),
  ('C', '100060', '是否依數量重新計算 %s？'),
  ('W', '100069', '客戶單號已存在於其他訂單，是否繼續？'),
  ('W', '100115', '金額低於標準售價，是否繼續？'),
  ('W', '100130', '品號已停售，是否繼續？'),
  ('E', '100280', '%s 超過合約可用數量 %s！'),
  ('E', '100343', '金額低於售價管制的下限，不可存檔！'),
  ('E', '100380', '定重品號未設定包裝單位，不可輸入！'),
  ('E', '100401', '此流程代號不屬於目前登入的資料庫！'),
  ('E', '100460', '客戶已於 %s 歇業，不可接單！'),
  ('E', '100548', '金額低於標準售價，不可存檔！'),
  ('E', '100640', '品號已停售，不可輸入！'),
  ('C', '102595', '品號 %s 的促銷數量為 %s，是否調整訂單數量？'),
  ('C', '102644', '客戶品號對應的品號為 %s，是否更換品號？'),
  ('E', '102746', '%s 不可為負數！'),
  ('E', '102884', '預測 %s-%s 的品號 %s 不存在或已指定結案！'),
  ('E', '103143', '%s 不在有效期間內！');

-- ==== The checks of the sales area ====
-- A check answers the values the order's rules read at their positions
-- (value 1 first); a position no rule reads answers an empty text. Values
-- sent bind to ?1 .. ?n.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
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
  -- COPVH 01 [date]: at 5 whether documents of the date compute full-amount gifts
  ('COPVH', '01', 'C',
   'SELECT '''', '''', '''', '''', VH011
   FROM COPVH WHERE VH003 <= ?1 AND (VH004 = '''' OR VH004 >= ?1) ORDER BY VH011 DESC, VH001 LIMIT 1',
   'ROW'),
  -- COPTC 03 [type, number]: the order, when it exists
  ('COPTC', '03', 'C',
   'SELECT TC001, TC002
   FROM COPTC WHERE TC001 = ?1 AND TC002 = ?2',
   'ROW'),
  -- COPTC 13 [customer order number]: an order that has it
  ('COPTC', '13', 'C',
   'SELECT TC001, TC002
   FROM COPTC WHERE TC012 = ?1 ORDER BY TC001, TC002 LIMIT 1',
   'ROW'),
  -- COPTC 12 [customer order number, type, number]: another order that has it
  ('COPTC', '12', 'C',
   'SELECT TC001, TC002
   FROM COPTC WHERE TC012 = ?1 AND NOT (TC001 = ?2 AND TC002 = ?3) ORDER BY TC001, TC002 LIMIT 1',
   'ROW'),
  -- CMSME 01 [department]: its name
  ('CMSME', '01', 'C',
   'SELECT ME002
   FROM CMSME WHERE ME001 = ?1',
   'ROW'),
  -- CMSMK 01 [staff, kind, '', '']: the name
  ('CMSMK', '01', 'C',
   'SELECT MK002
   FROM CMSMK WHERE MK001 = ?1',
   'ROW'),
  -- CMSNA 01 [side, payment terms]: their name
  ('CMSNA', '01', 'C',
   'SELECT NA003
   FROM CMSNA WHERE NA001 = ?1 AND NA002 = ?2',
   'ROW'),
  -- ADMME 01 [group]: its name
  ('ADMME', '01', 'C',
   'SELECT ME002
   FROM ADMME WHERE ME001 = ?1',
   'ROW'),
  -- ADMMF 01 [user]: at 4 the user's group
  ('ADMMF', '01', 'C',
   'SELECT '''', '''', '''', MF004
   FROM ADMMF WHERE MF001 = ?1',
   'ROW'),
  -- CMSPB 01 [program]: found when the program's documents carry an owner group
  ('CMSPB', '01', 'C',
   'SELECT PB001, PB002
   FROM CMSPB WHERE PB001 = ?1 AND PB002 = ''Y''',
   'ROW'),
  -- CMSMF 01 [currency]: its name, and at 2 and 3 its amount decimals (which a line's rounding difference and
  -- the credit amounts in the local currency are rounded to)
  ('CMSMF', '01', 'C',
   'SELECT MF002, MF004, MF004
   FROM CMSMF WHERE MF001 = ?1',
   'ROW'),
  -- CMSMQ 52 [type, nature, nature, '1', user]: name 1, nature 2, numbering 3, confirm 11 and print 12 after save,
  -- item input 18, settings 21, 23, project control 24, prices with tax 27, foreign order 31
  ('CMSMQ', '52', 'C',
   'SELECT MQ002, MQ003, MQ004, '''', '''', '''', '''', '''', '''', '''', MQ010, MQ011, '''', '''', '''', '''', '''', MQ024,
   '''', '''', MQ040, '''', MQ043, MQ044, '''', '''', MQ070, '''', '''', '''', MQ069
   FROM CMSMQ WHERE MQ001 = ?1 AND MQ003 IN (?2, ?3)',
   'ROW'),
  -- SYSMA 01 ['']: the version of the CRM system the company runs beside this one (parameter CRMVER; none
  -- installed here, so nothing is found and the order's CRM contract rules stay off)
  ('SYSMA', '01', 'C',
   'SELECT VALUE
   FROM SRV_PARAMETER WHERE NAME = ''CRMVER'' AND ?1 = '''' ORDER BY COMPANY_ID LIMIT 1',
   'ROW'),
  -- COPMA 08 [customer]: what an order takes from its customer, values 1 to 64
  ('COPMA', '08', 'C',
   'SELECT a.MA002, a.MA015, a.MA016, a.MA014, a.MA017, a.MA083, a.MA027, a.MA064, a.MA005, a.MA040,
   a.MA041, a.MA042, a.MA059, a.MA038, a.MA048, a.MA051, a.MA052, a.MA033, a.MA054,
   IFNULL(d.ME002, ''''), IFNULL(k.MK002, ''''), IFNULL(v1.MA002, ''''), IFNULL(v2.MA002, ''''),
   IFNULL(v3.MA002, ''''), IFNULL(v4.MO002, ''''), IFNULL(v5.MD005, ''''), a.MA055, a.MA056, a.MA046,
   a.MA047, a.MA031, a.MA034, a.MA035, a.MA060, a.MA003, a.MA107, a.MA106, a.MA065, a.MA087, a.MA098,
   a.MA099, a.MA100, IFNULL(h.MA033, ''''), IFNULL(h.MA034, ''''), a.MA101, IFNULL(a.DataGroup, ''''),
   a.MA006, a.MA007, a.MA102, IFNULL(h.MA102, ''''), a.MA103, a.MA104, a.MA025, a.MA026, a.MA010,
   a.MA105, a.MA108, a.MA109, a.MA110, a.MA111, a.MA009, a.MA079, a.MA112, a.MA113
   FROM COPMA a LEFT JOIN COPMA h ON h.MA001 = a.MA065 AND a.MA065 <> ''''
   LEFT JOIN CMSME d ON d.ME001 = a.MA015 LEFT JOIN CMSMK k ON k.MK001 = a.MA016
   LEFT JOIN COPMA v1 ON v1.MA001 = a.MA040 LEFT JOIN PURMA v2 ON v2.MA001 = a.MA041
   LEFT JOIN PURMA v3 ON v3.MA001 = a.MA042 LEFT JOIN CMSMO v4 ON v4.MO001 = a.MA052
   LEFT JOIN EPSMD v5 ON v5.MD001 = a.MA001 AND v5.MD002 = a.MA054 WHERE a.MA001 = ?1',
   'ROW'),
  -- COPMA 27 [customer]: the same and the e-invoice carrier, 65 to 68
  ('COPMA', '27', 'C',
   'SELECT a.MA002, a.MA015, a.MA016, a.MA014, a.MA017, a.MA083, a.MA027, a.MA064, a.MA005, a.MA040,
   a.MA041, a.MA042, a.MA059, a.MA038, a.MA048, a.MA051, a.MA052, a.MA033, a.MA054,
   IFNULL(d.ME002, ''''), IFNULL(k.MK002, ''''), IFNULL(v1.MA002, ''''), IFNULL(v2.MA002, ''''),
   IFNULL(v3.MA002, ''''), IFNULL(v4.MO002, ''''), IFNULL(v5.MD005, ''''), a.MA055, a.MA056, a.MA046,
   a.MA047, a.MA031, a.MA034, a.MA035, a.MA060, a.MA003, a.MA107, a.MA106, a.MA065, a.MA087, a.MA098,
   a.MA099, a.MA100, IFNULL(h.MA033, ''''), IFNULL(h.MA034, ''''), a.MA101, IFNULL(a.DataGroup, ''''),
   a.MA006, a.MA007, a.MA102, IFNULL(h.MA102, ''''), a.MA103, a.MA104, a.MA025, a.MA026, a.MA010,
   a.MA105, a.MA108, a.MA109, a.MA110, a.MA111, a.MA009, a.MA079, a.MA112, a.MA113, a.MA114, a.MA115,
   a.MA116, a.MA117
   FROM COPMA a LEFT JOIN COPMA h ON h.MA001 = a.MA065 AND a.MA065 <> ''''
   LEFT JOIN CMSME d ON d.ME001 = a.MA015 LEFT JOIN CMSMK k ON k.MK001 = a.MA016
   LEFT JOIN COPMA v1 ON v1.MA001 = a.MA040 LEFT JOIN PURMA v2 ON v2.MA001 = a.MA041
   LEFT JOIN PURMA v3 ON v3.MA001 = a.MA042 LEFT JOIN CMSMO v4 ON v4.MO001 = a.MA052
   LEFT JOIN EPSMD v5 ON v5.MD001 = a.MA001 AND v5.MD002 = a.MA054 WHERE a.MA001 = ?1',
   'ROW'),
  -- COPMA 02 [customer]: at 38 its closing date
  ('COPMA', '02', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', MA008
   FROM COPMA WHERE MA001 = ?1',
   'ROW'),
  -- COPMA 03 [head-office customer]: full name 2, invoice data 13 to 15, postal code 20, e-mail 29,
  -- notification method 30 and e-invoice mail 31
  ('COPMA', '03', 'C',
   'SELECT '''', MA003, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', MA010, MA025, MA026, '''', '''', '''', '''',
   MA079, '''', '''', '''', '''', '''', '''', '''', '''', MA009, MA112, MA113
   FROM COPMA WHERE MA001 = ?1',
   'ROW'),
  -- COPMA 22 [customer]: export data, commission 1 and the remarks of invoice 4, order 5 and packing list 6
  ('COPMA', '22', 'C',
   'SELECT MA120, '''', '''', MA121, MA122, MA123
   FROM COPMA WHERE MA001 = ?1',
   'ROW'),
  -- EPSMH 01 [customer]: at 5 its export commission rate
  ('EPSMH', '01', 'C',
   'SELECT '''', '''', '''', '''', MH005
   FROM EPSMH WHERE MH001 = ?1',
   'ROW'),
  -- MTPMA 04 [flow, side]: the flow's data; 10 the database it belongs to,
  -- 11 and 12 the factory and warehouse it fixes
  ('MTPMA', '04', 'C',
   'SELECT MA003, MA004, MA005, MA006, MA009, MA008, '''', MA010, '''', MA012, MA013, MA014
   FROM MTPMA WHERE MA001 = ?1 AND MA002 = ?2',
   'ROW'),
  -- PCSMD 16 [project, customer]: an open project serving the customer, at 2 its short name
  ('PCSMD', '16', 'C',
   'SELECT '''', MD002
   FROM PCSMD WHERE MD001 = ?1 AND (MD003 = '''' OR MD003 = ?2) AND MD004 <> ''Y''',
   'ROW'),
  -- PCSMD 01 [project]: at 2 its short name
  ('PCSMD', '01', 'C',
   'SELECT '''', MD002
   FROM PCSMD WHERE MD001 = ?1',
   'ROW'),
  -- INVMB 01 [item]: the item's data for an order line, values 1 to 97 (8 its attribute, 96 and 97 its sale dates)
  ('INVMB', '01', 'C',
   'SELECT MB002, MB003, MB004, MB017, MB019, '''', MB005, MB025, '''', '''', '''', '''', '''', MB022, '''', '''', '''', '''',
   '''', '''', '''', MB049, MB050, '''', '''', '''', MB090, MB091, '''', '''', '''', '''', MB023, '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', MB156, '''', MB157, MB158, '''', '''', '''', MB160, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', MB161, MB162, '''', '''', '''', '''', '''', '''', MB030, MB031
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
  -- INVMB 39 [item]: the same and its tax type at 90
  ('INVMB', '39', 'C',
   'SELECT MB002, MB003, MB004, MB017, MB019, '''', MB005, MB025, '''', '''', '''', '''', '''', MB022, '''', '''', '''', '''',
   '''', '''', '''', MB049, MB050, '''', '''', '''', MB090, MB091, '''', '''', '''', '''', MB023, '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', MB156, '''', MB157, MB158, '''', '''', '''', MB160, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', MB161, MB162, MB163
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
  -- INVMB 16 [item, date, date]: found when the item may not be sold on the date
  ('INVMB', '16', 'C',
   'SELECT MB001
   FROM INVMB WHERE MB001 = ?1 AND ((MB030 <> '''' AND MB030 > ?2) OR (MB031 <> '''' AND MB031 <= ?3))',
   'ROW'),
  -- INVMD 02 [item, unit, item, unit]: found when the unit converts to the item's stock unit
  ('INVMD', '02', 'C',
   'SELECT MD003, MD004
   FROM INVMD WHERE MD001 = ?1 AND MD002 = ?2
   UNION ALL SELECT 1, 1 FROM INVMB WHERE MB001 = ?3 AND MB004 = ?4',
   'ROW'),
  -- EPSMB 02 [item, unit]: the packing method
  ('EPSMB', '02', 'C',
   'SELECT MB003
   FROM EPSMB WHERE MB001 = ?1 AND MB002 = ?2',
   'ROW'),
  -- COPVU 01 [customer, item]: control 1, shelf life 2 and its unit 3
  ('COPVU', '01', 'C',
   'SELECT VU003, VU004, VU005
   FROM COPVU WHERE VU001 = ?1 AND VU002 = ?2',
   'ROW'),
  -- COPMG 05 [customer, item, date, date]: the customer's code, name and description of the item on the date
  ('COPMG', '05', 'C',
   'SELECT MG003, MG004, MG005
   FROM COPMG WHERE MG001 = ?1 AND MG002 = ?2 AND (MG006 = '''' OR MG006 <= ?3) AND (MG007 = '''' OR MG007 > ?4) ORDER BY MG003 LIMIT 1',
   'ROW'),
  -- COPMG 02 [customer, customer item]: our item 1, valid from 6 and until 7
  ('COPMG', '02', 'C',
   'SELECT MG002, '''', '''', '''', '''', MG006, MG007
   FROM COPMG WHERE MG001 = ?1 AND MG003 = ?2 ORDER BY MG002 LIMIT 1',
   'ROW'),
  -- COPMG 04 [customer, customer item, date, date]: the same, a row valid on the date first
  ('COPMG', '04', 'C',
   'SELECT MG002, '''', '''', '''', '''', MG006, MG007
   FROM COPMG WHERE MG001 = ?1 AND MG003 = ?2
   ORDER BY CASE WHEN (MG006 = '''' OR MG006 <= ?3) AND (MG007 = '''' OR MG007 > ?4) THEN 0 ELSE 1 END, MG002 LIMIT 1',
   'ROW'),
  -- CMSMC 01 [warehouse]: name 1, available-to-sell control 7 and whether it counts unconfirmed orders 8
  ('CMSMC', '01', 'C',
   'SELECT MC002, '''', '''', '''', '''', '''', MC004, MC005
   FROM CMSMC WHERE MC001 = ?1',
   'ROW'),
  -- COPMF 05 [forecast, line, customer, department, staff, item, warehouse, currency, factory]: its closing code
  ('COPMF', '05', 'C',
   'SELECT MF010
   FROM COPMF WHERE MF001 = ?1 AND MF002 = ?2 AND MF003 IN ('''', ?3) AND MF004 IN ('''', ?4)
   AND MF005 IN ('''', ?5) AND MF006 IN ('''', ?6) AND MF007 IN ('''', ?7) AND MF008 IN ('''', ?8) AND MF009 IN ('''', ?9)',
   'ROW'),
  -- COPVJ 09 [item, date, date, customer, ...]: rows of type and code of the item's promotions on the date
  ('COPVJ', '09', 'Q',
   'SELECT VJ002, VJ001
   FROM COPVJ WHERE VJ003 = ?1 AND (VJ005 = '''' OR VJ005 <= ?2) AND (VJ006 = '''' OR VJ006 >= ?3) AND VJ007 IN ('''', ?4) ORDER BY VJ001',
   'ROWS'),
  -- COPVJ 18 [date, date, promotion, item]: unit 8, quantity 10, gift quantity 11, counts toward full amount 14
  ('COPVJ', '18', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', VJ004, '''', VJ010, VJ011, '''', '''', VJ014
   FROM COPVJ WHERE VJ001 = ?3 AND VJ003 = ?4 AND (VJ005 = '''' OR VJ005 <= ?1) AND (VJ006 = '''' OR VJ006 >= ?2)',
   'ROW'),
  -- COPVJ 02 [date, date, promotion, item, unit]: at 10 the promotion's quantity
  ('COPVJ', '02', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', VJ010
   FROM COPVJ WHERE VJ001 = ?3 AND VJ003 = ?4 AND VJ004 = ?5 AND (VJ005 = '''' OR VJ005 <= ?1) AND (VJ006 = '''' OR VJ006 >= ?2)',
   'ROW'),
  -- COPVJ 04 [date, date, customer, promotion]: found while a quantity promotion still applies
  ('COPVJ', '04', 'C',
   'SELECT VJ001
   FROM COPVJ WHERE VJ001 = ?4 AND VJ002 = ''1'' AND VJ007 IN ('''', ?3) AND (VJ005 = '''' OR VJ005 <= ?1) AND (VJ006 = '''' OR VJ006 >= ?2)',
   'ROW'),
  -- COPVM 02 [date, date, customer, promotion]: found while a mixed promotion still applies
  ('COPVM', '02', 'C',
   'SELECT VJ001
   FROM COPVJ WHERE VJ001 = ?4 AND VJ002 = ''2'' AND VJ007 IN ('''', ?3) AND (VJ005 = '''' OR VJ005 <= ?1) AND (VJ006 = '''' OR VJ006 >= ?2)',
   'ROW'),
  -- COPVR 04 [date, date, customer, promotion]: found while a combined promotion still applies
  ('COPVR', '04', 'C',
   'SELECT VJ001
   FROM COPVJ WHERE VJ001 = ?4 AND VJ002 NOT IN (''1'', ''2'') AND VJ007 IN ('''', ?3) AND (VJ005 = '''' OR VJ005 <= ?1) AND (VJ006 = '''' OR VJ006 >= ?2)',
   'ROW');

-- ==== Source links, option detail, packing, gifts, export and channel data, stock and CRM contracts ====

-- Quotation 2101-Q0001 of C001 (salesperson S001, NTD), confirmed, dated
-- 2024-01-01 and open-ended: line 0001 A001 in BOX priced by quantity
-- breaks, delivered on the order's date; line 0002 A004 (batch managed)
-- delivered 7 days after the order, with a shelf life of its own, a gift
-- quantity, a 90 % discount and the warehouse W02. Quotation Q0002 is
-- unconfirmed: no order takes its lines.
INSERT INTO COPTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004, TA005, TA007, TA019, TA022) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2101', 'Q0001', '20240101', 'C001', 'S001', 'NTD', 'Y', '2'),
  ('DEMO', 'DEMO', '20240101', 1, '2101', 'Q0002', '20240101', 'C001', 'S001', 'NTD', 'N', '2');
INSERT INTO COPTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005, TB006, TB007, TB008,
                   TB009, TB010, TB014, TB015, TB029, TB030, TB012, TB019, TB020, TB021, TB018, TB025, TB056,
                   TB057, TB013, TB068) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2101', 'Q0001', '0001', 'A001', '標準品', '10x10', 20, 'BOX', 100, 2000, '', 0, 0,
   'W01', '報價備註', 'P01', 24, 2.4, 'CA-001', 1, 0, '1', 'Y', '1'),
  ('DEMO', 'DEMO', '20240101', 1, '2101', 'Q0001', '0002', 'A004', '管價品', '', 10, 'PCS', 60, 540, '', 1, 7,
   'W02', '', '', 0, 0, '', 0.9, 120, '1', 'N', '1'),
  ('DEMO', 'DEMO', '20240101', 1, '2101', 'Q0002', '0001', 'A001', '標準品', '10x10', 5, 'BOX', 110, 550, '', 0, 0,
   'W01', '', '', 0, 0, '', 1, 0, '1', 'N', '1');

-- Export quotation 2102-E0001 of C002 (S002, USD), confirmed: one line of
-- A001 in BOX per price kind ("1", "2", "3") and line 0004 of a kind no
-- order knows ("9"), which leaves the line's price alone.
INSERT INTO EPSTR (COMPANY, CREATOR, CREATE_DATE, FLAG, TR001, TR002, TR003, TR004, TR005, TR007, TR008, TR019) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2102', 'E0001', '20240101', 'C002', 'S002', 'USD', '', 'Y');
INSERT INTO EPSTS (COMPANY, CREATOR, CREATE_DATE, FLAG, TS001, TS002, TS003, TS004, TS005, TS006, TS007, TS008,
                   TS009, TS010, TS011, TS012, TS013, TS014, TS015, TS016, TS017, TS018, TS019, TS020, TS021,
                   TS022, TS023, TS024, TS025, TS026) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2102', 'E0001', '0001', 'A001', '標準品', '10x10', 10, 'BOX', '1', 3.1, 31, 3.2,
   32, 3.3, 33, '', 0, 14, 'W01', 'FOB', 12, 1.2, '', '', '', '1'),
  ('DEMO', 'DEMO', '20240101', 1, '2102', 'E0001', '0002', 'A001', '標準品', '10x10', 10, 'BOX', '2', 3.1, 31, 3.2,
   32, 3.3, 33, '', 0, 0, 'W01', 'CIF', 12, 1.2, '', '', '', '1'),
  ('DEMO', 'DEMO', '20240101', 1, '2102', 'E0001', '0003', 'A001', '標準品', '10x10', 10, 'BOX', '3', 3.1, 31, 3.2,
   32, 3.3, 33, '', 0, 0, 'W01', 'C&F', 12, 1.2, '', '', '', '1'),
  ('DEMO', 'DEMO', '20240101', 1, '2102', 'E0001', '0004', 'A001', '標準品', '10x10', 10, 'BOX', '9', 3.1, 31, 3.2,
   32, 3.3, 33, '', 0, 0, 'W01', '', 12, 1.2, '', '', '', '1');

-- Export packing of A001 in BOX by P01 in either volume unit: 12 BOX to a
-- carton, 6 to an inner pack; an inner pack weighs 0.2 kg, a carton 1 kg, a
-- BOX 0.5 kg.
INSERT INTO EPSMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC003, MC004, MC005, MC006, MC007, MC008,
                   MC009, MC010, MC011) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A001', 'BOX', 'P01', '1', '標準紙箱', 12, 1.2, 6, 0.2, 1, 0.5),
  ('DEMO', 'DEMO', '20240101', 1, 'A001', 'BOX', 'P01', '2', '標準紙箱', 12, 0.034, 6, 0.2, 1, 0.5);

-- C002's shipping marks SM01.
INSERT INTO EPSMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004, MD005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C002', 'SM01', 'DEMO TRADING / SPRINGFIELD', 'MADE IN TAIWAN', '標準嘜頭');

-- Gift rules of C001: every 5 PCS of A009 give 1; A010 has a rule of 0
-- units per step, which gives nothing. The item promotion PM04 of A009
-- gives 1 per 4 PCS instead; PM01 has no gift rule of its own.
INSERT INTO COPML (COMPANY, CREATOR, CREATE_DATE, FLAG, ML001, ML002, ML003, ML004, ML005, ML006, ML007, ML008) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A009', 'PCS', '20240101', '', 0, 5, 1),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A010', 'PCS', '', '', 0, 0, 1);
INSERT INTO COPVJ (COMPANY, CREATOR, CREATE_DATE, FLAG, VJ001, VJ002, VJ003, VJ004, VJ005, VJ006, VJ007, VJ008,
                   VJ010, VJ011, VJ014, VJ015) VALUES
  -- the item promotion of A009
  ('DEMO', 'DEMO', '20240101', 1, 'PM04', '1', 'A009', 'PCS', '20240101', '20991231', '', 18, 4, 1, 'Y', ''),
  -- the combination set PM05 of group G1: A016 and A017 sold together
  ('DEMO', 'DEMO', '20240101', 1, 'PM05', '2', 'A016', 'PCS', '20240101', '20991231', '', 90, 1, 0, 'Y', 'G1'),
  ('DEMO', 'DEMO', '20240101', 1, 'PM05', '2', 'A017', 'PCS', '20240101', '20991231', '', 50, 1, 0, 'Y', 'G1'),
  -- the full-amount promotion PM06 over A016 and A017
  ('DEMO', 'DEMO', '20240101', 1, 'PM06', '4', 'A016', 'PCS', '20240101', '20991231', '', 95, 0, 0, 'Y', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'PM06', '4', 'A017', 'PCS', '20240101', '20991231', '', 55, 0, 0, 'Y', '');
INSERT INTO COPVK (COMPANY, CREATOR, CREATE_DATE, FLAG, VK001, VK002, VK003, VK004, VK005, VK006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'PM04', 'A009', 'PCS', 0, 4, 1);

-- Shelf lives a customer accepts: C003 does not control A004, but follows
-- its head office C001 (which accepts 90 days) where the order says so.
INSERT INTO COPVU (COMPANY, CREATOR, CREATE_DATE, FLAG, VU001, VU002, VU003, VU004, VU005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C003', 'A004', 'N', 0, '1');

-- Online channels: a payment method for everyone, one for C001 alone and a
-- pickup method; a store; a member of the online shop with the member
-- carrier EG0478 and no IDs (the alternative ID is used) and one of the
-- marketplace with a phone barcode.
INSERT INTO OLSME (COMPANY, CREATOR, CREATE_DATE, FLAG, ME001, ME002, ME004, ME003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '1', 'CARD', '', '信用卡'),
  ('DEMO', 'DEMO', '20240101', 1, '1', 'COD', 'C001', '貨到付款'),
  ('DEMO', 'DEMO', '20240101', 1, '2', 'STORE', '', '超商取貨');
INSERT INTO WSCMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'ST01', '台北門市');
INSERT INTO OLSMI (COMPANY, CREATOR, CREATE_DATE, FLAG, MI001, MI008, MI002, MI003, MI004, MI005, MI006, MI007) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'M0001', '2', 'ALT-M0001', 'MAIN-M0001', '1', '', 'EG0478', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'M0002', '3', '', '', '', '/ABC1234', '3J0002', '/ABC1234');

-- E-invoice carrier types and a donation target.
INSERT INTO POSOF (COMPANY, CREATOR, CREATE_DATE, FLAG, OF001, OF002, OF003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3', '3J0002', '手機條碼'),
  ('DEMO', 'DEMO', '20240101', 1, '3', 'EG0478', '會員載具'),
  ('DEMO', 'DEMO', '20240101', 1, '2', '919', '創世基金會');

-- C004, an online customer with e-invoices exported in format "1", keeps
-- the member carrier EG0478 without IDs: a carrier takes its alternative ID.
INSERT INTO COPMA (COMPANY, CREATOR, CREATE_DATE, FLAG, DataGroup, MA001, MA002, MA003, MA009, MA014, MA015, MA016,
                   MA038, MA083, MA109, MA114, MA124, MA125) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'C004', '網購客戶', '網購示範客戶', 'c004@example.com', 'NTD', 'D01', 'S001',
   '2', 'P01', '1', 'EG0478', 'ALT-C004', '1');

-- CRM contract CT01-20250001 of C001 under the code K001, confirmed, for
-- 2024 on: line 0001 gives 10 A009 of which 4 are taken (marked "N": an
-- order line takes the rest as a gift), line 0002 serves the A002 with
-- serial SN-0002, asset AS-0001.
INSERT INTO REPTR (COMPANY, CREATOR, CREATE_DATE, FLAG, TR001, TR002, TR003, TR004, TR005, TR006, TR008) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'CT01', '20250001', '20240101', '', 'Y', 'C001', 'K001');
INSERT INTO REPTS (COMPANY, CREATOR, CREATE_DATE, FLAG, TS001, TS002, TS003, TS004, TS007, TS008, TS025, TS044,
                   TS055) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'CT01', '20250001', '0001', 'A009', 10, '', '', 'N', 4),
  ('DEMO', 'DEMO', '20240101', 1, 'CT01', '20250001', '0002', 'A002', 1, '', 'SN-0002', 'Y', 0);
INSERT INTO ASTMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'AS-0001', 'A002', 'SN-0002');

-- The messages of these rules (000001, 000003 to 000005 are the master
-- files').
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('W', '100021', '統一編號檢查碼錯誤，是否繼續？'),
  ('E', '100061', '來源單據不存在或不符合條件！%s'),
  ('C', '100152', '下列品號的可售量不足，是否繼續？%s'),
  ('E', '100276', '不是此品號的選配特徵或選項！'),
  ('E', '100277', '元件品號不可為選配特徵或選項！'),
  ('E', '100312', '發票聯數與發票系統不符！'),
  ('E', '101821', '促銷代號不存在或不適用！'),
  ('E', '102192', '訂金比率不可超過百分之百！'),
  ('C', '102545', '%s'),
  ('C', '102549', '品號 %s 屬於組合促銷，將取消同組合的促銷，是否繼續？'),
  ('C', '102551', '品號 %s 屬於滿額促銷，將取消同代號的促銷，是否繼續？'),
  ('E', '102865', '品號 %s 的淨重大於毛重！');

-- The checks the order's source links, option detail, packing, gifts, export, channel and e-invoice data,
-- promotions and CRM contracts ask; values sent bind to ?1 .. ?n.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTA 06 [type, number, line, customer, salesperson, currency, date, date]: the confirmed quotation line of the
  -- customer in the currency, quoted by the date and valid on it (any salesperson); item 1, name 2, description 3,
  -- quantity 4, unit 5, price 6, amount 7, small unit 8, gift 9, lead days 10, warehouse 11, remark 12, the item's
  -- name control 13, the item 14, price control 15 and floor 16, packing 19, gross weight 20, volume 21, customer
  -- item 22, discount rate 23, shelf life 30 and its unit 31, the item's shelf-life acceptance 32 and batch
  -- management 33, quantity breaks 34
  ('COPTA', '06', 'C',
   'SELECT b.TB004, b.TB005, b.TB006, b.TB007, b.TB008, b.TB009, b.TB010, b.TB014, b.TB015, b.TB029, b.TB030,
   b.TB012, IFNULL(m.MB019, ''''), b.TB004, IFNULL(m.MB049, ''''), IFNULL(m.MB050, 0), '''', '''', b.TB019, b.TB020,
   b.TB021, b.TB018, b.TB025, '''', '''', '''', '''', '''', '''', CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB056 END, CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB057 END, IFNULL(m.MB160, ''''),
   IFNULL(m.MB022, ''''), b.TB013
   FROM COPTB b JOIN COPTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002 LEFT JOIN INVMB m ON m.MB001 = b.TB004
   WHERE b.TB001 = ?1 AND b.TB002 = ?2 AND b.TB003 = ?3 AND a.TA004 = ?4 AND a.TA007 = ?6 AND a.TA019 = ''Y''
   AND a.TA003 <= ?7 AND (b.TB017 = '''' OR b.TB017 > ?8)',
   'ROW'),
  -- COPTA 10: the same and the item's tax type at 35
  ('COPTA', '10', 'C',
   'SELECT b.TB004, b.TB005, b.TB006, b.TB007, b.TB008, b.TB009, b.TB010, b.TB014, b.TB015, b.TB029, b.TB030,
   b.TB012, IFNULL(m.MB019, ''''), b.TB004, IFNULL(m.MB049, ''''), IFNULL(m.MB050, 0), '''', '''', b.TB019, b.TB020,
   b.TB021, b.TB018, b.TB025, '''', '''', '''', '''', '''', '''', CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB056 END, CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB057 END, IFNULL(m.MB160, ''''),
   IFNULL(m.MB022, ''''), b.TB013, b.TB068
   FROM COPTB b JOIN COPTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002 LEFT JOIN INVMB m ON m.MB001 = b.TB004
   WHERE b.TB001 = ?1 AND b.TB002 = ?2 AND b.TB003 = ?3 AND a.TA004 = ?4 AND a.TA007 = ?6 AND a.TA019 = ''Y''
   AND a.TA003 <= ?7 AND (b.TB017 = '''' OR b.TB017 > ?8)',
   'ROW'),
  -- EPSTS 01 [type, number, line, customer, salesperson, currency]: the confirmed export quotation line of the customer
  -- in the currency; as COPTA 06 without packing and discount, the price kind at 35 and the prices and amounts of
  -- kinds 2 and 3 at 36 to 39
  ('EPSTS', '01', 'C',
   'SELECT s.TS004, s.TS005, s.TS006, s.TS007, s.TS008, s.TS010, s.TS011, s.TS016, s.TS017, s.TS018, s.TS019,
   s.TS020, IFNULL(m.MB019, ''''), s.TS004, IFNULL(m.MB049, ''''), IFNULL(m.MB050, 0), '''', '''', '''', s.TS021,
   s.TS022, s.TS023, '''', '''', '''', '''', '''', '''', '''', s.TS024, s.TS025, IFNULL(m.MB160, ''''),
   IFNULL(m.MB022, ''''), '''', s.TS009, s.TS012, s.TS013, s.TS014, s.TS015
   FROM EPSTS s JOIN EPSTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002 LEFT JOIN INVMB m ON m.MB001 = s.TS004
   WHERE s.TS001 = ?1 AND s.TS002 = ?2 AND s.TS003 = ?3 AND r.TR004 = ?4 AND r.TR007 = ?6 AND r.TR019 = ''Y''',
   'ROW'),
  -- EPSTS 05: the same and the item's tax type at 40
  ('EPSTS', '05', 'C',
   'SELECT s.TS004, s.TS005, s.TS006, s.TS007, s.TS008, s.TS010, s.TS011, s.TS016, s.TS017, s.TS018, s.TS019,
   s.TS020, IFNULL(m.MB019, ''''), s.TS004, IFNULL(m.MB049, ''''), IFNULL(m.MB050, 0), '''', '''', '''', s.TS021,
   s.TS022, s.TS023, '''', '''', '''', '''', '''', '''', '''', s.TS024, s.TS025, IFNULL(m.MB160, ''''),
   IFNULL(m.MB022, ''''), '''', s.TS009, s.TS012, s.TS013, s.TS014, s.TS015, s.TS026
   FROM EPSTS s JOIN EPSTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002 LEFT JOIN INVMB m ON m.MB001 = s.TS004
   WHERE s.TS001 = ?1 AND s.TS002 = ?2 AND s.TS003 = ?3 AND r.TR004 = ?4 AND r.TR007 = ?6 AND r.TR019 = ''Y''',
   'ROW'),
  -- INVMB 29 [item]: a batch-managed item's shelf-life acceptance 55, shelf life 56 and its unit 57
  ('INVMB', '29', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', MB160, MB161, MB162
   FROM INVMB WHERE MB001 = ?1 AND MB022 IN (''Y'', ''T'', ''W'')',
   'ROW'),
  -- BOMMD 05 [item, option item]: an item of the item's bill, name 1, description 2, option type 3
  ('BOMMD', '05', 'C',
   'SELECT IFNULL(m.MB002, ''''), IFNULL(m.MB003, ''''), d.MD014
   FROM BOMMD d LEFT JOIN INVMB m ON m.MB001 = d.MD003 WHERE d.MD001 = ?1 AND d.MD003 = ?2 ORDER BY d.MD002 LIMIT 1',
   'ROW'),
  -- COPTD 17 [item, option item, option type, 'Y', 'N', part]: the part of the option: process sequence 3, material
  -- type 4, issue days 5; the factors 7 to 14: the item's batch, the option's quantity, its base and scrap rate, the
  -- option's batch, the part's quantity, its base and scrap rate (a bill without a batch: empty); the two fixed
  -- flags the order sends (4 and 5) select nothing here
  ('COPTD', '17', 'C',
   'SELECT '''', '''', p.MD009, p.MD010, p.MD011, '''', IFNULL(ci.MC004, ''''), o.MD006, o.MD007, o.MD008,
   IFNULL(co.MC004, ''''), p.MD006, p.MD007, p.MD008
   FROM BOMMD o JOIN BOMMD p ON p.MD001 = o.MD003 LEFT JOIN BOMMC ci ON ci.MC001 = o.MD001
   LEFT JOIN BOMMC co ON co.MC001 = o.MD003
   WHERE o.MD001 = ?1 AND o.MD003 = ?2 AND o.MD014 = ?3 AND p.MD003 = ?6
   ORDER BY o.MD002, p.MD002 LIMIT 1',
   'ROW'),
  -- CMSMW 01 [process]: its name
  ('CMSMW', '01', 'C',
   'SELECT MW002
   FROM CMSMW WHERE MW001 = ?1',
   'ROW'),
  -- COPMA 01 [customer]: its short name (agents, consignees and notify parties are customers)
  ('COPMA', '01', 'C',
   'SELECT MA002
   FROM COPMA WHERE MA001 = ?1',
   'ROW'),
  -- PURMA 01 [supplier]: its short name
  ('PURMA', '01', 'C',
   'SELECT MA002
   FROM PURMA WHERE MA001 = ?1',
   'ROW'),
  -- CMSNX 01 [trade terms]: their name
  ('CMSNX', '01', 'C',
   'SELECT NX002
   FROM CMSNX WHERE NX001 = ?1',
   'ROW'),
  -- CMSNW 01 [port]: name 2, transport method 6
  ('CMSNW', '01', 'C',
   'SELECT '''', NW002, '''', '''', '''', NW003
   FROM CMSNW WHERE NW001 = ?1',
   'ROW'),
  -- POSOF 02 [donation target]: its name at 2
  ('POSOF', '02', 'C',
   'SELECT '''', OF003
   FROM POSOF WHERE OF001 = ''2'' AND OF002 = ?1',
   'ROW'),
  -- POSOF 03 [carrier type]: its name at 2
  ('POSOF', '03', 'C',
   'SELECT '''', OF003
   FROM POSOF WHERE OF001 = ''3'' AND OF002 = ?1',
   'ROW'),
  -- EPSMD 02 [customer, shipping marks]: front mark 2, side mark 3, name 4
  ('EPSMD', '02', 'C',
   'SELECT '''', MD003, MD004, MD005
   FROM EPSMD WHERE MD001 = ?1 AND MD002 = ?2',
   'ROW'),
  -- OLSME 02 [kind, method, customer]: the name of the customer's own method, else of everyone's
  ('OLSME', '02', 'C',
   'SELECT ME003
   FROM OLSME WHERE ME001 = ?1 AND ME002 = ?2 AND ME004 IN ('''', ?3) ORDER BY ME004 DESC LIMIT 1',
   'ROW'),
  -- WSCMA 04 [store]: its name
  ('WSCMA', '04', 'C',
   'SELECT MA002
   FROM WSCMA WHERE MA001 = ?1',
   'ROW'),
  -- COPMA 25 [customer]: the e-invoice carrier: main ID 2 (the e-mail), visible ID 3, type 4, hidden ID 5, whether
  -- the alternative is used 6, alternative ID 7
  ('COPMA', '25', 'C',
   'SELECT '''', MA009, MA115, MA114, MA116, MA125, MA124
   FROM COPMA WHERE MA001 = ?1',
   'ROW'),
  -- OLSMI 03 [member]: a member of the online shop: alternative ID 1, main ID 2, whether the alternative is used 3,
  -- visible ID 4, carrier type 5, hidden ID 6
  ('OLSMI', '03', 'C',
   'SELECT MI002, MI003, MI004, MI005, MI006, MI007
   FROM OLSMI WHERE MI001 = ?1 AND MI008 = ''2''',
   'ROW'),
  -- OLSMJ 03 [member]: the same of a marketplace member
  ('OLSMJ', '03', 'C',
   'SELECT MI002, MI003, MI004, MI005, MI006, MI007
   FROM OLSMI WHERE MI001 = ?1 AND MI008 = ''3''',
   'ROW'),
  -- EPSMC 02 [item, unit, packing method, volume unit]: name 1, units to a package 2, its volume 5, units to a
  -- second-level package 9, weights of a second-level package 11, a package 12 and a unit 14
  ('EPSMC', '02', 'C',
   'SELECT MC005, MC006, '''', '''', MC007, '''', '''', '''', MC008, '''', MC009, MC010, '''', MC011
   FROM EPSMC WHERE MC001 = ?1 AND MC002 = ?2 AND MC003 = ?3 AND MC004 = ?4',
   'ROW'),
  -- INVMB 03 [item]: packing without a packing method: the stock unit 7, of which 16 make a package, net 17 and gross
  -- 18 package weight, package volume 19, the package unit 26, package length, width and height 30 to 32, weight of
  -- a unit 33 in the unit 34; its lot management 3, shelf life 4 and re-inspection period 5 in the period unit 52
  ('INVMB', '03', 'C',
   'SELECT '''', '''', MB022, MB198, MB199, '''', MB004, '''', '''', '''', '''', '''', '''', '''', '''', MB071,
   MB072, MB073, MB074, '''', '''', '''', '''', '''', '''', MB090, '''', '''', '''', MB075, MB076, MB077, MB078,
   MB079, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   MB164
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
  -- COPML 02 [customer, date, date, item, quantity, unit]: the customer's gift rule with the largest least quantity
  -- the quantity reaches, on the date: units per step 1, free per step 2
  ('COPML', '02', 'C',
   'SELECT ML007, ML008
   FROM COPML WHERE ML001 = ?1 AND (ML004 = '''' OR ML004 <= ?2) AND (ML005 = '''' OR ML005 >= ?3) AND ML002 = ?4
   AND ML006 <= ?5 AND ML003 = ?6 ORDER BY ML006 DESC LIMIT 1',
   'ROW'),
  -- COPVK 01 [date, date, promotion, item, quantity, unit]: the same of an item promotion valid on the date
  ('COPVK', '01', 'C',
   'SELECT k.VK005, k.VK006
   FROM COPVK k JOIN COPVJ j ON j.VJ001 = k.VK001 AND j.VJ003 = k.VK002
   WHERE (j.VJ005 = '''' OR j.VJ005 <= ?1) AND (j.VJ006 = '''' OR j.VJ006 >= ?2) AND k.VK001 = ?3 AND k.VK002 = ?4
   AND k.VK004 <= ?5 AND k.VK003 = ?6 ORDER BY k.VK004 DESC LIMIT 1',
   'ROW'),
  -- COPVJ 16 [promotion, item, date, date, customer, ...]: the promotion of the item for the customer on the date,
  -- handed to the line's promotion choice as a row of "COPVJ" "04": type 1, code 2, item 3, combination group 8
  ('COPVJ', '16', 'C',
   'SELECT VJ002, VJ001, VJ003, '''', '''', '''', '''', VJ015
   FROM COPVJ WHERE VJ001 = ?1 AND VJ003 = ?2 AND (VJ005 = '''' OR VJ005 <= ?3) AND (VJ006 = '''' OR VJ006 >= ?4)
   AND VJ007 IN ('''', ?5) ORDER BY VJ003 LIMIT 1',
   'ROW'),
  -- COPVJ 17 [promotion, date, date, customer, ...]: the same for a line without an item, its first item, as a row
  -- of "COPVJ" "05": type 1, code 2, item 3, combination group 4
  ('COPVJ', '17', 'C',
   'SELECT VJ002, VJ001, VJ003, VJ015
   FROM COPVJ WHERE VJ001 = ?1 AND (VJ005 = '''' OR VJ005 <= ?2) AND (VJ006 = '''' OR VJ006 >= ?3)
   AND VJ007 IN ('''', ?4) ORDER BY VJ003 LIMIT 1',
   'ROW'),
  -- REPTS 03 [customer, item, contract code, contract line]: found while the customer's contract of the code has the
  -- line for the item
  ('REPTS', '03', 'C',
   'SELECT s.TS001, s.TS002
   FROM REPTS s JOIN REPTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002
   WHERE r.TR006 = ?1 AND s.TS004 = ?2 AND r.TR008 = ?3 AND s.TS003 = ?4',
   'ROW'),
  -- REPTS 05 [customer, date, date, date, 'Y', contract code]: the customer's confirmed contract of the code running on
  -- the date with a line serving on it: type 1, number 2
  ('REPTS', '05', 'C',
   'SELECT r.TR001, r.TR002
   FROM REPTR r WHERE r.TR006 = ?1 AND (r.TR003 = '''' OR r.TR003 <= ?2) AND (r.TR004 = '''' OR r.TR004 >= ?3)
   AND r.TR005 = ?5 AND r.TR008 = ?6 AND EXISTS (SELECT 1 FROM REPTS s WHERE s.TS001 = r.TR001
   AND s.TS002 = r.TR002 AND (s.TS008 = '''' OR s.TS008 >= ?4)) ORDER BY r.TR001, r.TR002 LIMIT 1',
   'ROW'),
  -- REPTS 06 [customer, date, date, date, 'Y', contract code, item]: its line of the item: type 1, number 2, line 3,
  -- CRM item 4, product serial 5, quantity 6, taken 7, limited ('N') 9
  ('REPTS', '06', 'C',
   'SELECT s.TS001, s.TS002, s.TS003, s.TS004, s.TS025, s.TS007, s.TS055, '''', s.TS044
   FROM REPTS s JOIN REPTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002
   WHERE r.TR006 = ?1 AND (r.TR003 = '''' OR r.TR003 <= ?2) AND (r.TR004 = '''' OR r.TR004 >= ?3)
   AND (s.TS008 = '''' OR s.TS008 >= ?4) AND r.TR005 = ?5 AND r.TR008 = ?6 AND s.TS004 = ?7
   ORDER BY s.TS001, s.TS002, s.TS003 LIMIT 1',
   'ROW');

-- ---- Gift, spare and package quantities, weight and volume ----
-- A001 in BOX is also packed by P02 (6 BOX to a case of 0.6 kg and 0.5
-- cubic feet, 0.014 cubic metres), so that a quotation line packed so links
-- to an order line, whose packing method is weighed as it is written.
INSERT INTO EPSMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC003, MC004, MC005, MC006, MC007, MC008,
                   MC009, MC010, MC011) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A001', 'BOX', 'P02', '1', '內盒', 6, 0.5, 0, 0, 0.6, 0.5),
  ('DEMO', 'DEMO', '20240101', 1, 'A001', 'BOX', 'P02', '2', '內盒', 6, 0.014, 0, 0, 0.6, 0.5);

-- ---- Promotions; line scroll, line delete and CRM contract link ----
-- REPTS 03 [customer, item, contract code, contract line]: a line that keeps its contract line takes the line's data
-- from this answer again when its code changes, so it answers as REPTS 06 does: type 1, number 2, line 3, CRM item 4,
-- product serial 5, quantity 6, taken 7, limited ('N') 9
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  ('REPTS', '03', 'C',
   'SELECT s.TS001, s.TS002, s.TS003, s.TS004, s.TS025, s.TS007, s.TS055, '''', s.TS044
   FROM REPTS s JOIN REPTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002
   WHERE r.TR006 = ?1 AND s.TS004 = ?2 AND r.TR008 = ?3 AND s.TS003 = ?4',
   'ROW');

-- ---- Stock, credit, prices and job queues ----
-- Customers under credit control:
--   C005 controlled through its credit setting ("Y"), which warns (mode
--        "2") and counts 80 % of an order, with a limit of 100,000 NTD and
--        10 % over it; its order saves warn too (MA102 "2");
--   C006 a branch of C005 under its head office's limit (MA100 "Y"), on a
--        ratio of its own (MA033 "y", 50 %), whose order saves refuse.
-- Both carry balances; C001 has a setting and balances but no control
-- (MA033 "N"), so its orders are never checked.
INSERT INTO COPMA (COMPANY, CREATOR, CREATE_DATE, FLAG, DataGroup, MA001, MA002, MA003, MA014, MA015, MA016, MA033,
                   MA035, MA038, MA065, MA083, MA100, MA102, MA107) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'C005', '信用客戶', '信用管制示範客戶', 'NTD', 'D01', 'S001', 'Y', 0, '2',
   '', 'P01', 'N', '2', 1),
  ('DEMO', 'DEMO', '20240101', 1, 'G01', 'C006', '信用分店', '信用管制示範分店', 'NTD', 'D01', 'S001', 'y', 0.5, '2',
   'C005', 'P01', 'Y', '3', 0.95);
INSERT INTO COPMH (COMPANY, CREATOR, CREATE_DATE, FLAG, MH001, MH002, MH003, MH004, MH005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', '2', 1, 500000, 0),
  ('DEMO', 'DEMO', '20240101', 1, 'C005', '2', 0.8, 100000, 0.1),
  ('DEMO', 'DEMO', '20240101', 1, 'C006', '3', 1, 20000, 0);
INSERT INTO ACRMR (COMPANY, CREATOR, CREATE_DATE, FLAG, MR001, MR002, MR003, MR004, MR005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 0, 12000, 0, 0),
  ('DEMO', 'DEMO', '20240101', 1, 'C005', 20000, 30000, 5000, 1000),
  ('DEMO', 'DEMO', '20240101', 1, 'C006', 0, 8000, 2000, 500);

-- List prices of A001 (one PCS in NTD): retail 15, levels 14 down to 9.
UPDATE INVMB SET MB051 = 15, MB053 = 14, MB054 = 13, MB055 = 12, MB056 = 11, MB057 = 10, MB058 = 9
WHERE MB001 = 'A001';

-- Temporary issue 1301-T0001 of 2024-06-01 to C001: 5 A009 from W04, of
-- which 2 came back, so 3 are still out; its voided line 0002 counts for
-- nothing.
INSERT INTO INVTF (COMPANY, CREATOR, CREATE_DATE, FLAG, TF001, TF002, TF003, TF005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '1301', 'T0001', '20240601', 'C001');
INSERT INTO INVTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG004, TG007, TG009, TG020, TG021,
                   TG022, TG024) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '1301', 'T0001', '0001', 'A009', 'W04', 5, 2, 0, 'Y', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, '1301', 'T0001', '0002', 'A009', 'W04', 4, 0, 0, 'V', 'N');

-- Multi-period receivables of the order 2201-MP0001 in two periods, and
-- the multi-party price data of line 0001 of 2701-MP0001 (the orders are
-- a test's own).
INSERT INTO ACRTQ (COMPANY, CREATOR, CREATE_DATE, FLAG, TQ001, TQ002, TQ003, TQ004, TQ005, TQ006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2201', 'MP0001', '0001', '20240731', 5000, 5000),
  ('DEMO', 'DEMO', '20240101', 1, '2201', 'MP0001', '0002', '20240831', 5000, 0);
INSERT INTO MTPTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2701', 'MP0001', '0001', '0001', 95.5);

-- The checks of credit, multi-period receivables and multi-party prices;
-- values sent bind to ?1 .. ?n.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPMA 12 [customer]: its credit control ("Y" through its setting, "y" its own ratio) 32, head-office customer 65,
  -- under the head office's limit 82, its own ratio 94, the order-save check method ("1" none, "2" warn) 101
  ('COPMA', '12', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', MA033, '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', MA065, '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', MA100, '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', MA035, '''', '''', '''', '''', '''', '''', MA102
   FROM COPMA WHERE MA001 = ?1',
   'ROW'),
  -- COPMH 01 [customer]: its credit setting: the check mode 1 and 8, the ratio of an order that counts 7 (both
  -- layouts the order's checks read find them)
  ('COPMH', '01', 'C',
   'SELECT MH002, '''', '''', '''', '''', '''', MH003, MH002
   FROM COPMH WHERE MH001 = ?1',
   'ROW'),
  -- ACRTQ 01 [type, number]: found when the order has multi-period receivables; type 1, number 2
  ('ACRTQ', '01', 'C',
   'SELECT TQ001, TQ002
   FROM ACRTQ WHERE TQ001 = ?1 AND TQ002 = ?2 ORDER BY TQ003 LIMIT 1',
   'ROW'),
  -- MTPTD 01 [type, number, line]: found when the order line has multi-party price data; type 1, number 2, line 3
  ('MTPTD', '01', 'C',
   'SELECT TD001, TD002, TD003
   FROM MTPTD WHERE TD001 = ?1 AND TD002 = ?2 AND TD003 = ?3 ORDER BY TD004 LIMIT 1',
   'ROW');
-- ---- Pick windows of the order ----
-- C001 delivers to two addresses (its store without a business number of
-- its own, its warehouse with one and a full name); C002 to one.
INSERT INTO COPMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004, MD005, MD006, MD007, MD008,
                   MD009, MD010, MD011, MD012) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', '01', '台北市信義路1號', '1樓', '陳先生', '', '採購部', '林小姐', '',
   '02-2345-6789', 'c001@example.com', '110'),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', '02', '新北市五股區工業路2號', '倉庫', '', '24536806', '倉管課', '',
   '台北示範客戶股份有限公司五股倉', '', 'wh@example.com', '248'),
  ('DEMO', 'DEMO', '20240101', 1, 'C002', '01', '1 Main St', 'Springfield', 'Mr. Smith', '', '', '', '', '', '',
   '');

-- C001's deliveries of A001: 108 NTD a BOX in March 2024 and 104 in
-- February 2025 (confirmed), 99 on a delivery not yet confirmed, and 3.4
-- USD a BOX to C002.
INSERT INTO COPTG (COMPANY, CREATOR, CREATE_DATE, FLAG, TG001, TG002, TG003, TG004, TG007, TG023) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2301', '20240301001', '20240301', 'C001', 'NTD', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, '2301', '20250201001', '20250201', 'C001', 'NTD', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, '2301', '20250301001', '20250301', 'C001', 'NTD', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, '2301', '20240401001', '20240401', 'C002', 'USD', 'Y');
INSERT INTO COPTH (COMPANY, CREATOR, CREATE_DATE, FLAG, TH001, TH002, TH003, TH004, TH008, TH009, TH012,
                   TH013) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2301', '20240301001', '0001', 'A001', 5, 'BOX', 108, 540),
  ('DEMO', 'DEMO', '20240101', 1, '2301', '20250201001', '0001', 'A001', 2, 'BOX', 104, 208),
  ('DEMO', 'DEMO', '20240101', 1, '2301', '20250301001', '0001', 'A001', 1, 'BOX', 99, 99),
  ('DEMO', 'DEMO', '20240101', 1, '2301', '20240401001', '0001', 'A001', 10, 'BOX', 3.4, 34);

-- The pick windows the order opens: each lists what its window offers, in
-- the columns the window reads (the first the code it writes back), the
-- values it hands over bound to ?1 .. ?n in their order.
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- Items: every item (before and from HXDB15.0.0030), or [date, date] those on sale on the date.
  ('INVMB', '01', '品號', 'SELECT MB001, MB002, MB003, MB004 FROM INVMB ORDER BY MB001'),
  ('INVMB', '49', '品號', 'SELECT MB001, MB002, MB003, MB004, MB163 FROM INVMB ORDER BY MB001'),
  ('INVMB', '08', '品號',
   'SELECT MB001, MB002, MB003, MB004 FROM INVMB WHERE (MB030 = '''' OR MB030 <= ?1) AND (MB031 = '''' OR MB031 > ?2)
   ORDER BY MB001'),
  ('INVMB', '55', '品號',
   'SELECT MB001, MB002, MB003, MB004, MB163 FROM INVMB WHERE (MB030 = '''' OR MB030 <= ?1)
   AND (MB031 = '''' OR MB031 > ?2) ORDER BY MB001'),
  -- [factory]: the warehouses of the factory.
  ('CMSMC', '01', '庫別', 'SELECT MC001, MC002, MC003 FROM CMSMC WHERE MC003 = ?1 ORDER BY MC001'),
  -- [item, factory]: the item's stock in each warehouse of the factory, the warehouse first.
  ('INVMC', '01', '庫存',
   'SELECT c.MC002, w.MC002 AS NAME, c.MC007 FROM INVMC c JOIN CMSMC w ON w.MC001 = c.MC002
   WHERE c.MC001 = ?1 AND w.MC003 = ?2 ORDER BY c.MC002'),
  ('INVMC', '02', '庫存',
   'SELECT c.MC002, w.MC002 AS NAME, c.MC007 FROM INVMC c JOIN CMSMC w ON w.MC001 = c.MC002
   WHERE c.MC001 = ?1 AND w.MC003 = ?2 ORDER BY c.MC002'),
  -- [item]: its stock unit, then its other units.
  ('INVMD', '01', '單位',
   'SELECT MB004 AS MD002, 1 AS MD003, 1 AS MD004 FROM INVMB WHERE MB001 = ?1 AND MB004 <> ''''
   UNION ALL SELECT MD002, MD003, MD004 FROM INVMD WHERE MD001 = ?1 AND MD002 NOT IN
   (SELECT MB004 FROM INVMB WHERE MB001 = ?1)'),
  -- [customer, department, salesperson, currency, item, warehouse, factory]: the open forecast lines that fit
  -- (an empty value of the forecast fits any), number and line first.
  ('COPMF', '06', '預測',
   'SELECT MF001, MF002, MF006, MF003 FROM COPMF WHERE MF003 IN ('''', ?1) AND MF004 IN ('''', ?2)
   AND MF005 IN ('''', ?3) AND MF008 IN ('''', ?4) AND MF006 IN ('''', ?5) AND MF007 IN ('''', ?6)
   AND MF009 IN ('''', ?7) AND MF010 NOT IN (''Y'', ''y'') ORDER BY MF001, MF002'),
  -- [item, unit, volume unit]: the item's packing methods.
  ('EPSMC', '03', '包裝方式',
   'SELECT MC003, MC005, MC006, MC007 FROM EPSMC WHERE MC001 = ?1 AND MC002 = ?2 AND MC004 = ?3 ORDER BY MC003'),
  -- [customer, date, date]: the customer's items valid on the date: its code, our item, name, description;
  -- with [.., date, date] the item must be on sale on the date too.
  ('COPMG', '06', '客戶品號',
   'SELECT MG003, MG002, MG004, MG005 FROM COPMG WHERE MG001 = ?1 AND (MG006 = '''' OR MG006 <= ?2)
   AND (MG007 = '''' OR MG007 > ?3) ORDER BY MG003'),
  ('COPMG', '05', '客戶品號',
   'SELECT g.MG003, g.MG002, g.MG004, g.MG005 FROM COPMG g JOIN INVMB m ON m.MB001 = g.MG002
   WHERE g.MG001 = ?1 AND (g.MG006 = '''' OR g.MG006 <= ?2) AND (g.MG007 = '''' OR g.MG007 > ?3)
   AND (m.MB030 = '''' OR m.MB030 <= ?4) AND (m.MB031 = '''' OR m.MB031 > ?5) ORDER BY g.MG003'),
  -- Source lines: [customer, salesperson, currency] the confirmed export quotations' lines (type, number,
  -- line first), with [.., date, date] those valid on the date; quotations the same, from [.., date, date].
  ('EPSTS', '02', '外銷報價單',
   'SELECT s.TS001, s.TS002, s.TS003, s.TS004, s.TS005, s.TS007, s.TS008 FROM EPSTS s
   JOIN EPSTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002
   WHERE r.TR004 = ?1 AND r.TR005 = ?2 AND r.TR007 = ?3 AND r.TR019 = ''Y'' ORDER BY s.TS001, s.TS002, s.TS003'),
  ('EPSTS', '03', '外銷報價單',
   'SELECT s.TS001, s.TS002, s.TS003, s.TS004, s.TS005, s.TS007, s.TS008 FROM EPSTS s
   JOIN EPSTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002
   WHERE r.TR004 = ?1 AND r.TR005 = ?2 AND r.TR007 = ?3 AND r.TR019 = ''Y'' AND r.TR003 <= ?4
   AND (r.TR008 = '''' OR r.TR008 >= ?5) ORDER BY s.TS001, s.TS002, s.TS003'),
  ('COPTA', '08', '報價單',
   'SELECT b.TB001, b.TB002, b.TB003, b.TB004, b.TB005, b.TB007, b.TB008 FROM COPTB b
   JOIN COPTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002
   WHERE a.TA004 = ?1 AND a.TA005 = ?2 AND a.TA007 = ?3 AND a.TA019 = ''Y'' AND a.TA003 <= ?4
   AND (b.TB017 = '''' OR b.TB017 > ?5) ORDER BY b.TB001, b.TB002, b.TB003'),
  ('COPTA', '09', '報價單',
   'SELECT b.TB001, b.TB002, b.TB003, b.TB004, b.TB005, b.TB007, b.TB008 FROM COPTB b
   JOIN COPTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002 LEFT JOIN INVMB m ON m.MB001 = b.TB004
   WHERE a.TA004 = ?1 AND a.TA005 = ?2 AND a.TA007 = ?3 AND a.TA019 = ''Y'' AND a.TA003 <= ?4
   AND (b.TB017 = '''' OR b.TB017 > ?5) AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?6)
   AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?7) ORDER BY b.TB001, b.TB002, b.TB003'),
  -- CRM contract lines of [customer, item, date, date, date, confirmed]: type, number, line, CRM item, product
  -- serial, quantity, taken, the contract code; [customer, date, date, date, confirmed, marked] the lines so
  -- marked of every item; [customer, date, date, date, confirmed] the contracts: type, number, code.
  ('REPTS', '03', 'CRM合約',
   'SELECT s.TS001, s.TS002, s.TS003, s.TS004, s.TS025, s.TS007, s.TS055, r.TR008 FROM REPTS s
   JOIN REPTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002
   WHERE r.TR006 = ?1 AND s.TS004 = ?2 AND (r.TR003 = '''' OR r.TR003 <= ?3) AND (r.TR004 = '''' OR r.TR004 >= ?4)
   AND (s.TS008 = '''' OR s.TS008 >= ?5) AND r.TR005 = ?6 ORDER BY s.TS001, s.TS002, s.TS003'),
  ('REPTS', '05', 'CRM合約耗材',
   'SELECT s.TS001, s.TS002, s.TS003, s.TS004, s.TS025, s.TS007, s.TS055, r.TR008 FROM REPTS s
   JOIN REPTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002
   WHERE r.TR006 = ?1 AND (r.TR003 = '''' OR r.TR003 <= ?2) AND (r.TR004 = '''' OR r.TR004 >= ?3)
   AND (s.TS008 = '''' OR s.TS008 >= ?4) AND r.TR005 = ?5 AND s.TS044 = ?6 ORDER BY s.TS001, s.TS002, s.TS003'),
  ('REPTS', '04', 'CRM合約',
   'SELECT r.TR001, r.TR002, r.TR008 FROM REPTR r WHERE r.TR006 = ?1 AND (r.TR003 = '''' OR r.TR003 <= ?2)
   AND (r.TR004 = '''' OR r.TR004 >= ?3) AND r.TR005 = ?5 ORDER BY r.TR001, r.TR002'),
  -- The customer's pricing, the items it buys in the currency at the price effective on the date: item, unit,
  -- small unit, price, name, description; [.., date, date] of items on sale on the date. PCCMH answers the
  -- project's prices instead when the line names one ([.., project, project]).
  ('COPMB', '02', '客戶計價',
   'SELECT b.MB002, b.MB003, IFNULL(m.MB005, '''') AS MB005, b.MB008, IFNULL(m.MB002, '''') AS NAME,
   IFNULL(m.MB003, '''') AS SPEC FROM COPMB b LEFT JOIN INVMB m ON m.MB001 = b.MB002
   WHERE b.MB001 = ?1 AND b.MB004 = ?2 AND b.MB017 = (SELECT MAX(x.MB017) FROM COPMB x WHERE x.MB001 = b.MB001
   AND x.MB002 = b.MB002 AND x.MB003 = b.MB003 AND x.MB004 = b.MB004 AND x.MB017 <= ?3)
   ORDER BY b.MB002, b.MB003'),
  ('COPMB', '04', '客戶計價',
   'SELECT b.MB002, b.MB003, IFNULL(m.MB005, '''') AS MB005, b.MB008, IFNULL(m.MB002, '''') AS NAME,
   IFNULL(m.MB003, '''') AS SPEC FROM COPMB b LEFT JOIN INVMB m ON m.MB001 = b.MB002
   WHERE b.MB001 = ?1 AND b.MB004 = ?2 AND b.MB017 = (SELECT MAX(x.MB017) FROM COPMB x WHERE x.MB001 = b.MB001
   AND x.MB002 = b.MB002 AND x.MB003 = b.MB003 AND x.MB004 = b.MB004 AND x.MB017 <= ?3)
   AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?5) AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?6)
   ORDER BY b.MB002, b.MB003'),
  ('PCCMH', '01', '專案計價',
   'SELECT h.MH002, h.MH003, IFNULL(m.MB005, '''') AS MB005, h.MH008, IFNULL(m.MB002, '''') AS NAME,
   IFNULL(m.MB003, '''') AS SPEC FROM PCCMH h LEFT JOIN INVMB m ON m.MB001 = h.MH002
   WHERE h.MH023 = ?5 AND h.MH004 = ?2
   AND h.MH017 = (SELECT MAX(x.MH017) FROM PCCMH x WHERE x.MH023 = h.MH023 AND x.MH001 = h.MH001
   AND x.MH002 = h.MH002 AND x.MH003 = h.MH003 AND x.MH004 = h.MH004 AND x.MH017 <= ?3
   AND (x.MH018 = '''' OR x.MH018 > ?4))
   UNION ALL SELECT b.MB002, b.MB003, IFNULL(m.MB005, ''''), b.MB008, IFNULL(m.MB002, ''''), IFNULL(m.MB003, '''')
   FROM COPMB b LEFT JOIN INVMB m ON m.MB001 = b.MB002 WHERE ?6 = '''' AND b.MB001 = ?1 AND b.MB004 = ?2
   AND b.MB017 = (SELECT MAX(x.MB017) FROM COPMB x WHERE x.MB001 = b.MB001 AND x.MB002 = b.MB002
   AND x.MB003 = b.MB003 AND x.MB004 = b.MB004 AND x.MB017 <= ?3)'),
  ('PCCMH', '02', '專案計價',
   'SELECT h.MH002, h.MH003, IFNULL(m.MB005, '''') AS MB005, h.MH008, IFNULL(m.MB002, '''') AS NAME,
   IFNULL(m.MB003, '''') AS SPEC FROM PCCMH h LEFT JOIN INVMB m ON m.MB001 = h.MH002
   WHERE h.MH023 = ?7 AND h.MH004 = ?2
   AND h.MH017 = (SELECT MAX(x.MH017) FROM PCCMH x WHERE x.MH023 = h.MH023 AND x.MH001 = h.MH001
   AND x.MH002 = h.MH002 AND x.MH003 = h.MH003 AND x.MH004 = h.MH004 AND x.MH017 <= ?3
   AND (x.MH018 = '''' OR x.MH018 > ?4))
   AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?5) AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?6)
   UNION ALL SELECT b.MB002, b.MB003, IFNULL(m.MB005, ''''), b.MB008, IFNULL(m.MB002, ''''), IFNULL(m.MB003, '''')
   FROM COPMB b LEFT JOIN INVMB m ON m.MB001 = b.MB002 WHERE ?8 = '''' AND b.MB001 = ?1 AND b.MB004 = ?2
   AND b.MB017 = (SELECT MAX(x.MB017) FROM COPMB x WHERE x.MB001 = b.MB001 AND x.MB002 = b.MB002
   AND x.MB003 = b.MB003 AND x.MB004 = b.MB004 AND x.MB017 <= ?3) AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?5)
   AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?6)'),
  -- [customer, item, currency]: the prices of the customer's confirmed deliveries of the item, the latest first.
  ('COPTH', '01', '歷史售價',
   'SELECT h.TH012, g.TG003, h.TH009, h.TH008, h.TH001, h.TH002, h.TH003 FROM COPTH h
   JOIN COPTG g ON g.TG001 = h.TH001 AND g.TG002 = h.TH002
   WHERE g.TG004 = ?1 AND h.TH004 = ?2 AND g.TG007 = ?3 AND g.TG023 = ''Y'' ORDER BY g.TG003 DESC, h.TH001, h.TH002'),
  -- [customer]: the delivery addresses (two lines, contact, address code, business number, receiving
  -- department, receiver, full name, phone, e-mail, postal code).
  ('COPMD', '01', '送貨地址',
   'SELECT MD003, MD004, MD005, MD002, MD006, MD007, MD008, MD009, MD010, MD011, MD012 FROM COPMD
   WHERE MD001 = ?1 ORDER BY MD002'),
  -- [customer, customer]: the business numbers it is invoiced under, its own first: number, full name and the
  -- invoice address's two lines.
  ('COPMD', '02', '統一編號',
   'SELECT MA010, MA003, MA025, MA026 FROM COPMA WHERE MA001 = ?1 AND MA010 <> ''''
   UNION ALL SELECT MD006, MD009, MD003, MD004 FROM COPMD WHERE MD001 = ?2 AND MD006 <> '''''),
  -- The header's codes.
  ('CMSMQ', '65', '單別',
   'SELECT MQ001, MQ002, MQ003 FROM CMSMQ WHERE MQ003 IN (?1, ?2)
   ORDER BY MQ001'),
  ('COPMA', '01', '客戶', 'SELECT MA001, MA002, MA003 FROM COPMA ORDER BY MA001'),
  ('CMSME', '01', '部門', 'SELECT ME001, ME002 FROM CMSME ORDER BY ME001'),
  ('CMSMK', '01', '員工', 'SELECT MK001, MK002, MK003 FROM CMSMK ORDER BY MK001'),
  ('CMSMB', '01', '廠別', 'SELECT MB001, MB002 FROM CMSMB ORDER BY MB001'),
  ('CMSMF', '01', '幣別', 'SELECT MF001, MF002 FROM CMSMF ORDER BY MF001'),
  -- [currency]: its rates, the latest first: rate, date, kind.
  ('CMSMG', '02', '匯率', 'SELECT MG004, MG002, MG003 FROM CMSMG WHERE MG001 = ?1 ORDER BY MG002 DESC, MG003'),
  ('ADMME', '01', '群組', 'SELECT ME001, ME002 FROM ADMME ORDER BY ME001'),
  -- [side]: the payment terms of sales ("2").
  ('CMSNA', '01', '付款條件', 'SELECT NA002, NA003 FROM CMSNA WHERE NA001 = ?1 ORDER BY NA002'),
  ('PURMA', '01', '廠商', 'SELECT MA001, MA002 FROM PURMA ORDER BY MA001'),
  ('EPSMD', '01', '嘜頭', 'SELECT MD002, MD005, MD003, MD004 FROM EPSMD WHERE MD001 = ?1 ORDER BY MD002'),
  -- ["1"]: the sales flows.
  ('MTPMA', '03', '流程', 'SELECT MA001, MA003 FROM MTPMA WHERE MA002 = ?1 ORDER BY MA001'),
  -- [customer]: the open projects the customer may take; [""] every open project.
  ('PCSMD', '22', '專案',
   'SELECT MD001, MD002 FROM PCSMD WHERE (MD003 = '''' OR MD003 = ?1) AND MD004 <> ''Y'' ORDER BY MD001'),
  ('PCSMD', '23', '專案', 'SELECT MD001, MD002, MD003 FROM PCSMD WHERE MD004 <> ''Y'' ORDER BY MD001'),
  -- [kind, customer]: the buyer's payment ("1") or pickup ("2") methods for the customer or all.
  ('OLSME', '02', '通路方式',
   'SELECT ME002, ME003, ME004 FROM OLSME WHERE ME001 = ?1 AND ME004 IN ('''', ?2) ORDER BY ME002, ME004'),
  ('WSCMA', '04', '自營門市', 'SELECT MA001, MA002 FROM WSCMA ORDER BY MA001'),
  -- ["4"]: the e-invoice carrier types; [kind]: the codes of the kind ("2" donation targets).
  ('POSOF', '02', '載具類別', 'SELECT OF002, OF003 FROM POSOF WHERE OF001 = ''3'' ORDER BY OF002'),
  ('POSOF', '01', '捐贈對象', 'SELECT OF002, OF003 FROM POSOF WHERE OF001 = ?1 ORDER BY OF002'),
  ('CMSNW', '02', '港口', 'SELECT NW001, NW002, NW003 FROM CMSNW ORDER BY NW001'),
  ('CMSNX', '01', '交易條件', 'SELECT NX001, NX002 FROM CMSNX ORDER BY NX001');
-- ---- The order window's set-up, record checks and e-invoice data ----
-- CMSMC 03 [warehouse, factory]: the warehouse belongs to the factory the
-- order ships from (the line check refuses W03 of factory 02 on an order of 01)
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  ('CMSMC', '03', 'C',
   'SELECT MC001, MC002
   FROM CMSMC WHERE MC001 = ?1 AND MC003 = ?2',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100099', '倉庫不屬於出貨廠別！%s'),
  ('W', 'A00015', '品號 %s 的可用量不足，是否繼續？'),
  ('E', '103090', '免稅訂單不可輸入應稅品號！%s'),
  ('E', '103158', '%s，%s 不可混合！'),
  ('I', '100490', '訂金分批或部分訂金的訂單'),
  ('E', '103088', '%s，%s 不可混合！'),
  ('I', '100486', '多角貿易訂單'),
  ('E', '103091', '多期款訂單的 %s 不可混合！'),
  ('E', '103122', '免稅品號的發票聯數須為三聯式、二聯式收銀機或電子發票！%s'),
  ('E', '103220', '服飾版請使用服飾版的訂單作業！%s'),
  ('E', '102154', '統一編號有值時，載具類別只可為手機條碼！%s'),
  ('E', '102155', '統一編號有值時，不可捐贈！%s'),
  ('E', '102156', '手機條碼載具格式錯誤！%s'),
  ('E', '102157', '自然人憑證載具格式錯誤！%s');
-- ==== The whole-document check of the order ====
-- Export commission: basis "2" (by item and quantity) and basis "3" (by
-- item list, the list naming the items that earn commission) are set up.
-- A001 earns 60 per CTN under basis "2" (a line in BOX reaches it through
-- the stock unit PCS and on to the table's unit CTN), A004 2 per PCS with
-- the tax in it (a line in PCS reaches it by its own unit); A001 is the
-- item basis "3" lists.
INSERT INTO EPSMI (COMPANY, CREATOR, CREATE_DATE, FLAG, MI001, MI003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2', '1'),
  ('DEMO', 'DEMO', '20240101', 1, '3', '1');
INSERT INTO EPSMJ (COMPANY, CREATOR, CREATE_DATE, FLAG, MJ001, MJ002, MJ003, MJ004, MJ005, MJ006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2', 'A001', 'CTN', 0, 60, 'N'),
  ('DEMO', 'DEMO', '20240101', 1, '2', 'A004', 'PCS', 0, 2, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, '3', 'A001', '', 0, 0, 'N');

-- The combination set PM05 of group G1 counts its gifts by whole sets: one
-- A016 and one A017 make a set, which may give one A017; its lines count
-- toward a full amount.
INSERT INTO COPVM (COMPANY, CREATOR, CREATE_DATE, FLAG, VM001, VM002, VM003, VM004, VM006, VM007, VM011, VM017,
                   VM018) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'G1', '2', 'PM05', '甲乙組合', '20240101', '20991231', 'Y', 'Y', 'Y');
INSERT INTO COPVN (COMPANY, CREATOR, CREATE_DATE, FLAG, VN001, VN002, VN003, VN004, VN005, VN007, VN008, VN016,
                   VN017) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'G1', '2', 'PM05', 'A016', '組合品甲', 'PCS', 1, 'Y', '0001'),
  ('DEMO', 'DEMO', '20240101', 1, 'G1', '2', 'PM05', 'A017', '組合品乙', 'PCS', 1, 'Y', '0002');
INSERT INTO COPVP (COMPANY, CREATOR, CREATE_DATE, FLAG, VP001, VP002, VP003, VP004, VP005, VP007, VP008) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'G1', '2', 'PM05', 'A017', '組合品乙', 'PCS', 1);
-- The full-amount promotion PM06, for every customer, is reached at 300
-- before tax and gives one A017 for every time the order holds it.
INSERT INTO COPVR (COMPANY, CREATOR, CREATE_DATE, FLAG, VR001, VR002, VR003, VR004, VR005, VR006, VR008, VR011,
                   VR012, VR013, VR015) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '', '4', 'PM06', '滿三百送乙', '20240101', '20991231', 'Y', '2', 300, 'Y', 'N');
INSERT INTO COPVS (COMPANY, CREATOR, CREATE_DATE, FLAG, VS001, VS002, VS003, VS004, VS005, VS007, VS008, VS010)
VALUES
  ('DEMO', 'DEMO', '20240101', 1, '', '4', 'PM06', 'A017', '組合品乙', 'PCS', 1, 'Y');

-- The checks of the whole-document check; values sent bind to ?1 .. ?n.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPVX 01 [type, number]: the order's commission rows; at 4 the basis they were worked out on, at 6 the rate
  ('COPVX', '01', 'C',
   'SELECT VX001, VX002, VX003, VX005, '''', VX004
   FROM COPVX WHERE VX001 = ?1 AND VX002 = ?2 ORDER BY VX003 LIMIT 1',
   'ROW'),
  -- EPSMI 01 [basis]: the commission setting of the basis; at 3 its list mode
  ('EPSMI', '01', 'C',
   'SELECT MI001, '''', MI003
   FROM EPSMI WHERE MI001 = ?1',
   'ROW'),
  -- EPSMJ 01 [basis, item]: the item's commission entry; at 3 the unit its table is kept in
  ('EPSMJ', '01', 'C',
   'SELECT MJ001, MJ002, MJ003
   FROM EPSMJ WHERE MJ001 = ?1 AND MJ002 = ?2 ORDER BY MJ003, MJ004 LIMIT 1',
   'ROW'),
  -- EPSMJ 02 [basis, item, unit, quantity]: the rate 5 of the largest quantity break not above the quantity in
  -- the unit, and whether it includes the tax 7
  ('EPSMJ', '02', 'C',
   'SELECT MJ001, MJ002, MJ003, MJ004, MJ005, '''', MJ006
   FROM EPSMJ WHERE MJ001 = ?1 AND MJ002 = ?2 AND MJ003 = ?3 AND MJ004 <= ?4 ORDER BY MJ004 DESC LIMIT 1',
   'ROW'),
  -- COPVH 01 (query) [copy source]: the promotion settings, any row; at 3 whether promotion quantities beyond the
  -- promotion refuse the save (the settings take nothing of the order, so a company without campaigns checks no
  -- promotion line)
  ('COPVH', '01', 'Q',
   'SELECT VH001, VH002, VH012
   FROM COPVH ORDER BY VH001',
   'ROWS'),
  -- COPVM 01 [date, date, promotion]: the combination set in effect on the date; at 8 whether its gifts go by sets
  ('COPVM', '01', 'C',
   'SELECT VM001, VM002, VM003, '''', '''', '''', '''', VM018
   FROM COPVM WHERE VM003 = ?3 AND VM002 = ''2'' AND VM011 = ''Y'' AND VM006 <= ?1 AND (VM007 = '''' OR VM007 >= ?2)
   ORDER BY VM001 LIMIT 1',
   'ROW'),
  -- COPVR 01 [date, date, promotion, customer]: the full-amount promotion in effect on the date for the customer
  -- (without a customer, for anyone); threshold 9, gifts by multiples 10, the tax counted 12
  ('COPVR', '01', 'C',
   'SELECT r.VR001, r.VR002, r.VR003, '''', '''', '''', '''', '''', r.VR012, r.VR013, '''', r.VR015
   FROM COPVR r WHERE r.VR003 = ?3 AND r.VR002 = ''4'' AND r.VR008 = ''Y'' AND r.VR005 <= ?1
   AND (r.VR006 = '''' OR r.VR006 >= ?2) AND (?4 IS NULL OR r.VR011 = ''2'' OR (r.VR011 = ''1'' AND EXISTS
   (SELECT 1 FROM COPVL l WHERE l.VL001 = r.VR001 AND l.VL002 = r.VR002 AND l.VL003 = r.VR003 AND l.VL004 = ?4)))
   ORDER BY r.VR001 LIMIT 1',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('C', '102562', '已取消訂金分批，是否刪除分批明細？%s'),
  ('E', '102196', '訂金分批尚未輸入分批明細！%s'),
  ('W', '100102', '訂單金額、稅額與數量皆為零，是否繼續？%s'),
  ('E', '100023', '[%s] 不相符！'),
  ('C', '102599', '已取消佣金計算，是否刪除此訂單的佣金資料？%s'),
  ('W', '101536', '未設定依品號數量計算的佣金，是否繼續？%s'),
  ('W', '101537', '下列品號未設定佣金：%s，是否繼續？'),
  ('W', '101538', '未設定依品號清單計算的佣金，是否繼續？%s'),
  ('W', '101539', '下列品號未列入佣金清單：%s，是否繼續？'),
  ('E', '103156', '應稅或免稅金額不可為負數！%s'),
  ('E', '102194', '訂金金額合計超過訂單總額！%s'),
  ('C', '100071', '訂金比率與訂金金額不符，是否依比率重新計算金額？%s'),
  ('W', '100262', '訂金比率合計為100%%，但 %s 與 %s 不符，是否繼續？'),
  ('E', '101822', '品號 %s 的促銷資料不存在！'),
  ('E', '101825', '序號 %s 品號 %s %s 的數量或贈品量不符促銷條件！'),
  ('W', '101469', '序號 %s 品號 %s %s 的數量或贈品量不符促銷條件，是否繼續？'),
  ('C', '102630', '訂單沒有應稅品號，是否將 %s 改為免稅？'),
  ('E', '103098', '多期款訂單不可同時有應稅與免稅品號！%s'),
  ('W', '100047', '信用額度不足：需用 %s，可用餘額 %s，是否繼續？'),
  ('E', '100166', '信用額度不足：需用 %s，可用餘額 %s，不可存檔！'),
  ('E', '100935', '客戶未設定總公司，無法檢查信用額度！%s'),
  ('W', '101558', '載具手機號碼應以09開頭，是否繼續？%s'),
  ('E', '102695', '總公司 %s 的客戶資料不存在！');


-- ==== The confirm hook of the order ====
-- Members spend points from the first member year-month on (SYS086): an
-- order dated before 2024-01 is refused as a member's order.
INSERT OR IGNORE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES
  ('*', 'SYS086', '202401');

-- The member M0001 of the online shop is the store member SM0001, so its
-- orders may spend store points; M0002 has no store member, so an order of
-- its that spends store points is refused.
INSERT INTO WSCMI (COMPANY, CREATOR, CREATE_DATE, FLAG, MI001, MI002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SM0001', '門市會員一');
INSERT INTO WSCNR (COMPANY, CREATOR, CREATE_DATE, FLAG, NR001, NR002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SM0001', 'M0001');

-- Store points may be spent on the shop's orders during 2024, not from
-- 2025 on (an order of 2025 that spends them is refused).
INSERT INTO WSCMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC025) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '20240101', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, '20250101', 'N');

-- The store ST01 sells from the store warehouse W04: a void of an order
-- whose lines all ship from W04 queues a chain-franchise job for ST01.
UPDATE WSCMA SET MA003 = '1', MA039 = 'W04' WHERE MA001 = 'ST01';

-- The login company DEMO is a franchise of the head office HQ01, to which
-- its store orders' voids go.
INSERT INTO CFMZA (COMPANY, CREATOR, CREATE_DATE, FLAG, ZA001, ZA002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'HQ01', 'DEMO');

-- The checks of the member points and the chain franchise; values sent bind
-- to ?1 .. ?n.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- WSCMC 01 [date]: the member point settings in force on the date; at 25 whether the shop's orders may spend
  -- store points ("N" not)
  ('WSCMC', '01', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', MC025
   FROM WSCMC WHERE MC001 <= ?1 ORDER BY MC001 DESC LIMIT 1',
   'ROW'),
  -- CFMZA 01 [company, company]: the chain the company belongs to: the head office 1 and the franchise company
  -- 2, its own franchise row before one where it is the head office
  ('CFMZA', '01', 'C',
   'SELECT ZA001, ZA002
   FROM CFMZA WHERE ZA002 = ?2 OR ZA001 = ?1 ORDER BY CASE WHEN ZA002 = ?2 THEN 0 ELSE 1 END, ZA001, ZA002 LIMIT 1',
   'ROW');

-- What the confirm, the cancel confirm and the void say; the job hand-offs'
-- own answers to a void's jobs; the texts the tax mixture's messages name.
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100935', '客戶的信用額度依總公司控管，但未設定總公司！%s'),
  ('W', '100047', '訂單金額 %s 超過信用額度餘額 %s，是否繼續？'),
  ('E', '100166', '訂單金額 %s 超過信用額度餘額 %s，不可確認！'),
  ('E', '100990', '單據日期早於 %s，不可使用會員點數！'),
  ('E', '101798', '此期間不可扣抵門市點數！%s'),
  ('E', '101785', '會員不存在或無對應的門市會員，不可扣抵門市點數！%s'),
  ('W', '101558', '以簡訊通知時，手機號碼應以09開頭，是否繼續？%s'),
  ('E', '103023', '多期款訂單不可收訂金！%s'),
  ('E', '103078', '%s，%s 不可混合！'),
  ('E', '103159', '訂單金額為零，不可收全額訂金！%s'),
  ('E', '103156', '應稅金額、免稅金額與稅額不可為負數！%s'),
  ('I', '100488', '應稅與免稅品號'),
  ('E', '100402', '此訂單已拋轉多角貿易，不可取消確認！%s'),
  ('E', '100205', '請先於 %s 刪除 %s 的多期款資料！'),
  ('E', '102849', '%s，不可作廢！'),
  ('I', '100491', '已送出連鎖加盟排程工作！'),
  ('E', '102851', '已有相同的NRC排程工作！'),
  ('E', '102852', 'NRC排程工作資料不完整！'),
  ('E', '103133', '連鎖加盟排程工作資料不完整！'),
  ('E', '103134', '已有相同的連鎖加盟排程工作！'),
  ('E', '900324', '訂單 %s 已作廢，但其後續排程工作未能送出：%s');


-- ==== Pick and F3 windows of the order ====
-- The company's names of the six price levels, which the price list of an
-- order line (F2 on its price) shows in place of the window's own.
INSERT OR IGNORE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES
  ('*', 'SYS033', '批發價'),
  ('*', 'SYS034', '經銷價'),
  ('*', 'SYS035', '會員價'),
  ('*', 'SYS036', '門市價'),
  ('*', 'SYS037', '網路價'),
  ('*', 'SYS038', '特惠價');
-- The credit summary of the order's customer (F3 on the customer) is for
-- those who may see prices; the others are told so.
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100253', '您沒有查看單價的權限，不可查詢信用額度！%s');

-- ==== Copies from quotations ====
-- Quotation 2101-Q0003 of C001, confirmed, quoted from 2025-01-01 on, which
-- a new order takes whole (its header and its lines): department D01,
-- price terms FOB, payment terms P01, three lead days, tax kind "2" at
-- 5 %, shipping method "1" (its company the customer's T01), customs
-- broker B01, inspection I01 and bank BK01, volume unit "1", two invoice
-- copies. Its lines: 0001 A001 priced by quantity breaks at a 95 %
-- discount (the copy asks the customer's break price, 100 at 10 BOX);
-- 0002 A004 from W02 with a gift, which takes the item's shelf life;
-- 0003 A006, which stopped selling on 2024-01-01 (a document type that
-- warns names the line, one that refuses leaves it out); 0004 A002,
-- picked in BOX and PCS.
INSERT INTO COPTA (COMPANY, CREATOR, CREATE_DATE, FLAG, DataGroup, TA001, TA002, TA003, TA004, TA005, TA043, TA007,
                   TA010, TA026, TA044, TA045, TA014, TA022, TA024, TA033, TA046, TA006, TA019, TA048, TA049,
                   TA050, TA053, TA054, TA055, TA035, TA064, TA056, TA057, TA059, TA060, TA061, TA063) VALUES
  ('DEMO', 'DEMO', '20250101', 1, 'G01', '2101', 'Q0003', '20250101', 'C001', 'S001', 'D01', 'NTD', 'FOB',
   'P01', '台北市信義路1號', '3樓', 3, '2', 0.05, '陳先生', '1', '台北示範客戶股份有限公司', 'Y', 'B01', 'I01', 0,
   'BK01', '採購部', '林小姐', '02-2345-6789', '1', '110', '台北市信義路1號', 'c001@example.com', '04595257', '2',
   '02-2345-6790');
INSERT INTO COPTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005, TB006, TB007, TB008,
                   TB009, TB010, TB014, TB015, TB029, TB030, TB012, TB019, TB020, TB021, TB018, TB025, TB056,
                   TB057, TB013, TB068) VALUES
  ('DEMO', 'DEMO', '20250101', 1, '2101', 'Q0003', '0001', 'A001', '標準品', '10x10', 10, 'BOX', 110, 1045, '', 0, 0,
   'W01', '依量計價', 'P01', 12, 1.2, 'CA-001', 0.95, 0, '1', 'Y', '1'),
  ('DEMO', 'DEMO', '20250101', 1, '2101', 'Q0003', '0002', 'A004', '管價品', '', 5, 'PCS', 60, 300, '', 1, 0,
   'W02', '', '', 0, 0, '', 1, 0, '1', 'N', '1'),
  ('DEMO', 'DEMO', '20250101', 1, '2101', 'Q0003', '0003', 'A006', '停售品', '', 2, 'PCS', 10, 20, '', 0, 0,
   'W01', '', '', 0, 0, '', 1, 0, '1', 'N', '1'),
  ('DEMO', 'DEMO', '20250101', 1, '2101', 'Q0003', '0004', 'A002', '大小單位品', '', 3, 'BOX', 120, 360, 'PCS', 0,
   0, 'W01', '', '', 0, 0, '', 1, 0, '1', 'N', '1');

-- Export quotation 2102-E0001's header, which an export order takes whole:
-- department D02, price terms CIF, payment terms P02, 120 kg and 1.5 in
-- all, tax kind "3", shipping method "2" (the customer's company T02),
-- from TWKHH to USLAX on FOB terms, customs broker B01, inspection I01,
-- C002's marks SM01, bank BK01, a 5 % commission, ten lead days, the
-- customer's remarks and three invoice copies.
UPDATE EPSTR SET DataGroup = 'G01', TR006 = 'D02', TR009 = 'CIF', TR010 = 'P02', TR011 = '1 Main St, Springfield',
  TR013 = 120, TR014 = 1.5, TR015 = '出口報價備註', TR016 = '3', TR017 = 'Mr. Smith', TR018 = '2', TR020 = 'TWKHH',
  TR021 = 'USLAX', TR023 = 'B01', TR024 = 'I01', TR025 = 0.05, TR026 = 'SM01', TR027 = 'Springfield',
  TR028 = 'BK01', TR029 = 'INVOICE REMARK', TR030 = 'PACKING REMARK', TR031 = 'Demo Trading Inc.',
  TR034 = '+1-555-0100', TR036 = '2', TR037 = 10, TR042 = 'smith@example.com', TR044 = '3', TR045 = 'ORDER REMARK',
  TR046 = 'FOB'
  WHERE TR001 = '2102' AND TR002 = 'E0001';

-- The export quotations' document type, of the kind "B5" the copy's type
-- edit asks for.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2102', '外銷報價單', 'B5');

-- The checks and queries of the copies; values sent bind to ?1 .. ?n. A
-- query answers its rows from value 0 on, each value at the position the
-- copy reads it (an empty text at every other one).
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTA 03 [type, number]: a confirmed quotation of that key (the copy dialog's number)
  ('COPTA', '03', 'C',
   'SELECT TA001, TA002
   FROM COPTA WHERE TA001 = ?1 AND TA002 = ?2 AND TA019 = ''Y''',
   'ROW'),
  -- COPTA 07 [type, number]: the confirmed quotation's header; the customer 3, salesperson 4, full name 5,
  -- currency 6, price terms 9, payment terms 10 (else the customer's 62), lead days 13, tax kind 21 and rate 23,
  -- and from the customer: short name 25, credit control 39, check method 46, ratio 47, shipping companies 44
  -- and 45, credit checks on save 55 (its head office's 56), notification 64, e-invoice mail 65, department
  -- 66 and its name 67 (where the quotation names none at 27, with its name at 34); addresses 28/33, agent,
  -- broker and inspection company 29 to 31 with names 36 to 38, commission 32, salesperson's name 35, marks,
  -- destination and bank 40 to 42, shipping method 43, contact 48, receiver 49/50, group 51, phones 52/53,
  -- volume unit 54, postal code 57, invoice address 58/59, e-mail 60, business number 61, copies 63, carrier
  -- phone 68, receiver's phone 70
  ('COPTA', '07', 'Q',
   'SELECT a.TA001, a.TA002, a.TA003, a.TA004, a.TA005, a.TA006, a.TA007, '''', '''', a.TA010,
   a.TA026, '''', '''', a.TA014, '''', '''', '''', '''', '''', '''',
   '''', a.TA022, '''', a.TA024, '''', IFNULL(c.MA002, ''''), '''', a.TA043, a.TA044, a.TA047,
   a.TA048, a.TA049, a.TA050, a.TA045, IFNULL(d.ME002, ''''), IFNULL(k.MK002, ''''), IFNULL(v1.MA002, ''''),
   IFNULL(v2.MA002, ''''), IFNULL(v3.MA002, ''''), IFNULL(c.MA033, ''''),
   a.TA051, a.TA052, a.TA053, a.TA046, IFNULL(c.MA046, ''''), IFNULL(c.MA047, ''''), IFNULL(c.MA034, ''''),
   IFNULL(c.MA035, 0), a.TA033, a.TA054,
   a.TA055, IFNULL(a.DataGroup, ''''), a.TA035, a.TA036, a.TA064, IFNULL(c.MA102, ''''), IFNULL(h.MA102, ''''),
   a.TA056, a.TA057, a.TA058,
   a.TA059, a.TA060, IFNULL(c.MA083, ''''), a.TA061, IFNULL(c.MA112, ''''), IFNULL(c.MA113, ''''),
   IFNULL(c.MA015, ''''), IFNULL(d2.ME002, ''''), a.TA062, '''',
   a.TA063
   FROM COPTA a LEFT JOIN COPMA c ON c.MA001 = a.TA004 LEFT JOIN COPMA h ON h.MA001 = c.MA065 AND c.MA065 <> ''''
   LEFT JOIN CMSME d ON d.ME001 = a.TA043 LEFT JOIN CMSMK k ON k.MK001 = a.TA005
   LEFT JOIN COPMA v1 ON v1.MA001 = a.TA047 LEFT JOIN PURMA v2 ON v2.MA001 = a.TA048
   LEFT JOIN PURMA v3 ON v3.MA001 = a.TA049 LEFT JOIN CMSME d2 ON d2.ME001 = c.MA015
   WHERE a.TA001 = ?1 AND a.TA002 = ?2 AND a.TA019 = ''Y''',
   'ROWS'),
  -- COPTB 02 [type, number, date, date]: the lines of the confirmed quotation quoted by the date and valid on
  -- it, in line order: keys 0 to 2, item 3, name 4, description 5, quantity 6, unit 7, price 8, amount 9,
  -- remark 11, quantity breaks 12, small unit 13, gift 14, warehouse 17, the item's name control 19 and code
  -- 20, customer item 21, packing 22, gross weight 23, volume 24, packaging unit 25, the item's fixed weight
  -- 26, discount rate 27 (a fraction), shelf life 32 and its unit 33, the item's shelf-life acceptance 34,
  -- batch management 35 and price control 36, the customer item's name 37 and description 38
  ('COPTB', '02', 'Q',
   'SELECT b.TB001, b.TB002, b.TB003, b.TB004, b.TB005, b.TB006, b.TB007, b.TB008, b.TB009, b.TB010,
   '''', b.TB012, b.TB013, b.TB014, b.TB015, '''', '''', b.TB030, '''', IFNULL(m.MB019, ''''),
   IFNULL(m.MB001, ''''), b.TB018, b.TB019, b.TB020, b.TB021, b.TB024, IFNULL(m.MB091, ''''), b.TB025, '''', '''',
   '''', '''', CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB056 END, CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB057 END, IFNULL(m.MB160, ''''), IFNULL(m.MB022, ''''), IFNULL(m.MB049, ''''),
   IFNULL(g.MG004, ''''), IFNULL(g.MG005, '''')
   FROM COPTB b JOIN COPTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002 LEFT JOIN INVMB m ON m.MB001 = b.TB004
   LEFT JOIN COPMG g ON g.MG001 = a.TA004 AND g.MG002 = b.TB004 AND g.MG003 = b.TB018
   WHERE b.TB001 = ?1 AND b.TB002 = ?2 AND a.TA019 = ''Y'' AND a.TA003 <= ?3 AND (b.TB017 = '''' OR b.TB017 > ?4)
   ORDER BY b.TB003',
   'ROWS'),
  -- COPTB 05 [type, number, date, date, date, date]: the same, only the items on sale on the date (for a
  -- document type that refuses the others)
  ('COPTB', '05', 'Q',
   'SELECT b.TB001, b.TB002, b.TB003, b.TB004, b.TB005, b.TB006, b.TB007, b.TB008, b.TB009, b.TB010,
   '''', b.TB012, b.TB013, b.TB014, b.TB015, '''', '''', b.TB030, '''', IFNULL(m.MB019, ''''),
   IFNULL(m.MB001, ''''), b.TB018, b.TB019, b.TB020, b.TB021, b.TB024, IFNULL(m.MB091, ''''), b.TB025, '''', '''',
   '''', '''', CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB056 END, CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB057 END, IFNULL(m.MB160, ''''), IFNULL(m.MB022, ''''), IFNULL(m.MB049, ''''),
   IFNULL(g.MG004, ''''), IFNULL(g.MG005, '''')
   FROM COPTB b JOIN COPTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002 LEFT JOIN INVMB m ON m.MB001 = b.TB004
   LEFT JOIN COPMG g ON g.MG001 = a.TA004 AND g.MG002 = b.TB004 AND g.MG003 = b.TB018
   WHERE b.TB001 = ?1 AND b.TB002 = ?2 AND a.TA019 = ''Y'' AND a.TA003 <= ?3 AND (b.TB017 = '''' OR b.TB017 > ?4)
   AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?5) AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?6)
   ORDER BY b.TB003',
   'ROWS'),
  -- COPTB 08: COPTB 02 with the line's tax type at 37, the customer item's name and description at 38 and 39
  ('COPTB', '08', 'Q',
   'SELECT b.TB001, b.TB002, b.TB003, b.TB004, b.TB005, b.TB006, b.TB007, b.TB008, b.TB009, b.TB010,
   '''', b.TB012, b.TB013, b.TB014, b.TB015, '''', '''', b.TB030, '''', IFNULL(m.MB019, ''''),
   IFNULL(m.MB001, ''''), b.TB018, b.TB019, b.TB020, b.TB021, b.TB024, IFNULL(m.MB091, ''''), b.TB025, '''', '''',
   '''', '''', CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB056 END, CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB057 END, IFNULL(m.MB160, ''''), IFNULL(m.MB022, ''''), IFNULL(m.MB049, ''''), b.TB068,
   IFNULL(g.MG004, ''''), IFNULL(g.MG005, '''')
   FROM COPTB b JOIN COPTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002 LEFT JOIN INVMB m ON m.MB001 = b.TB004
   LEFT JOIN COPMG g ON g.MG001 = a.TA004 AND g.MG002 = b.TB004 AND g.MG003 = b.TB018
   WHERE b.TB001 = ?1 AND b.TB002 = ?2 AND a.TA019 = ''Y'' AND a.TA003 <= ?3 AND (b.TB017 = '''' OR b.TB017 > ?4)
   ORDER BY b.TB003',
   'ROWS'),
  -- COPTB 09: COPTB 05 in the layout of COPTB 08
  ('COPTB', '09', 'Q',
   'SELECT b.TB001, b.TB002, b.TB003, b.TB004, b.TB005, b.TB006, b.TB007, b.TB008, b.TB009, b.TB010,
   '''', b.TB012, b.TB013, b.TB014, b.TB015, '''', '''', b.TB030, '''', IFNULL(m.MB019, ''''),
   IFNULL(m.MB001, ''''), b.TB018, b.TB019, b.TB020, b.TB021, b.TB024, IFNULL(m.MB091, ''''), b.TB025, '''', '''',
   '''', '''', CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB056 END, CASE WHEN b.TB056 = 0 THEN '''' ELSE b.TB057 END, IFNULL(m.MB160, ''''), IFNULL(m.MB022, ''''), IFNULL(m.MB049, ''''), b.TB068,
   IFNULL(g.MG004, ''''), IFNULL(g.MG005, '''')
   FROM COPTB b JOIN COPTA a ON a.TA001 = b.TB001 AND a.TA002 = b.TB002 LEFT JOIN INVMB m ON m.MB001 = b.TB004
   LEFT JOIN COPMG g ON g.MG001 = a.TA004 AND g.MG002 = b.TB004 AND g.MG003 = b.TB018
   WHERE b.TB001 = ?1 AND b.TB002 = ?2 AND a.TA019 = ''Y'' AND a.TA003 <= ?3 AND (b.TB017 = '''' OR b.TB017 > ?4)
   AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?5) AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?6)
   ORDER BY b.TB003',
   'ROWS'),
  -- EPSTS 02 [type, number]: a confirmed export quotation of that key (the copy dialog's number)
  ('EPSTS', '02', 'C',
   'SELECT TR001, TR002
   FROM EPSTR WHERE TR001 = ?1 AND TR002 = ?2 AND TR019 = ''Y''',
   'ROW'),
  -- EPSTS 03 [type, number]: the confirmed export quotation's header: the customer 0 with its short name 1,
  -- credit control 2, check method 3 and ratio 4, department 5/6, salesperson 7/8, currency 9, addresses
  -- 10/11, price terms 12, gross weight 13 and volume 14, payment terms 15 (else the customer's 16), remark
  -- 17, tax kind 18, contact 19, shipping method 20, ports 21 to 24 (code and name), agent, broker and
  -- inspection company 25 to 30 (code and name), the customer's shipping companies 31/32, commission 33,
  -- marks, destination and bank 34 to 36, remarks 37/38, full name 39, receiver 40/41, group 42, phones
  -- 43/44, volume unit 45, lead days 46, tax rate 47, credit checks on save 48/49, postal code 50, invoice
  -- address 51/52, notification 53, e-invoice mail 54, e-mail 55, business number 56, copies 57, order
  -- remark 58, trade terms 59/60, the customer's shelf life by its head office 61, carrier phone 62
  ('EPSTS', '03', 'Q',
   'SELECT r.TR004, IFNULL(c.MA002, ''''), IFNULL(c.MA033, ''''), IFNULL(c.MA034, ''''), IFNULL(c.MA035, 0),
   r.TR006, IFNULL(d.ME002, ''''), r.TR005, IFNULL(k.MK002, ''''), r.TR007,
   r.TR011, r.TR012, r.TR009, r.TR013, r.TR014, r.TR010, IFNULL(c.MA083, ''''), r.TR015, r.TR016, r.TR017,
   r.TR018, r.TR020, IFNULL(p1.NW002, ''''), r.TR021, IFNULL(p2.NW002, ''''), r.TR022, IFNULL(v1.MA002, ''''),
   r.TR023, IFNULL(v2.MA002, ''''), r.TR024,
   IFNULL(v3.MA002, ''''), IFNULL(c.MA046, ''''), IFNULL(c.MA047, ''''), r.TR025, r.TR026, r.TR027, r.TR028,
   r.TR029, r.TR030, r.TR031,
   r.TR032, r.TR033, IFNULL(r.DataGroup, ''''), r.TR034, r.TR035, r.TR036, r.TR037, r.TR038, IFNULL(c.MA102, ''''),
   IFNULL(h.MA102, ''''),
   r.TR039, r.TR040, r.TR041, IFNULL(c.MA112, ''''), IFNULL(c.MA113, ''''), r.TR042, r.TR043, r.TR044, r.TR045,
   r.TR046,
   IFNULL(x.NX002, ''''), IFNULL(c.MA103, ''''), r.TR047
   FROM EPSTR r LEFT JOIN COPMA c ON c.MA001 = r.TR004 LEFT JOIN COPMA h ON h.MA001 = c.MA065 AND c.MA065 <> ''''
   LEFT JOIN CMSME d ON d.ME001 = r.TR006 LEFT JOIN CMSMK k ON k.MK001 = r.TR005
   LEFT JOIN CMSNW p1 ON p1.NW001 = r.TR020 LEFT JOIN CMSNW p2 ON p2.NW001 = r.TR021
   LEFT JOIN COPMA v1 ON v1.MA001 = r.TR022 LEFT JOIN PURMA v2 ON v2.MA001 = r.TR023
   LEFT JOIN PURMA v3 ON v3.MA001 = r.TR024 LEFT JOIN CMSNX x ON x.NX001 = r.TR046
   WHERE r.TR001 = ?1 AND r.TR002 = ?2 AND r.TR019 = ''Y''',
   'ROWS'),
  -- EPSTT 01 [type, number]: the lines of the confirmed export quotation in line order: keys 0 to 2, item 3,
  -- the item's code 4, name control 5, fixed weight 6, shelf-life acceptance 7 and batch management 8, name 9,
  -- description 10, quantity 11, unit 12, price kind 13, the three prices and amounts 14 to 19, customer item
  -- 20, remark 21, gift 22, gross weight 23, volume 24, packaging unit 25 with the package and gift package
  -- quantities 26/27, warehouse 28, the item's picking units 29/30, the shelf life 31 and its unit 32 (the
  -- line's own, else the item's), the item's stock warning 33, its sale dates 34/35, the customer item's name
  -- and description 36/37
  ('EPSTT', '01', 'Q',
   'SELECT s.TS001, s.TS002, s.TS003, s.TS004, IFNULL(m.MB001, ''''), IFNULL(m.MB019, ''''), IFNULL(m.MB091, ''''),
   IFNULL(m.MB160, ''''), IFNULL(m.MB022, ''''), s.TS005,
   s.TS006, s.TS007, s.TS008, s.TS009, s.TS010, s.TS011, s.TS012, s.TS013, s.TS014, s.TS015,
   s.TS023, s.TS020, s.TS017, s.TS021, s.TS022, s.TS027, s.TS028, s.TS029, s.TS019, IFNULL(m.MB157, ''''),
   IFNULL(m.MB158, ''''), CASE WHEN s.TS024 <> '''' THEN s.TS024 ELSE IFNULL(m.MB161, 0) END,
   CASE WHEN s.TS025 <> '''' THEN s.TS025 ELSE IFNULL(m.MB162, ''1'') END, IFNULL(m.MB023, ''''),
   IFNULL(m.MB030, ''''), IFNULL(m.MB031, ''''), IFNULL(g.MG004, ''''), IFNULL(g.MG005, '''')
   FROM EPSTS s JOIN EPSTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002 LEFT JOIN INVMB m ON m.MB001 = s.TS004
   LEFT JOIN COPMG g ON g.MG001 = r.TR004 AND g.MG002 = s.TS004 AND g.MG003 = s.TS023
   WHERE s.TS001 = ?1 AND s.TS002 = ?2 AND r.TR019 = ''Y''
   ORDER BY s.TS003',
   'ROWS'),
  -- EPSTT 02 [type, number, date, date]: the same, only the items on sale on the date
  ('EPSTT', '02', 'Q',
   'SELECT s.TS001, s.TS002, s.TS003, s.TS004, IFNULL(m.MB001, ''''), IFNULL(m.MB019, ''''), IFNULL(m.MB091, ''''),
   IFNULL(m.MB160, ''''), IFNULL(m.MB022, ''''), s.TS005,
   s.TS006, s.TS007, s.TS008, s.TS009, s.TS010, s.TS011, s.TS012, s.TS013, s.TS014, s.TS015,
   s.TS023, s.TS020, s.TS017, s.TS021, s.TS022, s.TS027, s.TS028, s.TS029, s.TS019, IFNULL(m.MB157, ''''),
   IFNULL(m.MB158, ''''), CASE WHEN s.TS024 <> '''' THEN s.TS024 ELSE IFNULL(m.MB161, 0) END,
   CASE WHEN s.TS025 <> '''' THEN s.TS025 ELSE IFNULL(m.MB162, ''1'') END, IFNULL(m.MB023, ''''),
   IFNULL(m.MB030, ''''), IFNULL(m.MB031, ''''), IFNULL(g.MG004, ''''), IFNULL(g.MG005, '''')
   FROM EPSTS s JOIN EPSTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002 LEFT JOIN INVMB m ON m.MB001 = s.TS004
   LEFT JOIN COPMG g ON g.MG001 = r.TR004 AND g.MG002 = s.TS004 AND g.MG003 = s.TS023
   WHERE s.TS001 = ?1 AND s.TS002 = ?2 AND r.TR019 = ''Y''
   AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?3) AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?4)
   ORDER BY s.TS003',
   'ROWS'),
  -- EPSTT 03: EPSTT 01 with the line's tax type at 38
  ('EPSTT', '03', 'Q',
   'SELECT s.TS001, s.TS002, s.TS003, s.TS004, IFNULL(m.MB001, ''''), IFNULL(m.MB019, ''''), IFNULL(m.MB091, ''''),
   IFNULL(m.MB160, ''''), IFNULL(m.MB022, ''''), s.TS005,
   s.TS006, s.TS007, s.TS008, s.TS009, s.TS010, s.TS011, s.TS012, s.TS013, s.TS014, s.TS015,
   s.TS023, s.TS020, s.TS017, s.TS021, s.TS022, s.TS027, s.TS028, s.TS029, s.TS019, IFNULL(m.MB157, ''''),
   IFNULL(m.MB158, ''''), CASE WHEN s.TS024 <> '''' THEN s.TS024 ELSE IFNULL(m.MB161, 0) END,
   CASE WHEN s.TS025 <> '''' THEN s.TS025 ELSE IFNULL(m.MB162, ''1'') END, IFNULL(m.MB023, ''''),
   IFNULL(m.MB030, ''''), IFNULL(m.MB031, ''''), IFNULL(g.MG004, ''''), IFNULL(g.MG005, ''''), s.TS026
   FROM EPSTS s JOIN EPSTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002 LEFT JOIN INVMB m ON m.MB001 = s.TS004
   LEFT JOIN COPMG g ON g.MG001 = r.TR004 AND g.MG002 = s.TS004 AND g.MG003 = s.TS023
   WHERE s.TS001 = ?1 AND s.TS002 = ?2 AND r.TR019 = ''Y''
   ORDER BY s.TS003',
   'ROWS'),
  -- EPSTT 04: EPSTT 02 in the layout of EPSTT 03
  ('EPSTT', '04', 'Q',
   'SELECT s.TS001, s.TS002, s.TS003, s.TS004, IFNULL(m.MB001, ''''), IFNULL(m.MB019, ''''), IFNULL(m.MB091, ''''),
   IFNULL(m.MB160, ''''), IFNULL(m.MB022, ''''), s.TS005,
   s.TS006, s.TS007, s.TS008, s.TS009, s.TS010, s.TS011, s.TS012, s.TS013, s.TS014, s.TS015,
   s.TS023, s.TS020, s.TS017, s.TS021, s.TS022, s.TS027, s.TS028, s.TS029, s.TS019, IFNULL(m.MB157, ''''),
   IFNULL(m.MB158, ''''), CASE WHEN s.TS024 <> '''' THEN s.TS024 ELSE IFNULL(m.MB161, 0) END,
   CASE WHEN s.TS025 <> '''' THEN s.TS025 ELSE IFNULL(m.MB162, ''1'') END, IFNULL(m.MB023, ''''),
   IFNULL(m.MB030, ''''), IFNULL(m.MB031, ''''), IFNULL(g.MG004, ''''), IFNULL(g.MG005, ''''), s.TS026
   FROM EPSTS s JOIN EPSTR r ON r.TR001 = s.TS001 AND r.TR002 = s.TS002 LEFT JOIN INVMB m ON m.MB001 = s.TS004
   LEFT JOIN COPMG g ON g.MG001 = r.TR004 AND g.MG002 = s.TS004 AND g.MG003 = s.TS023
   WHERE s.TS001 = ?1 AND s.TS002 = ?2 AND r.TR019 = ''Y''
   AND (IFNULL(m.MB030, '''') = '''' OR m.MB030 <= ?3) AND (IFNULL(m.MB031, '''') = '''' OR m.MB031 > ?4)
   ORDER BY s.TS003',
   'ROWS'),
  -- CMSMQ 01 [type, kind, user]: the document type of that kind, its name 1 (the export quotation type the
  -- copy's type edit takes, kind "B5"); every user may use every type here, so the user is not read
  ('CMSMQ', '01', 'C',
   'SELECT MQ002
   FROM CMSMQ WHERE MQ001 = ?1 AND MQ003 = ?2',
   'ROW'),
  -- CMSMC 02 [factory, warehouse]: the quotation line's warehouse where it belongs to the order's factory,
  -- its name 1 and code 2
  ('CMSMC', '02', 'C',
   'SELECT MC002, MC001
   FROM CMSMC WHERE MC003 = ?1 AND MC001 = ?2',
   'ROW');
-- CMSMC 06 [factory], where the line's warehouse is not the factory's, is the
-- factory's default warehouse (section "Document copy and bills of materials").

-- The copy dialogs' pick windows of the quotation type: [type] the confirmed
-- quotations (type, number first; every type while none is typed), the
-- customer among the values so that the order's customer narrows them;
-- "10" also shows each quotation's currency and tax kind, for an
-- installation that sells abroad too. "EPSTS" "04" the same of the export
-- quotations.
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  ('COPTA', '04', '報價單',
   'SELECT TA001, TA002, TA003, TA004 FROM COPTA WHERE (?1 = '''' OR TA001 = ?1) AND TA019 = ''Y''
   ORDER BY TA001, TA002'),
  ('COPTA', '10', '報價單',
   'SELECT TA001, TA002, TA003, TA004, TA007, TA022 FROM COPTA WHERE (?1 = '''' OR TA001 = ?1) AND TA019 = ''Y''
   ORDER BY TA001, TA002'),
  ('EPSTS', '04', '外銷報價單',
   'SELECT TR001, TR002, TR003, TR004 FROM EPSTR WHERE (?1 = '''' OR TR001 = ?1) AND TR019 = ''Y''
   ORDER BY TR001, TR002');
-- What the copies say: an order that has lines already is filled from no
-- source; the lines whose item is not on sale on the order's date.
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100160', '單身已有資料，不可複製前置單據！%s'),
  ('W', '100131', '下列序號的品號不在有效日期內：%s');


-- ==== Option list and deposit window ====
-- The option components of an order line's item (the option detail window
-- fills a line's features from them and lists an option item's components
-- from them), the pick windows of the option grid's columns, and what the
-- option and deposit windows say.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTD 14 [item, option item ('' every one), option type, fixed 'Y', default only]: a row a part of each of the
  -- item's option items of the type, in the bill's order: the option item 0, the part 1, its process sequence 2,
  -- material type 3 and issue days 4, the option type 5, the factors 6 to 13 (as COPTD 17 answers them at 7 to 14:
  -- the item's batch, the option's quantity, base and scrap rate, the option's batch, the part's quantity, base
  -- and scrap rate; a bill without a batch: empty), 14 'Y' for the part the option item takes by default (BOMMD
  -- MD019), the part's name 15 and description 16, the option item's 17 and 18, the part's attribute 19; with
  -- 'Y' at 5 only the parts taken by default, which fill a line's features; value 4 selects nothing
  ('COPTD', '14', 'Q',
   'SELECT o.MD003, p.MD003, p.MD009, p.MD010, p.MD011, o.MD014, IFNULL(ci.MC004, ''''), o.MD006, o.MD007, o.MD008,
   IFNULL(co.MC004, ''''), p.MD006, p.MD007, p.MD008, p.MD019, IFNULL(pm.MB002, ''''), IFNULL(pm.MB003, ''''),
   IFNULL(om.MB002, ''''), IFNULL(om.MB003, ''''), IFNULL(pm.MB025, '''')
   FROM BOMMD o JOIN BOMMD p ON p.MD001 = o.MD003 LEFT JOIN BOMMC ci ON ci.MC001 = o.MD001
   LEFT JOIN BOMMC co ON co.MC001 = o.MD003 LEFT JOIN INVMB pm ON pm.MB001 = p.MD003
   LEFT JOIN INVMB om ON om.MB001 = o.MD003
   WHERE o.MD001 = ?1 AND (?2 = '''' OR o.MD003 = ?2) AND o.MD014 = ?3 AND (?5 <> ''Y'' OR p.MD019 = ''Y'')
   ORDER BY o.MD002, p.MD002',
   'ROWS');
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- [item, option type]: the item's feature ("F") or option ("O") items, from its bill.
  ('BOMMD', '05', 'F/O品號',
   'SELECT d.MD003, IFNULL(m.MB002, '''') AS MB002, IFNULL(m.MB003, '''') AS MB003 FROM BOMMD d
   LEFT JOIN INVMB m ON m.MB001 = d.MD003 WHERE d.MD001 = ?1 AND d.MD014 = ?2 ORDER BY d.MD002'),
  -- [feature item]: the parts of its bill, one of which the feature takes.
  ('BOMMD', '02', '料件品號',
   'SELECT d.MD003, IFNULL(m.MB002, '''') AS MB002, IFNULL(m.MB003, '''') AS MB003 FROM BOMMD d
   LEFT JOIN INVMB m ON m.MB001 = d.MD003 WHERE d.MD001 = ?1 ORDER BY d.MD002'),
  -- The process codes.
  ('CMSMW', '01', '製程代號', 'SELECT MW001, MW002 FROM CMSMW ORDER BY MW001');
-- The feature A012 of the configurable item A011 takes its part A014 by
-- default, so a line of A011 opened for its option detail starts with it;
-- the option A013 takes A015 by default, which its option list ticks on a
-- line that chose no part of it.
UPDATE BOMMD SET MD019 = 'Y' WHERE (MD001 = 'A012' AND MD003 = 'A014') OR (MD001 = 'A013' AND MD003 = 'A015');
-- What the option detail window (a feature takes one part) and the deposit
-- window (the instalments' ratios together) refuse.
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100279', 'Feature 件只能選取一個料件！'),
  ('E', '102193', '訂金比率合計不可超過百分之百！');


-- ==== Promotion dialog ====
-- The full-amount promotion PM07 is for C001 alone: reached at 1,000 with
-- the tax counted, it gives one A016 and two A017 however far the order
-- goes beyond it.
INSERT INTO COPVR (COMPANY, CREATOR, CREATE_DATE, FLAG, VR001, VR002, VR003, VR004, VR005, VR006, VR008, VR011,
                   VR012, VR013, VR015) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '', '4', 'PM07', '滿千送甲乙', '20240101', '20991231', 'Y', '1', 1000, 'N', 'Y');
INSERT INTO COPVL (COMPANY, CREATOR, CREATE_DATE, FLAG, VL001, VL002, VL003, VL004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '', '4', 'PM07', 'C001');
INSERT INTO COPVS (COMPANY, CREATOR, CREATE_DATE, FLAG, VS001, VS002, VS003, VS004, VS005, VS007, VS008, VS010)
VALUES
  ('DEMO', 'DEMO', '20240101', 1, '', '4', 'PM07', 'A016', '組合品甲', 'PCS', 1, 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, '', '4', 'PM07', 'A017', '組合品乙', 'PCS', 2, 'Y');

-- The promotions a line may take: a line's item (Alt+1 on the item, F2 on
-- the promotion code) or, on a line without one, any item's. Each row is
-- type, code and item first; the combination group the promotion dialog
-- filters the set's rows by comes at 8 ("04") or at 4 ("05").
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- [item, date, date, customer, item, date, date, customer]: the item's promotions on the date for the customer
  -- (the second four repeat the first).
  ('COPVJ', '04', '促銷代號',
   'SELECT VJ002, VJ001, VJ003, VJ004, VJ008, VJ010, VJ011, VJ015 FROM COPVJ WHERE VJ003 = ?1
   AND (VJ005 = '''' OR VJ005 <= ?2) AND (VJ006 = '''' OR VJ006 >= ?3) AND VJ007 IN ('''', ?4) ORDER BY VJ001'),
  -- [date, date, customer, date, date, customer]: every item's promotions on the date for the customer.
  ('COPVJ', '05', '促銷代號',
   'SELECT VJ002, VJ001, VJ003, VJ015, VJ004, VJ008 FROM COPVJ WHERE (VJ005 = '''' OR VJ005 <= ?1)
   AND (VJ006 = '''' OR VJ006 >= ?2) AND VJ007 IN ('''', ?3) ORDER BY VJ001, VJ003');

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPVR 03 [date, date, amount with tax, amount before tax, customer]: found while the order reaches a
  -- full-amount promotion of the customer on the date (the amounts come as texts)
  ('COPVR', '03', 'C',
   'SELECT r.VR003
   FROM COPVR r WHERE r.VR002 = ''4'' AND r.VR008 = ''Y'' AND r.VR005 <= ?1 AND (r.VR006 = '''' OR r.VR006 >= ?2)
   AND (CASE WHEN r.VR015 = ''Y'' THEN CAST(?3 AS REAL) ELSE CAST(?4 AS REAL) END) >= r.VR012
   AND (r.VR011 = ''2'' OR (r.VR011 = ''1'' AND EXISTS (SELECT 1 FROM COPVL l WHERE l.VL001 = r.VR001
   AND l.VL002 = r.VR002 AND l.VL003 = r.VR003 AND l.VL004 = ?5)))
   ORDER BY r.VR003 LIMIT 1',
   'ROW');

-- The messages of the promotion dialog and of the full-amount gifts.
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '101824', '贈品數量合計必須等於可贈數量！%s'),
  ('E', '101856', '訂單金額 %s 未達滿額門檻 %s，原滿額贈品已取消！'),
  ('C', '102546', '訂單已有滿額贈品，是否取消原贈品並重新選擇？%s');

-- ==== Document copy and bills of materials ====
-- The kit K100 is sold as its components (the BOM expansion on an order
-- line's item); K110 is a sub-assembly of it with a bill of its own and no
-- main warehouse; K120 takes A007, whose picking units are incomplete.
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB017, MB047, MB163) VALUES
  -- the parents the BOM dialog's item box takes
  ('DEMO', 'DEMO', '20240101', 1, 'K100', '組合套件', '套', 'PCS', 'W01', 500, '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'K120', '揀貨套件', '', 'PCS', 'W01', 80, '1'),
  -- a component without a main warehouse: the factory's default one
  ('DEMO', 'DEMO', '20240101', 1, 'K110', '半成品組', '', 'PCS', '', 120, '1');
-- Factory 01 gives a component without a warehouse of its own W02.
UPDATE CMSMB SET MB010 = 'W02' WHERE MB001 = '01';
INSERT INTO BOMMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'K100', 1),
  ('DEMO', 'DEMO', '20240101', 1, 'K110', 2),
  ('DEMO', 'DEMO', '20240101', 1, 'K120', 1);
-- K100 for one piece: 2 A003 with 10 % scrap and 1 more right after it (one
-- order line of both), the sub-assembly K110, A006 (no longer sold), 3 A002
-- on a line that expired on 2024-01-01 and, from 2024-03-01, 1 A003 on a
-- line of its own. K110 for a batch of 2: 4 A002, and 1 A003 per 2 pieces
-- with 50 % scrap. K120: A001, A007 (its post stops the expansion), A001.
INSERT INTO BOMMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD006, MD007, MD008, MD012, MD013)
  VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'K100', '0001', 'A003', 2, 1, 0.1, '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'K100', '0002', 'A003', 1, 1, 0, '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'K100', '0003', 'K110', 1, 1, 0, '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'K100', '0004', 'A006', 1, 1, 0, '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'K100', '0005', 'A002', 3, 1, 0, '', '20240101'),
  ('DEMO', 'DEMO', '20240101', 1, 'K100', '0006', 'A003', 1, 1, 0, '20240301', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'K110', '0001', 'A002', 4, 1, 0, '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'K110', '0002', 'A003', 1, 2, 0.5, '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'K120', '0001', 'A001', 1, 1, 0, '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'K120', '0002', 'A007', 1, 1, 0, '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'K120', '0003', 'A001', 1, 1, 0, '', '');

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- BOMMC 01 [item]: the item has a bill of materials (the BOM dialog's parent item): its name
  ('BOMMC', '01', 'C',
   'SELECT IFNULL(m.MB002, '''')
   FROM BOMMC c LEFT JOIN INVMB m ON m.MB001 = c.MC001 WHERE c.MC001 = ?1',
   'ROW'),
  -- CMSMC 02 [factory, warehouse]: a warehouse of the factory (the BOM dialog's warehouse, a component's main
  -- warehouse, the shipping factory's fixed one): name 1, code 2
  ('CMSMC', '02', 'C',
   'SELECT MC002, MC001
   FROM CMSMC WHERE MC003 = ?1 AND MC001 = ?2',
   'ROW'),
  -- CMSMC 06 [factory]: the factory's default warehouse, for a component without one of its own: code 1, name 2
  ('CMSMC', '06', 'C',
   'SELECT b.MB010, c.MC002
   FROM CMSMB b JOIN CMSMC c ON c.MC001 = b.MB010 WHERE b.MB001 = ?1',
   'ROW');

INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  -- The items with a bill of materials, for the BOM dialog's parent item: the item and its name.
  ('BOMMC', '01', '主件品號',
   'SELECT c.MC001, IFNULL(m.MB002, '''') AS NAME FROM BOMMC c LEFT JOIN INVMB m ON m.MB001 = c.MC001 ORDER BY c.MC001'),
  -- The orders, for the source of an order copy: type and number first (the wizard takes both), date and customer.
  ('COPTC', '23', '訂單單頭檔資料',
   'SELECT TC001, TC002, TC039, TC004 FROM COPTC ORDER BY TC001, TC002');

-- The copy's and the expansion's messages; 900335 and 900336 are the
-- project's own (runtime/MessageCodes.h): the source lines a copy left out
-- and the components an expansion left out, each not on sale on the date.
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('W', '100131', '項次 %s 的品號不在生效期間內，是否繼續？'),
  ('W', 'A00015', '品號 %s 的可用量不足，是否繼續？'),
  ('I', '100013', '項次 %s 的單價低於售價管制下限，已調整為下限價格！'),
  ('E', '100295', 'BOM 展開失敗！%s'),
  ('I', '000015', '請先新增單據！'),
  ('I', '900335', '來源訂單項次 %s 的品號不在生效期間內，未複製！'),
  ('I', '900336', '元件品號 %s 不在生效期間內，未展開！');

-- ==== Return: whole-return check before the save ====

-- ==== Return: checks against deliveries, invoices and instalment orders ====

-- ==== Return: commission copy, settlement code and e-invoice allowance ====

-- ==== Return: commands, allowance print and the small dialogs ====
