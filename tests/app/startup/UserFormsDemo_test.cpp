// The demo company's pages of user fields as the program makes them: the
// article card's "Egyéb" page with a text and a choice from ARTSORT.PAR,
// the partner card's date field, numbered after the fields the company
// held already; the company's settings switch both cards' pages on.
#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "base/userfields/TSIOData.h"
#include "base/userfields/TUserForm.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/TestApplication.h"

#include <gtest/gtest.h>

namespace {

TEST(UserFormsDemo, TheArticleAndPartnerPagesHoldTheirFields)
{
    TestApplication();
    TTestInstallation installation;
    OpenDemoCompany(installation);
    TSysr settings;
    LoadSystemParameters(settings);
    EXPECT_TRUE(settings.cikkfield) << "the article card shows its user fields";
    EXPECT_TRUE(settings.ugyffield) << "the partner card shows its user fields";
    const struct {
        const char* Table;
        const char* Code;
        char Type;
        int FieldsBefore;
    } cases[] = {
        {"CTORZS", "SZI", 's', 3},
        {"CTORZS", "MIO", 'f', 3},
        {"UGYFEL", "SZK", 'y', 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Code);
        TUserForm form;
        form.LoadUserFormDefinition(QString::fromLatin1(test.Table));
        const int tag = form.IndexOfFieldCode(test.Code);
        ASSERT_GE(tag, test.FieldsBefore) << "numbered after the table's other fields";
        TSuperIO* field = form.GetField(tag);
        EXPECT_EQ(SIODataOf(field)->Tip, test.Type);
        for (int page = 0; page < form.count(); ++page) {
            if (form.widget(page)->isAncestorOf(field)) {
                EXPECT_EQ(form.tabText(page).trimmed(), QStringLiteral("Egyéb"));
            }
        }
    }
    TUserForm articles;
    articles.LoadUserFormDefinition(QStringLiteral("CTORZS"));
    TSuperIO* grade = articles.GetField(articles.IndexOfFieldCode("MIO"));
    EXPECT_EQ(grade->Items(), (QStringList{QStringLiteral("Első osztály"), QStringLiteral("Másodosztály"),
                                           QStringLiteral("Selejt")}));
}

}  // namespace
