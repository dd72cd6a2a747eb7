/*
 * Keeps mail accounts and their messages in two tables and exchanges the messages with a mail
 * server over SMTP and POP3. A message is first queued as a waiting record; a sending run collects
 * rows into tables, mails them one session at a time and marks a row once the server has taken it.
 * Receiving downloads mails one by one, matches the sender to an account and stores the text or
 * notes a request for a resend. Both runs sit in a modal progress form while callbacks drive them,
 * sharing form_, errors_ and cancelled_, so neither may start inside the other.
 */
#include "app/tasks/mail/TPostMaster.h"

#include "app/records/users/TUsersNames.h"
#include "app/vouchers/VoucherMail.h"
#include "base/containers/SmallDialogs.h"
#include "base/containers/TfrmThread.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/FileHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/mail/TXPop3.h"
#include "base/mail/TXSmtp.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/FIOKOK.h"
#include "schema/records/POSTAK.h"

#include <QDateTime>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>

namespace tasks {

namespace op = engine::op;
using schema::FIOKOK_Record;
using schema::POSTAK_Record;

namespace {

constexpr int kTimeoutSeconds = 15;
// Room for the fixed part, the longest text and its closing zero. Reads of whole messages use this
// size, since the text follows the fixed part in the same record.
constexpr int kMessageBuffer = int(sizeof(POSTAK_Record)) + TPostMaster::kTextLimit + 1;
constexpr uint8_t kReceived = 0, kSent = 1;
// A status has meaning only together with the direction: 2 is waiting for a sent message and
// stored for a received one.
constexpr int32_t kWaiting = 2, kSentStatus = 1, kStored = 2, kProcessed = 0;

#pragma pack(push, 1)
// The byte image of key 0 of the message table, handed to the engine as it stands. Packed it is 4
// + 1 + 4 = 9 bytes; with normal alignment Number would move to offset 8 and lookups would compare
// the wrong bytes.
struct TMessageKey {
    int32_t Account;
    uint8_t Direction;
    int32_t Number;
};
// The same for key 1, by which the waiting messages are found without going through the accounts.
struct TStatusKey {
    uint8_t Direction;
    int32_t Status;
};
#pragma pack(pop)

// Day zero of TDateTime: whole days are counted from here and the fraction is the time of day.
const QDate kEpoch(1899, 12, 30);

TDateTime Now()
{
    // Local time in whole seconds; the milliseconds are dropped, so a stamp survives being written
    // to a header line and read back.
    const QDateTime now = QDateTime::currentDateTime();
    return EncodeDateTimeParts(now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                               now.time().minute(), now.time().second());
}

QString TimeStamp(TDateTime time)
{
    const double days = std::floor(time);
    // Rounded, not cut, because a fraction such as 8/24 may be stored slightly too small and would
    // show a second less. 45000.5 gives 43200 seconds, so 2023.03.15 12:00:00; a result of 86400
    // rolls into the next day through addSecs.
    const int seconds = int(std::lround((time - days) * 86400.0));
    return QDateTime(kEpoch.addDays(qint64(days)), QTime(0, 0)).addSecs(seconds).toString(u"yyyy.MM.dd hh:mm:ss"_qs);
}


QString ErrorUpdating() { return Tr(u"rsErrorUpdating=Hiba az adatok frissítése közben"_qs); }
QString ErrorInserting() { return Tr(u"rsErrorInserting=Hiba az adatok rögzítése közben"_qs); }

// A read that finds nothing is an answer; any other refusal of the engine an
// error, so that no number is taken from a read that did not happen.
bool Read(TTopFile& file, uint16_t operation, void* record, int length, uint8_t keyNum, void* key)
{
    if (QuietOp(file, operation, record, uint16_t(length), keyNum, key))
        return true;
    namespace status = engine::status;
    if (file.Status == status::kKeyNotFound || file.Status == status::kEndOfFile ||
        file.Status == status::kInvalidPositioning)
        return false;
    throw ETranException(file.StatusText());
}

// A writing transaction of its own unless the caller holds one.
class TWrite {
public:
    // Tells the transaction whether one is already running, so a method here can be called alone
    // or within a caller's transaction. Past the constructor there is one to write in; the methods
    // call Commit only after their last write has succeeded.
    TWrite() : transaction_(!InTransaction())
    {
        if (!transaction_.Started())
            throw ETranException(Tr(u"rsNoTransaction=Nincs futó tranzakció"_qs));
    }
    void Commit() { transaction_.Commit(); }

private:
    TRecordTransaction transaction_;
};

QString JoinedText(const QStringList& lines) { return lines.join(u"\r\n"_qs); }

QStringList SplitText(const QString& text)
{
    // An empty text gives no lines, where split would give one empty line.
    if (text.isEmpty())
        return {};
    QString plain = text;
    // Both line ends are accepted, since files from other senders may use either: "a\r\nb" and
    // "a\nb" both give two lines. A closing line end leaves an empty last line.
    plain.replace(u"\r\n"_qs, u"\n"_qs);
    return plain.split(u'\n');
}

QString TextOf(const QByteArray& record, int length)
{
    const int fixed = int(sizeof(POSTAK_Record));
    // The length is what the engine returned for the record, not the buffer's size; a record with
    // no more than the fixed part has no text.
    if (length <= fixed)
        return {};
    QByteArrayView text(record.constData() + fixed, length - fixed);
    const qsizetype end = text.indexOf('\0');
    // The text ends at its first zero byte, or at the record's end when there is none.
    return FromCp1250(end < 0 ? text : text.first(end));
}

// Applied both when an address is stored and when one is looked up, so case and outer spaces make
// no difference.
QString LowerAddress(const QString& address) { return address.trimmed().toLower(); }

} // namespace

TPostMaster::TPostMaster(QObject* parent)
    : QObject(parent), tables_(std::make_unique<TTopMan>()), smtp_(std::make_unique<TXSmtp>()),
      pop3_(std::make_unique<TXPop3>())
{
    // Set once for the object's life; Receive builds the paths of the attachments from this folder
    // and deletes them there.
    pop3_->SetSaveFolder(GetTempDir());
}

TPostMaster::~TPostMaster() = default;

// Opened at their first use: a task manager that mails nothing needs neither.
TTopFile& TPostMaster::Postak() { return *tables_->Postak(); }
TTopFile& TPostMaster::Fiokok() { return *tables_->Fiokok(); }

void TPostMaster::ApplySettings()
{
    // Read afresh before each session, so a changed setting counts from the next run. This also
    // restores AutoLogin, which SendNext turns off after the first mail.
    const TSysr& settings = Sysr();
    const QString user = settings.PmUser().trimmed();
    // Only the sealed password, else the login asks: a user's password is
    // never known here.
    const QString password = user.isEmpty() ? QString() : vouchers::LoadMailPassword();
    // Three cases: no user name means no login, a user name with a stored password logs in with
    // it, and a user name alone makes the login ask.
    const bool ask = !user.isEmpty() && password.isEmpty();
    bool portOk = false;
    const int smtpPort = settings.PmSmtpPort().trimmed().toInt(&portOk);
    smtp_->Host = settings.PmHost().trimmed();
    // An empty, non-numeric, zero or negative setting falls back to 25; "587" is taken as it is.
    smtp_->Port = portOk && smtpPort > 0 ? smtpPort : 25;
    smtp_->UserName = user;
    smtp_->Password = password;
    smtp_->AutoLogin = ask;
    smtp_->EnableRememberPassword = false;
    smtp_->AllowPlain = user.isEmpty();
    smtp_->MailFrom = settings.PmSender().trimmed();
    smtp_->Subject = settings.PmSubject().trimmed();
    smtp_->TimeoutMs = kTimeoutSeconds * 1000;
    const QString pop3Port = settings.PmPop3Port().trimmed();
    pop3_->Host = settings.PmHost().trimmed();
    // The POP3 port is passed on as text, so here only an empty setting is replaced.
    pop3_->Port = pop3Port.isEmpty() ? u"110"_qs : pop3Port;
    pop3_->UserName = user;
    pop3_->Password = password;
    pop3_->AutoLogin = ask;
    pop3_->EnableRememberPassword = false;
    pop3_->TimeoutMs = kTimeoutSeconds * 1000;
}

// --- Accounts -----------------------------------------------------------------

QString TPostMaster::NoAccountText(int32_t userId)
{
    return Tr(u"rsUserHasntAccount=%1 felhasználónak nincs beállított postafiókja"_qs)
        .arg(UsersNames().GetLogonName(userId).left(20).trimmed());
}

QString TPostMaster::AccountNotFound(int32_t accountId) const
{
    return Tr(u"rsNotFoundFiok=Nem található fiók (%1)"_qs).arg(accountId);
}

namespace {
// Shared by both lookups so that they fill an account alike. Only the value 1 counts as the end
// marker being on.
void FromRecord(const FIOKOK_Record& record, int32_t& id, QString& name, QString& address, bool& endMarker,
                int32_t& userId)
{
    id = record.AccountID;
    name = FixedFieldText(record.Name);
    address = FixedFieldText(record.Address);
    endMarker = record.EndMark == 1;
    userId = record.UserID;
}
} // namespace

bool TPostMaster::FindAccount(int32_t accountId, TAccount& account)
{
    FIOKOK_Record record{};
    // Stat is not looked at, so a deleted account is still found: its old messages need its name
    // and address. The key buffer is the by-value parameter, so the caller's number stays
    // untouched.
    if (!Read(Fiokok(), op::kGetEqual, &record, sizeof record, 0, &accountId))
        return false;
    FromRecord(record, account.Id, account.Name, account.Address, account.EndMarker, account.UserId);
    return true;
}

// Several accounts, deleted ones among them, may share an address. The scan goes through the
// records with that address on key 1 and takes the first active one.
bool TPostMaster::FindAccountByAddress(const QString& address, TAccount& account)
{
    FIOKOK_Record record{};
    char key[engine::kMaxKeyLength] = {};
    // The wanted address goes through the same fixed field as the stored ones, so that padding and
    // cutting agree and whole fields can be compared.
    SetFixedField(record.Address, LowerAddress(address));
    std::memcpy(key, record.Address, sizeof record.Address);
    // A copy, because the first read overwrites the record from which the address was just taken.
    const QByteArray wanted(record.Address, sizeof record.Address);
    for (bool found = Read(Fiokok(), op::kGetEqual, &record, sizeof record, 1, key);
         found && QByteArray(record.Address, sizeof record.Address) == wanted;
         found = Read(Fiokok(), op::kGetNext, &record, sizeof record, 1, key))
        if (record.Stat == 1) {
            FromRecord(record, account.Id, account.Name, account.Address, account.EndMarker, account.UserId);
            return true;
        }
    return false;
}

const std::vector<std::pair<QString, TAccountData>>& TPostMaster::ActiveAccounts()
{
    // Rebuilds the list on each call. The reference returned holds until the next call or until an
    // account is inserted, changed or deleted, which empties the list.
    accounts_.clear();
    FIOKOK_Record record{};
    int32_t key = 0;
    for (bool found = Read(Fiokok(), op::kGetFirst, &record, sizeof record, 0, &key); found;
         found = Read(Fiokok(), op::kGetNext, &record, sizeof record, 0, &key))
        if (record.Stat == 1)
            accounts_.push_back(
                {FixedFieldText(record.Name), TAccountData{record.AccountID, FixedFieldText(record.Address), record.EndMark == 1}});
    // Sorted as the user's language orders names; accounts of the same name stay in the order of
    // their ids.
    std::stable_sort(accounts_.begin(), accounts_.end(),
                     [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    return accounts_;
}

QString TPostMaster::AccountName(int32_t accountId)
{
    // The list serves as a cache, filled here at the first need, so that listing many messages
    // does not read the account table for each row.
    if (accounts_.empty())
        ActiveAccounts();
    for (const auto& [name, data] : accounts_)
        if (data.AccountID == accountId)
            return name;
    // Not among the active ones: a deleted account still gives its name through a direct read, and
    // only an unknown id throws.
    TAccount account;
    if (!FindAccount(accountId, account))
        throw EBorvikaException(AccountNotFound(accountId));
    return account.Name;
}

QString TPostMaster::AccountAddress(int32_t accountId)
{
    TAccount account;
    if (!FindAccount(accountId, account))
        throw EBorvikaException(AccountNotFound(accountId));
    return account.Address;
}

int32_t TPostMaster::AccountOfUser(int32_t userId)
{
    FIOKOK_Record record{};
    // Key 3 orders the accounts by user. The first active one wins, and -1 says that the user has
    // none, which SendToUser turns into an error.
    int32_t key = userId;
    for (bool found = Read(Fiokok(), op::kGetEqual, &record, sizeof record, 3, &key); found && record.UserID == userId;
         found = Read(Fiokok(), op::kGetNext, &record, sizeof record, 3, &key))
        if (record.Stat == 1)
            return record.AccountID;
    return -1;
}

bool TPostMaster::AccountAddsEndMarker(int32_t accountId)
{
    TAccount account;
    if (!FindAccount(accountId, account))
        throw EBorvikaException(AccountNotFound(accountId));
    return account.EndMarker;
}

int32_t TPostMaster::InsertAccount(const QString& name, const QString& address, bool endMarker, int32_t userId)
{
    FIOKOK_Record record{};
    SetFixedField(record.Name, name.trimmed());
    SetFixedField(record.Address, LowerAddress(address));
    record.Stat = 1;
    record.EndMark = endMarker ? 1 : 0;
    record.UserID = userId;
    // Opened before the highest id is read, so that reading it and inserting the next one belong
    // to the same transaction.
    TWrite write;
    int32_t key[engine::kMaxKeyLength / 4] = {};
    uint8_t none[1] = {};
    // A key-only read returns just the key, here the highest id: after 41 comes 42, and an empty
    // table starts at 1. Deleted accounts keep their records and so still count, which keeps their
    // ids from being given to a new account.
    record.AccountID = Read(Fiokok(), op::kKeyOnlyBias + op::kGetLast, none, 0, 0, key) ? key[0] + 1 : 1;
    uint8_t insertKey[engine::kMaxKeyLength] = {};
    if (!QuietOp(Fiokok(), op::kInsert, &record, sizeof record, 0, insertKey))
        throw EBorvikaException(ErrorInserting());
    write.Commit();
    // The cached names are stale from here on; the next AccountName or ActiveAccounts reads them
    // again.
    accounts_.clear();
    return record.AccountID;
}

void TPostMaster::UpdateAccount(int32_t accountId, int32_t userId, bool endMarker, const QString& address,
                                const QString& name)
{
    TWrite write;
    FIOKOK_Record record{};
    int32_t key = accountId;
    // The read also sets the position that the update below writes to, so no other operation on
    // this table may come between them. An unknown id is passed over silently.
    if (!Read(Fiokok(), op::kGetEqual, &record, sizeof record, 0, &key))
        return;
    SetFixedField(record.Name, name.trimmed());
    SetFixedField(record.Address, LowerAddress(address));
    record.EndMark = endMarker ? 1 : 0;
    // -1 leaves the account with the user it has.
    if (userId != -1)
        record.UserID = userId;
    if (!QuietOp(Fiokok(), op::kUpdate, &record, sizeof record, 0, &key))
        throw EBorvikaException(ErrorUpdating());
    write.Commit();
    accounts_.clear();
}

void TPostMaster::DeleteAccount(int32_t accountId)
{
    TWrite write;
    FIOKOK_Record record{};
    int32_t key = accountId;
    if (!Read(Fiokok(), op::kGetEqual, &record, sizeof record, 0, &key))
        return;
    // The record is only marked inactive, because messages refer to it by its id. ActiveAccounts,
    // AccountOfUser and the search by address skip it from now on.
    record.Stat = 0;
    if (!QuietOp(Fiokok(), op::kUpdate, &record, sizeof record, 0, &key))
        throw EBorvikaException(ErrorUpdating());
    write.Commit();
    accounts_.clear();
}

// --- Messages -----------------------------------------------------------------

int32_t TPostMaster::SendToUser(int32_t userId, const QStringList& lines, bool asBody)
{
    // Goes to the user's first active account; the number returned is the one the message got
    // within that account.
    const int32_t account = AccountOfUser(userId);
    if (account < 0)
        throw EBorvikaException(NoAccountText(userId));
    return QueueMessage(account, lines, asBody);
}

int32_t TPostMaster::NextMessageNumber(int32_t accountId)
{
    // The largest possible number makes the read land on the account's last sent message, or, if
    // it has none, on some record before that place. Hence the check of both fields.
    TMessageKey key{accountId, kSent, INT32_MAX};
    uint8_t none[1] = {};
    // With 17 as the last sent number the next is 18. An account with received messages only lands
    // on one of those, fails the test of the direction and starts at pmindex. Call it inside the
    // transaction that inserts, or the number may be taken by then.
    if (Read(Postak(), op::kKeyOnlyBias + op::kGetLessOrEqual, none, 0, 0, &key) && key.Account == accountId &&
        key.Direction == kSent)
        return key.Number + 1;
    return Sysr().pmindex;
}

int32_t TPostMaster::QueueMessage(int32_t accountId, const QStringList& lines, bool asBody)
{
    QStringList text = lines;
    // The marker becomes part of the stored text, so it is added before the length is checked and
    // counts towards the limit.
    if (AccountAddsEndMarker(accountId))
        text << u"@"_qs;
    const QString joined = JoinedText(text);
    // Line ends count as two characters each: the lines "ab" and "cd" make 6. Records keep to this
    // limit because the reading buffers are sized by it.
    if (joined.size() > kTextLimit)
        throw EBorvikaException(Tr(u"rsMessageTooLong=Az üzenet legfeljebb %1 karakter lehet, ez %2 karakter"_qs)
                                    .arg(kTextLimit)
                                    .arg(joined.size()));
    POSTAK_Record head{};
    head.Account = accountId;
    head.Direction = kSent;
    head.Status = kWaiting;
    head.AsBody = asBody ? 1 : 0;
    TWrite write;
    // Taken under the same transaction as the insert, so the number is still the next one when the
    // record is written.
    head.Number = NextMessageNumber(accountId);
    head.Deliver = Now();
    // The record is the fixed part, the text in code page 1250 and a zero byte, inserted at its
    // real length: a text of 10 characters takes 11 bytes after the fixed part.
    QByteArray record(reinterpret_cast<const char*>(&head), sizeof head);
    record += ToCp1250(joined);
    record += '\0';
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(Postak(), op::kInsert, record.data(), uint16_t(record.size()), 0, key))
        throw EBorvikaException(ErrorInserting());
    write.Commit();
    return head.Number;
}

bool TPostMaster::ReadRecord(int32_t accountId, int direction, int32_t number, void* fixedPart)
{
    // The engine returns the text along with the fixed part, so the buffer has to take both even
    // though only the fixed part is copied out. The caller's memory must hold a whole
    // POSTAK_Record and stays unchanged when nothing is found.
    QByteArray record(kMessageBuffer, '\0');
    TMessageKey key{accountId, uint8_t(direction), number};
    if (!Read(Postak(), op::kGetEqual, record.data(), record.size(), 0, &key))
        return false;
    std::memcpy(fixedPart, record.constData(), sizeof(POSTAK_Record));
    return true;
}

QString TPostMaster::StoredText(int32_t accountId, int direction, int32_t number, bool& found)
{
    QByteArray record(kMessageBuffer, '\0');
    TMessageKey key{accountId, uint8_t(direction), number};
    // Tells a missing message from one with an empty text, as both return an empty string.
    found = Read(Postak(), op::kGetEqual, record.data(), record.size(), 0, &key);
    // DataLen belongs to the last operation on the table, so it is used before any other one runs.
    return found ? TextOf(record, Postak().DataLen) : QString();
}

bool TPostMaster::ReadMessage(int32_t accountId, int32_t number, bool markProcessed, int direction,
                              QStringList& lines)
{
    lines.clear();
    std::optional<TWrite> write;
    // Marking needs the read and the update in one transaction, so it is opened before the read; a
    // plain read opens none.
    if (markProcessed)
        write.emplace();
    QByteArray record(kMessageBuffer, '\0');
    TMessageKey key{accountId, uint8_t(direction), number};
    if (!Read(Postak(), op::kGetEqual, record.data(), record.size(), 0, &key))
        return false;
    // Kept for the update, which writes the record back at the length it was read with.
    const int length = Postak().DataLen;
    lines = SplitText(TextOf(record, length));
    if (markProcessed) {
        // Changed in place in the raw bytes, so the text after the fixed part is written back as
        // it was.
        reinterpret_cast<POSTAK_Record*>(record.data())->Status = kProcessed;
        if (!QuietOp(Postak(), op::kUpdate, record.data(), uint16_t(length), 0, &key))
            throw EBorvikaException(ErrorUpdating());
        write->Commit();
    }
    return true;
}

bool TPostMaster::ReadMessageText(int32_t accountId, int32_t number, QStringList& lines)
{
    // For sent messages only, and without changing their status.
    return ReadMessage(accountId, number, false, kSent, lines);
}

void TPostMaster::MarkMessageSent(int32_t accountId, int32_t number, bool isNew)
{
    TWrite write;
    QByteArray record(kMessageBuffer, '\0');
    TMessageKey key{accountId, kSent, number};
    if (!Read(Postak(), op::kGetEqual, record.data(), record.size(), 0, &key))
        return;
    auto* head = reinterpret_cast<POSTAK_Record*>(record.data());
    head->Time2 = Now();
    // A first sending takes the message out of the waiting ones, so SendPending will not collect
    // it again. A resend only renews the time and leaves the status alone.
    if (isNew)
        head->Status = kSentStatus;
    if (!QuietOp(Postak(), op::kUpdate, record.data(), Postak().DataLen, 0, &key))
        throw EBorvikaException(ErrorUpdating());
    write.Commit();
}

void TPostMaster::MarkRequestDone(int32_t accountId, int32_t number)
{
    // Records on the received message that the mail asking for a resend has gone out. The text and
    // the status stay; a number with no received message is passed over.
    TWrite write;
    QByteArray record(kMessageBuffer, '\0');
    TMessageKey key{accountId, kReceived, number};
    if (!Read(Postak(), op::kGetEqual, record.data(), record.size(), 0, &key))
        return;
    auto* head = reinterpret_cast<POSTAK_Record*>(record.data());
    head->Receipt = 2;
    head->ReceiptAt = Now();
    if (!QuietOp(Postak(), op::kUpdate, record.data(), Postak().DataLen, 0, &key))
        throw EBorvikaException(ErrorUpdating());
    write.Commit();
}

// The caller owns the file and has to delete it once the mail has gone or failed.
QString TPostMaster::SaveMailFile(const QStringList& lines) { return PrfStd().SaveToUniqueTxt(u"pm"_qs, lines); }

QString TPostMaster::HeaderLine(const QString& prefix, int32_t number, TDateTime time)
{
    // For the prefix "OUT" and number 12 this gives "OUT: 12;2023.03.15 12:00:00", the form that
    // ParseHeader takes apart.
    return QStringLiteral("%1: %2;%3").arg(prefix).arg(number).arg(TimeStamp(time));
}

bool TPostMaster::ParseHeader(const QString& line, const QString& prefix, TPostHeader& header)
{
    const QString wanted = prefix.trimmed();
    // An empty prefix is refused explicitly, since any line starts with an empty string and would
    // pass.
    if (wanted.isEmpty() || !line.startsWith(wanted))
        return false;
    // The colon and the spaces around it are optional, so "OUT:12;..." and "OUT 12;..." are read
    // alike.
    QString rest = line.mid(wanted.size()).trimmed();
    if (rest.startsWith(u':'))
        rest = rest.mid(1).trimmed();
    // At most nine digits, so the number fits into 32 bits without a check for overflow.
    static const QRegularExpression form(
        u"^(\\d{1,9});(\\d{4})\\.(\\d{2})\\.(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$"_qs);
    const QRegularExpressionMatch match = form.match(rest);
    if (!match.hasMatch())
        return false;
    // The pattern checks only the digits; 2023.02.30 or hour 24 matches it and is refused here.
    // The header is filled only after this, so it stays untouched when the result is false.
    const QDate date(match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    const QTime time(match.captured(5).toInt(), match.captured(6).toInt(), match.captured(7).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    header.Number = match.captured(1).toInt();
    header.Time = EncodeDateTimeParts(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                                      time.second());
    return true;
}

void TPostMaster::AddOnce(std::vector<TPostRow>& table, const TPostRow& row, bool wholeKey)
{
    // With the whole key {3, 12, 7} and {3, 12, 8} are both kept; without it the second counts as
    // a repeat of the first. Flag is not compared, so the row held first keeps its own.
    for (const TPostRow& held : table)
        if (held.Account == row.Account && held.Number == row.Number && (!wholeKey || held.Third == row.Third))
            return;
    table.push_back(row);
    // Kept sorted after each addition, because the table's order is the order in which the mails
    // go out.
    std::sort(table.begin(), table.end(), [](const TPostRow& a, const TPostRow& b) {
        return std::tie(a.Account, a.Number, a.Third) < std::tie(b.Account, b.Number, b.Third);
    });
}

void TPostMaster::RequestResend(int32_t accountId, int32_t number, int32_t missing)
{
    // Only notes the request in memory; SendResends mails it in its first pass.
    AddOnce(requests_, {accountId, number, missing, 0}, true);
}

// --- Sending ------------------------------------------------------------------

std::vector<TPostListRow> TPostMaster::ListMessages(const TPostListQuery& query)
{
    // The last day counts whole: up to the start of the day after it.
    const TDateTime from = double(kEpoch.daysTo(query.From));
    // Both ends are in days since the epoch, like Deliver, so they compare directly.
    const TDateTime to = double(kEpoch.daysTo(query.To) + 1);
    std::vector<TPostListRow> rows;
    QByteArray record(kMessageBuffer, '\0');
    // Points into the buffer, so each read shows through it at once. The buffer must therefore not
    // be resized while the scan runs.
    const auto* head = reinterpret_cast<const POSTAK_Record*>(record.constData());
    const auto take = [&] {
        if (head->Deliver >= from && head->Deliver <= to)
            rows.push_back({head->Account, head->Direction, head->Number, head->Deliver, head->Status,
                            AccountName(head->Account)});
    };
    // With an account the scan runs on key 0 from the lowest number and query.Status plays no
    // part. Without one it runs on key 1 and takes the direction and the status from the query.
    // Either way it stops at the first record outside its group.
    if (query.Account >= 0) {
        TMessageKey key{query.Account, uint8_t(query.Direction), INT32_MIN};
        for (bool found = Read(Postak(), op::kGetGreaterOrEqual, record.data(), record.size(), 0, &key);
             found && head->Account == query.Account && head->Direction == query.Direction;
             found = Read(Postak(), op::kGetNext, record.data(), record.size(), 0, &key))
            take();
    } else {
        TStatusKey key{uint8_t(query.Direction), query.Status};
        for (bool found = Read(Postak(), op::kGetGreaterOrEqual, record.data(), record.size(), 1, &key);
             found && head->Direction == query.Direction && head->Status == query.Status;
             found = Read(Postak(), op::kGetNext, record.data(), record.size(), 1, &key))
            take();
    }
    // Ordered by number across the accounts; messages with the same number keep the order of the
    // scan.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TPostListRow& a, const TPostListRow& b) { return a.Number < b.Number; });
    return rows;
}

TPostResend TPostMaster::ResendMessage(int32_t accountId, int32_t number, const QStringList& text)
{
    // Sends the given text at once and waits for the outcome, outside the pass tables. Nothing in
    // the message table changes; the caller learns the result from the returned structure.
    TAccount account;
    if (!FindAccount(accountId, account))
        throw EBorvikaException(AccountNotFound(accountId));
    // The old number with the current time, so the receiver can tell which message this is.
    QStringList lines{HeaderLine(Sysr().PmSendFolder().trimmed(), number, Now())};
    lines << text;
    // A stored text of such an account ends with its marker already.
    if (account.EndMarker && lines.back() != u"@"_qs)
        lines << u"@"_qs;
    ApplySettings();
    smtp_->MailTo = account.Address;
    smtp_->Recipients.clear();
    smtp_->MailBody.clear();
    const QString attachment = SaveMailFile(lines);
    smtp_->Files = {attachment};
    TPostResend result;
    // Refers to a local variable, so the callback has to be taken off again before the method
    // returns.
    smtp_->OnError = [&result](const QString& error) { result.Error = error; };
    result.Ok = smtp_->SendAndWait();
    smtp_->OnError = nullptr;
    result.Code = smtp_->Failure().Code;
    result.Reason = smtp_->Failure().Reason;
    smtp_->Files.clear();
    // Removed only after SendAndWait, as the mail is built from this file.
    QFile::remove(attachment);
    return result;
}

std::vector<TPostRow>& TPostMaster::PassTable()
{
    // Pass 0 holds our own requests for missing messages, pass 1 the messages others asked for,
    // pass 2 the new ones waiting. SendNext and MarkDone go by the same numbers.
    return pass_ == 0 ? requests_ : pass_ == 1 ? asked_ : waiting_;
}

bool TPostMaster::SendPending()
{
    waiting_.clear();
    errors_.clear();
    QByteArray record(kMessageBuffer, '\0');
    const auto* head = reinterpret_cast<const POSTAK_Record*>(record.constData());
    // The rows are collected before any mail goes, because marking a message changes the very
    // status that this scan runs on. Messages left waiting by an earlier run are found again, and
    // Flag carries whether the text goes as the mail's body.
    TStatusKey key{kSent, kWaiting};
    for (bool found = Read(Postak(), op::kGetGreaterOrEqual, record.data(), record.size(), 1, &key);
         found && head->Direction == kSent && head->Status == kWaiting;
         found = Read(Postak(), op::kGetNext, record.data(), record.size(), 1, &key))
        AddOnce(waiting_, {head->Account, head->Number, -1, head->AsBody}, false);
    if (waiting_.empty())
        return true;
    return RunSending(2);
}

bool TPostMaster::SendResends()
{
    errors_.clear();
    // True when there is nothing to do. Otherwise the run starts with the requests, and SendNext
    // moves on to the answers by itself.
    if (requests_.empty() && asked_.empty())
        return true;
    return RunSending(0);
}

bool TPostMaster::RunSending(int pass)
{
    // The one SMTP client serves all sending, so a run starts only when the previous session is
    // over.
    const TXSmtp::TStep step = smtp_->Step();
    if (step != TXSmtp::stIdle && step != TXSmtp::stAbort)
        throw EBorvikaException(Tr(
            u"rsPop3NotReady=Hiba a levelezőszerverrel való kapcsolat kialakítása közben, kérem később próbálja újra.\r\nValószínűleg hiba történt az előző kapcsolat lezárásakor"_qs));
    ApplySettings();
    pass_ = pass;
    next_ = 0;
    hasRow_ = false;
    cancelled_ = false;
    TfrmThread form;
    // The form lives on this stack. form_ is emptied after the modal loop, and the callbacks test
    // it before touching the form.
    form_ = &form;
    form.SetPollOnShow(false);
    form.SetTitle(pass == 2 ? Tr(u"rsSendMessages=Üzenetek küldése..."_qs) : Tr(u"rsResending=Újraküldés..."_qs));
    form.SetStepping(true);
    form.SetActionText(Tr(u"rsConnectingToMailServer=Kapcsolódás a levelező-szerverhez..."_qs));
    form.OnCancel = [this](TfrmThread*) { cancelled_ = true; };
    smtp_->OnConnected = [this] {
        if (!form_)
            return;
        form_->SetStepping(false);
        form_->SetActionText(Tr(u"rsConnected=Sikeres kapcsolódás a levelező-szerverhez..."_qs));
    };
    // The server took the mail: only now is it marked.
    smtp_->OnSended = [this] {
        // hasRow_ is set when a mail is handed over and cleared here, so the row is marked once. A
        // failure to mark joins the error list instead of leaving through the mail client.
        if (hasRow_) {
            try {
                MarkDone(current_);
            } catch (const Exception& error) {
                errors_ << error.Message();
            }
            hasRow_ = false;
        }
        if (form_) {
            std::vector<TPostRow>& table = PassTable();
            // next_ already counts the mail just sent: after the first of four it is 1, so 25
            // percent.
            form_->SetPosition(table.empty() ? 100 : int(next_ * 100 / table.size()));
            form_->SetActionText(Tr(u"rsSending=%1. levél küldése"_qs).arg(next_ - 1));
        }
    };
    // The attachment is kept until the session ends and deleted here. Starting the next mail
    // through the timer lets this callback return before the client is used again.
    smtp_->OnQuit = [this] {
        if (!attachment_.isEmpty())
            QFile::remove(attachment_);
        attachment_.clear();
        // The next mail once this session has ended.
        QTimer::singleShot(0, this, [this] { SendNext(); });
    };
    smtp_->OnError = [this](const QString& text) {
        if (!attachment_.isEmpty())
            QFile::remove(attachment_);
        attachment_.clear();
        // The row is dropped unmarked, so a waiting message stays waiting for a later run. One
        // failed session ends the whole run.
        hasRow_ = false;
        errors_ << Tr(u"rsErrorSendingMessage=Hiba az üzenetek küldése közben (%1)"_qs).arg(text);
        Finish();
    };
    // Queued now, it runs once the form's event loop is going, so the form is already up for the
    // first mail.
    QTimer::singleShot(0, this, [this] { SendNext(); });
    ShowModalScripted(&form);
    form_ = nullptr;
    // A mail still on its way when the form went is not waited for.
    if (smtp_->Step() != TXSmtp::stIdle && smtp_->Step() != TXSmtp::stAbort) {
        // The new handlers only end this loop and start no further mail. OnSended is still in
        // place, so a mail the server takes now gets marked. User input is held back so that
        // nobody can start another run meanwhile.
        QEventLoop loop;
        smtp_->OnQuit = [&loop] { loop.quit(); };
        smtp_->OnError = [this, &loop](const QString& text) {
            errors_ << Tr(u"rsErrorSendingMessage=Hiba az üzenetek küldése közben (%1)"_qs).arg(text);
            loop.quit();
        };
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Some of these refer to local variables of this method and must not outlive it.
    smtp_->OnConnected = nullptr;
    smtp_->OnSended = nullptr;
    smtp_->OnQuit = nullptr;
    smtp_->OnError = nullptr;
    if (!errors_.isEmpty())
        ShowMessageLines(errors_);
    return errors_.isEmpty();
}

void TPostMaster::Finish()
{
    if (form_)
        form_->Finish();
}

void TPostMaster::MarkDone(const TPostRow& row)
{
    switch (pass_) {
    case 2: MarkMessageSent(row.Account, row.Number, true); break;
    // Third is the number of the message that was asked for; Number belongs to the request.
    case 1: MarkMessageSent(row.Account, row.Third, false); break;
    default: MarkRequestDone(row.Account, row.Number); break;
    }
}

void TPostMaster::PrepareMail(const TPostRow& row)
{
    smtp_->MailBody.clear();
    smtp_->Files.clear();
    TAccount account;
    if (!FindAccount(row.Account, account))
        throw EBorvikaException(AccountNotFound(row.Account));
    smtp_->MailTo = account.Address;
    const QString prefix = Sysr().PmSendFolder().trimmed();
    QStringList text;
    if (pass_ == 0) {
        // For request 12 and missing message 7 the second line is "Hiány: 12;7", the form that
        // ProcessDownloadedMessage recognises.
        text << HeaderLine(prefix, row.Number, Now())
             << QStringLiteral("%1: %2;%3").arg(u"Hiány"_qs).arg(row.Number).arg(row.Third);
    } else {
        // An answer is looked up by the number asked for, a new message by its own. Throwing for a
        // missing record lets SendNext skip this mail and go on.
        const int32_t number = pass_ == 1 ? row.Third : row.Number;
        bool found = false;
        const QString stored = StoredText(row.Account, kSent, number, found);
        if (!found)
            throw EBorvikaException(
                Tr(u"rsNotFoundPosta=Nem található postarekord (Cím: %1, Kód: %2)"_qs).arg(account.Address).arg(number));
        // Such a message goes as plain body text, with no header line and no file, but only at its
        // first sending; a resend is an attachment with a header.
        if (pass_ == 2 && row.Flag == 1) {
            smtp_->MailBody = SplitText(stored);
            return;
        }
        text << HeaderLine(prefix, number, Now()) << SplitText(stored);
    }
    if (account.EndMarker)
        text << u"@"_qs;
    // Kept in a member because the file must outlive this method until the session's end.
    attachment_ = SaveMailFile(text);
    smtp_->Files = {attachment_};
}

void TPostMaster::SendNext()
{
    // A call queued by the timer may arrive after the form has closed; it then does nothing.
    if (!form_)
        return;
    // Starts at most one mail and returns; OnQuit calls again for the next. The loop goes round
    // only to pass over mails that cannot be made or to change from pass 0 to pass 1.
    while (true) {
        // Cancelling is looked at between mails, so one already handed over is not cut off.
        if (cancelled_)
            return Finish();
        if (next_ >= PassTable().size()) {
            if (pass_ == 0) {
                pass_ = 1;
                next_ = 0;
                form_->SetTitle(Tr(u"rsResending=Újraküldés..."_qs));
                continue;
            }
            form_->SetActionText(Tr(u"rsDisconnecting=Kapcsolat zárása..."_qs));
            return Finish();
        }
        // Copied, and next_ moved on first, so a mail that fails is not tried again in this run.
        const TPostRow row = PassTable()[next_++];
        try {
            PrepareMail(row);
        } catch (const Exception& error) {
            // A mail that could not be made goes nowhere and stays waiting.
            if (!attachment_.isEmpty())
                QFile::remove(attachment_);
            attachment_.clear();
            errors_ << error.Message();
            continue;
        }
        // Set before sending, because OnSended marks whichever row stands here.
        current_ = row;
        hasRow_ = true;
        try {
            smtp_->Send();
            // Asked once a pass: the answer serves the pass's other mails.
            smtp_->AutoLogin = false;
        } catch (const Exception& error) {
            hasRow_ = false;
            errors_ << error.Message();
            return Finish();
        }
        return;
    }
}

// --- Receiving ----------------------------------------------------------------

bool TPostMaster::Receive()
{
    // The session runs as a chain: connecting starts the first download, each finished mail is
    // processed and perhaps deleted, and either step leads to the next download. Quitting ends the
    // form.
    errors_.clear();
    ApplySettings();
    cancelled_ = false;
    TfrmThread form;
    form_ = &form;
    form.SetPollOnShow(false);
    form.SetActionText(Tr(u"rsConnectingToMailServer=Kapcsolódás a levelező-szerverhez..."_qs));
    form.OnCancel = [this](TfrmThread*) { cancelled_ = true; };
    pop3_->OnConnected = [this](TXPop3*, int) {
        if (!form_)
            return;
        form_->SetStepping(false);
        form_->SetPosition(0);
        form_->SetActionText(Tr(u"rsConnected=Sikeres kapcsolódás a levelező-szerverhez..."_qs));
        // POP3 numbers the messages from 1.
        counter_ = 1;
        DownloadNext();
    };
    // Filled when a mail has been parsed and used when its download is reported; both callbacks
    // hold references to these locals.
    QStringList files;
    QString sender;
    pop3_->OnMessageEnd = [&files, &sender](TXPop3* client, const QString& from, const QString&, const QString&,
                                            const QString&, const QStringList& attachments) {
        sender = from;
        files.clear();
        // Joined without a separator, so the save folder has to end with one.
        for (const QString& name : attachments)
            files << client->SaveFolder() + name;
    };
    pop3_->OnDownloaded = [this, &files, &sender](TXPop3* client) {
        // Stays false if the processing throws, so a mail that could not be stored remains on the
        // server.
        bool remove = false;
        try {
            remove = ProcessDownloadedMessage(sender, files);
        } catch (const Exception& error) {
            errors_ << error.Message();
        }
        // The mail and its attachments are deleted from the folder whatever the outcome was.
        QFile::remove(client->SaveFolder() + client->MessageFile);
        for (const QString& file : std::as_const(files))
            QFile::remove(file);
        files.clear();
        // OnDeleted does the counting in this case; going on here as well would skip a message.
        // POP3 keeps its numbers during a session, so a deletion does not shift the following
        // ones.
        if (remove)
            return client->DeleteMessages(client->CurrentMessage);
        ++counter_;
        DownloadNext();
    };
    pop3_->OnDeleted = [this](TXPop3*) {
        ++counter_;
        DownloadNext();
    };
    pop3_->OnQuit = [this](TXPop3*) { Finish(); };
    pop3_->OnError = [this](TXPop3*, const QString& text) {
        errors_ << Tr(u"rsErrorDownloadingMessage=Hiba az üzenetek letöltése közben (%1)"_qs).arg(text);
        Finish();
    };
    // A failed connection is reported like other errors and closes the form, so the modal call
    // below returns.
    QTimer::singleShot(0, this, [this] {
        try {
            pop3_->Connect();
        } catch (const Exception& error) {
            errors_ << error.Message();
            Finish();
        }
    });
    ShowModalScripted(&form);
    form_ = nullptr;
    // Taken off before Quit below, so that a late event cannot reach the form or the local lists.
    pop3_->OnConnected = nullptr;
    pop3_->OnMessageEnd = nullptr;
    pop3_->OnDownloaded = nullptr;
    pop3_->OnDeleted = nullptr;
    pop3_->OnQuit = nullptr;
    pop3_->OnError = nullptr;
    if (pop3_->Step() != TXPop3::stIdle && pop3_->Step() != TXPop3::stAbort)
        pop3_->Quit();
    if (!errors_.isEmpty())
        ShowMessageLines(errors_);
    return errors_.isEmpty();
}

void TPostMaster::DownloadNext()
{
    if (!form_)
        return;
    const int count = pop3_->MessageCount;
    // An empty mailbox counts as complete, which also avoids dividing by zero. Message 3 of 10
    // shows 30 percent.
    form_->SetPosition(count == 0 ? 100 : counter_ * 100 / count);
    // With no messages 1 > 0 ends the session at once. A cancelled run also quits in the regular
    // way, since a POP3 server carries out its deletions only at QUIT.
    if (cancelled_ || counter_ > count) {
        form_->SetStepping(true);
        form_->SetActionText(Tr(u"rsDisconnecting=Kapcsolat zárása..."_qs));
        pop3_->Quit();
        return;
    }
    form_->SetActionText(Tr(u"rsDownloading=%1. levél letöltése..."_qs).arg(counter_));
    pop3_->Download(counter_);
}

bool TPostMaster::ProcessDownloadedMessage(const QString& sender, const QStringList& files)
{
    // The result says whether the mail is to be deleted from the server. For mails that cannot be
    // used this setting decides.
    const bool remove = Sysr().pmremove;
    TAccount account;
    // Tried as it stands first, then by the part between the angle brackets: in "Ab <xy>" they are
    // at 3 and 6, so two characters from 4 on, "xy", are looked up.
    bool known = FindAccountByAddress(sender, account);
    if (!known) {
        const qsizetype open = sender.indexOf(u'<');
        const qsizetype close = sender.indexOf(u'>', open);
        if (open >= 0 && close > open)
            known = FindAccountByAddress(sender.mid(open + 1, close - open - 1), account);
    }
    if (!known) {
        errors_ << Tr(u"rsNotFoundAccount=Ismeretlen feladó (%1)"_qs).arg(sender);
        return remove;
    }
    // A message comes as exactly one attachment; a mail with none or several is not one of these.
    if (files.size() != 1)
        return remove;
    // A file that is no text, or too long to be one of ours, is unreadable.
    QFile file(files.front());
    // The size is checked before reading, so a huge attachment is never loaded into memory.
    if (QFileInfo(file).size() > kFileLimit || !file.open(QIODevice::ReadOnly))
        return remove;
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return remove;
    QStringList lines = SplitText(FromCp1250(bytes));
    // A file ending in a line break splits into a last empty line, which would hide the end marker
    // from the test further down.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return remove;
    TPostHeader header;
    // Takes the header off, so that the remaining lines are the text alone. The prefix for
    // incoming mail is a setting of its own, apart from the one used for sending.
    if (!ParseHeader(lines.takeFirst(), Sysr().PmReceiveFolder(), header))
        return remove;
    static const QRegularExpression request(u"^Hiány\\s*:?\\s*(\\d{1,9});(\\d{1,9})\\s*$"_qs);
    const QRegularExpressionMatch asked = lines.isEmpty() ? QRegularExpressionMatch() : request.match(lines.front());
    // The request has to repeat the header's number: with header 12, "Hiány: 12;7" asks for
    // message 7, while "Hiány: 11;7" is stored as an ordinary text. A request is deleted from the
    // server whatever the setting says.
    if (asked.hasMatch() && asked.captured(1).toInt() == header.Number) {
        AddOnce(asked_, {account.Id, header.Number, asked.captured(2).toInt(), 0}, true);
        return true;
    }
    // Covers the check for an existing message and the insert together, so the same number is not
    // stored twice for an account.
    TWrite write;
    POSTAK_Record head{};
    if (ReadRecord(account.Id, kReceived, header.Number, &head))
        return false;
    // The marker shows only where the text ends and is not stored with a received message.
    if (account.EndMarker && !lines.isEmpty() && lines.back() == u"@"_qs)
        lines.removeLast();
    QString text = JoinedText(lines);
    // A text over the limit is cut and still stored, but the note among the errors makes Receive
    // return false.
    if (text.size() > kTextLimit) {
        errors_ << Tr(u"rsMessageCut=%1 %2. üzenete hosszabb %3 karakternél, csak az eleje került tárolásra"_qs)
                       .arg(account.Address)
                       .arg(header.Number)
                       .arg(kTextLimit);
        text.truncate(kTextLimit);
    }
    head = {};
    head.Account = account.Id;
    head.Number = header.Number;
    head.Direction = kReceived;
    head.Status = kStored;
    // For a received message Deliver is the time of storing and Time2 the time in the sender's
    // header. For a sent one they are the times of queueing and of sending.
    head.Deliver = Now();
    head.Time2 = header.Time;
    QByteArray record(reinterpret_cast<const char*>(&head), sizeof head);
    record += ToCp1250(text);
    record += '\0';
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(Postak(), op::kInsert, record.data(), uint16_t(record.size()), 0, key))
        throw EBorvikaException(ErrorInserting());
    // Committed before true is returned, so the server's copy is deleted only once the message is
    // in the table.
    write.Commit();
    return true;
}

} // namespace tasks
