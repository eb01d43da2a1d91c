-- The views the return's rows are read through (settings M11_VIEW and
-- D11_VIEW of VORI09-seed.sql): each row of COPTI and COPTJ with look-up
-- fields of the data module after its columns, the names of the codes the
-- row holds. The server sends them with the rows and writes only the
-- table's own columns back, so a return read again shows its document
-- type's, customer's, staff's and warehouse's names. A view's columns are
-- its table's (c.*, d.*), so a column added to a table comes along; a code
-- that is gone reads as NULL.
--
-- A group of rules that fills a look-up field from the server adds the
-- column it reads below its heading in the select list (each line starting
-- with its comma) and the join it needs below its heading after FROM.

-- The header: the document type's name and kind, the names of the
-- customer, department, staff, factory, payment terms, project, confirmer
-- and data group, and the two totals.
CREATE VIEW VORI09_COPTI AS
SELECT c.*,
  q.MQ002 AS TI001C1, q.MQ003 AS TI001C2, q.MQ004 AS TI001C3, q.MQ024 AS MQ024C,
  a.MA002 AS TI004C, d.ME002 AS TI005C, k1.MK002 AS TI006C, k2.MK002 AS TI030C, f.MB002 AS TI007C,
  n.NA003 AS TI039C, k3.MK002 AS TI022C, p.MD002 AS TI058C, u.MF002 AS TI035C, g.ME002 AS DataGroupC,
  c.TI010 + c.TI011 AS TI011C, c.TI037 + c.TI038 AS TI038C
  -- ---- Header rules, tax and totals ----
  -- what the document type and the customer settle for the return, as
  -- their rules fill them; the flow's and the carrier's names
  , q.MQ015 AS TI001C4, q.MQ016 AS TI001C5, q.MQ040 AS MQ040C, q.MQ044 AS MQ044C, q.MQ070 AS MQ070C
  , q.MQ088 AS MQ088C, q.MQ094 AS MQ094C, q.MQ095 AS MQ095C, q.MQ006 AS MQ010C
  , a.MA087 AS TI004C2, a.MA008 AS TI004C3, a.MA103 AS TI004C4, a.MA158 AS TI004C5, a.MA065 AS MA065C
  , a.MA108 AS MA084C, a.MA105 AS MA066C, a.MA110 AS MA162C, a.MA111 AS MA163C, a.MA106 AS MA097C
  , a.MA107 AS MA036C, a.MA155 AS MA155C, a.MA157 AS MA157C, a.MA109 AS MA103C
  , (SELECT t.MA003 FROM MTPMA t WHERE t.MA001 = c.TI042 ORDER BY t.MA002 LIMIT 1) AS TI042C, r.MA002 AS TI100C

  -- ---- Line item, unit, price and returned quantity ----

  -- ---- Other line fields, shelf-life dates and field states ----

  -- ---- Links to the delivery and order lines, line save check ----

  -- ---- Gift-certificate and serial sub-lines ----

FROM COPTI c
LEFT JOIN CMSMQ q ON q.MQ001 = c.TI001
LEFT JOIN COPMA a ON a.MA001 = c.TI004
LEFT JOIN CMSME d ON d.ME001 = c.TI005
LEFT JOIN CMSMK k1 ON k1.MK001 = c.TI006
LEFT JOIN CMSMK k2 ON k2.MK001 = c.TI030
LEFT JOIN CMSMK k3 ON k3.MK001 = c.TI022
LEFT JOIN CMSMB f ON f.MB001 = c.TI007
LEFT JOIN CMSNA n ON n.NA001 = '2' AND n.NA002 = c.TI039
LEFT JOIN PCSMD p ON p.MD001 = c.TI058
LEFT JOIN ADMMF u ON u.MF001 = c.TI035
LEFT JOIN ADMME g ON g.ME001 = c.DataGroup
-- ---- Header rules, tax and totals ----
LEFT JOIN PURMA r ON r.MA001 = c.TI100

-- ---- Line item, unit, price and returned quantity ----

-- ---- Other line fields, shelf-life dates and field states ----

-- ---- Links to the delivery and order lines, line save check ----

-- ---- Gift-certificate and serial sub-lines ----
;

-- The lines: the warehouse's and the project's names.
CREATE VIEW VORI09_COPTJ AS
SELECT d.*,
  w.MC002 AS TJ013C, p.MD002 AS TJ028C
  -- ---- Header rules, tax and totals ----

  -- ---- Line item, unit, price and returned quantity ----

  -- ---- Other line fields, shelf-life dates and field states ----

  -- ---- Links to the delivery and order lines, line save check ----

  -- ---- Gift-certificate and serial sub-lines ----
  , sb.MB122 AS INVMB122C, sb.MB123 AS INVMB123C
  -- ---- The sub-line windows ----
  -- whether a stored line's item keeps serials, with its prefix, digits and numbering
  , sb.MB092 AS MB092C, sb.MB197 AS MB197C, sb.MB174 AS MB174C, sb.MB175 AS MB175C

FROM COPTJ d
LEFT JOIN CMSMC w ON w.MC001 = d.TJ013
LEFT JOIN PCSMD p ON p.MD001 = d.TJ028
-- ---- Header rules, tax and totals ----

-- ---- Line item, unit, price and returned quantity ----

-- ---- Other line fields, shelf-life dates and field states ----

-- ---- Links to the delivery and order lines, line save check ----

-- ---- Gift-certificate and serial sub-lines ----
-- the item's certificate kind and running-number digits
LEFT JOIN INVMB sb ON sb.MB001 = d.TJ004
;
