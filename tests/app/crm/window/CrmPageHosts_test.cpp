// The CRM page where the program docks it, on the demo after a login: the
// partner card's "K&apcsolatok", editable exactly while its "&Rendben" is,
// and a command file adding a value there; the partner manager's page and
// the circular-letter window's "Ügyfél kapcsolatok" following the partner.
#include "app/crm/TCRMMenedzser.h"
#include "app/crm/window/TCRM.h"
#include "app/crm/window/TfrmCRM.h"
#include "app/letters/Tfrmlmmain.h"
#include "app/managers/partnermanager/PartnerManagerModes.h"
#include "app/managers/partnermanager/TPM.h"
#include "app/masterdata/partnercard/TPartner.h"
#include "base/controls/TXButton.h"
#include "base/ll/TllContactView.h"
#include "tests/app/startup/ScriptedWindowFixture.h"

#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

class CrmPageHostsTest : public ScriptedWindowTest {
protected:
    template <class T>
    T* Run(TProgramServices& services, const char* code)
    {
        TFunctionCall call;
        call.Code = QString::fromLatin1(code);
        services.Services().RunFunction(call);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<T*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }
    static QStringList Tabs(const QTabWidget& tabs)
    {
        QStringList captions;
        for (int i = 0; i < tabs.count(); ++i)
            captions << tabs.tabText(i);
        return captions;
    }
    // The entries of the page's popup in the mode.
    static int Entries(TfrmCRM& page, uint8_t mode)
    {
        page.Crm().MenuMode = mode;
        page.Crm().BuildMenu();
        return int(page.pm->actions().size());
    }
    static QStringList Values(const char* partner)
    {
        TCRMMenedzser crm(false);
        QStringList texts;
        crm.CollectValues(partner, texts);
        return texts;
    }
};

TEST_F(CrmPageHostsTest, ThePartnerCardsPageShowsItsPartnerAndIsEditableAsItsRendben)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    auto* card = Run<TPartner>(services, "FKV5");
    ASSERT_NE(card, nullptr) << Boxes();
    ASSERT_NE(card->CrmPage, nullptr);
    const QStringList tabs = Tabs(*card->Pages);
    // Its caption gives its letter to the menu "&Adatállomány".
    const int page = card->Pages->indexOf(card->CrmPage->parentWidget());
    EXPECT_EQ(tabs.value(page), QStringLiteral("Kap&csolatok"));
    ASSERT_GE(page, 0) << qPrintable(tabs.join(u','));
    if (const int userFields = int(tabs.indexOf(QStringLiteral("&Felhasználói adatok"))); userFields >= 0) {
        EXPECT_EQ(page, userFields + 1) << "beside the user fields";
    }
    EXPECT_EQ(card->CrmPage->Crm().Partner(), QString::fromLatin1(card->Record.kod, 6).trimmed());

    const struct {
        const char* step;
        std::function<void()> act;
        bool editable;
    } cases[] = {
        {"browsing", [] {}, false},
        {"modify", [card] { card->BtnModos->click(); }, true},
        {"cancel", [card] { card->BtnPardonClick(); }, false},
        {"modify again", [card] { card->BtnModos->click(); }, true},
    };
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(card->BtnRendben->isEnabled(), c.editable) << c.step;
        EXPECT_EQ(Entries(*card->CrmPage, TCRM::mmNew) > 0, c.editable) << c.step << ": " << Boxes();
    }
    card->close();
    main.close();
}

// "&Módosít", "Új...", the telephone of a new contact, its value in the
// value dialog and its "&Rendben": the value is written at once, whatever
// the card does with its own record afterwards.
TEST_F(CrmPageHostsTest, ACommandFileAddsAValueOnThePartnerCard)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TCRMMenedzser crm(false);
    const int32_t telephone = 3;
    TCRMMezoStr field;
    ASSERT_TRUE(crm.AccessMezo(true, telephone, field));
    ASSERT_EQ(field.nev, QStringLiteral("Telefon"));
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate FKV5"),
                                                    QStringLiteral("BtnModos.click"),
                                                    QStringLiteral("SbUj.click"),
                                                    QStringLiteral("pmMezo%1.click").arg(telephone),
                                                    QStringLiteral("frmCRMMezo.edtMezo.text '+36 1 555 0199'"),
                                                    QStringLiteral("frmCRMMezo.BtnRendben.click"),
                                                    QStringLiteral("BtnPardon.click"),
                                                    QStringLiteral("formclose")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    const int32_t last = crm.LastId(TCRMMenedzser::KindAdat);
    TCRMAdatStr value;
    ASSERT_TRUE(crm.AccessAdat(true, last, value));
    EXPECT_EQ(value.ertek, QStringLiteral("+36 1 555 0199"));
    EXPECT_EQ(value.mezo, telephone);
    EXPECT_EQ(value.tulaj, crm.LastInstance(value.ugyf)) << "a new contact";
    EXPECT_TRUE(Values(value.ugyf.constData()).contains(value.ertek));
    main.close();
}

TEST_F(CrmPageHostsTest, ThePartnerManagersPageFollowsThePartnerShown)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    auto* window = Run<TPM>(services, "CRM01");
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_EQ(window->CrmPage, nullptr) << "made when its page first comes in front";
    window->XPC->setCurrentIndex(partnermanager::pgKapcsolatok);
    ASSERT_NE(window->CrmPage, nullptr);
    EXPECT_EQ(window->CrmPage->parentWidget(), window->XPC->widget(partnermanager::pgKapcsolatok));
    for (const char* code : {"V00001", "V00002"}) {
        window->GotoPartnerCode(QString::fromLatin1(code));
        EXPECT_EQ(window->CrmPage->Crm().Partner(), QString::fromLatin1(code));
        EXPECT_GT(window->CrmPage->cvAdat->Items().GetCount(), 0) << code;
    }
    EXPECT_GT(Entries(*window->CrmPage, TCRM::mmNew), 0) << "editable";
    window->close();
    main.close();
}

TEST_F(CrmPageHostsTest, TheLetterWindowsContactsFollowTheCurrentPartner)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    auto* window = Run<Tfrmlmmain>(services, "CRM03");
    ASSERT_NE(window, nullptr) << Boxes();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->ListComplete(); }));
    ASSERT_NE(window->CrmPage, nullptr);
    auto* tabs = qobject_cast<QTabWidget*>(window->CrmPage->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(Tabs(*tabs), (QStringList{"&Ügyfél", "Ügyfél kapcsolatok"}));
    QAbstractItemModel* rows = window->tvUgyfelek->model();
    bool shownOne = false;
    for (int row = 0; row < rows->rowCount(); ++row) {
        window->tvUgyfelek->setCurrentIndex(rows->index(row, 0));
        const QString code = rows->data(rows->index(row, 0)).toString().trimmed();
        EXPECT_EQ(window->CrmPage->Crm().Partner(), code);
        if (code == QStringLiteral("V00001")) {
            EXPECT_GT(window->CrmPage->cvAdat->Items().GetCount(), 0);
            shownOne = true;
        }
    }
    EXPECT_TRUE(shownOne);
    window->close();
    main.close();
}

} // namespace
