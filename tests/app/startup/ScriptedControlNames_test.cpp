// Command files address controls by the names the windows declare: each
// registered menu code's window, opened after a login the way the menu
// opens it, holds every control its description names, under that name.
// The voucher window's type choice and item window are reached as a user
// reaches them.
#include "tests/app/startup/DemoMainWindow.h"

#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBtipForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "tests/kit/WhenModal.h"

#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

namespace {

struct TNamedControls {
    const char* Window;  // the window's own name
    std::vector<const char*> Names;
};

const TNamedControls kVoucherHeader = {
    "BizfejForm",
    {"btip", "bszam", "bdatEvHoNap", "bizertek", "ugyf", "devizaIO", "fizmo", "fdatEvHoNap", "kulso_rakt", "htip",
     "hszam", "hdatEvHoNap", "hivertek", "edatEvHoNap", "tdatEvHoNap", "kdatEvHoNap", "mszamkod", "TelepKod", "LBszam",
     "SzamlaTip", "kereskedo", "Paritas", "Fuvar", "SpinButton1", "XPageControl1", "IktatoLista", "UserForm",
     "StatusBar", "BtnUj", "BtnModos", "BtnLista", "BtnRendben", "BtnPardon"}};
const TNamedControls kTypeChoice = {"BtipForm", {"BtipRadio", "BtnRendben1", "BtnPardon1"}};
const TNamedControls kItemWindow = {
    "Fkv32Tet",
    {"tetelek", "GroupBox1", "Brutto", "netto", "ado", "BtnPlusz", "BtnMinusz", "BtnUj", "BtnModos", "BtnRendben",
     "BtnPardon", "BtnLista", "BtnTorol", "BtnBtto", "AfaBtn", "DevizaBazisAr", "DevizaAr", "Ujsor", "Modosit",
     "Segedlista", "Konyvel", "afasor", "Bruttszmts1", "elollevon", "Gyart", "Gyariszam", "vasarlas", "MnuMeShow",
     "MnuVonalkod", "MnuGarancialis", "MnuReszSzamlak", "aFileLoad", "MnuNetto", "MnuSameItems", "MnuEnged", "MnuBe",
     "MnuKi"}};

// The names of the table the window lacks.
QStringList Missing(const QObject* window, const TNamedControls& controls)
{
    QStringList missing;
    if (!window)
        return {QStringLiteral("the window ") + QString::fromLatin1(controls.Window)};
    if (window->objectName() != QLatin1String(controls.Window))
        missing << QStringLiteral("the window's own name");
    for (const char* name : controls.Names)
        if (!window->findChild<QObject*>(QString::fromLatin1(name)))
            missing << QString::fromLatin1(name);
    return missing;
}

class ScriptedControlNamesTest : public DemoMainWindowTest {
protected:
    QWidget* Shown(const char* name) const
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->objectName() == QLatin1String(name))
                return window;
        return nullptr;
    }
};

TEST_F(ScriptedControlNamesTest, TheVoucherWindowItsTypeChoiceAndItsItemWindowHoldEveryDeclaredName)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();

    QStringList choiceMissing;
    bool chosen = false;
    WhenModal<TBtipForm>([&](TBtipForm* choice) {
        choiceMissing = Missing(choice, kTypeChoice);
        choice->Items()[0].Button->setChecked(true);
        choice->BtnRendben1->click();
        chosen = true;
    });
    TFunctionCall call;
    call.Code = QStringLiteral("FKV32");
    services.Services().RunFunction(call);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen; }));
    EXPECT_TRUE(choiceMissing.isEmpty()) << qPrintable(choiceMissing.join(u' '));
    QPointer<TBizfejForm> header = qobject_cast<TBizfejForm*>(Shown("BizfejForm"));
    ASSERT_TRUE(header);
    QStringList missing = Missing(header, kVoucherHeader);
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(u' '));

    // The item window of a new customer invoice.
    header->BtnUj->click();
    header->bszam->setText(QStringLiteral("SZ000901"));
    header->ugyf->setText(QStringLiteral("V00001"));
    header->kulso_rakt->setText(QStringLiteral("R00001"));
    header->BtnUj->click();
    ASSERT_TRUE(header->ItemWindow()->isVisible()) << Boxes();
    missing = Missing(header->ItemWindow(), kItemWindow);
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(u' '));

    header->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !header; }));
    main.close();
}

// The windows a menu code opens straight away, each with the names its
// description gives its controls.
TEST_F(ScriptedControlNamesTest, EachMenuCodesWindowHoldsTheNamesItsDescriptionGives)
{
    const struct {
        const char* Code;
        TNamedControls Controls;
    } windows[] = {
        {"NAPTAR",
         {"NaptarForm", {"Calendar", "evho", "Label1", "Label2", "BtnElozo", "BtnKov", "BtnRendben1", "BtnPardon1"}}},
        {"SYSCONF",
         {"SysconfForm",
          {"cegnev", "irszam", "cim1", "cim2", "banknev", "bank1", "bank2", "adoszam", "tb", "GazdHoTol", "GazdNapTol",
           "GazdHoIg", "GazdNapIg", "EUadoszam", "SioAdojel"}}},
        {"FKV1",
         {"SzamlaForm",
          {"kod", "nev", "Dev", "DevCheck", "KeszCheck", "tkGroup", "MszamGroup", "OnLine", "egyenleg", "delGroup",
           "btnPrevNext", "BtnUj", "BtnModos", "BtnLista", "BtnRendben", "BtnPardon"}}},
        {"FKV2",
         {"KontirForm",
          {"kod", "nev", "artip", "ado", "Teszt", "fk1", "fk2", "fk3", "fk4", "keszletjel", "KonyvJel", "BtnUj",
           "BtnModos", "BtnLista", "BtnRendben", "BtnPardon"}}},
        {"FKV101",
         {"MuszamForm",
          {"muszamkod", "muszamnev", "kontirkod", "arres", "cikk", "TermSzerz", "TervGroup", "MunkaszamEditName",
           "BtnUj", "BtnModos", "BtnLista", "BtnRendben", "BtnPardon"}}},
        {"FKV42", {"DevizaForm", {"TreeView", "DevizaGrid"}}},
        {"FKV4",
         {"CikkForm",
          {"ckod", "cnev", "tip", "isz", "ikod", "mee", "mee2", "alap", "ar", "arind", "arsig", "csomag", "csop1",
           "csop3", "afa", "afakapcs", "brutto", "netto", "nyereseg", "vamertek", "vonalkod", "charge", "hcikk", "kjel",
           "lokacio", "rkod", "szarmazas", "tomegjel", "ugylet", "foglal", "bevall", "BtnUj", "BtnModos", "BtnLista",
           "BtnRendben", "BtnPardon"}}},
        {"FKV5",
         {"Partner",
          {"nev", "iranyitoszam", "varos", "utca", "Orszag", "adoszam", "EUadoszam", "bank", "bankszla", "deviza",
           "tipus", "KonszTip", "fizmodnevek", "FizHatTip", "fizhat", "hlimit", "HlimitNap", "fizkozp", "munkaszam",
           "Lkod", "LevCim", "Gy1", "Gy2", "Stock", "bizomanyos", "EdiAzon", "BizTipBox", "GbTulajdonsag", "BtnUj",
           "BtnModos", "BtnLista", "BtnRendben", "BtnPardon"}}},
    };
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Code);
        TFunctionCall call;
        call.Code = QString::fromLatin1(w.Code);
        services.Services().RunFunction(call);
        QPointer<QWidget> window = Shown(w.Controls.Window);
        const QStringList missing = Missing(window, w.Controls);
        EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(u' ')) << " " << Boxes();
        if (window) {
            window->close();
            delete window.data();
        }
    }
    main.close();
}

} // namespace
