-- The demonstration installation of the application server, after
-- master-schema.sql: run once, as written, when the server creates a new
-- database with the seed files. The company DEMO on database DEMODB, DEMO2
-- on database DEMO2DB (a file of its own beside this one, made when a
-- request first names it, so a window layout can be saved for both
-- companies at once) and TEST on any, the user DEMO, the captions of the
-- programs that bring no seed of their own, system parameters, the messages
-- the windows show, the server's checks that the framework's windows ask,
-- and the rows every program reads. Each demonstration program brings its
-- own rows (modules/demo/*-seed.sql).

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

-- The programs a window names or opens (the drill-through's targets among
-- them); TSTQ01 is the order inquiry that the demo order opens.
INSERT INTO SRV_PROGRAM (PROGRAM_ID, CAPTION_CHT, CAPTION_CHS, CAPTION_ENG, VOUCHER) VALUES
  ('VORI06', '客戶訂單建立作業', '客户订单建立作业', 'Customer Sales Order', '22'),
  ('VORI09', '銷貨退回單建立作業', '销货退回单建立作业', 'Sales Return', '24'),
  ('VORI05', '報價單建立作業', '报价单建立作业', 'Quotation', '21'),
  ('LEMI05', '進口報關單建立作業', '进口报关单建立作业', 'Import Customs Declaration', '35'),
  ('LEMMI05', '進口報關單建立作業', '进口报关单建立作业', 'Import Customs Declaration', '35'),
  ('LEMI07', '進口費用單建立作業', '进口费用单建立作业', 'Import Expense', '36'),
  ('LEMI02', '進口預付款建立作業', '进口预付款建立作业', 'Import Prepayment', '32'),
  ('LEMI03', '預付款變更單建立作業', '预付款变更单建立作业', 'Prepayment Change', '33'),
  ('LEMI04', '裝船發票建立作業', '装船发票建立作业', 'Shipping Invoice', '34'),
  ('WUFB01', '出貨通知單批次產生銷貨單', '出货通知单批次产生销货单', 'Sales Documents from Shipping Notices', ''),
  ('TSTQ01', '訂單查詢示範作業', '订单查询示范作业', 'Order Inquiry Demo', '');

-- SvrData lines for every program ("*"); each program's seed adds its tables.
INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('*', 'DATA_USER_FIELDNAME', 'DataUser'),
  ('*', 'ADVDATACONTROL', 'N'),
  ('*', 'ACTIVEADVDATACONTROL', 'N');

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

-- The currencies.
INSERT INTO CMSMF (COMPANY, CREATOR, CREATE_DATE, FLAG, MF001, MF002, MF003, MF004, MF005, MF006) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'NTD', '新台幣', 2, 0, 3, 0),
  ('DEMO', 'DEMO', '20240101', 1, 'USD', '美元', 4, 2, 4, 2),
  ('DEMO', 'DEMO', '20240101', 1, 'JPY', '日圓', 0, 0, 0, 0);

-- Items and other codes, two of the items and the customer C001 with a
-- document image. The checks INVMB 12 and CMSMV 07 answer the two keys of a
-- code that has an image.
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB200, MB201) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'ITEM-A', '示範品號甲', 'DOC-ITEM-A', 'A01'),
  ('DEMO', 'DEMO', '20240101', 1, 'ITEM-B', '示範品號乙', '', ''),
  ('DEMO', 'DEMO', '20240101', 1, 'ITEM-C', '示範品號丙', 'DOC-ITEM-C', 'A02');

INSERT INTO CMSMV (COMPANY, CREATOR, CREATE_DATE, FLAG, MV001, MV002, MV200, MV201) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'C001', '示範客戶', 'DOC-C001', 'B01');

INSERT OR REPLACE INTO SRV_CHECK VALUES
  ('INVMB', '12', 'C', 'SELECT MB200, MB201 FROM INVMB WHERE MB001 = ?1 AND MB200 <> ''''', 'ROW'),
  ('CMSMV', '07', 'C', 'SELECT MV200, MV201 FROM CMSMV WHERE MV001 = ?1 AND MV200 <> ''''', 'ROW');

-- Bookmarks: the check that finds a user's bookmark of a document, and what
-- the bookmark dialog and its window say.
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

-- The banks' reads and picks both areas ask: CMSMO 02 [bank] its name;
-- NOTMA 01 [bank] the account 2 and the bank's full name 6.
INSERT OR REPLACE INTO SRV_PICK (MAIN_KIND, SUB_KIND, CAPTION, SQL_TEXT) VALUES
  ('CMSMO', '01', '銀行', 'SELECT MO001, MO002 FROM CMSMO ORDER BY MO001'),
  ('NOTMA', '01', '銀行帳號', 'SELECT MA001, MA002, MA003 FROM NOTMA ORDER BY MA001');
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  ('CMSMO', '02', 'C',
   'SELECT MO002
   FROM CMSMO WHERE MO001 = ?1',
   'ROW'),
  ('NOTMA', '01', 'C',
   'SELECT '''', MA002, '''', '''', '''', MA003
   FROM NOTMA WHERE MA001 = ?1',
   'ROW');

-- The message shown when the server refuses to store the layout of the
-- spare header fields that a super user places with the designer of
-- user-defined fields, and the one shown when a new body line's number
-- would outgrow the line-number field.
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '900006', '自定欄位設定值無法存入，所有公司的設定均未變更！'),
  ('E', '900007', '%s 已達欄位長度上限，無法再新增單身資料！');

-- The interface languages of the captions the data dictionary gives.
INSERT INTO LANGUAGE (CHT, CHS, ENG, VIET) VALUES
  ('客戶代號', '客户代号', 'Customer', ''),
  ('備註', '备注', 'Remark', ''),
  ('品號', '品号', 'Item', '');

-- ---- What every area reads ----
-- The parameters a document's rules read: the company's tax rate (a
-- fraction) and its tax computation method ("1" per document, "2" per
-- line), the first month documents may be dated in and whether service
-- contracts are kept ("N"). The notation of quantities (SYS024) and the
-- invoice kind (SYS026), which the framework's windows read too, come with
-- the sales area's seed.
INSERT OR IGNORE INTO SRV_PARAMETER (COMPANY_ID, NAME, VALUE) VALUES
  ('*', 'SYS004', '0.05'),
  ('*', 'SYS006', '1'),
  ('*', 'SYS011', '202401'),
  ('*', 'SYS089', 'N');

-- Exchange rates: USD with incoming ("I") and outgoing ("E") rates that
-- differ and a later incoming rate, so that the date picks the row; JPY
-- from a later date only, so that an earlier date finds none. The local
-- currency NTD has none: it is 1.
INSERT INTO CMSMG (COMPANY, CREATOR, CREATE_DATE, FLAG, MG001, MG002, MG003, MG004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'USD', '20240101', 'I', 30.5),
  ('DEMO', 'DEMO', '20240101', 1, 'USD', '20240101', 'E', 30.8),
  ('DEMO', 'DEMO', '20240101', 1, 'USD', '20240601', 'I', 31.2),
  ('DEMO', 'DEMO', '20240101', 1, 'JPY', '20240301', 'I', 0.21);

-- Factories: 01 the one new documents ship from, 02 another.
INSERT INTO CMSMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '01', '總廠', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, '02', '二廠', 'N');

-- Warehouses: W01 with available-to-sell control counting unconfirmed
-- orders, W02 without, W03 the one a trade flow fixes.
INSERT INTO CMSMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC003, MC004, MC005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'W01', '成品倉', '01', 'Y', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, 'W02', '原料倉', '01', 'N', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'W03', '三角貿易倉', '02', 'N', 'N');

INSERT INTO CMSME (COMPANY, CREATOR, CREATE_DATE, FLAG, ME001, ME002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'D01', '業務部'),
  ('DEMO', 'DEMO', '20240101', 1, 'D02', '外銷部');

INSERT INTO CMSMK (COMPANY, CREATOR, CREATE_DATE, FLAG, MK001, MK002, MK003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'S001', '王業務', 'D01'),
  ('DEMO', 'DEMO', '20240101', 1, 'S002', '李業務', 'D02');

-- Owner groups; the salesperson S002 belongs to G02, S001 to none, so
-- that an order takes its customer's group for S001 and G02 for S002.
INSERT INTO ADMME (COMPANY, CREATOR, CREATE_DATE, FLAG, ME001, ME002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'G01', '內銷群組'),
  ('DEMO', 'DEMO', '20240101', 1, 'G02', '外銷群組');
INSERT INTO ADMMF (COMPANY, CREATOR, CREATE_DATE, FLAG, MF001, MF002, MF004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'S002', '李業務', 'G02');
INSERT INTO CMSPB (COMPANY, CREATOR, CREATE_DATE, FLAG, PB001, PB002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'VORI06', 'Y');

-- Payment terms: P01 of both sides (the sales one is meant), P02 of sales.
INSERT INTO CMSNA (COMPANY, CREATOR, CREATE_DATE, FLAG, NA001, NA002, NA003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '1', 'P01', '採購月結30天'),
  ('DEMO', 'DEMO', '20240101', 1, '2', 'P01', '月結30天'),
  ('DEMO', 'DEMO', '20240101', 1, '2', 'P02', '貨到付款');

-- Document types of sales orders: 2201 numbered by the server, 2202
-- numbered by hand, confirmed and printed after a save, with prices that
-- include tax and a warning for an item not on sale; 2203 a foreign order;
-- 2701 a multi-party trade order; 2401 is no order (a sales return).
INSERT INTO CMSMQ (COMPANY, CREATOR, CREATE_DATE, FLAG, MQ001, MQ002, MQ003, MQ004, MQ010, MQ011, MQ024, MQ040,
                   MQ043, MQ044, MQ069, MQ070) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '2201', '一般訂單', '22', '1', 'N', 'N', '1', 'N', 'N', 'Y', 'N', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, '2202', '手動編號訂單', '22', '4', 'Y', 'Y', '1', 'Y', 'Y', 'N', 'N', 'Y'),
  ('DEMO', 'DEMO', '20240101', 1, '2203', '外銷訂單', '22', '1', 'N', 'N', '1', 'N', 'N', 'N', 'Y', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, '2701', '三角貿易訂單', '27', '1', 'N', 'N', '1', 'N', 'N', 'N', 'N', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, '2401', '銷貨退回', '24', '1', 'N', 'N', '1', 'N', 'N', 'N', 'N', 'N');

-- Projects: PJ01 for any customer, PJ02 for C002 only, PJ09 closed.
INSERT INTO PCSMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'PJ01', '示範專案', '', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'PJ02', '外銷專案', 'C002', 'N'),
  ('DEMO', 'DEMO', '20240101', 1, 'PJ09', '結案專案', '', 'Y');

-- Items an order line reaches every rule with (prices of one stock unit in
-- NTD, without tax):
--   A001 stock unit PCS, sold in BOX (12 PCS), packed in CTN (120 PCS) as
--        packing method P01, default warehouse W01;
--   A002 stock unit BOX with the small unit PCS (12 to a BOX), picked in BOX
--        and PCS;
--   A003 a fixed-weight item in KG, packed in CTN of 20 KG, from W02;
--   A004 price-controlled (not below 80 % of the customer price), batch
--        managed, sold with a shelf life of 180 days;
--   A005 tax-exempt, its name and description fixed;
--   A006 no longer sold from 2024-01-01;
--   A007 with a picking large unit and no small one;
--   A008 a fixed-weight item without a package unit.
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB005, MB017, MB019, MB022,
                   MB023, MB030, MB031, MB047, MB049, MB050, MB090, MB091, MB156, MB157, MB158, MB160, MB161,
                   MB162, MB163) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A001', '標準品', '10x10', 'PCS', '', 'W01', 'Y', 'N', 'Y', '', '', 10, 'N', 0,
   'CTN', 'N', 'BOX', '', '', 'N', 0, '1', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'A002', '大小單位品', '', 'BOX', 'PCS', 'W01', 'Y', 'N', 'Y', '', '', 120, 'N', 0,
   '', 'N', '', 'BOX', 'PCS', 'N', 0, '1', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'A003', '定重品', '', 'KG', '', 'W02', 'Y', 'N', 'Y', '', '', 30, 'N', 0, 'CTN',
   'Y', '', '', '', 'N', 0, '1', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'A004', '管價品', '', 'PCS', '', 'W01', 'Y', 'Y', 'Y', '', '', 30, 'Y', 0.2, '',
   'N', '', '', '', 'Y', 180, '1', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'A005', '免稅品', '', 'PCS', '', 'W01', 'N', 'N', 'Y', '', '', 50, 'N', 0, '',
   'N', '', '', '', 'N', 0, '1', '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'A006', '停售品', '', 'PCS', '', 'W01', 'Y', 'N', 'Y', '', '20240101', 10, 'N',
   0, '', 'N', '', '', '', 'N', 0, '1', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'A007', '揀貨單位不全品', '', 'PCS', '', 'W01', 'Y', 'N', 'Y', '', '', 10, 'N',
   0, '', 'N', '', 'BOX', '', 'N', 0, '1', '1'),
  ('DEMO', 'DEMO', '20240101', 1, 'A008', '無包裝定重品', '', 'KG', '', 'W02', 'Y', 'N', 'Y', '', '', 30, 'N', 0,
   '', 'Y', '', '', '', 'N', 0, '1', '1');

INSERT INTO INVMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A001', 'BOX', 1, 12),
  ('DEMO', 'DEMO', '20240101', 1, 'A001', 'CTN', 1, 120),
  ('DEMO', 'DEMO', '20240101', 1, 'A002', 'PCS', 12, 1),
  ('DEMO', 'DEMO', '20240101', 1, 'A003', 'CTN', 1, 20),
  ('DEMO', 'DEMO', '20240101', 1, 'A007', 'BOX', 1, 10);

INSERT INTO INVMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC007) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A001', 'W01', 500),
  ('DEMO', 'DEMO', '20240101', 1, 'A002', 'W01', 20);

-- ==== What order lines and export data reach beyond the items above ====

-- Items weighed and packed without a packing method (units per package,
-- net and gross package weight, volume in cubic feet, package size in cm,
-- weight of one unit):
--   A009 10 PCS to a CTN of 4.5 kg net and 5 kg gross, 2 cubic feet,
--        40 x 30 x 20 cm, a piece weighing 450 g; sold to C001 with a gift
--        rule and under the item promotion PM04, kept in W04;
--   A010 whose package weighs more net than gross, which no line can weigh.
-- A011 is a configurable item: its bill takes the option items A012 ("F")
-- and A013 ("O") and the standard part A014; A012 is built of the parts
-- A014 and A015, A013 (a bill for a batch of 0) of A015. A016 and A017 are
-- sold together as the combination set PM05 and count toward the
-- full-amount promotion PM06.
INSERT INTO INVMB (COMPANY, CREATOR, CREATE_DATE, FLAG, MB001, MB002, MB003, MB004, MB017, MB025, MB047, MB090,
                   MB071, MB072, MB073, MB074, MB075, MB076, MB077, MB078, MB079) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A009', '秤重品', '', 'PCS', 'W04', 'P', 20, 'CTN', 10, 4.5, 5, 2, 40, 30, 20,
   450, 'g'),
  ('DEMO', 'DEMO', '20240101', 1, 'A010', '淨重有誤品', '', 'PCS', 'W01', 'P', 20, 'CTN', 10, 6, 5, 2, 0, 0, 0, 0,
   ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A011', '選配品', '', 'PCS', 'W01', 'M', 500, '', 0, 0, 0, 0, 0, 0, 0, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A012', '選配特徵', '規格甲', 'PCS', 'W01', 'F', 0, '', 0, 0, 0, 0, 0, 0, 0, 0,
   ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A013', '選配選項', '規格乙', 'PCS', 'W01', 'O', 0, '', 0, 0, 0, 0, 0, 0, 0, 0,
   ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A014', '零件甲', '10mm', 'PCS', 'W02', 'P', 5, '', 0, 0, 0, 0, 0, 0, 0, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A015', '零件乙', '20mm', 'PCS', 'W02', 'P', 8, '', 0, 0, 0, 0, 0, 0, 0, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A016', '組合品甲', '', 'PCS', 'W01', 'P', 100, '', 0, 0, 0, 0, 0, 0, 0, 0, ''),
  ('DEMO', 'DEMO', '20240101', 1, 'A017', '組合品乙', '', 'PCS', 'W01', 'P', 60, '', 0, 0, 0, 0, 0, 0, 0, 0, '');
INSERT INTO INVMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A009', 'CTN', 1, 10),
  ('DEMO', 'DEMO', '20240101', 1, 'A010', 'CTN', 1, 10);

-- Bills: A011 for one piece, A012 for a batch of 2, A013 for a batch of 0
-- (its parts' quantities cannot be worked out: they come to 0). A012 takes
-- 3 A014 per piece with 10 % scrap in process 0010, issued 2 days ahead,
-- and 1 A015 per 2 pieces.
INSERT INTO BOMMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC004) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A011', 1),
  ('DEMO', 'DEMO', '20240101', 1, 'A012', 2),
  ('DEMO', 'DEMO', '20240101', 1, 'A013', 0);
INSERT INTO BOMMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD006, MD007, MD008, MD009, MD010,
                   MD011, MD014) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A011', '0001', 'A012', 2, 1, 0, '', '', 0, 'F'),
  ('DEMO', 'DEMO', '20240101', 1, 'A011', '0002', 'A013', 1, 1, 0, '', '', 0, 'O'),
  ('DEMO', 'DEMO', '20240101', 1, 'A011', '0003', 'A014', 1, 1, 0, '', '', 0, 'S'),
  ('DEMO', 'DEMO', '20240101', 1, 'A012', '0001', 'A014', 3, 1, 0.1, '0010', '1', 2, 'S'),
  ('DEMO', 'DEMO', '20240101', 1, 'A012', '0002', 'A015', 1, 2, 0, '0020', '2', 0, 'S'),
  ('DEMO', 'DEMO', '20240101', 1, 'A013', '0001', 'A015', 1, 1, 0, '0010', '1', 0, 'S');

-- Process codes.
INSERT INTO CMSMW (COMPANY, CREATOR, CREATE_DATE, FLAG, MW001, MW002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, '0010', '組裝'),
  ('DEMO', 'DEMO', '20240101', 1, '0020', '包裝');

-- W04 controls its available-to-sell quantity without counting unconfirmed
-- orders (W01 counts them). Stock for the available-quantity check: A009
-- has 10 in W04, A001 is short in W04 (-3).
INSERT INTO CMSMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC003, MC004, MC005) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'W04', '門市倉', '01', 'Y', 'N');
INSERT INTO INVMC (COMPANY, CREATOR, CREATE_DATE, FLAG, MC001, MC002, MC007) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'A009', 'W04', 10),
  ('DEMO', 'DEMO', '20240101', 1, 'A001', 'W04', -3);

-- Suppliers an export order names: a customs broker, an inspection
-- company and the transport companies its customers use.
INSERT INTO PURMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'B01', '報關行'),
  ('DEMO', 'DEMO', '20240101', 1, 'I01', '公證公司'),
  ('DEMO', 'DEMO', '20240101', 1, 'T01', '陸運公司'),
  ('DEMO', 'DEMO', '20240101', 1, 'T02', '海運公司');

-- A correspondent bank, and the account a negotiating bank holds.
INSERT INTO CMSMO (COMPANY, CREATOR, CREATE_DATE, FLAG, MO001, MO002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'BK01', '台灣銀行');
INSERT INTO NOTMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002, MA003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'NB01', '012-345678-9', '臺灣銀行營業部');

-- Trade terms, and ports served by sea and by air.
INSERT INTO CMSNX (COMPANY, CREATOR, CREATE_DATE, FLAG, NX001, NX002) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'FOB', '船上交貨'),
  ('DEMO', 'DEMO', '20240101', 1, 'CIF', '運保費在內');
INSERT INTO CMSNW (COMPANY, CREATOR, CREATE_DATE, FLAG, NW001, NW002, NW003) VALUES
  ('DEMO', 'DEMO', '20240101', 1, 'TWKHH', '高雄港', '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'USLAX', 'LOS ANGELES', '2'),
  ('DEMO', 'DEMO', '20240101', 1, 'TWTPE', '桃園機場', '3');
