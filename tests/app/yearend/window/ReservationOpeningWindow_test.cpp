// "F&oglalások nyitása" of the year-end window opened by its menu code over
// the demo the program makes, after the demo user's login: the demo's "FO"
// reservations carried into the next year through the window and the
// progress window, and taken back by "&Törlés"; and the demo's reserved
// customer order carried by "Folyószámla nyitás".
#include "app/yearend/TEvzaro.h"
#include "app/yearend/TFolyoSzlaZar.h"
#include "app/yearend/TUjDataBase.h"
#include "app/yearend/TfrmFoglNyit.h"
#include "app/yearend/rules/AccountOpenings.h"
#include "app/frames/masterdataform/TRadioGroup.h"

#include "base/containers/TfrmMsg.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TSysr.h"
#include "base/controls/TXButton.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/FOGLAL.h"
#include "tests/app/startup/DemoMainWindow.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QDate>
#include <QPointer>

#include <cstring>
#include <vector>

namespace {

using namespace yearend;

// The numbers of the headers that begin with the prefix, in key-1 order.
std::vector<QString> Numbers(TTopMan& man, const char* prefix)
{
    std::vector<QString> found;
    schema::BIZFEJ_Record header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The bytes after the prefix stay zero, so the search starts at or before the first number
    // that has it. Key 1 keeps equal prefixes together, which is why the loop may end at the first
    // number that differs.
    std::memcpy(key, prefix, std::strlen(prefix));
    TTopFile& bizfej = *man.Bizfej();
    for (bool on = bizfej.btrv(engine::op::kGetGreaterOrEqual, &header, 1, key);
         on && std::strncmp(header.bszam, prefix, std::strlen(prefix)) == 0;
         on = bizfej.btrv(engine::op::kGetNext, &header, 1, key))
        found.push_back(QString::fromLatin1(header.bszam, 8).trimmed());
    return found;
}

class ReservationOpeningWindowTest : public DemoMainWindowTest {
protected:
    // Windows opened through the menu code are not owned by the test, so they are deleted here.
    // They are gathered first as QPointers: if deleting one takes another with it, that pointer
    // turns null and its delete does nothing.
    ~ReservationOpeningWindowTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("yearend::TEvzaro"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // Runs the menu code through the program's own services, then looks for the visible window
    // among the top-level ones. Returns null when none came up, so callers assert before using it.
    TEvzaro* OpenEvzaro()
    {
        TFunctionCall call;
        call.Code = QStringLiteral("FKV20");
        services_.Services().RunFunction(call);
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TEvzaro*>(shown); found && found->isVisible())
                return found;
        return nullptr;
    }

    // Opens the window from FKV20's button and acts on it.
    void OnWindow(TEvzaro* evzaro, std::function<void(TfrmFoglNyit*)> act)
    {
        // The action is armed before the click, because the click does not return while the modal
        // window is open.
        WhenModal<TfrmFoglNyit>(std::move(act));
        evzaro->btnFoglalasNyitas->click();
    }

    static void Prefixes(TfrmFoglNyit* form, const char* current, const char* next)
    {
        form->ioOldBszam->SetText(QString::fromLatin1(current));
        form->ioNewBSzam->SetText(QString::fromLatin1(next));
    }

    TProgramServices services_;
    // Read once for the fixture, so that every expected year in a test comes from the same date.
    const int year_ = QDate::currentDate().year();
};

TEST_F(ReservationOpeningWindowTest, TheDemoReservationsGoIntoTheNewYearAndComeBackOut)
{
    LoggedIn(services_, true);
    auto* evzaro = OpenEvzaro();
    ASSERT_NE(evzaro, nullptr);
    ASSERT_TRUE(evzaro->btnFoglalasNyitas->isEnabled());

    // Without the new year's files the run names the missing year.
    OnWindow(evzaro, [this](TfrmFoglNyit* form) {
        EXPECT_EQ(form->ioTargyev->Text(), QString::number(year_));
        EXPECT_EQ(form->ioUjev->Text(), QString::number(year_ + 1));
        Prefixes(form, "FO", "FN");
        // "No" is the answer that lets the run go on, here as far as the missing year; "yes"
        // further down stops it. It is set before the click that raises the question.
        boxes_.Answer(mrNo);
        form->btnProcess->click();
        EXPECT_EQ(boxes_.LastBox().Text,
                  QStringLiteral("A cég nics megnyitva a megadott évben! (%1)").arg(year_ + 1));
        form->btnCancel->click();
    });
    // Creates the next year's files, so the runs below get past the missing-year box.
    WhenModal<TUjDataBase>([](TUjDataBase* form) { form->BtnFeldolg1->click(); });
    evzaro->SpeedButton1Click();

    // The missing prefixes, and "yes" at the question: nothing runs.
    OnWindow(evzaro, [this](TfrmFoglNyit* form) {
        // An empty prefix and one of blanks only both count as missing, and each field has its own
        // message.
        const struct {
            const char* current;
            const char* next;
            QString box;
        } refused[] = {{"", "FN", QStringLiteral("Nincs megadva a tárgyévi bizonylat azonosító")},
                       {"FO", " ", QStringLiteral("Nincs megadva az új évi bizonylat azonosító")}};
        for (const auto& r : refused) {
            Prefixes(form, r.current, r.next);
            form->btnProcess->click();
            EXPECT_EQ(boxes_.LastBox().Text, r.box) << r.current;
        }
        Prefixes(form, "FO", "FN");
        boxes_.Answer(mrYes);
        form->btnProcess->click();
        EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Ez a funkció csak a leltár végrehajtása után")));
        EXPECT_TRUE(form->isVisible());
        form->btnCancel->click();
    });
    TTopMan next;
    // Year takes the last two digits: for 2026 the next year is 2027 % 100 = 27.
    next.Year = (year_ + 1) % 100;
    EXPECT_TRUE(Numbers(next, "FN").empty());
    // Lets go of the next year's files before a window works on them again; Year is set anew
    // before each later look.
    next.CloseAll();

    // With the minus-stock stop the new year, which holds no pallet yet,
    // refuses them: the progress window's lines name it, nothing is
    // carried and the window stays.
    Sysr().minkeszl = true;
    Sysr().minstop = true;
    QString shown;
    OnWindow(evzaro, [this, &shown](TfrmFoglNyit* form) {
        Prefixes(form, "FO", "FN");
        boxes_.Answer(mrNo);
        // The message window opens while the process click is still running, so its handler is
        // armed from inside the outer one. The text is copied out because the window is gone by
        // the time it is checked.
        WhenModal<TfrmMsg>([&shown](TfrmMsg* lines) {
            shown = lines->Text();
            lines->BtnPardon1->click();
        });
        form->btnProcess->click();
        EXPECT_TRUE(form->isVisible());
        form->btnCancel->click();
    });
    EXPECT_TRUE(shown.contains(QStringLiteral("Mínuszkészlet jelenléte miatt a foglalások nyitása nem folytatható")))
        << shown.toStdString();
    next.Year = (year_ + 1) % 100;
    EXPECT_TRUE(Numbers(next, "FN").empty());
    next.CloseAll();
    Sysr().minkeszl = false;
    Sysr().minstop = false;

    // The same answer as in the refused run, now with the stock settings off. The handler presses
    // no cancel, unlike those where the window stays.
    OnWindow(evzaro, [this](TfrmFoglNyit* form) {
        Prefixes(form, "FO", "FN");
        boxes_.Answer(mrNo);
        form->btnProcess->click();
    });
    next.Year = (year_ + 1) % 100;
    // Only the prefix changes and the digits stay: FO000001 becomes FN000001. The item count of 2
    // covers the whole file of the new year, so nothing else was carried along.
    EXPECT_EQ(Numbers(next, "FN"), (std::vector<QString>{QStringLiteral("FN000001"), QStringLiteral("FN000002")}));
    EXPECT_EQ(next.Biztet()->RecordCount(), 2);
    next.CloseAll();

    OnWindow(evzaro, [this](TfrmFoglNyit* form) {
        // The current-year prefix is left empty: taking back needs only the new year's one.
        Prefixes(form, "", "FN");
        boxes_.Answer(mrNo);
        form->btnDel->click();
    });
    // This is the last box, so it comes after the question: the user is told that the ready stock
    // no longer agrees and that a stock reorganisation restores it.
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A promptkészlet inkonzisztens állapotba került. "
                                                    "Helyreállítása készlet-újraszervezéssel oldható meg."));
    next.Year = (year_ + 1) % 100;
    EXPECT_TRUE(Numbers(next, "FN").empty());
    EXPECT_EQ(next.Biztet()->RecordCount(), 0);
    TTopMan current;
    // Neither the carry nor its removal may touch the source year, so both original numbers must
    // still be there.
    EXPECT_EQ(Numbers(current, "FO"), (std::vector<QString>{QStringLiteral("FO000001"), QStringLiteral("FO000002")}));
}

// Of the demo's customer orders the opening of orders carries the open
// order-entry order that holds a reservation (VR000990), item and all; the
// reservation it keeps stays under its number, since it is not renumbered.
TEST_F(ReservationOpeningWindowTest, TheOrderOpeningCarriesTheDemosReservedOrder)
{
    LoggedIn(services_, true);
    auto* window = OpenEvzaro();
    ASSERT_NE(window, nullptr);
    // The new year has to exist before the opening can write into it, so its files are laid down
    // first.
    WhenModal<TUjDataBase>([](TUjDataBase* form) { form->BtnFeldolg1->click(); });
    window->SpeedButton1Click();
    QString told;
    WhenModal<TFolyoSzlaZar>([&told](TFolyoSzlaZar* form) {
        // The radio group is set by the enum's value, so its items must stand in the order of
        // TOpeningProcess.
        form->folyamatok->SetItemIndex(int(TOpeningProcess::CustomerOrders));
        WhenModal<TfrmMsg>([&told](TfrmMsg* shown) {
            told = shown->Text();
            shown->close();
        });
        form->BtnFeldolg1->click();
    });
    window->SpeedButton2->click();
    // A WhenModal whose window never came up stays behind as a child of the application object. It
    // is removed so that it cannot act on a window opened later.
    for (QObject* timer : qApp->findChildren<QObject*>(QStringLiteral("WhenModal"), Qt::FindDirectChildrenOnly))
        delete timer;

    TTopMan next;
    next.Year = (year_ + 1) % 100;
    std::vector<QByteArray> carried;
    schema::BIZFEJ_Record header{}, order{};
    // Key 0 begins with the voucher type, so 10 followed by zeros stands before every header of
    // type 10, and the loop ends at the first header of another type.
    uint8_t key[engine::kMaxKeyLength] = {10};
    for (bool more = next.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key); more && header.btip == 10;
         more = next.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key)) {
        carried.push_back(QByteArray(header.bszam, 8));
        // The read that ends the loop may overwrite header, so the matching order is kept apart.
        order = header;
    }
    ASSERT_EQ(carried, std::vector<QByteArray>{"VR000990"}) << told.toStdString();
    EXPECT_EQ(order.stat, 1);
    EXPECT_EQ(order.etip, 7);
    // The carried order refers to type 10 and number VR000990, the same type and number it has
    // itself.
    EXPECT_EQ(order.htip, 10);
    EXPECT_EQ(QByteArray(order.hszam, 8), "VR000990");
    EXPECT_EQ(QByteArray(order.ugyf, 6), "V00002");
    schema::BIZTET_Record item{};
    std::memcpy(key, &order, 12);
    ASSERT_TRUE(next.Biztet()->btrv(engine::op::kGetGreaterOrEqual, &item, 0, key));
    // Greater-or-equal may land on another voucher's item, so type, number and date are compared
    // before the item's contents count for anything.
    EXPECT_EQ(std::memcmp(&item, &order, 12), 0);
    EXPECT_EQ(QByteArray(item.ckod, 8), "ZRL001  ");
    EXPECT_FLOAT_EQ(item.menny, 1);

    TTopMan current;
    schema::FOGLAL_Record held{};
    uint8_t reservation[engine::kMaxKeyLength] = {};
    std::memcpy(reservation, "VR000990", 8);
    // Key 1 is searched by the voucher number alone. The article and quantity must match the
    // carried item: ZRL001, 1 piece.
    ASSERT_TRUE(current.Foglal()->btrv(engine::op::kGetGreaterOrEqual, &held, 1, reservation));
    EXPECT_EQ(QByteArray(held.bszam, 8), "VR000990");
    EXPECT_EQ(QByteArray(held.cikk, 8), "ZRL001  ");
    EXPECT_FLOAT_EQ(held.menny, 1);
}

} // namespace
