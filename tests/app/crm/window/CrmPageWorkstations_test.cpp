// The CRM page beside another workstation: a value that workstation deleted
// meanwhile cannot be changed or deleted here; the page says so (the record
// engine's box) and shows what the file holds. A value added here after one
// added there takes an id of its own, and the card stands for its record.
#include "app/crm/TCRMMenedzser.h"
#include "base/ll/TllContactView.h"
#include "tests/app/crm/window/CrmPageFixture.h"
#include "tests/kit/OtherWorkstation.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* kCrmPageIds = "UGYV_TEST_CRM_PAGE_IDS";
// The fixture's stand-alone web-address field.
constexpr int32_t kCrmPageWebField = 6;

// Deletes the values whose ids the test named.
const bool kCrmPageDeletes = otherworkstation::Register("crm-page-deletes-values", [] {
    TCRMMenedzser crm(false);
    for (const QString& id : QString::fromLatin1(std::getenv(kCrmPageIds)).split(u','))
        if (!crm.DeleteAdat(id.toInt()))
            return 1;
    return 0;
});

// Adds a web address of P00001.
const bool kCrmPageAdds = otherworkstation::Register("crm-page-adds-a-value", [] {
    TCRMMenedzser crm(false);
    TCRMAdatStr value;
    value.ugyf = "P00001";
    value.mezo = kCrmPageWebField;
    value.ertek = QStringLiteral("www.masik-gep.hu");
    return crm.AddAdat(value) > 0 ? 0 : 1;
});

class CrmPageWorkstationsTest : public CrmPageTest {};

TEST_F(CrmPageWorkstationsTest, AValueDeletedElsewhereIsNeitherChangedNorDeletedHereAndTheViewShowsTheFile)
{
    ASSERT_EQ(fWeb, kCrmPageWebField);
    const struct {
        const char* partner;
        uint8_t mode;
        QStringList path;
    } cases[] = {
        {"P00001", TCRM::mmEdit, {"Szerkeszt", "06-1-234-5678"}},
        {"P00002", TCRM::mmDelete, {"Töröl", "06-1-234-5678"}},
    };
    for (const auto& c : cases) {
        const int32_t name = Adat(c.partner, fNev, 1, QStringLiteral("Kiss Anna"));
        const int32_t phone = Adat(c.partner, fTel, 1, QStringLiteral("06-1-234-5678"));
        Adat(c.partner, fNev, 2, QStringLiteral("Nagy Béla"));
        Page(QString::fromLatin1(c.partner));
        ASSERT_EQ(Cards().size(), 2);
        Select(QStringLiteral("Kapcsolattartó #1:"));
        setenv(kCrmPageIds, QStringLiteral("%1,%2").arg(name).arg(phone).toLatin1().constData(), 1);
        ASSERT_EQ(otherworkstation::Run("crm-page-deletes-values"), 0);
        const size_t boxes = boxes_.Boxes().size();
        Choose(c.mode, c.path, QStringLiteral("06-1-999-0000"));
        EXPECT_GT(boxes_.Boxes().size(), boxes) << "the failed write is told";
        EXPECT_EQ(Cards(), QStringList{QStringLiteral("Kapcsolattartó #1:[Név #1:=Nagy Béla]")}) << int(c.mode);
        EXPECT_EQ(Manager().LastInstance(c.partner), 2);
    }
}

TEST_F(CrmPageWorkstationsTest, AValueAddedAfterAnotherWorkstationsTakesTheNextIdAndBothAreShown)
{
    ASSERT_EQ(fWeb, kCrmPageWebField);
    Adat("P00001", fNev, 1, QStringLiteral("Kiss Anna"));
    TfrmCRM& page = Page();
    ASSERT_EQ(otherworkstation::Run("crm-page-adds-a-value"), 0);
    Select(QStringLiteral("Kapcsolattartó #1:"));
    Choose(TCRM::mmAll, {"Új Kapcsolattartó", "Telefon"}, QStringLiteral("06-30-555"));
    TllContactViewItem* group = page.cvAdat->Items().GetItem(CardIndex(QStringLiteral("Kapcsolattartó #1:")));
    ASSERT_EQ(group->GetCount(), 2);
    const int32_t id = TCRMMenedzser::ItemAzon(group->GetItem(1)->Lines());
    EXPECT_EQ(id, 3);
    TCRMAdatStr stored;
    ASSERT_TRUE(Manager().AccessAdat(true, id, stored));
    EXPECT_EQ(stored.ertek, QStringLiteral("06-30-555"));
    Crm().FillView();
    EXPECT_EQ(Cards(), (QStringList{QStringLiteral("Honlap #1:=www.masik-gep.hu"),
                                    QStringLiteral("Kapcsolattartó #1:[Név #1:=Kiss Anna|Telefon #1:=06-30-555]")}));
}

} // namespace
