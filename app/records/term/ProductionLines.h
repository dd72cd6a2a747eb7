// How long a production line runs: its steps (GYSTET) start a number of
// minutes after the line; a machine step lasts as long as the machine needs
// for one unit of its product, a sub-line step as long as its own line.
// Shared by the capacities window, the line composition window and its step
// dialog.
#pragma once

#include <cstdint>

class TTopFile;

// The minutes one unit of the product (8 bytes, blank-padded) takes on the
// machine (8 bytes): the first shift's minutes (TermRec().ShiftMinutes())
// over the KAPACITA capacity, rounded half to even. A step without its
// capacity record, or with a capacity of 0, lasts 0 minutes.
int MachineStepMinutes(TTopFile& kapacita, const char* machine, const char* product);

// The minutes from the line's start to the end of its latest step; 0 for a
// line without steps or without its first one. The steps of a line are read
// before its sub-lines. Raises EBorvikaException when a line runs itself
// through its sub-lines ("Körkörös hivatkozás: 1;2;1;").
int LongestStepTime(TTopFile& gystet, TTopFile& kapacita, int32_t line);

// The delay proposed for a new step of the line: one minute after its end,
// 0 for a line that lasts 0 minutes.
int DefaultDelay(TTopFile& gystet, TTopFile& kapacita, int32_t line);

// The identifier of a new line: one above the last GYSFEJ line, 1 for the
// first.
int32_t NewLineId(TTopFile& gysfej);
