// "Terület felvétele" through the service object: which live projects get
// the area with the box set and cleared, the type "(Nincs)" stored as none,
// and the count the run tells.
#include "tests/tools/kova/dialogs/KovaSessionFixture.h"

#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/projects/InstallAdminWindows.h"
#include "tools/kova/projects/TfrmAllArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kova::data;
using namespace kova::projects;

// Runs the dialog that adds one area to many projects and counts what each project received. SetUp
// builds three projects: one already holding an area of the name used, one without areas, and one
// deleted. The test goes through its cases on the same data, removing the areas of the previous
// case before each run. expectedType_ carries the current case's type into AreasNamed, so it must
// be set before counting.
class TfrmAllAreaTest : public KovaSessionTest {
protected:
    void SetUp() override
    {
        KovaSessionTest::SetUp();
        InstallAdminWindows(*com_);
        TKovaProjects projects(dm());
        holding_ = projects.InsertProject(QStringLiteral("Alfa"), 1, {}, {});
        // This area has no type and contact 1. The clean-up between cases therefore spares it, and
        // AreasNamed, which asks for contact 3, does not count it.
        projects.InsertArea(holding_, QStringLiteral("Karbantartás"), {}, NoDate(), -1, 1);
        plain_ = projects.InsertProject(QStringLiteral("Béta"), 1, {}, {});
        // Created and deleted at once, to have a project that must not receive an area.
        const int deleted = projects.InsertProject(QStringLiteral("Gamma"), 1, {}, {});
        projects.DeleteProject(deleted);
        type_ = com_->Caches().Types.InsertAreaType(QStringLiteral("Karbantartás"), {}, -1);
        com_->Caches().Types.ResetAreaTypes();
    }

    // Counts the areas the dialog made in one project: contact 3, the given name and the type the
    // case expects.
    int AreasNamed(int projectId)
    {
        return kovatest::Scalar(dm(),
                                QStringLiteral("select count(*) from kova.AREAS where PrId = ? and ArTypeID = ?"
                                               " and Contact = 3 and Name = 'Karbantartás'"),
                                {projectId, expectedType_});
    }

    int holding_ = -1;
    int plain_ = -1;
    int type_ = -1;
    // The type ID the current case should store, -1 when "(Nincs)" is left.
    int expectedType_ = -1;
};

TEST_F(TfrmAllAreaTest, LiveProjectsGetTheAreaAndTheBoxSkipsThoseHoldingTheName)
{
    struct Case {
        bool skipNamed;
        bool typed;  // the type chosen, else "(Nincs)" left
        int holdingGets;
        int plainGets;
    } cases[] = {
        {true, true, 0, 1},
        {false, false, 1, 1},
    };
    // With the box set, Alfa is skipped and Béta gets one, so the message says 1. With it cleared,
    // both get one and it says 2, and Alfa then has two areas of the same name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skipNamed);
        Exec(QStringLiteral("delete from kova.AREAS where ArTypeID <> -1 or Contact = 3"));
        expectedType_ = c.typed ? type_ : -1;
        WhenModal<TfrmAllArea>([&c](TfrmAllArea* dialog) {
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                if (label->text().contains(u'&')) {
                    EXPECT_NE(label->buddy(), nullptr) << "an access key shown as \"&\": " << qPrintable(label->text());
                }
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("cbType"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("edName"));
            auto* process = dialog->findChild<QPushButton*>(QStringLiteral("btnProcess"));
            EXPECT_EQ(types->currentText(), "(Nincs)");
            EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("chkSkipNamed"))->isChecked());
            if (c.typed) {
                // Entry 0 is "(Nincs)", so 1 is the single type from SetUp. activated is emitted
                // by hand because setCurrentIndex does not send it, and it is what fills in the
                // name.
                types->setCurrentIndex(1);
                emit types->activated(1);
                EXPECT_EQ(name->text(), "Karbantartás");
            } else {
                // Without a type nothing supplies a name, so it has to be typed.
                name->setText(QStringLiteral("Karbantartás"));
            }
            dialog->findChild<QCheckBox*>(QStringLiteral("chkSkipNamed"))->setChecked(c.skipNamed);
            EXPECT_FALSE(process->isEnabled());  // no contact yet
            auto* contact = dialog->findChild<QComboBox*>(QStringLiteral("cbContact"));
            contact->setCurrentIndex(contact->findText(QStringLiteral("user3")));
            process->click();
        });
        com_->ShowAllArea();
        EXPECT_EQ(AreasNamed(holding_), c.holdingGets);
        EXPECT_EQ(AreasNamed(plain_), c.plainGets);
        EXPECT_EQ(kovatest::Scalar(dm(), QStringLiteral("select count(*) from kova.AREAS a, kova.PROJECTS p "
                                                        "where a.PrId = p.ID and p.Status = 3")),
                  0);
        // Calling back on an empty list is undefined, hence the assertion. The boxes add up over
        // the cases, so the last one belongs to this run.
        ASSERT_FALSE(boxes_->Boxes().empty());
        EXPECT_EQ(boxes_->Boxes().back().Text,
                  QStringLiteral("%1 terület jött létre.").arg(c.holdingGets + c.plainGets));
    }
}
