// How long a production line runs: its steps (GYSTET) start a number of
// minutes after the line; a machine step lasts as long as the machine needs
// for its product in one shift, a sub-line step as long as its own line.
#pragma once

#include <cstdint>

class TTopFile;

// The minutes from the line's start to the end of its latest step; 0 for a
// line without steps or without its first one. A machine step lasts the
// first shift's minutes (TermRec().ShiftMinutes()) over the machine's
// KAPACITA capacity for the product, rounded half to even. Raises
// EBorvikaException when a line runs itself through its sub-lines
// ("Körkörös hivatkozás: 1;2;1;") and when a machine step has no capacity.
int LongestStepTime(TTopFile& gystet, TTopFile& kapacita, int32_t line);
