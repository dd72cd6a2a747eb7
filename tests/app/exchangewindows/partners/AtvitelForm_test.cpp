// "Adatátvitel" as the program opens it on the demo company: a command file
// reaches its fields, the partner list shows only the partners vouchers are
// exchanged with, and a package exported to the demo partner is imported
// back under the map of the demo's PARAM, the unknown sender asked for.
#include "app/exchangewindows/partners/TAtvitelForm.h"

#include "app/frames/functions/Openers.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/startup/ScriptedWindowFixture.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class AtvitelFormTest : public ScriptedWindowTest {
protected:
    // The vouchers of a partner, by type and number.
    static QStringList VouchersOf(const char* partner)
    {
        TTopFile headers(PrgIni().DataDir, QStringLiteral("BIZFEJ") + PrgIni().YearText + QStringLiteral(".BDT"), 0,
                         nullptr);
        QStringList found;
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        for (bool more = headers.btrv(engine::op::kGetFirst, &header, 0, key); more;
             more = headers.btrv(engine::op::kGetNext, &header, 0, key))
            if (std::memcmp(header.ugyf, partner, 6) == 0)
                found << QStringLiteral("%1:%2").arg(header.btip).arg(QString::fromLatin1(header.bszam, 8).trimmed());
        return found;
    }
};

TEST_F(AtvitelFormTest, ACommandFileReachesTheFieldsAndAnEmptyWorkFolderIsRefused)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate TRANSZ02"),
                                                    QStringLiteral("AtvitelForm.TempDir.text"),
                                                    QStringLiteral("AtvitelForm.BtnFeldolg1.click")});
    // The window's message reaches the run as the error of the line.
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors[0].contains(QStringLiteral("3. sorában"))) << qPrintable(errors[0]);
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral("Érvénytelen adat"))) << qPrintable(errors[0]);
    main.close();
}

TEST_F(AtvitelFormTest, ThePackageOfTheDemoPartnerComesBackAsItsOwnVouchers)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const TFunctionFactory factory = FunctionFactory(QStringLiteral("TRANSZ02"));
    ASSERT_TRUE(factory);
    std::unique_ptr<TAtvitelForm> window(qobject_cast<TAtvitelForm*>(factory(&main)));
    ASSERT_NE(window, nullptr);
    window->show();

    // Only the partners vouchers are exchanged with; the demo's customer
    // V00001 takes its invoices from now on.
    TTopFile& partners = *window->lista->RecordFile();
    auto* buffer = static_cast<schema::UGYFEL_Record*>(window->lista->Buffer);
    const auto listed = [&](const char* code) {
        uint8_t key[255] = {};
        std::memcpy(key, code, 6);
        EXPECT_TRUE(partners.btrv(engine::op::kGetEqual, buffer, 0, key)) << code;
        return window->lista->OnLsFilter(window->lista, TLstd::lsData);
    };
    EXPECT_TRUE(listed("P00001"));
    EXPECT_FALSE(listed("V00002"));
    ASSERT_FALSE(listed("V00001"));
    buffer->bizkuld = 1u << 1;
    uint8_t key[255] = {};
    std::memcpy(key, "V00001", 6);
    ASSERT_TRUE(partners.btrv(engine::op::kUpdate, buffer, 0, key));
    int32_t position = 0;
    ASSERT_TRUE(partners.GetPosition(position));

    const QStringList before = VouchersOf("V00001");
    const QString work = PrgIni().DataDir + QStringLiteral("atvitel/");
    window->TempDir->setText(work);
    window->lista->Selection.insert(position);
    // The zip's log after the package, closed as read.
    WhenModal<QDialog>([](QDialog* log) { log->reject(); });
    window->BtnFeldolg1->click();
    ASSERT_TRUE(QFile::exists(work + QStringLiteral("V00001.ZIP"))) << Boxes();

    window->Pages->setCurrentIndex(1);
    window->TempDirImp->setText(PrgIni().DataDir + QStringLiteral("atvetel/"));
    window->SioImport->setText(work + QStringLiteral("V00001.ZIP"));
    WhenModal<QDialog>([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ügyfélkód kérés"));
        dialog->findChild<QLineEdit*>(QStringLiteral("Ugyfelkod"))->setText(QStringLiteral("PARTN1"));
        dialog->accept();
    });
    window->BtnFeldolg2->click();
    const QStringList booked = VouchersOf("PARTN1");
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(booked.size(), before.filter(QRegularExpression(QStringLiteral("^1:"))).size()) << window->LogMemo->toPlainText().toStdString() << Boxes();
    for (const QString& voucher : booked)
        EXPECT_TRUE(voucher.startsWith(QStringLiteral("2:")))
            << voucher.toStdString();
    window->close();
    main.close();
}

} // namespace
