-- Program TSTI01, the test program on the orders: its caption, tables and
-- keys. The two documents of header TSTTA and body TSTTB it reads are
-- TSTM01's (TSTM01-seed.sql).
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

-- The docket actions of program TSTI01: the transaction manager reads the
-- confirm-code fields of both tables from the program's settings.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('TSTI01', 'M11_CFM_CODE', 'TA007'),
  ('TSTI01', 'D11_CFM_CODE', 'TB008');
