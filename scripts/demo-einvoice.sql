-- The demonstration's electronically invoiced sale, which the run returns
-- in full and then tries to return again: C001's confirmed delivery
-- 2301-20240326001 of 2024-03-26 on the e-invoice EH20240326 (invoice kind
-- 7), tax added at 5 %, its commission calculated, made after the delivery
-- 2301-20240320001 of the sales seed: one line, 5 PCS of A001 at 20 with
-- the serials SN0101 to SN0105, taken from the order line
-- 2201-20240301903-0001, whose order is worked into commissions (TC147) and
-- pays two salespeople one.
INSERT INTO COPTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC039, TC004, TC008, TC027, TC010, TC070,
                   TC147)
  VALUES ('DEMO', 'DEMO', '20240301', 1, '2201', '20240301903', '20240301', 'C001', 'NTD', 'Y', '', 'N', 'Y');
INSERT INTO COPTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD005, TD006, TD007, TD008,
                   TD010, TD011, TD012, TD024, TD026, TD021, TD086, TD009)
  VALUES ('DEMO', 'DEMO', '20240301', 1, '2201', '20240301903', '0001', 'A001', '標準品', '10x10', 'W01', 5, 'PCS',
          20, 100, 0, 1, 'Y', '', 5);
INSERT INTO COPVX (COMPANY, CREATOR, CREATE_DATE, FLAG, VX001, VX002, VX003, VX004, VX005, VX006, VX007, VX008)
  VALUES ('DEMO', 'DEMO', '20240301', 1, '2201', '20240301903', '0001', 100, '1', 0, 0.03, 'S001'),
         ('DEMO', 'DEMO', '20240301', 1, '2201', '20240301903', '0002', 100, '2', 0, 0.02, 'S002');

CREATE TEMP TABLE demo_delivery AS SELECT * FROM COPTG WHERE TG001 = '2301' AND TG002 = '20240320001';
UPDATE demo_delivery SET TG002 = '20240326001', TG003 = '20240326', TG016 = '7', TG014 = 'EH20240326',
  TG020 = '', TG021 = '20240326', TG013 = 100, TG025 = 5, TG045 = 100, TG046 = 5, TG088 = 'Y', TG089 = '';
INSERT INTO COPTG SELECT * FROM demo_delivery;
DROP TABLE demo_delivery;
CREATE TEMP TABLE demo_line AS
  SELECT * FROM COPTH WHERE TH001 = '2301' AND TH002 = '20240320001' AND TH003 = '0001';
UPDATE demo_line SET TH002 = '20240326001', TH008 = 5, TH012 = 20, TH013 = 100, TH014 = '2201',
  TH015 = '20240301903', TH016 = '0001', TH018 = '', TH035 = 100, TH036 = 5, TH037 = 100, TH038 = 5;
INSERT INTO COPTH SELECT * FROM demo_line;
DROP TABLE demo_line;
CREATE TEMP TABLE demo_serials AS
  SELECT * FROM COPTY WHERE TY001 = '2301' AND TY002 = '20240320001' AND TY003 = '0001';
UPDATE demo_serials SET TY002 = '20240326001', TY004 = 'SN0101', TY005 = 'SN0105', TY006 = 5;
INSERT INTO COPTY SELECT * FROM demo_serials;
DROP TABLE demo_serials;
-- The company's e-invoice book the invoice EH20240326 is of.
INSERT INTO TAXMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'T07', '7', 'EH20240001', 'EH20249999', 'N');
