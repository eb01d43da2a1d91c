// The quotation window of vori05c on its module's seed, as bench_salesorder
// enters and saves a quotation through it. The bed lives in a translation
// unit of its own (QuoteBed.cpp) because the module test bed takes its
// module from the build, and this program holds several modules.
#pragma once

#include "bench/BenchRatio.h"

namespace quotebed {

// A new quotation of `lines` lines of A001 for C001, each typed as a person
// types it, its item and quantity, whose rules bring the unit, the
// customer's price, the amount, weight and volume: typed into the body grid
// and saved with the save button inside the stopwatch, the stored lines
// checked after it.
bool QuotationThroughTheWindow(benchratio::Stopwatch& watch, int lines);

}  // namespace quotebed
