// Transfer to another company as the voucher window runs it after its own
// save: DEMO2, a copy of the demo company with its own numbering, gets the
// mirror of every customer invoice of V00001 as a supplier invoice.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/settings/TParamIni.h"
#include "engine/btrcall.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <filesystem>

namespace entrytest {
namespace {

namespace op = engine::op;

// This customer has no line in the [PARTNER_CEG] section that Rule writes, so a voucher made out
// to it has no company to go to.
constexpr const char* kUnlinked = "V00099";

// Runs two companies side by side: the fixture's own tables hold the source, target_ opens the
// DEMO2 copy. Each test calls Rule first, counts the target's vouchers, saves through the window,
// then compares the count, the stored source header and the message boxes.
class VoucherTransferWindowTest : public HeaderTest {
protected:
    VoucherTransferWindowTest()
    {
        // The copy is taken from closed tables, so this comes before the directory is read.
        tables_->CloseAll();
        const QString root = PrgIni().RootDir;
        // Without an overwrite option the copy throws when a file is already there, so the root
        // must not hold a filled DEMO2 yet.
        std::filesystem::copy((root + QStringLiteral("DEMO")).toStdString(), (root + QStringLiteral("DEMO2")).toStdString(),
                              std::filesystem::copy_options::recursive);
        target_.DefaultFolder = root + QStringLiteral("DEMO2/");
        target_.Folder = target_.DefaultFolder;
        // The target's own numbering: supplier invoices with the prefix TR.
        QFile system(target_.Folder + QStringLiteral("SYSTEM.INI"));
        EXPECT_TRUE(system.open(QIODevice::ReadOnly));
        // Splitting at the line feed leaves the carriage return on each line, which is why the two
        // lines appended below bring their own.
        QList<QByteArray> lines = system.readAll().split('\n');
        system.close();
        // Existing values of both keys go first, so that each key stands in the file once, with
        // the value the test expects.
        lines.removeIf([](const QByteArray& line) {
            return line.startsWith("bizazonmod=") || line.startsWith("bizazon2=");
        });
        lines.append("bizazonmod=igen\r");
        lines.append("bizazon2=TR\r");
        EXPECT_TRUE(system.open(QIODevice::WriteOnly | QIODevice::Truncate));
        system.write(lines.join('\n') + '\n');
        system.close();
        // Added after the copy, so DEMO2 was made without this partner.
        PutPartner(kUnlinked, "Nem cég", 0x90);  // a customer, as V00001
        // Keeps the demo's settings as they were before any rule. If the file can't be opened the
        // copy stays empty and Rule writes its own two sections only.
        QFile param(PrgIni().DataDir + QStringLiteral("PARAM.INI"));
        if (param.open(QIODevice::ReadOnly))
            demoParam_ = param.readAll();
    }
    ~VoucherTransferWindowTest() override
    {
        target_.CloseAll();
        FreeParamIni();
    }
    // The demo's PARAM with the link of V00001 to DEMO2 and a rule for
    // customer invoices with the movement code.
    void Rule(int code)
    {
        // The file is rebuilt from demoParam_ on each call, so a second rule replaces the first
        // instead of joining it. A failed ASSERT here leaves only Rule, not the calling test.
        QFile param(PrgIni().DataDir + QStringLiteral("PARAM.INI"));
        ASSERT_TRUE(param.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Rule(998) ends in r=DEMO,DEMO2,1,2, followed by the customer, the warehouse and 998. The
        // 1 and 2 match the voucher types that the first test finds in the source and the target.
        param.write(demoParam_ + ToCp1250(QStringLiteral("\r\n[PARTNER_CEG]\r\np=%1,DEMO2\r\n[BIZTRANSPORT]\r\n"
                                            "r=DEMO,DEMO2,1,2,%1,%2,%3\r\n")
                                 .arg(QString::fromLatin1(kCustomer), QString::fromLatin1(kWarehouse))
                                 .arg(code)));
        param.close();
        // Settings already read from the old file must go, or the next save would still follow the
        // previous rule.
        FreeParamIni();
    }
    std::vector<vouchers::THeader> TargetVouchers()
    {
        // Reads the whole voucher file in the order of key 0. Each kGetNext continues from the
        // position the call before it left, and an empty file gives an empty list.
        std::vector<vouchers::THeader> found;
        vouchers::THeader header{};
        uint8_t key[255] = {};
        for (bool more = target_.Bizfej()->btrv(op::kGetFirst, &header, 0, key); more;
             more = target_.Bizfej()->btrv(op::kGetNext, &header, 0, key))
            found.push_back(header);
        return found;
    }
    // The field has a fixed width and is padded, so it is read by its size and trimmed. A voucher
    // without a counterpart gives an empty text.
    static QString Identity(const vouchers::THeader& header)
    {
        return FromCp1250(QByteArrayView(header.LBszam, sizeof header.LBszam)).trimmed();
    }
    // Boxes pile up during a test. A caller with several saves passes the count taken before its
    // own save, so an earlier refusal isn't taken for a new one.
    bool TransferRefused(size_t fromBox = 0) const
    {
        for (size_t n = fromBox; n < boxes_.Boxes().size(); ++n)
            if (boxes_.Boxes()[n].Text.contains(QStringLiteral("A bizonylat továbbítás sikertelen")))
                return true;
        return false;
    }

    TTopMan target_;
    QByteArray demoParam_;
};

TEST_F(VoucherTransferWindowTest, TheWindowsSaveMirrorsTheInvoiceNumberedByTheTargetAndMarksTheSource)
{
    Rule(1);
    // The copy brought the demo's vouchers along, so only the difference in the count shows the
    // mirror.
    const size_t before = TargetVouchers().size();
    const THeaderStored saved = SaveVoucher(1, QStringLiteral("SZ990101"));
    EXPECT_FALSE(TransferRefused()) << Boxes();
    EXPECT_FALSE(InTransaction());

    const std::vector<vouchers::THeader> after = TargetVouchers();
    ASSERT_EQ(after.size(), before + 1) << Boxes();
    // The demo's numbering adds the year to the prefix.
    const QByteArray number = "TR" + PrgIni().YearText.toLatin1() + "0001";
    // Stays zeroed when no voucher matches, so the check of btip fails and prints the numbers that
    // were found.
    vouchers::THeader mirror{};
    std::string numbers;
    for (const vouchers::THeader& header : after) {
        numbers += std::to_string(header.btip) + "-" + QByteArray(header.bszam, 8).toStdString() + " ";
        if (header.btip == 2 && QByteArray(header.bszam, 8) == number)
            mirror = header;
    }
    ASSERT_EQ(mirror.btip, 2) << "numbered by the target's own prefix: " << numbers;
    EXPECT_EQ(mirror.stat, 2);
    // The second test sees 1 here after a save without a transfer, so 2 is the mark that the
    // transfer leaves.
    EXPECT_EQ(saved.stat, 2);
    EXPECT_EQ(Identity(saved), BizIdText(&mirror, u'b').left(25).trimmed());
}

TEST_F(VoucherTransferWindowTest, AnUnlinkedPartnerOrACodeTheTargetLacksLeavesBothCompaniesAsTheSaveLeftThem)
{
    // Both cases must end in the same stored state. They differ in whether the user is told: an
    // unlinked partner passes silently, a missing movement code brings the refusal message.
    struct Case {
        const char* what;
        int code;
        const char* partner;
        bool refused;
    };
    const Case cases[] = {
        {"a partner that stands for no company", 1, kUnlinked, false},
        {"a movement code missing in the target", 998, kCustomer, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rule(c.code);
        const size_t boxes = boxes_.Boxes().size();
        const size_t before = TargetVouchers().size();
        // The counter gives SZ990201 and SZ990202, as both cases save into the same company.
        const THeaderStored saved = SaveVoucher(1, QStringLiteral("SZ99020") + QString::number(++n), c.partner);
        EXPECT_EQ(TransferRefused(boxes), c.refused) << Boxes();
        EXPECT_EQ(TargetVouchers().size(), before);
        EXPECT_EQ(saved.stat, 1);
        EXPECT_TRUE(Identity(saved).isEmpty());
        EXPECT_FALSE(InTransaction());
    }
}

} // namespace
} // namespace entrytest
