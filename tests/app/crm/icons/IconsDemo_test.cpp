// The demo's CRM icons as the program makes the demo: two containers of the
// kind "CRM" with a drawable one-image icon each, beside the production
// norms' containers.
#include "app/crm/icons/ContainerStore.h"
#include "app/crm/icons/TIcoForm.h"
#include "app/records/term/TTerm.h"
#include "base/ll/TllIcon.h"
#include "base/records/TTopFile.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class IconsDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before the test creates its list widgets.
        TestApplication();
        OpenDemoCompany(installation_);
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(IconsDemoTest, TheCrmKindHoldsTwoDrawableOneImageIcons)
{
    TTerm term;
    QListWidget crm;
    // The list is asked for 4, while the records read below hold Kind 3: the argument is one
    // higher than the stored value.
    term.FillIconList(crm, 4);
    ASSERT_EQ(crm.count(), 2);
    EXPECT_EQ(crm.item(0)->text(), QStringLiteral("Telefon"));
    EXPECT_EQ(crm.item(1)->text(), QStringLiteral("E-mail"));
    // First the images as the program draws them, by container id. The stored bytes of the same
    // two containers are checked separately afterwards.
    for (const int id : {3, 4}) {
        const QImage image = term.ContainerImage(std::uint8_t(id));
        ASSERT_FALSE(image.isNull()) << id;
        EXPECT_EQ(image.size(), QSize(16, 16)) << id;
    }
    TTopFile file(PrgIni().DataDir, QStringLiteral("KONTENER.BDT"), 0, nullptr);
    crm::TContainerStore store(file);
    for (const int id : {3, 4}) {
        const std::optional<crm::TContainer> stored = store.Read(std::uint8_t(id));
        ASSERT_TRUE(stored) << id;
        EXPECT_EQ(stored->Kind, 3);
        // A copy that can be modified, because QBuffer takes a pointer to a non-const array. It
        // must live as long as the stream reading from it.
        QByteArray bytes = stored->Icon;
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        TllIcon icon;
        icon.LoadFromStream(stream);
        ASSERT_EQ(icon.GetCount(), 1) << id;
        EXPECT_EQ(icon.GetImage(0).BitCount(), 32);
    }

    // Adding the CRM containers must not change what another kind lists, so its two entries are
    // counted as well.
    QListWidget norms;
    term.FillIconList(norms, 1);
    EXPECT_EQ(norms.count(), 2) << "the production norms' containers keep their kind";
}

} // namespace
