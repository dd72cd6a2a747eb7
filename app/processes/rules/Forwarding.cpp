/*
 * Copies a registry item into a target box and walks on, depth first, along the forwarding lists
 * of the boxes reached. ForwardItem opens the transaction, reads the shown item and hands it to a
 * TForwardRun, whose Forward inserts one copy per box and calls itself with that copy as the next
 * source. Notify merely queues notices during the walk; ForwardItem mails them after the commit.
 * BulkForward asks PendingListTargets before each slot and runs one ForwardItem, thus one
 * transaction, for it.
 */
#include "app/processes/rules/Forwarding.h"

#include "app/processes/rules/ItemRecords.h"
#include "app/records/users/TUsersNames.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>

namespace processes {
namespace {

namespace op = engine::op;

constexpr int kForwardingRight = 5;
constexpr uint8_t kForwardBoxKey = 1;

struct TForwardNotice {
    QString recipient;
    QString body;
};

// The first byte is the length, the characters follow it. The count is capped at N - 1, so in an
// 11-byte field a length byte of 200 yields 10 characters and nothing past the field is read.
template <size_t N>
QString ShortStringText(const uint8_t (&text)[N])
{
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(text) + 1, std::min<int>(text[0], int(N) - 1)));
}

bool ReadBox(TTopFile* profej, int32_t id, schema::PROFEJ_Record& box)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &id, sizeof id);
    return QuietOp(*profej, op::kGetEqual, &box, sizeof box, kForwardBoxKey, key);
}

// One forward with its cascade; every box entered goes into entered.
class TForwardRun {
public:
    TForwardRun(TTopFile* profej, TTopFile* protet, const TTreeBoxes& boxes, int userNumber)
        : profej_(profej), protet_(protet), boxes_(boxes), user_(userNumber)
    {
    }

    void Forward(const TItemImage& source, int32_t target);

    std::set<int32_t> entered;
    std::vector<int32_t> copies;
    std::vector<TForwardNotice> notices;

private:
    void Notify(const TTreeBox& target, const QString& title);

    TTopFile* profej_;
    TTopFile* protet_;
    const TTreeBoxes& boxes_;
    int user_;
};

void TForwardRun::Notify(const TTreeBox& target, const QString& title)
{
    if (target.record.mail != 1)
        return;
    const QString address = UsersNames().GetEmail(target.record.ertesit).trimmed();
    if (address.isEmpty())
        return;
    QString body = Tr(QStringLiteral("rsDokuMailBody=Új dokumentum érkezett a dokumentumkezlőbe:"));
    if (!title.isNull()) {
        QString path = PrgIni().CompanyFolderName() + u'\\';
        for (const QString& name : target.path)
            path += name + u'\\';
        body += u'\n' + path + u'\\' + title;
    }
    notices.push_back({address, body});
}

void TForwardRun::Forward(const TItemImage& source, int32_t target)
{
    // The tree is asked first, so a box outside it is not put into entered. The insert ends
    // cycles: with lists A to B and B to A the second visit to A returns here.
    const auto found = boxes_.find(target);
    if (found == boxes_.end() || !entered.insert(target).second)
        return;
    // The box as stored now: its number and forwarding list may have changed
    // since the tree was read.
    schema::PROFEJ_Record box{};
    if (!ReadBox(profej_, target, box))
        return;
    TTreeBox current{box, found->second.path};
    const schema::PROTET_Record& from = source.Head();
    if (from.tipus == vouchers::kStockAlertItem) {
        Notify(current, QString());
        return;
    }
    // source stays untouched, as from still refers to it: from.azon and from.iktszam are read
    // below after the copy's head has changed.
    TItemImage copy = source;
    schema::PROTET_Record& head = copy.Head();
    const bool voucher = from.tipus == vouchers::kVoucherItem;
    // The image read may be as long as a memo record; the copy is stored at its kind's own length.
    copy.length = voucher ? int(sizeof(vouchers::TVoucherItem)) : int(sizeof(vouchers::TDocumentItem));
    if (voucher) {
        const Date3 today = TPrfStdDates::Today3;
        std::memcpy(head.datum, &today, sizeof head.datum);
        head.jelzo = 0;
        head.fhstat = 0;
        vouchers::SetItemFileName(copy.bytes.data(), copy.length, QByteArrayLiteral("-"));
    }
    // Links the copy to its direct source, not to the first item: item 10 copied as 11 and from
    // there as 12 gives 11 a tovabb of 10 and 12 one of 11. CopiesOf and ChainRootId follow this
    // link.
    head.tovabb = from.azon;
    head.folyamat = target;
    head.azon = vouchers::NextEntryId(protet_);
    head.user = uint8_t(user_);
    // A 0 from NextFilingNumber keeps the source's number.
    const int32_t number = vouchers::NextFilingNumber(profej_, protet_, target, box);
    head.iktszam = number != 0 ? number : from.iktszam;
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(*protet_, op::kInsert, copy.bytes.data(), uint16_t(copy.length), 0, key))
        throw ETranException(protet_->StatusText());
    copies.push_back(head.azon);
    Notify(current, voucher ? ShortStringText(reinterpret_cast<const vouchers::TVoucherItem*>(copy.bytes.data())->bszam)
                            : ShortStringText(reinterpret_cast<const vouchers::TDocumentItem*>(copy.bytes.data())->tema));
    // A zero slot is skipped and does not end the list.
    for (const int32_t next : box.postazo)
        if (next != 0)
            Forward(copy, next);
}

} // namespace

TForwardResult ForwardItem(TTopFile* profej, TTopFile* protet, const TTreeBoxes& boxes, int32_t itemId,
                           int32_t targetBox, int userNumber)
{
    TForwardRun run(profej, protet, boxes, userNumber);
    {
        // The block ends the transaction before any mail is sent; run stands outside it so that
        // copies and notices outlive it.
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            throw ETranException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
        TItemImage source;
        if (!ReadShownItem(protet, itemId, source))
            throw ETranException(Tr(QStringLiteral("rsNincsTetel=A tétel már nem létezik!")));
        // Forwarding into the item's own box therefore makes no copy and no notice, and no cascade
        // leads back into it.
        run.entered.insert(source.Head().folyamat);
        run.Forward(source, targetBox);
        if (!transaction.Commit())
            throw ETranException(QStringLiteral("A tranzakció nem zárható le"));
    }
    TForwardResult result;
    result.copies = run.copies;
    if (run.notices.empty())
        return result;
    vouchers::TWUgystd mail;
    for (const TForwardNotice& notice : run.notices) {
        try {
            mail.SendMail(notice.recipient, Tr(QStringLiteral("rsDokumentumkezelo=Dokumentumkezelő")), {}, notice.body);
        } catch (const Exception& error) {
            result.mailErrors << error.Message();
        }
    }
    return result;
}

std::vector<int32_t> ForwardingChoices(const TTreeBoxes& boxes, int32_t currentBox, int userNumber)
{
    std::vector<int32_t> choices;
    const auto current = boxes.find(currentBox);
    if (current == boxes.end())
        return choices;
    for (const auto& [id, box] : boxes)
        if (box.record.allapot == current->second.record.allapot
            && vouchers::PrmRightAllows(box.record.jogok, userNumber, kForwardingRight))
            choices.push_back(id);
    return choices;
}

// Counts direct copies, whose tovabb is itemId; one made further down a cascade is linked to
// another copy. With the list 5, 0, 7, 5, both boxes in the tree and a copy in box 7, the result
// is 5 alone: 0 is an empty slot, 7 is reached, and the insert drops the second 5.
std::vector<int32_t> PendingListTargets(TTopFile* protet, const TTreeBoxes& boxes, int32_t box, int32_t itemId)
{
    std::vector<int32_t> targets;
    const auto found = boxes.find(box);
    if (found == boxes.end())
        return targets;
    std::set<int32_t> reached;
    TItemImage copy;
    for (const int32_t id : CopiesOf(protet, itemId))
        if (ReadItem(protet, id, copy))
            reached.insert(copy.Head().folyamat);
    for (const int32_t target : found->second.record.postazo)
        if (target != 0 && boxes.count(target) != 0 && reached.insert(target).second)
            targets.push_back(target);
    return targets;
}

void BulkForward(TTopFile* profej, TTopFile* protet, const TTreeBoxes& boxes, int32_t box,
                 const std::vector<int32_t>& items, int userNumber, int& forwarded, QStringList& mailErrors)
{
    forwarded = 0;
    for (const int32_t item : items) {
        // Asked again before each slot, as a forward into a box that makes no
        // copy (a stock alert, a box deleted meanwhile) leaves it pending.
        std::set<int32_t> done;
        for (;;) {
            std::vector<int32_t> pending = PendingListTargets(protet, boxes, box, item);
            // Without done a target that got no copy would come back each round and the loop would
            // not end.
            std::erase_if(pending, [&](int32_t target) { return done.count(target) != 0; });
            if (pending.empty())
                break;
            done.insert(pending.front());
            mailErrors << ForwardItem(profej, protet, boxes, item, pending.front(), userNumber).mailErrors;
            // Counted after ForwardItem returns, so when it raises, forwarded holds the earlier
            // forwards, whose transactions are already committed.
            ++forwarded;
        }
    }
}

QString BulkForwardText(int forwarded)
{
    return Tr(QStringLiteral("rsNPost=%d tétel postázva")).replace(QStringLiteral("%d"), QString::number(forwarded));
}

} // namespace processes
