-- Program TSTM02, the sales document of the header/body demonstration, on
-- header TSTTP, body TSTTQ and the lines' serial numbers TSTTR
-- (demo-schema.sql): one document of two lines; the program's rights,
-- tables, keys and confirm-code fields (which the transaction manager
-- reads), and the data dictionary's captions of both tables.

INSERT INTO TSTTP (COMPANY, CREATOR, CREATE_DATE, FLAG, TP001, TP002, TP003, TP004, TP005, TP006, TP007, TP008) VALUES
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '20240110', 'C001', '第一張銷貨單', 1250.0, 62.5, 'N');

INSERT INTO TSTTQ (COMPANY, CREATOR, CREATE_DATE, FLAG, TQ001, TQ002, TQ003, TQ004, TQ005, TQ006, TQ007) VALUES
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '0001', 'ITEM-A', 10.0, 100.0, 1000.0),
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '0002', 'ITEM-B', 5.0, 50.0, 250.0);

INSERT INTO SRV_PROGRAM (PROGRAM_ID, CAPTION_CHT, CAPTION_CHS, CAPTION_ENG, VOUCHER) VALUES
  ('TSTM02', '銷貨單示範作業', '销货单示范作业', 'Sales Document Demo', '');

INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'TSTM02', 'TSTM02,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');

INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('TSTM02', 'M11_TABLE', 'TSTTP'),
  ('TSTM02', 'M11_KEY', 'TP001,TP002'),
  ('TSTM02', 'D11_TABLE', 'TSTTQ'),
  ('TSTM02', 'D11_KEY', 'TQ001,TQ002,TQ003'),
  ('TSTM02', 'M11_CFM_CODE', 'TP008'),
  ('TSTM02', 'D11_CFM_CODE', 'TQ008');

INSERT INTO ADMMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTP', 4, 'TP004', '客戶代號'),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTP', 5, 'TP005', '備註'),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTQ', 4, 'TQ004', '品號');

-- The serial numbers of the sales lines, nested under each body line; the
-- ranges of the first document's lines add up to their quantities.
INSERT INTO TSTTR (COMPANY, CREATOR, CREATE_DATE, FLAG, TR001, TR002, TR003, TR004, TR005, TR006) VALUES
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '0001', 'SN0001', 'SN0006', 6.0),
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '0001', 'SN0011', 'SN0014', 4.0),
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '0002', 'SN0101', 'SN0105', 5.0);

INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('TSTM02', 'F11_TABLE', 'TSTTR'),
  ('TSTM02', 'F11_KEY', 'TR001,TR002,TR003,TR004');
