#!/usr/bin/env bash
# Builds the optimised tree and runs the main job: the host-shell stand-in
# first loads vori06c.so, the customer sales order, drives its controller
# through the protocol against the embedded SQLite application server, and
# enters an order as a person does: the query, a new order's document type,
# date and customer (its currency, rate, tax kind and payment terms follow),
# two lines typed into the body grid (each item brings its name, unit and
# warehouse, each quantity the server's price and the amount; the order's
# amount and tax follow), the save under the server's number and the
# confirm. A second order links its first line to a quotation line, takes
# a gift quantity and a stock shortage on lines of an item whose warehouse
# manages its available quantity, a port and the save. A third order's
# confirm meets the customer's credit warning, answered OK; the confirm is
# cancelled and the order made void. A fourth order picks its item (F2),
# shows its stock (F3), is refused by the save's whole-document check,
# mended and saved, and starts the stock inquiry. Further orders are filled
# from a quotation, from a kit's bill of materials, with a configurable
# line's option detail and deposit instalments, with a combination set, and
# with a full-amount gift the save offers; the last is copied into a new
# order. Then it loads vori09c.so, the sales return, whose returns are
# typed, filled from deliveries, saved with their allowances and refused
# beyond what a delivery line holds, and vori05c.so, the quotation: one
# typed, saved, confirmed and accepted by the customer, whose prices the
# acceptance writes into the customer's price tables (printed from the
# database), and lemi05c.so, the import customs declaration: one whose
# lines come from a shipping invoice, a duty rate changed, saved through
# the save's rebalancing and confirmed (printed from the database), which
# the variant lemmi05c.so then shows with its discount columns, and
# lemi07c.so, the import expense document: three declaration lines and two
# expense invoices, saved with the expenses spread over the lines and
# confirmed (printed from the database), which the variant lemmi07c.so then
# shows, and lemi04c.so, the shipping invoice: two lines of a purchase
# order proposing what is still open of them, saved, the batch program that
# passes the delivery dates on started after the save, lemi02c.so, the
# import prepayment: a D/P prepayment of two order lines whose save takes
# its amount from the lines and spreads the self-financed amount, confirmed
# and shown by the T/T variant lemmi02c.so, and lemi03c.so, the prepayment
# change: a change of that prepayment's amount, loaded with the
# prepayment's values as its values before the change, saved as version
# 0001 and confirmed. Then it loads the
# demonstration library tstm01c.so (an order maintenance window of the
# framework) and does a person's steps inside the window: browse, add a
# record, save it, query again and go to it. Then it loads tstm02c.so (a
# header/body sales document) and types a new document into it: its
# header, three lines in the body grid, a serial range in the docked serial
# window's grid, and the save; a document typed with a stored
# number is saved alone under the server's new number and shown, its
# read-only line amount refuses typing and it is deleted; last, a
# user-defined header field of the order window is placed with the
# installation's field designer. What a person sees of the window is
# printed after each step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh sqlite3
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target erp-host vori06c vori09c vori05c lemi05c lemmi05c lemi07c lemmi07c lemi04c lemi03c lemi02c lemmi02c \
  tstm01c tstm02c udfdesigner_lib
order="build/release/libraries/vori06c/vori06c.so"
returns="build/release/libraries/vori09c/vori09c.so"
quotes="build/release/libraries/vori05c/vori05c.so"
declaration="build/release/libraries/lemi05c/lemi05c.so"
variant="build/release/libraries/lemmi05c/lemmi05c.so"
expense="build/release/libraries/lemi07c/lemi07c.so"
expense_variant="build/release/libraries/lemmi07c/lemmi07c.so"
shipping="build/release/libraries/lemi04c/lemi04c.so"
change="build/release/libraries/lemi03c/lemi03c.so"
prepayment="build/release/libraries/lemi02c/lemi02c.so"
prepayment_variant="build/release/libraries/lemmi02c/lemmi02c.so"
lib="build/release/libraries/tstm01c/tstm01c.so"
doc="build/release/libraries/tstm02c/tstm02c.so"

# A private client installation: its configuration names the application
# server on this machine; the database starts afresh on every run, filled
# from the installation's and the demonstration's seed files, in order.
inst="$PWD/build/release/demo"
rm -rf "$inst"
mkdir -p "$inst/client/System"
# The installation's user-defined field designer, loaded by the windows
# from the installation folder.
cp build/release/host/udfdesigner/System/Marlowen.so "$inst/client/System/"
printf '{"HKEY_LOCAL_MACHINE": {"Software\\\\QXR\\\\Stavor": {"ClientPath": "%s/client/"}}}\n' "$inst" \
  >"$inst/registry.json"
cat >"$inst/client/StavorC.ini" <<'INI'
[Client Components]
LangType=CHT
[CodePage]
UICodePage=950
DBCodePage=950
[Server Information]
ComputerName=127.0.0.1
INI
export ERP_REGISTRY_FILE="$inst/registry.json"

if [ "$#" -gt 0 ]; then
  echo "== host stand-in driving $lib $*"
  exec build/release/host/erp-host "$lib" "$@"
fi

# Each library lists the seed files its database is made from beside
# itself; the sessions share one database, made from the lists in order.
seeds=()
declare -A seen=()
while read -r f; do
  [ -n "$f" ] && [ -z "${seen[$f]:-}" ] || continue
  seen[$f]=1
  seeds+=(--seed "$f")
done < <(cat "${order%.so}.seeds" "${returns%.so}.seeds" "${quotes%.so}.seeds" "${declaration%.so}.seeds" \
  "${expense%.so}.seeds" "${shipping%.so}.seeds" "${change%.so}.seeds" "${prepayment%.so}.seeds" "${lib%.so}.seeds" "${doc%.so}.seeds")
seeds+=(--seed scripts/demo-settings.sql --seed scripts/demo-einvoice.sql)
common=(--user DEMO --buttons 255 --db-file "$inst/AppServer.db" "${seeds[@]}")
# Each session writes a picture of its window after each step (Qt's
# offscreen platform, no display needed) into a folder of its own; the run
# names every file it writes.
shots="$PWD/build/release/screenshots"
rm -rf "$shots"
echo "== screenshots of each session's window go to $shots"

# The customer sales order as a person enters it: the query through the
# dialog; a new order of type 2201, which the server numbers, dated
# 2024/03/20 in the user's date format, for the customer C001; into the
# body grid (entering the empty grid starts the first line, two Rights lead
# past the line number to the item, five Tabs on to the quantity); A001 in
# its sales unit at the customer's own price, which lies under the standard
# price: the line's post says so and the person goes on; Down appends the
# next line, five Lefts go back to its item, A004, which its warehouse
# cannot cover: leaving the grid posts the line, which says so, and the
# person goes on; the single save keeps the order shown under the server's
# number; the confirm takes the proposed date and confirms the order and
# its lines.
tabs=()
lefts=()
for _ in 1 2 3 4 5; do
  tabs+=(--step "key Tab")
  lefts+=(--step "key Left")
done
sales=(--function 10 --condition "All" --step "click btnQuery" --step "click BBOK"
  --step "click btnAdd" --step "type edTC001=2201" --step "type edTC039=2024/03/20" --step "type edTC004=C001"
  --step "focus gdBody1" --step "key Right" --step "key Right"
  --step "type gdBody1=A001" "${tabs[@]}" --step "type gdBody1=2" --step "answer Ok" --step "key Down" "${lefts[@]}"
  --step "type gdBody1=A004" "${tabs[@]}" --step "type gdBody1=4" --step "answer Ok" --step "focus edTC012"
  --step "click btnSave2" --step "click btnConfirm" --step "click btnOK")
echo "== host stand-in driving $order ${common[*]} ${sales[*]}"
build/release/host/erp-host "$order" "${common[@]}" --screenshots "$shots/order" "${sales[@]}"

# Onto the named session's steps, one key pressed the given number of times.
press() {
  local -n session=$1
  local i
  for ((i = 0; i < $3; i++)); do
    session+=(--step "key $2")
  done
}
# A second order of C001 as a person enters it: a new order of type 2201
# dated 2024/03/20; in the body grid the first line is linked to line 0001
# of quotation 2101-Q0001 by typing the source type, number and line into
# their columns (entering the empty grid and 31 Rights reach the source
# type, a Right each the number and the line): the line fills from it with
# the item, quantity, price and packing, and its post says the price lies
# under the standard price. Down appends the next line, 31 Lefts go back to
# its item: 10 of A009, kept in W04, whose available quantity is 10; the
# customer's gift rule and the item's promotion give 2 as a gift, so the
# post, after the price's warning, finds the warehouse short and asks, and
# the person goes on. A further line of 5 A009 is asked about again when
# Up posts it, and each line of A009 shows its share of the shortage (the
# first line short what is missing, the later one all it holds open); the
# line of 10 is deleted with Ctrl+Delete and confirmed. On the first
# foreign-order page a port code typed and left with Tab brings
# the port's name, whose edit locks; back on the first page, the single
# save keeps the order shown under the server's number, its amount and tax
# over the three lines.
order2=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTC001=2201" --step "type edTC039=2024/03/20" --step "type edTC004=C001"
  --step "focus gdBody1")
press order2 Right 31
order2+=(--step "type gdBody1=2101" --step "key Right" --step "type gdBody1=Q0001" --step "key Right"
  --step "type gdBody1=0001" --step "answer Ok" --step "key Down")
press order2 Left 31
order2+=(--step "type gdBody1=A009" "${tabs[@]}" --step "type gdBody1=10" --step "answer Ok" --step "answer Ok"
  --step "key Down" "${lefts[@]}"
  --step "type gdBody1=A009" "${tabs[@]}" --step "type gdBody1=5" --step "answer Ok" --step "answer Ok"
  --step "key Up")
# The person then deletes the line of 10 A009 with Ctrl+Delete and
# confirms: the later line of A009 is covered again.
order2+=(--step "answer Ok" --step "key ctrl+Delete")
order2+=(--step "select pgHead=4" --step "type edTC150=TWKHH" --step "key Tab"
  --step "select pgHead=0" --step "click btnSave2")
echo "== host stand-in driving $order ${common[*]} ${order2[*]}"
build/release/host/erp-host "$order" "${common[@]}" --screenshots "$shots/order2" "${order2[@]}"
# A third order, of C005, whose credit is controlled: 500 BOX of A001
# (leaving the grid posts the line, which finds W01 short and asks; the
# person goes on), saved; 80 % of its amount and tax lie over the
# customer's credit balance, so the confirm warns with the amount and the
# balance, the person goes on and the order is confirmed. The confirm is
# cancelled again and the order made void, which the person is asked for
# first.
order3=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTC001=2201" --step "type edTC039=2024/03/20" --step "type edTC004=C005"
  --step "focus gdBody1" --step "key Right" --step "key Right"
  --step "type gdBody1=A001" "${tabs[@]}" --step "type gdBody1=500" --step "focus edTC012"
  --step "click btnSave2" --step "answer Ok" --step "click btnConfirm" --step "click btnOK"
  --step "click btnUnConfirm" --step "answer Ok" --step "click btnInvalid")
echo "== host stand-in driving $order ${common[*]} ${order3[*]}"
build/release/host/erp-host "$order" "${common[@]}" --screenshots "$shots/order3" "${order3[@]}"
# A fourth order of C001: on the new line F2 opens the item's pick window,
# where the person picks the first item offered (A001); five Tabs on, the
# quantity 3, and F3 there shows the item's stock in its warehouse, closed
# with OK; leaving the grid posts the line (its price lies under the
# standard price, and the person goes on). The deposit in instalments
# switched on without an instalment refuses the first save with its coded
# message; switched off again, the single save keeps the order under the
# server's number, after the whole-document check. The stock inquiry
# command then starts its program, as the shell records the start.
order4=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTC001=2201" --step "type edTC039=2024/03/20" --step "type edTC004=C001"
  --step "focus gdBody1" --step "key Right" --step "key Right"
  --step "pick 1" --step "key F2" "${tabs[@]}" --step "type gdBody1=3" --step "key F3" --step "click btnOK"
  --step "answer Ok" --step "focus edTC012" --step "click chkTC070" --step "click btnSave2" --step "click chkTC070"
  --step "click btnSave2" --step "click btnCall_YEFQ01")
echo "== host stand-in driving $order ${common[*]} ${order4[*]}"
build/release/host/erp-host "$order" "${common[@]}" --screenshots "$shots/order4" "${order4[@]}"
# The order filled from a quotation: a new order of type 2202, numbered by
# hand, dated 2025/03/20; the copy command's dialog takes the quotation type
# 2101 and, through F2 on the number, the second quotation offered (Q0003):
# its four lines come over linked to it, the line posts warn of prices
# under the standard price and the copy's end names the lines not on sale;
# the save keeps the order.
quote=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTC001=2202" --step "type edTC002=CP0001" --step "type edTC039=2025/03/20"
  --step "click btnCopy" --step "type ed001=2101" --step "pick 2" --step "key F2" --step "click btnOK"
  --step "click btnSave2")
echo "== host stand-in driving $order ${common[*]} ${quote[*]}"
build/release/host/erp-host "$order" "${common[@]}" --screenshots "$shots/quote" "${quote[@]}"
# An item expanded into its components: on a new order's first line F4
# opens the BOM dialog, which takes the kit K100, two of them, the date and
# the delivery date; its components become lines (the first two rows of
# A003 one line, the sub-assembly's parts below), the one no longer sold
# named once; the save keeps the order.
bom=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTC001=2201" --step "type edTC039=2024/03/20" --step "type edTC004=C001"
  --step "focus gdBody1" --step "key Right" --step "key Right" --step "key F4"
  --step "type ed01=K100" --step "type ed02=2" --step "type edDate03=2024/03/20" --step "type edDate08=2024/03/25"
  --step "click btnOK" --step "focus edTC012" --step "click btnSave2")
echo "== host stand-in driving $order ${common[*]} ${bom[*]}"
build/release/host/erp-host "$order" "${common[@]}" --screenshots "$shots/bom" "${bom[@]}"
# A configurable line and deposit instalments: 10 of A011, whose option
# detail, opened in its docked window, fills once with its feature's
# default part; F3 on a row of the option A013 opens the option list, whose
# ticked part OK adds; then two instalments of 30 % and 70 % typed into the
# deposit window, whose amounts follow the ratios; the deposit switch on,
# the save keeps the order with its option rows and instalments.
options=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTC001=2201" --step "type edTC039=2024/03/20" --step "type edTC004=C001"
  --step "focus gdBody1" --step "key Right" --step "key Right" --step "type gdBody1=A011" "${tabs[@]}"
  --step "type gdBody1=10"
  --step "pin frmVori06FFDockPanel" --step "answer Ok" --step "focus frmVori06FF.DBGrid"
  --step "click frmVori06FF.btnRedact_Dock" --step "focus frmVori06FF.DBGrid" --step "key Down"
  --step "type frmVori06FF.DBGrid=A013" --step "key Tab" --step "key Tab" --step "key Tab" --step "key Tab"
  --step "key F3" --step "click BitBtn1" --step "click frmVori06FF.btnSave_Dock"
  --step "pin frmVORI06HFDockPanel" --step "click frmVORI06HF.btnRedact_Dock" --step "focus frmVORI06HF.DBGrid"
  --step "key Left" --step "key Right" --step "type frmVORI06HF.DBGrid=30" --step "key Down" --step "key Left"
  --step "key Right" --step "type frmVORI06HF.DBGrid=70" --step "click frmVORI06HF.btnSave_Dock"
  --step "check chkTC070=1" --step "click btnSave2")
echo "== host stand-in driving $order ${common[*]} ${options[*]}"
build/release/host/erp-host "$order" "${common[@]}" --screenshots "$shots/options" "${options[@]}"
# A combination set: A016 typed on a line picks the set PM05 of its
# promotions, the dialog takes two sets and enters them as lines of one
# group; Alt+1 on the line opens the set again for three sets; the save
# keeps the order with its group and promotion fields.
promo=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTC001=2201" --step "type edTC039=2025/01/10" --step "type edTC004=C001"
  --step "focus gdBody1" --step "key Right" --step "key Right"
  --step "pick 1" --step "type gdBody1=A016"
  --step "type ed06=2" --step "focus ed07" --step "click btnOK"
  --step "focus gdBody1" --step "pick 1" --step "key alt+1"
  --step "type ed06=3" --step "focus FDBGRID" --step "click btnOK"
  --step "focus edTC012" --step "click btnSave2")
echo "== host stand-in driving $order ${common[*]} ${promo[*]}"
build/release/host/erp-host "$order" "${common[@]}" --screenshots "$shots/promo" "${promo[@]}"
# Full-amount gifts offered by the save: an order of June 2025, whose
# campaign computes them (a new order takes the campaign of its first date,
# so the stored order is edited), with 5 BOX of A001; the save's check opens
# the promotion dialog on the promotions the order reaches, the person goes
# on to their gifts and takes them, and the order is saved with the gift
# line. Then the saved order is copied into a new one through the copy
# wizard, which takes the shown order as its source and a new number of its
# type; its save finds the gift's item short (the person goes on) and asks
# whether the gifts are to be chosen anew: the person keeps them, and the
# copy is saved.
gift=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTC001=2201" --step "type edTC039=2025/06/16" --step "type edTC004=C001"
  --step "focus gdBody1" --step "key Right" --step "key Right" --step "type gdBody1=A001" "${tabs[@]}"
  --step "type gdBody1=5" --step "answer Ok" --step "focus edTC012" --step "click btnSave2"
  --step "click btnEdit" --step "click btnOK" --step "click btnNext" --step "click btnOK"
  --step "click btnSelfCopy" --step "click BBOK" --step "click BBOK" --step "focus edTC012" --step "answer Ok"
  --step "answer Cancel" --step "click btnSave2")
echo "== host stand-in driving $order ${common[*]} ${gift[*]}"
build/release/host/erp-host "$order" "${common[@]}" --screenshots "$shots/gift" "${gift[@]}"
# The sales return as a person enters it: a new return of type 2401, which
# the server numbers, dated 2024/03/20, for the customer C001 (currency,
# rate, tax kind and the invoice data follow); in the body grid three
# Rights lead past the line number and the line type to the item: A001,
# which brings its name, sales unit, warehouse and price, then three Tabs on
# to the returned quantity, 2, which gives the amount, the tax and the
# totals; Down appends the next line, and fifteen Rights from its quantity
# reach the delivery's keys: delivery 2301-20240310001, line 0001, which
# brings its item, unit, price, discount, order line and invoice and
# proposes what is still returnable of it (6 of the 10 delivered: another
# return took 4); the single save keeps the return under the server's
# number; the query shows the return again with its amount and tax.
ret=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTI001=2401" --step "type edTI034=2024/03/20" --step "type edTI004=C001"
  --step "focus gdBody1" --step "key Right" --step "key Right" --step "key Right"
  --step "type gdBody1=A001" --step "key Tab" --step "key Tab" --step "key Tab" --step "type gdBody1=2"
  --step "key Down")
press ret Right 15
ret+=(--step "type gdBody1=2301" --step "key Right" --step "type gdBody1=20240310001" --step "key Right"
  --step "type gdBody1=0001" --step "focus edTI034" --step "click btnSave2"
  --step "click btnQuery" --step "click BBOK")
echo "== host stand-in driving $returns ${common[*]} ${ret[*]}"
build/release/host/erp-host "$returns" "${common[@]}" --screenshots "$shots/return" "${ret[@]}"
# A return filled from a delivery in one command: a new return of type
# 2401 (its number follows the date; the server keeps it at the save),
# dated 2024/03/25, for C001; 複製前置單據 (btnCopy) asks for the delivery, 2301-20240320001, and takes over its header and a line
# for each delivery line with what is still returnable of it (3 of A001,
# 2 of the lot L2403 of DL01), their invoice EF11223344 and, as the person
# agrees, A001's serials SN0001 to SN0003; the single save keeps it, the
# confirm confirms it and its lines, and 發票資料修改 (btnReConfirm) changes
# the confirmed return's invoice data: the customer's full name and the
# declaration month, saved at once.
copy=(--function 10 --condition "All" --syslist "COP,PSM"
  --step "click btnAdd" --step "type edTI001=2401" --step "type edTI034=2024/03/25" --step "type edTI004=C001"
  --step "click btnCopy" --step "type ed001=2301" --step "type ed002=20240320001" --step "answer Ok" --step "click btnOK" --step "click btnSave2" --step "click btnConfirm" --step "click btnOK"
  --step "click btnReConfirm" --step "type edTI021=台北示範客戶(退貨)" --step "type edTI033=2024/03"
  --step "click btnOK")
echo "== host stand-in driving $returns ${common[*]} ${copy[*]}"
build/release/host/erp-host "$returns" "${common[@]}" --screenshots "$shots/copy" "${copy[@]}"
# With the e-invoice system in use: a new return of 2401 dated 2024/03/27
# for C001 filled from the e-invoiced delivery 2301-20240326001 (its line
# of 5 PCS of A001 and, as the person agrees, its serials SN0101 to
# SN0105); the seller issues the allowance (賣方開立折讓單 ticked); the
# save's whole-return check passes, the save makes the
# return's allowance detail and its commission rows, the confirm confirms
# it, and 發票明細維護 (btnInvalidDetail) opens the detail's maintenance
# program on the return, which the shell records. The rows made are
# printed from the database.
allowance=(--function 10 --condition "All" --syslist "COP,PSM,EIN"
  --step "click btnAdd" --step "type edTI001=2401" --step "type edTI034=2024/03/27" --step "type edTI004=C001"
  --step "click btnCopy" --step "type ed001=2301" --step "type ed002=20240326001" --step "answer Ok"
  --step "click btnOK" --step "select pgHead=1" --step "check chkTI061=1" --step "click btnSave2" --step "click btnConfirm" --step "click btnOK"
  --step "click btnInvalidDetail")
echo "== host stand-in driving $returns ${common[*]} ${allowance[*]}"
build/release/host/erp-host "$returns" "${common[@]}" --screenshots "$shots/allowance" "${allowance[@]}"
echo "== the allowance detail (EINMD, EINME) and commission rows (COPWA) of the return"
sqlite3 -header "$inst/AppServer.db" \
  "SELECT MD001, MD002, MD004, MD007, MD008, MD009, MD010 FROM EINMD
     WHERE (MD013, MD014) IN (SELECT TI001, TI002 FROM COPTI WHERE TI034 = '20240327');" \
  "SELECT ME001, ME002, ME003, ME019, ME005 FROM EINME WHERE ME001 IN (SELECT MD001 FROM EINMD
     WHERE (MD013, MD014) IN (SELECT TI001, TI002 FROM COPTI WHERE TI034 = '20240327'));" \
  "SELECT WA001, WA002, WA003, WA004, WA005, WA007, WA008, WA009, WA010 FROM COPWA
     WHERE (WA001, WA002) IN (SELECT TI001, TI002 FROM COPTI WHERE TI034 = '20240327');"
# A second return of the same delivery line, an e-invoice (invoice kind
# 7) as the delivery is: its item, then the delivery
# line's keys (nothing of it is left to return), then back to the quantity:
# 1 is refused with what is still returnable (0); the person cancels the
# return.
again=(--function 10 --condition "All" --syslist "COP,PSM,EIN"
  --step "click btnAdd" --step "type edTI001=2401" --step "type edTI034=2024/03/28" --step "type edTI004=C001"
  --step "select pgHead=1" --step "select cboTI012=6" --step "select pgHead=0" --step "focus gdBody1" --step "key Right" --step "key Right" --step "key Right"
  --step "type gdBody1=A001" --step "key Tab" --step "key Tab" --step "key Tab")
press again Right 15
again+=(--step "type gdBody1=2301" --step "key Right" --step "type gdBody1=20240326001" --step "key Right"
  --step "type gdBody1=0001")
press again Left 17
again+=(--step "type gdBody1=1" --step "focus edTI034" --step "click btnCancel")
echo "== host stand-in driving $returns ${common[*]} ${again[*]}"
build/release/host/erp-host "$returns" "${common[@]}" --screenshots "$shots/again" "${again[@]}"

# The quotation as a person enters it: a new quotation of type 2101, which
# the server numbers, dated 2024/03/20, for the customer C001 (its
# currency, rate, tax kind, salesperson and payment terms follow); into the
# body grid (entering the empty grid starts the first line, two Rights lead
# past the line number to the item, seven Tabs on to the quantity), a line
# of A001 (its name, customer item, unit, packing and the customer's price
# come with it, the quantity brings the amount, weight and volume; leaving
# the grid posts it, which warns that it lies under the standard price, and
# the person goes on); the single save keeps it under the server's number
# with its totals and tax; the
# confirm confirms it, and the customer's acceptance (客戶確認) writes its
# prices into the customer's price tables, which the run prints.
quotation=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTA001=2101" --step "type edTA013=2024/03/20" --step "type edTA004=C001"
  --step "focus gdBody1" --step "key Right" --step "key Right" --step "type gdBody1=A001")
press quotation Tab 7
quotation+=(--step "type gdBody1=3" --step "focus edTA013"
  --step "click btnSave2" --step "click btnConfirm" --step "click btnOK" --step "click btnCustConfirm")
echo "== host stand-in driving $quotes ${common[*]} ${quotation[*]}"
build/release/host/erp-host "$quotes" "${common[@]}" --screenshots "$shots/quotation" "${quotation[@]}"
echo "== the quotation and the customer prices its acceptance wrote (COPMB, COPMC)"
sqlite3 -header "$inst/AppServer.db" \
  "SELECT TA001, TA002, TA004, TA007, TA009, TA023, TA009C, TA016, TA019 FROM VORI05_COPTA WHERE TA013 = '20240320';" \
  "SELECT MB001, MB002, MB003, MB004, MB008, MB009, MB017 FROM COPMB
     WHERE MB009 = '20240320' AND MB001 = 'C001';" \
  "SELECT MC001, MC002, MC003, MC005, MC006, MC009 FROM COPMC
     WHERE (MC001, MC002, MC003, MC004, MC009) IN (SELECT MB001, MB002, MB003, MB004, MB017 FROM COPMB
       WHERE MB009 = '20240320' AND MB001 = 'C001');"
# The import customs declaration as a person enters it: a new declaration
# of type A202, which the server numbers, dated 2024/03/20, from the factory
# 01 and the supplier S01 (its currency, the banks' rate and its payment
# terms follow), whose lines come from the shipping invoice SI-0001, of
# deduction class 1 with 100 of freight; entering the body grid makes the
# lines (the item off sale is left out, the batch item takes its expiry and
# an automatic batch; each line carries its share of the freight); 28 Rights
# lead to the first line's duty rate, typed as 10 %, which brings its duty,
# commodity tax and VAT; the save warns that the automatic batch is new to
# the lot master (the person goes on) and, the skipped line's share of the
# freight missing, asks to spread the extras again, which the person
# accepts; the confirm confirms it.
decl=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTG001=A202" --step "type edTG003=2024/03/20" --step "type edTG005=01"
  --step "type edTG006=S01" --step "select pgHead=3" --step "type edTG028=SI-0001"
  --step "select pgHead=4" --step "type edTG065=1" --step "type edTG061=100" --step "select pgHead=0"
  --step "focus gdBody1")
press decl Right 28
decl+=(--step "type gdBody1=10" --step "focus edTG003"
  --step "click btnSave2" --step "answer Ok" --step "answer Ok"
  --step "click btnConfirm" --step "click btnOK")
echo "== host stand-in driving $declaration ${common[*]} ${decl[*]}"
build/release/host/erp-host "$declaration" "${common[@]}" --screenshots "$shots/declaration" "${decl[@]}"
echo "== the declaration and its lines as stored"
sqlite3 -header "$inst/AppServer.db" \
  "SELECT TG001, TG002, TG006, TG017, TG018, TG028, TG050, TG051, TG053, TG055, TG063, TG064, TG036, TG037
     FROM IPSTG WHERE TG001 = 'A202';" \
  "SELECT TI003, TI004, TI005, TI006, TI010, TI014, TI027, TI032, TI033, TI043, TI044, TI038, TI048, TI053, TI054,
     TI025 FROM IPSTI WHERE TI001 = 'A202' ORDER BY TI002, TI003;"
# The declaration's variant library opens its window on the stored
# declarations, the purchase discount columns after the declaration's own,
# and the person goes to the last one, the declaration just confirmed.
variant_session=(--function 10 --condition "All" --step "click btnLast")
echo "== host stand-in driving $variant ${common[*]} ${variant_session[*]}"
build/release/host/erp-host "$variant" "${common[@]}" --screenshots "$shots/declaration-variant" "${variant_session[@]}"
# The import expense document as a person enters it: a new document of
# type A301, which the server numbers, dated 2024/03/20, from the supplier
# S01 (its currency with the day's customs rate and its payment terms
# follow) for the factory 01; the keys of three lines of the confirmed
# declaration A201-K0001 typed into the body grid (two Rights lead past
# the line number; each line's keys load its item, quantity, amount,
# weight and volume from the server); two expense invoices typed into the
# docked sub-grid in its edit mode: freight E11 of 1,050 with the tax
# included and storage E12 of 300, each split into its untaxed amount and
# tax in both currencies, the header's totals following; the save spreads
# the totals over the lines by their received amounts, the remainder on
# the largest, and balances the local shares; the document edited again
# has its currency and rate locked, since it has expense invoices, and is
# saved again on the same shares; the confirm confirms it.
expense_session=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTJ001=A301" --step "type edTJ017=2024/03/20" --step "type edTJ004=S01"
  --step "select pgHead=0" --step "type edTJ007=01" --step "focus gdBody1" --step "key Right" --step "key Right")
for line in 0001 0002 0003; do
  [ "$line" = 0001 ] || expense_session+=(--step "key Down" --step "key Left" --step "key Left")
  expense_session+=(--step "type gdBody1=A201" --step "key Right" --step "type gdBody1=K0001" --step "key Right"
    --step "type gdBody1=$line")
done
invoices=frmLemi07HF
# One invoice: Rights past the line number to the expense code, six more to
# the tax type (1, tax included), ten more to the amount.
invoice() {
  expense_session+=(--step "key Right" --step "key Right" --step "type $invoices.DBGrid=$1")
  press expense_session Right 6
  expense_session+=(--step "type $invoices.DBGrid=1")
  press expense_session Right 10
  expense_session+=(--step "type $invoices.DBGrid=$2")
}
expense_session+=(--step "pin ${invoices}DockPanel" --step "focus $invoices.DBGrid" --step "click $invoices.btnRedact_Dock")
invoice E11 1050
expense_session+=(--step "key Down")
invoice E12 300
expense_session+=(--step "click $invoices.btnSave_Dock" --step "click btnSave2" --step "click btnEdit" --step "click btnOK"
  --step "click btnConfirm" --step "click btnOK")
echo "== host stand-in driving $expense ${common[*]} ${expense_session[*]}"
build/release/host/erp-host "$expense" "${common[@]}" --screenshots "$shots/expense" "${expense_session[@]}"
echo "== the import expense document, its lines' shares and its invoices as stored"
sqlite3 -header "$inst/AppServer.db" \
  "SELECT TJ001, TJ002, TJ004, TJ008, TJ009, TJ019, TJ014, TJ031, TJ029, TJ012, TJ013, TJ020, TJ021, TJ033
     FROM IPSTJ WHERE TJ001 = 'A301';" \
  "SELECT TL003, TL004, TL005, TL006, TL007, TL014, TL015, TL008, TL009, TL010, TL011, TL012
     FROM IPSTL WHERE TL001 = 'A301' ORDER BY TL002, TL003;" \
  "SELECT TK003, TK004, TK005, TK023, TK013, TK014, TK015, TK016, TK017 FROM IPSTK WHERE TK001 = 'A301'
     ORDER BY TK002, TK003;"
# The import expense variant opens its window on the stored documents and
# the person goes to the last one, the document just confirmed.
expense_variant_session=(--function 10 --condition "All" --step "click btnLast")
echo "== host stand-in driving $expense_variant ${common[*]} ${expense_variant_session[*]}"
build/release/host/erp-host "$expense_variant" "${common[@]}" --screenshots "$shots/expense-variant" \
  "${expense_variant_session[@]}"
# The shipping invoice as a person enters it: SI-RUN1 of 2024/03/05 from
# the supplier S01 for the factory 01; the keys of two lines of the
# purchase order 3301-P0401 typed into the body grid, each filled from its
# order line with what is still open of it (what the stored S/I lines hold
# taken off) and priced at that quantity; the second line's confirmed
# delivery date typed; the save, the company's parameter MB008 "2" asking
# the delivery dates to be passed on by the batch program LEMB07, which
# starts once the save went through (its request is printed).
ship=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTE001=SI-RUN1" --step "type edTE002=2024/03/05" --step "type edTE003=S01"
  --step "type edTE004=01" --step "focus gdBody1"
  --step "type gdBody1=3301" --step "key Right" --step "type gdBody1=P0401" --step "key Right" --step "type gdBody1=0001"
  --step "key Down" --step "key Left" --step "key Left"
  --step "type gdBody1=3301" --step "key Right" --step "type gdBody1=P0401" --step "key Right" --step "type gdBody1=0002")
press ship Right 17
ship+=(--step "type gdBody1=2024/04/25" --step "focus edTE001" --step "click btnSave2")
echo "== host stand-in driving $shipping ${common[*]} ${ship[*]}"
build/release/host/erp-host "$shipping" "${common[@]}" --screenshots "$shots/shipping" "${ship[@]}"
echo "== the shipping invoice and its lines as stored"
sqlite3 -header "$inst/AppServer.db" \
  "SELECT TE001, TE002, TE003, TE004 FROM IPSTE WHERE TE001 = 'SI-RUN1';" \
  "SELECT TF002, TF003, TF004, TF005, TF006, TF007, TF009, TF010, TF015 FROM IPSTF WHERE TF001 = 'SI-RUN1'
     ORDER BY TF002, TF003, TF004;"
# The import prepayment as a person enters it: PR0001 of type A112,
# numbered by hand, of 2024/03/20, category D/P with its instrument
# number, from the supplier LS01 through the bank BK01 for the factory 01,
# in US dollars at 30; two lines of the purchase order 3301-P0001 typed
# into the body grid (two Rights lead past the line number), each bringing
# its order line's amount; the save takes the prepayment's amount from the
# lines (it was 0) and spreads the self-financed amount over them by that
# amount; the confirm confirms it. The T/T variant then opens its window
# on it.
prepay=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTA001=A112" --step "type edTA002=PR0001" --step "type edTA008=2024/03/20"
  --step "select cboTA003=1" --step "type edTA004=DP-0001" --step "type edTA005=LS01" --step "type edTA006=BK01"
  --step "type edTA036=01" --step "select pgHead=1" --step "type edTA016=USD" --step "type edTA017=30"
  --step "focus gdBody1" --step "key Right" --step "key Right" --step "type gdBody1=3301" --step "key Right"
  --step "type gdBody1=P0001" --step "key Right" --step "type gdBody1=0002" --step "key Down" --step "key Left"
  --step "key Left" --step "type gdBody1=3301" --step "key Right" --step "type gdBody1=P0001" --step "key Right"
  --step "type gdBody1=0003" --step "click btnSave2" --step "click btnConfirm" --step "click btnOK")
echo "== host stand-in driving $prepayment ${common[*]} ${prepay[*]}"
build/release/host/erp-host "$prepayment" "${common[@]}" --screenshots "$shots/prepayment" "${prepay[@]}"
echo "== the prepayment and its lines as stored"
sqlite3 -header "$inst/AppServer.db" \
  "SELECT TA001, TA002, TA003, TA005, TA016, TA017, TA018, TA021, TA022, TA023, TA040, TA038
     FROM IPSTA WHERE TA001 = 'A112';" \
  "SELECT TB003, TB004, TB005, TB006, TB008, TB009 FROM IPSTB WHERE TB001 = 'A112' ORDER BY TB002, TB003;"
prepay_variant=(--function 10 --condition "All" --step "click btnLast")
echo "== host stand-in driving $prepayment_variant ${common[*]} ${prepay_variant[*]}"
build/release/host/erp-host "$prepayment_variant" "${common[@]}" --screenshots "$shots/prepayment-variant" \
  "${prepay_variant[@]}"
# The prepayment change as a person enters it: a change of the prepayment
# just confirmed, which loads the prepayment's values as the values before
# the change and takes version 0001, dated 2024/03/21, its amount changed to
# 500 (the financing amounts follow), saved and confirmed.
change_session=(--function 10 --condition "All"
  --step "click btnAdd" --step "type edTC001=A112" --step "key Tab" --step "type edTC002=PR0001" --step "key Tab"
  --step "type edTC025=2024/03/21" --step "key Tab" --step "select pgHead=0" --step "type edTC012=500" --step "key Tab"
  --step "click btnSave2" --step "click btnConfirm" --step "click btnOK")
echo "== host stand-in driving $change ${common[*]} ${change_session[*]}"
build/release/host/erp-host "$change" "${common[@]}" --screenshots "$shots/change" "${change_session[@]}"
echo "== the prepayment change as stored, with the values before it"
sqlite3 -header "$inst/AppServer.db" \
  "SELECT TC001, TC002, TC003, TC010, TC011, TC012, TC014, TC015, TC112, TC024, TC124 FROM IPSTC
     WHERE TC001 = 'A112';"
# A person's session: browse, add an order, cancel the next one the window
# starts by itself, query through the dialog.
session=(--function 10 --condition "All"
  --step "click btnNext" --step "click btnLast" --step "click btnPrior"
  --step "click btnAdd" --step "type edTA001=SO02" --step "type edTA002=20240200001"
  --step "type edTA003=20240105" --step "type edTA004=C003" --step "type edTA005=示範新增"
  --step "type edTA006=560" --step "click btnOK"
  --step "click btnCancel"
  --step "click btnQuery" --step "click BBOK" --step "click btnLast")
echo "== host stand-in driving $lib ${common[*]} ${session[*]}"
build/release/host/erp-host "$lib" "${common[@]}" --screenshots "$shots/maintenance" "${session[@]}"

# Another program asks for one new order with its own values: the window
# closes after the save and hands back the order's keys with return code 1.
addone=(--function 7 --condition "" --field TA001=SO02 --field TA004=C002
  --step "type edTA002=20240200002" --step "type edTA003=20240106" --step "type edTA005=另一程式新增"
  --step "type edTA006=120" --step "click btnOK")
echo "== host stand-in driving $lib ${common[*]} ${addone[*]}"
build/release/host/erp-host "$lib" "${common[@]}" --screenshots "$shots/addone" "${addone[@]}"

# The sales document as a person types it: a new document and its header;
# three lines typed into the body grid (entering the empty grid starts the
# first line, two Rights lead past the line number to the item, Tab goes
# from cell to cell, Down on the last line appends the next and two Lefts
# go back to its item); a serial range of the third line typed into the
# grid of the docked serial window in its edit mode (its panel pinned;
# entering its grid posts the line, the edit mode starts the range); the
# save, with the server's number; the next document the window starts is
# dropped. The lines' amounts, the document's amount and tax follow.
serial=frmTstm02Serial
# Onto the named session's steps: a new document of type SD01 with its
# number, date and customer, then into the body grid, past the line number.
new_document() {
  local -n session=$1
  session+=(--step "click btnAdd" --step "type edTP001=SD01" --step "type edTP002=$2"
    --step "type edTP003=$3" --step "type edTP004=$4" --step "focus gdBody1" --step "key Right" --step "key Right")
}
# Onto the named session's steps, one line: its item, Tab, its quantity,
# Tab, its price.
type_line() {
  local -n session=$1
  session+=(--step "type gdBody1=$2" --step "key Tab" --step "type gdBody1=$3" --step "key Tab" --step "type gdBody1=$4")
}
lines=(--function 10 --condition "All")
new_document lines 20240300001 20240320 C002
type_line lines ITEM-A 2 100
lines+=(--step "key Down" --step "key Left" --step "key Left")
type_line lines ITEM-C 3 12.5
lines+=(--step "key Down" --step "key Left" --step "key Left")
type_line lines ITEM-B 1 40
lines+=(--step "pin ${serial}DockPanel" --step "focus $serial.DBGrid" --step "click $serial.btnRedact_Dock"
  --step "type $serial.DBGrid=SN0301" --step "key Tab" --step "type $serial.DBGrid=SN0301"
  --step "key Tab" --step "type $serial.DBGrid=1" --step "click $serial.btnSave_Dock"
  --step "click btnOK" --step "click btnCancel")
echo "== host stand-in driving $doc ${common[*]} ${lines[*]}"
build/release/host/erp-host "$doc" "${common[@]}" --screenshots "$shots/document" "${lines[@]}"

# A new document typed with the number of the stored first document and
# saved alone (single save): the server numbers it anew, and the window shows
# the document under its new number. In edit, its line amount is a
# read-only column, which refuses typing (five Rights lead to it); the edit
# is cancelled and the document deleted with its line.
remove=(--function 10 --condition "All")
new_document remove 20240100001 20240321 C001
type_line remove ITEM-A 1 50
remove+=(--step "click btnSave2"
  --step "click btnEdit" --step "focus gdBody1" --step "key Right" --step "key Right" --step "key Right"
  --step "key Right" --step "key Right" --step "type gdBody1=999" --step "click btnCancel"
  --step "click btnDelete")
echo "== host stand-in driving $doc ${common[*]} ${remove[*]}"
build/release/host/erp-host "$doc" "${common[@]}" --screenshots "$shots/renumbered" "${remove[@]}"

# A user-defined header field placed with the installation's designer: the
# design commands are offered on a window without records; the field gets
# a caption and is moved one step right; the layout is stored for the
# company. Run last: later sessions would show the stored layout.
design=(--function 10 --condition "TA001 = 'none'"
  --step "click miUDF_Main" --step "select lbFields=0" --step "select cbPage=0" --step "type edCaption=備註"
  --step "key ctrl+Right" --step "click btnOK" --step "select rgCheck2=0" --step "click btnOK")
echo "== host stand-in driving $lib ${common[*]} ${design[*]}"
exec build/release/host/erp-host "$lib" "${common[@]}" --screenshots "$shots/design" "${design[@]}"
