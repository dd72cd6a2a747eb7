/*
 * Decides by stored rules whether a voucher goes out by mail, and sends it as a zip of record file
 * copies. MailIfRuled finds the address, MailVoucherIfRuled checks that the partner and each row
 * are covered, and SendVoucherByMail copies the records, packs and mails them and then has the
 * voucher marked as sent. A false result at one stage stops those after it, so the state changes
 * only after a successful send. The voucher mail and the plain reservation notice both end in
 * SendSystemMail, which takes the server settings from Sysr and the password from the user's
 * registry.
 */
#include "app/vouchers/VoucherMail.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/mail/TXSmtp.h"
#include "base/params/ParamSecret.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "base/zip/TXZip.h"
#include "engine/RecordFiles.h"
#include "platform/RegistryStore.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/MAILXX.h"
#include "schema/records/UGYFEL.h"

#include <QDir>
#include <QScopeGuard>
#include <QUuid>

#include <cstring>
#include <memory>
#include <vector>

namespace vouchers {
namespace {

enum : uint8_t { kPartnerRule = 1, kMovementRule = 3, kArticleRule = 4 };
// Index numbers of MAILXX. They equal the rule kinds above, yet FindRule takes both, because
// partner rules are also searched on index 0.
constexpr int kVoucherMailPartnerKey = 1, kMovementKey = 3, kVoucherMailArticleKey = 4;

const QString kPasswordValue = QStringLiteral("MailPassword");

// The other fields start as zero bytes, which do not equal blanks, so a caller looking for the
// blank partner or article must fill in the blanks itself.
schema::MAILXX_Record RuleKey(uint8_t btip)
{
    schema::MAILXX_Record rule{};
    rule.jel = 1;
    rule.btip = btip;
    return rule;
}

// The first rule of the kind whose key fields equal those of wanted.
bool FindRule(TTopFile* mailxx, uint8_t keyNum, const schema::MAILXX_Record& wanted, uint8_t kind,
              schema::MAILXX_Record* found = nullptr)
{
    // The search lands on the first entry at or after the wanted key, which may belong to another
    // key, so the key fields of the record read are compared again.
    const auto sameKey = [&](const schema::MAILXX_Record& rule) {
        if (rule.jel != wanted.jel || rule.btip != wanted.btip)
            return false;
        switch (keyNum) {
        case 0: return rule.fajta == wanted.fajta && std::memcmp(rule.ugyf, wanted.ugyf, 6) == 0;
        case kVoucherMailPartnerKey: return std::memcmp(rule.ugyf, wanted.ugyf, 6) == 0;
        case kMovementKey: return rule.kod == wanted.kod;
        default: return std::memcmp(rule.ckod, wanted.ckod, 8) == 0;
        }
    };
    schema::MAILXX_Record rule = wanted;
    // The key begins with jel and btip on each index; the switch appends the fields that belong to
    // keyNum.
    uint8_t key[255] = {wanted.jel, wanted.btip};
    switch (keyNum) {
    case 0:
        key[2] = wanted.fajta;
        std::memcpy(key + 3, wanted.ugyf, 6);
        break;
    case kVoucherMailPartnerKey: std::memcpy(key + 2, wanted.ugyf, 6); break;
    case kMovementKey: std::memcpy(key + 2, &wanted.kod, 2); break;
    default: std::memcpy(key + 2, wanted.ckod, 8); break;
    }
    // Rules with the same key but another kind are stepped over, and the first record outside the
    // key ends the walk.
    for (bool more = mailxx->btrv(ops::op::kGetGreaterOrEqual, &rule, keyNum, key) && sameKey(rule);
         more && sameKey(rule); more = mailxx->btrv(ops::op::kGetNext, &rule, keyNum, key)) {
        if (rule.fajta == kind) {
            if (found)
                *found = rule;
            return true;
        }
    }
    return false;
}

std::vector<TRow> VoucherMailRowsOf(TTopFile* biztet, const THeader& header)
{
    std::vector<TRow> rows;
    uint8_t key[kVoucherKeyLength];
    VoucherKeyOf(header, key);
    uint8_t search[255] = {};
    std::memcpy(search, key, sizeof key);
    TRow row;
    for (bool more = biztet->btrv(ops::op::kGetGreaterOrEqual, &row, 0, search);
         more && std::memcmp(&row, key, sizeof key) == 0; more = biztet->btrv(ops::op::kGetNext, &row, 0, search))
        rows.push_back(row);
    return rows;
}

// A fresh record file of the work folder made from the empty table.
class TWorkFile {
public:
    TWorkFile(const QString& nullDir, const QString& table, const QString& workDir, const QString& name)
        : path_(workDir + name)
    {
        // The file must exist on disk before TTopFile opens it, so the empty table is copied
        // first.
        const int16_t status = engine::CreateFromTemplate((nullDir + table).toStdString(), path_.toStdString());
        if (status != 0)
            throw EBorvikaException(nullDir + table + QStringLiteral(" (") + QString::number(status) + u')');
        file_ = std::make_unique<TTopFile>(workDir, name, 0, nullptr);
    }
    // The copy of the voucher lives only while it is being sent.
    ~TWorkFile()
    {
        // The file is closed before it is deleted; after an Export file_ is already empty and the
        // reset does nothing.
        file_.reset();
        engine::DeleteRecordFile(path_.toStdString());
    }
    template <typename Record>
    void Insert(Record& record)
    {
        uint8_t key[255] = {};
        // The length is set from the record type at each insert, so a work file must be given only
        // records of the table it was made from.
        file_->DataLen = sizeof record;
        if (!file_->btrv(ops::op::kInsert, &record, 0, key))
            throw EBorvikaException(file_->StatusText());
        ++rows_;
    }
    int Rows() const { return rows_; }
    // The standalone export of the file; the record file is closed first.
    QString Export(const QString& file)
    {
        // From here on the object takes no more inserts, as file_ is empty, but Rows() still
        // answers.
        file_.reset();
        const int16_t status = engine::ExportRecordFile(path_.toStdString(), file.toStdString());
        if (status != 0)
            throw EBorvikaException(path_ + QStringLiteral(" (") + QString::number(status) + u')');
        return file;
    }

private:
    QString path_;
    std::unique_ptr<TTopFile> file_;
    int rows_ = 0;
};

// trimmed() does not remove zero characters, so they are turned into blanks first.
QString IdentityText(const THeader& header) { return BizIdText(&header, u'b').replace(QChar(0), u' ').trimmed(); }

} // namespace

TVoucherMail::TVoucherMail(TTopMan& man) : man_(man) {}

bool TVoucherMail::MailIfRuled(const THeader& header)
{
    // Without a mail host the voucher is not mailed, and no rule is looked up.
    if (Sysr().SmtpHost.trimmed().isEmpty())
        return false;
    TTopFile* mailxx = man_.Mailxx();
    // The codes are tried in this order: the voucher's own partner, its gy1 and gy2 where filled,
    // and last the blank code, which serves as the rule for any partner.
    std::vector<QByteArray> partners{QByteArray(header.ugyf, 6)};
    schema::UGYFEL_Record partner;
    if (ops::ReadEqual(man_.Ugyfel(), 0, header.ugyf, 6, partner))
        for (const char* further : {partner.gy1, partner.gy2})
            if (!IsBlank(further, 6))
                partners.emplace_back(further, 6);
    partners.emplace_back(6, ' ');
    for (const QByteArray& code : partners) {
        schema::MAILXX_Record wanted = RuleKey(header.btip);
        wanted.fajta = kPartnerRule;
        std::memcpy(wanted.ugyf, code.constData(), 6);
        schema::MAILXX_Record rule;
        // The first partner rule found decides. If the voucher then turns out not to be covered,
        // the codes after it are not tried.
        if (FindRule(mailxx, 0, wanted, kPartnerRule, &rule))
            return MailVoucherIfRuled(header, FromCp1250(QByteArrayView(rule.cim, sizeof rule.cim)).trimmed());
    }
    return false;
}

bool TVoucherMail::MailVoucherIfRuled(const THeader& header, const QString& address)
{
    TTopFile* mailxx = man_.Mailxx();
    // Looks for a rule with the exact value and then for one with the blank value, which covers
    // everything of its kind. The key is built anew for the second search so that nothing of the
    // first remains.
    const auto covered = [&](uint8_t keyNum, uint8_t kind, const std::function<void(schema::MAILXX_Record&)>& exact,
                             const std::function<void(schema::MAILXX_Record&)>& blank) {
        schema::MAILXX_Record wanted = RuleKey(header.btip);
        exact(wanted);
        if (FindRule(mailxx, keyNum, wanted, kind))
            return true;
        wanted = RuleKey(header.btip);
        blank(wanted);
        return FindRule(mailxx, keyNum, wanted, kind);
    };
    // Tested with the voucher's own partner code: an address found through gy1 or gy2 still needs
    // a rule for that code or for the blank one.
    if (!covered(
            kVoucherMailPartnerKey, kPartnerRule, [&](auto& r) { std::memcpy(r.ugyf, header.ugyf, 6); },
            [](auto& r) { std::memset(r.ugyf, ' ', 6); }))
        return false;
    // One uncovered row stops the mail. With rows of movements 12 and 30, a rule for 12 alone is
    // not enough unless a rule with kod 0 exists too. A voucher without rows passes on its partner
    // rule.
    for (const TRow& row : VoucherMailRowsOf(man_.Biztet(), header)) {
        if (!covered(
                kMovementKey, kMovementRule, [&](auto& r) { r.kod = row.kod; }, [](auto& r) { r.kod = 0; }))
            return false;
        if (!covered(
                kVoucherMailArticleKey, kArticleRule, [&](auto& r) { std::memcpy(r.ckod, row.ckod, 8); },
                [](auto& r) { std::memset(r.ckod, ' ', 8); }))
            return false;
    }
    const QString sender = Sysr().MailFrom.trimmed();
    return SendVoucherByMail(header, Sysr().MailUser.trimmed(), sender, address);
}

bool TVoucherMail::SendVoucherByMail(const THeader& header, const QString& userName, const QString& sender,
                                     const QString& recipient)
{
    THeader stored;
    // The caller's header gives only the key; the state tested and the data sent are those stored
    // now. A state of 10 or more is not sent.
    if (!ops::ReadEqual(man_.Bizfej(), 0, &header, kVoucherKeyLength, stored) || stored.stat >= 10)
        return false;
    // The unique id in each file and folder name keeps sends that run at the same time in the
    // common work folder apart.
    const QString id = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    const QString workDir = PrgIni().DataDir + QStringLiteral("munka/");
    const QString exportDir = workDir + id + u'/';
    const QString zipFile = workDir + QStringLiteral("Biz") + id + QStringLiteral(".zip");
    QDir().mkpath(exportDir);
    // The copies are the voucher's data in a folder every user reads: gone
    // once sent or given up.
    const auto removeCopies = qScopeGuard([&] {
        QDir(exportDir).removeRecursively();
        QFile::remove(zipFile);
    });
    const QString nullDir = PrgIni().RootDir + QStringLiteral("Null/");
    QStringList files;
    try {
        // The four work files live inside the try block, so their destructors delete them when it
        // is left, by an exception too. The exports in exportDir remain for the zip.
        TWorkFile head(nullDir, QStringLiteral("BIZFEJ.BDT"), workDir, QStringLiteral("FEJ") + id + QStringLiteral(".BDT"));
        TWorkFile rows(nullDir, QStringLiteral("BIZTET.BDT"), workDir, QStringLiteral("TET") + id + QStringLiteral(".BDT"));
        TWorkFile currency(nullDir, QStringLiteral("BIZDEV.BDT"), workDir, QStringLiteral("DEV") + id + QStringLiteral(".BDT"));
        TWorkFile batches(nullDir, QStringLiteral("BIZMIN.BDT"), workDir, QStringLiteral("MIN") + id + QStringLiteral(".BDT"));
        head.Insert(stored);
        for (TRow row : VoucherMailRowsOf(man_.Biztet(), stored)) {
            rows.Insert(row);
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, &row, kRowKeyLength);
            schema::BIZDEV_Record currencyRow;
            for (bool more = man_.Bizdev()->btrv(ops::op::kGetGreaterOrEqual, &currencyRow, 0, rowKey);
                 more && std::memcmp(&currencyRow, &row, kRowKeyLength) == 0;
                 more = man_.Bizdev()->btrv(ops::op::kGetNext, &currencyRow, 0, rowKey))
                currency.Insert(currencyRow);
            // The currency walk used rowKey as its key buffer, so the row key is put back before
            // the batch search.
            std::memcpy(rowKey, &row, kRowKeyLength);
            rowKey[kRowKeyLength] = 0;  // the item itself, not its components
            schema::BIZMIN_Record batch;
            // The component number follows the row key in this index, so batches with komp 0 come
            // first and the first other one ends the walk.
            for (bool more = man_.Bizmin()->btrv(ops::op::kGetGreaterOrEqual, &batch, 0, rowKey);
                 more && std::memcmp(&batch, &row, kRowKeyLength) == 0 && batch.komp == 0;
                 more = man_.Bizmin()->btrv(ops::op::kGetNext, &batch, 0, rowKey))
                batches.Insert(batch);
        }
        // Header and rows are exported in any case, currency and batches only if a record was
        // inserted: a home-currency voucher without batches goes out as two files.
        files << head.Export(exportDir + QStringLiteral("fej") + id + QStringLiteral(".bdt"))
              << rows.Export(exportDir + QStringLiteral("tet") + id + QStringLiteral(".bdt"));
        if (currency.Rows() > 0)
            files << currency.Export(exportDir + QStringLiteral("dev") + id + QStringLiteral(".bdt"));
        if (batches.Rows() > 0)
            files << batches.Export(exportDir + QStringLiteral("min") + id + QStringLiteral(".bdt"));
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
        return false;
    }
    TXZip zip;
    zip.ZipFilename = zipFile;
    zip.FilesToProcess = files;
    // The archive holds bare file names without the folders of the work directory.
    zip.PreservePaths = false;
    zip.ReportWarnings = false;
    if (const int result = zip.Zip(); result != TXZip::ResultOk) {
        PrfStd().Alert(TXZip::ResultText(result));
        return false;
    }
    // Only the name is kept, since removeCopies deletes the file when this method returns.
    lastZip_ = zip.ZipFilename;
    const QString identity = IdentityText(stored);
    // The state is changed only after the mail has gone. As MarkSent can fail on its own, a false
    // result does not prove that nothing was mailed.
    if (!SendMail(recipient, userName, sender, identity, {identity}, {zip.ZipFilename}))
        return false;
    return MarkSent(stored);
}

bool TVoucherMail::SendMail(const QString& recipient, const QString& userName, const QString& sender,
                            const QString& subject, const QStringList& body, const QStringList& files)
{
    QString error;
    // SendSystemMail shows nothing itself and hands the error text back, so the alert belongs
    // here.
    if (SendSystemMail({recipient, subject, userName, sender, body, files}, AskLogin, error))
        return true;
    PrfStd().Alert(error);
    return false;
}

// Sent: a valid voucher (1) becomes 2, one in its second state (3) 6, its
// header and rows in one transaction.
bool TVoucherMail::MarkSent(const THeader& header)
{
    // Other states map to themselves, so a voucher already in state 2 or 6 can be mailed again
    // without a transaction and still counts as marked.
    const auto sent = [](uint8_t stat) { return stat == 1 ? uint8_t(2) : stat == 3 ? uint8_t(6) : stat; };
    if (sent(header.stat) == header.stat)
        return true;
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    try {
        // Read again inside the transaction, so that the new state is worked out from the record
        // as it is now and not from the copy made before the mail was sent.
        THeader stored;
        if (!ops::ReadEqual(man_.Bizfej(), 0, &header, kVoucherKeyLength, stored))
            ops::AbortWithStatus(man_.Bizfej());
        stored.stat = sent(stored.stat);
        ops::Update(man_.Bizfej(), stored);
        for (TRow row : VoucherMailRowsOf(man_.Biztet(), stored)) {
            // Collecting the rows has moved the file past them, so each is read again by its key
            // to be the current record for its update.
            TRow again;
            if (!ops::ReadEqual(man_.Biztet(), 0, &row, kRowKeyLength, again))
                ops::AbortWithStatus(man_.Biztet());
            again.stat = sent(again.stat);
            ops::Update(man_.Biztet(), again);
        }
        return transaction.Commit();
    } catch (const ETranException& e) {
        if (!e.Message().isEmpty())
            PrfStd().Alert(e.Message());
        return false;
    }
}

void TVoucherMail::MailReservationNotice(const THeader& header)
{
    // The notice needs both an address and a mail host; if either is missing it is silently left
    // out.
    const QString to = Sysr().MailFoglal.trimmed();
    if (to.isEmpty() || Sysr().SmtpHost.trimmed().isEmpty())
        return;
    // A partner that cannot be read only leaves the name empty; the notice still goes out with the
    // code in brackets.
    schema::UGYFEL_Record partner{};
    const QString name = ops::ReadEqual(man_.Ugyfel(), 0, header.ugyf, 6, partner)
        ? FromCp1250(QByteArrayView(partner.nev, sizeof partner.nev)).trimmed()
        : QString();
    const QString identity = IdentityText(header);
    const QStringList body{identity + QStringLiteral(" [") + FromCp1250(QByteArrayView(header.ugyf, 6)).trimmed()
                           + QStringLiteral("] ") + name};
    QString error;
    // The empty user name means that no password is read and no login asked for. The error text is
    // not shown, so a failed notice does not interrupt the caller.
    SendSystemMail({to, identity, QString(), Sysr().MailFrom.trimmed(), body, {}}, false, error);
}

bool SendSystemMail(const TMailMessage& message, bool askLogin, QString& error)
{
    TXSmtp smtp;
    smtp.Host = Sysr().SmtpHost.trimmed();
    // Text that is not a positive number, such as an empty setting, converts to 0 or less and
    // leaves the port TXSmtp starts with; "587" sets 587.
    if (const int port = Sysr().MailSend.trimmed().toInt(); port > 0)
        smtp.Port = port;
    smtp.UserName = message.UserName;
    smtp.AllowPlain = Sysr().MailPlain;
    smtp.Password = message.UserName.isEmpty() ? QString() : LoadMailPassword();
    // A login is asked for only if the caller allows it, a user name is given and no stored
    // password could be read.
    smtp.AutoLogin = askLogin && !message.UserName.isEmpty() && smtp.Password.isEmpty();
    smtp.MailTo = message.Recipient;
    smtp.MailFrom = message.Sender;
    smtp.Subject = message.Subject;
    smtp.MailBody = message.Body;
    smtp.Files = message.Files;
    // A failure arrives in one of two ways: a false result with the text passed to OnError, or an
    // exception with its own message. Either way the caller gets false and the text in error.
    error.clear();
    smtp.OnError = [&error](const QString& text) { error = text; };
    try {
        if (!smtp.SendAndWait())
            return false;
    } catch (const EBorvikaException& refused) {
        error = refused.Message();
        return false;
    }
    // Only a password entered for this send is stored, and only after the send succeeded, so a
    // mistyped one is not kept.
    if (smtp.AutoLogin && smtp.RememberPassword)
        StoreMailPassword(smtp.Password);  // sealed
    return true;
}

QString LoadMailPassword()
{
    const auto sealed = PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).ReadString(UserRegKey, kPasswordValue);
    // A missing value and an empty one both mean that no password is stored.
    if (!sealed || sealed->isEmpty())
        return QString();
    try {
        return DecodeSecret(*sealed);
    } catch (const EBorvikaException&) {
        return QString();  // sealed under another key: asked for again
    }
}

void StoreMailPassword(const QString& password)
{
    // An empty password is written as empty text without sealing, which LoadMailPassword reads
    // back as none.
    PrfStd().RegistryStoreOf(TRegRoot::CurrentUser)
        .WriteString(UserRegKey, kPasswordValue, password.isEmpty() ? QString() : EncodeSecret(password));
}

} // namespace vouchers
