// How far a long search has come, for a view that shows it to the user. The search reports
// where it polls the Escape key; a view may install a sink that receives the reports while it
// runs the search. Without a sink a report costs one test.
#pragma once

#include <functional>

// fractionDone: the part of the search done, from 0 at its start towards 1. Waits for nothing
// and processes no window messages; neither may the sink.
void ReportSearchProgress(double fractionDone);

// Installs the receiver of the reports; an empty function removes it.
void SetSearchProgressSink(std::function<void(double fractionDone)> sink);
