// Command files address controls by the names the windows declare: each
// registered menu code's window, opened after a login the way the menu
// opens it, holds every control its description names, under that name.
// The voucher window's type choice and item window are reached as a user
// reaches them.
#include "tests/app/startup/ScriptedWindowFixture.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/frames/functions/Openers.h"
#include "app/managers/columnsheader/TColumnsHeader.h"
#include "app/masterdata/unitwindows/TMeAlgo.h"
#include "app/masterdata/unitwindows/TMeForm.h"
#include "app/masterdata/unitwindows/TMertekAtszamitasLista.h"
#include "app/users/TfrmSlUsersNam.h"
#include "app/users/TfrmUserMain.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBtipForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "base/helpers/ControlHelpers.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <map>

namespace {

// One description serves two checks. Missing looks the names up in the object tree of a live
// window, while NamingScript turns them into lines of a command file. The members are plain
// pointers, so they must point at text that outlives the table; every row here uses string
// literals, which last for the whole run.
struct TNamedControls {
    // The name has three uses: Missing compares it with the window's objectName, NamingScript puts
    // it before the undotted names, and the tests pass it to Shown to find the window. A wrong
    // spelling therefore fails each of these checks, not just the name comparison.
    const char* Window;  // the window's own name
    // A dotted entry such as "frmUser2Prop.sioID" is a path and has meaning only for NamingScript.
    // Missing would search for an object whose name is that whole text, so tables handed to
    // Missing hold plain names only.
    std::vector<const char*> Names;
    // The script line that leaves the window; formclose when null.
    const char* Leave = nullptr;
};

// This table is used in two places: the voucher test passes it to Missing directly, and
// DeclaredNames holds it as the row of FKV32. The registry test finds that row but runs no script
// for it, so the names here are checked by the voucher test alone.
const TNamedControls kVoucherHeader = {
    "BizfejForm",
    {"btip", "bszam", "bdatEvHoNap", "bizertek", "ugyf", "devizaIO", "fizmo", "fdatEvHoNap", "kulso_rakt", "htip",
     "hszam", "hdatEvHoNap", "hivertek", "edatEvHoNap", "tdatEvHoNap", "kdatEvHoNap", "mszamkod", "TelepKod", "LBszam",
     "SzamlaTip", "kereskedo", "Paritas", "Fuvar", "SpinButton1", "XPageControl1", "IktatoLista", "UserForm",
     "StatusBar", "BtnUj", "BtnModos", "BtnLista", "BtnRendben", "BtnPardon"}};
// The buttons end in 1 here, unlike BtnRendben and BtnPardon in the header and the item window.
// The names have to match exactly, so the tables can't share one list of buttons.
const TNamedControls kTypeChoice = {"BtipForm", {"BtipRadio", "BtnRendben1", "BtnPardon1"}};
// The list mixes fields and buttons with menu entries such as MnuNetto. This works because Missing
// searches for QObject; a search limited to QWidget would not find an action, which is a QObject
// but no widget.
const TNamedControls kItemWindow = {
    "Fkv32Tet",
    {"tetelek", "GroupBox1", "Brutto", "netto", "ado", "BtnPlusz", "BtnMinusz", "BtnUj", "BtnModos", "BtnRendben",
     "BtnPardon", "BtnLista", "BtnTorol", "BtnBtto", "AfaBtn", "DevizaBazisAr", "DevizaAr", "Ujsor", "Modosit",
     "Segedlista", "Konyvel", "afasor", "Bruttszmts1", "elollevon", "Gyart", "Gyariszam", "vasarlas", "MnuMeShow",
     "MnuVonalkod", "MnuGarancialis", "MnuReszSzamlak", "MnuDocsOK", "aFileLoad", "MnuNetto", "MnuSameItems",
     "MnuEnged", "MnuBe", "MnuKi"}};

// The names of the table the window lacks.
QStringList Missing(const QObject* window, const TNamedControls& controls)
{
    // The result gathers everything that is absent instead of stopping at the first gap, so one
    // failing run shows the whole list. An empty result means that the window exists, bears its
    // own name and holds each listed name.
    QStringList missing;
    // A null window gives a list with one entry. Returning an empty list would make the callers'
    // isEmpty check pass for a window that was never opened, and going on would dereference the
    // null pointer.
    if (!window)
        return {QStringLiteral("the window ") + QString::fromLatin1(controls.Window)};
    // A wrong window name is recorded as one more missing entry and the search goes on, because
    // the controls can still be found below a window that is misnamed.
    if (window->objectName() != QLatin1String(controls.Window))
        missing << QStringLiteral("the window's own name");
    // findChild searches the whole tree below the window, not just direct children, so a control
    // inside a page or a group box counts. The match is on the exact objectName, case included:
    // "BtnUj" does not find "btnUj". Two objects with the same name are not noticed, since the
    // first hit is enough.
    for (const char* name : controls.Names)
        if (!window->findChild<QObject*>(QString::fromLatin1(name)))
            missing << QString::fromLatin1(name);
    return missing;
}

// The class adds nothing to its base. It gives the tests that need a logged-in program a suite
// name of their own; the input dialog test below is a plain TEST because it works on a bare dialog
// without a login.
class ScriptedControlNamesTest : public ScriptedWindowTest {};

TEST_F(ScriptedControlNamesTest, TheVoucherWindowItsTypeChoiceAndItsItemWindowHoldEveryDeclaredName)
{
    // The services are declared before anything that uses them and so are destroyed last among the
    // locals. The reference to the main window is kept for the closing step at the end of the
    // test.
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    // A failure recorded inside LoggedIn does not end this body by itself, because a fatal
    // assertion returns only from the function it stands in. Asking HasFailure here stops the test
    // before it works on a program that did not log in. Boxes is added to the message to help find
    // the cause.
    ASSERT_FALSE(HasFailure()) << Boxes();

    // These two are filled inside the handler and read after it, so they are declared outside and
    // captured by reference. They have to stay alive until the wait below is over.
    QStringList choiceMissing;
    bool chosen = false;
    // The handler is set up before the menu code runs. A modal dialog can hold its caller until it
    // is closed, so code placed after RunFunction might not be reached while the type choice is
    // still open.
    WhenModal<TBtipForm>([&](TBtipForm* choice) {
        // The names are collected before the click on the confirming button. That click can close
        // the dialog, after which its controls may no longer be there to search. The result is
        // only judged later, outside the handler.
        choiceMissing = Missing(choice, kTypeChoice);
        // The first offered type is taken by its position in Items, whatever it is called. It must
        // be checked before the button is clicked, since the click confirms the choice as it
        // stands at that moment.
        choice->Items()[0].Button->setChecked(true);
        choice->BtnRendben1->click();
        // The flag is set last, so a true value means that the names were read and the choice was
        // confirmed. It is what tells a checked dialog from one that never appeared.
        chosen = true;
    });
    // Only the code is set in the call; the other members keep their defaults. The same code,
    // FKV32, is the key of the voucher row in DeclaredNames.
    TFunctionCall call;
    call.Code = QStringLiteral("FKV32");
    services.Services().RunFunction(call);
    // qWaitFor keeps the event loop turning until the condition holds and returns false when its
    // time runs out. The assertion matters for the next check too: if the handler never ran,
    // choiceMissing would still be empty and would look like success.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen; }));
    EXPECT_TRUE(choiceMissing.isEmpty()) << qPrintable(choiceMissing.join(u' '));
    // The cast gives null both when no such window is shown and when the window is of another
    // class. QPointer also turns null by itself once the window is destroyed, and the wait near
    // the end of the test relies on that to see the header go.
    QPointer<TBizfejForm> header = qobject_cast<TBizfejForm*>(Shown("BizfejForm"));
    ASSERT_TRUE(header);
    // The variable is declared here and used again for the prompts and for the item window. Each
    // use assigns a complete new list, so nothing left from an earlier check can show up in a
    // later one.
    QStringList missing = Missing(header, kVoucherHeader);
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(u' '));

    // The item window of a new customer invoice.
    header->BtnUj->click();
    // The header's own prompts, filled and confirmed through their names.
    const struct {
        // This is the text of the command as header->Command expects it. It contains accented
        // letters, so it is converted with fromUtf8 below, whereas the control names are plain
        // ASCII and go through fromLatin1.
        const char* Command;
        TNamedControls Controls;
        // The value is kept as text for both kinds of prompt. A prompt with a number field
        // converts it with toInt, so "30" becomes 30; a prompt with a text field receives
        // "TERV0001" unchanged.
        const char* Value;
    } prompts[] = {
        {"Tervezési bizonylat törlés", {"DlgTervDel", {"Ertek", "BtnRendben", "BtnPardon"}}, "TERV0001"},
        {"Napok száma fizetési határidőhöz", {"DlgFizHatNap", {"Ertek", "BtnRendben", "BtnPardon"}}, "30"},
    };
    // The two prompts are run one after the other on the same header, which stays open. The values
    // they leave in it are checked together after the loop.
    for (const auto& prompt : prompts) {
        // Both rounds share the same assertions, so the trace adds the command's text to a failure
        // message and shows which prompt it belongs to.
        SCOPED_TRACE(prompt.Command);
        // The flag is new in each round. If it were shared, it would still be true from the first
        // prompt, and the wait for the second would return at once without the dialog having been
        // handled.
        bool answered = false;
        // As with the type choice, the handler has to be in place before the command is triggered.
        // It captures the current prompt by reference, which holds because the round doesn't end
        // before the wait does.
        WhenModal<QInputDialog>([&](QInputDialog* dialog) {
            missing = Missing(dialog, prompt.Controls);
            // The field is looked up as a plain QWidget first, because both kinds of prompt give
            // it the same name, Ertek. The casts that follow decide how the value is entered. If
            // the field is absent both casts give null and nothing is entered; the missing list
            // then reports the name.
            auto* field = dialog->findChild<QWidget*>(QStringLiteral("Ertek"));
            if (auto* spin = qobject_cast<QSpinBox*>(field))
                spin->setValue(QString::fromLatin1(prompt.Value).toInt());
            else if (auto* line = qobject_cast<QLineEdit*>(field))
                line->setText(QString::fromLatin1(prompt.Value));
            // The button is looked up by its name, so confirming is itself a test of the naming.
            // If the name is absent the dialog is rejected instead: a modal dialog left open could
            // hold the test up, and the failure would then be a timeout instead of the missing
            // name.
            if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BtnRendben")))
                ok->click();
            else
                dialog->reject();
            // The flag is set after a rejection as well. It says only that the dialog was dealt
            // with; whether the names were right is decided by the missing list after the wait.
            answered = true;
        });
        // The result of Command is used without a check, so the text in the table must match a
        // command of the header. Triggering it takes the same route as choosing it by hand and
        // brings up the dialog the handler is waiting for.
        header->Command(QString::fromUtf8(prompt.Command))->trigger();
        // This has to stay before the check of the missing list. If no dialog came up, the list
        // would still hold the result of the previous check, which was empty, and the prompt would
        // seem to be in order.
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }));
        EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(u' '));
    }
    // The two values show that the prompts were really confirmed through the named field and
    // button: a rejected dialog or a value typed into the wrong control would not bring them here.
    // The text is compared as bytes, since PlanToDelete is compared with a QByteArray, and the
    // days as a number.
    EXPECT_EQ(header->PlanToDelete, QByteArray("TERV0001"));
    EXPECT_EQ(header->PaymentDays, 30);
    // The three fields are filled between two clicks on BtnUj. The first click starts the new
    // voucher and the second goes on to the item window, so the values have to be set after the
    // first and before the second.
    header->bszam->setText(QStringLiteral("SZ000901"));
    header->ugyf->setText(QStringLiteral("V00001"));
    header->kulso_rakt->setText(QStringLiteral("R00001"));
    header->BtnUj->click();
    // The assertion is fatal because the names are worth checking only in an item window that
    // really opened. When the header refuses to go on, for example because of a field value, Boxes
    // in the message helps to show why.
    ASSERT_TRUE(header->ItemWindow()->isVisible()) << Boxes();
    // The item window is searched on its own with its own table. Several names, such as BtnUj and
    // BtnRendben, occur in both windows, so a search that started from the wrong one could find
    // the other's control.
    missing = Missing(header->ItemWindow(), kItemWindow);
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(u' '));

    // Closing a window doesn't have to destroy it at once; a deletion may wait for the event loop.
    // The wait lets the loop run until the QPointer turns null, so the header is gone before the
    // main window is closed and before the services go out of scope.
    header->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !header; }));
    main.close();
}

// A list prompt (the header's site choice, which the demo's partners do not
// reach) names its list, not the line it also keeps for a typed text.
TEST(InputDialogNames, AListPromptNamesItsListAndItsButtons)
{
    // A QInputDialog is a widget and can't be created before the application object exists. This
    // test has no fixture to provide one, so the call comes first.
    TestApplication();
    QInputDialog dialog;
    dialog.setLabelText(QStringLiteral("Telephely:"));
    // Setting the items is what makes this a list prompt, and the current value is one of them.
    // The whole set-up comes before NameInputDialog, because the controls inside a QInputDialog
    // depend on how it has been set up.
    dialog.setComboBoxItems({QStringLiteral("Központ"), QStringLiteral("Raktár")});
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(QStringLiteral("Raktár"));
    NameInputDialog(&dialog);
    // findChildren returns every match, where findChild would stop at the first. The count of one
    // is the point here: if the list and the line both carried the name, a command file could
    // reach the wrong one.
    const QList<QWidget*> fields = dialog.findChildren<QWidget*>(QStringLiteral("Ertek"));
    // The size is asserted fatally because the next check reads the first element, which an empty
    // list doesn't have.
    ASSERT_EQ(fields.size(), 1);
    // One match alone could still be the line, so the cast proves that the named field is the
    // list.
    EXPECT_TRUE(qobject_cast<QComboBox*>(fields[0]));
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("BtnRendben")));
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("BtnPardon")));
}

// The names each registered menu code's window declares, as a command file
// writes them: a control of the window, or "Window.control" for a control of
// a window the code's window owns.
const std::map<QString, TNamedControls>& DeclaredNames()
{
    // The map is built on the first call and kept until the program ends, so the returned
    // reference and the iterators taken from it stay usable. It is keyed by menu code, not by
    // window: FKV11 and FKV11DEV both describe Nyitott, and PRMA1 and IKTAT list different names
    // of PrM. For rows with an equal key std::map keeps the first, so its size counts distinct
    // codes.
    static const std::map<QString, TNamedControls> names = {
        {"FKV32", kVoucherHeader},
        {"NAPTAR",
         {"NaptarForm",
          {"Calendar", "evho", "Label1", "Label2", "BtnElozo", "BtnKov", "BtnRendben1", "BtnPardon1"},
          // Left unsaved, the calendar asks first.
          "NaptarForm.BtnRendben1.click"}},
        {"SYSCONF",
         {"SysconfForm",
          {"cegnev", "irszam", "cim1", "cim2", "banknev", "bank1", "bank2", "adoszam", "tb", "GazdHoTol", "GazdNapTol",
           "GazdHoIg", "GazdNapIg", "EUadoszam", "SioAdojel"}}},
        {"FKV1",
         {"SzamlaForm",
          {"kod", "nev", "Dev", "DevCheck", "KeszCheck", "tkGroup", "MszamGroup", "OnLine", "egyenleg", "delGroup",
           "btnPrevNext", "BtnUj", "BtnModos", "BtnLista", "BtnRendben", "BtnPardon", "MenuUj", "MenuModos",
           "MenuErvenyesit", "MenuErvenytelenit", "MnuSegedlista", "MnuModosito", "MnuKilepes", "StatusBar"}}},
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
        {"USER02",
         {"frmUser2Main",
          {"List", "cbUsers", "cbGroups", "cbDisabled", "BtnUjFelhasznalo", "BtnUjCsoport", "BtnModosit", "BtnTorles",
           "BtnJelszo", "BtnPardon", "MenuFunkciok", "MnuFelhasznalokCsoportositasa", "MnuKilepes", "frmUser2Prop.sioID", "frmUser2Prop.sioLogonName",
           "frmUser2Prop.sioLongName", "frmUser2Prop.sioTitle", "frmUser2Prop.sioProfile", "frmUser2Prop.sioEmail",
           "frmUser2Prop.sioPhone", "frmUser2Prop.sioNotes", "frmUser2Prop.sioOut", "frmUser2Prop.cbEnabled",
           "frmUser2Prop.GroupListView", "frmUser2Prop.BtnRendben", "frmUser2Prop.BtnPardon", "frmUser2Prop.Pages"}}},
        {"KARB",
         {"fkv32par",
          {"UsersList", "Pages", "tipus", "CegList", "FelhList", "UjLista", "ListaModositas", "PartnerList", "TetelList",
           "RakList", "IniName", "IniList", "MenuTree", "tipusMentes", "CegListMentes", "FelhListMentes",
           "PartnerListMentes", "TetelListMentes", "RakListMentes", "IniListMentes", "MenuTreeMentes", "BtnPardon",
           "MnuJogosultsagMegadasaMindenElemhez", "MnuJogosultsagMegvonasaMindenElemtol", "MnuDokumentacioAttekinto",
           "MnuDokumentacioTeljes", "MnuTulajdonsagok", "MnuKilepes"}}},
        {"SYSEDIT", {"SyseditForm", {"Files", "BtnApply", "BtnKiertekel", "BtnRendben", "BtnPardon1"}}},
        {"DES01",
         {"frmDesMain",
          {"Book", "lvFunc", "lbFunc", "memoNote", "mnuFunctions", "mnuEdit", "mnuFormat", "mnuView", "frmDesFloat.btn0",
           "frmDesFloat.btn14"}}},
        {"SZINBEAL",
         {"SzinBealForm",
          {"AGroupTools", "FontNames", "FontSize", "BtnBetu", "BtnHatter", "ShapeBetu", "ShapeHatter", "TesztBook",
           "MnuNyomtatas", "MnuMentes", "MnuKilepes"}}},
        {"TITOK", {"TitokForm", {"BtnTitkositas", "BtnFeloldas", "BtnPardon"}, "TitokForm.BtnPardon.click"}},
        {"PRMINS", {"PrmInsert", {"ProcessBar", "BtnRendben", "BtnPardon"}}},
        {"TRANPAR",
         {"TranszParamForm",
          {"XLV", "BtnUj", "BtnModos", "BtnTorol", "BtnPardon", "TranszIOForm.Tipus", "TranszIOForm.Partner",
           "TranszIOForm.Cikk", "TranszIOForm.Mozgas", "TranszIOForm.Raktar", "TranszIOForm.BtnLista",
           "TranszIOForm.BtnRendben", "TranszIOForm.BtnPardon"}}},
        {"TRANSZ",
         {"DataTransz",
          {"PageControl", "TabControl", "ParamDrive", "ParamDir", "ParamFile", "Memo", "XButton2", "BtnAktivBe", "BtnActivKi",
           "NaploAblak", "UtolsoAtvitel", "Modositas", "AtvittAdat", "XLBizLis", "DatumValaszt", "Ervenytelen",
           "DatumTol", "DatumIg", "BtnRendben1", "XLParam", "FtpDrive", "FtpDir", "ZipFile", "StatusBar", "BtnPardon"}}},
        {"ERT01", {"SpecarParamForm", {"Sorrend", "Tulajdonsag", "BtnRendben", "BtnPardon"}}},
        {"ERT02",
         {"AkcioForm",
          {"blAkciok", "SbUgyfel", "SbCikk", "BtnUj", "BtnModos", "BtnTorol", "BtnPardon", "AkcioUjForm.UgyfTip",
           "AkcioUjForm.CikkTip", "AkcioUjForm.lvUgyfel", "AkcioUjForm.lvCtorzs", "AkcioUjForm.Datumtol",
           "AkcioUjForm.Datumig", "AkcioUjForm.Engedmeny", "AkcioUjForm.sioTipus", "AkcioModForm.sioUgyfel",
           "AkcioModForm.sioCikk", "AkcioModForm.sioDatumtol", "AkcioModForm.sioDatumig",
           "AkcioModForm.sioEngedmeny", "AkcioModForm.sioTipus", "AkcioModForm.BtnLista"}}},
        {"ARLIS",
         {"ArForm3",
          {"F1Book", "BtnLoad", "BtnSave", "BtnLista1", "BtnPardon1", "ProcessBar", "MnuSave", "MnuLoad", "mnuTab",
           "MnuTized", "ArlisParForm.rgArmod", "ArlisParForm.rgSorrend", "ArlisParForm.rbMindenCikk",
           "ArlisParForm.rbCikkcsoportok", "ArlisParForm.lvCikk", "ArlisParForm.sioUgyf", "ArlisParForm.lvUgyf",
           "ArlisParForm.SioUgyfel", "ArlisParForm.LblUgyfel", "ArlisParForm.SioTol", "ArlisParForm.SioIg"}}},
        {"ARIN",
         {"ArInForm",
          {"ArTable", "Target", "KodItem", "ArItem", "Partner", "BtnLoad", "BtnLista1", "BtnFeldolg1", "BtnPardon1",
           "ProcessBar1"}}},
        {"FORDIT", {"fordito", {"F1Book", "Tables", "BtnKeres", "BtnRendben", "BtnPardon"}}},
        {"LISLIS", {"TListForm", {"ListaNeve", "BtnUj", "BtnTorles", "BtnMasolas", "BtnPardon", "BtnRendben"}}},
        {"ERTV09",
         {"TuraM",
          {"Aktivtura", "Lezartura", "tnev", "Kiszallit", "Partner", "tarifa", "Frsz", "BtnUj", "BtnModos", "BtnLista",
           "BtnPardon", "BizLis", "MnuAktiv", "MnuLezart", "MnuBizSelect", "MnuBizOut", "MnubizUj", "MnuBizModos",
           "MnuSzlaNyomtat", "MnuLezaras", "MnuOpen", "MnuPardon"}}},
        {"ERTV04",
         {"VevoRend",
          {"XPageControl", "RendLista", "GroupRendeles", "SioPartner", "SioRendszam", "SioTeljesites", "Telephely",
           "Nev", "cim1", "cim2", "CikkLis", "BtnUj", "BtnPardon", "XGrid", "BtnTetUj", "BtnTetModos", "BtnTetTorol",
           "BtnTetPardon", "BtnRendben", "MnuDeviza", "MnuTeljDatum", "MnuNyomtatas"}}},
        {"ICON",
         {"Kontener",
          {"cbCsoport", "xlist", "BtnUj", "BtnTorol", "BtnPardon", "pmKontener", "miUjKontener", "miKontenerTorlese",
           "miTulajdonsagok"}}},
        {"RENDM",
         {"RM",
          {"MainMenu", "MnuRendFelvetel", "MnuRendModositas", "MnuRendErvenytelen", "MnuAjanlFelvetel",
           "MnuAjanlbolRendeles", "MnuAjanlErvenytelen", "MnuLezartRendelesek", "MnuPardon", "ListPage", "BlsRend",
           "BlsUgyfel", "BlsCikk", "BlsAjanl", "BtnRendUj", "BtnRendModosit", "BtnAjanlUj", "BtnAjanlModosit",
           "PageControl1", "PanelRendFej", "LVRendTet", "PanelAjanlFej", "LVAjanlTet"}}},
        {"CRM02",
         {"frmCRMKarbantarto",
          {"MainMenu", "alIkonok", "alTipusIkonKivalaszt", "alTipusIkonTorol", "alPardon", "PC", "lbTipusok",
           "cbTipusFajta", "ioTipusNev", "ioTipusHossz", "ioTipusMin", "ioTipusMax", "ioTipusDec", "ioTipusVegrehajt",
           "edtTipusIkonok", "imgTipusIkon", "btnTipusUj", "btnTipusModosit", "btnTipusTorol", "tvMezok", "ioMezoTipus",
           "ioMezoTulaj", "ioMezoNev", "ioMezoFejlec", "cbDuplikalhato", "btnMezoUj", "btnMezoModosit", "btnMezoTorol",
           "btnRendben", "btnPardon"}}},
        {"FKV501", {"PM", {"Lista", "PCim", "PAzon", "edSzoveg", "btnFind", "List", "XPC", "notesz", "FileContainer", "UserForm", "j1", "Modosit", "Nzeget1", "Szabadkeress1", "N2", "mnuCim", "mnuAzon"}}},
        {"FKV504",
         {"TM",
          {"Lista", "eIdkod", "cbSzallito", "ListPages", "edSzoveg", "btnFind", "BtnHelpB", "List", "GyujtoLista",
           "XPC", "FileContainer", "MainMenu", "MnuLista", "MnuCikkLista", "MnuGyujtoLista", "MnuSzabadKereses",
           "MnuOnLine", "MnuFrissites", "MnuTulajdonsagok", "MnuKilepes", "MnuFulek", "BtnPardon"}}},
        {"FKV502",
         {"BM",
          {"Lista", "BoxSorrend", "ListPages", "BtnModosit", "BtnNezeget", "BtnSzures", "BtnKeres", "BtnPardon",
           "edSzoveg", "btnFind", "BtnHelpB", "List", "BtnPardonB", "RightPages", "UserForm", "PartnerPanel",
           "Notesz", "Tetelek", "FileContainer", "MainMenu", "MnuAdatkezeles", "MnuSzurok", "MnuTetelnezet", "MnuKilepes", "PopSzurok",
           "PopZarasFeloldasa"}}},
        {"PRMA1",
         {"PrM",
          {"PTree", "LvAll", "LvDok", "LvBiz", "XlvStatlist", "XlvHivlist", "Memo", "BtnBejegyzes", "MainMenu",
           "MnuUjTetel", "MnuTovabbitas", "MnuStatuszReszletezo", "MnuHivatkozoTetelek", "MnuTulajdonsagok",
           "MnuFrissites", "MnuKilepes", "BtnPardon"}}},
        {"IKTAT",
         {"PrM",
          {"PTree", "LvAll", "LvDok", "LvBiz", "MnuTovabbitas", "MnuTulajdonsagok", "MnuFrissites", "BtnNyomtat",
           "BtnPardon"}}},
        {"ISZ02", {"ISZ02", {"Lista", "PCim", "PAzon", "edSzoveg", "btnFind", "List", "XPC", "notesz", "FileContainer", "UserForm", "j1", "Modosit", "Nzeget1", "Szabadkeress1", "N2", "mnuCim", "mnuAzon"}}},
        {"KOVA02", {"KOVA02", {"Lista", "PCim", "PAzon", "edSzoveg", "btnFind", "List", "XPC", "notesz", "FileContainer", "UserForm", "j1", "Modosit", "Nzeget1", "Szabadkeress1", "N2", "mnuCim", "mnuAzon"}}},
        {"CRM01", {"CRM01", {"Lista", "PCim", "PAzon", "edSzoveg", "btnFind", "List", "XPC", "notesz", "FileContainer", "UserForm", "j1", "Modosit", "Nzeget1", "Szabadkeress1", "N2", "mnuCim", "mnuAzon"}}},
        {"STOCKRES", {"StockRes", {"AlapRaktar", "RaktarPar", "ProcessBar", "BtnRendben1", "BtnPardon1"}}},
        {"RESLIS", {"ReserveLis", {"DatTol", "DatIg", "BtnRendben1", "BtnPardon1"}}},
        {"ERTTABLE",
         {"ErtTableForm",
          {"DatTol", "DatIg", "CikkInp", "Partner", "Brutto", "Tetelek", "ProcessBar", "BtnFeldolg1", "BtnLista",
           "BtnPardon1"}}},
        {"RENV03",
         {"AgKonyvel",
          {"Szamla", "Osszeg", "Ertek", "Pages", "Tetel", "SzlevLis", "Sztetel", "LezartLis", "XListViewSzlev", "BtnUj",
           "BtnModos", "BtnLista", "BtnRendben", "BtnPardon"}}},
        {"BIZKAP",
         {"BizKap",
          {"FuvarLista", "SortKltg", "BtnSzuro", "FuvarBszam", "FuvarTet", "Osztas", "AnyagLista", "SortAnyag",
           "BtnRendbenAnyag", "AnyagBszam", "AnyagTet", "BizAzon", "BtnFeldolg1", "BtnFuvarUndo", "BtnTorol1",
           "BtnPardon"}}},
        {"KESZ17",
         {"SzallRend", {"RendelLis", "rendelesek", "napok", "partner", "tetel", "BtnFeldolg1", "BtnModos1", "BtnPardon1"}}},
        {"SZALKLIS", {"SzallLisForm", {"Partner", "TolDatum", "IgDatum", "BtnFeldolg1", "BtnLista1", "BtnPardon1"}}},
        {"LOCATION", {"frmLokMain", {"frameTree", "BtnKapacitas", "btnNew", "btnModify", "btnCancel"}}},
        {"LIV", {"LeltivForm", {"XLVLeltar", "ProcessBar1", "Feldolgoz", "BtnPardon"}}},
        {"LKON", {"LeltarKonyvForm", {"XLVLeltar", "Keszletar", "LBook", "BtnFeldolg", "BtnRendben1", "BtnLista", "XButton1", "BtnRendezes", "BtnLeltaroz", "BtnKonyvel", "BtnPardon1"}}},
        {"STOCKLIS", {"FStockList", {"Keszletar", "Datum", "RaktList", "BtnFeldolg", "BtnPardon"}}},
        {"ESZK01", {"EszkTree", {"TreeView", "kod", "BtnUj", "BtnModos", "BtnTorol", "BtnRendben", "BtnPardon"}}},
        {"CLOSE", {"CloseDayForm", {"CheckListBox", "Label1", "ZipPath", "PrBar", "BtnFeldolg", "BtnPardon"}}},
        {"ESZK04", {"TAEKonyvel", {"ProcessBar", "BtnRendben1", "BtnFeldolg1", "BtnPardon1"}}},
        {"ESZK06", {"TAEkarton", {"KartonTipus", "LszamTol", "LszamIg", "DatIg", "Karton", "BtnLista", "BtnPardon"}}},
        {"ESZK07", {"TAELeltar", {"szervezet", "Karton", "BtnLista", "BtnPardon"}}},
        {"ESZK08", {"TAEert", {"Lszam", "TDat", "Darab", "BttoTartozik", "BttoKovetel", "BttoErtek", "EcsTartozik",
                               "EcsKovetel", "EcsErtek", "Bszam", "BtnUj", "BtnModos", "BtnLista", "BtnPardon"}}},
        {"ESZK09", {"TAELista", {"KartonTipus", "TolDatum", "IgDatum", "Karton", "BtnPardon"}}},
        {"ESZK11", {"TAEAdo", {"RadioGroup", "KartonTipus", "Karton", "BtnPardon"}}},
        {"ESZKELL", {"TAEIntegrity", {"XLV", "ProcessBar1", "BtnRendben1", "BtnFeldolg1", "BtnPardon1"}}},
        {"ESZK02",
         {"TAE",
          {"Pages", "Lszam", "Ckod", "Lnev", "Partner", "Munkaszam", "Darab", "Dolgozo", "BtnKltg", "PreAktCheck",
           "beDat", "AkDat", "LeDat", "SpeedButton", "kulcsok", "elszamol", "ado", "Szamv", "LeirTip", "Marad",
           "NettoCalc", "Brutto", "Netto", "kontirkod", "Biz", "notesz", "BtnUj", "BtnModos", "BtnLista",
           "BtnRendben", "BtnPardon"}}},
        {"ESZK03",
         {"TAEBiz",
          {"TabSet", "Pages", "Konyvel", "Lszam", "Aktiv", "TolDat", "IgDat", "Ertek", "Lbszam", "KltgHely", "Biz",
           "BtnUj", "BtnModos", "BtnLista", "BtnRendben", "BtnPardon"}}},
        {"ESZK05", {"TAELeiras", {"ProcessBar", "TolDat", "IgDat", "EszkozKod", "BtnRendben", "BtnLista1", "BtnPardon"}}},
        {"ESZK05", {"TAELeiras", {"ProcessBar", "TolDat", "IgDat", "EszkozKod", "BtnRendben", "BtnPardon"}}},
        {"FKV19",
         {"AfabevallasEU",
          {"BorvikaHeader1", "HalmozasTol", "HalmozasIg", "Kapcsolok", "MonthGroup", "QuarterGroup", "ProcessBar",
           "Karton", "BtnPardon1"}}},
        {"FKV24",
         {"Kafa", {"tolDat", "IgDat", "XLVK", "XLVA", "ProcessBar", "BtnKisker", "BtnAranyos", "XButton1", "BtnPardon1"}}},
        {"INTRASTA",
         {"frmINTRASTAT",
          {"ioUtvonal", "ioHonap", "ioNeve", "ioEMail", "ioTelefon", "ioFax", "ioMegjegyzes", "ProcessBar", "btnRendben",
           "btnPardon"}}},
        {"ZARNYIT",
         {"ZarNyit", {"BizTip", "AdatRogzit", "AdatAtvit", "tol", "ig", "TelepKod", "ProcessBar", "BtnZar", "BtnNyit",
                      "BtnPardon1"}}},
        {"FKV20",
         {"Evzaro",
          {"TargyEv", "UjEvx", "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5",
           "btnFoglalasNyitas", "BtnPardon1"}}},
        {"INSTALL", {"UjCegForm", {"CegAzon", "KonyvEv", "BtnRendben", "BtnPardon1"}}},
        {"LTOTAL", {"TeljesLeltarForm", {"XLVLeltar", "Zerus", "keszlet", "RaktarPar", "BtnFeldolg1", "BtnPardon1"}}},
        // The import dialog comes first; without a workbook the script leaves there.
        {"VLELTAR", {"frmVakleltar01", {"sioFajl", "btnRendben", "btnPardon"}, "frmVakleltar01.btnPardon.click"}},
        {"KESZV09",
         {"ChargeLeltar",
          {"DatTol", "DatIg", "RaktarPar", "Cikk", "cbShowStores", "CikkDataObjects", "ProcessBar1", "Sheet",
           "BtnFeldolg1", "BtnLista1", "BtnPrint", "BtnSave", "XButton1", "BtnPardon1"}}},
        {"LNYITO", {"LeltarNyitoForm", {"XLVLeltar", "Keszletar", "LBook", "BtnFeldolg", "BtnRendben1", "XButton1", "BtnKonyvel", "BtnPardon1"}}},
        {"LERTEK", {"LeltarErtekForm", {"XLVLeltar", "LBook", "BtnFeldolg", "BtnNyito", "BtnZaro", "BtnPardon1"}}},
        {"LCHARGE", {"LeltarNyitoChargeForm", {"Keszletar", "LBook", "BtnFeldolg", "BtnKonyvel", "BtnPardon1"}}},
        {"KESZV10", {"GyszLeltar", {"LBook", "BtnFeldolg", "BtnRendben1", "BtnPardon1"}}},
        {"LOK02", {"frmLRakt", {"ioDate", "ioLokRaktar", "btnList", "btnProcess", "btnCancel"}}},
        {"LOK03", {"frmRaktarDlg", {"ioRaktar", "btnLista", "btnRendben", "btnPardon"}}},
        {"FKV32B",
         {"BPKivonat",
          {"Pages", "Kivonat", "EvHoNap", "FkvSzla", "Jovair", "Terhel", "Jovairt", "Terhelt", "Jovairhato", "Terhelheto",
           "tetelek", "BankLista", "BtnUj", "BtnModos", "BtnTorol", "BtnLista", "BtnBrutto", "BtnRendben",
           "BtnPardon"}}},
        {"FKV32P",
         {"BPKivonat",
          {"Pages", "Kivonat", "EvHoNap", "FkvSzla", "Jovair", "Terhel", "Jovairt", "Terhelt", "Jovairhato", "Terhelheto",
           "tetelek", "BankLista", "BtnUj", "BtnModos", "BtnTorol", "BtnLista", "BtnBrutto", "BtnRendben",
           "BtnPardon"}}},
        {"FKV01",
         {"menny",
          {"Lista", "kod1", "nev", "kod2", "kod1re", "Algoritmus", "BtnUj", "BtnModos", "BtnRendben", "BtnPardon"}}},
        {"FKV12",
         {"ArForm1",
          {"Szerzodes", "kod", "engedm", "dtol", "dig", "tipus", "Kinds", "btnPrevNext", "BtnUj", "BtnModos",
           "BtnLista", "BtnRendben", "BtnPardon", "MenuUj", "MenuModos", "MenuErvenyesit", "MenuErvenytelenit",
           "MnuSegedlista", "MnuModosito", "MnuKilepes", "StatusBar", "ugyfenlis.lista", "ugyfenlis.Kinds",
           "ugyfenlis.PartnerPanel", "ugyfenlis.AddressPanel", "ugyfenlis.BtnKeres", "ugyfenlis.BtnRendben",
           "ugyfenlis.BtnPardon"}}},
        {"FKV27",
         {"ArForm2",
          {"Adatok", "partner", "cikk", "kind", "dtol", "dig", "engedm", "btnPrevNext", "BtnUj", "BtnModos",
           "BtnTorol", "BtnLista", "BtnRendben", "BtnPardon", "MenuUj", "MenuModos", "MenuErvenyesit",
           "MenuErvenytelenit", "MnuSegedlista", "MnuModosito", "MnuKilepes", "StatusBar", "englis.lista",
           "englis.KindPanel", "englis.PartnerPanel", "englis.ArticlePanel", "englis.BtnKeres", "englis.BtnRendben",
           "englis.BtnPardon", "engtetel.Grid", "engtetel.BtnUj", "engtetel.BtnModos", "engtetel.BtnTorol",
           "engtetel.BtnRendben", "engtetel.MnuUjTetelsor", "engtetel.MnuModositas", "engtetel.MnuTorles",
           "engtetel.MnuRogzites"}}},
        {"FKV18",
         {"FkvMerleg", {"SioTol", "SioIg", "GroupBox2", "Kapcsolo", "Karton", "BtnPardon", "ProcBar", "BorvikaHeader1"}}},
        {"FKV26",
         {"JelentForm",
          {"jelentes", "SioTol", "SioIg", "datumlis", "BtnUj", "BtnTorol", "RadioGroup", "Kapcsolo", "karton",
           "BtnPardon", "Makrok", "XButton1", "ProcessBar"}}},
        {"FKV6",
         {"FKarton",
          {"fszamla", "eszamla", "dattol", "datig", "munkaszamedit", "cikkedit", "partneredit", "ParamGroup",
           "CheckGroup", "Karton", "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"FKV61",
         {"Fkartonok",
          {"tolszamla", "igszamla", "dattol", "datig", "NewSheet", "ParamGroup", "CheckGroup", "Karton", "BtnLista",
           "BtnPardon", "ProcessBar"}}},
        {"FKV8",
         {"Fkartonanal",
          {"tolszamla", "igszamla", "TolDatx", "IgDatx", "ParamGroup", "GroupBox1", "elozo", "Karton", "BtnLista",
           "BtnPardon", "ProcessBar"}}},
        {"FKV6G",
         {"FkvNaplo",
          {"fszamla", "eszamla", "TolDat", "IgDat", "munkaszamedit", "ParamGroup", "Karton", "BtnLista",
           "BtnPardon", "ProcessBar"}}},
        {"FKV16",
         {"AfaKart",
          {"CardKind", "fszamla", "SioTol", "SioIg", "HalmozasTol", "HalmozasIg", "kapcsolok", "GroupBox2", "Karton",
           "BtnLista", "BtnPardon", "ProcBar", "BorvikaHeader1"}}},
        {"FKV9",
         {"BAnal",
          {"BizTip", "TolDat", "IgDat", "Rendezes", "GroupBox1", "GroupBox2", "Karton", "BtnPardon", "ProcBar",
           "BorvikaHeader1"}}},
        {"FKV67",
         {"PenztarForm",
          {"RGTipus", "RGDeviza", "fszamla", "SioTol", "SioIg", "SpinEdit", "GroupBox1", "GroupBox2", "Karton",
           "BtnLista", "BtnPardon", "ProcBar", "BorvikaHeader1"}}},
        {"FKV22",
         {"KeszlisForm",
          {"cikktol", "cikkig", "CikkGyujto", "RaktarPar", "TolDatum", "IgDatum", "MnuCreateElis", "ParamGroup",
           "CheckGroup", "Karton", "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"KESZ15",
         {"KeszAllapot", {"Datum", "RaktarPar", "Keszletar", "ParamGroup", "Karton", "BtnPardon", "ProcessBar"}}},
        {"FKV221",
         {"KeszletShow",
          {"cikktol", "cikkig", "CikkGyujto", "RaktarPar", "Keszletar", "Limit", "ListBase", "Arfolyam", "ListTip",
           "mozgaspar", "mkodok", "ParamGroup", "Karton", "BtnPardon", "ProcessBar"}}},
        {"KESZ08",
         {"KMLista",
          {"CikkTol", "CikkIg", "CikkGyujto", "TolDat", "IgDat", "RaktarPar", "bevalljel", "nyitoErtekTip", "BeErtekTip",
           "KiErtekTip", "TulajdonGroup", "ListaTip", "ParamGroup", "Karton", "BtnPardon", "ProcessBar"}}},
        {"KESZ12", {"KeszA", {"CikkTol", "CikkIg", "gyujto", "Datum", "ParamGroup", "Karton", "BtnPardon", "ProcessBar"}}},
        {"KESZ14",
         {"KeszForg1",
          {"DatTol", "DatIg", "Ki", "Be", "ugyf", "ugyfNev", "DatTip", "FeldTip", "PartnerStat", "ParamGroup", "Karton",
           "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"ELIS01",
         {"ELis01Form",
          {"munkaszam", "cikkgyujto", "vevogy", "szallitogy", "cikktol", "cikkig", "vevotol", "vevoig", "szalltol",
           "szallig", "TolDat", "IgDat", "mozgaspar", "mkodok", "igen", "gyujtes", "ArfGroup", "TulajdonGroup", "DefRakt",
           "MszamCheck", "CikkCheck",
           "ParamGroup", "CheckGroup", "Karton", "BtnPardon", "ProcessBar"}}},
        {"KESZ16",
         {"KeszDiag",
          {"CikkTip", "Kezdetek", "rendelesek", "DatIg", "Cikk", "Elrendezes", "Rendeltip", "XLVtetel",
           "BtnFeldolgozas", "BtnLista", "ProcessBar"}}},
        {"GONGYLIS",
         {"frmGonygolegLista",
          {"SuperIO_Item", "SuperIO_Customer", "SuperIO_DateFrom", "SuperIO_DateTo", "SuperIO_Munkaszam",
           "clbGongyoleg"}}},
        {"CIKKPATH", {"frmCikkLookAfter", {"Cikk", "Partner", "PartnerName", "Mozgasok"}}},
        {"GYSZ01", {"Gyszam01", {"CikkLis", "Sorrend", "XLVGyszam", "XLVGyszamSum", "XLVLocSum", "BizListView"}}},
        {"AGEMAIN", {"frmAge", {"Grid", "ioCikk", "ioCikkName", "ParamGroup", "Karton", "BtnPardon", "ProcessBar"}}},
        {"KESZ2",
         {"KeszKarton",
          {"cikktol", "cikkig", "rakt", "TolDat", "IgDat", "DefRakt", "ParamGroup", "CheckGroup", "Karton",
           "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"FKV63",
         {"MszamElemzes",
          {"munkaszam", "SioTol", "SioIg", "ListaTip", "ParamGroup", "Karton", "BtnLista", "BtnPardon",
           "ProcessBar"}}},
        {"FKV68",
         {"MszamAnalitika",
          {"TolMszam", "IgMszam", "TolSzamla", "IgSzamla", "SioTol", "SioIg", "ParamGroup", "Karton", "BtnLista",
           "BtnPardon", "ProcessBar"}}},
        {"FKV681",
         {"MszamAnal1",
          {"TolMszam", "IgMszam", "TolSzamla", "SioTol", "SioIg", "ParamGroup", "Karton", "BtnLista", "BtnPardon",
           "ProcessBar"}}},
        {"FKV682",
         {"MszamSelect",
          {"Mszam", "TolSzamla", "IgSzamla", "TolDat", "IgDat", "CBbtip", "ParamGroup", "Karton", "BtnLista",
           "BtnPardon", "ProcessBar"}}},
        {"NAPLO",
         {"Naplo",
          {"PageControl", "Sorrend", "NloLista", "BtnRendben", "BtnPardon", "EredetiLista", "ModositottLista", "opciok",
           "Eredeti8", "Modositott8", "ColumnsHeader.XListView"},
          "Naplo.BtnPardon.click"}},
        {"FKV202",
         {"PBizonylat", {"PBizTip", "pszamla", "SioTol", "SioIg", "Karton", "BtnLista", "BtnPardon", "ProcBar"},
          "PBizonylat.BtnPardon.click"}},
        {"BIZREC03", {"BizElemzesForm", {"CgTip", "ChkDel", "Karton", "BtnPardon", "ProcessBar"}}},
        {"FKV62", {"KonyvElemzesForm", {"Karton", "BtnPardon", "ProcessBar"}}},
        {"FKV17",
         {"AtKonyvel",
          {"PC", "fk1o", "fk2o", "fk3o", "fk4o", "fk1u", "fk2u", "fk3u", "fk4u", "sz1o", "sz2o", "sz3o", "sz4o", "sz1u",
           "sz2u", "sz3u", "sz4u", "CBFK1", "CBFK2", "CBFK3", "CBFK4", "mozgasIO", "sz1", "sz2", "sz3", "sz4",
           "BtnFeldolg", "BtnLista", "BtnPardon", "ProcessBar", "BorvikaHeader1"}}},
        {"FKV684",
         {"MuszamFeloszt",
          {"XPC", "FkvList", "MuszamList", "FkvOszlop", "MuszamOszlop", "DatTol", "DatIg", "cikk", "partner",
           "BtnTableEdit", "Karton", "BtnLoad", "BtnSave", "BtnPardon", "Sheet", "MuszamSheet", "MuszamKitolt",
           "PartnerChk", "PartnerGy1", "PartnerGy2", "CikkChk", "CikkCsop1", "CikkCsop2", "CikkCsop3", "XLV",
           "BtnLista", "SBtnPrint", "PPreview", "SBtnCopy", "SBtnPaste"}}},
        {"FKV685",
         {"MM",
          {"MainMenu", "MuszamLis", "MszamMaszk", "BtnKeres", "XLVMuszam", "PC", "XLVBizFej", "XLVTetel", "F1Szamla",
           "F1Cikk", "F1Term", "TermParam", "TermBeszerzes", "TermTermelesbe", "TermKeszaru", "Memo", "Mdosts1",
           "FileContainer", "DatTol", "DatIg", "BtnNyomtat", "BtnSave", "BtnPardon", "BtnService",
           "ColumnsHeader.XListView"}}},
        {"FKV69",
         {"MAnal", {"MV", "BtnUj1", "BtnUj2", "BtnLista", "BtnTorol1", "BtnSave", "BtnPardon1", "PopupMenu"}}},
        {"FKV691", {"Konszolidal", {"MV", "TolDat", "IgDat", "Ertek", "BtnKivonat", "BtnKarton", "BtnPardon"}}},
        {"FKV687",
         {"Mszam02Form",
          {"XPageControl1", "Szamla1", "Szamla2", "Button4", "Button3", "Eredmeny", "BtnFeldolg", "XButton2", "BtnSave",
           "BtnPardon", "DatumTol", "DatumIg", "Ment"}}},
        {"UTKALK",
         {"Ukalk",
          {"Nev", "Cikk", "CikkNev", "Mszam", "Kiad", "KiadNev", "Node", "AgKltg", "AgKltgNev", "BtnUj", "BtnModos",
           "BtnLista", "BtnRendben", "BtnPardon"}}},
        {"ELIS02", {"KtgForm", {"DatTol", "DatIg", "ParamGroup", "Karton", "BtnPardon", "ProcessBar"}}},
        {"KESZ05",
         {"ELABEuj",
          {"CikkTol", "CikkIg", "Munkaszam", "DatTol", "DatIg", "Telep", "Egysegar", "EvesAtlag", "Elhatarolt",
           "MindenCikk", "CsakForgalom", "Karton", "BtnPardon", "ProcessBar"}}},
        {"ELKONYV", {"ElabeKonyvel", {"Kdatum", "WB", "BtnLoad", "BtnSave", "BtnFeldolg", "BtnPardon", "ProcessBar"}}},
        {"CHARGE01", {"frmChargeElabe", {"aCreateList", "aCheck", "aProcess", "aSortUp", "aSortDown", "aSort1"}}},
        {"KLTG01",
         {"frmKoltseg", {"Mozgaskodok", "ElabeChk", "DatTol", "DatIg", "Cikk", "CikkNev", "BtnFeldolg", "BtnPardon"}}},
        {"LBIZ", {"LeltarBiz", {"XLVLeltar", "Bszam", "SIOCKod", "SIORaktar", "SIOLeltar", "SIOLokacio", "BtnUjElem", "BtnModos", "BtnPardon", "BtnUjLeltar"}}},
        {"FKV7",
         {"FolyoKarton",
          {"fszamla", "Label4", "TolDat", "IgDat", "tolugyf", "igugyf", "munkaszamedit", "nullaegyenleg", "pozitiv",
           "negativ", "partnerdif", "LejartChk", "ParamGroup", "Karton", "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"FKV71",
         {"FolyoDevKarton",
          {"fszamla", "Label4", "TolDat", "IgDat", "tolugyf", "igugyf", "munkaszamedit", "nullaegyenleg", "pozitiv",
           "negativ", "partnerdif", "ParamGroup", "Karton", "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"FKV72",
         {"Kipontoz",
          {"fszamla", "RBtnVevo", "RBtnSzallito", "TolDat", "IgDat", "tolugyf", "igugyf", "munkaszamedit",
           "partnernull", "partnerdif", "szamlanull", "szamladif", "FuggoChk", "SzamlaChk", "LejartChk", "GandrozChk",
           "ProcBar", "Karton", "BtnLista", "BtnPardon"}}},
        {"FKV73",
         {"DevKipontoz",
          {"RBtnVevo", "RBtnSzallito", "fszamla", "Label4", "TolDat", "IgDat", "tolugyf", "igugyf", "munkaszamedit",
           "partnernull", "partnerdif", "szamlanull", "szamladif", "ArfTip", "ParamGroup", "Karton", "BtnLista",
           "BtnPardon", "ProcessBar"}}},
        {"ALTTET", {"AltDeviza", {"Karton", "BtnPardon", "ProcessBar"}}},
        {"ARFDIF",
         {"ArfDiff", {"vsz", "Ltip", "DevToHomeDev", "Diff", "ParamGroup", "Karton", "BtnPardon1", "ProcessBar"}}},
        {"FKV91",
         {"PAnal",
          {"BizTip", "tolugyf", "igugyf", "TolDat", "IgDat", "munkaszamedit", "tetelek", "noteszlap", "cikknev",
           "ParamGroup", "Karton", "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"FKV93",
         {"PBanal",
          {"BizTip", "TolDat", "IgDat", "munkaszamedit", "tetelek", "noteszlap", "osszesit", "ParamGroup", "Karton",
           "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"FKV11",
         {"Nyitott",
          {"tolugyfel", "TelepChar", "SioTol", "SioIg", "fizhatido", "kp", "VevoSzallito", "Vezinfo", "BizAzonMod",
           "XLVFSzla", "CheckGroup", "ParamGroup", "Karton", "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"FKV11DEV",
         {"Nyitott",
          {"tolugyfel", "TelepChar", "SioTol", "SioIg", "fizhatido", "kp", "VevoSzallito", "Vezinfo", "BizAzonMod",
           "XLVFSzla", "CheckGroup", "ParamGroup", "Karton", "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"FKV10",
         {"Hatarido",
          {"TolUgyf", "IgUgyf", "tol", "sztip", "kapcs", "listatip", "ParamGroup", "Karton", "BtnLista", "BtnPardon",
           "ProcessBar"}}},
        {"FKV74",
         {"Penzugy1",
          {"Partner", "SioTol", "SioIg", "VevoSzallito", "XLVFSzla", "XLV", "CheckGroup", "ParamGroup", "Karton",
           "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"FKV75",
         {"VevoTelj",
          {"Partner", "PartnerName", "FeldolgozMod", "DatTol", "DatIg", "CheckGroup", "ParamGroup", "Karton",
           "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"FKV13",
         {"FizFelsz",
          {"ugyint", "alairo", "titul", "partner", "PartnerName", "Minimum", "tol", "ig", "felszolitas", "DevizaChk",
           "RadioGroup1", "RadioGroup2", "RadioGroup3", "BtnFeldolg", "BtnPardon"}}},
        {"FKV13E",
         {"FizFelsz",
          {"ugyint", "alairo", "titul", "partner", "PartnerName", "Minimum", "tol", "ig", "felszolitas", "DevizaChk",
           "RadioGroup1", "RadioGroup2", "RadioGroup3", "BtnFeldolg", "BtnPardon"}}},
        {"FKV14",
         {"Kamat",
          {"ugyint", "alairo", "titul", "Minimum", "KamatTabla", "Teljesites", "partner", "PartnerName", "Csoport",
           "CBKamatSzamla", "SIODatum", "BtnFeldolg", "BtnLista", "BtnPardon"}}},
        {"KOMP",
         {"Komp",
          {"PartnerIO", "PartnerName", "Datum", "XLVevo", "XLVszallito", "VevoSum", "VevoKomp", "SzallSum", "SzallKomp",
           "BtnFeldolg", "BtnKomp", "BtnPardon"}}},
        {"FKV111",
         {"Fkerekit",
          {"SioTol", "SioIg", "tolugyf", "igugyf", "KerekHatar", "KonyvDat", "Nyereseg", "Veszteseg", "XLVFSzla",
           "ParamGroup", "Karton", "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"ARFERT", {"ArfErt", {"Kdatum", "Diff", "ParamGroup", "Karton", "BtnPardon", "ProcessBar"}}},
        {"FKV751",
         {"frmKamatList",
          {"DatTol", "DatIg", "Partner", "PartnerName", "Kamat", "CheckGroup", "ParamGroup", "Karton", "BtnLista",
           "BtnPardon", "ProcessBar"}}},
        {"RELABE", {"ReElabe", {"Datum", "ParamGroup", "Karton", "BtnPardon", "ProcessBar"}}},
        {"DEVKESZ", {"DevKeszlKarton", {"Bankszamla", "ParamGroup", "Karton", "BtnPardon", "ProcessBar"}}},
        {"ONKLTLST",
         {"OnKltgLista", {"Cikk", "CikkNev", "ParamGroup", "Karton", "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"MINKESZL",
         {"frmMinKeszlet03",
          {"ioPartnerKod", "PartnerNev", "ioCikkKod", "CikkNev", "ioDatumTol", "ioDatumIg", "BtnLista", "BtnRendben",
           "BtnPardon"}}},
        {"FUVAR01",
         {"frmFuvar",
          {"LV", "ioKod", "ioDate", "ioName", "ioVezeto", "VezetoNev", "ioRendszam", "lvBizfej", "lvBiztet", "BtnUj",
           "BtnModos", "BtnLista", "BtnPardon"}}},
        {"RENV02",
         {"REN02",
          {"PControlRendel", "PControlIgeny", "rendelheto", "ListView", "rendelesek", "BtnKijeloltAtrak",
           "BtnMindentAtrak", "BtnRendben", "Megrendelo", "RendelesDatum", "Visszaigazolas", "IgenyMegjegyzes", "tetel",
           "Tetelek", "Beszallitok", "BtnFoglalas", "BtnKijeloles", "BtnInverz", "rendelgroup", "grendelesek",
           "zartrendelgroup", "zartgrendelesek", "Projekt", "Munkaszam", "RendelesCsoport", "RendelBook",
           "BtnRendelheto", "BtnRendeles", "BtnFrissit", "BtnCikkPartner", "RendelPC", "UjLis", "AktivLis", "TeljesLis",
           "RendelesLapok", "RendSzam", "RendDatum", "Partner", "PartnerCim", "Fizmod", "FMunkaszam", "Szallitas",
           "Datum1", "Datum2", "Datum3", "Esemenyek", "FejEsemenyek", "Jegyzet", "BtnNotesz", "RenTetelView", "CikkNeve",
           "Helyettesito", "BtnDiszpo", "BtnBeRendel", "Diszpozicio", "DiszpDatum", "Diszponalt", "NemTeljesitett",
           "TetelEsemenyek", "BeRendelView", "MnuUjRendeles", "MnuKilepes", "MnuMinden", "MnuBelso", "MnuKereskedelmi",
           "MnuCsakAktiv", "MnuMindentNyomtat", "MnuKijeloltetNyomtat", "AktivSorrend", "TeljesSorrend",
           "BtnMunkaszamLista", "MnuSzallitoAdatok", "BtnLista", "Telephely", "BtnNyomtat", "MnuSorszamozas",
           "KapcsolatLapok", "VevoBizList", "VevoRendLis", "VevoCikkLis", "BtnVevoFrissit", "VevoAnimacio", "CikkLis",
           "CikkRendLis", "CikkBizLis", "BtnCikkFrissit", "CikkAnimacio", "XLVPartner", "XLVCikk", "XLVTeljesit",
           "BtnKeres", "BtnPartnerFrissit", "erPartnerek", "erCikkek", "BtnEloFrissit"}}},
        {"FKV21", {"frmAnyagnorma", {"vtNormak", "sgNormak", "pcLapok", "sbModosito"}}},
        {"AUTOTERM",
         {"frmAutoTerm01",
          {"rgIrany", "ioAlapanyag", "ioKeszaru", "ioUzem", "ioCikk", "ioMennyiseg", "ioMunkaszam", "btnLista",
           "btnRendben", "btnPardon"}}},
        {"KESZ18", {"Tepronor", {"LV", "BtnFeldolg1", "BtnNyomtat", "BtnPardon1", "ProcessBar1"}}},
        {"NORMGRID", {"NormaToGrid", {"Btipus", "XLV", "BtnFeldolg1", "BtnPardon1"}}},
        {"TERMKAP",
         {"TermKapacitasMainForm",
          {"GepTree", "HumanList", "btnUjKapacitas", "btnUjSzakma", "btnModosit", "btnTorles", "btnFrissit", "btnPardon"}}},
        {"GYARTSOR", {"frmGyartosor01", {"ioCikk"}}},
        {"MINPAR01",
         {"MinPar",
          {"ioCikk", "cbFoglalas", "lvMozgas", "tvFolyamat", "sbFel", "sbLe", "btnUj", "btnModosit", "btnLista",
           "btnRendben", "btnPardon"}}},
        {"ATMIN",
         {"frmCikkAtminosites",
          {"ioRaktar", "RaktarNev", "sgCikk", "BtnLista", "BtnTorles", "BtnKeres", "BtnRendben", "BtnPardon"}}},
        {"AGE",
         {"Age",
          {"XLVTerm", "XLVPartner", "kp", "Anal", "tol", "KiegyenlitDatum", "VevoSzallito", "TasakChk", "XLVFSzla",
           "ParamGroup", "Karton", "BtnPardon", "ProcessBar"}}},
        {"ELIS03",
         {"SzlevMain", {"CgBtip", "CgStat", "ugyftol", "ugyfig", "BtnLista", "BtnFeldolg", "BtnPardon", "ProcessBar"}}},
        {"SZLMLIS",
         {"frmSzallitolevelLista",
          {"DateKind", "SuperIO_DateFrom", "SuperIO_DateTo", "SuperIO_Customer", "SuperIO_Delivery", "CheckGroup",
           "Karton", "BtnLista", "BtnPardon", "ProcessBar"}}},
        {"MOBIL",
         {"MobilSzamlaForm",
          {"MobilKltg", "Ugyfel", "Bdatum", "Konyveles", "Teljesites", "Fizetes", "Beerkezes", "Bszam",
           "IdegenAzon", "WorkBook", "BtnRead", "BtnFeldolg", "BtnLista", "BtnPardon", "ProgressBar"}}},
        {"ISZ01",
         {"CsSzlaForm",
          {"Pages", "sioUgyftol", "sioUgyfig", "SioTol", "SioIg", "SioMegj", "CheckBox1", "SioTelj", "SioRend",
           "SioCsop", "LbCsop", "BtnUj", "BtnTorles", "F1Import", "BtnFeldolgozas", "BtnElorejelzes", "BtnLista",
           "BtnImport", "BtnPardon", "ProcessBar"}}},
        {"CSSZ2",
         {"CsSz2Form",
          {"Settings", "dtol", "dig", "rbTeljesit", "rbKonyvel", "BtnAlkalmaz", "Ossz", "Telephely", "Fizmod", "Megj",
           "BizFejList", "BoxSorrend", "BtnFeldolgozas", "BtnPardon", "StatusBar"}}},
        {"CSSZ2A", {"CsSz2AForm", {"BizFejList", "BoxSorrend", "BtnFeldolgozas", "BtnPardon", "StatusBar"}}},
        {"CSSZ3",
         {"CsSz3Form", {"XLV", "BtnKijeloles", "BtnTorles", "BtnEgyeztet", "Fizmod", "BtnPardon"}}},
        {"FKV28", {"Utal", {"Tabs", "DatTol", "DatIg", "DateKind", "UtalTipus", "Munkaszam", "Bank", "BankTip", "UtalMod",
                            "CBKeszpenz", "CButaltIs", "CButalt", "BtnFeldolg1", "Biz", "BtnUtal", "BtnNyomtat",
                            "BtnReset", "UtalGrid", "BtnUtalKezi", "BtnPardon"}}},
        {"AUTOCASH",
         {"AutoCashForm", {"DatTol", "DatIg", "Tipus", "Szamlak", "BtnFeldolg", "BtnPardon", "Panel", "Progress"}}},
        {"POSTA", {"MNSZ", {"Folder", "Prefix", "BtnFeldolg", "BtnPardon", "Progress"}}},
        {"CRM03",
         {"frmlmmain", {"cbSorrend", "tvUgyfelek", "edSzoveg", "BtnKereses", "lvKeres", "lvSablonok", "lvLevelek",
                        "pbHaladas", "BtnKorlevel", "BtnElonezet", "BtnPardon"}}},
        // The runner opens its open dialog first; with no list to open the
        // script leaves there.
        {"DES02",
         {"frmOpenList", {"lvList", "lvTemp", "Splitter", "BtnRendben", "BtnPardon"}, "frmOpenList.BtnPardon.click"}},
        {"PP01",
         {"frmPPMain", {"Tree", "LV", "Pages", "edName", "edUser", "cbState", "cbLogical", "cbAutoClose", "edStart",
                        "cbPriority", "Notes", "tcDescription", "Memo", "CondTree", "MsgTree", "sbForm", "lnkModify",
                        "btnCancelTask", "btnNewNote", "btnSaveTask"}}},
        {"EXCSERV",
         {"Service", {"WorkBook", "Lists", "CikkList", "BizList", "PartnerList", "CikkKod", "BizKod", "PartnerKod",
                      "Columns", "BtnBeolvas", "BtnFeldolg", "BtnKiir", "BtnPardon"}}},
        {"TASAK", {"FrmTasakAlap", {"XLabel1", "BtnRendben1"}}},
        {"TERMTERV", {"FrmTasakAlap", {"XLabel1", "BtnRendben1"}}},
        {"TRANSZ02",
         {"AtvitelForm", {"Pages", "lista", "StatusBar", "TempDir", "TempDirButton", "BtnFeldolg1", "TempDirImp",
                          "TempDirImpButton", "SioImport", "SioImportButton", "DataSource", "LogMemo", "BtnFeldolg2",
                          "BtnPardon"}}},
        {"BACK", {"BackForm", {"BackDir", "BackDirButton", "CbTobbLemez", "CbFtp", "BtnRendben", "BtnPardon", "StatusBar"}}},
        {"REST",
         {"RestForm",
          {"Options", "RbFtp", "RbLocal", "RestDir", "RestDirButton", "BtnRendben", "BtnPardon", "StatusBar"}}},
    };
    return names;
}

// A command file that opens the code's window as the menu does and names
// each declared control by its path; "modalresult" finds the control and
// changes nothing.
QStringList NamingScript(const QString& code, const TNamedControls& controls)
{
    // The script is built in the order in which it runs: open, name each control, leave. For FKV42
    // it reads "formcreate FKV42", "DevizaForm.TreeView.modalresult 1",
    // "DevizaForm.DevizaGrid.modalresult 1", "formclose". The opening line has to stay at index 0,
    // because the settings chooser test inserts its own lines right after it.
    QStringList lines{QStringLiteral("formcreate ") + code};
    const QString window = QString::fromLatin1(controls.Window);
    // Each name gets a line of its own, in the order of the table, so an error of the script can
    // be traced to one control.
    for (const char* name : controls.Names) {
        const QString path = QString::fromLatin1(name);
        // A dot decides whether the name is already a full path. For TRANPAR, "XLV" becomes
        // "TranszParamForm.XLV", while "TranszIOForm.Tipus" is left as it is, since it belongs to
        // another window. A control whose own name held a dot could not be described in this way.
        lines << (path.contains(u'.') ? path : window + u'.' + path) + QStringLiteral(".modalresult 1");
    }
    // The leaving line comes last, since the names can be found only while the window is open. For
    // TITOK it is "TitokForm.BtnPardon.click"; a row without a line of its own ends with
    // "formclose".
    lines << QString::fromLatin1(controls.Leave ? controls.Leave : "formclose");
    return lines;
}

// Every registered menu code's window: the registry gives the rows, so a
// window without its names fails here. The names are found by a command file
// run as the program runs one, which also steps through a modal window only
// when it opens through the scripted modal show.
TEST_F(ScriptedControlNamesTest, EveryRegisteredMenuCodesWindowHoldsTheNamesItsDescriptionGivesForCommandFiles)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    // Counts the codes whose script was really run. Skipped codes and codes without a row don't
    // raise it, which lets the check after the loops compare it with the number of rows.
    int windows = 0;
    // The loop runs over the addresses of the two tables, so neither is copied. Both are walked in
    // the same test because the final count has to cover the rows of both.
    for (const auto* table : {&BaseFunctions(), &ProgramFunctions()}) {
        for (const TFunctionDef& function : *table) {
            const QString code = QString::fromLatin1(function.Code);
            // A code can stand in a table without having a factory. Such a code opens no window
            // and is passed over before the search for its row, so it needs no entry in
            // DeclaredNames.
            if (!FunctionFactory(code))
                continue;
            // A job without a window of its own: a command file opens no form for it.
            if (code == QLatin1String("TOROL"))
                continue;
            // KOVA's window comes with the KOVA program (tools/kova/module),
            // which this program does not hold: the code tells so and opens
            // nothing here.
            if (code == QLatin1String("KOVA01"))
                continue;
            // The trace starts after the skips and lasts to the end of the round. It puts the menu
            // code into each failure message, which is needed because the checks are the same for
            // all windows.
            SCOPED_TRACE(qPrintable(code));
            // find leaves a code without a row visible as such. Both this call and the comparison
            // with end() refer to the same static map, which makes the iterators comparable.
            const auto declared = DeclaredNames().find(code);
            if (declared == DeclaredNames().end()) {
                // The failure is recorded without ending the test. The loop goes on with the next
                // code, so a single run names every code that still needs a row.
                ADD_FAILURE() << "the names of the window of " << qPrintable(code) << " are not declared";
                continue;
            }
            // Reached through its type choice and its item window above.
            if (code == QLatin1String("FKV32"))
                continue;
            // The count goes up only after FKV32 has been skipped, which is why that row is added
            // back as 1 in the comparison at the end.
            ++windows;
            // The script is run even for windows that need a special way out, since NamingScript
            // has already put the leaving line in. The returned list holds the errors of the run
            // and is empty when every line went through.
            const QStringList errors = RunScript(services, NamingScript(code, declared->second));
            // The check doesn't end the test, because the clean-up below has to run after a failed
            // script as well. The temporary text behind qPrintable lives until the end of the
            // statement, long enough for the message.
            EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
            // Finding every name is not enough: a window that stayed open could be found under its
            // name by a later code that uses the same window, and that code would then seem to
            // work without opening anything.
            EXPECT_EQ(Shown(declared->second.Window), nullptr) << "the script closed the window";
            // What a failed run left open goes, with the windows it owns.
            std::vector<QPointer<QWidget>> left;
            // Only windows with the name of the current row are taken, and never the main window,
            // which all later rounds still need. A window left open under another name is not
            // touched here.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window != &main && window->objectName() == QLatin1String(declared->second.Window))
                    left.emplace_back(window);
            // If an entry has already gone with its owner, data() returns null, and deleting a
            // null pointer does nothing. After a successful script the list is normally empty and
            // the loop has no work.
            for (const QPointer<QWidget>& window : left)
                delete window.data();
        }
    }
    // This is the reverse of the check for missing rows. With 10 rows, 9 scripts must have run and
    // FKV32 makes the tenth. A row whose code no table registers, or whose code is skipped, leaves
    // the sum too small; a code run from both tables would make it too large. The cast avoids
    // comparing signed with unsigned.
    EXPECT_EQ(size_t(windows) + 1, DeclaredNames().size()) << "each row of the names is a registered code's";
    main.close();
}

// The editors the settings chooser opens, the parameter tree on its first
// file, the report-table editor on MERLEG.TAB and the command-file editor
// on the demo's command file, hold the names their descriptions give.
TEST_F(ScriptedControlNamesTest, TheEditorsOfTheSettingsChooserHoldTheirDeclaredNames)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    // Each entry joins the way to an editor with the names expected in it. The editors have no
    // menu code of their own, so they are reached through the window of SYSEDIT and can't stand as
    // rows in DeclaredNames.
    const struct {
        // The lines are written in the order in which they have to run. Focus goes to the list
        // first, because the key that follows is meant for the control that has the focus.
        QStringList Choose;  // the lines that pick the file; none for the first
        // Each editor gives its own leaving line, such as "TabForm.close". It closes the editor
        // alone; the chooser below it is closed by a separate line added in the loop.
        TNamedControls Controls;
    } editors[] = {
        {{},
         {"ParamForm",
          {"IniTree", "Rich", "StatusBar", "Panel2", "GroupBox1", "SioType1", "XButton", "GroupBox1Mentes",
           "GroupBox1Ismerettar", "GroupBox2", "GroupBox2Mentes", "GroupBox3", "SioFelh", "BtnFelh", "SioBtip",
           "SioDat", "GroupBox3Mentes", "GroupBox4", "SioPasw1", "SioPasw2", "GroupBox4Mentes", "GroupBox5",
           "SioUserName", "BtnUser", "SioPrmDoboz", "BtnDoboz", "CbDobozok", "BtnAdd", "BtnRemove", "BtnSave",
           "GroupBox5Ismerettar"},
          "ParamForm.close"}},
        // The list is no class "select" serves: its last file is reached by the key.
        {{"SyseditForm.Files.setfocus", "postkey '{END}'"},
         {"TabForm", {"TabCaption", "TabGrid", "PositionPanel", "ModifiedPanel", "MnuSzurok"}, "TabForm.close"}},
        // The demo's command file, just above the report table.
        {{"SyseditForm.Files.setfocus", "postkey '{END}{UP}'"},
         {"KxrEditForm",
          {"Memo", "Splitter1", "HbLista", "Lista", "SbtnPaste", "SbtnHelp", "StatusBar", "CaretPanel", "MessagePanel",
           "MnuUj", "MnuNyitas", "MnuMentes", "MnuMentesMaskent", "MnuNyomtatas", "MnuKilepes", "MnuParancsVisszavonas", "MnuKivagas",
           "MnuMasolas", "MnuBeillesztes", "MnuSugo", "MnuKereses", "MnuKovetkezoKereses", "MnuSorokJobbra", "MnuSegedlista", "MnuFuttat"},
          "KxrEditForm.close"}},
    };
    for (const auto& editor : editors) {
        // The editor's window name goes into the failure messages, since the three rounds share
        // the same checks.
        SCOPED_TRACE(editor.Controls.Window);
        // The code and the table belong to different windows here: the script opens SYSEDIT, but
        // the names that follow belong to the editor. The lines that lead from one to the other
        // are therefore inserted between them.
        QStringList lines = NamingScript(QStringLiteral("SYSEDIT"), editor.Controls);
        // The click that opens the chosen file goes in right after the opening line. The choosing
        // lines are inserted at the same place afterwards and push it down, so in the finished
        // script it runs after them.
        lines.insert(1, QStringLiteral("SyseditForm.BtnRendben.click"));
        // Walking backwards while inserting at index 1 keeps the lines in their order. For TabForm
        // the result is "formcreate SYSEDIT", "SyseditForm.Files.setfocus", "postkey '{END}'",
        // "SyseditForm.BtnRendben.click", then the names. The index is signed on purpose: for an
        // empty list it starts at -1 and the loop does not run.
        for (qsizetype i = editor.Choose.size() - 1; i >= 0; --i)
            lines.insert(1, editor.Choose[i]);
        // By now the script ends with the editor's own close line. This one is added after it and
        // closes the chooser, so each round starts again from a chooser that has just been opened.
        lines << QStringLiteral("formclose");
        const QStringList errors = RunScript(services, lines);
        EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
        // An editor still shown at this point would mean that its close line had no effect, even
        // if the script reported no error.
        EXPECT_EQ(Shown(editor.Controls.Window), nullptr);
    }
    main.close();
}

// The dialogs windows open on a user's choice, the units dialogs of the
// article card (over the open company's units), the users' picker and
// grouping and the item column dialog, hold the names their descriptions give.
TEST_F(ScriptedControlNamesTest, TheDialogsOpenedOnAChoiceHoldTheirDeclaredNames)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    // The dialogs are created after the login, because the units dialogs work on the company that
    // is then open. They have no parent and live on the stack, so no other object deletes them;
    // they are destroyed at the end of the test. None of them is shown here, so the names must
    // already be in place after construction.
    TMeAlgo formulas(nullptr);
    TMertekAtszamitasLista stored(nullptr);
    TMeForm units(nullptr);
    TfrmSlUsersNam picker(nullptr);
    TfrmUserMain grouping(nullptr);
    TColumnsHeader itemColumns(nullptr);
    // The table holds pointers to the dialogs above and is declared after them, so it never
    // outlives them. The names are all undotted because they go to Missing, which searches below
    // the one dialog it is given; no script runs here and the leaving line has no part.
    const std::pair<const QObject*, TNamedControls> dialogs[] = {
        {&picker, {"frmSlUsersNam", {"List", "PopupMenu", "BtnRendben", "BtnPardon"}}},
        {&grouping, {"frmUserMain", {"ViewMenu", "BtnUj", "BtnTorol", "BtnRendben", "BtnPardon"}}},
        {&formulas, {"MeAlgo", {"from1", "To1", "k1", "From2", "To2", "k2", "BtnRendben", "BtnPardon"}}},
        {&stored, {"MertekAtszamitasLista", {"lista", "BtnRendben1", "BtnPardon1"}}},
        {&units, {"MeForm", {"AlapMe", "BtnRendben1", "BtnPardon1"}}},
        {&itemColumns, {"ColumnsHeader", {"XListView", "BtnElore", "BtnHatra", "BtnRendben", "BtnPardon"}}},
    };
    for (const auto& [dialog, controls] : dialogs) {
        // The dialog's own name is checked here too, along with its controls. This matters for
        // ColumnsHeader, which the rows of NAPLO and FKV685 address by that name in
        // "ColumnsHeader.XListView".
        const QStringList missing = Missing(dialog, controls);
        // The window name is written into the message itself, as this loop sets no trace. The
        // check is not fatal, so the remaining dialogs are still examined after a failure.
        EXPECT_TRUE(missing.isEmpty()) << controls.Window << ": " << qPrintable(missing.join(u' '));
    }
    main.close();
}

} // namespace
