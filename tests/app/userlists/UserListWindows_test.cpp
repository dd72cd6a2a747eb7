/*
 * Drives the user-defined list windows through their own widgets and checks the outcome in the
 * stored records, in the column tree or on the finished sheet. Most tests open the list form by
 * its menu code, take an editor from it and then press buttons or call their click handlers.
 * Dialogs and message boxes are answered by handlers set up before the click that raises them.
 * Rights depend on the user number in the shared program settings, so a test stores the denials
 * and switches the user before it opens a window. The last test reaches the same list runs through
 * command files instead of the form.
 */
#include "tests/app/userlists/UserListFixture.h"

#include "app/frames/functions/Openers.h"
#include "app/kxr/TKxr.h"
#include "app/records/users/UserRestrictions.h"
#include "app/startup/ProgramServices.h"
#include "app/userlists/TLisEditor.h"
#include "app/userlists/TTListForm.h"
#include "app/userlists/TUjLista.h"
#include "app/userlists/TslBflVar.h"
#include "app/userlists/rules/ListFields.h"
#include "base/sheetform/TF1Form.h"
#include "base/controls/TXButton.h"
#include "base/sheet/TF1Book6.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtEndian>

namespace {

using namespace userlists;

class UserListWindowsTest : public UserListFixture {
protected:
    // The base fixture goes first because installation_ is used right after it. The year text "26"
    // matches the year the articles are stored under. The codes A, B and D leave out C, so an
    // upper bound of C must give A and B, and a lower bound of B must give B and D.
    void SetUp() override
    {
        UserListFixture::SetUp();
        RegisterProgramFunctions();
        PrgIni().DataDir = installation_.CompanyDir();
        PrgIni().YearText = QStringLiteral("26");
        AddArticle(installation_.CompanyDir(), 26, "A", "Alma", 5);
        AddArticle(installation_.CompanyDir(), 26, "B", "Banán", 27);
        AddArticle(installation_.CompanyDir(), 26, "D", "Dió", 18);
    }

    // The list window as the menu opens it.
    static TTListForm* OpenByMenuCode()
    {
        // An unknown code gives an empty factory, and a form of another type fails the cast; both
        // end as null, which the callers assert on. The caller deletes the form.
        TFunctionFactory factory = FunctionFactory(QStringLiteral("LISLIS"));
        EXPECT_TRUE(factory);
        auto* form = qobject_cast<TTListForm*>(factory ? factory(nullptr) : nullptr);
        if (form)
            form->show();
        return form;
    }

    // Hands over the three list kinds with a filter that accepts every record, so the given rights
    // take the place of the user's earlier ones of these kinds. An empty list therefore gives all
    // of them back.
    static void Deny(int userId, const QList<TRestriction>& rights)
    {
        ReplaceRestrictions(userId, {rkDesignedList, rkNoNewDesignedList, rkNoListChange},
                            [](int, const QByteArray&) { return true; }, rights);
    }

    // A zero-filled body, as long as the record of rkNoListChange without its header. The tests
    // use the same length for the other two kinds as well.
    static QByteArray NoPayload() { return QByteArray(RestrictionRecordLength(rkNoListChange) - RestrictionHeaderLength, '\0'); }

    // The editor's data rows: those below the column heads.
    static QStringList FirstColumn(TF1Book6& book)
    {
        // The last row with "ckod" in column 1 counts as the head. With a title in row 1 and the
        // heads in row 2, reading starts at row 3. Without a head it stays 0 and reading starts at
        // row 1, so an empty sheet gives an empty list.
        int head = 0;
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1) == QLatin1String("ckod"))
                head = row;
        QStringList texts;
        for (int row = head + 1; row <= book.LastRow(); ++row)
            if (!book.Text(row, 1).isEmpty())
                texts << book.Text(row, 1);
        return texts;
    }

    // The editor of the list, with the article code and name added.
    static TLisEditor* EditorWithArticleColumns(TTListForm* form)
    {
        TLisEditor* editor = form->RendbenClick();
        if (!editor)
            return nullptr;
        // The fields are collected in dictionary order, whatever order the names are compared in.
        QList<TPickField> chosen;
        for (const TPickField& field : DictionaryFields(QStringLiteral("CTORZS.BDT")))
            if (field.Name == QLatin1String("cnev") || field.Name == QLatin1String("ckod"))
                chosen << field;
        editor->AddFields(chosen);
        return editor;
    }
};

TEST_F(UserListWindowsTest, TheMenuCodeOpensTheListsAndANewListIsBuiltSavedAndRun)
{
    QPointer<TTListForm> form = OpenByMenuCode();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Törzslisták kezelése"));
    EXPECT_EQ(form->ListaNeve->count(), 0);

    // The handler has to be in place before BtnUj is clicked, since that click does not return
    // until the modal dialog is closed.
    WhenModal<TUjLista>([](TUjLista* dialog) {
        dialog->ListaNeve->setText(QStringLiteral("Cikkek"));
        dialog->AllomanyNeve->setCurrentText(QStringLiteral("CTORZS.BDT"));
        dialog->BtnRendben->click();
    });
    form->BtnUj->click();
    ASSERT_EQ(form->ListaNeve->count(), 1);
    TListHeader header;
    // The store was empty, so the new list has number 1; the later column reads rely on that
    // number too.
    ASSERT_TRUE(ReadHeader(1, header));
    EXPECT_EQ(header.MainFile, QStringLiteral("CTORZS.BDT"));

    QPointer<TLisEditor> editor = EditorWithArticleColumns(form);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Cikkek"));
    ASSERT_EQ(editor->Root()->childCount(), 2);
    // Fields are added in the order of their offsets.
    EXPECT_EQ(editor->Root()->child(0)->text(0), QStringLiteral("ckod"));
    // The bound inputs serve the current node, so the code column is selected before Ig is filled;
    // the text then has to reach its stored Upper.
    editor->ListaTree->setCurrentItem(editor->Root()->child(0));
    EXPECT_FALSE(editor->BtnUjMezo->isEnabled()) << "the article code points to no file";
    editor->Ig->setText(QStringLiteral("C"));
    editor->MentesClick();
    const QList<TListColumn> stored = ReadColumns(1);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].Upper, QStringLiteral("C"));
    EXPECT_EQ(stored[1].Offset, static_cast<int>(offsetof(schema::CTORZS_Record, cnev)));

    // A date field takes its bounds as dates; a blank one is stored empty.
    TPickField changed;
    for (const TPickField& field : DictionaryFields(QStringLiteral("CTORZS.BDT")))
        if (field.Name == QLatin1String("moddat"))
            changed = field;
    // With the root selected the date field lands on the top level, as child 2 behind the code and
    // the name.
    editor->ListaTree->setCurrentItem(editor->Root());
    editor->AddFields({changed});
    editor->ListaTree->setCurrentItem(editor->Root()->child(2));
    EXPECT_FALSE(editor->Tol->inputMask().isEmpty());
    editor->Tol->setText(QStringLiteral("20260105"));
    // Leaving the date node is part of the check: its typed digits must be kept in the node as
    // 2026.01.05, and the mask must go for a text field. The upper bound was left blank, so the
    // mask's separators must not be stored as a value.
    editor->ListaTree->setCurrentItem(editor->Root()->child(0));
    EXPECT_TRUE(editor->Tol->inputMask().isEmpty());
    EXPECT_EQ(editor->Adatok(editor->Root()->child(2)).Lower, QStringLiteral("2026.01.05"));
    EXPECT_EQ(editor->Adatok(editor->Root()->child(2)).Upper, QString());
    // The date node goes before the run, so only the code's bound of C decides the rows: A and B
    // stay, D falls out.
    editor->ListaTree->setCurrentItem(editor->Root()->child(2));
    editor->TorlesClick();
    EXPECT_EQ(editor->Root()->childCount(), 2);

    editor->FeldolgozasClick();
    ASSERT_TRUE(editor->Viewer()) << boxes_.Boxes().size();
    EXPECT_EQ(FirstColumn(editor->Viewer()->F1Book()), (QStringList{"A", "B"}));
    delete form.data();
}

TEST_F(UserListWindowsTest, TheFieldPickerKeepsTheTickedFieldsAndItsSize)
{
    ASSERT_EQ(InsertList(QStringLiteral("Cikkek"), QStringLiteral("CTORZS.BDT"), false), 1);
    QPointer<TTListForm> form = OpenByMenuCode();
    ASSERT_TRUE(form);
    QPointer<TLisEditor> editor = form->RendbenClick();
    ASSERT_TRUE(editor);
    WhenModal<TslBflVar>([](TslBflVar* picker) {
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("CTORZS.BDT állomány mezői"));
        // Ticking everything and then unticking the rest leaves exactly two fields, whatever state
        // the picker opened in.
        picker->CheckAll(true);
        for (int i = 0; i < picker->Mezok->topLevelItemCount(); ++i)
            if (picker->Mezok->topLevelItem(i)->text(0) != QLatin1String("cnev")
                && picker->Mezok->topLevelItem(i)->text(0) != QLatin1String("ckod"))
                picker->Mezok->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        // The size is set before the picker is accepted, and the second opening has to come up
        // with it.
        picker->resize(333, 222);
        picker->BtnRendben->click();
    });
    editor->BtnUjMezo->click();
    ASSERT_EQ(editor->Root()->childCount(), 2);
    EXPECT_EQ(editor->Root()->child(0)->text(0), QStringLiteral("ckod"));
    EXPECT_EQ(editor->Root()->child(1)->text(0), QStringLiteral("cnev"));

    QSize shown;
    // Capturing shown by reference works because the click below returns only after the picker has
    // closed. Leaving by BtnPardon also shows that a cancelled picker adds no field.
    WhenModal<TslBflVar>([&shown](TslBflVar* picker) {
        shown = picker->size();
        picker->BtnPardon->click();
    });
    // A column without a linked file disables BtnUjMezo, so the root is made current before the
    // button is pressed again.
    editor->ListaTree->setCurrentItem(editor->Root());
    editor->BtnUjMezo->click();
    EXPECT_EQ(shown, QSize(333, 222));
    EXPECT_EQ(editor->Root()->childCount(), 2);
    delete form.data();
}

TEST_F(UserListWindowsTest, ANodeMovesOnlyAmongItsSiblingsAndTheSaveFollowsTheTree)
{
    ASSERT_EQ(InsertList(QStringLiteral("Fa"), QStringLiteral("CTORZS.BDT"), false), 1);
    // The linked file is what lets this column carry the two level 2 columns stored after it, and
    // what enables BtnUjMezo on it later.
    TListColumn linked = ArticleColumn("ckod");
    linked.LinkedFile = QStringLiteral("CTORZS.BDT");
    InsertColumnRecord(1, 1, linked);
    InsertColumnRecord(1, 2, [] { TListColumn c = ArticleColumn("cnev"); c.Level = 2; return c; }());
    InsertColumnRecord(1, 3, [] { TListColumn c = ArticleColumn("afa"); c.Level = 2; return c; }());
    // Number 4 is left unused. The load must go on past the gap, so the root gets two children:
    // the code with its two fields, and this name.
    InsertColumnRecord(1, 5, ArticleColumn("cnev"));  // after a gap

    QPointer<TTListForm> form = OpenByMenuCode();
    ASSERT_TRUE(form);
    QPointer<TLisEditor> editor = form->RendbenClick();
    ASSERT_TRUE(editor);
    QTreeWidgetItem* root = editor->Root();
    ASSERT_EQ(root->childCount(), 2);
    QTreeWidgetItem* code = root->child(0);
    ASSERT_EQ(code->childCount(), 2);
    EXPECT_FALSE(editor->ListaTree->MoveBefore(code->child(1), root->child(1))) << "not onto another level";
    // The two moves turn code(cnev, afa), cnev into cnev, code(afa, cnev). The code node takes its
    // children along and is child 1 of the root afterwards.
    ASSERT_TRUE(editor->ListaTree->MoveBefore(code->child(1), code->child(0)));
    ASSERT_TRUE(editor->ListaTree->MoveBefore(root->child(1), root->child(0)));
    editor->ListaTree->setCurrentItem(root->child(1));
    EXPECT_TRUE(editor->BtnUjMezo->isEnabled()) << "the article code points to the articles";
    editor->MentesClick();

    QStringList stored;
    for (const TListColumn& column : ReadColumns(1))
        stored << QStringLiteral("%1:%2").arg(column.Level).arg(column.Caption);
    // The save walks the tree depth first, each parent before its children, and numbers from 1.
    // The old number 5 must therefore be gone, or a later load would read the name twice.
    EXPECT_EQ(stored, (QStringList{"1:cnev", "1:ckod", "2:afa", "2:cnev"}));
    EXPECT_EQ(StoredNumbers(1), (QList<int>{1, 2, 3, 4})) << "no record of the old numbers stays";
    delete form.data();
}

TEST_F(UserListWindowsTest, CopyAndDeleteTakeEveryColumnAndTheRightsTakeTheButtons)
{
    for (int id = 1; id <= 5; ++id)
        ASSERT_EQ(InsertList(QStringLiteral("Lista %1").arg(id), QStringLiteral("CTORZS.BDT"), false), id);
    // Number 2 is missing on purpose: a copy that stopped at the first gap would take one column
    // instead of two.
    InsertColumnRecord(3, 1, ArticleColumn("ckod"));
    InsertColumnRecord(3, 3, ArticleColumn("cnev"));

    QPointer<TTListForm> form = OpenByMenuCode();
    ASSERT_TRUE(form);
    // Rows count from 0, so row 2 is the third list, the one with columns.
    form->ListaNeve->setCurrentRow(2);
    WhenModal<TListaMasolas>([](TListaMasolas* dialog) {
        EXPECT_EQ(dialog->ListaNeve->text(), QStringLiteral("Lista 3"));
        dialog->ListaNeve->setText(QStringLiteral("Lista 3 másolata"));
        dialog->BtnRendben->click();
    });
    form->BtnMasolas->click();
    // The copy has become the current item and holds number 6, so the delete below hits the copy
    // and not its source.
    EXPECT_EQ(form->ListaNeve->currentItem()->text(), QStringLiteral("Lista 3 másolata"));
    EXPECT_EQ(ReadColumns(6).size(), 2);

    // The answer is set before the click because the delete asks for confirmation while it runs.
    boxes_.Answer(mrYes);
    form->BtnTorles->click();
    EXPECT_TRUE(StoredNumbers(6).isEmpty());
    EXPECT_EQ(form->ListaNeve->count(), 5);
    delete form.data();

    // User 5 may not see list 2 nor make lists.
    TListHeader second;
    ASSERT_TRUE(ReadHeader(2, second));
    // The denied list is named by its header's position, written as four little-endian bytes at
    // the start of the payload; the rest stays zero.
    QByteArray position = NoPayload();
    qToLittleEndian<int32_t>(second.Position, position.data());
    Deny(5, {{rkDesignedList, position}, {rkNoNewDesignedList, NoPayload()}});
    PrgIni().UserNumber = 5;
    form = OpenByMenuCode();
    ASSERT_TRUE(form);
    QStringList names;
    for (int i = 0; i < form->ListaNeve->count(); ++i)
        names << form->ListaNeve->item(i)->text();
    EXPECT_FALSE(names.contains(QStringLiteral("Lista 2")));
    EXPECT_EQ(names.size(), 4);
    // The right to make lists covers more than BtnUj: copying and deleting go with it.
    for (TXButton* button : {form->BtnUj, form->BtnMasolas, form->BtnTorles})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    delete form.data();
}

TEST_F(UserListWindowsTest, ARunWithoutCompanyOrYearIsRefusedAndAStoppedRunDiscardsTheSheet)
{
    ASSERT_EQ(InsertList(QStringLiteral("Cikkek"), QStringLiteral("CTORZS.BDT"), false), 1);
    InsertColumnRecord(1, 1, ArticleColumn("ckod"));
    QPointer<TTListForm> form = OpenByMenuCode();
    ASSERT_TRUE(form);
    QPointer<TLisEditor> editor = form->RendbenClick();
    ASSERT_TRUE(editor);
    // With every year unticked the run has no database to read, so it must stop at the message and
    // make no viewer.
    for (int i = 0; i < editor->Evek->count(); ++i)
        editor->Evek->item(i)->setCheckState(Qt::Unchecked);
    editor->FeldolgozasClick();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.Boxes().back().Text,
              QStringLiteral("Nincs kiválasztva egyetlen év vagy cég sem a feldolgozáshoz.\rEllenőrizze az Adatbázisok fület!"));
    EXPECT_FALSE(editor->Viewer());

    for (int i = 0; i < editor->Evek->count(); ++i)
        if (editor->Evek->item(i)->text() == QLatin1String("2026"))
            editor->Evek->item(i)->setCheckState(Qt::Checked);
    // "&Pardon" pressed while the run goes on: the press waits in the queue
    // the run serves.
    QMetaObject::invokeMethod(editor->BtnPardon, &QPushButton::click, Qt::QueuedConnection);
    editor->FeldolgozasClick();
    EXPECT_FALSE(editor->Viewer()) << "a stopped run shows no sheet";
    EXPECT_TRUE(editor->isVisible()) << "the stop closes nothing";
    // A second run has to finish, which shows that the stop does not carry over from the first.
    editor->FeldolgozasClick();
    EXPECT_TRUE(editor->Viewer());
    delete form.data();
}

TEST_F(UserListWindowsTest, ARunOnlyUsersEditorRunsAtOnceAndHides)
{
    ASSERT_EQ(InsertList(QStringLiteral("Cikkek"), QStringLiteral("CTORZS.BDT"), false), 1);
    InsertColumnRecord(1, 1, ArticleColumn("ckod"));
    Deny(5, {{rkNoListChange, NoPayload()}});
    PrgIni().UserNumber = 5;
    QPointer<TTListForm> form = OpenByMenuCode();
    ASSERT_TRUE(form);
    QPointer<TLisEditor> editor = form->RendbenClick();
    ASSERT_TRUE(editor);
    // No run was started here: opening the editor alone must have produced the sheet. The column
    // has no bounds, so all three articles appear.
    ASSERT_TRUE(editor->Viewer());
    EXPECT_EQ(FirstColumn(editor->Viewer()->F1Book()), (QStringList{"A", "B", "D"}));
    EXPECT_FALSE(editor->isVisible());
    delete form.data();
}

TEST_F(UserListWindowsTest, CommandFilesOpenAndRunAColumnFileUnderTheListRights)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cikkek.wbc"));
    TListColumn code = ArticleColumn("ckod");
    code.Lower = QStringLiteral("B");
    WriteColumnFile(file, {code, ArticleColumn("cnev")});

    // The script addresses its targets by object name: "Proba" is this window and "Lista" the
    // viewer made for each case.
    QWidget window;
    window.setObjectName(QStringLiteral("Proba"));
    window.show();
    TKxr kxr;
    kxr.Services.LoggedIn = [] { return true; };
    const QString script = installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("lista.kxr"),
                                                   ToCp1250(QStringLiteral("Proba.loadwbc CTORZS.BDT %1\r\nLista.executewbc").arg(file)));
    struct Case {
        const char* name;
        QList<TRestriction> rights;
        bool allowed;
    };
    // Running a column file counts as making a list, so the denial of new lists blocks it while
    // the denial of changes does not.
    const Case cases[] = {
        {"no list rights taken", {}, true},
        {"run only", {{rkNoListChange, NoPayload()}}, true},
        {"no new lists", {{rkNoNewDesignedList, NoPayload()}}, false},
    };
    PrgIni().UserNumber = 5;
    for (const Case& c : cases) {
        Deny(5, c.rights);
        // A fresh viewer for each case keeps the rows of an earlier run from passing as the result
        // of a refused one.
        TF1Form viewer(nullptr);
        viewer.setObjectName(QStringLiteral("Lista"));
        QString error;
        // The message is kept instead of failing here, so that allowed and refused cases are both
        // judged below, together with the sheet.
        try {
            kxr.Run(script, QString(), &window, false);
        } catch (const Exception& e) {
            error = e.Message();
        }
        if (c.allowed) {
            EXPECT_EQ(error, QString()) << c.name << " " << error.toStdString();
            EXPECT_EQ(FirstColumn(viewer.F1Book()), (QStringList{"B", "D"})) << c.name;
        } else {
            EXPECT_NE(error, QString()) << c.name;
            EXPECT_TRUE(FirstColumn(viewer.F1Book()).isEmpty()) << c.name;
        }
    }

    const QString missing = installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("hiany.kxr"),
                                                    QByteArray("Proba.loadwbc CTORZS.BDT /nincs/ilyen.wbc"));
    // User 5 still has the last case's denial, which would also raise an error. User 0 is used so
    // that the error comes from the missing file, and the check for its path in the message
    // confirms it.
    PrgIni().UserNumber = 0;
    try {
        kxr.Run(missing, QString(), &window, false);
        ADD_FAILURE() << "a missing file is an error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("/nincs/ilyen.wbc"))) << e.Message().toStdString();
    }
}

} // namespace
