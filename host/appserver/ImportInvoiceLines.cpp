// "LEMI05" [S/I number, currency, exchange rate, VAT rate, additions and
// deductions, freight, insurance]: the lines a customs declaration takes
// from a shipping invoice, one row for each line of IPSTF under the S/I
// (IPSTE), in the order of their purchase-order lines. Nothing (Empty) when
// the S/I has no lines or no number is given.
//
// A row: [0..2] the purchase-order line (TF002..TF004), [3] its item and
// [9] its unit (PURTD), [4..6] the prepayment line that paid for the order
// line (PURTD TD026..TD028, empty when none), [7] and [8] the shipped
// quantity TF009, [10] the amount TF010, [11] no self-financed offset,
// [12] the order line's duty rate (TD033) and [13] the duty in the document
// currency, [14] and [15] the packages TF013 of unit [16] TF014, [17] the
// local duty, [18] the duty-paid value in the document currency, [19] in
// the local currency, [20] the trade promotion fee rate and [21] the fee,
// [22] the commodity tax rate (TD034) and [23] the tax, [24] and [25] no
// weight or volume, [26] the VAT base and [27] the VAT, both local.
//
// The duty-paid value is the amount plus its share, by amount over all the
// S/I's lines, of the freight, the insurance and the additions; rounded to
// the currency's amount decimals, then at the exchange rate to the local
// currency's. Then, as a declaration line works them out: the duty is the
// duty-paid value at the duty rate (in either currency), the fee the local
// value at the first import parameter row's rate (IPSMB MB004), the
// commodity tax the local value with its duty at the commodity tax rate,
// the VAT base the local value with the duty and the commodity tax, and the
// VAT that base at the VAT rate; each rounded to its currency's decimals.
#include "host/appserver/ImportOperations.h"
#include "host/appserver/SalesData.h"

#include <utility>

namespace host {

namespace {

constexpr WideView kOp = u"LEMI05";

double NumberIn(const Variant& v) { return v.IsNull() || v.IsEmpty() ? 0.0 : v.ToDouble(); }

}  // namespace

Variant ImportLemi05(SalesData& data, const std::vector<Variant>& v) {
  const WideString invoice = SalesText(v, 0);
  if (invoice.empty()) return Variant();
  const WideString currency = SalesText(v, 1);
  const double rate = SalesNumber(kOp, v, 2, u"exchange rate");
  const double vatRate = SalesNumber(kOp, v, 3, u"VAT rate");
  const double extras =
      SalesNumber(kOp, v, 4, u"additions") + SalesNumber(kOp, v, 5, u"freight") + SalesNumber(kOp, v, 6, u"insurance");

  const QueryResult lines = data.db().Query(
      u"SELECT F.TF002, F.TF003, F.TF004, IFNULL(D.TD004, ''), IFNULL(D.TD009, ''), F.TF009, F.TF010, F.TF013, "
      u"F.TF014, IFNULL(D.TD026, ''), IFNULL(D.TD027, ''), IFNULL(D.TD028, ''), IFNULL(D.TD033, 0), "
      u"IFNULL(D.TD034, 0) FROM IPSTF F LEFT JOIN PURTD D ON D.TD001 = F.TF002 AND D.TD002 = F.TF003 AND "
      u"D.TD003 = F.TF004 WHERE F.TF001 = ? ORDER BY F.TF002, F.TF003, F.TF004",
      {Variant(invoice)});
  if (lines.rows.empty()) return Variant();

  const QueryResult fee = data.db().Query(u"SELECT MB004 FROM IPSMB ORDER BY MB001 LIMIT 1", {});
  const double feeRate = fee.rows.empty() ? 0.0 : NumberIn(fee.rows[0][0]);
  const int docDecimals = data.Decimals(currency, u"MF004");
  const int localDecimals = data.Decimals(data.LocalCurrency(), u"MF004");

  double total = 0;
  for (const std::vector<Variant>& r : lines.rows) total += NumberIn(r[6]);

  std::vector<Variant> rows;
  for (const std::vector<Variant>& r : lines.rows) {
    const double quantity = NumberIn(r[5]);
    const double amount = NumberIn(r[6]);
    const double packages = NumberIn(r[7]);
    const double share = total != 0 ? amount / total : 0.0;
    const double dutyPaid = SalesRound(amount + extras * share, docDecimals);
    const double dutyPaidLocal = SalesRound(dutyPaid * rate, localDecimals);
    const double dutyRate = NumberIn(r[12]), commodityRate = NumberIn(r[13]);
    const double duty = SalesRound(dutyPaid * dutyRate, docDecimals);
    const double dutyLocal = SalesRound(dutyPaidLocal * dutyRate, localDecimals);
    const double feeAmount = SalesRound(dutyPaidLocal * feeRate, localDecimals);
    const double commodityTax = SalesRound(commodityRate * (dutyPaidLocal + dutyLocal), localDecimals);
    const double vatBase = SalesRound(dutyPaidLocal + dutyLocal + commodityTax, localDecimals);
    const double vat = SalesRound(vatBase * vatRate, localDecimals);
    rows.push_back(plat::VarArrayOf({
        r[0],
        r[1],
        r[2],
        r[3],
        r[9],
        r[10],
        r[11],  // 0..6
        Variant(quantity),
        Variant(quantity),
        r[4],
        Variant(amount),  // 7..10
        Variant(0.0),
        Variant(dutyRate),
        Variant(duty),  // 11..13
        Variant(packages),
        Variant(packages),
        r[8],  // 14..16
        Variant(dutyLocal),
        Variant(dutyPaid),
        Variant(dutyPaidLocal),  // 17..19
        Variant(feeRate),
        Variant(feeAmount),
        Variant(commodityRate),
        Variant(commodityTax),  // 20..23
        Variant(0.0),
        Variant(0.0),
        Variant(vatBase),
        Variant(vat),  // 24..27
    }));
  }
  return Variant(plat::VarArray::Of(std::move(rows)));
}

}  // namespace host
