// The demo company opened as the program opens it, its payment windows made
// by the menu's function table, and the vouchers the runs write read back.
#pragma once

#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/DataDictionary.h"
#include "base/settings/InitProgram.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QApplication>
#include <QDialog>

#include <sodium.h>

#include <cstring>
#include <vector>

// Opens the demo company for each test, makes windows from the menu's function table and reads
// vouchers back from the header table. The constructor opens the company before it loads the
// records and parameters that depend on it, and registers the functions that Open later looks up.
// The destructor undoes what is program-wide: open dialogs, the password hash cost and the
// dictionary cache.
class DemoPaymentsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    DemoPaymentsTest()
    {
        // The cheapest hash keeps each test's opening quick; the memory is given in KiB, hence the
        // division by 1024 in the destructor.
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        ReadOwnCompanyRecord(OwnCompanyRecord(), -1);
        LoadParameterRecords();
        TPrfStdDates::SetToday();
        RegisterProgramFunctions();
    }
    ~DemoPaymentsTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QDialog"))
                window->deleteLater();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    // The window of the code as the menu's function table makes it.
    template <typename Window>
    Window* Open(const char* code)
    {
        const TFunctionFactory factory = FunctionFactory(QString::fromLatin1(code));
        EXPECT_TRUE(bool(factory)) << code;
        // EXPECT only records a failure, and ASSERT cannot be used in a function that returns a
        // value, so the null case leaves here.
        if (!factory)
            return nullptr;
        auto* form = qobject_cast<Window*>(factory(nullptr));
        EXPECT_NE(form, nullptr) << code;
        if (form)
            form->show();
        return form;
    }

    // The live vouchers that refer to the invoice (BIZFEJ key 5).
    std::vector<vouchers::THeader> Referring(uint8_t btip, const char* number)
    {
        TTopMan man;
        TTopFile& bizfej = *man.Bizfej();
        std::vector<vouchers::THeader> found;
        vouchers::THeader invoice{}, header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        key[0] = btip;
        std::memcpy(key + 1, number, 8);
        bizfej.DataLen = sizeof invoice;
        // With the date bytes still zero, this finds the first header of the number, whose date
        // the exact key below needs.
        if (!bizfej.btrv(engine::op::kGetGreaterOrEqual, &invoice, 0, key)
            || std::memcmp(invoice.bszam, number, 8) != 0)
            return found;
        // The call returns the found key in this buffer, so it is cleared and rebuilt as type,
        // number and date: 1 + 8 + 3 bytes.
        std::memset(key, 0, sizeof key);
        key[0] = btip;
        std::memcpy(key + 1, number, 8);
        std::memcpy(key + 9, invoice.bdatum, 3);
        bizfej.DataLen = sizeof header;
        for (bool more = bizfej.btrv(engine::op::kGetEqual, &header, 5, key); more;
             more = bizfej.btrv(engine::op::kGetNext, &header, 5, key)) {
            // Equal keys lie together, so the first voucher that refers elsewhere ends the search.
            if (!vouchers::RefersTo(header, invoice))
                break;
            if (header.stat != 0)
                found.push_back(header);
            // Each call writes the length it returned into DataLen, so it is set again before the
            // next one.
            bizfej.DataLen = sizeof header;
        }
        return found;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
};
