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

-- ---- Batches and lines from a shipping invoice ----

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
