// "Űrlapszerkesztő" as the service object opens it: fields placed by the
// mouse, edited in the property grid, moved with Ctrl held, and what each
// save leaves in FORMS and FMFIELDS.
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/forms/InstallFormWindows.h"
#include "tools/kova/forms/TfrmFormBuild.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>

using kova::forms::TfrmFormBuild;
namespace data = kova::data;

namespace {

class TfrmFormBuildTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::forms::InstallFormWindows(Com());
    }

    data::TKovaForms Forms() { return data::TKovaForms(Com().DM(), Com().Caches()); }

    // A stored form at version 0 with a field per type given.
    int SeedForm(const QString& name, const std::vector<int>& types)
    {
        data::TKovaDM& dm = Com().DM();
        dm.StartTransaction();
        const int formId = Forms().InsertForm(name, QStringLiteral("Megjegyzés"));
        int top = 10;
        for (const int type : types) {
            data::TFormField field;
            field.FormID = formId;
            field.FdType = type;
            field.Caption = QStringLiteral("Mező%1").arg(top);
            field.Left = 10;
            field.Top = top;
            field.Width = 100;
            field.Height = 21;
            field.DefValue = type == data::ftList ? QStringLiteral("x;y") : QStringLiteral("12");
            field.TabOrder = top / 30;
            Forms().InsertFormField(field);
            top += 30;
        }
        dm.Commit();
        return formId;
    }

    // The rows of one version, as text.
    QString Rows(int formId, int version)
    {
        data::KovaQueryPtr query = Com().DM().GetQuery(QStringLiteral(
            "select ID, FdType, Caption, iLeft, iTop, iWidth, iHeight, DefValue, TabOrder, Req, ClVal "
            "from kova.FMFIELDS where FormID=? and VerID=? order by ID"));
        query->BindInt(1, formId);
        query->BindInt(2, version);
        query->Open();
        QStringList rows;
        for (; !query->Eof(); query->Next()) {
            QStringList row;
            for (int column = 0; column < 11; ++column)
                row << (column == 7 || column == 10 ? QString::fromLatin1(query->Blob(column).toHex())
                                                    : query->Text(column));
            rows << row.join(u'|');
        }
        query->Close();
        return rows.join(u'\n');
    }
    int RowCount(int formId, int version)
    {
        return Scalar(QStringLiteral("select count(*) from kova.FMFIELDS where FormID=? and VerID=?"), {formId, version});
    }
    int FormVersion(int formId) { return Scalar(QStringLiteral("select VerID from kova.FORMS where ID=?"), {formId}); }

    // The designer on the form through the service object; act runs in it,
    // then the designer is left.
    void InDesigner(int formId, const std::function<void(TfrmFormBuild*)>& act)
    {
        bool ran = false;
        WhenModal<TfrmFormBuild>([&](TfrmFormBuild* designer) {
            act(designer);
            ran = true;
            designer->reject();
        });
        Com().ShowFormDesigner(formId);
        EXPECT_TRUE(ran);
    }
};

void Trigger(TfrmFormBuild* designer, const char* name)
{
    designer->findChild<QAction*>(QString::fromLatin1(name))->trigger();
}

// A left click released on the surface with the palette button down.
QWidget* AddField(TfrmFormBuild* designer, const char* palette, const QPoint& at)
{
    Trigger(designer, palette);
    QMouseEvent release(QEvent::MouseButtonRelease, at, designer->Surface()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(designer->Surface(), &release);
    return designer->SelectedControl();
}

void SetProperty(TfrmFormBuild* designer, int row, const QString& text)
{
    designer->findChild<QTableWidget*>(QStringLiteral("sgProps"))->item(row, 1)->setText(text);
}

QString Property(TfrmFormBuild* designer, int row)
{
    return designer->findChild<QTableWidget*>(QStringLiteral("sgProps"))->item(row, 1)->text();
}

// "Mentés" or "Mentés másként..." with the name answered when one is asked.
void SaveWith(TfrmFormBuild* designer, const char* action, const QString& name = {})
{
    if (!name.isEmpty())
        WhenModal<QInputDialog>([name](QInputDialog* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Mentés"));
            EXPECT_EQ(box->labelText(), QStringLiteral("Név:"));
            box->setTextValue(name);
            box->accept();
        });
    Trigger(designer, action);
}

// Ctrl held: the control follows the mouse by the distance.
void CtrlDrag(QWidget* control, const QPoint& by)
{
    const QPoint local(3, 3);
    const QPoint global = control->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(control, &press);
    QMouseEvent move(QEvent::MouseMove, local + by, global + by, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(control, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local + by, global + by, Qt::LeftButton, Qt::NoButton,
                        Qt::ControlModifier);
    QApplication::sendEvent(control, &release);
}

QStringList ComboNames(TfrmFormBuild* designer)
{
    QStringList names;
    auto* combo = designer->findChild<QComboBox*>(QStringLiteral("cbFields"));
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    return names;
}

}  // namespace

TEST_F(TfrmFormBuildTest, NewFieldsAreNamedByTypeAndAListTakesItsItemsAndTheFirstSaveIsVersionZero)
{
    int formId = -1;
    InDesigner(-1, [&](TfrmFormBuild* designer) {
        EXPECT_EQ(designer->windowTitle(), QStringLiteral("Űrlapszerkesztő - Névtelen"));
        EXPECT_FALSE(designer->findChild<QAction*>(QStringLiteral("aSave"))->isEnabled()) << "nothing to save";
        EXPECT_FALSE(designer->findChild<QAction*>(QStringLiteral("tbInteger"))->isVisible());
        EXPECT_FALSE(designer->findChild<QAction*>(QStringLiteral("tbFloat"))->isVisible());
        AddField(designer, "tbText", {10, 10});
        EXPECT_TRUE(designer->findChild<QAction*>(QStringLiteral("aArrow"))->isChecked()) << "the palette drops back";
        AddField(designer, "tbText", {10, 40});
        // The third from the keyboard: the type from the menu bar, then Enter
        // on the surface, below the others.
        QMenu* palette = nullptr;
        for (QMenu* menu : designer->findChildren<QMenu*>())
            if (menu->title() == QStringLiteral("&Komponensek"))
                palette = menu;
        ASSERT_NE(palette, nullptr);
        EXPECT_TRUE(palette->actions().contains(designer->findChild<QAction*>(QStringLiteral("tbList"))));
        Trigger(designer, "tbList");
        // Tab from the property grid reaches the surface.
        auto* grid = designer->findChild<QTableWidget*>(QStringLiteral("sgProps"));
        grid->setFocus();
        for (int tabs = 0; tabs < 4 && designer->focusWidget() != designer->Surface(); ++tabs) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(designer->focusWidget(), &tab);
        }
        ASSERT_EQ(designer->focusWidget(), designer->Surface()) << "Tab stays in the grid";
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(designer->focusWidget(), &enter);
        QWidget* list = designer->SelectedControl();
        ASSERT_NE(list, nullptr);
        EXPECT_GT(list->y(), 40);
        EXPECT_EQ(ComboNames(designer),
                  (QStringList{QStringLiteral("Lista1"), QStringLiteral("Szöveg1"), QStringLiteral("Szöveg2")}));
        EXPECT_EQ(Property(designer, kova::forms::fbName), QStringLiteral("Lista1"));
        SetProperty(designer, kova::forms::fbValue, QStringLiteral("a;b;c"));
        auto* combo = qobject_cast<QComboBox*>(list);
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), QStringLiteral("a"));
        EXPECT_EQ(combo->itemText(2), QStringLiteral("c"));
        SaveWith(designer, "aSave", QStringLiteral("Bejelentés"));
        formId = designer->FormID();
        EXPECT_EQ(designer->windowTitle(), QStringLiteral("Űrlapszerkesztő - Bejelentés"));
        EXPECT_FALSE(designer->Changed());
    });
    ASSERT_NE(formId, -1);
    EXPECT_EQ(Forms().GetFormName(formId), QStringLiteral("Bejelentés"));
    EXPECT_EQ(FormVersion(formId), 0);
    EXPECT_EQ(RowCount(formId, 0), 3);
    const std::vector<data::TFormFieldRow> fields = Forms().FormFields(formId, 0);
    QStringList captions;
    for (const data::TFormFieldRow& row : fields)
        captions << row.Field.Caption + QStringLiteral("=") + row.Field.DefValue;
    EXPECT_TRUE(captions.contains(QStringLiteral("Lista1=a;b;c"))) << captions.join(u',').toStdString();
    EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(TfrmFormBuildTest, LayoutAndNamesKeepTheVersionWhileFieldsAndValueTextsMakeTheNext)
{
    struct Case {
        const char* what;
        std::function<void(TfrmFormBuild*)> edit;
        bool newVersion;
        int rows;  // of the version saved
    };
    const Case cases[] = {
        {"Ctrl drag", [](TfrmFormBuild* d) { CtrlDrag(d->FieldControls().at(0), {25, 15}); }, false, 3},
        {"width", [](TfrmFormBuild* d) { SetProperty(d, kova::forms::fbWidth, QStringLiteral("140")); }, false, 3},
        {"name", [](TfrmFormBuild* d) { SetProperty(d, kova::forms::fbName, QStringLiteral("Ügyfél")); }, false, 3},
        {"required", [](TfrmFormBuild* d) { d->findChild<QComboBox*>(QStringLiteral("cbRequired"))->setCurrentIndex(1); },
         false, 3},
        {"not an integer", [](TfrmFormBuild* d) { SetProperty(d, kova::forms::fbLeft, QStringLiteral("bal")); }, false, 3},
        {"a new field", [](TfrmFormBuild* d) { AddField(d, "tbDate", {200, 10}); }, true, 4},
        {"deleting", [](TfrmFormBuild* d) { Trigger(d, "aDelete"); }, true, 2},
        {"a value text", [](TfrmFormBuild* d) { SetProperty(d, kova::forms::fbValue, QStringLiteral("új")); }, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int formId = SeedForm(QString::fromLatin1(c.what), {data::ftText, data::ftMemo, data::ftList});
        const QString before = Rows(formId, 0);
        InDesigner(formId, [&](TfrmFormBuild* designer) {
            EXPECT_EQ(designer->Version(), 0);
            ASSERT_EQ(designer->FieldControls().size(), 3);
            c.edit(designer);
            SaveWith(designer, "aSave");
            EXPECT_FALSE(designer->Changed());
            EXPECT_EQ(designer->Version(), c.newVersion ? 1 : 0);
        });
        EXPECT_EQ(FormVersion(formId), c.newVersion ? 1 : 0);
        EXPECT_EQ(RowCount(formId, c.newVersion ? 1 : 0), c.rows);
        if (c.newVersion)
            EXPECT_EQ(Rows(formId, 0), before) << "the older version's rows stay as they were";
        else
            EXPECT_EQ(RowCount(formId, 1), 0);
        EXPECT_EQ(Forms().GetFormNotes(formId), QStringLiteral("Megjegyzés"));
    }
    EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(TfrmFormBuildTest, TheGridWritesWhatItNamesAndADragMovesTheRow)
{
    const int formId = SeedForm(QStringLiteral("Űrlap"), {data::ftText});
    InDesigner(formId, [&](TfrmFormBuild* designer) {
        QWidget* field = designer->FieldControls().at(0);
        CtrlDrag(field, {30, 20});
        EXPECT_EQ(field->pos(), QPoint(40, 30));
        EXPECT_EQ(Property(designer, kova::forms::fbLeft), QStringLiteral("40"));
        SetProperty(designer, kova::forms::fbName, QStringLiteral("Ügyfél"));
        SetProperty(designer, kova::forms::fbTabOrder, QStringLiteral("7"));
        SetProperty(designer, kova::forms::fbCloseValue, QStringLiteral("kész"));
        designer->findChild<QComboBox*>(QStringLiteral("cbRequiredClose"))->setCurrentIndex(1);
        EXPECT_EQ(ComboNames(designer), QStringList{QStringLiteral("Ügyfél")});
        SaveWith(designer, "aSave");
    });
    const std::vector<data::TFormFieldRow> rows = Forms().FormFields(formId, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Field.Caption, QStringLiteral("Ügyfél"));
    EXPECT_EQ(rows[0].Field.Left, 40);
    EXPECT_EQ(rows[0].Field.Top, 30);
    EXPECT_EQ(rows[0].Field.TabOrder, 7);
    EXPECT_TRUE(rows[0].Field.ReqClose);
    EXPECT_FALSE(rows[0].Field.Req);
    EXPECT_EQ(rows[0].Field.ClVal, QStringLiteral("kész"));
}

TEST_F(TfrmFormBuildTest, SaveAsMakesANewFormAtVersionZeroAndLeavesTheLoadedOne)
{
    const int formId = SeedForm(QStringLiteral("Eredeti"), {data::ftText, data::ftTime});
    const QString before = Export({QStringLiteral("FMFIELDS")});
    int copyId = -1;
    InDesigner(formId, [&](TfrmFormBuild* designer) {
        SetProperty(designer, kova::forms::fbName, QStringLiteral("Másolt"));
        SaveWith(designer, "aSaveAs", QStringLiteral("Másolat"));
        copyId = designer->FormID();
        EXPECT_EQ(designer->Version(), 0);
    });
    ASSERT_NE(copyId, formId);
    EXPECT_EQ(Forms().GetFormName(formId), QStringLiteral("Eredeti"));
    EXPECT_EQ(Forms().GetFormName(copyId), QStringLiteral("Másolat"));
    EXPECT_EQ(FormVersion(copyId), 0);
    EXPECT_EQ(RowCount(copyId, 0), 2);
    EXPECT_EQ(FormVersion(formId), 0);
    EXPECT_EQ(Rows(formId, 0).count(QStringLiteral("Másolt")), 0);
    EXPECT_EQ(RowCount(formId, 0), 2);
    EXPECT_NE(Export({QStringLiteral("FMFIELDS")}), before);
}

TEST_F(TfrmFormBuildTest, IntegerAndDecimalFieldsLoadAndSaveThoughNoButtonMakesThem)
{
    const int formId = SeedForm(QStringLiteral("Régi"), {data::ftInteger, data::ftFloat});
    InDesigner(formId, [&](TfrmFormBuild* designer) {
        const QList<QWidget*> fields = designer->FieldControls();
        ASSERT_EQ(fields.size(), 2);
        for (QWidget* field : fields)
            EXPECT_NE(qobject_cast<QLineEdit*>(field), nullptr);
        AddField(designer, "tbLabel", {10, 100});
        EXPECT_EQ(Property(designer, kova::forms::fbValue), QStringLiteral("Felirat"));
        SaveWith(designer, "aSave");
    });
    QList<int> types;
    for (const data::TFormFieldRow& row : Forms().FormFields(formId, 1))
        types << row.Field.FdType;
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (QList<int>{data::ftInteger, data::ftFloat, data::ftLabel}));
}

TEST_F(TfrmFormBuildTest, ASaveFailingAtItsLastInsertLeavesTheTablesAndTheDesignerAsBefore)
{
    const int formId = SeedForm(QStringLiteral("Hibás"), {data::ftText, data::ftText});
    // The counter's next-but-two ID taken by a row of its own: the new
    // version's third insert meets it.
    const int last = Scalar(QStringLiteral("select LastID from kova.KOVAIDS where TableName='FMFIELDS'"));
    const int other = SeedForm(QStringLiteral("Másik"), {data::ftText});
    Exec(QStringLiteral("update kova.FMFIELDS set ID=? where FormID=?"), {last + 4, other});
    const QStringList tables{QStringLiteral("FORMS"), QStringLiteral("FMFIELDS"), QStringLiteral("KOVAIDS")};
    const QString before = Export(tables);
    InDesigner(formId, [&](TfrmFormBuild* designer) {
        QList<int> ids;
        for (QWidget* field : designer->FieldControls())
            ids << kova::common::FieldTypeDataOf(field).FieldID;
        AddField(designer, "tbMemo", {10, 120});
        SaveWith(designer, "aSave");
        EXPECT_EQ(Boxes().Boxes().size(), 1u) << "the failure is shown";
        EXPECT_EQ(Export(tables), before);
        EXPECT_EQ(designer->FormID(), formId);
        EXPECT_EQ(designer->Version(), 0);
        EXPECT_TRUE(designer->Changed());
        QList<int> after;
        for (QWidget* field : designer->FieldControls())
            after << kova::common::FieldTypeDataOf(field).FieldID;
        EXPECT_EQ(after, ids + QList<int>{-1});

        Exec(QStringLiteral("delete from kova.FMFIELDS where FormID=?"), {other});
        SaveWith(designer, "aSave");
        EXPECT_EQ(designer->Version(), 1);
        EXPECT_FALSE(designer->Changed());
    });
    EXPECT_EQ(FormVersion(formId), 1);
    EXPECT_EQ(RowCount(formId, 1), 3);
    EXPECT_EQ(RowCount(formId, 0), 2);
    EXPECT_EQ(Boxes().Boxes().size(), 1u);
}

TEST_F(TfrmFormBuildTest, AFailedFirstSaveLeavesTheFormUnstoredAndTheNextSaveStoresItOnce)
{
    const int last = Scalar(QStringLiteral("select LastID from kova.KOVAIDS where TableName='FMFIELDS'"));
    const int other = SeedForm(QStringLiteral("Másik"), {data::ftText});
    Exec(QStringLiteral("update kova.FMFIELDS set ID=? where FormID=?"), {last + 3, other});
    const int forms = Scalar(QStringLiteral("select count(*) from kova.FORMS"));
    InDesigner(-1, [&](TfrmFormBuild* designer) {
        AddField(designer, "tbText", {10, 10});
        AddField(designer, "tbText", {10, 40});
        SaveWith(designer, "aSave", QStringLiteral("Új űrlap"));
        EXPECT_EQ(designer->FormID(), -1);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from kova.FORMS")), forms);
        Exec(QStringLiteral("delete from kova.FMFIELDS where FormID=?"), {other});
        SaveWith(designer, "aSave", QStringLiteral("Új űrlap"));
        ASSERT_NE(designer->FormID(), -1);
        EXPECT_EQ(RowCount(designer->FormID(), 0), 2);
    });
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from kova.FORMS")), forms + 1);
}
