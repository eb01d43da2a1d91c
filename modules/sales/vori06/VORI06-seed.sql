-- Program VORI06, the customer sales order: its rights, tables, keys,
-- confirm-code fields (which the transaction manager reads) and the views
-- its rows are read through, with the look-up fields of the data module
-- (VORI06-views.sql; the instalments have none).

INSERT INTO SRV_USER_PROGRAM (USER_ID, PROGRAM_ID, POWER_DATA) VALUES
  ('DEMO', 'VORI06', 'VORI06,Y,N,YYYYYYYYYYY,YYYYYYY,YYYYYYY,P');

INSERT INTO SRV_PROGRAM_SETTING (PROGRAM_ID, NAME, VALUE) VALUES
  ('VORI06', 'M11_TABLE', 'COPTC'),
  ('VORI06', 'M11_KEY', 'TC001,TC002'),
  ('VORI06', 'D11_TABLE', 'COPTD'),
  ('VORI06', 'D11_KEY', 'TD001,TD002,TD003'),
  ('VORI06', 'M11_CFM_CODE', 'TC027'),
  ('VORI06', 'D11_CFM_CODE', 'TD021'),
  ('VORI06', 'F11_TABLE', 'COPTM'),
  ('VORI06', 'F11_KEY', 'TM001,TM002,TM003,TM004,TM006'),
  ('VORI06', 'H11_TABLE', 'COPUC'),
  ('VORI06', 'H11_KEY', 'UC001,UC002,UC003'),
  ('VORI06', 'M11_VIEW', 'VORI06_COPTC'),
  ('VORI06', 'D11_VIEW', 'VORI06_COPTD'),
  ('VORI06', 'F11_VIEW', 'VORI06_COPTM');

-- ---- Record operations and the commands to other programs ----
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '102848', '%s，不可刪除！'),
  ('E', '100430', '此訂單單身無多角貿易採購單價資料！%s'),
  ('E', '100583', '訂單已有後續資料，不可拋轉還原！%s'),
  ('E', '101694', '%s 無多期款資料！'),
  ('E', '103161', '此訂單不可產生借貨單！%s'),
  ('E', '900321', '訂單 %s 已異動，但其來源單據或佣金資料未能更新：%s'),
  ('E', '900322', '訂單 %s 重新拋轉EBO失敗：%s'),
  ('E', '900323', '訂單 %s 無法檢查可否產生借貨單：%s');

-- The checks of the order window's commands. COPTC 03 answers the order's
-- transfer status at 1 (a multi-party order's purchase prices are kept
-- while it is "N" or "n"), its keys after it.
INSERT OR REPLACE INTO SRV_CHECK (MAIN_KIND, SUB_KIND, CHECK_KIND, SQL_TEXT, SHAPE) VALUES
  -- COPTC 03 [type, number]: the order, when it exists: its transfer status, type and number
  ('COPTC', '03', 'C',
   'SELECT TC050, TC001, TC002
   FROM COPTC WHERE TC001 = ?1 AND TC002 = ?2',
   'ROW'),
  -- COPTC 09 [type, number]: at 1 the first line already delivered, which a reversal would orphan
  ('COPTC', '09', 'C',
   'SELECT TD003
   FROM COPTD WHERE TD001 = ?1 AND TD002 = ?2 AND TD009 > 0 ORDER BY TD003 LIMIT 1',
   'ROW'),
  -- COPTC 32 [type, number, "Y"]: a confirmed order of multi-period payment
  ('COPTC', '32', 'C',
   'SELECT TC001, TC002
   FROM COPTC WHERE TC001 = ?1 AND TC002 = ?2 AND TC153 = ?3 AND TC027 = ''Y''',
   'ROW'),
  -- COPTC 43 [type, number]: a confirmed order with an open line, for which loan documents are made
  ('COPTC', '43', 'C',
   'SELECT c.TC001, c.TC002
   FROM COPTC c WHERE c.TC001 = ?1 AND c.TC002 = ?2 AND c.TC027 = ''Y''
   AND EXISTS (SELECT 1 FROM COPTD d WHERE d.TD001 = c.TC001 AND d.TD002 = c.TC002 AND d.TD016 = ''N'')',
   'ROW'),
  -- COPTE 01 [type, number]: at 1 the order's latest changed version
  ('COPTE', '01', 'C',
   'SELECT TE003
   FROM COPTE WHERE TE001 = ?1 AND TE002 = ?2 ORDER BY TE003 DESC LIMIT 1',
   'ROW');

-- ---- Pick and F3 windows of the order ----
-- 900325, the project's own code (runtime/MessageCodes.h): the lines the
-- customer's pricing filled (F3 on the item) whose price the server could
-- not give, each left at the price 0.
INSERT OR IGNORE INTO SRV_MESSAGE (KIND, CODE, TEXT) VALUES
  ('E', '900325', '訂單項次 %s 的單價無法取得，已設為 0，請確認單價！');
