// The choice lists of warehouses and of stock-list variants. A listing keeps
// named variants of its parameters in text files of the data folder,
// "ELIS" + two-digit list number + two-character variant + ".PAR", whose
// first line is the variant's title; the stock list (02) offers them
// together with the warehouses the user may use. The external-warehouse
// filter of the voucher header's warehouse list is here too.
#pragma once

#include "app/records/users/UserRestrictions.h"

#include <QString>

#include <vector>

class QStatusBar;
class TTopFile;

namespace schema {
struct UGYFEL_Record;
}

namespace vouchers {

// What an entry of such a list stands for: a variant file's name, or
// "STOCK" and a warehouse's six-character code.
struct TParFile {
    QString FileName;
};

struct TParFileEntry {
    QString Title;
    TParFile File;
};
using TParFileList = std::vector<TParFileEntry>;

// Appends every active warehouse (kapcs 48 or 176) not closed to the user,
// under its name.
void FillWarehouseList(TParFileList& list, TTopFile& ugyfel);

// The variants of a listing: every file of the data folder matching the
// pattern ("ELIS02??.PAR"), whatever the case of the names, in name order,
// under its title (the first 80 characters of the first line). A variant
// that cannot be opened raises EBorvikaIOException.
TParFileList ListVariantFiles(const QString& pattern);

// The stock list's variants ("ELIS02??.PAR" in the data folder, whatever the
// case of the names) under their titles (the first 80 characters of the
// first line), then, when there was one, the warehouses. True when the list
// is not empty. A variant that cannot be opened raises EBorvikaIOException.
bool ListStockListVariants(TParFileList& list, TTopFile& ugyfel);

// Whether the partner is offered as an external warehouse: active (or SYSTEM
// státusz on), an external warehouse (kinds trading and warehouse) or a
// stock-keeping plant (warehouse and plant), and not closed to the user. An
// offered partner's details go into the status bar when one is given.
bool KulsoRaktarFilter(const TRaktarJog& closed, const schema::UGYFEL_Record& partner, QStatusBar* statusBar);

} // namespace vouchers
