// The extension status bars of the partner list: the layout of
// "[Ügyfél segédlista]" filled with the highlighted partner's extension
// fields, through the caller's extension object or one the list makes when
// the system parameters switch the partner extension fields on.
#include "app/picklists/partners/UgyfLis.h"

#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

namespace {

constexpr int kCount = 4;

class PartnerExtensionBarsTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        FillPartners(Installation(), kCount);
        CreateCompanyTables(Installation(), QStringLiteral("07"),
                            {QStringLiteral("FIELDEF.BDT"), QStringLiteral("UTKIEG.BDT")});
        Installation().WriteParameterFile(Installation().CompanyDir(), QStringLiteral("PARAM.INI"),
                                          {QStringLiteral("[Ügyfél segédlista]"), QStringLiteral("1 TEL/Telefon/100"),
                                           QStringLiteral("2 KAT/Kategória/80"), QStringLiteral("1 MEG/Megjegyzés /150"),
                                           QString()});
        InsertFieldDefs({{.Table = "UGYFEL", .Index = 0, .Code = "TEL", .Max = 20, .Caption = "Telefon"},
                         {.Table = "UGYFEL", .Index = 1, .Code = "MEG", .Max = 30, .Caption = "Megjegyzés"},
                         {.Table = "UGYFEL", .Index = 2, .Code = "KAT", .Max = 5, .Caption = "Kategória"}});
        man_ = std::make_unique<TTopMan>();
        // Partner 2 has values; the others have no extension record.
        TCtkiegx values(man_->Utkieg(), nullptr);
        const QByteArray key = PartnerCode(2);
        values.ReadRecord(key.constData());
        std::memcpy(values.Buffer(), key.constData(), 6);
        values.SetFieldValue("\x08" "06-1-555", 0);
        values.SetFieldValue("\x06" "Fontos", 1);
        values.SetFieldValue("\x01" "A", 2);
        ASSERT_TRUE(values.Post());
        Sysr().ugyffield = false;
    }
    void TearDown() override
    {
        window_.reset();
        partners_.reset();
        man_.reset();
        Sysr().ugyffield = false;
        ListTest::TearDown();
    }

    void Open(TCtkiegx* extension = nullptr)
    {
        partners_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        window_ = std::make_unique<TUgyfLis>(nullptr);
        if (extension != nullptr)
            window_->SetCtkiegx(extension);
        window_->lista->AssignTopFile(partners_.get());
        window_->lista->Execute(&buffer_);
    }

    QStringList Panels(int bar) const
    {
        QStringList texts;
        auto* statusBar = window_->findChild<QStatusBar*>(QStringLiteral("StatBar%1").arg(bar));
        if (statusBar != nullptr)
            for (QLabel* panel : statusBar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                texts << panel->text();
        return texts;
    }

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TTopFile> partners_;
    std::unique_ptr<TUgyfLis> window_;
};

TEST_F(PartnerExtensionBarsTest, TheSwitchedOnFieldsFollowTheHighlightedPartner)
{
    Sysr().ugyffield = true;
    Open();
    ASSERT_EQ(window_->StatusBarLayout().size(), 3U);
    ASSERT_NE(window_->Ctkiegx(), nullptr) << "made at the first highlight";
    EXPECT_EQ(Panels(1), (QStringList{QStringLiteral("Telefon "), QStringLiteral("Megjegyzés ")}));
    QTest::keyClick(window_->lista->Grid(), Qt::Key_Down);
    EXPECT_EQ(Panels(1), (QStringList{QStringLiteral("Telefon 06-1-555"), QStringLiteral("Megjegyzés Fontos")}));
    EXPECT_EQ(Panels(2), (QStringList{QStringLiteral("Kategória A")}));
    QTest::keyClick(window_->lista->Grid(), Qt::Key_Down);
    EXPECT_EQ(Panels(1), (QStringList{QStringLiteral("Telefon "), QStringLiteral("Megjegyzés ")}))
        << "a partner without values empties the panels";
}

TEST_F(PartnerExtensionBarsTest, SwitchedOffTheBarsKeepTheirCaptionsUnlessTheCallerGivesTheFields)
{
    Open();
    QTest::keyClick(window_->lista->Grid(), Qt::Key_Down);
    EXPECT_EQ(window_->Ctkiegx(), nullptr);
    EXPECT_EQ(Panels(1), (QStringList{QStringLiteral("Telefon"), QStringLiteral("Megjegyzés ")}));

    TCtkiegx callers(man_->Utkieg(), nullptr);
    Open(&callers);
    QTest::keyClick(window_->lista->Grid(), Qt::Key_Down);
    EXPECT_EQ(window_->Ctkiegx(), &callers);
    EXPECT_EQ(Panels(1), (QStringList{QStringLiteral("Telefon 06-1-555"), QStringLiteral("Megjegyzés Fontos")}));
}

} // namespace
