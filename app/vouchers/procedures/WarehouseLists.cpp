/*
 * Builds the choice lists from two sources, the variant files of the data folder and the partner
 * file, and judges single partners as external warehouses. The stock list's choice starts from the
 * variant files and then has the warehouses appended to the same list. Both warehouse checks go
 * through the user's restrictions: the list loads them itself, while the filter gets them from its
 * caller.
 */
#include "app/vouchers/procedures/WarehouseLists.h"

#include "app/records/partners/PartnerRecord.h"
#include "app/records/users/UserVisibility.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QDir>
#include <QFile>

namespace vouchers {
namespace {

constexpr int kTitleLength = 80;

// The first line of a variant file, in the record code page.
QString VariantTitle(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EBorvikaIOException(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")) + QStringLiteral(": ") + path);
    QByteArray line = file.readLine();
    // The file is opened without text mode, so CR and LF both have to be taken off here. An empty
    // file gives an empty title.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return FromCp1250(line.left(kTitleLength));
}

} // namespace

void FillWarehouseList(TParFileList& list, TTopFile& ugyfel)
{
    const TRaktarJog closed = LoadUserWarehouseRestrictions();
    // The caller's filter is kept and set again after the loop, since the file object is shared
    // with the caller.
    const QString saved = ugyfel.Where();
    ugyfel.SetWhere(QStringLiteral("(kapcs=48) or (kapcs=176)"));
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    ugyfel.DataLen = sizeof partner;
    for (bool on = ugyfel.btrv(filtered_op::kGetFirst, &partner, 0, key); on && ugyfel.Status == 0;
         on = ugyfel.btrv(engine::op::kGetNextExtended, &partner, 0, key)) {
        // Btrieve hands back the length it read in the same field, so the full length is set again
        // before the next read.
        ugyfel.DataLen = sizeof partner;
        if (partner.ervenyes != 0 && IsWarehouseAllowed(closed, partner))
            list.push_back({FromCp1250(QByteArrayView(partner.nev, 40)).trimmed(),
                            {QStringLiteral("STOCK") + FromCp1250(QByteArrayView(partner.kod, 6))}});
    }
    ugyfel.SetWhere(saved);
}

TParFileList ListVariantFiles(const QString& pattern)
{
    TParFileList list;
    const QDir folder(PrgIni().DataDir);
    // Without the case-sensitive flag Qt matches the pattern in either case; hidden and system
    // files are listed as well.
    for (const QString& name : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System,
                                                QDir::Name | QDir::IgnoreCase))
        list.push_back({VariantTitle(folder.filePath(name)), {name}});
    return list;
}

bool ListStockListVariants(TParFileList& list, TTopFile& ugyfel)
{
    list = ListVariantFiles(QStringLiteral("ELIS02??.PAR"));
    // The result depends on the variants alone: without one no warehouse is added and the answer
    // is false.
    if (!list.empty())
        FillWarehouseList(list, ugyfel);
    return !list.empty();
}

bool KulsoRaktarFilter(const TRaktarJog& closed, const schema::UGYFEL_Record& partner, QStatusBar* statusBar)
{
    using namespace partner_kind;
    // All the given bits must be set, but others may be set too, whereas FillWarehouseList
    // compares the whole of kapcs.
    const auto has = [&partner](uint8_t bits) { return (partner.kapcs & bits) == bits; };
    const bool offered = (Sysr().statusz || partner.ervenyes != 0)
                         && (has(kTrading | kWarehouse) || has(kWarehouse | kPlant))
                         && IsWarehouseAllowed(closed, partner);
    if (offered && statusBar != nullptr) {
        TPartnerRow row;
        row.Partner = partner;
        ShowPartnerStatusBar(row, statusBar);
    }
    return offered;
}

} // namespace vouchers
