-- Program TSTI01, the test program on the orders: its caption, tables and
-- keys, and two documents in header TSTTA and body TSTTB (demo-schema.sql).
-- Without a rights row of its own the demo user, a super user, may do
-- everything in it.

INSERT INTO SRV_PROGRAM (PROGRAM_ID, CAPTION_CHT, CAPTION_CHS, CAPTION_ENG, VOUCHER) VALUES
  ('TSTI01', '測試作業', '测试作业', 'Test Program', '');

-- SvrData lines: the program's tables and keys.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('TSTI01', 'M11_TABLE', 'TSTTA'),
  ('TSTI01', 'M11_KEY', 'TA001,TA002'),
  ('TSTI01', 'D11_TABLE', 'TSTTB'),
  ('TSTI01', 'D11_KEY', 'TB001,TB002,TB003');

INSERT INTO TSTTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004, TA005, TA006) VALUES
  ('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '20240102', 'C001', '第一張訂單', 1250.0),
  ('DEMO', 'DEMO', '20240103', 1, 'SO01', '20240100002', '20240103', 'C002', '', 80.0);

INSERT INTO TSTTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005, TB006, TB007) VALUES
  ('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0001', 'ITEM-A', 10.0, 100.0, 1000.0),
  ('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0002', 'ITEM-B', 5.0, 50.0, 250.0),
  ('DEMO', 'DEMO', '20240103', 1, 'SO01', '20240100002', '0001', 'ITEM-C', 2.0, 40.0, 80.0);

-- The docket actions of program TSTI01: the transaction manager reads the
-- confirm-code fields of both tables from the program's settings.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('TSTI01', 'M11_CFM_CODE', 'TA007'),
  ('TSTI01', 'D11_CFM_CODE', 'TB008');
