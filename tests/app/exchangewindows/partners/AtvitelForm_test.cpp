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
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class AtvitelFormTest : public ScriptedWindowTest {
protected:
    // The vouchers of a partner (any: null) and type (any: 255) as type,
    // status and number.
    static QStringList VouchersOf(const char* partner, uint8_t type = 255)
    {
        TTopFile headers(PrgIni().DataDir, QStringLiteral("BIZFEJ") + PrgIni().YearText + QStringLiteral(".BDT"), 0,
                         nullptr);
        QStringList found;
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        for (bool more = headers.btrv(engine::op::kGetFirst, &header, 0, key); more;
             more = headers.btrv(engine::op::kGetNext, &header, 0, key))
            if ((!partner || std::memcmp(header.ugyf, partner, 6) == 0) && (type == 255 || header.btip == type))
                found << QStringLiteral("%1:%2:%3")
                             .arg(header.btip)
                             .arg(header.stat)
                             .arg(QString::fromLatin1(header.bszam, 8).trimmed());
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
    // V00001 takes its customer orders from now on.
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
    buffer->bizkuld = 1u << 10;
    uint8_t key[255] = {};
    std::memcpy(key, "V00001", 6);
    ASSERT_TRUE(partners.btrv(engine::op::kUpdate, buffer, 0, key));
    int32_t position = 0;
    ASSERT_TRUE(partners.GetPosition(position));

    const QStringList before = VouchersOf("V00001");
    const QStringList supplierOrders = VouchersOf(nullptr, 11);
    const QString work = PrgIni().DataDir + QStringLiteral("atvitel/");
    // The folder chosen gets its separator; a cancelled choice leaves the field.
    auto* chooseFolder = window->findChild<QToolButton*>(QStringLiteral("TempDirButton"));
    ASSERT_NE(chooseFolder, nullptr);
    boxes_.AnswerFolder(work.chopped(1));
    chooseFolder->click();
    EXPECT_EQ(window->TempDir->text(), work);
    chooseFolder->click();
    EXPECT_EQ(window->TempDir->text(), work);
    window->lista->Selection.insert(position);
    // The zip's log after the package, closed as read.
    WhenModal<QDialog>([](QDialog* log) { log->reject(); });
    window->BtnFeldolg1->click();
    ASSERT_TRUE(QFile::exists(work + QStringLiteral("V00001.ZIP"))) << Boxes();

    window->Pages->setCurrentIndex(1);
    window->TempDirImp->setText(PrgIni().DataDir + QStringLiteral("atvetel/"));
    window->SioImport->setText(work + QStringLiteral("V00001.ZIP"));
    // The sender is the demo company itself: a partner of its name is the
    // sender, else its code is asked for.
    WhenModal<QDialog>([](QDialog* dialog) {
        if (auto* code = dialog->findChild<QLineEdit*>(QStringLiteral("Ugyfelkod")))
            code->setText(QStringLiteral("PARTN1"));
        dialog->accept();
    });
    window->BtnFeldolg2->click();
    const qsizetype orders = before.filter(QRegularExpression(QStringLiteral("^10:[13]:"))).size();
    ASSERT_GT(orders, 0) << before.join(u' ').toStdString();
    EXPECT_EQ(VouchersOf(nullptr, 11).size(), supplierOrders.size() + orders)
        << "each customer order a supplier order by the demo's map: "
        << window->LogMemo->toPlainText().toStdString() << Boxes();

    // The same package again books nothing.
    WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    window->BtnFeldolg2->click();
    EXPECT_EQ(VouchersOf(nullptr, 11).size(), supplierOrders.size() + orders);
    EXPECT_TRUE(window->LogMemo->toPlainText().contains(QStringLiteral("Már átvett bizonylat: 10 ")))
        << window->LogMemo->toPlainText().toStdString();
    // The folders and the file as the window left them.
    window->close();
    std::unique_ptr<TAtvitelForm> again(qobject_cast<TAtvitelForm*>(factory(&main)));
    EXPECT_EQ(again->TempDir->text(), work);
    EXPECT_EQ(again->TempDirImp->text(), PrgIni().DataDir + QStringLiteral("atvetel/"));
    EXPECT_EQ(again->SioImport->text(), work + QStringLiteral("V00001.ZIP"));
    main.close();
}

// By keyboard: the window opens with the keys in the partner list, so that
// Ctrl+Space chooses a partner; Tab then reaches "Munka könyvtár:", and what
// is typed there fills the field instead of opening the list's search.
TEST_F(AtvitelFormTest, TheWindowOpensInThePartnerListAndTabReachesTheWorkFolder)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    std::unique_ptr<TAtvitelForm> window(qobject_cast<TAtvitelForm*>(FunctionFactory(QStringLiteral("TRANSZ02"))(&main)));
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_EQ(window->focusWidget(), window->lista->Grid())
        << (window->focusWidget() ? qPrintable(window->focusWidget()->metaObject()->className()) : "none");
    QTest::keyClick(window->lista->Grid(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(window->lista->Selection.size(), 1u) << "the demo partner chosen";
    QTest::keyClick(window->lista->Grid(), Qt::Key_Tab);
    ASSERT_EQ(window->focusWidget(), window->TempDir) << qPrintable(window->focusWidget()->objectName());
    window->TempDir->clear();
    QTest::keyClicks(window->TempDir, QStringLiteral("munka"));
    EXPECT_EQ(window->TempDir->text(), QStringLiteral("munka"));
    window->close();
    main.close();
}

} // namespace
