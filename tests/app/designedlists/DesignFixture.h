// A business year 07 with every table, a store and an engine bound to it,
// and helpers that put the master records and voucher items the functions
// read.
#pragma once

#include "app/designedlists/engine/TDM.h"
#include "app/designedlists/engine/TDesignCom.h"
#include "base/sheet/TF1Book6.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

class DesignTest : public ::testing::Test {
protected:
    DesignTest();
    void SetUp() override;
    void TearDown() override;

    // A date of 2007 as the engine holds it.
    static double Day(int month, int day);
    void AddArticle(const char* code, const char* name, uint8_t kind = 0, const char* group = "");
    void AddPartner(const char* code, const char* name, uint8_t flags = 0, const char* collector = "");
    void AddAccount(const char* number, uint8_t kind);
    // An item row posted on the day (2007), debiting and crediting the accounts.
    struct TItem {
        uint8_t type = 1;
        const char* number = "1";
        uint8_t line = 1;
        const char* debit = "";
        const char* credit = "";
        double amount = 0;
        int month = 1, day = 1;
        const char* article = "";
        const char* partner = "";
        const char* job = "";
        uint16_t movement = 0;
        float quantity = 0;
        int fulfilledMonth = 0, fulfilledDay = 0;  // tdatum; 0 takes the posting date
        int endMonth = 0, endDay = 0;              // edatum
    };
    void AddItem(const TItem& item);
    // The text of one cell evaluated with the engine's template.
    QString Evaluate(const QString& text, int row = 1, int col = 1);

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<designedlists::TDM> dm_;
    std::unique_ptr<designedlists::TDesignCom> engine_;
    TF1Book6 book_;
};
