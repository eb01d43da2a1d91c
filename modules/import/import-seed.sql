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

-- The checks the declaration's line check, delete, void and save ask.
INSERT INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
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

-- ---- Line rules ----

-- ---- Batches and lines from a shipping invoice ----

-- ---- The batch and expense windows ----

-- ---- The correction dialogs ----

-- ---- The variant ----
