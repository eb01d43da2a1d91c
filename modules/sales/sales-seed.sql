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
   '02-2345-6790', '', 'c001@example.com', '12345678', 'NTD', 'D01', 'S001', 'FOB', '台北市信義路1號',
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
-- with the breaks 100 from 10 BOX and 95 from 50 BOX; for A004 in PCS 50
-- (the price its price control floors at). C002 buys A001 in USD.
INSERT INTO COPMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB017, MB008) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'BOX', 'NTD', '20240101', 110),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'BOX', 'NTD', '20250101', 105),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A004', 'PCS', 'NTD', '20240101', 50),
  ('DEMO', 'DEMO', '20240101', 1, 'C002', 'A001', 'BOX', 'USD', '20240101', 3.5);
INSERT INTO COPMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC003, MC004, MC005, MC006, MC007) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'BOX', 'NTD', '20250101', 10, 100),
  ('DEMO', 'DEMO', '20240101', 1, 'C001', 'A001', 'BOX', 'NTD', '20250101', 50, 95);

-- The project PJ01 sells A001 in BOX for 90 NTD from 2024 on.
INSERT INTO PCCMH (COMPANY, CREATOR, CREATE_DATE, FLAG, MH001, MH002, MH003, MH004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'PJ01', 'NTD', '20240101', '');
INSERT INTO PCCMI (COMPANY, CREATOR, CREATE_DATE, FLAG, MI001, MI002, MI003, MI004, MI005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'PJ01', 'NTD', 'A001', 'BOX', 90);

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
INSERT INTO COPVH (COMPANY, CREATOR, CREATE_DATE, FLAG, VH001, VH002, VH003, VH004, VH011) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'VH01', '滿額贈', '20240101', '', 'Y');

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

-- Codes whose names a customer's order takes (transport companies,
-- customs brokers and kin are codes of CMSMV).
INSERT INTO CMSMV (COMPANY, CREATOR, CREATE_DATE, FLAG, MV001, MV002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'T01', '陸運公司'),
  ('DEMO', 'DEMO', '20240101', 1, 'T02', '海運公司');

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
  -- CMSMF 01 [currency]: its name
  ('CMSMF', '01', 'C',
   'SELECT MF002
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
   IFNULL(d.ME002, ''''), IFNULL(k.MK002, ''''), IFNULL(v1.MV002, ''''), IFNULL(v2.MV002, ''''),
   IFNULL(v3.MV002, ''''), IFNULL(v4.MV002, ''''), IFNULL(v5.MV002, ''''), a.MA055, a.MA056, a.MA046,
   a.MA047, a.MA031, a.MA034, a.MA035, a.MA060, a.MA003, a.MA107, a.MA106, a.MA065, a.MA087, a.MA098,
   a.MA099, a.MA100, IFNULL(h.MA033, ''''), IFNULL(h.MA034, ''''), a.MA101, IFNULL(a.DataGroup, ''''),
   a.MA006, a.MA007, a.MA102, IFNULL(h.MA102, ''''), a.MA103, a.MA104, a.MA025, a.MA026, a.MA010,
   a.MA105, a.MA108, a.MA109, a.MA110, a.MA111, a.MA009, a.MA079, a.MA112, a.MA113
   FROM COPMA a LEFT JOIN COPMA h ON h.MA001 = a.MA065 AND a.MA065 <> ''''
   LEFT JOIN CMSME d ON d.ME001 = a.MA015 LEFT JOIN CMSMK k ON k.MK001 = a.MA016
   LEFT JOIN CMSMV v1 ON v1.MV001 = a.MA040 LEFT JOIN CMSMV v2 ON v2.MV001 = a.MA041
   LEFT JOIN CMSMV v3 ON v3.MV001 = a.MA042 LEFT JOIN CMSMV v4 ON v4.MV001 = a.MA052
   LEFT JOIN CMSMV v5 ON v5.MV001 = a.MA054 WHERE a.MA001 = ?1',
   'ROW'),
  -- COPMA 27 [customer]: the same and the e-invoice carrier, 65 to 68
  ('COPMA', '27', 'C',
   'SELECT a.MA002, a.MA015, a.MA016, a.MA014, a.MA017, a.MA083, a.MA027, a.MA064, a.MA005, a.MA040,
   a.MA041, a.MA042, a.MA059, a.MA038, a.MA048, a.MA051, a.MA052, a.MA033, a.MA054,
   IFNULL(d.ME002, ''''), IFNULL(k.MK002, ''''), IFNULL(v1.MV002, ''''), IFNULL(v2.MV002, ''''),
   IFNULL(v3.MV002, ''''), IFNULL(v4.MV002, ''''), IFNULL(v5.MV002, ''''), a.MA055, a.MA056, a.MA046,
   a.MA047, a.MA031, a.MA034, a.MA035, a.MA060, a.MA003, a.MA107, a.MA106, a.MA065, a.MA087, a.MA098,
   a.MA099, a.MA100, IFNULL(h.MA033, ''''), IFNULL(h.MA034, ''''), a.MA101, IFNULL(a.DataGroup, ''''),
   a.MA006, a.MA007, a.MA102, IFNULL(h.MA102, ''''), a.MA103, a.MA104, a.MA025, a.MA026, a.MA010,
   a.MA105, a.MA108, a.MA109, a.MA110, a.MA111, a.MA009, a.MA079, a.MA112, a.MA113, a.MA114, a.MA115,
   a.MA116, a.MA117
   FROM COPMA a LEFT JOIN COPMA h ON h.MA001 = a.MA065 AND a.MA065 <> ''''
   LEFT JOIN CMSME d ON d.ME001 = a.MA015 LEFT JOIN CMSMK k ON k.MK001 = a.MA016
   LEFT JOIN CMSMV v1 ON v1.MV001 = a.MA040 LEFT JOIN CMSMV v2 ON v2.MV001 = a.MA041
   LEFT JOIN CMSMV v3 ON v3.MV001 = a.MA042 LEFT JOIN CMSMV v4 ON v4.MV001 = a.MA052
   LEFT JOIN CMSMV v5 ON v5.MV001 = a.MA054 WHERE a.MA001 = ?1',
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
  -- INVMB 01 [item]: the item's data for an order line, values 1 to 89
  ('INVMB', '01', 'C',
   'SELECT MB002, MB003, MB004, MB017, MB019, '''', MB005, '''', '''', '''', '''', '''', '''', MB022, '''', '''', '''', '''',
   '''', '''', '''', MB049, MB050, '''', '''', '''', MB090, MB091, '''', '''', '''', '''', MB023, '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', MB156, '''', MB157, MB158, '''', '''', '''', MB160, '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', MB161, MB162
   FROM INVMB WHERE MB001 = ?1',
   'ROW'),
  -- INVMB 39 [item]: the same and its tax type at 90
  ('INVMB', '39', 'C',
   'SELECT MB002, MB003, MB004, MB017, MB019, '''', MB005, '''', '''', '''', '''', '''', '''', MB022, '''', '''', '''', '''',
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
