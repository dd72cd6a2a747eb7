// A record file of the business year opened as a plain TTopFile: its reads
// give the stored home amounts whatever currency the manager window shows.
#pragma once

#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"

#include <memory>

namespace ledger {

inline std::unique_ptr<TTopFile> OpenPlainYearFile(TTopMan& man, const char* table, int openMode)
{
    return std::make_unique<TTopFile>(QStringLiteral("adat"), man.FileNameOf(QLatin1String(table), true), openMode,
                                      nullptr);
}

} // namespace ledger
