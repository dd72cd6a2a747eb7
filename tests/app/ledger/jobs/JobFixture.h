// A business year 07 with the ledger's master tables and the voucher,
// special-price, post-calculation and link tables, the list texts the
// installation ships, and vouchers put in as the voucher save stores them.
#pragma once

#include "app/frames/managerwindow/TManagerForm.h"
#include "base/core/TSysr.h"
#include "base/tables/OwnCompany.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Fills a fixed-width field the way records hold text: blanks first, then the text without a
// terminating zero. "HIV1" in a field of 8 becomes HIV1 and four blanks, an empty text gives
// blanks alone, and a text longer than the width is cut.
inline void PutField(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min<size_t>(std::strlen(text), size_t(width)));
}

// One voucher line; the first four values must be given for a useful row, while quantity and
// article may be left out, as in {"511", "454", "J1", 100}.
struct TTestItem {
    const char* fk1;
    const char* fk2;
    const char* job;
    double amount;
    float quantity = 0;
    const char* article = "";
};

// The windows under test find a manager window with known settings and a company whose year runs
// from January 1 to December 31.
class JobTest : public LedgerTest {
protected:
    void SetUp() override
    {
        TestApplication();
        LedgerTest::SetUp();
        // The own-company record is shared by the whole program, so it is saved before the next
        // lines change it and restored in TearDown.
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& own = OwnCompanyRecord();
        own.kezdho = own.kezdnap = 1;
        own.vegho = 12;
        own.vegnap = 31;
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("SPECAR.BDT"),
                             QStringLiteral("UTKALK.BDT"), QStringLiteral("BIZKAP.BDT")});
        // The shipped Hungarian texts are stored under the extension of the language in force, so
        // FKV69.HUN becomes FKV69 with Sysr().nyelv as its extension.
        for (const char* name : {"FKV69", "FKV691", "FKV687", "ELIS02"}) {
            QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA) + QLatin1String(name) + QStringLiteral(".HUN"));
            // A failure here leaves SetUp early with manager_ still null; TearDown runs all the
            // same, and deleting null does nothing.
            ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << name;
            installation_.WriteFile(installation_.ProgramDir() + QLatin1String(name) + u'.' + Sysr().nyelv,
                                    shipped.readAll());
        }
        manager_ = new TManagerForm(nullptr);
        manager_->ChkBgList->setChecked(true);
        manager_->ChkLapDob->setChecked(false);
        manager_->ChkTerv->setCheckState(Qt::Unchecked);
    }
    void TearDown() override
    {
        // Windows go before the manager and the company record, so none of them outlives what it
        // may use. The break lists a window once even if it matches several names.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            for (const char* kind : {"ledger::jobs::TMAnal", "ledger::jobs::TKonszolidal", "ledger::jobs::TMszam02Form",
                                     "ledger::jobs::TUkalk", "listings::TListingForm", "TF1Form"})
                if (window->inherits(kind)) {
                    windows.emplace_back(window);
                    break;
                }
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        delete manager_;
        OwnCompanyRecord() = savedCompany_;
        LedgerTest::TearDown();
    }

    // A voucher posted on the day of 2007 with its items from line 1.
    void AddVoucher(uint8_t type, const char* number, int month, int day, const std::vector<TTestItem>& items,
                    uint8_t stat = 1)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        PutField(header.bszam, 8, number);
        // The voucher date has three bytes with a two-digit year, the posting date four with the
        // century: March 15 is 7, 3, 15 here and 20, 7, 3, 15 in kdatum.
        header.bdatum[0] = 7;
        header.bdatum[1] = uint8_t(month);
        header.bdatum[2] = uint8_t(day);
        header.stat = stat;
        // The count is a single byte, so a voucher may have at most 255 items.
        header.tetdb = uint8_t(items.size());
        PutField(header.ugyf, 6, "P1");
        PutField(header.hszam, 8, "HIV1");
        const uint8_t date[4] = {20, 7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.kdatum, date, 4);
        InsertRecord(man_.Bizfej(), header);
        uint8_t line = 0;
        for (const TTestItem& item : items) {
            auto row = Zero<schema::BIZTET_Record>();
            // The first 12 bytes of both records are the voucher key: type (1), number (8) and
            // date (3). Copying them ties the item to its header, so the header's key fields must
            // be filled by now.
            std::memcpy(&row, &header, 12);
            // Numbered from 1, without gaps, up to the header's item count.
            row.sor = ++line;
            PutField(row.fk1, 8, item.fk1);
            PutField(row.fk2, 8, item.fk2);
            PutField(row.fk3, 8, "");
            PutField(row.fk4, 8, "");
            PutField(row.muszam, 12, item.job);
            PutField(row.ckod, 8, item.article);
            PutField(row.szoveg, 40, "tétel");
            PutField(row.ugyf, 6, "P1");
            row.ertek = item.amount;
            row.menny = item.quantity;
            std::memcpy(row.kdatum, date, 4);
            // Items take the header's status, so a voucher added with status 0 has items with
            // status 0 too.
            row.stat = stat;
            InsertRecord(man_.Biztet(), row);
        }
    }

    TManagerForm* manager_ = nullptr;
    TOwnCompanyRecord savedCompany_{};
};
