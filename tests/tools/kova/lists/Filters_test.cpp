// The "Szűrő" dialogs and "Űrlapmező": the texts they build from their
// controls and read back, as the list generator runs them.
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"

#include "tests/kit/WhenModal.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/lists/TfrmFilters.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace kova::lists;
using namespace Qt::StringLiterals;

namespace {

// Adds nothing of its own; gtest names a suite after its fixture class, so this gives the filter
// tests theirs.
class FiltersTest : public KovaWindowTest {};

QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

TEST_F(FiltersTest, TwoNameClausesJoinedByVagyAndTheSecondDeleted)
{
    TfrmFilterStr dialog(Owner());
    EXPECT_EQ(dialog.windowTitle(), u"Szűrő"_s);
    // With no clause in the list yet there is nothing to join, so the operator cannot be chosen.
    EXPECT_FALSE(dialog.cbOperator->isEnabled());
    dialog.edValue->setText(u"Kovács"_s);
    dialog.AddClause();
    dialog.cbOperator->setCurrentText(u"VAGY"_s);
    // Index 2 is "egyenlő", as the text below shows; the first clause kept the relation the dialog
    // starts with, "tartalmazza".
    dialog.cbRelation->setCurrentIndex(2);
    dialog.edValue->setText(u"Vagyóczky"_s);
    dialog.AddClause();
    EXPECT_EQ(dialog.GetFilter(), u"Név tartalmazza \"Kovács\" VAGY Név egyenlő \"Vagyóczky\""_s);
    EXPECT_EQ(dialog.lbFilter->count(), 2);
    dialog.lbFilter->setCurrentRow(1);
    // Deleting the second clause takes its "VAGY" along, so the remaining text does not end in a
    // dangling operator.
    dialog.DeleteClause();
    EXPECT_EQ(dialog.GetFilter(), u"Név tartalmazza \"Kovács\""_s);
    // A line clicked goes back into the controls.
    dialog.edValue->clear();
    dialog.lbFilter->setCurrentRow(0);
    // Called directly because setCurrentRow selects the line without a mouse click.
    dialog.LineClicked();
    EXPECT_EQ(dialog.edValue->text(), u"Kovács"_s);
    EXPECT_EQ(dialog.cbRelation->currentText(), u"tartalmazza"_s);
}

// "Vagyóczky" begins with the same letters as the joining word "vagy", so a plain search for that
// word could cut the name. SplitSetFilter gets the known values as well as the text.
TEST_F(FiltersTest, SetFiltersReloadIntoTheirClausesAndAValueWithVagyStaysWhole)
{
    const QStringList users{u"Vagyóczky Béla"_s, u"Kiss Anna"_s, u"Nagy Ede"_s};
    const struct {
        QString filter;
        QStringList lines;
    } cases[] = {
        {u"Kiss Anna és NEM Nagy Ede vagy NEM Kiss Anna"_s, {u"Kiss Anna és NEM Nagy Ede"_s, u"vagy NEM Kiss Anna"_s}},
        {u"Vagyóczky Béla vagy Nagy Ede"_s, {u"Vagyóczky Béla"_s, u"vagy Nagy Ede"_s}},
        {u"NEM Vagyóczky Béla"_s, {u"NEM Vagyóczky Béla"_s}},
    };
    for (const auto& c : cases) {
        // In the first case the text is cut before "vagy": the first line is "Kiss Anna és NEM
        // Nagy Ede", the second "vagy NEM Kiss Anna". The joining word stays with the later line,
        // so the lines put together with a space give the filter back.
        EXPECT_EQ(SplitSetFilter(c.filter, users), c.lines) << c.filter.toStdString();
        TfrmFilterSet dialog(Owner(), users, false);
        dialog.SetFilter(c.filter);
        EXPECT_EQ(Lines(dialog.lbFilter), c.lines);
        EXPECT_EQ(dialog.GetFilter(), c.filter);
    }
    // Checked items make the clause; the first clause deleted, the next
    // loses its "vagy ".
    TfrmFilterSet dialog(Owner(), users, false);
    // Each user takes two rows, the plain name and then its "NEM" form. Kiss Anna is user 1, so
    // her plain row is 2; Nagy Ede is user 2, so his negated row is 5.
    for (int row : {2, 5})
        dialog.clValues->item(row)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.lbSelected->text(), u"Kiss Anna és NEM Nagy Ede"_s);
    dialog.AddClause();
    // Adding a clause leaves the marks as they were. With row 2 unchecked, row 5 is still marked
    // and alone makes the second clause, "NEM Nagy Ede".
    dialog.clValues->item(2)->setCheckState(Qt::Unchecked);
    dialog.AddClause();
    EXPECT_EQ(dialog.GetFilter(), u"Kiss Anna és NEM Nagy Ede vagy NEM Nagy Ede"_s);
    dialog.lbFilter->setCurrentRow(0);
    dialog.DeleteClause();
    EXPECT_EQ(dialog.GetFilter(), u"NEM Nagy Ede"_s);
}

TEST_F(FiltersTest, NumberAndDateFiltersBuildAndReadTheirTexts)
{
    TfrmFilterInt hours(Owner(), true);
    hours.cbRelation->setCurrentIndex(6);
    // The dialog is never shown, so isVisible would be false for all its controls; isVisibleTo
    // tells whether the edit would appear along with the dialog.
    EXPECT_TRUE(hours.edSecond->isVisibleTo(&hours));
    hours.edFirst->setText(u"1"_s);
    hours.edSecond->setText(u"5"_s);
    EXPECT_EQ(hours.GetFilter(), u"Két érték között 1;5 óra"_s);
    // A fresh dialog, so the values read back come from the text and not from what was typed
    // above.
    TfrmFilterInt again(Owner(), true);
    again.SetFilter(u"Két érték között 1;5 óra"_s);
    EXPECT_EQ(again.edFirst->text(), u"1"_s);
    EXPECT_EQ(again.edSecond->text(), u"5"_s);
    EXPECT_EQ(again.GetFilter(), u"Két érték között 1;5 óra"_s);
    // The edit accepts the word; it is CheckValues that refuses it, naming the offending text in
    // its message.
    again.edSecond->setText(u"öt"_s);
    try {
        again.CheckValues();
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), u"Érvénytelen szám (öt)"_s);
    }

    TfrmFilterDate date(Owner());
    // The relation decides which edits count: index 12 takes a number of days, index 15 two dates
    // joined by a semicolon.
    date.cbRelation->setCurrentIndex(12);
    date.edDays->setText(u"7"_s);
    EXPECT_EQ(date.GetFilter(), u"Elmúlt napokban 7"_s);
    date.cbRelation->setCurrentIndex(15);
    date.edFirst->setText(u"2026.01.05"_s);
    date.edSecond->setText(u"2026.02.01"_s);
    EXPECT_EQ(date.GetFilter(), u"Között 2026.01.05;2026.02.01"_s);
    TfrmFilterDate read(Owner());
    read.SetFilter(u"Elmúlt napokban 7"_s);
    EXPECT_EQ(read.cbRelation->currentIndex(), 12);
    EXPECT_EQ(read.edDays->text(), u"7"_s);
}

TEST_F(FiltersTest, AStoredFilterTheLanguageRefusesOpensNoDialog)
{
    QString filter = u"Nagyobb, mint sok"_s;
    // The refusal has to come before a dialog opens, as nothing here waits to close one and a
    // modal loop would hang the test. The filter is passed by reference and has to come back
    // unchanged.
    EXPECT_THROW(EditIntFilter(filter, false), Exception);
    EXPECT_EQ(filter, u"Nagyobb, mint sok"_s);
    QString unknown = u"Valami 3"_s;
    try {
        EditIntFilter(unknown, false);
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), u"Érvénytelen szűrőfeltétel"_s);
    }
}

TEST_F(FiltersTest, AFieldCaptionTwoFormsShareIsOneEntryCheckedAndUncheckedEverywhere)
{
    // Two forms share the caption "Darab", while "Megjegyzés" and "Címke" belong to the second
    // alone. "Címke" has field type 7, which the dialog is expected to leave out.
    Exec(u"INSERT INTO kova.FORMS (ID, VerID, Name, OwnerID, Status) VALUES (1, 1, 'Első', 1, 0)"_s);
    Exec(u"INSERT INTO kova.FORMS (ID, VerID, Name, OwnerID, Status) VALUES (2, 1, 'Második', 1, 0)"_s);
    Exec(u"INSERT INTO kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) VALUES (1, 1, 1, 2, 'Darab')"_s);
    Exec(u"INSERT INTO kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) VALUES (2, 2, 1, 2, 'Darab')"_s);
    Exec(u"INSERT INTO kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) VALUES (3, 2, 1, 0, 'Megjegyzés')"_s);
    Exec(u"INSERT INTO kova.FMFIELDS (ID, FormID, VerID, FdType, Caption) VALUES (4, 2, 1, 7, 'Címke')"_s);

    // Set up before SelectFormFields is called, because that call does not return until the dialog
    // closes; the function given here works the dialog meanwhile and ends with OK.
    WhenModal<TfrmFormField>([](TfrmFormField* dialog) {
        QList<QTreeWidgetItem*> darab;
        for (QTreeWidgetItemIterator it(dialog->Tree); *it; ++it)
            if ((*it)->text(0) == u"Darab"_s)
                darab << *it;
        EXPECT_EQ(darab.size(), 3);  // under both forms and under "(Minden mező)"
        EXPECT_TRUE(dialog->Tree->findItems(u"Címke"_s, Qt::MatchRecursive).isEmpty());
        darab.first()->setCheckState(0, Qt::Checked);
        for (QTreeWidgetItem* item : darab)
            EXPECT_EQ(item->checkState(0), Qt::Checked);
        // This item is already checked through the first one. The three items stand for one
        // caption, so the result still has one entry.
        darab.last()->setCheckState(0, Qt::Checked);
        EXPECT_EQ(dialog->Result().size(), 1);
        darab.last()->setCheckState(0, Qt::Unchecked);
        for (QTreeWidgetItem* item : darab)
            EXPECT_EQ(item->checkState(0), Qt::Unchecked);
        // Unchecking one "Darab" cleared them all, and with nothing chosen OK is disabled.
        EXPECT_FALSE(dialog->btnOk->isEnabled());
        dialog->Tree->findItems(u"Megjegyzés"_s, Qt::MatchRecursive).first()->setCheckState(0, Qt::Checked);
        dialog->btnOk->click();
    });
    // The list goes in as the earlier choice and comes out as the new one: "Darab" is replaced by
    // "Megjegyzés", whose object 3 is the field ID inserted above.
    TStringObjects chosen{{u"Darab"_s, 1}};
    ASSERT_TRUE(SelectFormFields(Com(), chosen));
    // Stops the test here, since first() may not be called on an empty list.
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().Text, u"Megjegyzés"_s);
    EXPECT_EQ(chosen.first().Object.toInt(), 3);
}

}  // namespace
