// The partner manager's ticking-off dialog: "&Rendben" only with an account,
// the account's name or none, and what the caller gets back on each button.
#include "app/managers/tickoff/TfrmKipont.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdFields.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QTimer>

#include <cstring>
#include <functional>

namespace {

using vouchers::SetText;

// Stores account 3119 with a known name and runs the dialog either built directly or through the
// modal ShowKipontDialog.
class TfrmKipontTest : public vouchertest::VoucherTest {
protected:
    void SetUp() override
    {
        TestApplication();
        VoucherTest::SetUp();
        auto account = Zero<schema::SZAMLA_Record>();
        SetText(account.kod, "3119");
        // Padded after conversion, so that 40 counts bytes of the record and the copy below does
        // not read past the text.
        const QByteArray name = TPrfStdFields::ToDbText(QStringLiteral("Kipontozott vevők")).leftJustified(40, ' ');
        std::memcpy(account.nev, name.constData(), 40);
        account.tipus = 2;
        InsertRecord(man_.Szamla(), account);
    }

    // Runs the dialog, handing it to act once it is shown.
    bool Show(PackedDate& to, QString& account, const std::function<void(managers::TfrmKipont&)>& act)
    {
        // The call below blocks in the dialog's own event loop, which is where this timer fires.
        // Show has not returned by then, so act can be held by reference; act must end with a
        // button click, or the dialog stays open.
        QTimer::singleShot(0, [&act] {
            auto* dialog = qobject_cast<managers::TfrmKipont*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        return managers::ShowKipontDialog(to, account, PackedDate{20, 7, 1, 1}, man_);
    }
};

// One dialog serves the three cases in turn, so 9999 after 3119 also checks that the old name is
// cleared. An account without a name still enables the button; an empty one does not.
TEST_F(TfrmKipontTest, RendbenNeedsAnAccountAndAKnownOneShowsItsName)
{
    struct TCase {
        const char* account;
        bool enabled;
        const char* name;
    };
    managers::TfrmKipont dialog(nullptr, man_);
    for (const TCase& c : {TCase{"", false, ""}, TCase{"3119", true, "Kipontozott vevők"}, TCase{"9999", true, ""}}) {
        dialog.SetAccount(QString::fromLatin1(c.account));
        EXPECT_EQ(dialog.btnOk->isEnabled(), c.enabled) << c.account;
        EXPECT_EQ(dialog.ioFkv->PostScript(), QString::fromUtf8(c.name)) << c.account;
    }
    EXPECT_TRUE(boxes_.Boxes().empty()) << "an unknown account is not told";
    EXPECT_FALSE(dialog.ioDateFrom->isEnabled());
}

// Both runs share to and account. The first changes both fields and cancels, so the second must
// open with 15 March again before it sets 30 June and 3119 and gets them back.
TEST_F(TfrmKipontTest, CancelLeavesDateAndAccountRendbenReadsThemBack)
{
    PackedDate to{20, 7, 3, 15};
    QString account = QStringLiteral("311");
    EXPECT_FALSE(Show(to, account, [](managers::TfrmKipont& dialog) {
        dialog.ioDateTo->SetDate(PackedDate{20, 7, 6, 30});
        dialog.SetAccount(QStringLiteral("3119"));
        dialog.btnCancel->click();
    }));
    EXPECT_EQ(to.Month, 3);
    EXPECT_EQ(to.Day, 15);
    EXPECT_EQ(account, QStringLiteral("311"));

    EXPECT_TRUE(Show(to, account, [](managers::TfrmKipont& dialog) {
        EXPECT_EQ(dialog.ioDateFrom->GetDate().Month, 1) << "the start as given";
        EXPECT_EQ(dialog.ioDateTo->GetDate().Day, 15) << "the end as given";
        dialog.ioDateTo->SetDate(PackedDate{20, 7, 6, 30});
        dialog.SetAccount(QStringLiteral("3119"));
        dialog.btnOk->click();
    }));
    EXPECT_EQ(to.Month, 6);
    EXPECT_EQ(to.Day, 30);
    EXPECT_EQ(account, QStringLiteral("3119"));
}

} // namespace
