/*
 * Reads one voucher header and derives from its type, number and date where templates are looked
 * for and where the document is saved. LoadVoucher has to come first, since the folders, the file
 * name and the fill all use the header it stores. The fill itself is handed to TWRBizonylat over
 * the same tables.
 */
#include "app/wordreports/rules/TFKW32WR.h"

#include "app/wordreports/rules/SafeName.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/StartupFolders.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr int kVoucherKeyLength = 12;

} // namespace

QString VoucherTypeFolder(const QString& base, int voucherType)
{
    if (base.isEmpty() || !QFileInfo(base).isDir())
        return {};
    const QString folder = WithTrailingSlash(base);
    const QString typeFolder = folder + QString::number(voucherType) + u'/';
    return QFileInfo(typeFolder).isDir() ? typeFolder : folder;
}

// ownTables_ is declared before tables_, so the private table set exists by the time the reference
// binds to it.
TFKW32WR::TFKW32WR(TTopMan* tables)
    : ownTables_(tables ? nullptr : std::make_unique<TTopMan>()), tables_(tables ? *tables : *ownTables_)
{
}

TFKW32WR::~TFKW32WR() = default;

void TFKW32WR::LoadVoucher(const void* voucherKey)
{
    TTopFile* headers = tables_.Bizfej();
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, voucherKey, kVoucherKeyLength);
    // The read goes into a local record, so a failed one leaves the header held before untouched.
    schema::BIZFEJ_Record stored{};
    headers->DataLen = sizeof stored;
    if (!headers->btrv(engine::op::kGetEqual, &stored, 0, key))
        throw EBorvikaException(headers->StatusText());
    header_ = stored;
}

QString TFKW32WR::TemplateFolder() const
{
    return VoucherTypeFolder(Sysr().WordTemplatePath(), header_.btip);
}

QString TFKW32WR::DocumentFile() const
{
    const QString folder = VoucherTypeFolder(Sysr().WordDocumentPath(), header_.btip);
    if (folder.isEmpty())
        return {};
    const QString number = TPrfStdFields::FromDbText(QByteArrayView(header_.bszam, sizeof header_.bszam)).trimmed();
    // Type 5, number "A/12" and date bytes 24, 3, 7 give "005A_12240307.docx".
    return folder + QStringLiteral("%1%2%3%4%5.docx")
                        .arg(header_.btip, 3, 10, QLatin1Char('0'))
                        .arg(SafeName(number))
                        .arg(header_.bdatum[0], 2, 10, QLatin1Char('0'))
                        .arg(header_.bdatum[1], 2, 10, QLatin1Char('0'))
                        .arg(header_.bdatum[2], 2, 10, QLatin1Char('0'));
}

bool TFKW32WR::Fill(const QString& templateFile)
{
    // Without a document folder the save name is empty, and FillVoucher then skips the final save.
    TWRBizonylat report(&tables_);
    return report.FillVoucher(templateFile, DocumentFile(), header_);
}
