// The voucher header window as the program opens it: the demo installation
// made by the program's own code, a login of the demo user, the company
// opened in the main window, "FKV32" started through the program services,
// and the partner list reached by F6 with the hot keys the program installs.
#include "app/picklists/partners/UgyfLis.h"
#include "app/startup/DemoInstallation.h"
#include "app/startup/ProgramServices.h"
#include "app/users/TUsersNames.h"
#include "app/users/TfrmLoginForm.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBtipForm.h"
#include "base/controls/HotKeys.h"
#include "base/tables/TTopUsersNam.h"
#include "tests/app/mainform/MainFormFixture.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <sodium.h>

namespace {

class HeaderListsAfterLoginTest : public MainFormTest {
protected:
    HeaderListsAfterLoginTest()
    {
        SetPasswordHashCost(1, 8);
        qputenv("UGYVITEL_DEMO_PASSWORD", "titok123");
        const QString root = installation_.RootDir() + QStringLiteral("Demo/");
        const QByteArray rootName = QFile::encodeName(root);
        char* arguments[] = {const_cast<char*>(rootName.constData()), const_cast<char*>(UGYV_DICTIONARY_FILE),
                             const_cast<char*>(UGYV_NULL_FOLDER), const_cast<char*>(UGYV_DEMO_SEED)};
        EXPECT_EQ(MakeDemoInstallation(4, arguments), 0);
        TPrgIni& settings = PrgIni();
        settings.RootDir = root;
        settings.ProgramDir = root + QStringLiteral("Program/");
        settings.YearText = QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'));
        dict::ClearCache();
        FreeUsersNames();
        RegisterProgramFunctions();
        // As the program's start does.
        InstallHotKeyHook();
    }
    ~HeaderListsAfterLoginTest() override
    {
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
        FreeUsersNames();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
    }

    static void AnswerLogin(const QString& name, const QString& password)
    {
        QTimer::singleShot(0, [name, password] {
            auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
            ASSERT_NE(login, nullptr);
            login->SioLogonName->SetText(name);
            login->SioPasw->SetText(password);
            login->BtnRendben->click();
        });
    }

    QString Boxes() const
    {
        QStringList texts;
        for (const auto& box : boxes_.Boxes())
            texts << box.Text;
        return texts.join(QStringLiteral(" | "));
    }
    static TBizfejForm* ShownHeaderWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TBizfejForm*>(window); form && form->isVisible())
                return form;
        return nullptr;
    }
};

TEST_F(HeaderListsAfterLoginTest, F6OnThePartnerOfTheMenusVoucherWindowFillsItsNameAndAddress)
{
    TProgramServices services;
    TFoForm& main = MakeForm(services.Services());
    ASSERT_FALSE(main.StartFailed());
    AnswerLogin(QStringLiteral("demo"), QStringLiteral("titok123"));
    main.FormShow();
    ASSERT_EQ(PrgIni().UserNumber, 1);
    ASSERT_TRUE(Open(main, QStringLiteral("DEMO"), QString::number(QDate::currentDate().year())));

    // "Vevő számla" from the type choice the window opens with.
    WhenModal<TBtipForm>([](TBtipForm* choice) {
        choice->Items()[0].Button->setChecked(true);
        choice->BtnRendben1->click();
    });
    TFunctionCall call;
    call.Code = QStringLiteral("FKV32");
    services.Services().RunFunction(call);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownHeaderWindow() != nullptr; }));
    QPointer<TBizfejForm> form = ShownHeaderWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->btip->currentIndex() == 1; }));
    form->BtnUj->click();
    ASSERT_EQ(form->EditMode, 1) << Boxes().toStdString();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    // The partner list at the typed prefix.
    form->ugyf->setFocus();
    form->ugyf->setText(QStringLiteral("S0"));
    QString offered;
    WhenModal<TUgyfLis>([&offered](TUgyfLis* list) {
        // Chosen once active, as a user chooses: an activation after the
        // choice counts as leaving the list.
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isActiveWindow(); }));
        offered = list->lista->CellText(list->lista->HighlightedRow(), 1).trimmed();
        list->BtnRendben->click();
    });
    QTest::keyClick(form->ugyf, Qt::Key_F6);
    EXPECT_EQ(offered, QStringLiteral("S00001")) << Boxes().toStdString();
    // The choice taken at once, before the highlight ever moved.
    EXPECT_EQ(form->ugyf->text(), QStringLiteral("S00001"));
    EXPECT_EQ(form->ugyfNev->text(), QStringLiteral("Mátra Nagykereskedés Bt."));
    EXPECT_EQ(form->ugyfCim->text(), QStringLiteral("3200 Gyöngyös, Fő tér 3."));

    form->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form; }));
    main.close();
}

} // namespace
