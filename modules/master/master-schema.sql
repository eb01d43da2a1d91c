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

-- Document images of items and of other master codes: the item table
-- (MB001 item code, MB002 name) and the table of other codes (MV001 code,
-- MV002 name), each with the two keys of its image in the document-management
-- server (document number and version). They carry the first nine system
-- columns only.
CREATE TABLE INVMB (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8),
  MB001 NVARCHAR(40) NOT NULL PRIMARY KEY, MB002 NVARCHAR(120) NOT NULL DEFAULT '',
  MB200 NVARCHAR(40) NOT NULL DEFAULT '', MB201 NVARCHAR(10) NOT NULL DEFAULT '');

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
