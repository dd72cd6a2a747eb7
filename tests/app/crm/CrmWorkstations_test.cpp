// Two workstations on one company's CRM records at once: values added
// together each take an id of their own and none is lost; a field is not
// deleted while another workstation is writing a value of it.
#include "app/crm/TCRMMenedzser.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/ll/TllContactView.h"
#include "base/records/RecordTransaction.h"
#include "tests/app/crm/CrmFixture.h"
#include "tests/kit/OtherWorkstation.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace crmtest;

namespace {

constexpr int kValuesEach = 200;
constexpr int32_t kWorkstationsField = 1;

QString CrmSignal(const char* name)
{
    return PrgIni().DataDir + u'/' + QLatin1String(name);
}

bool CrmWaitFor(const QString& path)
{
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

void CrmTouch(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

// Says it is ready, waits for the go, then adds its values one by one as
// a user adds them.
int CrmAddValues(const char* ready, const char* prefix)
{
    TCRMMenedzser crm(false);
    crm.LastId(TCRMMenedzser::KindAdat);  // the file open before the start
    CrmTouch(CrmSignal(ready));
    if (!CrmWaitFor(CrmSignal("go")))
        return 2;
    for (int i = 1; i <= kValuesEach; ++i) {
        TCRMAdatStr value;
        value.ugyf = "P00001";
        value.mezo = kWorkstationsField;
        value.ertek = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
        if (crm.AddAdat(value) <= 0)
            return 1;
    }
    return 0;
}

const bool kAddsFirst = otherworkstation::Register("crm-adds-values-a", [] { return CrmAddValues("ready-a", "a"); });
const bool kAddsSecond = otherworkstation::Register("crm-adds-values-b", [] { return CrmAddValues("ready-b", "b"); });

// Writes a value of the field in a transaction it holds open a while after
// saying so.
const bool kHoldsValue = otherworkstation::Register("crm-holds-a-value", [] {
    TCRMMenedzser crm(false);
    TRecordTransaction transaction(true);
    TCRMAdatStr value;
    value.ugyf = "P00001";
    value.mezo = kWorkstationsField;
    value.ertek = QStringLiteral("közben");
    if (crm.AddAdat(value) <= 0)
        return 1;
    CrmTouch(CrmSignal("holding"));
    QThread::msleep(1500);
    return transaction.Commit() ? 0 : 4;
});

} // namespace

class CrmWorkstationsTest : public CrmTest {
protected:
    void SetUp() override
    {
        CrmTest::SetUp();
        const int32_t text = Tipus(QStringLiteral("Szöveg"), kText);
        ASSERT_EQ(Mezo(QStringLiteral("Telefon"), text, 0, true), kWorkstationsField);
    }
};

TEST_F(CrmWorkstationsTest, TwoAddingAtOnceTakeEveryIdOnceAndLoseNoValue)
{
    int first = -1, second = -1;
    std::thread a([&] { first = otherworkstation::Run("crm-adds-values-a"); });
    std::thread b([&] { second = otherworkstation::Run("crm-adds-values-b"); });
    const bool ready = CrmWaitFor(CrmSignal("ready-a")) && CrmWaitFor(CrmSignal("ready-b"));
    CrmTouch(CrmSignal("go"));
    a.join();
    b.join();
    ASSERT_TRUE(ready);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);

    TllContactView view;
    Manager().FillContactView("P00001", TCRMMenedzser::AllGroups, view);
    std::map<int32_t, int> ids;
    QSet<QString> texts;
    for (int i = 0; i < view.Items().GetCount(); ++i) {
        TllContactViewItem& card = *view.Items().GetItem(i);
        ++ids[TCRMMenedzser::ItemAzon(card.Lines())];
        texts.insert(card.Text());
    }
    EXPECT_EQ(view.Items().GetCount(), 2 * kValuesEach);
    EXPECT_EQ(int(ids.size()), 2 * kValuesEach);
    EXPECT_EQ(ids.begin()->first, 1);
    EXPECT_EQ(ids.rbegin()->first, 2 * kValuesEach);
    for (const auto& [id, count] : ids)
        EXPECT_EQ(count, 1) << id;
    EXPECT_EQ(int(texts.size()), 2 * kValuesEach);
    EXPECT_TRUE(texts.contains(QStringLiteral("a200")));
    EXPECT_TRUE(texts.contains(QStringLiteral("b1")));
    EXPECT_EQ(Manager().LastId(TCRMMenedzser::KindAdat), 2 * kValuesEach);
}

TEST_F(CrmWorkstationsTest, AFieldIsNotDeletedWhileAnotherWorkstationWritesAValueOfIt)
{
    int other = -1;
    std::thread holder([&] { other = otherworkstation::Run("crm-holds-a-value"); });
    const bool holding = CrmWaitFor(CrmSignal("holding"));
    QString refused;
    bool deleted = false;
    if (holding) {
        try {
            deleted = Manager().DeleteMezo(kWorkstationsField);
        } catch (const EBorvikaException& error) {
            refused = error.Message();
        }
    }
    holder.join();
    ASSERT_TRUE(holding);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(refused, QStringLiteral("A mező nem törölhető!"));
    TCRMMezoStr field;
    EXPECT_TRUE(Manager().AccessMezo(true, kWorkstationsField, field));
    EXPECT_TRUE(Manager().MezoInUse(kWorkstationsField));
}
