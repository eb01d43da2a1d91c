-- The views the quotation's rows are read through (settings M11_VIEW and
-- D11_VIEW of VORI05-seed.sql): each row of COPTA and COPTB with look-up
-- fields of the data module after its columns, the names of the codes the
-- row holds. The server sends them with the rows and writes only the
-- table's own columns back, so a quotation read again shows its document
-- type's, customer's, salesperson's and payment terms' names and what its
-- type and items settle for the rules. A view's columns are its table's
-- (c.*, d.*), so a column added to a table comes along; a code that is gone
-- reads as NULL.
--
-- A group of rules that fills a look-up field from the server adds the
-- column it reads below its heading in the select list (each line starting
-- with its comma) and the join it needs below its heading after FROM.

-- ---- Header rules, totals and packing ----
-- What the quotation's header reads of its document type and customer: the
-- type's selling-price control ("Y": a line's price may not go below its
-- floor), the customer's fax number and the remark its quotations carry.
ALTER TABLE CMSMQ ADD COLUMN MQ050 NVARCHAR(1) NOT NULL DEFAULT 'N';
ALTER TABLE COPMA ADD COLUMN MA011 NVARCHAR(20) NOT NULL DEFAULT '';
ALTER TABLE COPMA ADD COLUMN MA128 NVARCHAR(255) NOT NULL DEFAULT '';

-- The header: the document type's name and settings, the customer's, the
-- salesperson's, the confirmer's, the payment terms' and the data group's
-- names, and the total.
CREATE VIEW VORI05_COPTA AS
SELECT c.*,
  q.MQ002 AS TA001C, q.MQ024 AS MQ024C, q.MQ040 AS MQ040C, q.MQ044 AS MQ044C, q.MQ070 AS MQ070C,
  a.MA002 AS TA004C, k.MK002 AS TA005C, u.MF002 AS TA015C, n.NA003 AS TA026C, g.ME002 AS DataGroupC,
  c.TA009 + c.TA023 AS TA009C
  -- ---- Header rules, totals and packing ----
  , q.MQ050 AS TA001C2, a.MA008 AS TA004C1, a.MA065 AS TA004C2, a.MA106 AS TA004C3, a.MA107 AS TA004C4,
  a.MA150 AS TA004C5, a.MA087 AS MA087C

  -- ---- Line rules and pricing ----

  -- ---- Customer confirmation and the price write-back ----
  -- whether the type writes the prices back at the customer's confirmation
  , q.MQ018 AS MQ018C

FROM COPTA c
LEFT JOIN CMSMQ q ON q.MQ001 = c.TA001
LEFT JOIN COPMA a ON a.MA001 = c.TA004
LEFT JOIN CMSMK k ON k.MK001 = c.TA005
LEFT JOIN ADMMF u ON u.MF001 = c.TA015
LEFT JOIN CMSNA n ON n.NA001 = '2' AND n.NA002 = c.TA026
LEFT JOIN ADMME g ON g.ME001 = c.DataGroup
  -- ---- Header rules, totals and packing ----

  -- ---- Line rules and pricing ----

;

-- The lines: the item as the item master holds it and what the item
-- settles for the line's rules.
CREATE VIEW VORI05_COPTB AS
SELECT d.*,
  m.MB001 AS TB004C1, m.MB004 AS TB008C
  -- ---- Header rules, totals and packing ----
  -- the packing method's name, one for both volume units
  , (SELECT e.MC005 FROM EPSMC e WHERE e.MC001 = d.TB004 AND e.MC002 = d.TB008 AND e.MC003 = d.TB019
     ORDER BY e.MC004 LIMIT 1) AS TB019C

  -- ---- Line rules and pricing ----
  -- what the item rule takes from the item master (INVMB "01"/"36")
  , m.MB019 AS TB004C, m.MB049 AS TB004C2, m.MB050 AS TB004C3, m.MB160 AS TB004C4, m.MB022 AS TB004C5,
  m.MB091 AS TB104C

FROM COPTB d
LEFT JOIN INVMB m ON m.MB001 = d.TB004
  -- ---- Header rules, totals and packing ----

  -- ---- Line rules and pricing ----

;

-- ---- Line rules and pricing ----
-- A customer's description of our item (besides its name MG004 and
-- size text MG005), which a quotation line takes with the customer's
-- item code.
ALTER TABLE COPMG ADD COLUMN MG008 NVARCHAR(255) NOT NULL DEFAULT '';

-- What only the quotation reads of a document type: its prices are written
-- back into the customer price tables at the customer's confirmation.
ALTER TABLE CMSMQ ADD COLUMN MQ018 NVARCHAR(1) NOT NULL DEFAULT 'N';
