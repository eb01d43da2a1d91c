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

-- ---- Header rules, totals, expense rows and the duty chain ----

-- ---- Line rules ----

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
-- The purchase type 3301 and the receipt type 3401 (kind "27"), whose
-- receipt 3401-R0001 line 0001 came in as two batches.
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004, MQ040, MQ094, MQ095) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A202', '進口報關單(效期批號)', 'A2', '1', 'N', '1', '4'),
  ('DEMO', 'DEMO', '20240101', 1, 'A203', '進口報關單(日期批號)', 'A2', '1', 'Y', '2', '3'),
  ('DEMO', 'DEMO', '20240101', 1, '3301', '國外採購單', '33', '1', 'N', '', ''),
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
-- lines. The import parameters' trade promotion fee rate is 0.04 %.
INSERT INTO IPSTE (COMPANY, CREATOR, CREATE_DATE, FLAG, TE001, TE002, TE003, TE004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0001', '20240301', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0002', '20240301', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0003', '20240301', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-EMPTY', '20240301', '', '');
INSERT INTO IPSTF (COMPANY, CREATOR, CREATE_DATE, FLAG, TF001, TF002, TF003, TF004, TF006, TF009, TF010, TF013,
                   TF014) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0001', '3301', 'P0001', '0001', 10, 100, 1000, 10, 'CTN'),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0001', '3301', 'P0001', '0002', 5, 100, 500, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0001', '3301', 'P0001', '0003', 25, 20, 500, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0002', '3301', 'P0001', '0002', 5, 10, 50, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0002', '3301', 'P0001', '0004', 5, 10, 50, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0003', '3301', 'P0001', '0002', 5, 10, 50, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'SI-0003', '3301', 'P0001', '0009', 5, 10, 50, 0, '');
INSERT INTO PURTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD009) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0001', '0001', 'ITEM-A', 'PCS'),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0001', '0002', 'OFF-1', 'PCS'),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0001', '0003', 'BI-M', 'PCS'),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'P0001', '0004', 'OFF-2', 'PCS');
INSERT OR IGNORE INTO IPSMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '1', '', 0.0004);

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- INVMB 03 [item]: name 1, specification 2, batch control 3, validity length 4 and re-test period 5 in the unit 52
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
  ('E', '000002', '%s 資料重複！'),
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
-- The purchase discount a line takes over from its purchase-order line:
-- the amount before discount TI200, the discount difference TI201, the
-- supplier's list price TI202, the discount rate TI203 (a fraction) and the
-- contact TI204, stored with the line.
ALTER TABLE IPSTI ADD COLUMN TI200 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE IPSTI ADD COLUMN TI201 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE IPSTI ADD COLUMN TI202 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE IPSTI ADD COLUMN TI203 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE IPSTI ADD COLUMN TI204 NVARCHAR(6) NOT NULL DEFAULT '';

-- The order line's amount TD011 and its discount: TD200 amount before
-- discount, TD201 discount difference, TD202 list price, TD203 discount
-- rate (a fraction), TD204 contact.
ALTER TABLE PURTD ADD COLUMN TD011 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE PURTD ADD COLUMN TD200 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE PURTD ADD COLUMN TD201 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE PURTD ADD COLUMN TD202 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE PURTD ADD COLUMN TD203 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE PURTD ADD COLUMN TD204 NVARCHAR(6) NOT NULL DEFAULT '';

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
