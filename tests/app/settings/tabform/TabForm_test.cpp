#include "app/settings/tabform/ReportTable.h"
#include "app/settings/tabform/TTabForm.h"

#include "app/frames/functions/Openers.h"
#include "app/settings/iniedit/TIniEditForm.h"
#include "app/settings/sysedit/TSyseditForm.h"
#include "app/startup/ProgramServices.h"
#include "base/containers/TfrmInput2.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/filecontainer/TFileContainer.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TTabRow R(const char* id, const char* name = "", const char* formula = "")
{
    return {QString::fromLatin1(id), QString::fromUtf8(name), QString::fromLatin1(formula)};
}

QStringList Ids(const TReportTable& table)
{
    QStringList ids;
    for (const TTabRow& row : table.Rows)
        ids << row.Id;
    return ids;
}

QStringList Formulas(const TReportTable& table)
{
    QStringList formulas;
    for (const TTabRow& row : table.Rows)
        formulas << row.Formula;
    return formulas;
}

TEST(ReportTableTest, RenumberingFollowsInsertsAndDeletesAndPassesFiltersAndAccountsOver)
{
    const TReportTable base{QStringLiteral("Mérleg"),
                            {R("A", "Eszközök"), R("A1", "a", "B4+B5"), R("A2", "b", "/U123456+B4"), R("A3", "c", "B21"),
                             R("A4", "d", "&K123+A1"), R(""), R("B", "Források"), R("B1"), R("B2"), R("B3"), R("B4"),
                             R("B5"), R(""), R("C", "Üres"), R(""), R("D", "Negyedik"), R("D1", "e", "D1+C")}};
    struct Case {
        const char* What;
        std::function<int(TReportTable&)> Step;
        QStringList Ids;
        QStringList Formulas;
        int Current;
    };
    const Case cases[] = {
        {"a row after B3", [](TReportTable& t) { return InsertLine(t, 9); },
         {"A", "A1", "A2", "A3", "A4", "", "B", "B1", "B2", "B3", "B4", "B5", "B6", "", "C", "", "D", "D1"},
         {"", "B5+B6", "/U123456+B5", "B22", "&K123+A1", "", "", "", "", "", "", "", "", "", "", "", "", "D1+C"}, 10},
        {"a row after a chapter", [](TReportTable& t) { return InsertLine(t, 6); },
         {"A", "A1", "A2", "A3", "A4", "", "B", "B1", "B2", "B3", "B4", "B5", "B6", "", "C", "", "D", "D1"},
         {"", "B5+B6", "/U123456+B5", "B22", "&K123+A1", "", "", "", "", "", "", "", "", "", "", "", "", "D1+C"}, 7},
        {"no row after a separator", [](TReportTable& t) { return InsertLine(t, 5); },
         {"A", "A1", "A2", "A3", "A4", "", "B", "B1", "B2", "B3", "B4", "B5", "", "C", "", "D", "D1"},
         {"", "B4+B5", "/U123456+B4", "B21", "&K123+A1", "", "", "", "", "", "", "", "", "", "", "", "D1+C"}, -1},
        {"deleting B2 with B21 referred to",
         [](TReportTable& t) {
             TTabDeleteRefusal refusal;
             return DeleteTableRow(t, 8, refusal) ? 8 : -1;
         },
         {"A", "A1", "A2", "A3", "A4", "", "B", "B1", "B2", "B3", "B4", "", "C", "", "D", "D1"},
         {"", "B3+B4", "/U123456+B3", "B20", "&K123+A1", "", "", "", "", "", "", "", "", "", "", "D1+C"}, 8},
        {"deleting the empty chapter C",
         [](TReportTable& t) {
             TTabDeleteRefusal refusal;
             t.Rows[16].Formula = QStringLiteral("D1+D");
             return DeleteTableRow(t, 13, refusal) ? 13 : -1;
         },
         {"A", "A1", "A2", "A3", "A4", "", "B", "B1", "B2", "B3", "B4", "B5", "", "", "C", "C1"},
         {"", "B4+B5", "/U123456+B4", "B21", "&K123+A1", "", "", "", "", "", "", "", "", "", "", "C1+C"}, 13},
        {"a chapter after B where C is taken", [](TReportTable& t) { return InsertChapter(t, 9, false); },
         {"A", "A1", "A2", "A3", "A4", "", "B", "B1", "B2", "B3", "B4", "B5", "", "C", "", "D", "", "E", "E1"},
         {"", "B4+B5", "/U123456+B4", "B21", "&K123+A1", "", "", "", "", "", "", "", "", "", "", "", "", "", "E1+D"}, 13},
    };
    for (const Case& c : cases) {
        TReportTable table = base;
        EXPECT_EQ(c.Step(table), c.Current) << c.What;
        EXPECT_EQ(Ids(table), c.Ids) << c.What;
        EXPECT_EQ(Formulas(table), c.Formulas) << c.What;
    }

    TReportTable z{QStringLiteral("x"), {R("Z", "utolsó"), R("Z1"), R("")}};
    ASSERT_EQ(InsertChapter(z, 1, true), 3);
    EXPECT_EQ(Ids(z), QStringList({"Z", "Z1", "", "a", ""}));
    EXPECT_EQ(z.Rows[3].Name, QStringLiteral("lap"));
    EXPECT_EQ(ShiftLetters(QStringLiteral("&K123+K1/D2024.01:K2"), u'K', 1), QStringLiteral("&K123+L1/D2024.01:L2"));
}

TEST(ReportTableTest, ARowReferredToOrAChapterWithLinesIsNotDeleted)
{
    TReportTable table{QStringLiteral("x"), {R("A"), R("A1", "a", "A2*2"), R("A2"), R("A3", "b", "A21+/UA2    ")}};
    const TReportTable before = table;
    TTabDeleteRefusal refusal;
    EXPECT_FALSE(DeleteTableRow(table, 0, refusal));
    EXPECT_EQ(refusal.Resource, QStringLiteral("rsTabFejezetDel=Csak üres fejezet sor törölhető!"));
    EXPECT_FALSE(DeleteTableRow(table, 2, refusal));
    EXPECT_EQ(refusal.Resource, QStringLiteral("rsTabHivatkoz=Ez a sor nem törölhető, mert hivatkozás van rá!"));
    EXPECT_EQ(refusal.Detail, QStringLiteral("A2"));
    EXPECT_EQ(refusal.ReferringRow, 1);
    EXPECT_EQ(Ids(table), Ids(before));
    EXPECT_EQ(Formulas(table), Formulas(before));
    EXPECT_TRUE(DeleteTableRow(table, 1, refusal));
    EXPECT_EQ(Ids(table), QStringList({"A", "A1", "A2"}));
    EXPECT_EQ(table.Rows[2].Formula, QStringLiteral("A20+/UA2    "));
}

TEST(ReportTableTest, TheFileFormatIsWrittenAndReadBack)
{
    const TReportTable table{QStringLiteral("Mérleg"),
                             {R("A", "Eszközök"), R("A1", "Pénz", "&K123+/T"), R("A2", "Hosszú név", ""), R(""),
                              R("B", "lap")}};
    const QStringList lines = ReportTableLines(table);
    EXPECT_EQ(lines, QStringList({"Mérleg", "======", "A Eszközök", "----------", "1 Pénz       =&K123+/T",
                                  "2 Hosszú név =", "", "B lap", "-----"}));
    const TReportTable read = ParseReportTable(lines);
    EXPECT_EQ(read.Title, table.Title);
    EXPECT_EQ(Ids(read), Ids(table));
    EXPECT_EQ(Formulas(read), Formulas(table));
    EXPECT_EQ(read.Rows[2].Name, QStringLiteral("Hosszú név"));
}

TEST(ReportTableTest, AnUntitledTableReadAndWrittenAgainIsTheSameTable)
{
    const QStringList lines = {"", "A Eszközök", "----------", "1 Pénz =A2", "", "2 Bank ="};
    const TReportTable read = ParseReportTable(lines);
    ASSERT_EQ(Ids(read), QStringList({"A", "A1", "", "A2"}));
    const QStringList written = ReportTableLines(read);
    EXPECT_EQ(written, QStringList({"", "A Eszközök", "----------", "1 Pénz =A2", "", "2 Bank ="}));
    EXPECT_EQ(Ids(ParseReportTable(written)), Ids(read));
}

// The table editor as "Rendszer paraméterezés" opens it for a ".TAB" file.
class TabFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        RegisterProgramFunctions();
        const QByteArray text = Cp1250ToDos(ToCp1250(QStringLiteral(
            "Mérleg\r\n======\r\nA Eszközök\r\n----------\r\n1 Pénz =B1+B2\r\n\r\nB Források\r\n----------\r\n"
            "1 Tőke =\r\n2 Hitel =\r\n\r\n")));
        path_ = installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("MERLEG.TAB"), text);
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("SYSFILE.DAT"), "MERLEG.TAB\r\n");
    }

    TTabForm* Open()
    {
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("SYSEDIT"));
        chooser_ = qobject_cast<TSyseditForm*>(factory(nullptr));
        chooser_->show();
        chooser_->BtnRendben->click();
        auto* form = qobject_cast<TTabForm*>(chooser_->LastEditor());
        EXPECT_NE(form, nullptr);
        return form;
    }

    void TearDown() override { delete chooser_; }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QString path_;
    QPointer<TSyseditForm> chooser_;
};

TEST_F(TabFormTest, ARowInsertedAndSavedRenumbersTheFileAndARefusedDeleteShowsWhy)
{
    QPointer<TTabForm> form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->TabCaption->text(), QStringLiteral("Mérleg"));
    EXPECT_EQ(form->windowTitle(), path_);
    EXPECT_FALSE(form->Modified());

    form->TabGrid->setCurrentCell(4, TTabForm::ColName);
    form->NewLine();
    EXPECT_EQ(form->TabGrid->currentRow(), 5);
    EXPECT_EQ(form->TabGrid->item(5, TTabForm::ColId)->text(), QStringLiteral("B2"));
    EXPECT_EQ(form->TabGrid->item(1, TTabForm::ColFormula)->text(), QStringLiteral("B1+B3"));
    EXPECT_EQ(form->ModifiedPanel->text(), QStringLiteral("Módosítva"));
    form->TabGrid->item(5, TTabForm::ColName)->setText(QStringLiteral("Új"));

    // B3 is referred to from A1: the formula becomes current and nothing goes.
    form->TabGrid->setCurrentCell(6, TTabForm::ColName);
    form->DeleteLine();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Ez a sor nem törölhető, mert hivatkozás van rá! (B3)"));
    EXPECT_EQ(form->TabGrid->currentRow(), 1);
    EXPECT_EQ(form->TabGrid->currentColumn(), int(TTabForm::ColFormula));
    EXPECT_EQ(form->Table().Rows.size(), 8u);
    EXPECT_TRUE(form->MnuSzurok->isEnabled());

    ASSERT_TRUE(form->SaveTable());
    EXPECT_EQ(ReadAll(path_), Cp1250ToDos(ToCp1250(QStringLiteral(
                                  "Mérleg\r\n======\r\nA Eszközök\r\n----------\r\n1 Pénz  =B1+B3\r\n\r\nB Források\r\n"
                                  "----------\r\n1 Tőke  =\r\n2 Új    =\r\n3 Hitel =\r\n\r\n"))));
    EXPECT_FALSE(form->Modified());
    const size_t boxes = boxes_.Boxes().size();
    form->close();
    EXPECT_EQ(boxes_.Boxes().size(), boxes) << "a saved table closes without a question";
}

TEST_F(TabFormTest, AnUntitledTableSavedTwiceStaysTheSame)
{
    const QByteArray text = Cp1250ToDos(ToCp1250(QStringLiteral("\r\nA Eszközök\r\n----------\r\n1 Pénz =\r\n")));
    installation_.WriteFile(path_, text);
    QPointer<TTabForm> form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Table().Rows.size(), 2u);
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(form->SaveTable());
        EXPECT_EQ(ReadAll(path_), text) << "save " << save;
        form->LoadTable();
        EXPECT_EQ(form->Table().Rows.size(), 2u) << "save " << save;
    }
}

TEST_F(TabFormTest, TextInAnEmptyRowsCellIsRefusedAndAnExistingTableIsNotReplaced)
{
    QPointer<TTabForm> form = Open();
    ASSERT_NE(form, nullptr);
    // Row 2 is a separator.
    form->TabGrid->setCurrentCell(2, TTabForm::ColName);
    form->TabGrid->item(2, TTabForm::ColName)->setText(QStringLiteral("x"));
    form->TabGrid->setCurrentCell(4, TTabForm::ColName);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Ez a cella nem tartalmazhat szöveget!"));
    EXPECT_EQ(form->TabGrid->currentRow(), 2);
    form->Undo();
    EXPECT_EQ(form->TabGrid->item(2, TTabForm::ColName)->text(), QString());
    form->TabGrid->setCurrentCell(4, TTabForm::ColName);
    EXPECT_EQ(form->TabGrid->currentRow(), 4);

    // "Új táblázat" under the name of a stored table replaces nothing.
    WhenModal<TfrmInput2>([](TfrmInput2* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Új jelentés létrehozása"));
        dialog->io->SetText(QStringLiteral("merleg"));
        dialog->btnOk->click();
    });
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("merleg.TAB"), "mas\r\n");
    form->NewTable();
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Ilyen nevű táblázat már van"))) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(ReadAll(installation_.CompanyDir() + QStringLiteral("merleg.TAB")), QByteArray("mas\r\n"));
    EXPECT_EQ(form->FilePath(), path_);
    WhenModal<TfrmInput2>([](TfrmInput2* dialog) {
        dialog->io->SetText(QStringLiteral("UJ"));
        dialog->btnOk->click();
    });
    form->NewTable();
    EXPECT_EQ(form->FilePath(), installation_.CompanyDir() + QStringLiteral("UJ.TAB"));
    EXPECT_EQ(ReadAll(form->FilePath()), QByteArray("UJ\r\n=\r\nA\r\n1  =\r\n \r\n"));
    EXPECT_EQ(Ids(form->Table()), QStringList({"A", "A1", ""}));
    EXPECT_TRUE(form->Modified());
    form->close();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Elmentsem a módosításokat?"));
    form = Open();
    ASSERT_NE(form, nullptr);

    // A title change saved, then closed: no question.
    form->TabCaption->setText(QStringLiteral("Mérleg 2"));
    emit form->TabCaption->textEdited(QStringLiteral("Mérleg 2"));
    ASSERT_TRUE(form->SaveTable());
    EXPECT_TRUE(ReadAll(path_).startsWith(Cp1250ToDos(ToCp1250(QStringLiteral("Mérleg 2\r\n========\r\n")))));

    // A modified table asked about on close: Cancel keeps it, No drops the change.
    form->TabGrid->setCurrentCell(4, TTabForm::ColName);
    form->NewLine();
    const QByteArray saved = ReadAll(path_);
    boxes_.Answer(mrCancel);
    form->close();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Elmentsem a módosításokat?"));
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    boxes_.Answer(mrNo);
    form->EditAsText();
    EXPECT_EQ(ReadAll(path_), saved);
    auto* text = chooser_->findChild<TIniEditForm*>();
    ASSERT_NE(text, nullptr) << "the text editor opens on the file";
    EXPECT_EQ(text->FileName(), path_);
}

} // namespace
