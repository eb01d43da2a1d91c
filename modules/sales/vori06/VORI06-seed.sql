-- Program VORI06, the customer sales order: its rights, tables, keys,
-- confirm-code fields (which the transaction manager reads) and the views
-- its rows are read through, with the look-up fields of the data module
-- (VORI06-views.sql; the instalments have none).

INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'VORI06', 'VORI06,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');

INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('VORI06', 'M11_TABLE', 'COPTC'),
  ('VORI06', 'M11_KEY', 'TC001,TC002'),
  ('VORI06', 'D11_TABLE', 'COPTD'),
  ('VORI06', 'D11_KEY', 'TD001,TD002,TD003'),
  ('VORI06', 'M11_CFM_CODE', 'TC027'),
  ('VORI06', 'D11_CFM_CODE', 'TD021'),
  ('VORI06', 'F11_TABLE', 'COPTM'),
  ('VORI06', 'F11_KEY', 'TM001,TM002,TM003,TM004,TM006'),
  ('VORI06', 'H11_TABLE', 'COPUC'),
  ('VORI06', 'H11_KEY', 'UC001,UC002,UC003'),
  ('VORI06', 'M11_VIEW', 'VORI06_COPTC'),
  ('VORI06', 'D11_VIEW', 'VORI06_COPTD'),
  ('VORI06', 'F11_VIEW', 'VORI06_COPTM');
