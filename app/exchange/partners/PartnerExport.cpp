/*
 * Packs one partner's vouchers into a zip and marks them as sent. Run makes empty work files from
 * the templates, adds a record describing the sender, copies the partner's vouchers with their
 * items, articles and side records, exports and zips the work files, and sets the marks last. The
 * header keys collected in exported_ link the copying to the marking and also give the count the
 * caller sees, so each failure after they are gathered empties the list. Live and work files are
 * opened in separate scopes, which end before the next step uses the same folder.
 */
#include "app/exchange/partners/PartnerExchange.h"
#include "app/exchange/partners/PartnerFiles.h"

#include "app/exchange/sites/TransferList.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/records/FilterCompiler.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/UGYFEL.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstring>

namespace exchange {

namespace {

namespace op = engine::op;
namespace status = engine::status;

constexpr int kHeaderKey = 12, kItemKey = 13;
// Offset of the article code within an item record; eight bytes are read from there as the key of
// CTORZS and CTKIEG.
constexpr int kItemArticle = 73;

// Inserts what was read; a record the package holds already is passed over.
void Take(TTopFile& to, TRecordImage& record)
{
    std::vector<uint8_t> key(255);
    // Duplicates are expected, since vouchers share articles: an article on ten lines is inserted
    // once and refused nine times. Any other failure ends the export.
    if (!QuietOp(to, op::kInsert, record.Data(), record.Length, 0, key.data()) && to.Status != status::kDuplicateKey)
        throw EBorvikaException(QStringLiteral("%1: %2").arg(to.FileName, to.StatusText()));
}

bool Lookup(TTopFile& from, TRecordImage& record, const uint8_t* key, int length)
{
    // The key buffer is filled with zeros behind the given bytes, so a key shorter than the index
    // asks for zero in the rest.
    std::vector<uint8_t> buffer(255, 0);
    std::memcpy(buffer.data(), key, size_t(length));
    return ReadRecord(from, op::kGetEqual, record, 0, buffer.data());
}

// The partner "0" as the pattern, named and addressed as the own company.
schema::UGYFEL_Record SenderRecord(TTopFile& partners)
{
    schema::UGYFEL_Record sender{};
    std::vector<uint8_t> key(255, 0);
    std::memcpy(key.data(), "0     ", 6);
    if (!QuietOp(partners, op::kGetEqual, &sender, uint16_t(sizeof sender), 0, key.data()))
        sender = schema::UGYFEL_Record{};
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    // The receiver looks the record up by this code and then searches its own partners by the name
    // set next, so both fields must be filled for a package to be recognised.
    std::memcpy(sender.kod, kSenderCode, sizeof sender.kod);
    std::memcpy(sender.nev, own.cegnev, sizeof sender.nev);
    // The postal code is text in the own company's record and a number in the partner's: "1051"
    // becomes 1051, and text that is no number becomes 0.
    sender.irsz = uint16_t(FromCp1250(QByteArrayView(own.irszam, sizeof own.irszam)).trimmed().toUInt());
    // Each text within its own field: the partner's fields after it stay.
    std::memcpy(sender.varos, own.varos, sizeof sender.varos);
    std::memcpy(sender.utca, own.utca, sizeof sender.utca);
    return sender;
}

} // namespace

const QStringList& PartnerPackageTables()
{
    // Export and import both walk this list. A table added here needs a template for the sender,
    // and the receiver refuses a package in which any of these is absent.
    static const QStringList tables = {QStringLiteral("BIZFEJ"), QStringLiteral("BIZTET"), QStringLiteral("BIZMIN"),
                                       QStringLiteral("BIZDEV"), QStringLiteral("BIZVAR"), QStringLiteral("CTORZS"),
                                       QStringLiteral("CTKIEG"), QStringLiteral("UGYFEL")};
    return tables;
}

bool PartnerVoucherFilter(const QByteArray& partnerCode, uint16_t types, QString& filter)
{
    QString quoted;
    if (!QuoteFilterValue(FromCp1250(partnerCode), quoted))
        return false;
    QStringList terms;
    // Each bit of types stands for a voucher type: 5 has bits 0 and 2 set and gives "(btip=0) or
    // (btip=2)". With none of the 15 bits set the filter has no type term at all.
    for (int type = 0; type < kExchangeTypes; ++type)
        if (types & (1u << type))
            terms << QStringLiteral("(btip=%1)").arg(type);
    filter = QStringLiteral("(stat>0) and (stat<4) and (stat<>2) and (ugyf=%1) ").arg(quoted);
    if (!terms.isEmpty())
        filter += QStringLiteral("and ") + terms.join(QStringLiteral(" or "));
    return true;
}

QString TPartnerExport::PackagePath(const QByteArray& partnerCode) const
{
    // The code is cut or padded to six characters and the blanks stay in the name: "AB" gives
    // "AB", four blanks and ".ZIP".
    return folders_.WorkDir + FromCp1250(partnerCode.left(6).leftJustified(6, ' ')) + QStringLiteral(".ZIP");
}

bool TPartnerExport::MakeWorkFiles()
{
    for (const QString& table : PartnerPackageTables()) {
        const QString source = folders_.TemplateDir + table + QStringLiteral(".BDT");
        const std::string target = EnginePath(folders_.WorkDir + PackageFileName(table, folders_.YearText));
        // Work files of an earlier run are deleted first, so the package holds this run's records
        // only.
        if (engine::RecordFileExists(target))
            engine::DeleteRecordFile(target);
        if (engine::CreateFromTemplate(EnginePath(source), target) != status::kOk) {
            error_ = QStringLiteral("Copy Error: %1").arg(QDir::toNativeSeparators(source));
            return false;
        }
    }
    return true;
}

void TPartnerExport::ExportVouchers(const QByteArray& partnerCode, uint16_t types)
{
    const QString& year = folders_.YearText;
    TPartnerFiles live(folders_.DataDir, year), work(folders_.WorkDir, year);
    QString filter;
    if (!PartnerVoucherFilter(partnerCode, types, filter))
        throw EBorvikaException(QStringLiteral("Érvénytelen adat: %1").arg(FromCp1250(partnerCode)));
    TTopFile& headers = live.File(u"BIZFEJ");
    headers.SetWhere(filter);
    schema::BIZFEJ_Record header{};
    std::vector<uint8_t> key(255, 0);
    for (bool found = QuietOp(headers, filtered_op::kGetFirst, &header, uint16_t(sizeof header), 0, key.data()); found;
         found = QuietOp(headers, op::kGetNextExtended, &header, uint16_t(sizeof header), 0, key.data())) {
        // The filter's "or" has no precedence over its "and": each header is
        // judged here as well.
        const bool rightStatus = header.stat == 1 || header.stat == 3;
        // The range test comes first because it also keeps the shift within the width of the
        // integer. With types 6 only the voucher types 1 and 2 pass. The exported mark is not part
        // of the filter and is tested only here.
        const bool rightType = header.btip < kExchangeTypes && (types & (1u << header.btip));
        if (!rightStatus || !rightType || std::memcmp(header.ugyf, partnerCode.constData(), sizeof header.ugyf) != 0
            || (header.fejjel & kExportedMark))
            continue;
        TRecordImage image;
        image.Length = uint16_t(sizeof header);
        std::memcpy(image.Data(), &header, sizeof header);
        Take(work.File(u"BIZFEJ"), image);
        const auto* headerKey = reinterpret_cast<const uint8_t*>(&header);
        // Lines are fetched one by one from 1 to tetdb. A line without a record is left out along
        // with its side records, and the rest of the voucher still travels.
        for (int line = 1; line <= header.tetdb; ++line) {
            uint8_t itemKey[kItemKey];
            std::memcpy(itemKey, headerKey, kHeaderKey);
            itemKey[kHeaderKey] = uint8_t(line);
            TRecordImage item, found;
            if (!Lookup(live.File(u"BIZTET"), item, itemKey, kItemKey))
                continue;
            Take(work.File(u"BIZTET"), item);
            if (Lookup(live.File(u"CTORZS"), found, item.Data() + kItemArticle, 8)) {
                Take(work.File(u"CTORZS"), found);
                // The article's extension is looked for only when the article itself was found, so
                // no extension travels alone.
                if (Lookup(live.File(u"CTKIEG"), found, item.Data() + kItemArticle, 8))
                    Take(work.File(u"CTKIEG"), found);
            }
            if (Lookup(live.File(u"BIZVAR"), found, itemKey, kItemKey)) {
                Take(work.File(u"BIZVAR"), found);
                TRecordImage batch;
                // The first 14 bytes of the BIZVAR record serve as the key of a BIZMIN record,
                // which may belong to another line than this one.
                if (Lookup(live.File(u"BIZMIN"), batch, found.Data(), 14))
                    Take(work.File(u"BIZMIN"), batch);
            }
            if (Lookup(live.File(u"BIZDEV"), found, itemKey, kItemKey))
                Take(work.File(u"BIZDEV"), found);
            // The item's own batch record is asked for with 13 bytes, the fourteenth being zero.
            // Should it be the one already taken through BIZVAR, Take passes over the duplicate.
            if (Lookup(live.File(u"BIZMIN"), found, itemKey, kItemKey))
                Take(work.File(u"BIZMIN"), found);
        }
        // The key is noted after all of the voucher's records are in the work files.
        exported_.emplace_back(reinterpret_cast<const char*>(headerKey), kHeaderKey);
    }
}

bool TPartnerExport::WritePackage(const QByteArray& partnerCode, TXZip& zip)
{
    // The exported copies live in a temporary folder that must last until Zip has read them, hence
    // its scope is the whole function.
    QTemporaryDir exports;
    if (!exports.isValid()) {
        error_ = exports.errorString();
        return false;
    }
    QStringList files;
    for (const QString& table : PartnerPackageTables()) {
        const QString name = PackageFileName(table, folders_.YearText);
        const QString file = exports.path() + u'/' + name;
        if (const int16_t result = engine::ExportRecordFile(EnginePath(folders_.WorkDir + name), EnginePath(file));
            result != status::kOk) {
            error_ = QStringLiteral("%1: %2").arg(name, TTopFile::StatusText(result));
            return false;
        }
        files << file;
    }
    zip.FilesToProcess = files;
    // The files lie flat in the zip, as the receiver looks for them directly in its unpack folder.
    zip.PreservePaths = false;
    zip.BaseFolder.clear();
    zip.TempFolder = folders_.WorkDir;
    zip.ZipFilename = PackagePath(partnerCode);
    const int result = zip.Zip();
    // The zip object belongs to the caller, so the list of files soon to vanish is taken out on
    // success and failure alike.
    zip.FilesToProcess.clear();
    if (result != TXZip::ResultOk) {
        error_ = TXZip::ResultText(result);
        return false;
    }
    return true;
}

void TPartnerExport::MarkExported()
{
    // Each header read again in the one transaction and only its mark set:
    // what another workstation changed meanwhile stays as it is.
    if (exported_.empty())
        return;
    TPartnerFiles live(folders_.DataDir, folders_.YearText);
    TTopFile& headers = live.File(u"BIZFEJ");
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(headers.StatusText());
    for (const QByteArray& voucher : exported_) {
        schema::BIZFEJ_Record header{};
        std::vector<uint8_t> key(255, 0);
        std::memcpy(key.data(), voucher.constData(), kHeaderKey);
        if (!QuietOp(headers, op::kGetEqual, &header, uint16_t(sizeof header), 0, key.data())) {
            // A voucher deleted since it was packed is passed over. Any other status throws before
            // Commit, so the marks are set together or the run fails.
            if (headers.Status == status::kKeyNotFound)
                continue;
            throw ETranException(QStringLiteral("%1: %2").arg(headers.FileName, headers.StatusText()));
        }
        // Only bit 4 is added: a fejjel of 3 becomes 19, and one that has the bit already stays
        // the same. The update relies on the read just before it, which made this the current
        // record.
        header.fejjel = uint8_t(header.fejjel | kExportedMark);
        if (!QuietOp(headers, op::kUpdate, &header, uint16_t(sizeof header), 0, key.data()))
            throw ETranException(QStringLiteral("%1: %2").arg(headers.FileName, headers.StatusText()));
    }
    if (!transaction.Commit())
        throw ETranException(headers.StatusText());
}

bool TPartnerExport::Run(const QByteArray& partnerCode, TXZip& zip)
{
    error_.clear();
    exported_.clear();
    QDir().mkpath(folders_.WorkDir);
    try {
        if (!MakeWorkFiles())
            return false;
        uint16_t types = 0;
        {
            // This block ends before ExportVouchers and WritePackage begin, so the files opened
            // here are released by then.
            TPartnerFiles live(folders_.DataDir, folders_.YearText), work(folders_.WorkDir, folders_.YearText);
            schema::UGYFEL_Record sender = SenderRecord(live.File(u"UGYFEL"));
            std::vector<uint8_t> key(255, 0);
            if (!QuietOp(work.File(u"UGYFEL"), op::kInsert, &sender, uint16_t(sizeof sender), 0, key.data()))
                throw EBorvikaException(work.File(u"UGYFEL").StatusText());
            schema::UGYFEL_Record partner{};
            std::memcpy(key.data(), partnerCode.leftJustified(6, ' ').constData(), 6);
            // When the partner is not found, types stays 0 and no voucher is copied, yet a package
            // with the sender's record alone is still written and Run returns true.
            if (QuietOp(live.File(u"UGYFEL"), op::kGetEqual, &partner, uint16_t(sizeof partner), 0, key.data()))
                types = partner.bizkuld;
        }
        if (types != 0)
            ExportVouchers(partnerCode.leftJustified(6, ' ').left(6), types);
        if (!WritePackage(partnerCode, zip)) {
            exported_.clear();
            return false;
        }
        // Marking follows the finished zip. If it fails, the zip exists but the vouchers count as
        // unsent, so a later run packs them again; the receiver recognises those it has already
        // taken from its ATVBIZ records.
        MarkExported();
    } catch (const Exception& error) {
        error_ = error.Message();
        exported_.clear();
        return false;
    }
    return true;
}

} // namespace exchange
