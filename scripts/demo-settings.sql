-- The demonstration company's own settings, which the run's database gets
-- after the libraries' seeds: it numbers its products by serial, so a
-- return copied from a delivery can take the delivery's serial ranges.
INSERT OR REPLACE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES
  ('*', 'PSMMA009', 'Y');
