-- The tables of the template program TMPL01, after the master files: the
-- header TMPTA (TA001 document type, TA002 number, TA003 date, TA004
-- remark) and its body TMPTB (the header keys, TB003 the line number, TB004
-- item, TB005 quantity, TB006 amount). A copy renames the tables (the
-- area's own letters), their column prefixes and this file
-- (<area>-schema.sql); a table every area reads goes to
-- modules/master/master-schema.sql instead.
--
-- Every business table starts with the twenty system columns
-- ($SYSTEM_COLUMNS, host/appserver/SeedLoader.h). A body's keys are the
-- header's keys, in their order, and its line number last: the server nests
-- a body row under the header whose keys it carries, and the data module
-- numbers new lines in the last body key.
CREATE TABLE TMPTA (
  $SYSTEM_COLUMNS,
  TA001 NVARCHAR(4) NOT NULL, TA002 NVARCHAR(11) NOT NULL, TA003 NVARCHAR(8) NOT NULL DEFAULT '',
  TA004 NVARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (TA001, TA002));

CREATE TABLE TMPTB (
  $SYSTEM_COLUMNS,
  TB001 NVARCHAR(4) NOT NULL, TB002 NVARCHAR(11) NOT NULL, TB003 NVARCHAR(4) NOT NULL,
  TB004 NVARCHAR(20) NOT NULL DEFAULT '', TB005 NUMERIC(16,3) DEFAULT 0, TB006 NUMERIC(16,2) DEFAULT 0,
  PRIMARY KEY (TB001, TB002, TB003));
