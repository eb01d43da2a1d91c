-- Program TMPL01, the template header/body document, on header TMPTA and
-- body TMPTB (template-schema.sql): the server rows a new program cannot
-- start or save without, and nothing else. A copy renames the program ID
-- in every row, the tables and keys in the settings, and the file
-- (<PROGRAM>-seed.sql); the program's own messages, data-dictionary
-- captions and demonstration rows are added below them.

-- The program row: the server refuses a log-in to a program it does not
-- know, and the window's caption comes from here.
INSERT INTO SRV_PROGRAM (PROGRAM_ID, CAPTION_CHT, CAPTION_CHS, CAPTION_ENG, VOUCHER) VALUES
  ('TMPL01', '單據範本作業', '单据范本作业', 'Document Template', '');

-- The rights of a user in the program, one row a user: it runs (Y); the
-- record rights hold for every row, whoever created it (N; Y takes them by
-- the row's creator: the user's own, the group's or the others'); every
-- record right (query, edit, delete, confirm, unconfirm, output, amounts,
-- prices, add, void, export), the same on the group's rows and on the
-- others'; personal layouts (P). A user without a row gets no right at all
-- (a super user, like DEMO, every right).
INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'TMPL01', 'TMPL01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');

-- The tables and keys of the document. M11 is the header: the data
-- module's cdsMain. D11 is the body: the server nests its rows in each
-- header row as the column "qryBody", which the data module declares as
-- the field cdsMainqryBody and binds as cdsBody1's DataSetField. A body key
-- list is the header's keys, then the line number.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('TMPL01', 'M11_TABLE', 'TMPTA'),
  ('TMPL01', 'M11_KEY', 'TA001,TA002'),
  ('TMPL01', 'D11_TABLE', 'TMPTB'),
  ('TMPL01', 'D11_KEY', 'TB001,TB002,TB003');
