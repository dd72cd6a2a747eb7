/*
 * Asks a plug-in library for the columns of the voucher list and for the cell texts of one
 * voucher, and turns its fixed-size character buffers into Qt strings. Both calls need the
 * library's exports and give an empty list without them. While it fills the cells, the plug-in can
 * read partners through a callback that works on the table handed to Cells. Counts and text ends
 * coming from the plug-in are bounded here before they are used.
 */
#include "app/banking/transfers/TransferListPlugin.h"

#include "app/banking/transfers/rules/TransferParties.h"
#include "base/core/CodePage.h"
#include "base/plugins/PluginInterface.h"
#include "base/plugins/PluginLibrary.h"
#include "base/records/TTopFile.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace transfers {

namespace {

constexpr int kMaxColumns = 64;
constexpr int kCellSize = 256;

// Called by the plug-in with the context given to load, which must be a TTopFile. Answers 1 when
// the partner was found and copied, otherwise 0 with record left untouched.
int LookupPartner(void* context, const char* code, void* record, int size)
{
    if (!code || !record || size <= 0)
        return 0;
    char padded[6];
    std::memset(padded, ' ', sizeof padded);
    // The code goes into a six-byte key filled with blanks and without a closing zero: "AB"
    // becomes "AB" and four blanks, and a longer code is cut.
    std::memcpy(padded, code, std::min<size_t>(std::strlen(code), sizeof padded));
    schema::UGYFEL_Record partner{};
    if (!ReadPartner(*static_cast<TTopFile*>(context), padded, partner))
        return 0;
    // A caller with a smaller buffer gets only the front of the record.
    std::memcpy(record, &partner, std::min<size_t>(size_t(size), sizeof partner));
    return 1;
}

} // namespace

TTransferListPlugin::TTransferListPlugin() : library_(std::make_unique<TPluginLibrary>(QStringLiteral("Hulvanat.dll")))
{
}

// Defined here because unique_ptr needs the complete TPluginLibrary, which the header only
// declares.
TTransferListPlugin::~TTransferListPlugin() = default;

bool TTransferListPlugin::Present() const
{
    return library_->Resolve<UgyvHulvanatCreate>("HulvanatCreate")
           && library_->Resolve<UgyvHulvanatItemLoad>("HulvanatItemLoad");
}

QList<TransferListColumn> TTransferListPlugin::Columns() const
{
    if (!Present())
        return {};
    UgyvHulvanatColumn given[kMaxColumns] = {};
    // Keeps the answer within the array: -1 becomes 0 and 100 becomes 64.
    const int count = std::clamp(library_->Resolve<UgyvHulvanatCreate>("HulvanatCreate")(given, kMaxColumns), 0,
                                 kMaxColumns);
    QList<TransferListColumn> columns;
    for (int n = 0; n < count; ++n) {
        UgyvHulvanatColumn& column = given[n];
        column.caption[sizeof column.caption - 1] = '\0';
        const Qt::Alignment alignment = column.alignment == 1   ? Qt::AlignRight
                                        : column.alignment == 2 ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        columns.append({FromCp1250(QByteArray(column.caption)), std::max(0, column.width), alignment});
    }
    return columns;
}

QStringList TTransferListPlugin::Cells(int count, const QString& openAmount, const vouchers::THeader& header,
                                       TTopFile& partners) const
{
    QStringList cells;
    const auto load = library_->Resolve<UgyvHulvanatItemLoad>("HulvanatItemLoad");
    if (!load || count <= 0)
        return cells;
    // Cells lie one after another, 256 bytes each. The zero fill makes a cell the plug-in leaves
    // alone an empty text.
    QByteArray buffer(qsizetype(count) * kCellSize, '\0');
    // The converted amount is a temporary that lives until the call returns, so the plug-in may
    // use its pointer only during the call.
    load(buffer.data(), count, kCellSize, ToCp1250(openAmount).constData(), &header, int(sizeof header),
         &LookupPartner, &partners);
    for (int n = 0; n < count; ++n) {
        char* cell = buffer.data() + qsizetype(n) * kCellSize;
        cell[kCellSize - 1] = '\0';
        cells << FromCp1250(QByteArray(cell));
    }
    return cells;
}

} // namespace transfers
