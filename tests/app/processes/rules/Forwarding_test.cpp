// Forwarding registry items along the boxes' forwarding lists, in one
// transaction each, and the notice mail of a box that notifies a user.
#include "app/processes/rules/Forwarding.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "tests/app/processes/rules/ForwardingFixture.h"
#include "base/mail/MimeMessage.h"
#include "tests/kit/SmtpPeer.h"

#include <map>

using namespace forwardtest;
using processes::ForwardItem;
using processes::TItemImage;

namespace {

// The copies as (box, came from, filing number) by id.
struct TCopy {
    int32_t box, from, number;
    bool operator==(const TCopy&) const = default;
};

std::map<int32_t, TCopy> Copies(TTopFile* protet)
{
    std::map<int32_t, TCopy> copies;
    for (const TItemImage& item : StoredItems(protet))
        if (item.Head().tovabb != 0)
            copies[item.Head().azon] = {item.Head().folyamat, item.Head().tovabb, item.Head().iktszam};
    return copies;
}

class TFailingInserts : public TTopFile {
public:
    explicit TFailingInserts(int failing)
        : TTopFile(QStringLiteral("adat"), QStringLiteral("PROTET.BDT"), 0, nullptr), failing_(failing)
    {
        Date = false;
    }
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        if (op == engine::op::kInsert && ++inserts_ >= failing_) {
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    int failing_;
    int inserts_ = 0;
};

} // namespace

// A box whose list names two boxes gives three copies, each from the one
// before it; the first two boxes number their items, the last keeps the
// number it came with.
TEST_F(ForwardingTest, TwoListedBoxesGiveThreeCopiesEachFromItsSource)
{
    Boxes({{.id = 1, .name = "Bejövő"}, {.id = 2, .name = "Titkárság", .forwardsTo = {3, 4}, .numbers = true},
           {.id = 3, .name = "Pénzügy", .numbers = true}, {.id = 4, .name = "Archívum"}});
    Items({{.id = 1, .box = 1, .number = 17}, {.id = 2, .box = 3, .number = 5}});
    const processes::TForwardResult result = ForwardItem(man_.Profej(), man_.Protet(), Tree(), 1, 2, kUser);
    EXPECT_EQ(result.copies, (std::vector<int32_t>{3, 4, 5}));
    const std::map<int32_t, TCopy> expected{{3, {2, 1, 1}}, {4, {3, 3, 6}}, {5, {4, 3, 1}}};
    EXPECT_EQ(Copies(man_.Protet()), expected) << "box 4 does not number: the number of box 2's copy";
    schema::PROFEJ_Record box{};
    ASSERT_TRUE(processes::FindProcess(man_.Profej(), 3, box));
    EXPECT_EQ(Unpacked(box.utolso), 6);
}

// Lists that lead back stop: every box is entered once, the item's own box
// too, and a box outside the user's tree receives nothing.
TEST_F(ForwardingTest, ListsThatLeadBackEnterEachBoxOnce)
{
    struct TCase {
        const char* name;
        std::vector<TBoxSpec> boxes;
        std::vector<int32_t> copiedInto;
    };
    const TCase cases[] = {
        {"A lists B, B lists A", {{.id = 2, .name = "A", .forwardsTo = {3}}, {.id = 3, .name = "B", .forwardsTo = {2}}}, {2, 3}},
        {"A lists itself", {{.id = 2, .name = "A", .forwardsTo = {2, 3}}, {.id = 3, .name = "B"}}, {2, 3}},
        {"B lists the item's box", {{.id = 2, .name = "A", .forwardsTo = {3}}, {.id = 3, .name = "B", .forwardsTo = {1}}}, {2, 3}},
        {"B not seen", {{.id = 2, .name = "A", .forwardsTo = {3, 4}}, {.id = 3, .name = "B", .rights = 0}, {.id = 4, .name = "C"}}, {2, 4}},
    };
    for (const TCase& c : cases) {
        EmptyFile(man_.Profej());
        EmptyFile(man_.Protet());
        AddBox(man_.Profej(), {.id = 1, .name = "Bejövő"});
        for (const TBoxSpec& box : c.boxes)
            AddBox(man_.Profej(), box);
        Items({{.id = 1, .box = 1}});
        ForwardItem(man_.Profej(), man_.Protet(), Tree(), 1, 2, kUser);
        std::vector<int32_t> boxes;
        for (const auto& [id, copy] : Copies(man_.Protet()))
            boxes.push_back(copy.box);
        EXPECT_EQ(boxes, c.copiedInto) << c.name;
    }
}

// A document arrives as it was (accepted, its date, its user status); a
// voucher arrives unread, dated today, with its file "-"; both show the
// root's title; the copy is stored at its kind's length.
TEST_F(ForwardingTest, ADocumentArrivesAsItWasAndAVoucherUnread)
{
    Boxes({{.id = 1, .name = "Bejövő"}, {.id = 2, .name = "Titkárság"}});
    Items({{.id = 1, .box = 1, .kind = vouchers::kDocumentItem, .status = 2, .title = "Ajánlat", .userStatus = 3},
           {.id = 2, .box = 1, .kind = vouchers::kDocumentItem, .status = 1, .from = 1, .title = "más", .userStatus = 1},
           {.id = 3, .box = 1, .kind = vouchers::kVoucherItem, .status = 2, .title = "2 00000012 070315", .userStatus = 3}});
    const processes::TTreeBoxes tree = Tree();
    ForwardItem(man_.Profej(), man_.Protet(), tree, 1, 2, kUser);
    ForwardItem(man_.Profej(), man_.Protet(), tree, 2, 2, kUser);
    ForwardItem(man_.Profej(), man_.Protet(), tree, 3, 2, kUser);
    TItemImage document, copyOfCopy, voucher;
    ASSERT_TRUE(processes::ReadItem(man_.Protet(), 4, document));
    ASSERT_TRUE(processes::ReadItem(man_.Protet(), 5, copyOfCopy));
    ASSERT_TRUE(processes::ReadItem(man_.Protet(), 6, voucher));
    EXPECT_EQ(document.length, 807);
    EXPECT_EQ(document.Head().jelzo, 2);
    EXPECT_EQ(document.Head().fhstat, 3);
    EXPECT_EQ(document.Head().datum[2], 15);
    EXPECT_EQ(document.Head().user, kUser);
    const auto subject = [](const TItemImage& item) {
        const auto& tema = reinterpret_cast<const vouchers::TDocumentItem*>(item.bytes.data())->tema;
        return QByteArray(reinterpret_cast<const char*>(tema) + 1, tema[0]);
    };
    EXPECT_EQ(subject(document), ToCp1250(QStringLiteral("Ajánlat")));
    EXPECT_EQ(subject(copyOfCopy), ToCp1250(QStringLiteral("Ajánlat"))) << "the root's subject";
    EXPECT_EQ(copyOfCopy.Head().jelzo, 1) << "its own status";
    EXPECT_EQ(voucher.length, 539);
    EXPECT_EQ(voucher.Head().jelzo, 0);
    EXPECT_EQ(voucher.Head().fhstat, 0);
    EXPECT_EQ(std::memcmp(voucher.Head().datum, &TPrfStdDates::Today3, 3), 0);
    EXPECT_EQ(vouchers::ItemFileName(voucher.bytes.data(), voucher.length), "-");
}

// "Postázás" forwards every item into the list's boxes it has not reached;
// run again it forwards nothing. A stock alert makes no copy.
TEST_F(ForwardingTest, BulkForwardingTwiceForwardsOnce)
{
    Boxes({{.id = 1, .name = "Bejövő", .forwardsTo = {2, 3, 9}}, {.id = 2, .name = "A"}, {.id = 3, .name = "B"}});
    Items({{.id = 1, .box = 1}, {.id = 2, .box = 1, .kind = vouchers::kVoucherItem},
           {.id = 3, .box = 1, .kind = vouchers::kStockAlertItem}});
    // Item 1 reached A before.
    const processes::TTreeBoxes tree = Tree();
    ForwardItem(man_.Profej(), man_.Protet(), tree, 1, 2, kUser);
    int forwarded = -1;
    QStringList errors;
    processes::BulkForward(man_.Profej(), man_.Protet(), tree, 1, {1, 2, 3}, kUser, forwarded, errors);
    EXPECT_EQ(forwarded, 5);
    EXPECT_EQ(processes::BulkForwardText(forwarded), QStringLiteral("5 tétel postázva"));
    EXPECT_EQ(Copies(man_.Protet()).size(), 4u);
    processes::BulkForward(man_.Profej(), man_.Protet(), tree, 1, {1, 2, 3}, kUser, forwarded, errors);
    EXPECT_EQ(Copies(man_.Protet()).size(), 4u);
    EXPECT_EQ(forwarded, 2) << "only the stock alert's notices go again";
    EXPECT_TRUE(errors.isEmpty());
}

// The third copy of a cascade cannot be stored: nothing of the forward
// stays, neither the copies before it nor the boxes' last numbers.
TEST_F(ForwardingTest, AForwardFailingInItsCascadeLeavesTheFilesAsTheyWere)
{
    Boxes({{.id = 1, .name = "Bejövő"}, {.id = 2, .name = "A", .forwardsTo = {3}, .numbers = true},
           {.id = 3, .name = "B", .forwardsTo = {4}, .numbers = true}, {.id = 4, .name = "C", .numbers = true}});
    Items({{.id = 1, .box = 1}});
    const processes::TTreeBoxes tree = Tree();
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), kProcessTables);
    TFailingInserts failing(3);
    EXPECT_THROW(ForwardItem(man_.Profej(), &failing, tree, 1, 2, kUser), ETranException);
    const TStoreCopy after = CopyOfCompanyTables(installation_, QStringLiteral("07"), kProcessTables);
    EXPECT_TRUE(after == before) << ChangedFiles(before, after).toStdString();
}

// A box that notifies its user sends the path of the copy; a user without
// an address gets nothing and the copy is stored all the same.
TEST_F(ForwardingTest, TheNoticeReachesTheMailServerWithTheCopysPath)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    SmtpPeer peer(installation_.RootDir() + u"mail"_qs);
    const TSysr savedSysr = Sysr();
    Sysr().SmtpHost = QStringLiteral("127.0.0.1");
    Sysr().MailSend = QString::number(peer.Port());
    Sysr().MailPlain = true;
    AddUser(man_, kUser, "Kiss Kata", "kata@ceg.hu");
    AddUser(man_, 7, "Nagy Péter", "peter@ceg.hu");
    AddUser(man_, 8, "Cím Nélkül", "");
    Boxes({{.id = 1, .name = "Bejövő"}, {.id = 2, .name = "Titkárság", .forwardsTo = {3}, .notifies = 7},
           {.id = 3, .name = "Pénzügy", .parent = 2, .notifies = 8}});
    Items({{.id = 1, .box = 1, .title = "Ajánlat"}});
    const processes::TForwardResult result = ForwardItem(man_.Profej(), man_.Protet(), Tree(), 1, 2, kUser);
    EXPECT_EQ(result.copies.size(), 2u);
    EXPECT_TRUE(result.mailErrors.isEmpty()) << result.mailErrors.join(u'\n').toStdString();
    const QList<QByteArray> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("peter@ceg.hu"));
    const TMimeMessage parsed = ParseMimeMessage(messages[0]);
    EXPECT_EQ(parsed.Subject, QStringLiteral("Dokumentumkezelő"));
    EXPECT_TRUE(parsed.Attachments.isEmpty());
    // The text part as the server stored it.
    QByteArray text = messages[0];
    text.replace("\r\n", "\n");
    const QByteArray mark = "Content-Transfer-Encoding: base64\n\n";
    const qsizetype start = text.indexOf(mark);
    ASSERT_GE(start, 0);
    const qsizetype from = start + mark.size();
    QByteArray encoded = text.mid(from, text.indexOf("\n--", from) - from);
    encoded.replace("\n", "");
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(encoded)).toStdString(),
              (QStringLiteral("Új dokumentum érkezett a dokumentumkezlőbe:\r\n") + PrgIni().CompanyFolderName()
               + QStringLiteral("\\Titkárság\\\\Ajánlat")).toStdString());

    // A server that does not answer: the copies stay, the failure is told.
    peer.Stop();
    Items({{.id = 9, .box = 1}});
    const processes::TForwardResult unsent = ForwardItem(man_.Profej(), man_.Protet(), Tree(), 9, 2, kUser);
    EXPECT_EQ(unsent.copies.size(), 2u);
    EXPECT_EQ(unsent.mailErrors.size(), 1);
    TItemImage stored;
    EXPECT_TRUE(processes::ReadItem(man_.Protet(), unsent.copies.front(), stored));
    Sysr() = savedSysr;
}

// "Továbbítás" offers the boxes of the current box's kind on which the user
// may forward; a box outside the tree is none of them.
TEST_F(ForwardingTest, ForwardingOffersTheBoxesOfTheSameKindWithTheRight)
{
    Boxes({{.id = 1, .name = "Bejövő"}, {.id = 2, .name = "Titkárság"},
           {.id = 3, .name = "Gyűjtő", .kind = 2}, {.id = 4, .name = "Csak olvas", .rights = 1 << 3},
           {.id = 5, .name = "Rejtett", .rights = 1 << 5}, {.id = 6, .name = "Projekt", .kind = 0}});
    const processes::TTreeBoxes tree = Tree();
    EXPECT_EQ(processes::ForwardingChoices(tree, 1, kUser), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(processes::ForwardingChoices(tree, 3, kUser), (std::vector<int32_t>{3}));
    EXPECT_EQ(processes::ForwardingChoices(tree, 1, 0), (std::vector<int32_t>{1, 2, 4})) << "user 0 holds every right";
    EXPECT_TRUE(processes::ForwardingChoices(tree, 5, kUser).empty()) << "box 5 is not in the tree";
}
