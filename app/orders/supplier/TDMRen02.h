// The supplier-order window's data module: its own table manager (the
// voucher files of other business years are reached through it) and the
// in-memory work tables of the window. The summary's columns are read from
// the supplier sheets themselves and a line's customer orders are listed
// as they are read, so neither needs a table of its own.
#pragma once

#include "base/memory/TImemFile.h"
#include "base/tables/TTopMan.h"

namespace supplierorders {

class TDMRen02 {
public:
    TDMRen02();

    TTopMan Man;
    // The cursor of the paged order lists, beside the one the window reads
    // and writes through Man.
    TTopFile* Renfej = nullptr;
    TImemFile Cikkek;       // demand per article
    TImemFile Rgyujt;       // supplier and article candidates of the workbook
};

} // namespace supplierorders
