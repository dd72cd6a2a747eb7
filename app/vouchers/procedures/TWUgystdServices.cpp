// The services of the business-procedure object besides the item price.
#include "app/vouchers/procedures/TWUgystd.h"

#include "app/records/users/TUsersNames.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/VoucherMail.h"
#include "base/containers/TBorvikaSugo.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/WindowOps.h"
#include "schema/records/PROTET.h"

#include <QFile>
#include <QIcon>
#include <QStringList>

#include <cstring>
#include <vector>

namespace vouchers {
namespace {

constexpr int kEntryLength = 307;      // the fixed part of a filing record
constexpr uint16_t kMemoKind = 10002;
constexpr uint8_t kEntryIdKey = 2;
// The id is copied out of the raw bytes at this offset with memcpy, so the buffer needs no
// particular alignment.
constexpr int kEntryIdOffset = 6;

} // namespace

// The names are added behind whatever the list already holds, so state 0 has image index 0 only
// when the list arrives empty. A new icon belongs at the end, since one put in between shifts the
// index of all that follow.
void TWUgystd::LoadStateImages(QList<QIcon>& images)
{
    for (const char* name : {"SPAPIRNOT16", "SNOTMOD16", "SSTOP16", "SJOVAIR16", "SPAPIR16", "SJJOVAIR16", "SPAPIRLOCK16",
                             "SRENDLOCK16", "SRESZ16", "SRENDBEN16"})
        AddResourceIcon(images, QLatin1String(name) + u".svg"_qs);
}

QString TWUgystd::VoucherStateText(int state)
{
    switch (state) {
    case 0: return Tr(QStringLiteral("rsErvenytelen=Érvénytelen"));
    case 1: return Tr(QStringLiteral("rsNyomtatva=Nyomtatva"));
    case 2: return Tr(QStringLiteral("rsFoglalas=Foglalás"));
    case 3: return Tr(QStringLiteral("rsJovair=Jóváírás"));
    case 4: return Tr(QStringLiteral("rsErvenyes=Érvényes"));
    case 6: return Tr(QStringLiteral("rsStornoLezart=Stornó, vagy hivatkozik rá egy másik bizonylat, vagy lezárt"));
    case 8: return Tr(QStringLiteral("rsReszteljesit=Részteljesítés"));
    case 9: return Tr(QStringLiteral("rsKiegyenlitve=Kiegyenlítve"));
    // Numbers 5 and 7 have no case and land here too. The number is put in after the translation,
    // so a translated text may place its %s anywhere.
    default: return Tr(QStringLiteral("rsUnknownParam=Ismeretlen paraméter: %s")).replace(u"%s"_qs, QString::number(state));
    }
}

// The entry is looked up by its id first, and the outcome decides between update and insert. The
// caller must pass at least 307 readable bytes, as that many are copied unchecked.
int32_t TWUgystd::SaveMemoRecord(const void* entry, const QString& memo, TTopFile& protet)
{
    std::vector<uint8_t> record(kEntryLength + kMemoTextLength, 0);
    std::memcpy(record.data(), entry, kEntryLength);
    auto& fixed = *reinterpret_cast<schema::PROTET_Record*>(record.data());
    fixed.tipus = kMemoKind;
    int32_t id = 0;
    std::memcpy(&id, record.data() + kEntryIdOffset, sizeof id);
    if (id == 0)
        return 0;
    // The cut is made after the conversion because the limit counts bytes of the record; the code
    // page has one byte per character, so no letter is split.
    const QByteArray text = ToCp1250(memo).left(kMemoTextLength);
    std::memcpy(record.data() + kEntryLength, text.constData(), size_t(text.size()));

    // The old record is read only to find out whether it exists and to make it the current one for
    // the update; its content is not used.
    std::vector<uint8_t> stored(record.size(), 0);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &id, sizeof id);
    const uint16_t saved = protet.DataLen;
    // The read is given room for the longest memo, as the length of the stored one is not known
    // yet.
    protet.DataLen = uint16_t(stored.size());
    const bool found = protet.btrv(ops::op::kGetEqual, stored.data(), kEntryIdKey, key);
    int32_t result = 0;
    if (!found) {
        result = NextEntryId(&protet);
        fixed.azon = result;
    }
    // Only the bytes in use are written: a memo of 100 characters gives a record of 407 bytes.
    protet.DataLen = uint16_t(kEntryLength + text.size());
    const bool written = protet.btrv(found ? ops::op::kUpdate : ops::op::kInsert, record.data(), kEntryIdKey, key);
    // The caller's length is put back before the result is judged, so a refused write leaves it
    // restored as well.
    protet.DataLen = saved;
    if (!written)
        ops::AbortWithStatus(&protet);
    return result;
}

void TWUgystd::SendMail(const QString& recipient, const QString& subject, const QStringList& attachments,
                        const QString& bodyText, const QString& bodyFile)
{
    // Both are reset first, so that an exception further down cannot leave the success of an
    // earlier mail behind.
    mailSent_ = false;
    mailError_.clear();
    TMailMessage message;
    message.Recipient = recipient;
    message.Subject = subject;
    message.Files = attachments;
    message.Sender = Sysr().MailFrom.trimmed();
    if (message.Sender.isEmpty())
        message.Sender = UsersNames().GetEmail(PrgIni().UserNumber).trimmed();
    if (!Sysr().MailUser.trimmed().isEmpty() && !LoadMailPassword().isEmpty())
        message.UserName = Sysr().MailUser.trimmed();
    if (bodyFile.isEmpty()) {
        message.Body = bodyText.split(u'\n');
    } else {
        QFile file(bodyFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw EBorvikaException(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")) + QStringLiteral(": ") + bodyFile);
        // The file is opened in text mode, which turns CR LF into a single LF, so the split lines
        // carry no trailing CR.
        message.Body = FromCp1250(file.readAll()).split(u'\n');
    }
    if (!SendSystemMail(message, false, mailError_))
        throw EBorvikaException(mailError_);
    mailSent_ = true;
}

void TWUgystd::ShowListHelp()
{
    TBorvikaSugo help;
    help.TopicId = QStringLiteral("A0002487");
    help.Sugo();
}

} // namespace vouchers
