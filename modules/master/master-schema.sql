-- The tables every area of the system reads, for the installation's first
-- seed file: run once, as written, when the application server creates a
-- new database with the seed files (the server's own tables are there
-- already). Their rows come with master-seed.sql and each program's seed.
-- $SYSTEM_COLUMNS stands for the twenty system columns every business table
-- starts with (host/appserver/SeedLoader.h).

-- The currency table: code, name, and the decimals of unit prices (MF003),
-- amounts (MF004), unit costs (MF005) and costs (MF006) in that currency.
CREATE TABLE CMSMF (
  $SYSTEM_COLUMNS,
  MF001 NVARCHAR(4) NOT NULL PRIMARY KEY, MF002 NVARCHAR(20) NOT NULL DEFAULT '',
  MF003 INTEGER NOT NULL DEFAULT 0, MF004 INTEGER NOT NULL DEFAULT 0, MF005 INTEGER NOT NULL DEFAULT 0,
  MF006 INTEGER NOT NULL DEFAULT 0);

-- Document images of other master codes: the table of other codes (MV001
-- code, MV002 name) with the two keys of a code's image in the
-- document-management server (document number and version); it carries the
-- first nine system columns only. The item table INVMB (below) carries the
-- same two keys of an item's image in MB200 and MB201.
CREATE TABLE CMSMV (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8),
  MV001 NVARCHAR(40) NOT NULL PRIMARY KEY, MV002 NVARCHAR(120) NOT NULL DEFAULT '',
  MV200 NVARCHAR(40) NOT NULL DEFAULT '', MV201 NVARCHAR(10) NOT NULL DEFAULT '');

-- Bookmarks: one row of CMSTC per user, program, document key (TC002) and
-- shell kind (TC008 "C" ERP, "P" point of sale), with its name, memo,
-- importance ("0"/"1"), due date and the document's record condition.
CREATE TABLE CMSTC (
  $SYSTEM_COLUMNS,
  TC001 NVARCHAR(20) NOT NULL, TC002 NVARCHAR(255) NOT NULL, TC003 NVARCHAR(10) NOT NULL,
  TC004 NVARCHAR(255) NOT NULL DEFAULT '', TC005 NVARCHAR(255) NOT NULL DEFAULT '',
  TC006 NVARCHAR(1) NOT NULL DEFAULT '0', TC007 NVARCHAR(8) NOT NULL DEFAULT '',
  TC008 NVARCHAR(1) NOT NULL DEFAULT 'C', TC009 NTEXT,
  PRIMARY KEY (TC001, TC002, TC003, TC008));

-- Drill-through. ADMML maps a program (ML001) and a mapping number (ML002)
-- to a program it can open (ML003; ML004 the program that the garment
-- edition opens instead), with the menu caption per language (ML005 CHT,
-- ML006 CHS, ML007 ENG, ML008 VIET; blank: the program's name), the kind of
-- the condition (ML009 "2" one key text, "3" key parts joined by "-"), the
-- enable rule (ML010 ";"-list of table.field, ML011 ";"-list of allowed
-- ","-lists) and the fixed conditions (ML012 names, ML013 values, the same
-- way). ADMMH holds the field mapping of each entry in order (MH004): source
-- table and field, target table and field, start position and length of the
-- part taken (0 and 0: the whole value).
CREATE TABLE ADMML (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), CREATE_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0,
  ML001 NVARCHAR(20) NOT NULL, ML002 NVARCHAR(4) NOT NULL, ML003 NVARCHAR(20) NOT NULL,
  ML004 NVARCHAR(20) NOT NULL DEFAULT '', ML005 NVARCHAR(60) NOT NULL DEFAULT '',
  ML006 NVARCHAR(60) NOT NULL DEFAULT '', ML007 NVARCHAR(60) NOT NULL DEFAULT '',
  ML008 NVARCHAR(60) NOT NULL DEFAULT '', ML009 NVARCHAR(1) NOT NULL DEFAULT '',
  ML010 NVARCHAR(255) NOT NULL DEFAULT '', ML011 NVARCHAR(255) NOT NULL DEFAULT '',
  ML012 NVARCHAR(255) NOT NULL DEFAULT '', ML013 NVARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (ML001, ML002, ML003));

CREATE TABLE ADMMH (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), CREATE_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0,
  MH001 NVARCHAR(20) NOT NULL, MH002 NVARCHAR(4) NOT NULL, MH003 NVARCHAR(20) NOT NULL, MH004 INTEGER NOT NULL,
  MH005 NVARCHAR(20) NOT NULL DEFAULT '', MH006 NVARCHAR(20) NOT NULL DEFAULT '',
  MH007 NVARCHAR(20) NOT NULL DEFAULT '', MH008 NVARCHAR(20) NOT NULL DEFAULT '',
  MH009 INTEGER NOT NULL DEFAULT 0, MH010 INTEGER NOT NULL DEFAULT 0, MH011 NVARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (MH001, MH002, MH003, MH004));

-- ---- Quick search: the searchable fields of a table and their captions ----
-- ADMNN lists a table's searchable fields (NN003, comma-separated; NN004 '1'
-- switches the row on); ADMMD is the data dictionary of field captions
-- (MD004); LANGUAGE translates a Traditional-Chinese caption (column CHT)
-- into the other interface languages, one column a language; ADMNU adds a
-- program's own fields (NU003 '1', NU005 the window's field, NU004 and
-- NU007 the table and column searched).
CREATE TABLE ADMNN (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  FLAG INTEGER DEFAULT 0, NN001 NVARCHAR(20) NOT NULL, NN002 NVARCHAR(4) NOT NULL DEFAULT '',
  NN003 NVARCHAR(2000) NOT NULL DEFAULT '', NN004 NVARCHAR(1) NOT NULL DEFAULT '1',
  PRIMARY KEY (NN001, NN002));
CREATE TABLE ADMMD (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  FLAG INTEGER DEFAULT 0, MD001 NVARCHAR(20) NOT NULL, MD002 INTEGER DEFAULT 0, MD003 NVARCHAR(20) NOT NULL,
  MD004 NVARCHAR(120) NOT NULL DEFAULT '',
  PRIMARY KEY (MD001, MD003));
CREATE TABLE LANGUAGE (
  CHT NVARCHAR(255) NOT NULL PRIMARY KEY, CHS NVARCHAR(255) DEFAULT '', ENG NVARCHAR(255) DEFAULT '',
  VIET NVARCHAR(255) DEFAULT '');
CREATE TABLE ADMNU (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  FLAG INTEGER DEFAULT 0, NU001 NVARCHAR(4) NOT NULL DEFAULT '', NU002 NVARCHAR(10) NOT NULL,
  NU003 NVARCHAR(1) NOT NULL DEFAULT '1', NU004 NVARCHAR(20) NOT NULL DEFAULT '',
  NU005 NVARCHAR(20) NOT NULL DEFAULT '', NU006 NVARCHAR(120) DEFAULT '', NU007 NVARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (NU002, NU001));

-- ---- Items, units and stock ----
-- The item master. MB004 is the stock unit, MB005 the small unit counted
-- in the thousandths of a quantity where the installation notes quantities
-- in a unit and its small unit (SYS024 "2"); MB156 the unit sales start in;
-- MB157/MB158 the large and small unit of picking; MB017 the warehouse a
-- line starts in. MB019 "N" freezes name and description on a line.
-- MB022 batch management ("N", or "Y"/"T"/"W", which bring shelf lives),
-- MB023 stock management. MB030/MB031: the dates from which the item may be
-- sold and on which it stops (empty: open). MB047: the standard selling
-- price of one stock unit in the local currency, without tax. MB049 "Y":
-- the selling price is controlled, not below MB050 (a fraction) under the
-- customer price. MB090 the package unit, MB091 "Y" a fixed-weight item.
-- MB160 "Y": sales accept a shelf life, MB161 of it in MB162 ("1" days, "2"
-- months). MB163 the item's tax type ("1" taxable, "2" tax-exempt). MB198
-- the shelf life (a batch's validity) and MB199 the re-inspection (re-test)
-- period its lots are dated by, both in the unit MB164 ("1" days, "2"
-- months, "3" years).
-- MB200/MB201: the keys of the item's document image.
CREATE TABLE INVMB (
  $SYSTEM_COLUMNS,
  MB001 NVARCHAR(40) NOT NULL PRIMARY KEY, MB002 NVARCHAR(120) NOT NULL DEFAULT '',
  MB003 NVARCHAR(120) NOT NULL DEFAULT '', MB004 NVARCHAR(4) NOT NULL DEFAULT '',
  MB005 NVARCHAR(4) NOT NULL DEFAULT '', MB017 NVARCHAR(10) NOT NULL DEFAULT '',
  MB019 NVARCHAR(1) NOT NULL DEFAULT 'Y', MB022 NVARCHAR(1) NOT NULL DEFAULT 'N',
  MB023 NVARCHAR(1) NOT NULL DEFAULT 'Y', MB030 NVARCHAR(8) NOT NULL DEFAULT '',
  MB031 NVARCHAR(8) NOT NULL DEFAULT '', MB047 FLOAT NOT NULL DEFAULT 0,
  MB049 NVARCHAR(1) NOT NULL DEFAULT 'N', MB050 FLOAT NOT NULL DEFAULT 0,
  MB090 NVARCHAR(4) NOT NULL DEFAULT '', MB091 NVARCHAR(1) NOT NULL DEFAULT 'N',
  MB156 NVARCHAR(4) NOT NULL DEFAULT '', MB157 NVARCHAR(4) NOT NULL DEFAULT '',
  MB158 NVARCHAR(4) NOT NULL DEFAULT '', MB160 NVARCHAR(1) NOT NULL DEFAULT 'N',
  MB161 INTEGER NOT NULL DEFAULT 0, MB162 NVARCHAR(1) NOT NULL DEFAULT '1',
  MB163 NVARCHAR(1) NOT NULL DEFAULT '1',
  MB164 NVARCHAR(1) NOT NULL DEFAULT '1', MB198 INTEGER NOT NULL DEFAULT 0, MB199 INTEGER NOT NULL DEFAULT 0,
  MB200 NVARCHAR(40) NOT NULL DEFAULT '', MB201 NVARCHAR(10) NOT NULL DEFAULT '');

-- The units of an item besides its stock unit: MD003 of unit MD002 make
-- MD004 of the item's stock unit (12 PCS to 1 DZ: MD002 DZ, MD003 1, MD004
-- 12). The small unit's row gives how many small units make one unit.
CREATE TABLE INVMD (
  $SYSTEM_COLUMNS,
  MD001 NVARCHAR(40) NOT NULL, MD002 NVARCHAR(4) NOT NULL, MD003 FLOAT NOT NULL DEFAULT 1,
  MD004 FLOAT NOT NULL DEFAULT 1,
  PRIMARY KEY (MD001, MD002));

-- Stock of an item in a warehouse, in its stock unit.
CREATE TABLE INVMC (
  $SYSTEM_COLUMNS,
  MC001 NVARCHAR(40) NOT NULL, MC002 NVARCHAR(10) NOT NULL, MC007 FLOAT NOT NULL DEFAULT 0,
  PRIMARY KEY (MC001, MC002));

-- ---- The organisation ----
-- Factories (MB003 "Y": the one new documents ship from), warehouses (MC003
-- their factory; MC004 "Y": available-to-sell is controlled, MC005 "Y": it
-- counts unconfirmed orders), departments, staff (MK003 their department)
-- and the data owner groups (ADMME) with the group each user belongs to
-- (ADMMF); CMSPB names the programs whose documents carry an owner group.
CREATE TABLE CMSMB (
  $SYSTEM_COLUMNS,
  MB001 NVARCHAR(6) NOT NULL PRIMARY KEY, MB002 NVARCHAR(60) NOT NULL DEFAULT '',
  MB003 NVARCHAR(1) NOT NULL DEFAULT 'N');
CREATE TABLE CMSMC (
  $SYSTEM_COLUMNS,
  MC001 NVARCHAR(10) NOT NULL PRIMARY KEY, MC002 NVARCHAR(60) NOT NULL DEFAULT '',
  MC003 NVARCHAR(6) NOT NULL DEFAULT '', MC004 NVARCHAR(1) NOT NULL DEFAULT 'N',
  MC005 NVARCHAR(1) NOT NULL DEFAULT 'N');
CREATE TABLE CMSME (
  $SYSTEM_COLUMNS,
  ME001 NVARCHAR(10) NOT NULL PRIMARY KEY, ME002 NVARCHAR(60) NOT NULL DEFAULT '');
CREATE TABLE CMSMK (
  $SYSTEM_COLUMNS,
  MK001 NVARCHAR(10) NOT NULL PRIMARY KEY, MK002 NVARCHAR(60) NOT NULL DEFAULT '',
  MK003 NVARCHAR(10) NOT NULL DEFAULT '');
CREATE TABLE ADMME (
  $SYSTEM_COLUMNS,
  ME001 NVARCHAR(10) NOT NULL PRIMARY KEY, ME002 NVARCHAR(60) NOT NULL DEFAULT '');
CREATE TABLE ADMMF (
  $SYSTEM_COLUMNS,
  MF001 NVARCHAR(10) NOT NULL PRIMARY KEY, MF002 NVARCHAR(60) NOT NULL DEFAULT '',
  MF004 NVARCHAR(10) NOT NULL DEFAULT '');
CREATE TABLE CMSPB (
  $SYSTEM_COLUMNS,
  PB001 NVARCHAR(20) NOT NULL PRIMARY KEY, PB002 NVARCHAR(1) NOT NULL DEFAULT 'Y');

-- ---- Money ----
-- Exchange rates of a currency from a date on, one per kind ("I" the rate
-- of incoming documents, "E" of outgoing ones).
CREATE TABLE CMSMG (
  $SYSTEM_COLUMNS,
  MG001 NVARCHAR(4) NOT NULL, MG002 NVARCHAR(8) NOT NULL, MG003 NVARCHAR(1) NOT NULL,
  MG004 FLOAT NOT NULL DEFAULT 1,
  PRIMARY KEY (MG001, MG002, MG003));

-- Payment terms by side (NA001 "1" purchases, "2" sales).
CREATE TABLE CMSNA (
  $SYSTEM_COLUMNS,
  NA001 NVARCHAR(1) NOT NULL, NA002 NVARCHAR(6) NOT NULL, NA003 NVARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (NA001, NA002));

-- ---- Documents and projects ----
-- Document types: MQ003 the nature ("22" sales order, "27" multi-party
-- trade order ...), MQ004 the numbering method ("4": numbered by hand),
-- MQ010/MQ011 "Y": confirm/print right after a save, MQ024 how items are
-- typed (bar codes or not), MQ040 "N": an item not on sale stops a line
-- (else a warning), MQ043 "Y": warn when the available quantity goes
-- negative, MQ044 "N": the factory leaves the project alone, MQ069 "Y": a
-- foreign order, MQ070 "Y": unit prices and amounts include tax, MQ094 the
-- automatic lot numbers of a return or a declaration ("1" dated by the
-- expiry date, "2" by the document date, else none) with MQ095 digits of
-- serial.
CREATE TABLE CMSMQ (
  $SYSTEM_COLUMNS,
  MQ001 NVARCHAR(4) NOT NULL PRIMARY KEY, MQ002 NVARCHAR(60) NOT NULL DEFAULT '',
  MQ003 NVARCHAR(2) NOT NULL DEFAULT '', MQ004 NVARCHAR(1) NOT NULL DEFAULT '1',
  MQ010 NVARCHAR(1) NOT NULL DEFAULT 'N', MQ011 NVARCHAR(1) NOT NULL DEFAULT 'N',
  MQ024 NVARCHAR(1) NOT NULL DEFAULT '1', MQ040 NVARCHAR(1) NOT NULL DEFAULT 'N',
  MQ043 NVARCHAR(1) NOT NULL DEFAULT 'N', MQ044 NVARCHAR(1) NOT NULL DEFAULT 'N',
  MQ069 NVARCHAR(1) NOT NULL DEFAULT 'N', MQ070 NVARCHAR(1) NOT NULL DEFAULT 'N',
  MQ094 NVARCHAR(1) NOT NULL DEFAULT 'N', MQ095 NVARCHAR(3) NOT NULL DEFAULT '');

-- Projects: MD002 the short name, MD003 the only customer it serves
-- (empty: any), MD004 "Y" once closed.
CREATE TABLE PCSMD (
  $SYSTEM_COLUMNS,
  MD001 NVARCHAR(20) NOT NULL PRIMARY KEY, MD002 NVARCHAR(60) NOT NULL DEFAULT '',
  MD003 NVARCHAR(10) NOT NULL DEFAULT '', MD004 NVARCHAR(1) NOT NULL DEFAULT 'N');

-- ==== What the order's lines and export data read of the master files ====

-- More of the item master. MB025 the item's attribute ("P" bought, "M"
-- made, "F" and "O" the option items of a configurable item, which no
-- order takes as a component). Packing without a packing method: MB071
-- stock units make one package (the unit MB090 counts as one whole
-- package), which weighs MB072 net and MB073 gross (kg) and takes MB074 of
-- volume (cubic feet), measuring MB075 x MB076 x MB077 cm; one stock unit
-- weighs MB078 in the unit MB079 ("g" grams, else kg).
ALTER TABLE INVMB ADD COLUMN MB025 NVARCHAR(1) NOT NULL DEFAULT 'P';
ALTER TABLE INVMB ADD COLUMN MB071 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE INVMB ADD COLUMN MB072 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE INVMB ADD COLUMN MB073 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE INVMB ADD COLUMN MB074 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE INVMB ADD COLUMN MB075 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE INVMB ADD COLUMN MB076 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE INVMB ADD COLUMN MB077 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE INVMB ADD COLUMN MB078 FLOAT NOT NULL DEFAULT 0;
ALTER TABLE INVMB ADD COLUMN MB079 NVARCHAR(4) NOT NULL DEFAULT '';

-- Bills of materials. BOMMC: the batch MC004 one bill of item MC001 is
-- written for. BOMMD: its lines, component MD003 (MD002 the line), of
-- which MD006 per MD007 batch units go in with the scrap rate MD008 (a
-- fraction); MD014 the option type of a configurable item's line ("F" or
-- "O" options, "S" a standard part), and for the parts of an option item
-- the process sequence MD009, material type MD010 and the days MD011 the
-- part is issued before the process starts.
CREATE TABLE BOMMC (
  $SYSTEM_COLUMNS,
  MC001 NVARCHAR(40) NOT NULL PRIMARY KEY, MC004 FLOAT NOT NULL DEFAULT 1);
CREATE TABLE BOMMD (
  $SYSTEM_COLUMNS,
  MD001 NVARCHAR(40) NOT NULL, MD002 NVARCHAR(4) NOT NULL, MD003 NVARCHAR(40) NOT NULL,
  MD006 FLOAT NOT NULL DEFAULT 1, MD007 FLOAT NOT NULL DEFAULT 1, MD008 FLOAT NOT NULL DEFAULT 0,
  MD009 NVARCHAR(4) NOT NULL DEFAULT '', MD010 NVARCHAR(1) NOT NULL DEFAULT '',
  MD011 INTEGER NOT NULL DEFAULT 0, MD014 NVARCHAR(1) NOT NULL DEFAULT 'S',
  PRIMARY KEY (MD001, MD002));

-- Process codes (MW002 the name).
CREATE TABLE CMSMW (
  $SYSTEM_COLUMNS,
  MW001 NVARCHAR(4) NOT NULL PRIMARY KEY, MW002 NVARCHAR(60) NOT NULL DEFAULT '');

-- Suppliers (MA002 the short name): the customs brokers, inspection and
-- transport companies of export orders are suppliers.
CREATE TABLE PURMA (
  $SYSTEM_COLUMNS,
  MA001 NVARCHAR(10) NOT NULL PRIMARY KEY, MA002 NVARCHAR(60) NOT NULL DEFAULT '');

-- The lot master, which the sales and the import programs both read: an
-- item's lot (ME001, ME002) with its manufacture date ME003, expiry date
-- ME004, re-inspection date ME005 and the closed code ME006 ("Y" closed).
CREATE TABLE INVME (
  $SYSTEM_COLUMNS,
  ME001 NVARCHAR(40) NOT NULL, ME002 NVARCHAR(20) NOT NULL, ME003 NVARCHAR(8) NOT NULL DEFAULT '',
  ME004 NVARCHAR(8) NOT NULL DEFAULT '', ME005 NVARCHAR(8) NOT NULL DEFAULT '',
  ME006 NVARCHAR(1) NOT NULL DEFAULT 'N',
  PRIMARY KEY (ME001, ME002));

-- Banks (MO002 the name), and the company's bank accounts at them (NOTMA:
-- account number MA002, the bank's full name MA003).
CREATE TABLE CMSMO (
  $SYSTEM_COLUMNS,
  MO001 NVARCHAR(20) NOT NULL PRIMARY KEY, MO002 NVARCHAR(60) NOT NULL DEFAULT '');
CREATE TABLE NOTMA (
  $SYSTEM_COLUMNS,
  MA001 NVARCHAR(20) NOT NULL PRIMARY KEY, MA002 NVARCHAR(30) NOT NULL DEFAULT '',
  MA003 NVARCHAR(120) NOT NULL DEFAULT '');

-- Trade terms (NX002 the name) and ports (NW002 the name, NW003 the
-- transport method that serves it: "1" land, "2" sea, "3" air).
CREATE TABLE CMSNX (
  $SYSTEM_COLUMNS,
  NX001 NVARCHAR(6) NOT NULL PRIMARY KEY, NX002 NVARCHAR(60) NOT NULL DEFAULT '');
CREATE TABLE CMSNW (
  $SYSTEM_COLUMNS,
  NW001 NVARCHAR(10) NOT NULL PRIMARY KEY, NW002 NVARCHAR(20) NOT NULL DEFAULT '',
  NW003 NVARCHAR(1) NOT NULL DEFAULT '2');
