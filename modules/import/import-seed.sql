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
  -- confirmed, open order line: 1 item, 2 name, 3 specification, 4 quantity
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

-- ---- The batch and expense windows ----

-- ---- The correction dialogs ----

-- ---- The variant ----
