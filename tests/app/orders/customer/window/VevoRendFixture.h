// The customer order window's tests after a demo login: the company's order
// movement code, a customer and an article, the window opened by its menu
// code, an order started and rows typed as the grid's cells are left.
#pragma once

#include "app/orders/customer/TVevoRend.h"

#include "app/vouchers/VoucherNumbering.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/plugins/PluginLibrary.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "base/core/TPrgIni.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MENNYI.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/TELEPH.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QComboBox>
#include <QKeySequence>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <cstring>
#include <vector>

namespace vevorendtest {

using orders::TVevoRend;
using vouchers::SetText;
using vouchers::THeader;

// AddMasterData stores this code as the movement record and puts it in the company settings, and a
// saved row's kod is checked against that setting. The 10 in Orders() is another value, the
// voucher type in the header's btip; the two are equal here but do not depend on each other.
constexpr uint16_t kOrderMovement = 10;

// Tests call Open first, which logs in, stores the master data and runs the window, then
// StartOrder and TypeRow. Orders, Saved and Row read the result back from the tables, so a check
// sees what was stored and not what the window shows.
class VevoRendMenuTest : public DemoLoginTest {
protected:
    // Puts back the process-wide state a test has changed. This body runs before the base class's
    // destructor, so the windows are gone before the login fixture is taken down.
    ~VevoRendMenuTest() override
    {
        for (auto [setting, kept] : switched_)
            *setting = kept;
        Ert().vevorend = 0;
        TPrfStdDates::SetToday();
        // Deleting one window may take others with it. A QPointer turns null when its widget dies,
        // and deleting null does nothing, so no window is deleted twice.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("orders::TVevoRend"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // The company of the login is empty: the order movement code with its
    // accounts, a customer and an article.
    void AddMasterData()
    {
        TTopMan man;
        // These are the two accounts that the movement below names in fk1 and fk2.
        for (const char* code : {"311", "911"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            SetText(account.kod, code);
            account.tipus = 1;
            account.stat = 1;
            account.egyenleg = 0;
            InsertRecord(man.Szamla(), account);
        }
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kOrderMovement;
        SetText(movement.fk1, "311");
        SetText(movement.fk2, "911");
        SetText(movement.fk3, "");
        SetText(movement.fk4, "");
        movement.ervenyes = 1;
        movement.keszlet = 0;
        movement.tiltott = 0;
        movement.arfajta = 0;
        movement.nullatil = 0;
        movement.ado = 0;
        InsertRecord(man.Mozgas(), movement);
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, "V00001");
        SetText(partner.deviza, "");
        SetText(partner.nev, "Alföldi Kft.");
        partner.irsz = 6720;
        partner.kapcs = 16;
        partner.kapcs2 = 0;
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
        AddArticle("P0001", 5, 1);
        // An in-memory setting, which the destructor sets back to 0. It has to be in place before
        // Open runs the window.
        Ert().vevorend = kOrderMovement;
    }

    // The order counts: login, master data, today's date, then the window. Returns null when the
    // menu code opens no such window. A function with a return value cannot use the ASSERT macros,
    // so each test asserts the pointer itself.
    TVevoRend* Open()
    {
        LoggedIn();
        AddMasterData();
        // New orders are dated today: today lies in the business year opened.
        TPrfStdDates::Today3 = Date3{7, 3, 15};
        // The same day as Today3, 15 March 2007, with the century as a field of its own. Change
        // both together.
        TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
        TVevoRend* window = Run<TVevoRend>("ERTV04");
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_FALSE(window->StartFailed());
        }
        return window;
    }

    // The header typed and the rows opened by the second "&Uj".
    void StartOrder(TVevoRend& window)
    {
        // The first press begins a new order. The second opens the rows, and only once partner and
        // fulfilment date are filled in, so both are set in between.
        window.BtnUj->click();
        window.SioPartner->SetText(QStringLiteral("V00001"));
        window.SioTeljesites->SetDate(PackedDate{20, 27, 1, 15});
        window.BtnUj->click();
    }

    // A new order of one row, 1 of P0001 at 10.
    void StartOneRowOrder(TVevoRend& window)
    {
        StartOrder(window);
        TypeRow(window, 1, "P0001", 1, 10);
    }

    // A company switch on for the test; the fixture gives it back.
    void SwitchOn(bool& setting)
    {
        // The old value is stored before the switch is turned on. Use it once per setting in a
        // test: a second entry would remember true.
        switched_.emplace_back(&setting, setting);
        setting = true;
    }

    // Types a row as the grid's cells are left one after the other.
    void TypeRow(TVevoRend& window, int row, const char* article, double quantity, double price)
    {
        // SetCellText only fills the cell; the rules run in CellExit, called here by hand. The
        // article goes first because leaving its cell can fill in a default quantity, which the
        // typed quantity then replaces.
        TXGrid& grid = *window.XGrid;
        grid.SetCellText(TVevoRend::ColCikk, row, QString::fromLatin1(article));
        EXPECT_TRUE(window.CellExit(TVevoRend::ColCikk, row)) << article;
        grid.SetCellText(TVevoRend::ColMenny, row, QString::number(quantity));
        EXPECT_TRUE(window.CellExit(TVevoRend::ColMenny, row));
        // QString::number keeps six significant digits: 300000 is typed as "300000", but 1000000
        // would become "1e+06".
        grid.SetCellText(TVevoRend::ColEgysegar, row, QString::number(price));
        EXPECT_TRUE(window.CellExit(TVevoRend::ColEgysegar, row));
    }

    // The key is the type byte 10 followed by zeros, so the first read lands on the lowest order
    // number. The walk ends at the first header of another type or when a read fails.
    std::vector<THeader> Orders()
    {
        TTopMan man;
        std::vector<THeader> found;
        THeader header{};
        uint8_t key[255] = {10};
        for (bool more = man.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
             more && header.btip == 10; more = man.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key))
            found.push_back(header);
        return found;
    }
    // The order the window saved last.
    THeader Saved(const TVevoRend& window)
    {
        for (const THeader& header : Orders())
            if (std::memcmp(header.bszam, window.Header().bszam, 8) == 0)
                return header;
        // The failure is recorded and a zeroed header returned, so the caller's later checks run
        // against zeros.
        ADD_FAILURE() << "order not stored";
        return THeader{};
    }
    vouchers::TRow Row(const THeader& header, int line)
    {
        TTopMan man;
        vouchers::TRow row{};
        uint8_t key[255] = {};
        // A row's key is the leading bytes of its header followed by the line number in byte 12.
        // Lines count from 1.
        std::memcpy(key, &header, vouchers::kVoucherKeyLength);
        key[12] = uint8_t(line);
        EXPECT_TRUE(man.Biztet()->btrv(engine::op::kGetEqual, &row, 0, key)) << line;
        return row;
    }
    void AddArticle(const char* code, uint8_t kind, float baseQuantity)
    {
        // The code also serves as the name, which the tests rely on when they check the name cell.
        // Kind 5 can be ordered, kind 2 is refused, and baseQuantity is what an empty quantity
        // cell receives.
        TTopMan man;
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        SetText(article.rkod, "");
        SetText(article.cnev, code);
        SetText(article.mee, "db");
        article.isz = kind;
        article.stat = 1;
        article.alap = baseQuantity;
        article.ar = 0;
        article.kjel = 0;
        article.foglal = 0;
        InsertRecord(man.Ctorzs(), article);
    }
    void AddJobNumber(const char* code)
    {
        TTopMan man;
        auto job = Zero<schema::MUSZAM_Record>();
        // Fields not set below hold spaces instead of zero bytes.
        std::memset(&job, ' ', sizeof job);
        SetText(job.kod, code);
        InsertRecord(man.Muszam(), job);
    }

    // Address and former value of each setting switched on.
    std::vector<std::pair<bool*, bool>> switched_;
};

} // namespace vevorendtest
