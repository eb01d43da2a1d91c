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

-- ---- The correction dialogs ----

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

-- The purchase-order lines, with the columns the discount checks read;
-- the table is the purchase order's, made here only where nothing made it
-- before, and its discount columns added: TD200 amount before discount,
-- TD201 discount difference, TD202 list price, TD203 discount rate (a
-- fraction), TD204 contact.
CREATE TABLE IF NOT EXISTS PURTD (
  $SYSTEM_COLUMNS,
  TD001 NVARCHAR(4) NOT NULL, TD002 NVARCHAR(11) NOT NULL, TD003 NVARCHAR(4) NOT NULL,
  TD004 NVARCHAR(40) NOT NULL DEFAULT '', TD008 FLOAT NOT NULL DEFAULT 0, TD010 FLOAT NOT NULL DEFAULT 0,
  TD011 FLOAT NOT NULL DEFAULT 0,
  PRIMARY KEY (TD001, TD002, TD003));
ALTER TABLE PURTD ADD COLUMN TD200 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE PURTD ADD COLUMN TD201 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE PURTD ADD COLUMN TD202 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE PURTD ADD COLUMN TD203 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE PURTD ADD COLUMN TD204 NVARCHAR(6) NOT NULL DEFAULT '';

-- Order 3301-PD0001: line 0001 of 10 ITEM-A at 20 with a 90 % rate, whose
-- order amount (179) is not its quantity times price times rate, so that a
-- line that takes the whole order quantity shows it took the order's
-- amount, and whose amount before discount has decimals that an NTD
-- amount rounds away; line 0002 at 20 without a discount rate, for which the discount
-- check finds nothing.
INSERT INTO PURTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD008, TD010, TD011, TD200,
                   TD201, TD202, TD203, TD204) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'PD0001', '0001', 'ITEM-A', 10, 20, 179, 200.4, 21, 22, 0.9, 'C01'),
  ('DEMO', 'DEMO', '20240101', 1, '3301', 'PD0001', '0002', 'ITEM-A', 10, 20, 200, 50, 0, 25, 0, 'C02');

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
