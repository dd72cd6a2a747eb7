// The machine's physical memory as the programs' fact pages show it.
#pragma once

#include <QString>

#include <utility>

// Total physical memory in kilobytes and the share in use, in per cent.
std::pair<qint64, int> MemoryStatus();

// "<total> KB / <load> %": total physical memory in kilobytes with
// thousand separators and the memory load in per cent.
QString MemoryText(qint64 totalKb, int loadPercent);
