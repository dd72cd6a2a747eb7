/*
 * Reads a POP3 mailbox message by message and books the voucher packed in a message's first
 * attachment. Run drives the mail client through callbacks inside a local event loop; a finished
 * download goes to TakeMessage, which unpacks the zip, and on to BookPackage, which imports the
 * record files, compares them with a stored voucher of the same key and saves. The boolean handed
 * back decides the message's fate: true has it deleted on the server, false leaves it there. The
 * log and the booked count live in the object and start afresh with each Run, so one object serves
 * one run at a time.
 */
#include "app/exchange/partners/MailImport.h"
#include "app/exchange/partners/PartnerFiles.h"

#include "app/exchange/sites/TransferList.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/TetelRow.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/VoucherMail.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/mail/TXPop3.h"
#include "base/records/TTopFile.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <map>
#include <memory>
#include <tuple>

namespace exchange {

namespace {

namespace op = engine::op;
namespace status = engine::status;

// The voucher keeps the number it came with; numbering is on again however
// the save ends.
class TNumberingOff {
public:
    // Both the program-wide setting and the saver's own one are switched off, as both exist side
    // by side. The object must be declared after the saver: it is then destroyed first, while its
    // reference to the saver still holds.
    explicit TNumberingOff(vouchers::TTetelSave& saver) : saver_(saver), saved_(PrgIni().AutoNumbering)
    {
        PrgIni().AutoNumbering = false;
        saver_.Settings.autoNumbering = false;
    }
    ~TNumberingOff()
    {
        // The program-wide setting returns to what it was, so a firm working with numbering off
        // keeps it off.
        PrgIni().AutoNumbering = saved_;
        saver_.Settings.autoNumbering = true;
    }
    TNumberingOff(const TNumberingOff&) = delete;
    TNumberingOff& operator=(const TNumberingOff&) = delete;

private:
    vouchers::TTetelSave& saver_;
    bool saved_;
};

// The stored rows of a voucher as what they book: movement code, article,
// quantity and value of each line (the save stamps the rest anew).
std::vector<std::tuple<uint16_t, QByteArray, float, double>> RowsOf(TTopFile& items, const vouchers::THeader& header)
{
    std::vector<std::tuple<uint16_t, QByteArray, float, double>> rows;
    for (int line = 1; line <= header.tetdb; ++line) {
        std::vector<uint8_t> key(255, 0);
        std::memcpy(key.data(), &header, vouchers::kVoucherKeyLength);
        key[vouchers::kVoucherKeyLength] = uint8_t(line);
        schema::BIZTET_Record row{};
        if (QuietOp(items, op::kGetEqual, &row, uint16_t(sizeof row), 0, key.data()))
            rows.emplace_back(row.kod, QByteArray(row.ckod, sizeof row.ckod), row.menny, row.ertek);
    }
    return rows;
}

} // namespace

TMailAccount SystemMailAccount()
{
    // An empty MailRecv falls back to 110, the standard POP3 port. CaFile stays empty here; a
    // caller that needs one has to set it.
    const TSysr& sysr = Sysr();
    return {sysr.PopHost.trimmed(), sysr.MailRecv.trimmed().isEmpty() ? QStringLiteral("110") : sysr.MailRecv.trimmed(),
            sysr.MailUser.trimmed(), vouchers::LoadMailPassword(), QString()};
}

bool TMailImport::BookPackage(const QString& folder, const QString& id)
{
    const QStringList kinds = {QStringLiteral("fej"), QStringLiteral("tet"), QStringLiteral("dev"),
                               QStringLiteral("min")};
    std::map<QString, std::unique_ptr<TTopFile>> files;
    for (const QString& kind : kinds) {
        const QString name = kind + id + QStringLiteral(".bdt");
        const QString file = FindFileNoCase(folder, name);
        const std::string target = EnginePath(workDir_ + name.toUpper());
        // A record file left from an earlier message of the same id goes first, before it is known
        // whether this package has such a file, so old records cannot mix with the new import.
        if (engine::RecordFileExists(target))
            engine::DeleteRecordFile(target);
        if (!QFileInfo::exists(file)) {
            // Only the header and item files are required. A package without "dev" or "min" simply
            // gets no entry in the map, and the count() tests further down rely on that.
            if (kind == u"fej" || kind == u"tet")
                throw EBorvikaException(QStringLiteral("%1: %2").arg(name, TTopFile::StatusText(status::kFileNotFound)));
            continue;
        }
        if (const int16_t result = engine::ImportRecordFile(EnginePath(file), target); result != status::kOk)
            throw EBorvikaException(QStringLiteral("%1: %2").arg(name, TTopFile::StatusText(result)));
        files[kind] = std::make_unique<TTopFile>(workDir_, name.toUpper(), 0, nullptr);
    }

    vouchers::THeader header{};
    std::vector<uint8_t> key(255, 0);
    // One package stands for one voucher: just the first header record is read, and an empty
    // header file ends the package with an exception that TakeMessage turns into a log line.
    if (!QuietOp(*files[QStringLiteral("fej")], op::kGetFirst, &header, uint16_t(sizeof header), 0, key.data()))
        throw EBorvikaException(QStringLiteral("fej%1.bdt: %2").arg(id, files[QStringLiteral("fej")]->StatusText()));
    TDMFkw32 data;
    vouchers::TItems items{};
    bool splitRows = false, currency = false;
    QByteArray firstJob;
    int count = 0;
    TTopFile* dev = files.count(QStringLiteral("dev")) ? files[QStringLiteral("dev")].get() : nullptr;
    vouchers::LoadVoucherImage(files[QStringLiteral("fej")].get(), files[QStringLiteral("tet")].get(), dev, splitRows,
                               firstJob, items, currency, count, header, &data.Ctorzs(), &data.Mozgas());

    // A voucher of its key stored already: the same one mailed again is
    // done with, another one under that key is not to be lost.
    vouchers::THeader stored{};
    std::vector<uint8_t> storedKey(255, 0);
    std::memcpy(storedKey.data(), &header, vouchers::kVoucherKeyLength);
    if (QuietOp(data.Bizfej(), op::kGetEqual, &stored, uint16_t(sizeof stored), 0, storedKey.data())) {
        // The same voucher means the same partner and equal rows. True lets Run delete the
        // repeated message although nothing is booked now and booked_ stays as it is; false keeps
        // the message, since its contents differ from what is stored under that key.
        const bool same = std::memcmp(stored.ugyf, header.ugyf, sizeof stored.ugyf) == 0
                          && RowsOf(data.Biztet(), stored) == RowsOf(*files[QStringLiteral("tet")], header);
        log_ << QStringLiteral("%1 %2").arg(same ? QStringLiteral("Már átvett bizonylat:") : QStringLiteral("Létező bizonylat:"),
                                            VoucherText(header));
        return same;
    }

    vouchers::TSideLists sides;
    if (files.count(QStringLiteral("min"))) {
        TTopFile& batches = *files[QStringLiteral("min")];
        schema::BIZMIN_Record batch{};
        std::vector<uint8_t> batchKey(255, 0);
        for (bool found = QuietOp(batches, op::kGetFirst, &batch, uint16_t(sizeof batch), 0, batchKey.data()); found;
             found = QuietOp(batches, op::kGetNext, &batch, uint16_t(sizeof batch), 0, batchKey.data())) {
            // Line numbers count from 1, items from 0: sor 3 belongs to items[2]. A sor of 0 would
            // index before the array and one above count would hang a batch on an unused item, so
            // both are passed over.
            if (batch.sor == 0 || batch.sor > count || batch.komp != 0)
                continue;
            vouchers::TItemImage& item = items[size_t(batch.sor - 1)];
            vouchers::TTetelRow row(sides, item.sideList);
            // The first batch of an item creates its side row and stores the handle in the item;
            // later batches of that item find the handle and add to the same row. Two records with
            // sor 3 thus give one row with two charges.
            if (row.IsNone()) {
                row = vouchers::TTetelRow::Create(sides);
                item.sideList = row.Handle();
            }
            row.AddCharge(batch.charge, batch.menny);
        }
    }
    vouchers::TTetelSave saver(settings_);
    saver.BindTables(&data.TopMan);
    saver.ShowMessages = false;
    // The saver keeps a pointer to the local side lists, so they are declared before it and
    // outlive it.
    saver.SideLists = &sides;
    TLoggedMessages messages;
    const TNumberingOff numberingOff(saver);
    int32_t pos = 0;
    vouchers::THeader copy;
    bool stopped = false;
    // The save works on a copy, and the refusal line below can still name the voucher as it came.
    vouchers::THeader saved = header;
    if (!saver.SaveNew(pos, copy, 1, true, false, 0, stopped, items, count, saved)) {
        // A refusal is explained by the boxes caught during the save; when none was shown, the
        // saver's LastMessage stands in.
        const QString shown = messages.Take();
        log_ << QStringLiteral("%1 -> %2").arg(VoucherText(header), shown.isEmpty() ? saver.LastMessage : shown);
        return false;
    }
    ++booked_;
    return true;
}

bool TMailImport::TakeMessage(const QStringList& attachments)
{
    if (attachments.isEmpty())
        return false;
    const QString attachment = attachments.constFirst();
    // The first three characters are a prefix and the rest is the id: "Biz0012.zip" gives "0012",
    // and BookPackage then looks for "fej0012.bdt". A name of three characters or fewer leaves no
    // id, so the message is kept.
    const QString name = QFileInfo(attachment).completeBaseName();
    if (name.size() <= 3)
        return false;
    if (OnAttachment)
        OnAttachment(attachment);
    QTemporaryDir unpacked;
    TXZip zip;
    zip.FilesToProcess.clear();
    zip.ZipFilename = attachment;
    zip.UnzipToFolder = unpacked.path();
    zip.PreservePaths = false;
    if (const int result = zip.Unzip(); result != TXZip::ResultOk) {
        log_ << zip.Log() << TXZip::ResultText(result);
        return false;
    }
    // A package that fails must not stop the mailbox. The exception becomes a log line and false,
    // so the message stays and Run goes on to the next one. The temporary folder is removed on
    // either way out.
    try {
        return BookPackage(unpacked.path() + u'/', name.mid(3));
    } catch (const Exception& error) {
        log_ << error.Message();
        return false;
    }
}

bool TMailImport::Run(const TMailAccount& account)
{
    log_.clear();
    booked_ = 0;
    QDir().mkpath(workDir_);
    TXPop3 pop3;
    pop3.Host = account.Host;
    pop3.Port = account.Port;
    pop3.UserName = account.User;
    pop3.Password = account.Password;
    pop3.CaFile = account.CaFile;
    pop3.AutoLogin = account.Password.isEmpty();
    pop3.SetSaveFolder(workDir_);
    QEventLoop loop;
    bool failed = false;
    int next = 1;
    QStringList attachments;
    // Message numbers run from 1 to MessageCount. Past the last one the session is closed with
    // Quit, whose callback ends the event loop; an empty mailbox gets there at once.
    const auto downloadNext = [&] {
        if (next > pop3.MessageCount)
            return pop3.Quit();
        pop3.Download(next);
    };
    pop3.OnConnected = [&](TXPop3*, int) {
        // The password is stored only from the connected callback, so an attempt that does not get
        // this far leaves the stored one alone.
        if (pop3.RememberPassword)
            vouchers::StoreMailPassword(pop3.Password);
        downloadNext();
    };
    pop3.OnMessageEnd = [&](TXPop3* client, const QString&, const QString&, const QString&, const QString&,
                            const QStringList& names) {
        // The names arrive without a folder. They are completed here and kept until OnDownloaded,
        // which needs the full paths both for unpacking and for removing the files.
        attachments.clear();
        for (const QString& file : names)
            attachments << client->SaveFolder() + file;
    };
    pop3.OnDownloaded = [&](TXPop3* client) {
        const bool remove = TakeMessage(attachments);
        // The local copies go whatever the outcome. A message not booked is still on the server
        // and is downloaded again in the next run.
        QFile::remove(client->SaveFolder() + client->MessageFile);
        for (const QString& file : std::as_const(attachments))
            QFile::remove(file);
        attachments.clear();
        // The next download waits for OnDeleted, which advances the counter itself; advancing here
        // too would skip a message. POP3 keeps message numbers fixed within a session, so after
        // deleting message 2 the next one is still 3.
        if (remove)
            return client->DeleteMessages(client->CurrentMessage);
        ++next;
        downloadNext();
    };
    pop3.OnDeleted = [&](TXPop3*) {
        ++next;
        downloadNext();
    };
    pop3.OnQuit = [&](TXPop3*) {
        log_ << QStringLiteral("VEGE");
        loop.quit();
    };
    pop3.OnError = [&](TXPop3*, const QString& text) {
        log_ << text;
        failed = true;
        loop.quit();
    };
    // Connecting is put off until the loop runs, because a quit() called before exec() would have
    // no effect and the loop would then wait on. The exception is caught inside the lambda, as it
    // must not pass through Qt's event loop.
    QTimer::singleShot(0, &loop, [&] {
        try {
            pop3.Connect();
        } catch (const Exception& error) {
            log_ << error.Message();
            failed = true;
            loop.quit();
        }
    });
    loop.exec();
    if (pop3.Step() != TXPop3::stIdle && pop3.Step() != TXPop3::stAbort && !failed)
        pop3.Quit();
    return !failed;
}

} // namespace exchange
