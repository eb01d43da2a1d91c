-- The tables of the demonstration programs, after the master files: run
-- once, as written, when the application server creates a new database with
-- the seed files. Each program's seed (TSTI01-seed.sql, TSTM01-seed.sql,
-- TSTM02-seed.sql) fills them. The business tables start with the twenty
-- system columns every table of the system carries ($SYSTEM_COLUMNS, see
-- host/appserver/SeedLoader.h).

-- The orders of TSTI01 and TSTM01: header TSTTA and body TSTTB. The ten
-- spare header fields UDF01..UDF10 are the ones a super user places with
-- the designer of user-defined fields of the order window. The lines carry
-- the document's confirm code too (TB008, copied from the header's TA007)
-- for the docket actions of program TSTI01.
CREATE TABLE TSTTA (
  $SYSTEM_COLUMNS,
  TA001 NVARCHAR(4) NOT NULL, TA002 NVARCHAR(11) NOT NULL, TA003 NVARCHAR(8) NOT NULL DEFAULT '',
  TA004 NVARCHAR(10) NOT NULL DEFAULT '', TA005 NVARCHAR(255) NOT NULL DEFAULT '', TA006 NUMERIC(16,2) DEFAULT 0,
  TA007 NVARCHAR(1) NOT NULL DEFAULT 'N',
  UDF01 NVARCHAR(255) DEFAULT '', UDF02 NVARCHAR(255) DEFAULT '', UDF03 NVARCHAR(255) DEFAULT '',
  UDF04 NVARCHAR(255) DEFAULT '', UDF05 NVARCHAR(255) DEFAULT '', UDF06 NVARCHAR(255) DEFAULT '',
  UDF07 NVARCHAR(255) DEFAULT '', UDF08 NVARCHAR(255) DEFAULT '', UDF09 NVARCHAR(255) DEFAULT '',
  UDF10 NVARCHAR(255) DEFAULT '',
  PRIMARY KEY (TA001, TA002));

CREATE TABLE TSTTB (
  $SYSTEM_COLUMNS,
  TB001 NVARCHAR(4) NOT NULL, TB002 NVARCHAR(11) NOT NULL, TB003 NVARCHAR(4) NOT NULL,
  TB004 NVARCHAR(20) NOT NULL DEFAULT '', TB005 NUMERIC(16,3) DEFAULT 0, TB006 NUMERIC(16,4) DEFAULT 0,
  TB007 NUMERIC(16,2) DEFAULT 0, TB008 NVARCHAR(1) DEFAULT 'N',
  PRIMARY KEY (TB001, TB002, TB003));

-- The sales document of program TSTM02, the header/body demonstration:
-- header TSTTP (TP001 document type, TP002 number, TP003 date, TP004
-- customer, TP005 remark, TP006 amount = the lines' amounts, TP007 tax,
-- TP008 confirm code) and body TSTTQ (the header keys, TQ003 the line
-- number, TQ004 item, TQ005 quantity, TQ006 price, TQ007 amount, TQ008 the
-- document's confirm code carried on each line).
CREATE TABLE TSTTP (
  $SYSTEM_COLUMNS,
  TP001 NVARCHAR(4) NOT NULL, TP002 NVARCHAR(11) NOT NULL, TP003 NVARCHAR(8) NOT NULL DEFAULT '',
  TP004 NVARCHAR(10) NOT NULL DEFAULT '', TP005 NVARCHAR(255) NOT NULL DEFAULT '', TP006 NUMERIC(16,2) DEFAULT 0,
  TP007 NUMERIC(16,2) DEFAULT 0, TP008 NVARCHAR(1) NOT NULL DEFAULT 'N',
  PRIMARY KEY (TP001, TP002));

CREATE TABLE TSTTQ (
  $SYSTEM_COLUMNS,
  TQ001 NVARCHAR(4) NOT NULL, TQ002 NVARCHAR(11) NOT NULL, TQ003 NVARCHAR(4) NOT NULL,
  TQ004 NVARCHAR(20) NOT NULL DEFAULT '', TQ005 NUMERIC(16,3) DEFAULT 0, TQ006 NUMERIC(16,4) DEFAULT 0,
  TQ007 NUMERIC(16,2) DEFAULT 0, TQ008 NVARCHAR(1) DEFAULT 'N',
  PRIMARY KEY (TQ001, TQ002, TQ003));

-- The serial numbers of the sales lines of program TSTM02: table TSTTR
-- (the line's keys TR001..TR003, TR004 serial start, TR005 serial end,
-- TR006 quantity) nested under each body line.
CREATE TABLE TSTTR (
  $SYSTEM_COLUMNS,
  TR001 NVARCHAR(4) NOT NULL, TR002 NVARCHAR(11) NOT NULL, TR003 NVARCHAR(4) NOT NULL,
  TR004 NVARCHAR(20) NOT NULL, TR005 NVARCHAR(20) NOT NULL DEFAULT '', TR006 NUMERIC(16,3) DEFAULT 0,
  PRIMARY KEY (TR001, TR002, TR003, TR004));
