// A company with process boxes and registry items, and the process manager
// window over it as the logged-in user opens it.
#pragma once

#include "app/processes/window/TPrM.h"
#include "tests/app/processes/rules/ForwardingFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <QFile>

#include <memory>

namespace prmwindowtest {

using namespace forwardtest;

class PrmWindowTest : public ForwardingTest {
protected:
    void SetUp() override
    {
        ForwardingTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PROHIV.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("BIZFEJ.BDT"),
                             QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT")});
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), QByteArray());
        QFile texts(QStringLiteral(UGYV_SOURCE_DIR "/data/installation/PRM.HUN"));
        ASSERT_TRUE(texts.open(QIODevice::ReadOnly));
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("PRM.") + QLatin1String(TTestInstallation::LanguageCode), texts.readAll());
    }
    // The process manager (PRMA1) as the menu makes it, shown.
    std::unique_ptr<processes::TPrM> Opened()
    {
        auto window = std::make_unique<processes::TPrM>(nullptr);
        window->SetMode(0);
        window->show();
        return window;
    }
    // The tree node of the box.
    static QTreeWidgetItem* Node(processes::TPrM& window, int32_t box)
    {
        for (QTreeWidgetItemIterator it(window.PTree); *it; ++it) {
            schema::PROFEJ_Record record{};
            if (processes::NodeRecord(*it, record) && record.azon == box)
                return *it;
        }
        return nullptr;
    }
    static schema::PROFEJ_Record StoredBox(TTopFile* profej, int32_t id)
    {
        schema::PROFEJ_Record record{};
        EXPECT_TRUE(processes::FindProcess(profej, id, record)) << id;
        return record;
    }

    TMessageBoxAnswerer boxes_;
};

} // namespace prmwindowtest
