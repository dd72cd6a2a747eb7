// The process tree shows the processes the user may see, under visible
// parents only.
#include "app/processes/ProcessTree.h"
#include "base/core/CodePage.h"
#include "base/tables/TTopMan.h"
#include "schema/records/PROFEJ.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr int kUser = 5;

class ProcessTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApplication();
    }
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("PROFEJ.BDT")});
        // parent, number, name, seen by the user, state
        Add(0, 1, "Beérkező", true, 1);
        Add(0, 2, "Archívum", false, 0);
        Add(1, 10, "Posta", true, 2);
        Add(1, 11, "Titkos", false, 0);
        Add(11, 20, "Alatta", true, 0);
        Add(2, 12, "Rejtett alatt", true, 0);
        Add(1, 13, "Ajánlatok", true, 3);
    }
    void Add(int32_t parent, int32_t number, const char* name, bool seen, uint8_t state)
    {
        auto process = Zero<schema::PROFEJ_Record>();
        process.szulo = parent;
        process.azon = number;
        process.allapot = state;
        const QByteArray text = ToCp1250(QString::fromUtf8(name));
        process.nev[0] = uint8_t(text.size());
        std::memcpy(process.nev + 1, text.constData(), size_t(text.size()));
        int32_t rights[127] = {};
        rights[kUser - 1] = seen ? 1 << 3 : 1 << 2;  // user n's word is the n-th
        std::memcpy(process.jogok, rights, sizeof rights);
        InsertRecord(man_.Profej(), process);
    }
    // The tree as "name(image)" texts, children in brackets.
    static std::string Shape(const QTreeWidgetItem* node)
    {
        std::string text = node->text(0).toStdString() + "(" + std::to_string(node->data(0, processes::kImageRole).toInt()) + ")";
        if (node->childCount() == 0)
            return text;
        text += "[";
        for (int i = 0; i < node->childCount(); ++i)
            text += (i ? " " : "") + Shape(node->child(i));
        return text + "]";
    }
    static std::string Shape(const QTreeWidget& tree)
    {
        std::string text;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            text += (i ? " " : "") + Shape(tree.topLevelItem(i));
        return text;
    }

    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(ProcessTreeTest, TheUserSeesProcessesWithTheRightAndTheirChildrenOnlyUnderAVisibleParent)
{
    struct Case {
        const char* what;
        int user;
        bool showAll;
        std::string shape;
    };
    const Case cases[] = {
        {"the user", kUser, false, "Beérkező(1)[Ajánlatok(3) Posta(4)]"},
        {"the user, every child shown", kUser, true, "Beérkező(1)[Ajánlatok(3) Posta(4) Titkos(0)[Alatta(0)]]"},
        {"user 0 sees everything", 0, false,
         "Archívum(0)[Rejtett alatt(0)] Beérkező(1)[Ajánlatok(3) Posta(4) Titkos(0)[Alatta(0)]]"},
        {"a user outside the rights block sees nothing", 200, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTreeWidget tree;
        processes::LoadProcessTree(tree, man_.Profej(), 7, c.showAll, c.user, 10);
        EXPECT_EQ(Shape(tree), c.shape);
        if (tree.topLevelItemCount() == 0)
            continue;
        EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
        schema::PROFEJ_Record record{};
        ASSERT_TRUE(processes::NodeRecord(tree.topLevelItem(0), record));
        EXPECT_EQ(tree.topLevelItem(0)->data(0, processes::kStateImageRole).toInt(), 7);
        EXPECT_TRUE(processes::PrmNodeAllows(tree.topLevelItem(0), c.user, 3));
    }
}

} // namespace
