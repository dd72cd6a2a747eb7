/*
 * Unpacks a partner's package and books its vouchers as this firm's own. Run goes through fixed
 * steps: the record files are brought into the work folder, the type map is read, the sender is
 * matched to a partner here, unknown articles are added, and then each voucher is retyped,
 * renumbered and saved. The articles come before the vouchers, whose loading reads the live
 * article table. ATVBIZ is consulted before a voucher is prepared and again within its save, which
 * makes a repeated or parallel import of one package harmless. Each voucher is saved separately,
 * so one refusal leaves the others standing.
 */
#include "app/exchange/partners/PartnerExchange.h"
#include "app/exchange/partners/PartnerFiles.h"

#include "app/exchange/sites/TransferList.h"
#include "app/vouchers/MovementAccounts.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/ATVBIZ.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace exchange {

namespace {

namespace op = engine::op;
namespace status = engine::status;

// The tettip value of a VAT line; such lines at a voucher's end are dropped and generated anew.
constexpr uint8_t kVatRow = 3;

// The sender's voucher as ATVBIZ keys it.
schema::ATVBIZ_Record TakenKey(const QByteArray& sender, const vouchers::THeader& header)
{
    schema::ATVBIZ_Record taken{};
    std::memcpy(taken.kuldo, sender.constData(), sizeof taken.kuldo);
    // The voucher's key bytes are copied in one piece from btip onward, across the fields that
    // follow it, so those must keep the order of the header's key.
    std::memcpy(&taken.btip, &header, vouchers::kVoucherKeyLength);
    return taken;
}

bool AlreadyTaken(TTopFile& taken, const schema::ATVBIZ_Record& key)
{
    schema::ATVBIZ_Record stored{};
    std::vector<uint8_t> buffer(255, 0);
    // Sender and voucher key are taken as one block from the start of the record, which requires
    // kuldo to stand directly before btip.
    std::memcpy(buffer.data(), &key, sizeof key.kuldo + vouchers::kVoucherKeyLength);
    if (QuietOp(taken, op::kGetEqual, &stored, uint16_t(sizeof stored), 0, buffer.data()))
        return true;
    // Only "key not found" counts as a new voucher. On any other status the answer is unknown, and
    // guessing "new" could book the voucher twice, so it throws.
    if (taken.Status != status::kKeyNotFound)
        throw ETranException(QStringLiteral("%1: %2").arg(taken.FileName, taken.StatusText()));
    return false;
}

} // namespace

QString VoucherText(const vouchers::THeader& header)
{
    // The year is stored as two digits and gets its century from CenturyOf: with a century of 20
    // the bytes 7, 3 and 9 are written as 2007.03.09.
    return QStringLiteral("%1 %2 %3.%4.%5")
        .arg(header.btip)
        .arg(FromCp1250(QByteArrayView(header.bszam, sizeof header.bszam)))
        .arg(vouchers::CenturyOf(header.bdatum[0]) * 100 + header.bdatum[0], 4, 10, QChar(u'0'))
        .arg(header.bdatum[1], 2, 10, QChar(u'0'))
        .arg(header.bdatum[2], 2, 10, QChar(u'0'));
}

TTypeMap ReadTypeMap(const QByteArray& paramFile)
{
    TTypeMap map;
    bool inSection = false;
    for (QByteArray raw : paramFile.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        // The parameter files are DOS text.
        const QString line = FromCp1250(DosToCp1250(raw));
        if (!inSection) {
            // Lines before the section's heading are passed over, the heading compared without
            // regard to case. If it is not found, every target stays -1 and no voucher is
            // imported.
            inSection = line.trimmed().compare(QStringLiteral("[Bizonylatátvitel]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (line.trimmed().isEmpty())
            break;
        const qsizetype equals = line.indexOf(u'=');
        bool sourceRead = false, targetRead = false;
        // The source type is read from three fixed columns starting at the fifth character, the
        // target from the three characters after the equals sign. "Biz 03 = 05" gives source 3 and
        // target 5. A line without an equals sign leaves targetRead false and is logged as bad.
        const int source = line.mid(4, 3).trimmed().toInt(&sourceRead);
        const int target = equals < 0 ? -1 : line.mid(equals + 1, 3).trimmed().toInt(&targetRead);
        if (!sourceRead || !targetRead) {
            map.Log << QStringLiteral("Hibás sor: %1").arg(line);
            continue;
        }
        if (source < 0 || source >= kExchangeTypes)
            continue;
        // A target outside 0 to 14 is a way to say "not imported": 99 is stored as -1. When a
        // source appears twice, the later line wins.
        map.Target[size_t(source)] = target >= 0 && target < kExchangeTypes ? target : -1;
    }
    return map;
}

bool TPartnerImport::Unpack(const QString& packagePath, TXZip& zip)
{
    // The files of an earlier package go first: a package that cannot be
    // read must not book the one before it again.
    for (const QString& table : PartnerPackageTables()) {
        const std::string path = EnginePath(folders_.WorkDir + PackageFileName(table, folders_.YearText));
        if (engine::RecordFileExists(path) && engine::DeleteRecordFile(path) != status::kOk) {
            log_ << QStringLiteral("%1: %2").arg(PackageFileName(table, folders_.YearText),
                                                 TTopFile::StatusText(status::kFileLocked));
            return false;
        }
    }
    QTemporaryDir unpacked;
    if (!unpacked.isValid()) {
        log_ << unpacked.errorString();
        return false;
    }
    zip.ZipFilename = packagePath;
    zip.UnzipToFolder = unpacked.path();
    zip.PreservePaths = false;
    if (const int result = zip.Unzip(); result != TXZip::ResultOk) {
        log_ << zip.Log() << TXZip::ResultText(result) << QString();
        return false;
    }
    for (const QString& table : PartnerPackageTables()) {
        const QString name = PackageFileName(table, folders_.YearText);
        // The expected name carries this run's year, whatever case the zip has it in: with year
        // "07" the header file must be BIZFEJ07.BDT, so a package of another year ends here as
        // "file not found". One absent table refuses the whole package.
        const QString file = FindFileNoCase(unpacked.path() + u'/', name);
        const int16_t result = QFile::exists(file)
                                   ? engine::ImportRecordFile(EnginePath(file), EnginePath(folders_.WorkDir + name))
                                   : int16_t(status::kFileNotFound);
        if (result != status::kOk) {
            log_ << QStringLiteral("%1: %2").arg(name, TTopFile::StatusText(result));
            return false;
        }
    }
    return true;
}

bool TPartnerImport::FindSender(QByteArray& code)
{
    TPartnerFiles work(folders_.WorkDir, folders_.YearText), live(folders_.DataDir, folders_.YearText);
    schema::UGYFEL_Record sender{};
    std::vector<uint8_t> key(255, 0);
    std::memcpy(key.data(), kSenderCode, 6);
    // The sender's record is found by its special code on index 0. Without it nobody can be named
    // as the partner of the vouchers, so the import ends.
    if (!QuietOp(work.File(u"UGYFEL"), op::kGetEqual, &sender, uint16_t(sizeof sender), 0, key.data())) {
        log_ << QStringLiteral("%1: %2").arg(QString::fromLatin1(kSenderCode), work.File(u"UGYFEL").StatusText());
        return false;
    }
    schema::UGYFEL_Record known{};
    std::fill(key.begin(), key.end(), 0);
    std::memcpy(key.data(), sender.nev, sizeof sender.nev);
    // Index 1 is searched with the name exactly as stored, padding included. The partner must
    // therefore be kept here under the same name the sender uses for its own company.
    if (QuietOp(live.File(u"UGYFEL"), op::kGetEqual, &known, uint16_t(sizeof known), 1, key.data())) {
        code = QByteArray(known.kod, sizeof known.kod);
        return true;
    }
    QString typed;
    // No handler, a declined question and a blank answer all end the import before anything is
    // booked.
    if (!AskPartnerCode || !AskPartnerCode(typed) || typed.trimmed().isEmpty()) {
        log_ << QStringLiteral("Ügyfélkód kérés: %1 - nincs ügyfélkód, a csomag nem importált")
                    .arg(FromCp1250(QByteArrayView(sender.nev, sizeof sender.nev)).trimmed());
        return false;
    }
    // The typed code is brought to the stored form of six bytes: "A1" becomes "A1" and four
    // blanks.
    code = ToCp1250(typed.trimmed()).left(6).leftJustified(6, ' ');
    std::memcpy(sender.kod, code.constData(), sizeof sender.kod);
    std::fill(key.begin(), key.end(), 0);
    // The sender's record is kept as a new partner under the typed code, with the name it came
    // with, so its next package is recognised without a question. A refused insert ends the
    // import.
    if (!QuietOp(live.File(u"UGYFEL"), op::kInsert, &sender, uint16_t(sizeof sender), 0, key.data())) {
        log_ << QStringLiteral("%1: %2").arg(FromCp1250(code), live.File(u"UGYFEL").StatusText());
        return false;
    }
    return true;
}

void TPartnerImport::TakeArticles()
{
    TPartnerFiles work(folders_.WorkDir, folders_.YearText), live(folders_.DataDir, folders_.YearText);
    TRecordImage article, extension;
    std::vector<uint8_t> key(255, 0);
    for (bool found = ReadRecord(work.File(u"CTORZS"), op::kGetFirst, article, 0, key.data()); found;
         found = ReadRecord(work.File(u"CTORZS"), op::kGetNext, article, 0, key.data())) {
        // The insert gets a key buffer of its own, because the loop's buffer is needed unchanged
        // for reading the next article.
        std::vector<uint8_t> insertKey(255, 0);
        // A code known here keeps its own record.
        if (!QuietOp(live.File(u"CTORZS"), op::kInsert, article.Data(), article.Length, 0, insertKey.data()))
            continue;
        std::vector<uint8_t> lookup(255, 0);
        std::memcpy(lookup.data(), article.Data(), 8);
        // Reached only for an article just added, so the extension of an article this firm already
        // had is left as it is.
        if (ReadRecord(work.File(u"CTKIEG"), op::kGetEqual, extension, 0, lookup.data()))
            QuietOp(live.File(u"CTKIEG"), op::kInsert, extension.Data(), extension.Length, 0, insertKey.data());
    }
}

void TPartnerImport::BookVouchers(const QByteArray& sender, const TTypeMap& map)
{
    TPartnerFiles work(folders_.WorkDir, folders_.YearText);
    const QString takenName = PackageFileName(QStringLiteral("ATVBIZ"), folders_.YearText);
    // Made on first use; another workstation may make it at the same time.
    const std::string takenPath = EnginePath(folders_.DataDir + takenName);
    if (!engine::RecordFileExists(takenPath))
        if (const int16_t made =
                engine::CreateFromTemplate(EnginePath(folders_.TemplateDir + QStringLiteral("ATVBIZ.BDT")), takenPath);
            made != status::kOk && !engine::RecordFileExists(takenPath))
            throw EBorvikaException(QStringLiteral("%1: %2").arg(takenName, TTopFile::StatusText(made)));
    TTopFile taken(folders_.DataDir, takenName, 0, nullptr);
    TDMFkw32 data;
    vouchers::TVoucherSettings settings = settings_;
    // The vouchers take the numbers of this firm's series.
    settings.autoNumbering = true;
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&data.TopMan);
    saver.ShowMessages = false;
    TLoggedMessages messages;

    vouchers::THeader header{};
    std::vector<uint8_t> key(255, 0);
    for (bool found = QuietOp(work.File(u"BIZFEJ"), op::kGetFirst, &header, uint16_t(sizeof header), 0, key.data());
         found; found = QuietOp(work.File(u"BIZFEJ"), op::kGetNext, &header, uint16_t(sizeof header), 0, key.data())) {
        // Types beyond the map and types mapped to -1 are passed over without a log line.
        const int target = header.btip < kExchangeTypes ? map.Target[header.btip] : -1;
        if (target < 0)
            continue;
        // The untouched header is kept because voucher is rewritten below: the ATVBIZ key and the
        // log lines must use the sender's type and number.
        const vouchers::THeader original = header;
        const schema::ATVBIZ_Record takenKey = TakenKey(sender, original);
        if (AlreadyTaken(taken, takenKey)) {
            log_ << QStringLiteral("Már átvett bizonylat: %1").arg(VoucherText(original));
            continue;
        }
        vouchers::TItems items{};
        vouchers::THeader voucher = original;
        bool splitRows = false, currency = false;
        QByteArray firstJob;
        int count = 0;
        if (!vouchers::LoadVoucherImage(&work.File(u"BIZFEJ"), &work.File(u"BIZTET"), &work.File(u"BIZDEV"), splitRows,
                                        firstJob, items, currency, count, voucher, &data.Ctorzs(), &data.Mozgas()))
            continue;
        // From here the voucher becomes this firm's: the mapped type, the sender as its partner
        // and no mark of having been exported, so a fejjel of 19 turns into 3. The number is
        // blanked, as the next one of this firm's series is given only during the save.
        voucher.btip = uint8_t(target);
        std::memcpy(voucher.ugyf, sender.constData(), sizeof voucher.ugyf);
        voucher.fejjel = uint8_t(voucher.fejjel & ~kExportedMark);
        voucher.extazon = 0;
        voucher.iktszam = 0;
        std::memset(voucher.bszam, ' ', sizeof voucher.bszam);
        // VAT lines are taken off the end only, stopping at the first line of another kind: of
        // five lines with the last two being VAT, count becomes 3. The emptied places are then
        // free for the rows generated below.
        while (count > 0 && items[size_t(count - 1)].tettip == kVatRow)
            items[size_t(--count)] = vouchers::TItemImage{};
        // Texts left from the voucher before are thrown away, so what is taken after the save
        // belongs to this one.
        messages.Take();
        const auto refuse = [&](const QString& why) {
            log_ << QStringLiteral("%1 -> %2").arg(VoucherText(original), why);
        };
        schema::MOZGAS_Record movement{};
        // The sender's movement codes are replaced by this firm's default for the target type. If
        // that code has no record, the voucher is refused before anything is written.
        movement.kod = vouchers::DefaultMovementCode(target, false);
        std::vector<uint8_t> movementKey(255, 0);
        std::memcpy(movementKey.data(), &movement.kod, sizeof movement.kod);
        if (!QuietOp(data.Mozgas(), op::kGetEqual, &movement, uint16_t(sizeof movement), 0, movementKey.data())) {
            refuse(QStringLiteral("A mozgáskód hiányzik a törzsből: %1").arg(movement.kod));
            continue;
        }
        for (int n = 0; n < count; ++n) {
            vouchers::TItemImage& item = items[size_t(n)];
            // All lines get the same movement, and this has to precede the VAT rows, which are
            // generated from the items together with the movement table.
            item.kod = movement.kod;
            std::memcpy(item.mozgasNev, movement.nev, sizeof item.mozgasNev);
            std::memcpy(item.fk1, movement.fk1, 32);
        }
        // Orders and delivery notes get none; that is no refusal.
        vouchers::GenerateVatRows(items, &data.Mozgas(), &data.Ctorzs(), &data.Vamtar(), &data.Ugyfel(), voucher, count,
                                  Sysr().HomeVatRounding, false, saver.Settings);
        // Numbered, claimed and recorded inside the save's own transaction:
        // another workstation may book the same package meanwhile.
        bool takenMeanwhile = false;
        // The saver calls this twice, with before set ahead of writing and cleared afterwards;
        // false from the first call gives the save up.
        saver.OnSave = [&](vouchers::THeader& saving, bool before) {
            if (before) {
                // The check is repeated here because another workstation may have booked the
                // voucher since the first one. It comes before the numbering, so a voucher given
                // up takes no number.
                if (AlreadyTaken(taken, takenKey)) {
                    takenMeanwhile = true;
                    return false;
                }
                vouchers::AssignNextVoucherNumber(saver.Settings, &data.Bizfej(), saving);
                return true;
            }
            // The record can be completed only now, because sajat holds the voucher's own key,
            // which includes the number just assigned. A failed insert throws, as a voucher booked
            // without this record would be booked again from the next copy of the package.
            schema::ATVBIZ_Record record = takenKey;
            std::memcpy(record.sajat, &saving, vouchers::kVoucherKeyLength);
            std::vector<uint8_t> insertKey(255, 0);
            if (!QuietOp(taken, op::kInsert, &record, uint16_t(sizeof record), 0, insertKey.data()))
                throw ETranException(QStringLiteral("%1: %2").arg(taken.FileName, taken.StatusText()));
            return true;
        };
        int32_t pos = 0;
        vouchers::THeader copy;
        bool stopped = false;
        const bool saved = saver.SaveNew(pos, copy, 1, true, false, 0, stopped, items, count, voucher);
        // The handler refers to variables of this pass of the loop and must not outlive them.
        saver.OnSave = nullptr;
        const QString shown = messages.Take();
        if (saved) {
            ++booked_;
            // A saved voucher may have raised boxes too; their texts are logged without the arrow
            // that marks a refusal.
            if (!shown.isEmpty())
                log_ << QStringLiteral("%1: %2").arg(VoucherText(original), shown);
        } else if (takenMeanwhile) {
            // Giving way to another workstation is reported like any voucher taken earlier, not as
            // a refusal.
            log_ << QStringLiteral("Már átvett bizonylat: %1").arg(VoucherText(original));
        } else {
            refuse(shown.isEmpty() ? saver.LastMessage : shown);
        }
    }
}

bool TPartnerImport::Run(const QString& packagePath, const QByteArray& paramFile, TXZip& zip)
{
    log_.clear();
    booked_ = 0;
    QDir().mkpath(folders_.WorkDir);
    try {
        if (!Unpack(packagePath, zip))
            return false;
        const TTypeMap map = ReadTypeMap(paramFile);
        // Bad map lines are logged but do not stop the run; the types they were meant for simply
        // stay unmapped.
        log_ << map.Log;
        QByteArray sender;
        if (!FindSender(sender))
            return false;
        TakeArticles();
        BookVouchers(sender, map);
    } catch (const Exception& error) {
        // Vouchers saved before the exception stay booked and counted, so false can go with a
        // Booked() above zero. Running the package again passes over them. True, in turn, does not
        // mean that any voucher was booked.
        log_ << error.Message();
        return false;
    }
    return true;
}

} // namespace exchange
