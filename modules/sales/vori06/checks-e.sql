-- The checks and messages the order's source-line link and its export,
-- channel and e-invoice header rules ask for, as those rules read them
-- (value 1 first; a position no rule reads answers an empty text). Values
-- sent bind to ?1 .. ?n.

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '100061', '來源單據不存在或不符合條件！%s'),
  ('E', '100312', '發票聯數不符合公司的發票系統！'),
  ('W', '100021', '統一編號檢查碼錯誤，是否繼續？');

INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTA 06 [type, number, line, customer, staff, currency, date, date]: the confirmed quotation line of the
  -- customer in the currency, open on the date: item 1, name 2, description 3, quantity 4, unit 5, price 6,
  -- amount 7, small unit 8, gift 9, lead days 10, warehouse 11, remark 12, the item's name control 13, the item
  -- 14, price control 15 and floor 16, packing 19, weight 20, volume 21, customer item 22, discount 23, shelf
  -- life 30 and its unit 31, acceptance control 32, batch management 33, quantity breaks 34, tax type 35
  ('COPTA', '06', 'C',
   'SELECT TB004, TB005, TB006, TB007, TB008, TB009, TB010, TB011, TB012, TB013, TB014, TB015,
   IFNULL(MB019, ''''), TB004, IFNULL(MB049, ''''), IFNULL(MB050, 0), '''', '''', TB016, TB017, TB018, TB019,
   TB020, '''', '''', '''', '''', '''', '''', TB021, TB022, IFNULL(MB160, ''''), IFNULL(MB022, ''''), TB023, TB024
   FROM COPTB INNER JOIN COPTA ON TA001 = TB001 AND TA002 = TB002 LEFT JOIN INVMB ON MB001 = TB004
   WHERE TB001 = ?1 AND TB002 = ?2 AND TB003 = ?3 AND TA004 = ?4 AND TA007 = ?6 AND TA019 = ''Y''
   AND (TA008 = '''' OR TA008 >= ?7)',
   'ROW'),
  -- COPTA 10: the same, from the database that splits the tax by the item's tax type (value 35)
  ('COPTA', '10', 'C',
   'SELECT TB004, TB005, TB006, TB007, TB008, TB009, TB010, TB011, TB012, TB013, TB014, TB015,
   IFNULL(MB019, ''''), TB004, IFNULL(MB049, ''''), IFNULL(MB050, 0), '''', '''', TB016, TB017, TB018, TB019,
   TB020, '''', '''', '''', '''', '''', '''', TB021, TB022, IFNULL(MB160, ''''), IFNULL(MB022, ''''), TB023, TB024
   FROM COPTB INNER JOIN COPTA ON TA001 = TB001 AND TA002 = TB002 LEFT JOIN INVMB ON MB001 = TB004
   WHERE TB001 = ?1 AND TB002 = ?2 AND TB003 = ?3 AND TA004 = ?4 AND TA007 = ?6 AND TA019 = ''Y''
   AND (TA008 = '''' OR TA008 >= ?7)',
   'ROW'),
  -- EPSTS 01 [type, number, line, customer, staff, currency]: the confirmed export quotation line, as COPTA 06
  -- but for packing and discount, with the price selector 35 and the prices 36/37 and 38/39, tax type 40
  ('EPSTS', '01', 'C',
   'SELECT TS004, TS005, TS006, TS007, TS008, TS010, TS011, TS016, TS017, TS018, TS019, TS020,
   IFNULL(MB019, ''''), TS004, IFNULL(MB049, ''''), IFNULL(MB050, 0), '''', '''', '''', TS021, TS022, TS023,
   '''', '''', '''', '''', '''', '''', '''', TS024, TS025, IFNULL(MB160, ''''), IFNULL(MB022, ''''), '''', TS009,
   TS012, TS013, TS014, TS015, TS026
   FROM EPSTS INNER JOIN EPSTR ON TR001 = TS001 AND TR002 = TS002 LEFT JOIN INVMB ON MB001 = TS004
   WHERE TS001 = ?1 AND TS002 = ?2 AND TS003 = ?3 AND TR004 = ?4 AND TR007 = ?6 AND TR019 = ''Y''',
   'ROW'),
  ('EPSTS', '05', 'C',
   'SELECT TS004, TS005, TS006, TS007, TS008, TS010, TS011, TS016, TS017, TS018, TS019, TS020,
   IFNULL(MB019, ''''), TS004, IFNULL(MB049, ''''), IFNULL(MB050, 0), '''', '''', '''', TS021, TS022, TS023,
   '''', '''', '''', '''', '''', '''', '''', TS024, TS025, IFNULL(MB160, ''''), IFNULL(MB022, ''''), '''', TS009,
   TS012, TS013, TS014, TS015, TS026
   FROM EPSTS INNER JOIN EPSTR ON TR001 = TS001 AND TR002 = TS002 LEFT JOIN INVMB ON MB001 = TS004
   WHERE TS001 = ?1 AND TS002 = ?2 AND TS003 = ?3 AND TR004 = ?4 AND TR007 = ?6 AND TR019 = ''Y''',
   'ROW'),
  -- INVMB 29 [item]: an item kept by batch: acceptance control 55, shelf life 56 and its unit 57
  ('INVMB', '29', 'C',
   'SELECT '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''',
   '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', '''', MB160, MB161, MB162
   FROM INVMB WHERE MB001 = ?1 AND MB022 IN (''Y'', ''T'', ''W'')',
   'ROW'),
  -- COPMA 01 [customer]: its short name
  ('COPMA', '01', 'C', 'SELECT MA002 FROM COPMA WHERE MA001 = ?1', 'ROW'),
  -- PURMA 01 [supplier]: its short name
  ('PURMA', '01', 'C', 'SELECT MA002 FROM PURMA WHERE MA001 = ?1', 'ROW'),
  -- CMSMO 02 [bank]: its name
  ('CMSMO', '02', 'C', 'SELECT MO002 FROM CMSMO WHERE MO001 = ?1', 'ROW'),
  -- NOTMA 01 [bank account]: the account 2 and the bank's full name 6
  ('NOTMA', '01', 'C', 'SELECT MA001, MA002, '''', '''', '''', MA003 FROM NOTMA WHERE MA001 = ?1', 'ROW'),
  -- CMSNX 01 [trade terms]: their name
  ('CMSNX', '01', 'C', 'SELECT NX002 FROM CMSNX WHERE NX001 = ?1', 'ROW'),
  -- CMSNW 01 [port]: its name 2 and the transport method 6
  ('CMSNW', '01', 'C', 'SELECT NW001, NW002, '''', '''', '''', NW003 FROM CMSNW WHERE NW001 = ?1', 'ROW'),
  -- POSOF 02 [donation target]: its name 2; POSOF 03 [carrier type]: its name 2
  ('POSOF', '02', 'C', 'SELECT OF002, OF003 FROM POSOF WHERE OF001 = ''2'' AND OF002 = ?1', 'ROW'),
  ('POSOF', '03', 'C', 'SELECT OF002, OF003 FROM POSOF WHERE OF001 = ''3'' AND OF002 = ?1', 'ROW'),
  -- EPSMD 02 [customer, marks]: front 2, side 3 and name 4
  ('EPSMD', '02', 'C', 'SELECT MD002, MD003, MD004, MD005 FROM EPSMD WHERE MD001 = ?1 AND MD002 = ?2', 'ROW'),
  -- OLSME 02 [kind, method, customer]: the method's name, the customer's own first
  ('OLSME', '02', 'C',
   'SELECT ME003 FROM OLSME WHERE ME001 = ?1 AND ME002 = ?2 AND ME004 IN ('''', ?3) ORDER BY ME004 DESC LIMIT 1',
   'ROW'),
  -- WSCMA 04 [store]: its name
  ('WSCMA', '04', 'C', 'SELECT MA002 FROM WSCMA WHERE MA001 = ?1', 'ROW'),
  -- COPMA 25 [customer]: its carrier: main value 2 (its e-mail), visible ID 3, type 4, hidden ID 5, whether 6
  -- the alternative value 7 serves
  ('COPMA', '25', 'C', 'SELECT MA001, MA009, MA115, MA114, MA116, MA125, MA124 FROM COPMA WHERE MA001 = ?1', 'ROW'),
  -- OLSMI 03 / OLSMJ 03 [member]: the online shop's ("2") or the marketplace's ("3") member's carrier:
  -- alternative value 1, main value 2, whether 3 the alternative serves, visible ID 4, type 5, hidden ID 6
  ('OLSMI', '03', 'C',
   'SELECT MI002, MI003, MI004, MI005, MI006, MI007 FROM OLSMI WHERE MI001 = ?1 AND MI008 = ''2''', 'ROW'),
  ('OLSMJ', '03', 'C',
   'SELECT MI002, MI003, MI004, MI005, MI006, MI007 FROM OLSMI WHERE MI001 = ?1 AND MI008 = ''3''', 'ROW');
