// The header's user-defined fields: typed with the header, saved with the
// voucher into its extension record, found by the voucher word index and
// shown again with the stored voucher.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/search/TBizonylatIndex.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"
#include "tests/base/userfields/FieldDefKit.h"

#include <QLineEdit>
#include <QTabWidget>

namespace entrytest {
namespace {

// Article code, quantity and unit price, in the order TypeRow takes them.
const TTypedRow kUserFieldsRow{QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")};

// The setting and the field definition are both made in the constructor, so they exist before a
// test opens the form. The destructor switches the setting off again, since Sysr() outlives the
// fixture.
class UserFieldsTest : public EntryTest {
protected:
    UserFieldsTest()
    {
        Sysr().bizfield = true;
        InsertFieldDefs({{.Table = "BIZFEJ", .Index = 1, .Code = "HAT", .Max = 20, .Caption = "Határidő"}});
    }
    ~UserFieldsTest() override { Sysr().bizfield = false; }
};

TEST_F(UserFieldsTest, TheFieldsAreSavedWithTheVoucherIndexedAndShownAgain)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->XPageControl1->isTabVisible(3)) << "the page shows with \"bizfield\"";
    // The first press starts a new header, which also enables the user field. The second, after
    // the header is filled in, moves on to the item window.
    form->BtnUj->click();
    TUserForm* page = form->UserForm;
    ASSERT_EQ(page->GetFieldCount(), 1);
    TSuperIO* field = page->GetField(0);
    EXPECT_TRUE(field->isEnabled()) << "typed with the header";
    field->SetText(QStringLiteral("tavaszig"));
    form->bszam->setText(QStringLiteral("UF000001"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->kulso_rakt->setText(QString::fromLatin1(kWarehouse));
    form->BtnUj->click();
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    TypeRow(form->ItemWindow(), kUserFieldsRow);
    form->ItemWindow()->BtnRendben->click();

    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "UF000001", stored)) << Boxes();
    // The value is read back from the extension record by the field's code, independently of the
    // form that saved it.
    TCtkiegx extension(man().Bfkieg(), nullptr);
    EXPECT_EQ(extension.GetFieldTextByCode(&stored, "HAT").trimmed(), QStringLiteral("tavaszig"));
    // The search uses the text of the field, not the voucher number, so a hit proves that the
    // field's words were indexed with the voucher.
    TBizonylatIndex index(nullptr);
    index.SetbBizFej(index.TableManager().Bizfej());
    index.FindText(QStringLiteral("tavaszig"));
    ASSERT_EQ(index.Results().size(), 1) << "the voucher is indexed under its field";
    EXPECT_EQ(index.Results().first().Caption.trimmed(), QStringLiteral("UF000001"));

    EXPECT_TRUE(page->GetField(0)->Text().trimmed().isEmpty()) << "the next new voucher starts empty";
    // The page was just shown to be empty, so the text that appears now can come only from the
    // stored record.
    form->LoadUserFieldsOf(stored);
    EXPECT_EQ(page->GetField(0)->Text().trimmed(), QStringLiteral("tavaszig"));
}

TEST_F(UserFieldsTest, WithoutBizfieldThePageIsHidden)
{
    // The constructor has already defined a field, so the page is hidden by the setting alone and
    // not for lack of fields.
    Sysr().bizfield = false;
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->XPageControl1->isTabVisible(3));
}

} // namespace
} // namespace entrytest
