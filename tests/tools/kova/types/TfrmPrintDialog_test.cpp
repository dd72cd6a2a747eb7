// "Nyomtatás" as the tree and the stored options reach it: the scopes a view
// and its focused node offer, and what OK answers.
#include "tests/kit/WhenModal.h"
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/common/KovaFrames.h"
#include "tools/kova/types/InstallTypeWindows.h"
#include "tools/kova/types/TfrmPrintDialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using kova::common::TKovaPrintOptions;
using kova::common::TKovaTreeNode;
using kova::types::TfrmPrintDialog;

namespace {

// Installs the type windows, so that the tests open the dialog through Com().Windows as its
// callers do.
class TfrmPrintDialogTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::types::InstallTypeWindows(Com());
    }
};

// The scopes enabled ("epgm": event, project, group, all; '-' off), the one
// checked and whether OK is on.
struct TScopeState {
    // Four characters in fixed places: "-pg-" has project and group on, event and all off.
    QString Enabled;
    // Empty when no scope is checked.
    QString Checked;
    bool Ok = false;
    bool operator==(const TScopeState&) const = default;
};

// GoogleTest finds this by the namespace of the type and uses it in failure messages: "-p--
// checked p ok" instead of raw bytes.
void PrintTo(const TScopeState& state, std::ostream* out)
{
    *out << state.Enabled.toStdString() << " checked " << state.Checked.toStdString() << (state.Ok ? " ok" : " no ok");
}

TScopeState StateOf(TfrmPrintDialog* dialog)
{
    TScopeState state;
    // Names and letters run in parallel, so a change to one needs the same change in the other.
    const char* names[] = {"rbReport", "rbProject", "rbGroup", "rbAll"};
    const char letters[] = "epgm";
    for (int i = 0; i < 4; ++i) {
        auto* button = dialog->findChild<QRadioButton*>(QLatin1String(names[i]));
        state.Enabled += button->isEnabled() ? QChar::fromLatin1(letters[i]) : QLatin1Char('-');
        if (button->isChecked())
            state.Checked = QChar::fromLatin1(letters[i]);
    }
    state.Ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled();
    return state;
}

// Kind 0 is a project, 1 an area and 2 an event; -1 marks the IDs that a node of that kind does
// not have.
TKovaTreeNode Node(int kind, int projectId, int areaId, int reportId)
{
    TKovaTreeNode node;
    node.Kind = kind;
    node.ProjectID = projectId;
    node.AreaID = areaId;
    node.ReportID = reportId;
    return node;
}

}  // namespace

TEST_F(TfrmPrintDialogTest, ScopesFollowTheViewAndTheFocusedNode)
{
    const TKovaTreeNode project = Node(0, 5, -1, -1);
    const TKovaTreeNode area = Node(1, 5, 7, -1);
    const TKovaTreeNode report = Node(2, 5, 7, 9);
    // The checked scope is the first enabled one in the order event, project, group, all: "-pg-"
    // gives p and "e--m" gives e. OK is on as soon as one scope is. Views 2 and 28 offer nothing
    // even on a project, and 27 is the highest code here that still offers a scope.
    const struct {
        const char* what;
        int view;
        const TKovaTreeNode* node;
        TScopeState expected;
    } cases[] = {
        {"view 0 without a node", 0, nullptr, {"----", "", false}},
        {"view 0 on a project", 0, &project, {"-p--", "p", true}},
        {"view 0 on an area", 0, &area, {"-pg-", "p", true}},
        {"view 0 on an event", 0, &report, {"ep--", "e", true}},
        {"view 1 without a node", 1, nullptr, {"--g-", "g", true}},
        {"view 1 on an event", 1, &report, {"e-g-", "e", true}},
        {"view 2 on a project", 2, &project, {"----", "", false}},
        {"view 3", 3, nullptr, {"--g-", "g", true}},
        {"view 11 on an area", 11, &area, {"--g-", "g", true}},
        {"view 12 with an event", 12, &report, {"e--m", "e", true}},
        {"view 27 without a node", 27, nullptr, {"---m", "m", true}},
        {"view 28", 28, &project, {"----", "", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TScopeState state;
        bool ran = false;
        WhenModal<TfrmPrintDialog>([&](TfrmPrintDialog* dialog) {
            // Read while the dialog is open; rejecting it then makes the call below return false.
            state = StateOf(dialog);
            dialog->reject();
        });
        TKovaPrintOptions options;
        ran = Com().Windows.RunPrintDialog(c.view, c.node, options);
        EXPECT_FALSE(ran);
        EXPECT_EQ(state, c.expected);
    }
}

TEST_F(TfrmPrintDialogTest, CommentsAndTablePrintExcludeEachOther)
{
    WhenModal<TfrmPrintDialog>([&](TfrmPrintDialog* dialog) {
        auto* comments = dialog->findChild<QCheckBox*>(QStringLiteral("cbComments"));
        auto* table = dialog->findChild<QCheckBox*>(QStringLiteral("cbTable"));
        EXPECT_TRUE(comments->isChecked());
        EXPECT_FALSE(table->isChecked());
        // Table off and comments on is the start. The first click turns comments off, the second
        // turns table off again, and the third leaves table on with comments off, as expected
        // below.
        table->click();
        EXPECT_FALSE(comments->isChecked());
        comments->click();
        EXPECT_FALSE(table->isChecked());
        table->click();
        dialog->findChild<QCheckBox*>(QStringLiteral("cbResolved"))->click();
        // Can be chosen because view 20 offers the whole view; the event scope would otherwise
        // stay checked.
        dialog->findChild<QRadioButton*>(QStringLiteral("rbAll"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    TKovaTreeNode report = Node(2, 5, 7, 9);
    TKovaPrintOptions options;
    ASSERT_TRUE(Com().Windows.RunPrintDialog(20, &report, options));
    // Starts from the default options, so the fields not set here must come back from the dialog
    // as defaults.
    TKovaPrintOptions expected;
    expected.Scope = 0;
    expected.Comments = false;
    expected.Resolved = false;
    expected.ToSheet = true;
    EXPECT_EQ(options, expected);
}

TEST_F(TfrmPrintDialogTest, TheSixBytesRoundTrip)
{
    // Scope, comments, active, resolved, closed, table print.
    const QByteArray stored = QByteArray::fromHex("030001000100");
    QByteArray bytes = stored;
    WhenModal<TfrmPrintDialog>([&](TfrmPrintDialog* dialog) {
        EXPECT_FALSE(dialog->findChild<QCheckBox*>(QStringLiteral("cbComments"))->isChecked());
        EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("cbActive"))->isChecked());
        EXPECT_FALSE(dialog->findChild<QCheckBox*>(QStringLiteral("cbResolved"))->isChecked());
        EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("cbClosed"))->isChecked());
        EXPECT_FALSE(dialog->findChild<QCheckBox*>(QStringLiteral("cbTable"))->isChecked());
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    // The bytes are both input and result: the dialog opens with them and OK writes them back. The
    // view must offer the stored scope, or another one would be checked and the first byte would
    // change.
    ASSERT_TRUE(Com().Windows.RunPrintOptions(5, bytes));  // a group view: the group scope
    EXPECT_EQ(bytes.toHex(), stored.toHex());

    // With the value above these cover the scopes 0 to 3. The first has comments and table print
    // both on, which the dialog excludes, yet the conversion keeps them as they are.
    const QByteArray all[] = {QByteArray::fromHex("000101010101"), QByteArray::fromHex("010000000000"),
                              QByteArray::fromHex("020100010000")};
    for (const QByteArray& six : all)
        EXPECT_EQ(kova::types::PrintOptionsToBytes(kova::types::PrintOptionsFromBytes(six)).toHex(), six.toHex());
}
