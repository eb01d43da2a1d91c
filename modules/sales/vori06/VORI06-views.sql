-- The views the order's rows are read through (settings M11_VIEW, D11_VIEW
-- and F11_VIEW of VORI06-seed.sql): each row of COPTC, COPTD and COPTM with
-- the look-up fields of the data module after its columns, the names and
-- settings of the codes the row holds. The server sends them with the rows
-- and writes only the table's own columns back, so an order read again
-- shows its customer, warehouse and document-type names, and the rules
-- that read a customer's or an item's settings while the order is edited
-- find them. Each look-up is taken from the column the rule that fills it
-- while the order is entered reads (the check named beside it in
-- sales-seed.sql); a code that is gone reads as NULL. A view's columns are
-- its table's (c.*, d.*, m.*), so a column added to a table comes along.
--
-- Left out, since their sources come with later rules: the shipping
-- marks' texts (TC034C1, TC034C2), TC056C1, a
-- line's packing name TD029C, its quantity-break pricing TD011C1 and gift
-- multiple TD088C1, and an option's item attribute MB025C. MQ044C stays
-- out as the document-type rule leaves it empty.

-- The header. The customer's settings as check COPMA "08"/"27" answers
-- them (its head office h as there: a customer invoiced by its head office
-- takes the head office's notification method, as COPMA "03" gives it);
-- the document type's as CMSMQ "52", of the natures an order may have; the
-- flow's as MTPMA "04", for a multi-party trade order only; whether the
-- order's date computes full-amount gifts as COPVH "01". TC070C and TC153C
-- are the switches behind TC070 and TC153, which they set.
CREATE VIEW VORI06_COPTC AS
SELECT c.*,
  q.MQ002 AS TC001C1, q.MQ003 AS TC001C2, q.MQ024 AS MQ024C, q.MQ040 AS MQ040C, q.MQ043 AS MQ043C,
  q.MQ069 AS MQ069C, q.MQ070 AS MQ070C,
  a.MA002 AS TC004C1, a.MA033 AS TC004C2, a.MA034 AS TC004C3, a.MA035 AS TC004C4, a.MA008 AS TC004C5,
  a.MA065 AS TC004C6, a.MA106 AS TC004C7, a.MA107 AS TC004C8, a.MA100 AS TC004C9, h.MA033 AS TC004C10,
  h.MA034 AS TC004C11, a.MA102 AS TC004C12, h.MA102 AS TC004C13, a.MA103 AS TC004C14, a.MA105 AS TC004C15,
  a.MA108 AS TC004C16, a.MA109 AS TC004C17, a.MA110 AS TC004C18, a.MA111 AS TC004C19,
  CASE WHEN a.MA108 = 'Y' AND h.MA001 IS NOT NULL THEN h.MA112 ELSE a.MA112 END AS TC004C20,
  a.MA087 AS MA087C,
  d.ME002 AS TC005C1, k.MK002 AS TC006C1, f.MB002 AS TC007C1, n.NA003 AS TC042C,
  v1.MA002 AS TC022C1, v2.MA002 AS TC023C1, v3.MA002 AS TC024C1, v4.MO002 AS TC036C, v5.MD005 AS TC034C,
  v6.MA002 AS TC025C1, v7.MA002 AS TC032C, v8.MA002 AS TC033C, nb.MA003 AS TC047C1, nb.MA002 AS TC047C2,
  x.NX002 AS TC152C, ws.MA002 AS TC114C, o2.OF003 AS TC142C, o3.OF003 AS TC135C,
  (SELECT ME003 FROM OLSME WHERE ME001 = '1' AND ME002 = c.TC104 AND ME004 IN ('', c.TC004)
   ORDER BY ME004 DESC LIMIT 1) AS TC104C,
  (SELECT ME003 FROM OLSME WHERE ME001 = '2' AND ME002 = c.TC105 AND ME004 IN ('', c.TC004)
   ORDER BY ME004 DESC LIMIT 1) AS TC105C,
  c.TC029 + c.TC030 AS TC029C,
  u.MF002 AS TC040C,
  t.MA003 AS TC049C1, t.MA004 AS TC049C2, t.MA005 AS TC049C3, t.MA006 AS TC049C4, t.MA008 AS TC049C5,
  t.MA010 AS TC049C6, t.MA009 AS TC049C7, t.MA014 AS TC007C2,
  p.MD002 AS TC056C,
  g.ME002 AS DataGroupC,
  (SELECT VH011 FROM COPVH WHERE VH003 <= c.TC039 AND (VH004 = '' OR VH004 >= c.TC039)
   ORDER BY VH011 DESC, VH001 LIMIT 1) AS VH011C,
  (SELECT LA007 FROM EBOLA WHERE LA001 = 'COPTC' AND LA002 = c.TC001 AND LA003 = c.TC002 AND LA008 = '2')
   AS LA007C,
  c.TC070 AS TC070C, c.TC153 AS TC153C
FROM COPTC c
LEFT JOIN CMSMQ q ON q.MQ001 = c.TC001 AND q.MQ003 IN ('22', '27')
LEFT JOIN COPMA a ON a.MA001 = c.TC004
LEFT JOIN COPMA h ON h.MA001 = a.MA065 AND a.MA065 <> ''
LEFT JOIN CMSME d ON d.ME001 = c.TC005
LEFT JOIN CMSMK k ON k.MK001 = c.TC006
LEFT JOIN CMSMB f ON f.MB001 = c.TC007
LEFT JOIN CMSNA n ON n.NA001 = '2' AND n.NA002 = c.TC042
LEFT JOIN COPMA v1 ON v1.MA001 = c.TC022
LEFT JOIN PURMA v2 ON v2.MA001 = c.TC023
LEFT JOIN PURMA v3 ON v3.MA001 = c.TC024
LEFT JOIN CMSMO v4 ON v4.MO001 = c.TC036
LEFT JOIN EPSMD v5 ON v5.MD001 = c.TC004 AND v5.MD002 = c.TC034
LEFT JOIN PURMA v6 ON v6.MA001 = c.TC025
LEFT JOIN COPMA v7 ON v7.MA001 = c.TC032
LEFT JOIN COPMA v8 ON v8.MA001 = c.TC033
LEFT JOIN NOTMA nb ON nb.MA001 = c.TC047
LEFT JOIN CMSNX x ON x.NX001 = c.TC152
LEFT JOIN WSCMA ws ON ws.MA001 = c.TC114
LEFT JOIN POSOF o2 ON o2.OF001 = '2' AND o2.OF002 = c.TC142
LEFT JOIN POSOF o3 ON o3.OF001 = '3' AND o3.OF002 = c.TC135
LEFT JOIN ADMMF u ON u.MF001 = c.TC040
LEFT JOIN MTPMA t ON t.MA001 = c.TC049 AND t.MA002 = '1' AND q.MQ003 = '27'
LEFT JOIN PCSMD p ON p.MD001 = c.TC056
LEFT JOIN ADMME g ON g.ME001 = c.DataGroup;

-- The lines. The item's settings as INVMB "01" answers them (TD004C4 the
-- item itself, once found; TD010C1 its stock unit), the warehouse's as
-- CMSMC "01", the customer's own code's name and description as COPMG
-- "05" (the order customer's, else its head office's), and whether the
-- line's promotion counts toward a full-amount gift as COPVJ "18" ("Y"
-- without one, as a new line starts).
CREATE VIEW VORI06_COPTD AS
SELECT d.*,
  w.MC002 AS TD007C, w.MC004 AS TD007C1, w.MC005 AS TD007C2,
  i.MB004 AS TD010C1, i.MB019 AS TD004C, i.MB049 AS TD004C2, i.MB050 AS TD004C3, i.MB001 AS TD004C4,
  i.MB091 AS TD004C5, i.MB160 AS TD004C6, i.MB022 AS TD004C7, i.MB023 AS TD004C8,
  IFNULL(g1.MG004, g2.MG004) AS TD014C1, IFNULL(g1.MG005, g2.MG005) AS TD014C2,
  p.MD002 AS TD027C,
  IFNULL(j.VJ014, 'Y') AS TD088C
FROM COPTD d
LEFT JOIN COPTC c ON c.TC001 = d.TD001 AND c.TC002 = d.TD002
LEFT JOIN COPMA a ON a.MA001 = c.TC004
LEFT JOIN CMSMC w ON w.MC001 = d.TD007
LEFT JOIN INVMB i ON i.MB001 = d.TD004
LEFT JOIN COPMG g1 ON g1.MG001 = c.TC004 AND g1.MG002 = d.TD004 AND g1.MG003 = d.TD014
LEFT JOIN COPMG g2 ON g2.MG001 = a.MA065 AND a.MA065 <> '' AND g2.MG002 = d.TD004 AND g2.MG003 = d.TD014
LEFT JOIN PCSMD p ON p.MD001 = d.TD027
LEFT JOIN COPVJ j ON j.VJ001 = d.TD088 AND j.VJ003 = d.TD004;

-- The option detail of a line: the names and descriptions of the option
-- item and of the component taken for it.
CREATE VIEW VORI06_COPTM AS
SELECT m.*,
  o.MB002 AS TM004C, o.MB003 AS TM004C1, i.MB002 AS TM006C, i.MB003 AS TM006C1
FROM COPTM m
LEFT JOIN INVMB o ON o.MB001 = m.TM004
LEFT JOIN INVMB i ON i.MB001 = m.TM006;
