// The sales return window of vori09c on its module's seed, as
// bench_salesorder enters and saves a return through it. The bed lives in a
// translation unit of its own (ReturnBed.cpp) because the module test bed
// takes its module from the build, and this program holds two modules.
#pragma once

#include "bench/BenchRatio.h"

namespace returnbed {

// A new return of `lines` lines, each naming its own line of a confirmed
// delivery of 9,999 lines put into the database beforehand: the lines typed
// into the body grid and saved with the save button inside the stopwatch, the
// stored lines checked after it.
bool ReturnThroughTheWindow(benchratio::Stopwatch& watch, int lines);

}  // namespace returnbed
