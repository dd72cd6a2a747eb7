// The selection dialog over the project tree in its three modes, and the
// partner picker's letters and towns.
#include "tests/tools/kova/common/KovaEventFixture.h"
#include "tests/tools/kova/pickers/FakeTreeFrame.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"
#include "tools/kova/pickers/InstallPickerWindows.h"
#include "tools/kova/pickers/TfrmSelectPartner.h"
#include "tools/kova/pickers/TfrmSelectReport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <cstring>

using kova::pickers::TfrmSelectPartner;
using kova::pickers::TfrmSelectReport;

// Drives the modal pickers through com_, the service object, as calling code would. A test first
// hands WhenModal an action that works the widgets, then makes the blocking com_ call, which opens
// the dialog and returns its answer through reference parameters. The project tree is replaced by
// a fake frame whose Focus stands in for a click on a node. Partner rows are written straight to
// the partner file before the picker opens. The factory set in SetUp fills frame_ when a dialog
// asks for its tree, and the action steers the dialog through it.
class KovaPickersTest : public KovaEventTest {
protected:
    // The base SetUp comes first because com_ is used right after it. The factory is assigned
    // after InstallPickerWindows so that it is the one in force when a dialog asks for its tree.
    void SetUp() override
    {
        KovaEventTest::SetUp();
        kova::pickers::InstallPickerWindows(*com_);
        com_->Windows.NewTreeFrame = [this](QWidget* parent) {
            frame_ = new TFakeTreeFrame(parent);
            return frame_;
        };
    }

    // The field is blanked to its full width first, so short text ends in spaces and not in a zero
    // byte. The length is clipped to N after conversion to code page 1250, where an accented
    // letter such as É takes one byte, not the two of UTF-8.
    template <size_t N>
    static void SetText(char (&field)[N], const QString& text)
    {
        std::memset(field, ' ', N);
        const QByteArray bytes = ToCp1250(text);
        std::memcpy(field, bytes.constData(), std::min(N, size_t(bytes.size())));
    }
    void AddPartner(const QString& code, const QString& name, const QString& town)
    {
        auto record = Zero<schema::UGYFEL_Record>();
        SetText(record.kod, code);
        SetText(record.nev, name);
        SetText(record.varos, town);
        TTopFile file(installation_.CompanyDir(), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        InsertRecord(&file, record);
    }
    // Reads the rows in display order, so comparing with a one-item list proves both that the row
    // is there and that the filter let no other through.
    static QStringList Column(const TfrmSelectPartner* picker, int column)
    {
        const auto* tree = picker->findChild<QTreeWidget*>(QStringLiteral("tvPartners"));
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(column);
        return texts;
    }

    // Null until a dialog first asks for its tree. The tests read it but do not delete it.
    TFakeTreeFrame* frame_ = nullptr;
};

TEST_F(KovaPickersTest, EachModeTakesItsNodesAndAnEventNamesItsProjectAndArea)
{
    struct Case {
        const char* what;
        std::function<bool(int&, QString&)> select;
        int projectNode;  // OK on a project node
        int areaNode;
        int expectedId;
        const char* expectedName;
        const char* prompt;
    } cases[] = {
        {"project", [&](int& id, QString& name) { return com_->SelectProject(id, name); }, true, true, project_,
         "Iroda", "Válassza ki a kívánt projektet!"},
        {"area", [&](int& id, QString& name) { return com_->SelectArea(id, name); }, false, true, area_, "Szerviz",
         "Válassza ki a kívánt területet!"},
        {"event", [&](int& id, QString& name) { return com_->SelectReport(id, name); }, false, false, report_,
         "Nyomtató", "Válassza ki a kívánt eseményt!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WhenModal<TfrmSelectReport>([&](TfrmSelectReport* dialog) {
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOk"));
            EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("lbPrompt"))->text().startsWith(c.prompt));
            frame_->Focus(project_, QStringLiteral("Iroda"));
            EXPECT_EQ(ok->isEnabled(), bool(c.projectNode));
            frame_->Focus(project_, QStringLiteral("Iroda"), area_, QStringLiteral("Szerviz"));
            EXPECT_EQ(ok->isEnabled(), bool(c.areaNode));
            // The event node is the last focus in all three cases, so each mode must pick its own
            // level from it: project_ with "Iroda", area_ with "Szerviz", report_ with "Nyomtató".
            frame_->Focus(project_, QStringLiteral("Iroda"), area_, QStringLiteral("Szerviz"), report_,
                          QStringLiteral("Nyomtató"));
            EXPECT_TRUE(ok->isEnabled());
            ok->click();
        });
        int id = -1;
        QString name;
        ASSERT_TRUE(c.select(id, name));
        EXPECT_EQ(id, c.expectedId);
        EXPECT_EQ(name, QString::fromUtf8(c.expectedName));
    }
    // One dialog for every mode, over the tree of view 0 of every project.
    EXPECT_EQ(frame_->SetupView, 0);
    EXPECT_EQ(frame_->SetupProject, -1);
    // One reload for each of the three selections, counted on a single frame. A frame built anew
    // for each mode would show a lower count.
    EXPECT_EQ(frame_->Reloads, 3);
}

TEST_F(KovaPickersTest, ACancelledSelectionReturnsNothing)
{
    WhenModal<TfrmSelectReport>([](TfrmSelectReport* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    int id = -1;
    QString name;
    EXPECT_FALSE(com_->SelectReport(id, name));
    // Cancel must leave the caller's variable as it was, here the -1 set before the call.
    EXPECT_EQ(id, -1);
}

TEST_F(KovaPickersTest, APartnerOfAPaddedTownIsListedUnderItAndTheLetterAndTownStay)
{
    AddPartner(QStringLiteral("P1"), QStringLiteral("Erdei Kft"), QStringLiteral(" Érd "));
    // Differs from P1's town in case and in the blanks around it, yet both must fall under one
    // town entry.
    AddPartner(QStringLiteral("P2"), QStringLiteral("Zala Bt"), QStringLiteral("ÉRD"));
    AddPartner(QStringLiteral("P3"), QStringLiteral("Zöld Kft"), QStringLiteral("Pécs"));
    AddPartner(QStringLiteral("P4"), QStringLiteral("Alfa Zrt"), QStringLiteral("Budapest"));
    WhenModal<TfrmSelectPartner>([&](TfrmSelectPartner* picker) {
        EXPECT_EQ(picker->windowTitle(), "Ügyfelek - A-B");
        EXPECT_EQ(Column(picker, 0), QStringList{"Alfa Zrt"});
        auto* towns = picker->findChild<QComboBox*>(QStringLiteral("cbTown"));
        const int erd = towns->findText(QStringLiteral("Érd"));
        // findText gives -1 for a missing town, and entry 0 is ruled out as well.
        ASSERT_GT(erd, 0);
        towns->setCurrentIndex(erd);
        picker->findChild<QPushButton*>(QStringLiteral("lbE"))->click();
        EXPECT_EQ(Column(picker, 0), QStringList{"Erdei Kft"});
        EXPECT_EQ(Column(picker, 2), QStringList{"Érd"});
        picker->findChild<QPushButton*>(QStringLiteral("lbZ"))->click();
        EXPECT_EQ(picker->windowTitle(), "Ügyfelek - Z-");
        // Zöld Kft also begins with Z but is in Pécs, so the town chosen earlier must still filter
        // after the letter changes.
        EXPECT_EQ(Column(picker, 0), QStringList{"Zala Bt"});
        // No row was clicked, so OK answers with the one row listed, P2.
        picker->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    QString code;
    QString name;
    ASSERT_TRUE(com_->SelectPartner(code, name));
    EXPECT_EQ(code, "P2");
    EXPECT_EQ(name, "Zala Bt");

    // A second call on the same com_ must open at Z and Érd, not at A-B where the first one
    // started.
    WhenModal<TfrmSelectPartner>([&](TfrmSelectPartner* picker) {
        EXPECT_EQ(picker->windowTitle(), "Ügyfelek - Z-");
        EXPECT_EQ(picker->findChild<QComboBox*>(QStringLiteral("cbTown"))->currentText(), "Érd");
        EXPECT_EQ(Column(picker, 0), QStringList{"Zala Bt"});
        picker->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    EXPECT_FALSE(com_->SelectPartner(code, name));
}
