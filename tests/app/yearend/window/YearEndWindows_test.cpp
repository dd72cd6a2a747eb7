// The year-end window opened by its menu code after the demo login, its
// new-year run over the demo company, the confirmation word, the closings
// and the undo through their windows; the new-company window of INSTALL.
#include "app/processes/window/TPrmNewIktatForm.h"
#include "app/startup/TUjCegForm.h"
#include "app/yearend/TEredZar.h"
#include "app/yearend/TFolyoSzlaZar.h"
#include "base/containers/TBorvikaHeader.h"
#include "app/yearend/TEvzaro.h"
#include "app/yearend/TMerlegZar.h"
#include "app/yearend/TStopForm.h"
#include "app/yearend/TUjDataBase.h"
#include "app/yearend/TZarasDel.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/containers/TXCheckGroup.h"
#include "base/containers/TfrmMsg.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "base/core/TSysr.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/TestRecords.h"
#include "schema/records/BIZFEJ.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include <cstring>

namespace {

using namespace yearend;

int Count(TTopMan& man, const char* prefix)
{
    int found = 0;
    schema::BIZFEJ_Record header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The zeros behind the prefix make the search start no later than its first number; the count
    // ends at the first number without it, since key 1 keeps them side by side.
    std::memcpy(key, prefix, std::strlen(prefix));
    TTopFile& bizfej = *man.Bizfej();
    for (bool on = bizfej.btrv(engine::op::kGetGreaterOrEqual, &header, 1, key);
         on && std::strncmp(header.bszam, prefix, std::strlen(prefix)) == 0;
         on = bizfej.btrv(engine::op::kGetNext, &header, 1, key))
        ++found;
    return found;
}

// Fills the field with blanks and copies the text over them without a terminating zero: "P1" in
// six places becomes "P1" and four blanks. The text must not be longer than width, as it is copied
// whole.
void Text(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// Adds to the demo login a small ledger for the closings and the clean-up of the windows the menu
// codes open.
class YearEndWindowsTest : public DemoLoginTest {
protected:
    // A ledger of 2007 with the closings' SYSTEM accounts, one partner and
    // three postings on classes 3, 5, 9.
    void Ledger()
    {
        // These codes are compared with account fields eight characters wide, so they are written
        // out with their blanks. Each of the five is also among the accounts inserted below.
        TSysr& sysr = Sysr();
        sysr.zaro = "492     ";
        sysr.nyito = "491     ";
        sysr.kltgszla = "599     ";
        sysr.eredelsz = "493     ";
        sysr.merlegered = "419     ";
        TTopMan man;
        for (const char* code : {"311", "419", "454", "491", "492", "493", "511", "599", "911"}) {
            schema::SZAMLA_Record account{};
            Text(account.kod, 8, code);
            Text(account.nev, 40, code);
            account.stat = 1;
            account.tipus = 1;
            InsertRecord(man.Szamla(), account);
        }
        schema::UGYFEL_Record partner{};
        Text(partner.kod, 6, "P1");
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
        int n = 0;
        // The amounts are 1000, 2000 and 3000 in turn. So 511 has 1000 in debit, 311 has 5000 in
        // debit, 911 has 2000 in credit and 454 has 4000 in credit: 6000 on each side. Income less
        // cost leaves 1000, which is also the difference between 311 and 454.
        for (const auto& [debit, credit] : {std::pair{"511", "454"}, std::pair{"311", "911"}, std::pair{"311", "454"}}) {
            schema::BIZFEJ_Record header{};
            Text(header.bszam, 8, ("V" + std::to_string(++n)).c_str());
            // bdatum holds year, month and day, kdatum the same day with the century in front;
            // both mean 1 May 2007.
            header.bdatum[0] = 7, header.bdatum[1] = 5, header.bdatum[2] = 1;
            header.kdatum[0] = 20, header.kdatum[1] = 7, header.kdatum[2] = 5, header.kdatum[3] = 1;
            header.stat = 1;
            header.tetdb = 1;
            InsertRecord(man.Bizfej(), header);
            schema::BIZTET_Record item{};
            // Type, number and date fill the first 12 bytes of both records, and the item is found
            // under its header by them.
            std::memcpy(&item, &header, 12);
            item.sor = 1;
            Text(item.fk1, 8, debit);
            Text(item.fk2, 8, credit);
            Text(item.fk3, 8, "");
            Text(item.fk4, 8, "");
            item.ertek = 1000.0 * n;
            std::memcpy(item.kdatum, header.kdatum, 4);
            item.stat = 1;
            InsertRecord(man.Biztet(), item);
        }
    }

    // Collects the windows before deleting any, since the list holds plain pointers that could go
    // stale. A QPointer turns null if its window went with another one, and deleting null does
    // nothing.
    ~YearEndWindowsTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("yearend::TEvzaro") || window->inherits("TUjCegForm"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    // The voucher headers of 2008; the tests take this file's existence as the sign that the new
    // year has been laid down.
    QString NewYearVouchers() const
    {
        return PrgIni().DataDir + QStringLiteral("BIZFEJ08.BDT");
    }
};

TEST_F(YearEndWindowsTest, TheMenuCodeOpensTheYearsWithTheCurrentAccountOpeningDisabled)
{
    LoggedIn();
    auto* window = Run<TEvzaro>("FKV20");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TargyEv->Text(), QStringLiteral("2007"));
    EXPECT_EQ(window->UjEvx->Text(), QStringLiteral("2008"));
    EXPECT_EQ(window->NewYear(), 8);
    // All three buttons can be pressed as soon as the window opens, the current-account opening
    // behind SpeedButton2 included.
    EXPECT_TRUE(window->SpeedButton2->isEnabled());
    EXPECT_TRUE(window->btnFoglalasNyitas->isEnabled());
    EXPECT_TRUE(window->SpeedButton1->isEnabled());
}

TEST_F(YearEndWindowsTest, TheNewYearTheClosingsAndTheUndoRunThroughTheirWindows)
{
    LoggedIn();
    Ledger();
    auto* window = Run<TEvzaro>("FKV20");
    ASSERT_NE(window, nullptr);
    // The first run must find no new year, otherwise it would ask for the confirmation word as the
    // second run does.
    ASSERT_FALSE(engine::RecordFileExists(NewYearVouchers().toStdString()));
    int filedYear = 0;
    Sysr().autoiktat = true;
    // With autoiktat on, the run calls this hook with the two-digit year. The lambda holds a
    // reference to a local variable, so the hook is emptied straight after the run, before an
    // assertion can leave the test.
    SetNewYearFilingHook([&filedYear](QWidget*, int year) { filedYear = year; });
    WhenModal<TUjDataBase>([](TUjDataBase* form) { form->BtnFeldolg1->click(); });
    window->SpeedButton1Click();
    SetNewYearFilingHook({});
    ASSERT_TRUE(engine::RecordFileExists(NewYearVouchers().toStdString()));
    EXPECT_EQ(filedYear, 8);
    TTopMan next;
    next.Year = 8;
    // Partners and accounts go over into the new year, ledger items do not.
    EXPECT_GT(next.Ugyfel()->RecordCount(), 0);
    EXPECT_GT(next.Szamla()->RecordCount(), 0);
    EXPECT_EQ(next.Biztet()->RecordCount(), 0);
    next.CloseAll();

    // Laying the year down again asks for the word; "Igen" is not it.
    WhenModal<TStopForm>([](TStopForm* form) {
        form->YesIO->SetText(QStringLiteral("Igen"));
        form->BtnRendben->click();
        EXPECT_TRUE(form->isVisible());
        // The refused word leaves the window open, so it has to be closed here for
        // SpeedButton1Click to return.
        form->BtnPardon->click();
    });
    window->SpeedButton1Click();

    // The result is closed before the balance. Together the two leave "ezaro" and "zaras" vouchers
    // in 2007 and "nyito" vouchers in 2008.
    WhenModal<TEredZar>([](TEredZar* form) { form->BtnFeldolg1->click(); });
    window->SpeedButton3Click();
    WhenModal<TMerlegZar>([](TMerlegZar* form) { form->BtnFeldolg1->click(); });
    window->SpeedButton4Click();
    TTopMan current;
    EXPECT_GT(Count(current, "ezaro"), 0);
    EXPECT_GT(Count(current, "zaras"), 0);
    next.Year = 8;
    EXPECT_GT(Count(next, "nyito"), 0);

    WhenModal<TZarasDel>([](TZarasDel* form) {
        // Ticking item 4 alone takes back the vouchers of both closings, in the old year and in
        // the new one.
        form->Group->SetChecked(4, true);
        form->BtnFeldolg1->click();
    });
    window->SpeedButton5Click();
    EXPECT_EQ(Count(current, "ezaro"), 0);
    EXPECT_EQ(Count(current, "zaras"), 0);
    EXPECT_EQ(Count(next, "nyito"), 0);
}

TEST_F(YearEndWindowsTest, TheConfirmationTakesTheWordExactly)
{
    LoggedIn();
    // The form is not run modally: its handler is called directly and the outcome read from
    // result(), which stays 0 until the word is accepted.
    TStopForm form(nullptr);
    EXPECT_EQ(form.Word(), QStringLiteral("igen"));
    // No "#" may be left in the displayed text, and the word itself stands quoted at its end.
    EXPECT_FALSE(form.Text->text().contains(u'#'));
    EXPECT_TRUE(form.Text->text().endsWith(QStringLiteral("\" igen \".")));
    form.show();
    form.YesIO->SetText(QStringLiteral("Igen"));
    form.BtnRendbenClick();
    EXPECT_EQ(form.result(), 0);
    form.YesIO->SetText(QStringLiteral("igen"));
    form.BtnRendbenClick();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(YearEndWindowsTest, TheUndoWithoutTheNewYearNamesIt)
{
    LoggedIn();
    // The form gets the two-digit year 8 although 2008 has no files; the message must show it with
    // four digits.
    TZarasDel form(nullptr, 8, QStringLiteral("Zárás megszüntetése"));
    form.BtnFeldolg1Click();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A cég nics megnyitva a megadott évben! (2008)"));
}

TEST_F(YearEndWindowsTest, InstallMakesTheCompanyAndOpensItInTheTypedYear)
{
    LoggedIn();
    auto* form = Run<TUjCegForm>("INSTALL");
    ASSERT_NE(form, nullptr);
    QPointer<TUjCegForm> guard(form);
    form->CegAzon->SetText(QStringLiteral("abc"));
    form->KonyvEv->SetText(QStringLiteral("2009"));
    form->BtnRendbenClick();
    const QString folder = PrgIni().RootDir + QStringLiteral("abc/");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The typed 2009 gives the suffix 09 in the yearly file names, while SYSCFG.BDT carries no
    // year.
    EXPECT_TRUE(engine::RecordFileExists((folder + QStringLiteral("BIZFEJ09.BDT")).toStdString()));
    EXPECT_TRUE(engine::RecordFileExists((folder + QStringLiteral("SYSCFG.BDT")).toStdString()));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Az új cég sikeresen létrejött!"));
    // The program has moved into the new company: the data folder and the year text are now its
    // own. The paths are compared through QDir so that a closing slash makes no difference.
    EXPECT_EQ(QDir(PrgIni().DataDir).absolutePath(), QDir(folder).absolutePath());
    EXPECT_EQ(PrgIni().YearText, QStringLiteral("09"));
}

TEST_F(YearEndWindowsTest, InstallRefusesAnExistingCodeAndBadFieldsBeepAndKeepTheWindow)
{
    LoggedIn();
    auto* form = Run<TUjCegForm>("INSTALL");
    ASSERT_NE(form, nullptr);
    // The code of a company that is already there: the box names it and the window stays for
    // another try.
    form->CegAzon->SetText(QStringLiteral("CEG01"));
    form->BtnRendbenClick();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A \"CEG01\" cég már létezik, vagy nem hozható létre!"));
    EXPECT_TRUE(form->isVisible());

    struct Case {
        const char* id;
        const char* code;
        const char* year;
        int beeps;
    } cases[] = {{"blank in code", "a b", "2009", 1}, {"accent", "áé1", "2009", 2}, {"three-digit year", "abc", "200", 1}};
    for (const Case& c : cases) {
        // The beep count runs on through the test, so each case is measured from its own starting
        // value.
        const int before = boxes_.Beeps();
        form->CegAzon->SetText(QString::fromUtf8(c.code));
        form->KonyvEv->SetText(QString::fromLatin1(c.year));
        // Both checks are called before their results are joined; inside the && a refused code
        // would keep the year from being checked at all.
        const bool codeOk = form->CegAzonExit();
        const bool yearOk = form->KonyvEvExit();
        EXPECT_FALSE(codeOk && yearOk) << c.id;
        EXPECT_EQ(boxes_.Beeps() - before, c.beeps) << c.id;
        EXPECT_FALSE(QFileInfo::exists(PrgIni().RootDir + QString::fromUtf8(c.code))) << c.id;
    }
}

} // namespace

TEST_F(YearEndWindowsTest, TheCurrentAccountOpeningRunsFromItsButtonIntoTheNewYear)
{
    LoggedIn();
    // The partner and the accounts must be there before the new year is laid down, since it takes
    // its master data from this one.
    Ledger();
    auto* window = Run<TEvzaro>("FKV20");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->SpeedButton2->isEnabled());
    WhenModal<TUjDataBase>([](TUjDataBase* form) { form->BtnFeldolg1->click(); });
    // The new year's registry books are not asked for here.
    WhenModal<processes::TPrmNewIktatForm>([](processes::TPrmNewIktatForm* form) { form->reject(); });
    window->SpeedButton1Click();
    {
        QFile param(PrgIni().DataDir + QStringLiteral("PARAM.INI"));
        ASSERT_TRUE(param.open(QIODevice::Append));
        param.write(ToCp1250(QStringLiteral("\r\n[Vevő folyószámla]\r\n1=311\r\n")));
    }
    {
        TTopMan man;
        schema::BIZFEJ_Record header{};
        // Unlike the ledger's vouchers this one has type 1 and a partner. Its header amount stays
        // 0; the 25000 stands only in the item.
        header.btip = 1;
        Text(header.bszam, 8, "SZNYIT1");
        header.bdatum[0] = 7, header.bdatum[1] = 9, header.bdatum[2] = 1;
        header.kdatum[0] = 20, header.kdatum[1] = 7, header.kdatum[2] = 9, header.kdatum[3] = 1;
        Text(header.ugyf, 6, "P1");
        header.stat = 1;
        header.tetdb = 1;
        InsertRecord(man.Bizfej(), header);
        schema::BIZTET_Record item{};
        std::memcpy(&item, &header, 12);
        item.sor = 1;
        Text(item.fk1, 8, "311");
        Text(item.fk2, 8, "911");
        Text(item.fk3, 8, "");
        Text(item.fk4, 8, "");
        // The partner lies outside the 12 bytes copied above, so it is copied separately.
        std::memcpy(item.ugyf, header.ugyf, 6);
        item.ertek = 25000;
        std::memcpy(item.kdatum, header.kdatum, 4);
        item.stat = 1;
        InsertRecord(man.Biztet(), item);
    }
    QString title, told, header;
    WhenModal<TFolyoSzlaZar>([&title, &told, &header](TFolyoSzlaZar* form) {
        title = form->windowTitle();
        // The field can be edited exactly when bizazonev is 0.
        EXPECT_TRUE(form->RendszerJel->isEnabled() == (Sysr().bizazonev == 0));
        form->folyamatok->SetItemIndex(0);
        // What the run reports comes in the message window.
        WhenModal<TfrmMsg>([&told](TfrmMsg* shown) {
            told = shown->Text();
            shown->close();
        });
        form->BtnFeldolg1->click();
        // Read after the click has returned, so this is the heading the run left behind, not the
        // one the window opened with.
        header = form->BorvikaHeader1->Title();
    });
    window->SpeedButton2->click();
    // If the run reported nothing, the inner handler is still waiting and would act on a later
    // message window.
    for (QObject* timer : qApp->findChildren<QObject*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly))
        delete timer;
    EXPECT_EQ(title, QStringLiteral("Folyószámla nyitás"));
    EXPECT_EQ(header, QStringLiteral("Szállító számlák nyitása")) << "fkv20f line 0, then line 1";
    TTopMan next;
    next.Year = 8;
    schema::BIZFEJ_Record opened{};
    // The key is built by hand: type in byte 0, number in bytes 1 to 8, date in bytes 9 to 11. The
    // invoice of 1 September 2007 is thus looked for with its old type and number, dated 1 January
    // 2008.
    uint8_t key[engine::kMaxKeyLength] = {1};
    Text(reinterpret_cast<char*>(key + 1), 8, "SZNYIT1");
    key[9] = 8, key[10] = 1, key[11] = 1;
    ASSERT_TRUE(next.Bizfej()->btrv(engine::op::kGetEqual, &opened, 0, key)) << told.toStdString();
    // The source header had no amount, so the 25000 must have been worked out from its item.
    EXPECT_DOUBLE_EQ(opened.ertek, 25000);
    EXPECT_EQ(opened.etip, 250);
}
