-- Program TSTM01, the order maintenance window on header table TSTTA
-- (demo-schema.sql; the orders come with TSTI01-seed.sql): its caption,
-- rights, table and keys, its drill-through entries and its quick search.

INSERT INTO SRV_PROGRAM (PROGRAM_ID, CAPTION_CHT, CAPTION_CHS, CAPTION_ENG, VOUCHER) VALUES
  ('TSTM01', '訂單維護示範作業', '订单维护示范作业', 'Order Maintenance Demo', '');

-- Every right of the program (query, edit, delete, ..., add; the same for the
-- user's group and the others; personal design). Other programs fall back on
-- the super user's rights.
INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'TSTM01', 'TSTM01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');

-- SvrData lines: the program's table and keys.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('TSTM01', 'M11_TABLE', 'TSTTA'),
  ('TSTM01', 'M11_KEY', 'TA001,TA002');

-- The demo order opens its lines (one key text of type and number), the
-- order inquiry (enabled for the customers C001 and C002) and the
-- customer's sales orders of the order month (enabled for confirmed orders
-- only); the second entry numbered 01 is never offered.
INSERT INTO ADMML (COMPANY, CREATOR, CREATE_DATE, FLAG, ML001, ML002, ML003, ML005, ML007, ML009, ML010, ML011,
                   ML012, ML013) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '01', 'TSTI01', '訂單單身串查', 'Order Lines', '3', '', '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '01', 'VORI05', '', '', '', '', '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '02', 'TSTQ01', '', '', '', 'TSTTA.TA004', 'C001,C002', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '03', 'VORI06', '', '', '', 'TSTTA.TA007', 'Y',
   'COPTC.TC027;COPTC.TC001', 'Y,N;2201');

INSERT INTO ADMMH (COMPANY, CREATOR, CREATE_DATE, FLAG, MH001, MH002, MH003, MH004, MH005, MH006, MH007, MH008,
                   MH009, MH010) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '01', 'TSTI01', 1, 'TSTTA', 'TA001', 'TSTTB', 'TB001', 0, 4),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '01', 'TSTI01', 2, 'TSTTA', 'TA002', 'TSTTB', 'TB002', 0, 11),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '02', 'TSTQ01', 1, 'TSTTA', 'TA001', 'TSTTA', 'TA001', 0, 0),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '02', 'TSTQ01', 2, 'TSTTA', 'TA002', 'TSTTA', 'TA002', 0, 0),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '03', 'VORI06', 1, 'TSTTA', 'TA004', 'COPTC', 'TC004', 0, 0),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '03', 'VORI06', 2, 'TSTTA', 'TA003', 'COPTC', 'TC003', 1, 6);

-- Quick search: the searchable fields of the order tables and their
-- captions in the data dictionary (their translations come with
-- master-seed.sql), and the document date as the program's own field.
INSERT INTO ADMNN (COMPANY, CREATOR, CREATE_DATE, FLAG, NN001, NN002, NN003, NN004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTA', '01', 'TA004,TA005', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTB', '01', 'TB004', '1');
INSERT INTO ADMMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTA', 4, 'TA004', '客戶代號'),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTA', 5, 'TA005', '備註'),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTB', 4, 'TB004', '品號');
INSERT INTO ADMNU (COMPANY, CREATOR, CREATE_DATE, FLAG, NU001, NU002, NU003, NU004, NU005, NU006, NU007) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '01', 'TSTM01', '1', 'TSTTA', 'TA003', '單據日期', 'TA003');

-- Two orders in header TSTTA and body TSTTB (demo-schema.sql), which the
-- order window browses and program TSTI01 reads too.
INSERT INTO TSTTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004, TA005, TA006) VALUES
  ('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '20240102', 'C001', '第一張訂單', 1250.0),
  ('DEMO', 'DEMO', '20240103', 1, 'SO01', '20240100002', '20240103', 'C002', '', 80.0);

INSERT INTO TSTTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005, TB006, TB007) VALUES
  ('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0001', 'ITEM-A', 10.0, 100.0, 1000.0),
  ('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0002', 'ITEM-B', 5.0, 50.0, 250.0),
  ('DEMO', 'DEMO', '20240103', 1, 'SO01', '20240100002', '0001', 'ITEM-C', 2.0, 40.0, 80.0);
