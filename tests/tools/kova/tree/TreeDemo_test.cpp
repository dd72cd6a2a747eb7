/*
 * Loads the demo seeds into a fresh store and checks that the tree frame shows them properly: the
 * status groups, a day's work time, the overdue colour and the absence of an event from a hidden
 * area. The fixture seeds the store and installs the windows; each Load then makes a new frame for
 * one view, so the views do not affect each other. The expected captions are texts of the seeds
 * and must change together with them.
 */
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/tools/kova/common/KovaComFixture.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/tree/InstallTreeWindows.h"
#include "tools/kova/tree/TFrameKovaTree.h"
#include "tools/kova/tree/TKovaTreeModel.h"

#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

class KovaTreeDemo : public KovaComTest {
protected:
    // Both seeds are given the same labels object, the general one before the tree's own.
    void SetUp() override
    {
        KovaComTest::SetUp();
        com_->SetSession(1, "07", true);
        kova::data::TKovaSeedLabels labels;
        kova::data::LoadKovaSeed(com_->DM(), UGYV_DEMO_SEED "/kova/kova.seed", labels);
        kova::data::LoadKovaSeed(com_->DM(), UGYV_DEMO_SEED "/kova/30-tree.seed", labels);
        kova::tree::InstallTreeWindows(*com_);
    }

    // The user filter is set before Reload, so the first load already applies it; -1 is passed
    // when the view should not be narrowed to one user.
    std::unique_ptr<kova::tree::TFrameKovaTree> Load(int view, int user = -1)
    {
        std::unique_ptr<kova::tree::TFrameKovaTree> frame(
            static_cast<kova::tree::TFrameKovaTree*>(com_->Windows.NewTreeFrame(nullptr)));
        frame->Setup(com_->ProgramDM(), view, -1, QString());
        frame->SetUserFilterID(user);
        frame->Reload(false);
        return frame;
    }

    static QStringList Captions(kova::tree::TFrameKovaTree& frame, const QModelIndex& parent = {})
    {
        QStringList captions;
        for (int row = 0; row < frame.Model().rowCount(parent); ++row)
            captions << frame.Model().index(row, 0, parent).data().toString();
        return captions;
    }

    TMessageBoxAnswerer boxes_;
};

}  // namespace

// The demo's tree: every status group, today's minutes, the overdue one in
// its colour, and the hidden area's event nowhere.
TEST_F(KovaTreeDemo, TheDemoShowsEveryStatusButNotTheHiddenEvent)
{
    const QString hidden = "Bizalmas bérszámfejtési kérés";
    auto byStatus = Load(5);
    EXPECT_EQ(Captions(*byStatus),
              (QStringList{"Aktív (Újraaktivált, újranyitott)", "Lezárt", "Megoldott", "Törölt"}));
    for (int row = 0; row < byStatus->Model().rowCount(); ++row) {
        const QModelIndex group = byStatus->Model().index(row, 0);
        // A group's children are read on demand. Without this call the group could be empty and
        // the check below would pass without having looked at anything.
        byStatus->Model().Load(group);
        EXPECT_FALSE(Captions(*byStatus, group).contains(hidden));
    }

    auto today = Load(26, 1);
    const QStringList worked = Captions(*today);
    const qsizetype template_ = worked.indexOf("Nyomtatási sablon frissítése");
    // indexOf gives -1 for a missing caption, so the test stops here before using it as a row, and
    // prints the captions it did find.
    ASSERT_GE(template_, 0) << worked.join(", ").toStdString();
    EXPECT_EQ(today->Model().index(int(template_), kova::tree::WorkTimeColumn).data().toString(), "0 óra, 45 perc");

    auto mine = Load(13);
    const QStringList assigned = Captions(*mine);
    EXPECT_FALSE(assigned.contains(hidden));
    const qsizetype overdue = assigned.indexOf("Ügyféllista exportja");
    ASSERT_GE(overdue, 0);
    const auto* delegate = static_cast<const kova::tree::TKovaTreeDelegate*>(mine->Tree->itemDelegate());
    // Asked as for a selected row, where the overdue colour must still win.
    EXPECT_EQ(delegate->TextColour(mine->Model().index(int(overdue), 0), true),
              com_->DM().Settings.LejartHataridoSzin);
}
