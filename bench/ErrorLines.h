#pragma once
// The benchmarks' check of the game log (BenchMain.cpp): a run that writes an error line measured a broken game
// and is reported as failed, unless the run expects that very line (a scenario that stores damaged values on
// purpose and checks, with expect-log, that the game says so).
#include <string>
#include <vector>

// Lets each of these lines pass once, where the current run writes it as an error line; any other error line, or
// one written more often than named here, still fails the run. Lines that were not error lines are ignored.
void ExpectErrorLines(const std::vector<std::string>& lines);
