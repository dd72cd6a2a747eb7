// The area and event types' window through the service object: a deleted
// type leaves its areas or events without one, a modify starts from the
// stored row and keeps a form no longer active, and the picker's answer.
#include "tests/tools/kova/dialogs/KovaSessionFixture.h"

#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/projects/InstallAdminWindows.h"
#include "tools/kova/projects/TfrmAreaTypes.h"
#include "tools/kova/projects/TfrmNewArType.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace kova::data;
using namespace kova::projects;

namespace {

// Works the type list window in its roles as area type manager, event type manager and area type
// picker, and checks the outcome in the tables and caches. A WhenModal action is registered before
// the com_ call that opens the window; where the window opens an editor in turn, a second action
// is registered inside the first, ahead of the click that needs it. Click insists that the button
// is present and enabled, so a disabled button is reported and not silently ignored. Changes made
// in the window are stored at once, which is why the tests leave it with btnCancel and still
// expect them.
void Click(QWidget* window, const char* name)
{
    auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    button->click();
}

// Makes the first row with this text in column 0 the current one. When there is none, it records a
// failure and leaves the selection as it was.
void SelectRow(QTreeWidget* list, const QString& caption)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (list->topLevelItem(row)->text(0) == caption)
            return list->setCurrentItem(list->topLevelItem(row));
    ADD_FAILURE() << "no row " << caption.toStdString();
}

}  // namespace

// Gives the tests a project to hang areas and events on, with the administration windows installed
// on com_.
class TfrmAreaTypesTest : public KovaSessionTest {
protected:
    void SetUp() override
    {
        KovaSessionTest::SetUp();
        InstallAdminWindows(*com_);
        TKovaProjects projects(dm());
        project_ = projects.InsertProject(QStringLiteral("Alfa"), 1, {}, {});
    }

    // Returns the single number a query yields, so it also serves to read one column of one row,
    // such as an area's ArTypeID.
    int Count(const QString& sql, const std::vector<int>& values = {}) { return kovatest::Scalar(dm(), sql, values); }

    int project_ = -1;
};

TEST_F(TfrmAreaTypesTest, ADeletedTypeLeavesItsAreasOrEventsWithoutOne)
{
    TKovaTypeCaches& types = com_->Caches().Types;
    const int support = types.InsertAreaType(QStringLiteral("Támogatás"), QStringLiteral("ügyfélszolgálat"), -1);
    types.InsertAreaType(QStringLiteral("Fejlesztés"), {}, -1);
    const int call = types.InsertReportType(QStringLiteral("Hívás"), {}, -1, -1, 0);
    TKovaProjects projects(dm());
    // The area carries the type that will be deleted, and the event below carries the event type,
    // so both references can be followed afterwards.
    const int area = projects.InsertArea(project_, QStringLiteral("Vonal"), {}, NoDate(), support, 1);
    const int report =
        TKovaReports(dm(), com_->Caches()).InsertReport(project_, area, 0, QStringLiteral("Hiba"), call, -1, 0, -1, 1, -1, -1);

    boxes_->Answer(mrYes);
    WhenModal<TfrmAreaTypes>([](TfrmAreaTypes* window) {
        EXPECT_EQ(window->windowTitle(), "Területtípusok");
        auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LV"));
        EXPECT_EQ(list->topLevelItem(0)->text(0), "Fejlesztés");  // by name, the first selected
        // The window opens with "Fejlesztés" selected, so without this step the delete would hit
        // the wrong type.
        SelectRow(list, QStringLiteral("Támogatás"));
        EXPECT_EQ(window->findChild<QPlainTextEdit*>(QStringLiteral("meNotes"))->toPlainText(), "ügyfélszolgálat");
        Click(window, "btnDelete");
        EXPECT_EQ(list->topLevelItemCount(), 1);
        Click(window, "btnCancel");
    });
    // The window was left with Cancel, yet the call answers true and the deletion stands.
    EXPECT_TRUE(com_->ManageAreaTypes());
    // The area itself must survive with its type set to -1; only the type's own row goes.
    EXPECT_EQ(Count(QStringLiteral("select ArTypeID from kova.AREAS where ID = ?"), {area}), -1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from kova.ARTYPE where ID = ?"), {support}), 0);
    EXPECT_EQ(boxes_->Boxes().back().Text, "Biztosan törölni kívánja a kiválasztott elemet?");

    boxes_->Answer(mrYes);
    WhenModal<TfrmAreaTypes>([](TfrmAreaTypes* window) {
        EXPECT_EQ(window->windowTitle(), "Eseménytípusok");
        // "Hívás" is the one event type here, and the window selects its first row by itself, so
        // no row needs choosing.
        Click(window, "btnDelete");
        Click(window, "btnCancel");
    });
    EXPECT_TRUE(com_->ManageReportTypes());
    EXPECT_EQ(Count(QStringLiteral("select RepTypID from kova.REPORTS where ID = ?"), {report}), -1);
    // An event left without a type still needs a picture, so -1 must give the default icon.
    EXPECT_EQ(com_->Caches().Types.GetReportTypeImageIndex(-1), TKovaImages::DefaultEventIcon);
}

TEST_F(TfrmAreaTypesTest, ARenamedEventTypeKeepsItsInactiveFormAndTheStoredWorkTimeMode)
{
    TKovaForms forms(dm(), com_->Caches());
    const int form = forms.InsertForm(QStringLiteral("Hibajegy"), {});
    const int type = com_->Caches().Types.InsertReportType(QStringLiteral("Hívás"), {}, -1, form, 0);
    com_->Caches().Types.ReportTypes();  // cached with mode 0
    // Changed after the list was cached, as another workstation would.
    Exec(QStringLiteral("update kova.RPTYPES set WType = 2 where ID = ?"), {type});
    // Deleting the form makes it inactive but keeps its name available to the editor. The reset
    // that follows drops the cached active forms, so the dialog cannot find it among them.
    forms.DeleteForm(form);
    com_->Caches().ActiveForms.Reset();

    WhenModal<TfrmAreaTypes>([](TfrmAreaTypes* window) {
        // Registered while the list window is open, because the Modify click below blocks until
        // this inner dialog closes.
        WhenModal<TfrmNewRpType>([](TfrmNewRpType* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Eseménytípus módosítása");
            auto* formBox = dialog->findChild<QComboBox*>(QStringLiteral("cbForm"));
            // The form is no longer active, yet the box must still offer it, marked as such.
            // Otherwise saving a new name would lose the link to the form.
            EXPECT_EQ(formBox->currentText(), "Hibajegy (inaktív)");
            // 2 is the stored mode. The list cached before the update holds 0, so this shows that
            // the editor read the row again.
            EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cbWorkTime"))->currentIndex(), 2);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("edName"));
            // An empty name must disable OK; the new name then enables it, which Click asserts.
            name->clear();
            EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled());
            name->setText(QStringLiteral("Telefonhívás"));
            Click(dialog, "btnOk");
        });
        Click(window, "btnModify");
        EXPECT_EQ(window->findChild<QTreeWidget*>(QStringLiteral("LV"))->topLevelItem(0)->text(0), "Telefonhívás");
        Click(window, "btnCancel");
    });
    com_->ManageReportTypes();
    const TReportTypeRecord stored = com_->Caches().Types.GetReportType(type);
    EXPECT_EQ(stored.Name, "Telefonhívás");
    EXPECT_EQ(stored.FormID, form);
    // An editor filled from the cached list would have written 0 back over the other change.
    EXPECT_EQ(stored.WType, 2);
}

TEST_F(TfrmAreaTypesTest, ThePickerAnswersTheSelectedAreaTypeAndANewTypeIsStored)
{
    TKovaTypeCaches& types = com_->Caches().Types;
    types.InsertAreaType(QStringLiteral("Fejlesztés"), {}, -1);
    // Sorts after "Fejlesztés", so finding it selected in the picker proves the preset and not the
    // default first row.
    const int support = types.InsertAreaType(QStringLiteral("Támogatás"), {}, -1);
    WhenModal<TfrmAreaTypes>([](TfrmAreaTypes* window) {
        // As a picker the window hides the button for new types; the manager opened further down
        // uses it.
        EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("btnNew"))->isVisible());
        auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LV"));
        EXPECT_EQ(list->currentItem()->text(0), "Támogatás");  // preset
        Click(window, "btnOk");
    });
    // Works both ways: the ID passed in selects the row, and the answer comes back in the same
    // variable.
    int typeId = support;
    ASSERT_TRUE(com_->SelectAreaType(typeId));
    EXPECT_EQ(typeId, support);

    WhenModal<TfrmAreaTypes>([](TfrmAreaTypes* window) {
        WhenModal<TfrmNewArType>([](TfrmNewArType* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Új területtípus");
            dialog->findChild<QLineEdit*>(QStringLiteral("edName"))->setText(QStringLiteral("Oktatás"));
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("memo"))->setPlainText(QStringLiteral("tanfolyamok"));
            Click(dialog, "btnOk");
        });
        Click(window, "btnNew");
        auto* list = window->findChild<QTreeWidget*>(QStringLiteral("LV"));
        // The list is refreshed after the editor closes, and the new type becomes the current row.
        EXPECT_EQ(list->currentItem()->text(0), "Oktatás");
        Click(window, "btnCancel");
    });
    com_->ManageAreaTypes();
    // Two types were inserted before, so the one made in the dialog gets ID 3.
    EXPECT_EQ(com_->Caches().Types.GetAreaTypeName(3), "Oktatás");
}
