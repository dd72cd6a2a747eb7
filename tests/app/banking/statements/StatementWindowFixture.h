// The statement window opened by its menu code after a demo login, with a
// bank account, a receipt code and a customer invoice to pay; rows are
// entered cell by cell as the user leaves them.
#pragma once

#include "app/banking/statements/TBPKivonat.h"

#include "app/banking/statements/rules/StatementList.h"
#include "app/banking/statements/rules/StatementSaveFile.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "app/picklists/partners/BizfejLis.h"
#include "base/grids/PickListProtocol.h"
#include "base/grids/TXGrid.h"
#include "base/params/ParamTable.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QFile>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <cstring>

namespace statementtest {

using vouchers::SetText;
using vouchers::THeader;
using Col = TBPKivonat::TColumn;

constexpr uint16_t kBankIn = 50;
// The PARAM sections of the bank and the cash desk, in the DOS code page.
constexpr char kStatementSections[] = "[Bank]\r\n1=384      (A) [Bank]\r\n"
                                      "[P\x82nzt\xa0r]\r\n1=381      (P) [Kassza]\r\n";

class StatementWindowTest : public DemoLoginTest {
protected:
    ~StatementWindowTest() override { delete window_.data(); }

    // The bank account 384 of letter A (and its ledger accounts), a receipt
    // code onto it and the customer invoices of V00001, in the logged-in company.
    TBPKivonat* Opened(const char* code = "FKV32B", const QByteArray& sections = kStatementSections)
    {
        LoggedIn();
        QFile param(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
        EXPECT_TRUE(param.open(QIODevice::Append));
        param.write("\r\n" + sections);
        param.close();
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kBankIn;
        SetText(movement.fk1, "384");
        SetText(movement.fk2, "311");
        SetText(movement.fk3, "");
        SetText(movement.fk4, "");
        movement.ervenyes = 1;
        InsertRecord(Man().Mozgas(), movement);
        for (const char* code : {"384", "381", "311", "911"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            SetText(account.kod, code);
            SetText(account.nev, code);
            account.tipus = 1;
            account.stat = 1;
            account.egyjel = 'V';
            InsertRecord(Man().Szamla(), account);
        }
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, "V00001");
        SetText(partner.nev, "Vevő Egy");
        partner.ervenyes = 1;
        InsertRecord(Man().Ugyfel(), partner);
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, "BANK");
        SetText(article.cnev, "Banki tétel");
        SetText(article.mee, "db");
        article.stat = 1;
        InsertRecord(Man().Ctorzs(), article);
        AddInvoice("SZ1", 100000);
        Prepare();
        window_ = Run<TBPKivonat>(code);
        EXPECT_NE(window_.data(), nullptr);
        if (window_ != nullptr) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return window_->ListLoaded(); }));
        }
        return window_.data();
    }
    // What a test adds to the company before the window opens.
    virtual void Prepare() {}
    TTopMan& Man()
    {
        if (!man_)
            man_ = std::make_unique<TTopMan>();
        return *man_;
    }
    // A voucher of V00001 with one row, in that currency too when one is given.
    void AddVoucher(uint8_t btip, const char* number, double amount, const char* reference = "",
                    const char* currency = "")
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        SetText(header.bszam, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = 3;
        header.bdatum[2] = 1;
        header.kdatum[0] = 20;
        std::memcpy(header.kdatum + 1, header.bdatum, 3);
        header.stat = 1;
        header.tetdb = 1;
        header.ertek = amount;
        SetText(header.ugyf, "V00001");
        if (reference[0] != 0) {
            header.htip = 1;
            SetText(header.hszam, reference);
            header.hdatum[0] = 20;
            header.hdatum[1] = 7;
            header.hdatum[2] = 3;
            header.hdatum[3] = 1;
        }
        InsertRecord(Man().Bizfej(), header);
        auto row = Zero<vouchers::TRow>();
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = 1;
        row.kod = btip == 1 ? 1 : kBankIn;
        SetText(row.fk1, btip == 1 ? "311" : "384");
        SetText(row.fk2, btip == 1 ? "911" : "311");
        row.ertek = amount;
        row.stat = 1;
        InsertRecord(Man().Biztet(), row);
        if (*currency == 0)
            return;
        auto inCurrency = Zero<schema::BIZDEV_Record>();
        std::memcpy(&inCurrency, &row, vouchers::kRowKeyLength);
        inCurrency.devertek = amount / 400;
        std::memcpy(inCurrency.dev, currency, 3);
        InsertRecord(Man().Bizdev(), inCurrency);
    }
    void AddInvoice(const char* number, double amount, const char* currency = "")
    {
        AddVoucher(1, number, amount, "", currency);
    }

    // Fills the header and starts row entry.
    void StartRows(double credit, int number = 12)
    {
        window_->BtnUj->click();
        window_->Kivonat->SetText(QString::number(number));
        window_->EvHoNap->SetDate3(Date3{7, 3, 20});
        window_->FkvSzla->SetText(QStringLiteral("384"));
        window_->Jovair->SetAsDouble(credit);
        window_->BtnUj->click();
    }
    // A new row of the type paying the invoice: each cell is left as the
    // user leaves it, so its check runs.
    void AddRow(const char* type, const char* invoice)
    {
        TXGrid* grid = window_->tetelek;
        window_->BtnUj->click();
        const int row = grid->Row();
        grid->SetCellText(Col::ColType, row, QString::fromLatin1(type));
        grid->MoveTo(Col::ColCode, row);
        grid->SetCellText(Col::ColCode, row, QString::number(kBankIn));
        grid->MoveTo(Col::ColDebit, row);
        grid->MoveTo(Col::ColArticle, row);
        grid->SetCellText(Col::ColArticle, row, QStringLiteral("BANK"));
        grid->MoveTo(Col::ColRefNumber, row);
        grid->SetCellText(Col::ColRefNumber, row, QString::fromLatin1(invoice));
        grid->MoveTo(Col::ColAmount, row);
    }
    QString Cell(int col) const { return window_->tetelek->Cell(col, window_->tetelek->Row()).trimmed(); }
    void EndRow()
    {
        window_->tetelek->UjSor();
        QCoreApplication::processEvents();
    }

    QPointer<TBPKivonat> window_;
    std::unique_ptr<TTopMan> man_;
    TMessageBoxAnswerer boxes_;
};

} // namespace statementtest
