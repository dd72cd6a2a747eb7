// The article list's extension data: the status bars of "[Cikk segédlista]"
// with the technical data, the supplier, the supplier's article name and
// extension fields of the highlighted article, and the user-field page.
#include "tests/app/picklists/articles/ArticleFixture.h"

#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/CompanyTables.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include <cstring>

namespace {

// Adds a status bar layout, two user fields and extension data to the shared installation. Only
// article 1 gets extension data, so other articles show the empty case.
class ArticleExtensionTest : public ArticleListTest {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class, so the base has to be called by
        // hand. It must come first, since everything below uses installation_ and its tables.
        ArticleListTest::SetUpTestSuite();
        CreateCompanyTables(*installation_, QStringLiteral("07"), {QStringLiteral("FIELDEF.BDT")});
        installation_->WriteParameterFile(
            installation_->CompanyDir(), QStringLiteral("PARAM.INI"),
            {QStringLiteral("[Cikk segédlista]"), QStringLiteral("1 MUSZAKIA/Műszaki/100"),
             QStringLiteral("1 SZALLITO/Szállító/100"), QStringLiteral("2 SZALLNEV/Szállítói név/100"),
             QStringLiteral("2 SZN/Szín/50"), QString()});
        // "G1" names an article group: its page belongs to the group's members.
        InsertFieldDefs({{.Index = 0, .Code = "SZN", .Max = 10, .Sheet = "Adatok", .Caption = "Szín"},
                         {.Index = 1, .Code = "GEP", .Max = 10, .Sheet = "G1", .Caption = "Gép"}});
        TTopFile extensions(QStringLiteral("adat"), QStringLiteral("CTKIEG07.BDT"), 0, nullptr);
        TCtkiegx values(&extensions, nullptr);
        const QByteArray key = ArticleCode(1);
        values.ReadRecord(key.constData());
        // The record begins with the 8-byte article code, followed by a text of 50 bytes. The code
        // is put in before Post so that the new record belongs to article 1.
        std::memcpy(values.Buffer(), key.constData(), 8);
        PutText(reinterpret_cast<char*>(values.Buffer()) + 8, 50, "M6 acel");
        // The value starts with its length, 5 for the letters of "piros". The 0 is the index that
        // the definition of SZN was given above.
        values.SetFieldValue("\x05piros", 0);
        ASSERT_TRUE(values.Post());
    }

    // Bars are found by object name. A missing bar gives an empty list, so the comparison fails
    // instead of the test crashing.
    QStringList Panels(int bar) const
    {
        QStringList texts;
        auto* statusBar = form_->findChild<QStatusBar*>(QStringLiteral("StatBar%1").arg(bar));
        if (statusBar != nullptr)
            for (QLabel* panel : statusBar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                texts << panel->text();
        return texts;
    }

    QString FieldText(const char* code) const
    {
        TSuperIO* field = form_->UserForm->GetField(form_->UserForm->IndexOfFieldCode(code));
        return field != nullptr ? field->Text().trimmed() : QStringLiteral("<none>");
    }
};

TEST_F(ArticleExtensionTest, TheLayoutsBarsShowTheHighlightedArticlesData)
{
    TCtkiegx extension(topMan_->Ctkieg(), nullptr);
    Open(true, &extension);
    ASSERT_EQ(form_->StatusBarLayout().size(), 4U);
    EXPECT_EQ(Panels(1), (QStringList{QStringLiteral("Műszaki M6 acel"), QStringLiteral("Szállító Szallito Kft")}));
    EXPECT_EQ(Panels(2), (QStringList{QStringLiteral("Szállítói név Szallitoi csavar"), QStringLiteral("Szín piros")}));
    // Moves on to article 2, which has neither extension data nor a supplier. The values must be
    // cleared, not left over from article 1: captions remain with their separating space, and the
    // supplier panel shows the text for a missing partner.
    QTest::keyClick(form_->lista->Grid(), Qt::Key_Down);
    EXPECT_EQ(Panels(1), (QStringList{QStringLiteral("Műszaki "),
                                      QStringLiteral("Szállító A szállító hiányzik a törzsből")}));
    EXPECT_EQ(Panels(2), (QStringList{QStringLiteral("Szállítói név "), QStringLiteral("Szín ")}));
}

// No space follows the captions here, unlike the blank values of article 2 above, which shows that
// the panels were never filled at all.
TEST_F(ArticleExtensionTest, WithoutAnExtensionObjectTheBarsKeepTheirCaptions)
{
    Open();
    EXPECT_EQ(Panels(1), (QStringList{QStringLiteral("Műszaki"), QStringLiteral("Szállító")}));
    EXPECT_EQ(Panels(2), (QStringList{QStringLiteral("Szállítói név"), QStringLiteral("Szín")}));
}

TEST_F(ArticleExtensionTest, TheUserFieldPageShowsTheHighlightedArticleAndHidesTheBars)
{
    Open();
    form_->KeszletTab->setCurrentIndex(ctFelhasznaloi);
    EXPECT_TRUE(form_->UserForm->isVisibleTo(form_));
    EXPECT_FALSE(form_->StatusBar1->isVisibleTo(form_));
    EXPECT_FALSE(form_->findChild<QStatusBar*>(QStringLiteral("StatBar1"))->isVisibleTo(form_));
    // Both pages count, even though G1 is hidden for this article: pages are made from the field
    // definitions, and the highlighted article decides only whether a group's page is visible.
    ASSERT_EQ(form_->UserForm->count(), 2);
    EXPECT_EQ(FieldText("SZN"), QStringLiteral("piros"));
    EXPECT_FALSE(form_->UserForm->isTabVisible(form_->UserForm->IndexOfPage(QStringLiteral("G1"))))
        << "article 1 belongs to no group";
    EXPECT_FALSE(form_->UserForm->Enabled());

    // Article 5 (the fourth row: article 3 is void) is a member of G1.
    form_->KeszletTab->setCurrentIndex(ctNormal);
    // The highlight starts on article 1 and passes 2 and 4 to reach 5.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(form_->lista->Grid(), Qt::Key_Down);
    form_->KeszletTab->setCurrentIndex(ctFelhasznaloi);
    // Article 5 has no extension data, so the field exists but is blank, and "piros" from article
    // 1 must be gone.
    EXPECT_EQ(FieldText("SZN"), QString());
    EXPECT_TRUE(form_->UserForm->isTabVisible(form_->UserForm->IndexOfPage(QStringLiteral("G1"))));
}

}  // namespace
