// Templates through the editor and the template list: a save and an apply
// give back what was saved, the list in name order with a project gone,
// and the menus refilled by "&Pardon" only.
#include "tests/tools/kova/editor/EditorFixture.h"

#include "tests/kit/TestRecords.h"
#include "tools/kova/common/KovaIniFile.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/editor/TfrmNewReport.h"
#include "tools/kova/templates/TfrmReportTemp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

using kova::editor::TfrmNewReport;
using kova::templates::TfrmReportTemp;

class KovaTemplatesTest : public KovaEditorTest {
protected:
    TfrmReportTemp* ShowList()
    {
        com_->ShowTemplates();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* list = qobject_cast<TfrmReportTemp*>(window); list != nullptr && list->isVisible())
                return list;
        ADD_FAILURE() << "no template list";
        return nullptr;
    }
    static QStringList Column(const TfrmReportTemp* list, int column)
    {
        const auto* lv = list->findChild<QTreeWidget*>(QStringLiteral("LV"));
        QStringList texts;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            texts << lv->topLevelItem(i)->text(column);
        return texts;
    }
    static void Select(TfrmReportTemp* list, const QString& name)
    {
        auto* lv = list->findChild<QTreeWidget*>(QStringLiteral("LV"));
        lv->setCurrentItem(lv->findItems(name, Qt::MatchExactly).value(0));
    }
};

TEST_F(KovaTemplatesTest, ASavedTemplateAppliedGivesBackItsValues)
{
    TfrmNewReport* editor = OpenNew(project_, workshop_);
    FillNew(editor, QStringLiteral("Havi karbantartás"), 3);
    editor->SetPriority(2);
    editor->SetDueDate(QDateTime(QDate(2027, 1, 15), QTime()));
    editor->findChild<QTextEdit*>(QStringLiteral("Rich"))->setPlainText(QStringLiteral("Első lépés\nMásodik lépés"));
    QMenu menu;
    com_->FillTemplateMenu(&menu);
    Trigger(editor, "aSaveAsTemplate");
    // The menus hear of it at once.
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().first()->text(), "Havi karbantartás");

    TfrmNewReport* applied =
        NewestEditor([&] { com_->Windows.ShowTemplateEditor(QStringLiteral("Havi karbantartás"), -1); });
    EXPECT_EQ(applied->findChild<QComboBox*>(QStringLiteral("edSubject"))->currentText(), "Havi karbantartás");
    EXPECT_EQ(applied->ProjectID(), project_);
    EXPECT_EQ(applied->AreaID(), workshop_);
    EXPECT_EQ(kova::common::ComboSelectedID(applied->findChild<QComboBox*>(QStringLiteral("cbAssign"))), 3);
    EXPECT_EQ(applied->ReportTypeID(), type_);
    EXPECT_EQ(applied->findChild<QComboBox*>(QStringLiteral("cbPriority"))->currentIndex(), 2);
    EXPECT_EQ(applied->findChild<QLineEdit*>(QStringLiteral("edDueDate"))->text(), "2027.01.15");
    EXPECT_EQ(applied->findChild<QTextEdit*>(QStringLiteral("Rich"))->toPlainText(), "Első lépés\nMásodik lépés");
    const QStringList expected{"Nem indul", "Első sor\nMásodik sor", "12", "2,5", "2026.12.24", "08:30", "Nagy"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(FieldText(applied, fields_[i]), expected[i]) << "field " << i;
    // Saved again under the same name: one section, the new values.
    applied->SetPriority(0);
    Trigger(applied, "aSaveAsTemplate");
    const kova::common::TKovaIniFile file(kova::common::TKovaCom::GetTemplateFileName());
    EXPECT_EQ(file.SectionNames(), QStringList{"Havi karbantartás"});
    EXPECT_EQ(file.ReadInteger(QStringLiteral("Havi karbantartás"), QStringLiteral("Priority"), -1), 0);
    EXPECT_EQ(file.ReadString(QStringLiteral("Havi karbantartás"), QStringLiteral("Notes"), QString()),
              "Első lépés|Második lépés");
}

// The main window's "Új esemény sablon alapján" items: a click opens a new
// editor with the template applied.
TEST_F(KovaTemplatesTest, ATemplateMenuItemOpensANewEditorWithTheTemplate)
{
    TfrmNewReport* editor = OpenNew(project_, workshop_);
    FillNew(editor, QStringLiteral("Heti ellenőrzés"), 3);
    Trigger(editor, "aSaveAsTemplate");
    delete editor;
    QMenu menu;
    com_->FillTemplateMenu(&menu);
    ASSERT_EQ(menu.actions().size(), 1);

    TfrmNewReport* opened = NewestEditor([&] { menu.actions().first()->trigger(); });
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->ReportID(), -1);
    EXPECT_EQ(opened->findChild<QComboBox*>(QStringLiteral("edSubject"))->currentText(), "Heti ellenőrzés");
    EXPECT_EQ(opened->AreaID(), workshop_);
    EXPECT_EQ(opened->ReportTypeID(), type_);
}

TEST_F(KovaTemplatesTest, AMissingTemplateIsNamed)
{
    TfrmNewReport* editor = OpenNew(-1, -1);
    try {
        editor->ApplyTemplate(QStringLiteral("Nincs ilyen"));
        ADD_FAILURE() << "applied";
    } catch (const kova::data::EKovaException& error) {
        EXPECT_EQ(error.Message(), "Nem található sablon (Nincs ilyen)");
    }
}

TEST_F(KovaTemplatesTest, TheListIsInNameOrderAndATemplateOfAProjectGoneStaysReachable)
{
    WriteProgramFile(QStringLiteral("kovaTemp.ini"),
                     QStringLiteral("[zárás]\r\nProjectID=%1\r\nAreaID=%2\r\nReportTypeID=%3\r\n\r\n"
                                    "[Árajánlat]\r\nProjectID=9999\r\nAreaID=9998\r\n\r\n"
                                    "[bejelentés]\r\nProjectID=-1\r\n\r\n")
                         .arg(project_)
                         .arg(workshop_)
                         .arg(type_));
    TfrmReportTemp* list = ShowList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Column(list, 0), (QStringList{"Árajánlat", "bejelentés", "zárás"}));
    EXPECT_EQ(Column(list, 1), (QStringList{"", "", "Iroda"}));
    EXPECT_EQ(Column(list, 2), (QStringList{"", "", "Műhely"}));
    EXPECT_EQ(Column(list, 3), (QStringList{"", "", "Hiba"}));

    // The one naming a project gone can still be deleted.
    Select(list, QStringLiteral("Árajánlat"));
    list->findChild<QAction*>(QStringLiteral("aDelete"))->trigger();
    EXPECT_EQ(com_->ReadTemplateNames(), (QStringList{"zárás", "bejelentés"}));
    delete list;
}

TEST_F(KovaTemplatesTest, PardonRefillsTheMenusTheCloseBoxNot)
{
    WriteProgramFile(QStringLiteral("kovaTemp.ini"), QStringLiteral("[Egy]\r\n\r\n[Kettő]\r\n\r\n[Három]\r\n\r\n"));
    QMenu menu;
    com_->FillTemplateMenu(&menu);
    ASSERT_EQ(menu.actions().size(), 3);

    TfrmReportTemp* list = ShowList();
    Select(list, QStringLiteral("Egy"));
    list->findChild<QAction*>(QStringLiteral("aDelete"))->trigger();
    list->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(menu.actions().size(), 3) << "the close box";

    list = ShowList();
    EXPECT_EQ(Column(list, 0), (QStringList{"Három", "Kettő"}));
    Select(list, QStringLiteral("Kettő"));
    list->findChild<QAction*>(QStringLiteral("aDelete"))->trigger();
    list->findChild<QPushButton*>(QStringLiteral("btnPardon"))->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().first()->text(), "Három");
}

TEST_F(KovaTemplatesTest, AnEmptyFileListsNothingAndOffersNeitherModifyNorDelete)
{
    TfrmReportTemp* list = ShowList();
    EXPECT_TRUE(Column(list, 0).isEmpty());
    EXPECT_FALSE(list->findChild<QAction*>(QStringLiteral("aModify"))->isEnabled());
    EXPECT_FALSE(list->findChild<QAction*>(QStringLiteral("aDelete"))->isEnabled());
    delete list;
}

TEST_F(KovaTemplatesTest, AFileAnotherHoldsIsNamedAndKeepsWhatItHad)
{
    const QString fileName = kova::common::TKovaCom::GetTemplateFileName();
    WriteProgramFile(QStringLiteral("kovaTemp.ini"), QStringLiteral("[Megvan]\r\nPriority=2\r\n\r\n"));
    QLockFile held(fileName + QStringLiteral(".lock"));
    ASSERT_TRUE(held.lock());
    TfrmNewReport* editor = OpenNew(project_, workshop_);
    FillNew(editor, QStringLiteral("Új sablon"), 2);
    Trigger(editor, "aSaveAsTemplate");
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text,
              QStringLiteral("A sablonok állománya (%1) foglalt, a változás nem menthető").arg(fileName));
    EXPECT_EQ(com_->ReadTemplateNames(), QStringList{"Megvan"});
}
