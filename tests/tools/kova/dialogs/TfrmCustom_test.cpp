// "Egyéni nézet": what each view fixes, the status popup, the partner's
// name, and a definition through the dialog and back.
#include "tests/tools/kova/dialogs/KovaSessionFixture.h"

#include "base/core/CodePage.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"
#include "tools/kova/common/KovaCustomView.h"
#include "tools/kova/dialogs/TfrmCustom.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <cstring>

using namespace kova::common;
using kova::dialogs::TfrmCustom;

namespace {

// Finds a child by type and object name together. It uses EXPECT_NE because the fatal ASSERT_
// macros work only in functions that return void; the name in the message tells which widget is
// missing.
template <class T>
T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void SelectView(TfrmCustom& dialog, int code)
{
    auto* view = Child<QComboBox>(dialog, "cbView");
    // View codes are not row numbers, so the row is looked up by the code stored with it.
    view->setCurrentIndex(view->findData(code));
    ASSERT_EQ(view->currentData().toInt(), code);
}

// A definition that must survive the dialog unchanged, so its values have to agree with each
// other. View 9 leaves the responsible, the owner and the statuses as stored, which a view such as
// 13, 12 or 15 would not. The three user IDs differ, so that swapped fields show. The dates cover
// a kind with a number of days, one with a period and one with neither.
TCustomViewDef FullDefinition()
{
    TCustomViewDef def;
    def.Name = QStringLiteral("Sürgős hibák");
    def.ViewCode = 9;
    def.PartnerCode = QStringLiteral("P00042");
    def.AssignID = 2;
    def.OwnerID = 3;
    def.ModifierID = 4;
    def.Priority = 2;
    def.Marker = 5;
    def.ReportTypeID = -1;
    def.StatusSet = CustomStatusActive | CustomStatusResolved;
    def.Created = {CustomDateLastDays, 14, 0, 0};
    def.Modified = {CustomDatePeriod, 0, DateToDayNumber(QDate(2026, 3, 1)), DateToDayNumber(QDate(2026, 3, 31))};
    def.DueDate = {CustomDateThisWeek, 0, 0, 0};
    return def;
}

}  // namespace

class TfrmCustomTest : public KovaSessionTest {
protected:
    // Writes a partner straight into the year's table. The text fields are filled with spaces and
    // the Windows-1250 bytes laid over them with no closing zero. The copies take their length
    // from the text, so code and name must fit their fields, counted in bytes.
    void AddPartner(const QString& code, const QString& name)
    {
        auto record = Zero<schema::UGYFEL_Record>();
        std::memset(record.kod, ' ', sizeof record.kod);
        std::memset(record.nev, ' ', sizeof record.nev);
        const QByteArray codeBytes = ToCp1250(code);
        const QByteArray nameBytes = ToCp1250(name);
        std::memcpy(record.kod, codeBytes.constData(), size_t(codeBytes.size()));
        std::memcpy(record.nev, nameBytes.constData(), size_t(nameBytes.size()));
        TTopFile file(installation_.CompanyDir(), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        InsertRecord(&file, record);
    }

    std::array<QCheckBox*, 6> StatusBoxes(TfrmCustom& dialog)
    {
        return {Child<QCheckBox>(dialog, "chkActive"),      Child<QCheckBox>(dialog, "chkDeleted"),
                Child<QCheckBox>(dialog, "chkClosed"),      Child<QCheckBox>(dialog, "chkResolved"),
                Child<QCheckBox>(dialog, "chkReactivated"), Child<QCheckBox>(dialog, "chkReopened")};
    }
};

// View 15 overrides the stored statuses: Active and Closed go in, Deleted alone comes out.
// Changing to view 0 frees every box but chkDeleted and leaves all six empty, so neither the
// forced tick nor the stored statuses come back.
TEST_F(TfrmCustomTest, TheDeletedViewTicksOnlyDeletedAndLocksTheBoxesUntilAnotherViewIsChosen)
{
    TCustomViewDef stored;
    stored.Name = QStringLiteral("Kuka");
    stored.ViewCode = 15;
    stored.StatusSet = CustomStatusActive | CustomStatusClosed;  // as an older dialog may have left it
    TfrmCustom dialog(*com_, nullptr);
    dialog.LoadDefinition(stored);
    for (QCheckBox* box : StatusBoxes(dialog)) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(box->isChecked(), box->objectName() == "chkDeleted");
    }
    EXPECT_EQ(dialog.Definition().StatusSet, CustomStatusDeleted);

    SelectView(dialog, 0);
    for (QCheckBox* box : StatusBoxes(dialog)) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->isEnabled(), box->objectName() != "chkDeleted");
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_EQ(dialog.Definition().StatusSet, 0);
}

// The session belongs to user 1, and the stored IDs 3 and 4 are chosen to differ from it. View 12,
// for example, gives back responsible 3 as stored but owner 1, while view 13 gives responsible 1
// and owner 4.
TEST_F(TfrmCustomTest, ViewsOfTheUsersOwnEventsFixTheResponsibleOrTheOwner)
{
    struct Case {
        int code;
        bool fixesAssign;
        bool fixesOwner;
    } cases[] = {
        {13, true, false}, {16, true, false}, {12, false, true}, {0, false, false}, {14, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TCustomViewDef stored;
        stored.Name = QStringLiteral("Nézet");
        stored.ViewCode = c.code;
        stored.AssignID = 3;
        stored.OwnerID = 4;
        TfrmCustom dialog(*com_, nullptr);
        dialog.LoadDefinition(stored);
        EXPECT_EQ(Child<QComboBox>(dialog, "cbAssign")->isEnabled(), !c.fixesAssign);
        EXPECT_EQ(Child<QComboBox>(dialog, "cbOwner")->isEnabled(), !c.fixesOwner);
        const TCustomViewDef read = dialog.Definition();
        EXPECT_EQ(read.AssignID, c.fixesAssign ? 1 : 3);
        EXPECT_EQ(read.OwnerID, c.fixesOwner ? 1 : 4);
    }
    // Codes 17 and 18 are no choice of the list, yet a stored one still fixes
    // the responsible.
    for (int code : {17, 18}) {
        SCOPED_TRACE(code);
        TfrmCustom dialog(*com_, nullptr);
        auto* view = Child<QComboBox>(dialog, "cbView");
        view->addItem(QStringLiteral("más"), code);
        // Making the added entry current is what brings the code into force, with no
        // LoadDefinition. The responsible then reads as 1, the session's user.
        view->setCurrentIndex(view->count() - 1);
        EXPECT_FALSE(Child<QComboBox>(dialog, "cbAssign")->isEnabled());
        EXPECT_EQ(dialog.Definition().AssignID, 1);
    }
}

TEST_F(TfrmCustomTest, TheStatusPopupSetsItsSets)
{
    struct Case {
        const char* item;
        int set;
    } cases[] = {
        {"miActive", CustomStatusActive | CustomStatusReactivated | CustomStatusReopened},
        {"miResolved", CustomStatusResolved},
        {"miClosed", CustomStatusClosed},
        {"miClear", 0},
    };
    TfrmCustom dialog(*com_, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Ticked before every item, so that a menu item which only added its statuses would fail:
        // miActive must give its three without Closed. One dialog serves all the cases, so each
        // item must also clear what the one before it set.
        Child<QCheckBox>(dialog, "chkClosed")->setChecked(true);
        Child<QAction>(*dialog.StatusMenu(), c.item)->trigger();
        EXPECT_EQ(dialog.Definition().StatusSet, c.set);
    }
    // 49 is 1 + 16 + 32. The cases above compare by name and would still pass if a flag got
    // another value; this line fixes the number.
    EXPECT_EQ(CustomStatusActive | CustomStatusReactivated | CustomStatusReopened, 49);
}

// Spaces around the code are dropped both for finding the name and for storing. An unknown code
// keeps its text and gets a substitute for the name, while an empty one shows no name at all.
TEST_F(TfrmCustomTest, APartnerCodeShowsItsNameAndAnUnknownOneIsKeptAsTyped)
{
    AddPartner(QStringLiteral("P001"), QStringLiteral("Kovács és Társa Kft."));
    struct Case {
        QString typed;
        QString name;
        QString stored;
    } cases[] = {
        {QStringLiteral("  P001 "), QStringLiteral("Kovács és Társa Kft."), QStringLiteral("P001")},
        {QStringLiteral("X999"), QStringLiteral("(Ismeretlen ügyfél)"), QStringLiteral("X999")},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TfrmCustom dialog(*com_, nullptr);
        auto* partner = Child<QLineEdit>(dialog, "edPartner");
        partner->setText(c.typed);
        // setText does not emit editingFinished, so the test does it in place of the user leaving
        // the field.
        emit partner->editingFinished();
        EXPECT_EQ(Child<QLabel>(dialog, "lbPartnerName")->text(), c.name);
        EXPECT_EQ(dialog.Definition().PartnerCode, c.stored);
    }
    TfrmCustom dialog(*com_, nullptr);
    auto* partner = Child<QLineEdit>(dialog, "edPartner");
    // The field keeps the first six characters. The seven of "  P001 " above are cut as well, but
    // lose only the closing space.
    partner->setText(QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(partner->text(), "ABCDEF");
}

TEST_F(TfrmCustomTest, ANameKeepsOnlyWhatTheRecordCanStoreAndOkWantsOne)
{
    TfrmCustom dialog(*com_, nullptr);
    auto* name = Child<QLineEdit>(dialog, "edName");
    auto* ok = Child<QPushButton>(dialog, "btnOk");
    EXPECT_FALSE(ok->isEnabled());
    name->setFocus();
    name->insert(QStringLiteral("Ügyfél őrzése"));
    EXPECT_TRUE(ok->isEnabled());
    // Unlike "ő", which Windows-1250 has, this character cannot be stored. The insertion is
    // dropped and the text before it stays whole.
    name->insert(QStringLiteral("中"));  // no Windows-1250 byte: refused
    EXPECT_EQ(name->text(), "Ügyfél őrzése");
    // Fifty characters go in and the definition holds forty, so a longer name is cut, not refused.
    name->setText(QString(50, u'x'));
    EXPECT_EQ(dialog.Definition().Name, QString(40, u'x'));
}

TEST_F(TfrmCustomTest, ADateKindShowsItsEdits)
{
    TfrmCustom dialog(*com_, nullptr);
    // A child of a hidden window is never visible, so without this every isVisible below would be
    // false.
    dialog.show();
    auto* kind = Child<QComboBox>(dialog, "cbDue");
    auto* days = Child<QLineEdit>(dialog, "edDueDays");
    auto* from = Child<QLineEdit>(dialog, "edDueFrom");
    auto* to = Child<QLineEdit>(dialog, "edDueTo");
    struct Case {
        int kind;
        bool days;
        bool period;
    } cases[] = {{0, false, false}, {1, false, false}, {4, true, false}, {5, true, false}, {6, false, true}};
    // Kinds 4 and 5 take a number of days, kind 6 a first and a last day, 0 and 1 nothing. Kind 6
    // comes last on purpose for what follows: the dialog is left on the period, whose first day is
    // then read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        kind->setCurrentIndex(c.kind);
        EXPECT_EQ(days->isVisible(), c.days);
        EXPECT_EQ(from->isVisible(), c.period);
        EXPECT_EQ(to->isVisible(), c.period);
    }
    // Every date edit starts at today; the empty mask gives no date.
    EXPECT_EQ(dialog.Definition().DueDate.From, DateToDayNumber(QDate::currentDate()));
    from->setText(QStringLiteral("0000.00.00"));
    EXPECT_EQ(dialog.Definition().DueDate.From, 0);
}

// Nothing is touched between loading and reading, so a difference can come only from how the
// dialog fills its widgets or reads them back.
TEST_F(TfrmCustomTest, ADefinitionComesBackFromTheDialogAsItWentIn)
{
    const TCustomViewDef def = FullDefinition();
    TfrmCustom dialog(*com_, nullptr);
    dialog.LoadDefinition(def);
    EXPECT_EQ(dialog.Definition(), def);
}

TEST_F(TfrmCustomTest, TheServiceObjectRunsTheDialogForANewAndAnExistingView)
{
    TCustomViewDef def;
    WhenModal<TfrmCustom>([](TfrmCustom* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Egyéni nézet");
        dialog->findChild<QLineEdit*>(QStringLiteral("edName"))->setText(QStringLiteral("Saját"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    // Only the name was typed, so the rest shows what a new view starts with: view 0, and -1 where
    // no responsible or priority is chosen.
    ASSERT_TRUE(com_->NewCustomView(def));
    EXPECT_EQ(def.Name, "Saját");
    EXPECT_EQ(def.ViewCode, 0);
    EXPECT_EQ(def.AssignID, -1);
    EXPECT_EQ(def.Priority, -1);

    def = FullDefinition();
    WhenModal<TfrmCustom>([](TfrmCustom* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("edName"))->text(), "Sürgős hibák");
        // Row 1 stands for priority 0, as the expected value below shows. The definition came in
        // with priority 2, so this is a real change, and the full comparison proves that no other
        // field moved with it.
        dialog->findChild<QComboBox*>(QStringLiteral("cbPriority"))->setCurrentIndex(1);
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    ASSERT_TRUE(com_->EditCustomView(def));
    TCustomViewDef expected = FullDefinition();
    expected.Priority = 0;
    EXPECT_EQ(def, expected);

    WhenModal<TfrmCustom>([](TfrmCustom* dialog) {
        // Picks another priority before btnCancel, so that the definition staying equal to the
        // expected one shows the choice was thrown away.
        dialog->findChild<QComboBox*>(QStringLiteral("cbPriority"))->setCurrentIndex(3);
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    EXPECT_FALSE(com_->EditCustomView(def));
    EXPECT_EQ(def, expected);
}
