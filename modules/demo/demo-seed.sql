-- The demonstration installation of the application server: run once, as
-- written, when the server creates a new database with this seed file.
-- The company DEMO on database DEMODB, DEMO2 on database DEMO2DB (a file of
-- its own beside this one, made when a request first names it, so a window
-- layout can be saved for both companies at once) and TEST on any, the user
-- DEMO, the programs with their captions, system parameters, the messages
-- the windows show, and the programs TSTI01 and TSTM01 with their header
-- table TSTTA and body table TSTTB holding two documents.

INSERT INTO SRV_COMPANY (COMPANY_ID, COMPANY_NAME, DB_NAME) VALUES
  ('DEMO', '示範公司', 'DEMODB'),
  ('DEMO2', '示範二公司', 'DEMO2DB'),
  ('TEST', '測試公司', '');

INSERT INTO SRV_USER (USER_ID, USER_NAME, USER_GROUP, DATA_USER, DATA_GROUP, DATA_PARENTGROUP, GROUP_LIST,
                      SUPER_USER, ACTIVE) VALUES
  ('DEMO', '示範使用者', 'G01', 'DEMO', 'G01', '', 'G01', 'Y', 'Y');

INSERT INTO SRV_USER_COMPANY (USER_ID, COMPANY_ID) VALUES
  ('DEMO', 'DEMO'),
  ('DEMO', 'DEMO2'),
  ('DEMO', 'TEST');

-- Every right of the program (query, edit, delete, ..., add; the same for the
-- user's group and the others; personal design). Other programs fall back on
-- the super user's rights.
INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'TSTM01', 'TSTM01,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');

INSERT INTO SRV_PROGRAM (PROGRAM_ID, CAPTION_CHT, CAPTION_CHS, CAPTION_ENG, VOUCHER) VALUES
  ('VORI06', '客戶訂單建立作業', '客户订单建立作业', 'Customer Sales Order', '22'),
  ('VORI09', '銷貨退回單建立作業', '销货退回单建立作业', 'Sales Return', '24'),
  ('VORI05', '報價單建立作業', '报价单建立作业', 'Quotation', '21'),
  ('LEMI05', '進口報關單建立作業', '进口报关单建立作业', 'Import Customs Declaration', '35'),
  ('LEMI07', '進口費用單建立作業', '进口费用单建立作业', 'Import Expense', '36'),
  ('LEMI02', '進口預付款建立作業', '进口预付款建立作业', 'Import Prepayment', '32'),
  ('LEMI03', '預付款變更單建立作業', '预付款变更单建立作业', 'Prepayment Change', '33'),
  ('LEMI04', '裝船發票建立作業', '装船发票建立作业', 'Shipping Invoice', '34'),
  ('WUFB01', '出貨通知單批次產生銷貨單', '出货通知单批次产生销货单', 'Sales Documents from Shipping Notices', ''),
  ('TSTI01', '測試作業', '测试作业', 'Test Program', ''),
  ('TSTM01', '訂單維護示範作業', '订单维护示范作业', 'Order Maintenance Demo', '');

-- SvrData lines: "*" for every program, then each program's tables.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('*', 'DATA_USER_FIELDNAME', 'DataUser'),
  ('*', 'ADVDATACONTROL', 'N'),
  ('*', 'ACTIVEADVDATACONTROL', 'N'),
  ('TSTI01', 'M11_TABLE', 'TSTTA'),
  ('TSTI01', 'M11_KEY', 'TA001,TA002'),
  ('TSTI01', 'D11_TABLE', 'TSTTB'),
  ('TSTI01', 'D11_KEY', 'TB001,TB002,TB003'),
  ('TSTM01', 'M11_TABLE', 'TSTTA'),
  ('TSTM01', 'M11_KEY', 'TA001,TA002');

INSERT INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES
  ('*', 'SYS001', '1'),         -- dates year/month/day
  ('*', 'SYS002', '/'),         -- date separator
  ('*', 'SYS003', 'NTD'),       -- local currency
  ('*', 'SYS032', 'N'),         -- no e-form sign-off
  ('*', 'SYS077', 'N'),
  ('*', 'QXR002', '示範公司');  -- the company name the window captions show

-- What the windows say (argument "%s" where the window passes one).
INSERT INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '000038', '主系統傳入的系統清單不完整，程式無法啟動！'),
  ('E', '000015', '讀取用戶端設定檔失敗！'),
  ('I', '100020', '已送出電子簽核！'),
  ('E', '100537', '電子簽核送出失敗：單據已在簽核中！'),
  ('E', '100538', '電子簽核送出失敗：簽核流程未設定！'),
  ('I', '100461', '已送出排程工作！'),
  ('Q', '000001', '確定要刪除此筆資料嗎？'),
  ('W', '000002', '資料已修改，是否放棄修改？'),
  ('E', '000003', '%s 不可空白！'),
  ('E', '000004', '您沒有執行此作業的權限！'),
  ('E', '000005', '日期格式錯誤，請重新輸入！'),
  ('E', '000040', '檔案路徑或名稱不正確，請重新輸入！'),
  ('E', '100507', '請至少選擇一個匯出欄位！'),
  ('I', '000013', '查無資料！'),
  ('E', '101292', '單身起始序號超過上限！'),
  ('E', '101293', '單身序號間隔不可大於10！'),
  ('E', '000007', '資料刪除失敗！'),
  ('E', '000008', '資料存檔失敗！'),
  ('E', '000036', '程式代號與視窗名稱不符，程式無法啟動！'),
  ('E', '000438', '資料庫版本過舊，本程式需要 %s 以上的版本！'),
  ('E', '900001', '查詢條件無法執行：%s'),
  ('I', '900002', '畫面的表格沒有可儲存的檢視設定，未存入任何資料！'),
  ('Q', '900003', '檔案 %s 已存在，是否覆蓋？'),
  ('E', '900004', '%s 尚未取得編號，資料無法存檔！'),
  ('E', '900005', '找不到可寫入 Excel 檔案的元件，資料無法轉出！'),
  ('W', '000001', '查詢失敗！'),
  ('W', '000004', '%s 資料不存在，是否繼續？'),
  ('C', '000001', '確定要刪除此筆資料嗎？'),
  ('C', '000002', '確定要放棄修改的資料嗎？'),
  ('C', '000004', '確定要放棄新增的資料嗎？'),
  ('D', '000001', '新增的資料尚未存檔，是否存檔？'),
  ('D', '000002', '修改的資料尚未存檔，是否存檔？');

-- The business tables start with the twenty system columns every table of
-- the system carries.
CREATE TABLE TSTTA (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8), TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), sync_date NVARCHAR(8),
  sync_time NVARCHAR(12), sync_mark NVARCHAR(1), sync_count INTEGER DEFAULT 0, DataUser NVARCHAR(10),
  DataGroup NVARCHAR(10), KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), OV_ERPMA002 NVARCHAR(40),
  TA001 NVARCHAR(4) NOT NULL, TA002 NVARCHAR(11) NOT NULL, TA003 NVARCHAR(8) NOT NULL DEFAULT '',
  TA004 NVARCHAR(10) NOT NULL DEFAULT '', TA005 NVARCHAR(255) NOT NULL DEFAULT '', TA006 NUMERIC(16,2) DEFAULT 0,
  TA007 NVARCHAR(1) NOT NULL DEFAULT 'N',
  PRIMARY KEY (TA001, TA002));

CREATE TABLE TSTTB (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8), TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), sync_date NVARCHAR(8),
  sync_time NVARCHAR(12), sync_mark NVARCHAR(1), sync_count INTEGER DEFAULT 0, DataUser NVARCHAR(10),
  DataGroup NVARCHAR(10), KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), OV_ERPMA002 NVARCHAR(40),
  TB001 NVARCHAR(4) NOT NULL, TB002 NVARCHAR(11) NOT NULL, TB003 NVARCHAR(4) NOT NULL,
  TB004 NVARCHAR(20) NOT NULL DEFAULT '', TB005 NUMERIC(16,3) DEFAULT 0, TB006 NUMERIC(16,4) DEFAULT 0,
  TB007 NUMERIC(16,2) DEFAULT 0,
  PRIMARY KEY (TB001, TB002, TB003));

INSERT INTO TSTTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA003, TA004, TA005, TA006) VALUES
  ('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '20240102', 'C001', '第一張訂單', 1250.0),
  ('DEMO', 'DEMO', '20240103', 1, 'SO01', '20240100002', '20240103', 'C002', '', 80.0);

INSERT INTO TSTTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB004, TB005, TB006, TB007) VALUES
  ('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0001', 'ITEM-A', 10.0, 100.0, 1000.0),
  ('DEMO', 'DEMO', '20240102', 1, 'SO01', '20240100001', '0002', 'ITEM-B', 5.0, 50.0, 250.0),
  ('DEMO', 'DEMO', '20240103', 1, 'SO01', '20240100002', '0001', 'ITEM-C', 2.0, 40.0, 80.0);

-- The currency table: code, name, and the decimals of unit prices (MF003),
-- amounts (MF004), unit costs (MF005) and costs (MF006) in that currency.
CREATE TABLE CMSMF (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8), TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), sync_date NVARCHAR(8),
  sync_time NVARCHAR(12), sync_mark NVARCHAR(1), sync_count INTEGER DEFAULT 0, DataUser NVARCHAR(10),
  DataGroup NVARCHAR(10), KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), OV_ERPMA002 NVARCHAR(40),
  MF001 NVARCHAR(4) NOT NULL PRIMARY KEY, MF002 NVARCHAR(20) NOT NULL DEFAULT '',
  MF003 INTEGER NOT NULL DEFAULT 0, MF004 INTEGER NOT NULL DEFAULT 0, MF005 INTEGER NOT NULL DEFAULT 0,
  MF006 INTEGER NOT NULL DEFAULT 0);

INSERT INTO CMSMF (COMPANY, CREATOR, CREATE_DATE, FLAG, MF001, MF002, MF003, MF004, MF005, MF006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'NTD', '新台幣', 2, 0, 3, 0),
  ('DEMO', 'DEMO', '20240101', 1, 'USD', '美元', 4, 2, 4, 2),
  ('DEMO', 'DEMO', '20240101', 1, 'JPY', '日圓', 0, 0, 0, 0);

-- Document images of items and of other master codes: the item table
-- (MB001 item code, MB002 name) and the table of other codes (MV001 code,
-- MV002 name), each with the two keys of its image in the document-management
-- server (document number and version). The checks INVMB 12 and CMSMV 07
-- answer the two keys of a code that has an image.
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

INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB200, MB201) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'ITEM-A', '示範品號甲', 'DOC-ITEM-A', 'A01'),
  ('DEMO', 'DEMO', '20240101', 1, 'ITEM-B', '示範品號乙', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'ITEM-C', '示範品號丙', 'DOC-ITEM-C', 'A02');

INSERT INTO CMSMV (COMPANY, CREATOR, CREATE_DATE, FLAG, MV001, MV002, MV200, MV201) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', '示範客戶', 'DOC-C001', 'B01');

INSERT OR REPLACE INTO SRV_CHECK VALUES
  ('INVMB', '12', 'C', 'SELECT MB200, MB201 FROM INVMB WHERE MB001 = ?1 AND MB200 <> ''''', 'ROW'),
  ('CMSMV', '07', 'C', 'SELECT MV200, MV201 FROM CMSMV WHERE MV001 = ?1 AND MV200 <> ''''', 'ROW');

-- Bookmarks: one row of CMSTC per user, program, document key (TC002) and
-- shell kind (TC008 "C" ERP, "P" point of sale), with its name, memo,
-- importance ("0"/"1"), due date and the document's record condition; the
-- check that finds a user's bookmark of a document; and what the bookmark
-- dialog and its window say.
CREATE TABLE CMSTC (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8), TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), sync_date NVARCHAR(8),
  sync_time NVARCHAR(12), sync_mark NVARCHAR(1), sync_count INTEGER DEFAULT 0, DataUser NVARCHAR(10),
  DataGroup NVARCHAR(10), KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), OV_ERPMA002 NVARCHAR(40),
  TC001 NVARCHAR(20) NOT NULL, TC002 NVARCHAR(255) NOT NULL, TC003 NVARCHAR(10) NOT NULL,
  TC004 NVARCHAR(255) NOT NULL DEFAULT '', TC005 NVARCHAR(255) NOT NULL DEFAULT '',
  TC006 NVARCHAR(1) NOT NULL DEFAULT '0', TC007 NVARCHAR(8) NOT NULL DEFAULT '',
  TC008 NVARCHAR(1) NOT NULL DEFAULT 'C', TC009 NTEXT,
  PRIMARY KEY (TC001, TC002, TC003, TC008));

-- Input [program, document key, user, shell kind]: FLAG, TC004, TC005,
-- TC006, TC007 of the user's bookmark.
INSERT INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  ('CMSTC', '01', 'C',
   'SELECT FLAG, TC004, TC005, TC006, TC007 FROM CMSTC WHERE TC001 = ?1 AND TC002 = ?2 AND TC003 = ?3 AND TC008 = ?4',
   'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('I', '100347', '已加入我的書籤！'),
  ('I', '100348', '已刪除我的書籤！'),
  ('I', '100349', '書籤數量已達上限(200筆)，無法再新增！');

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

-- The demo order opens its lines (one key text of type and number), the
-- order inquiry (enabled for the customers C001 and C002) and the
-- customer's sales orders of the order month (enabled for confirmed orders
-- only); the second entry numbered 01 is never offered.
INSERT INTO ADMML (COMPANY, CREATOR, CREATE_DATE, FLAG, ML001, ML002, ML003, ML005, ML007, ML009, ML010, ML011,
                   ML012, ML013) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '01', 'TSTI01', '訂單單身串查', 'Order Lines', '3', '', '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '01', 'VORI05', '', '', '', '', '', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '02', 'TSTQ01', '', '', '', 'TSTTA.TA004', 'C001,C002', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '03', 'VORI06', '', '', '', 'TSTTA.TA007', 'Y',
   'COPTC.TC027;COPTC.TC001', 'Y,N;2201');

INSERT INTO ADMMH (COMPANY, CREATOR, CREATE_DATE, FLAG, MH001, MH002, MH003, MH004, MH005, MH006, MH007, MH008,
                   MH009, MH010) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '01', 'TSTI01', 1, 'TSTTA', 'TA001', 'TSTTB', 'TB001', 0, 4),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '01', 'TSTI01', 2, 'TSTTA', 'TA002', 'TSTTB', 'TB002', 0, 11),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '02', 'TSTQ01', 1, 'TSTTA', 'TA001', 'TSTTA', 'TA001', 0, 0),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '02', 'TSTQ01', 2, 'TSTTA', 'TA002', 'TSTTA', 'TA002', 0, 0),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '03', 'VORI06', 1, 'TSTTA', 'TA004', 'COPTC', 'TC004', 0, 0),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTM01', '03', 'VORI06', 2, 'TSTTA', 'TA003', 'COPTC', 'TC003', 1, 6);

INSERT INTO SRV_PROGRAM (PROGRAM_ID, CAPTION_CHT, CAPTION_CHS, CAPTION_ENG, VOUCHER) VALUES
  ('TSTQ01', '訂單查詢示範作業', '订单查询示范作业', 'Order Inquiry Demo', '');

-- The reads of the drill-through: 01 the entries of a program, 02 an
-- entry's enable rule, 03 the fixed conditions towards a program, 04 the
-- captions, 05 the condition kind; ADMMH 01 the field mapping; ADMMB 01 a
-- program's names (CHT at 0, ENG at 5, CHS at 9) from the server's program
-- table.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  ('ADMML', '01', 'Q', 'SELECT ML003, ML002, ML004 FROM ADMML WHERE ML001 = ?1 ORDER BY ML002, ML003', 'ROWS'),
  ('ADMML', '02', 'Q',
   'SELECT ML010, ML011 FROM ADMML WHERE ML001 = ?1 AND ML002 = ?2 AND ML003 = ?3 AND ML010 <> ''''', 'ROWS'),
  ('ADMML', '03', 'Q', 'SELECT ML012, ML013 FROM ADMML WHERE ML001 = ?1 AND ML003 = ?2 AND ML012 <> '''' ORDER BY ML002',
   'ROWS'),
  ('ADMML', '04', 'Q', 'SELECT ML005, ML006, ML007, ML008 FROM ADMML WHERE ML001 = ?1 AND ML002 = ?2 AND ML003 = ?3',
   'ROWS'),
  ('ADMML', '05', 'Q', 'SELECT ML009 FROM ADMML WHERE ML001 = ?1 AND ML002 = ?2 AND ML003 = ?3', 'ROWS'),
  ('ADMMH', '01', 'Q',
   'SELECT MH005, MH006, MH007, MH008, MH009, MH010, MH011 FROM ADMMH WHERE MH001 = ?1 AND MH002 = ?2 AND MH003 = ?3 ' ||
   'ORDER BY MH004', 'ROWS'),
  ('ADMMB', '01', 'C',
   'SELECT CAPTION_CHT, '''', '''', '''', '''', CAPTION_ENG, '''', '''', '''', CAPTION_CHS FROM SRV_PROGRAM ' ||
   'WHERE PROGRAM_ID = UPPER(?1)', 'ROW');

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '000032', '%s');

-- The ten spare header fields of the order window, which a super user
-- places with the designer of user-defined fields, and the message shown
-- when the server refuses to store their layout.
ALTER TABLE TSTTA ADD COLUMN UDF01 NVARCHAR(255) DEFAULT '';
ALTER TABLE TSTTA ADD COLUMN UDF02 NVARCHAR(255) DEFAULT '';
ALTER TABLE TSTTA ADD COLUMN UDF03 NVARCHAR(255) DEFAULT '';
ALTER TABLE TSTTA ADD COLUMN UDF04 NVARCHAR(255) DEFAULT '';
ALTER TABLE TSTTA ADD COLUMN UDF05 NVARCHAR(255) DEFAULT '';
ALTER TABLE TSTTA ADD COLUMN UDF06 NVARCHAR(255) DEFAULT '';
ALTER TABLE TSTTA ADD COLUMN UDF07 NVARCHAR(255) DEFAULT '';
ALTER TABLE TSTTA ADD COLUMN UDF08 NVARCHAR(255) DEFAULT '';
ALTER TABLE TSTTA ADD COLUMN UDF09 NVARCHAR(255) DEFAULT '';
ALTER TABLE TSTTA ADD COLUMN UDF10 NVARCHAR(255) DEFAULT '';

INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '900006', '自定欄位設定值無法存入，所有公司的設定均未變更！'),
  ('E', '900007', '%s 已達欄位長度上限，無法再新增單身資料！');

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

INSERT INTO ADMNN (COMPANY, CREATOR, CREATE_DATE, FLAG, NN001, NN002, NN003, NN004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTA', '01', 'TA004,TA005', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTB', '01', 'TB004', '1');
INSERT INTO ADMMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTA', 4, 'TA004', '客戶代號'),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTA', 5, 'TA005', '備註'),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTB', 4, 'TB004', '品號');
INSERT INTO LANGUAGE (CHT, CHS, ENG, VIET) VALUES
  ('客戶代號', '客户代号', 'Customer', ''),
  ('備註', '备注', 'Remark', ''),
  ('品號', '品号', 'Item', '');
INSERT INTO ADMNU (COMPANY, CREATOR, CREATE_DATE, FLAG, NU001, NU002, NU003, NU004, NU005, NU006, NU007) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '01', 'TSTM01', '1', 'TSTTA', 'TA003', '單據日期', 'TA003');

-- The docket actions of program TSTI01: the lines carry the document's
-- confirm code too (TB008, copied from the header's TA007), and the
-- transaction manager reads the confirm-code fields of both tables from the
-- program's settings.
ALTER TABLE TSTTB ADD COLUMN TB008 NVARCHAR(1) DEFAULT 'N';
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('TSTI01', 'M11_CFM_CODE', 'TA007'),
  ('TSTI01', 'D11_CFM_CODE', 'TB008');
-- ---- Program TSTM02: the sales document of the header/body demonstration ----
-- Header TSTTP (TP001 document type, TP002 number, TP003 date, TP004
-- customer, TP005 remark, TP006 amount = the lines' amounts, TP007 tax,
-- TP008 confirm code) and body TSTTQ (the header keys, TQ003 the line
-- number, TQ004 item, TQ005 quantity, TQ006 price, TQ007 amount, TQ008 the
-- document's confirm code carried on each line), one document of two
-- lines; the program's rights, tables, keys and confirm-code fields (which
-- the transaction manager reads), and the data dictionary's captions of
-- both tables.
CREATE TABLE TSTTP (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8), TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), sync_date NVARCHAR(8),
  sync_time NVARCHAR(12), sync_mark NVARCHAR(1), sync_count INTEGER DEFAULT 0, DataUser NVARCHAR(10),
  DataGroup NVARCHAR(10), KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), OV_ERPMA002 NVARCHAR(40),
  TP001 NVARCHAR(4) NOT NULL, TP002 NVARCHAR(11) NOT NULL, TP003 NVARCHAR(8) NOT NULL DEFAULT '',
  TP004 NVARCHAR(10) NOT NULL DEFAULT '', TP005 NVARCHAR(255) NOT NULL DEFAULT '', TP006 NUMERIC(16,2) DEFAULT 0,
  TP007 NUMERIC(16,2) DEFAULT 0, TP008 NVARCHAR(1) NOT NULL DEFAULT 'N',
  PRIMARY KEY (TP001, TP002));

CREATE TABLE TSTTQ (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8), TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), sync_date NVARCHAR(8),
  sync_time NVARCHAR(12), sync_mark NVARCHAR(1), sync_count INTEGER DEFAULT 0, DataUser NVARCHAR(10),
  DataGroup NVARCHAR(10), KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), OV_ERPMA002 NVARCHAR(40),
  TQ001 NVARCHAR(4) NOT NULL, TQ002 NVARCHAR(11) NOT NULL, TQ003 NVARCHAR(4) NOT NULL,
  TQ004 NVARCHAR(20) NOT NULL DEFAULT '', TQ005 NUMERIC(16,3) DEFAULT 0, TQ006 NUMERIC(16,4) DEFAULT 0,
  TQ007 NUMERIC(16,2) DEFAULT 0, TQ008 NVARCHAR(1) DEFAULT 'N',
  PRIMARY KEY (TQ001, TQ002, TQ003));

INSERT INTO TSTTP (COMPANY, CREATOR, CREATE_DATE, FLAG, TP001, TP002, TP003, TP004, TP005, TP006, TP007, TP008) VALUES
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '20240110', 'C001', '第一張銷貨單', 1250.0, 62.5, 'N');

INSERT INTO TSTTQ (COMPANY, CREATOR, CREATE_DATE, FLAG, TQ001, TQ002, TQ003, TQ004, TQ005, TQ006, TQ007) VALUES
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '0001', 'ITEM-A', 10.0, 100.0, 1000.0),
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '0002', 'ITEM-B', 5.0, 50.0, 250.0);

INSERT INTO SRV_PROGRAM (PROGRAM_ID, CAPTION_CHT, CAPTION_CHS, CAPTION_ENG, VOUCHER) VALUES
  ('TSTM02', '銷貨單示範作業', '销货单示范作业', 'Sales Document Demo', '');

INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'TSTM02', 'TSTM02,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');

INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('TSTM02', 'M11_TABLE', 'TSTTP'),
  ('TSTM02', 'M11_KEY', 'TP001,TP002'),
  ('TSTM02', 'D11_TABLE', 'TSTTQ'),
  ('TSTM02', 'D11_KEY', 'TQ001,TQ002,TQ003'),
  ('TSTM02', 'M11_CFM_CODE', 'TP008'),
  ('TSTM02', 'D11_CFM_CODE', 'TQ008');

INSERT INTO ADMMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTP', 4, 'TP004', '客戶代號'),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTP', 5, 'TP005', '備註'),
  ('DEMO', 'DEMO', '20240101', 1, 'TSTTQ', 4, 'TQ004', '品號');

-- The serial numbers of the sales lines of program TSTM02: table TSTTR
-- (the line's keys TR001..TR003, TR004 serial start, TR005 serial end,
-- TR006 quantity) nested under each body line; the ranges of the first
-- document's lines add up to their quantities.
CREATE TABLE TSTTR (
  COMPANY NVARCHAR(20), CREATOR NVARCHAR(10), USR_GROUP NVARCHAR(10), CREATE_DATE NVARCHAR(8),
  MODIFIER NVARCHAR(10), MODI_DATE NVARCHAR(8), FLAG INTEGER DEFAULT 0, CREATE_TIME NVARCHAR(8),
  MODI_TIME NVARCHAR(8), TRANS_TYPE NVARCHAR(4), TRANS_NAME NVARCHAR(20), sync_date NVARCHAR(8),
  sync_time NVARCHAR(12), sync_mark NVARCHAR(1), sync_count INTEGER DEFAULT 0, DataUser NVARCHAR(10),
  DataGroup NVARCHAR(10), KVS_FLOWID NVARCHAR(50), OV_ERPMA001 NVARCHAR(20), OV_ERPMA002 NVARCHAR(40),
  TR001 NVARCHAR(4) NOT NULL, TR002 NVARCHAR(11) NOT NULL, TR003 NVARCHAR(4) NOT NULL,
  TR004 NVARCHAR(20) NOT NULL, TR005 NVARCHAR(20) NOT NULL DEFAULT '', TR006 NUMERIC(16,3) DEFAULT 0,
  PRIMARY KEY (TR001, TR002, TR003, TR004));

INSERT INTO TSTTR (COMPANY, CREATOR, CREATE_DATE, FLAG, TR001, TR002, TR003, TR004, TR005, TR006) VALUES
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '0001', 'SN0001', 'SN0006', 6.0),
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '0001', 'SN0011', 'SN0014', 4.0),
  ('DEMO', 'DEMO', '20240110', 1, 'SD01', '20240100001', '0002', 'SN0101', 'SN0105', 5.0);

INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('TSTM02', 'F11_TABLE', 'TSTTR'),
  ('TSTM02', 'F11_KEY', 'TR001,TR002,TR003,TR004');
