#pragma once
// The coded messages this project added itself, where the system had none
// for a case: every one of them is listed here, with its kind, and numbered
// from 900001 so that no code of the business modules is taken. Their
// texts are rows of the server's message table like any other (the demo
// seed and the host's built-in texts carry them).

// A query condition could not be run; the server's error text is its one
// argument.
inline constexpr char16_t c_sReopenFailedKind[] = u"E";
inline constexpr char16_t c_sReopenFailedCode[] = u"900001";

// The save-view command found nothing to store: the window's grids stored
// no layout.
inline constexpr char16_t c_sNoViewToStoreKind[] = u"I";
inline constexpr char16_t c_sNoViewToStoreCode[] = u"900002";

// The export dialog closes with OK on a path where a file already exists:
// replacing it is the user's call. The path is its one argument.
inline constexpr char16_t c_sOverwriteFileKind[] = u"Q";
inline constexpr char16_t c_sOverwriteFileCode[] = u"900003";

// A new document is saved while its number field still holds the number
// service's marker of a failure ("unKnow", "unknown") instead of a number:
// the server would store the marker as the document's number. The field's
// label is its one argument.
inline constexpr char16_t c_sNoDocumentNumberKind[] = u"E";
inline constexpr char16_t c_sNoDocumentNumberCode[] = u"900004";

// An Excel export finds no component that could write the workbook: the
// installation carries no fast-Excel library and this system drives no
// spreadsheet program.
inline constexpr char16_t c_sNoSpreadsheetKind[] = u"E";
inline constexpr char16_t c_sNoSpreadsheetCode[] = u"900005";

// The server refused to store the layout of the user-defined fields: no
// company's layout changed, and the window stays open so that the design
// is not lost with it.
inline constexpr char16_t c_sUDFLayoutRefusedKind[] = u"E";
inline constexpr char16_t c_sUDFLayoutRefusedCode[] = u"900006";

// A new body line would take a line number wider than the line-number field
// ("9999" is followed by "10000"): the number could not be stored, so the
// line is refused. The field's label is its one argument.
inline constexpr char16_t c_sBodyLineNumberFullKind[] = u"E";
inline constexpr char16_t c_sBodyLineNumberFullCode[] = u"900007";

// The sales order was deleted or made void, but clearing what refers to it
// (the source documents' references, its commission rows) failed on the
// server: the order's key and the server's text are its arguments.
inline constexpr char16_t c_sOrderLinksNotClearedKind[] = u"E";
inline constexpr char16_t c_sOrderLinksNotClearedCode[] = u"900321";

// The sales order's resend to the order exchange failed; the order's key and
// the server's text are its arguments.
inline constexpr char16_t c_sOrderResendFailedKind[] = u"E";
inline constexpr char16_t c_sOrderResendFailedCode[] = u"900322";

// Whether the sales order may yield loan documents could not be checked, so
// the batch program is not started; the order's key and the error's text are
// its arguments.
inline constexpr char16_t c_sLoanCheckFailedKind[] = u"E";
inline constexpr char16_t c_sLoanCheckFailedCode[] = u"900323";

// The sales order was made void, but the jobs its void leaves for the NRC
// system or the chain franchise could not be handed to the server: the
// order's key and the server's text are its arguments.
inline constexpr char16_t c_sOrderJobsNotQueuedKind[] = u"E";
inline constexpr char16_t c_sOrderJobsNotQueuedCode[] = u"900324";

// The customer's pricing filled order lines, but the server could not price
// some of them: those lines hold the price 0. Their line numbers, ", "
// between them, are its one argument.
inline constexpr char16_t c_sLinesWithoutPriceKind[] = u"E";
inline constexpr char16_t c_sLinesWithoutPriceCode[] = u"900325";

// A sales order copied from another left out the source lines whose item is
// not on sale on the new order's date (the document type drops them): their
// line numbers, "," between them, are its one argument.
inline constexpr char16_t c_sCopyLinesDroppedKind[] = u"I";
inline constexpr char16_t c_sCopyLinesDroppedCode[] = u"900335";

// A BOM expansion into sales order lines left out the components not on sale
// on the order's date (the document type drops them): their items, ","
// between them, are its one argument.
inline constexpr char16_t c_sBomComponentsDroppedKind[] = u"I";
inline constexpr char16_t c_sBomComponentsDroppedCode[] = u"900336";

// A sales return was deleted, but clearing what refers to it (the service
// cases' references, its allowance and commission rows, cleared together)
// failed on the server: none of them changed. The return's key and the
// server's text are its arguments.
inline constexpr char16_t c_sReturnLinksNotClearedKind[] = u"E";
inline constexpr char16_t c_sReturnLinksNotClearedCode[] = u"900337";

// A sales return's commission rows would take sequence numbers past the four
// digits of their column: none of the rows for its orders is written. The
// return's key is its one argument.
inline constexpr char16_t c_sCommissionSeqFullKind[] = u"E";
inline constexpr char16_t c_sCommissionSeqFullCode[] = u"900338";

// A sales return was saved or confirmed, but making or refreshing its
// e-invoice allowance detail failed: the save stands, so the person is
// warned without ending it. The failure's text is its one argument.
inline constexpr char16_t c_sAllowanceDetailFailedKind[] = u"E";
inline constexpr char16_t c_sAllowanceDetailFailedCode[] = u"900339";

// A quotation's customer confirmation could not write its prices back into
// the customer price tables: none of their rows changed, and the
// confirmation went back to what it was. The quotation's key and the
// server's text are its arguments.
inline constexpr char16_t c_sQuotePricesNotWrittenKind[] = u"E";
inline constexpr char16_t c_sQuotePricesNotWrittenCode[] = u"900345";

// A customs declaration is saved while the company's local currency
// (SYS003) has no row among the currencies: its amount decimals, which the
// save rounds the VAT and fee totals to, are unknown, so nothing is saved.
// The currency code is its one argument.
inline constexpr char16_t c_sLocalCurrencyMissingKind[] = u"E";
inline constexpr char16_t c_sLocalCurrencyMissingCode[] = u"900350";
