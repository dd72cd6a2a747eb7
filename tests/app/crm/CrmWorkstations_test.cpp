// Two workstations on one company's CRM records at once: values added
// together each take an id of their own and none is lost; a field or a type
// is not deleted while another workstation is writing what uses it.
#include "app/crm/TCRMMenedzser.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/ll/TllContactView.h"
#include "base/records/RecordTransaction.h"
#include "engine/RecordFiles.h"
#include "tests/app/crm/CrmFixture.h"
#include "tests/kit/OtherWorkstation.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>

using namespace crmtest;

namespace {

constexpr int kCrmValuesEach = 200;
constexpr int32_t kCrmTextType = 1;
// A type no field uses until the other workstation adds one.
constexpr int32_t kCrmDateType = 2;
constexpr int32_t kCrmPhoneField = 1;
// The name field of the contact group.
constexpr int32_t kCrmNameMember = 3;

// Says it is ready, waits for the go, then adds its values one by one as
// a user adds them: stand-alone values, or with newInstances each as the
// first value of a new contact.
int CrmAddValues(const char* ready, const char* prefix, bool newInstances = false)
{
    // Both write as fast as they can: on a loaded machine one may wait for
    // the other's commits longer than a workstation's usual patience.
    engine::SetBusyTimeout(30000);
    TCRMMenedzser crm(false);
    crm.LastId(TCRMMenedzser::KindAdat);  // the file open before the start
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    for (int i = 1; i <= kCrmValuesEach; ++i) {
        TCRMAdatStr value;
        value.ugyf = "P00001";
        value.mezo = kCrmPhoneField;
        value.ertek = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
        if (newInstances)
            value.mezo = kCrmNameMember;
        if ((newInstances ? crm.AddInstanceAdat(value) : crm.AddAdat(value)) <= 0)
            return 1;
    }
    return 0;
}

const bool kCrmAddsFirst = otherworkstation::Register("crm-adds-values-a", [] { return CrmAddValues("ready-a", "a"); });
const bool kCrmAddsSecond = otherworkstation::Register("crm-adds-values-b", [] { return CrmAddValues("ready-b", "b"); });
const bool kCrmStartsFirst = otherworkstation::Register("crm-starts-contacts-a",
                                                     [] { return CrmAddValues("ready-a", "a", true); });
const bool kCrmStartsSecond = otherworkstation::Register("crm-starts-contacts-b",
                                                      [] { return CrmAddValues("ready-b", "b", true); });

// Writes a record in a transaction it holds open a while after saying so.
int CrmHoldWhile(const std::function<int32_t(TCRMMenedzser&)>& write)
{
    TCRMMenedzser crm(false);
    TRecordTransaction transaction(true);
    if (write(crm) <= 0)
        return 1;
    otherworkstation::Signal("holding");
    QThread::msleep(1500);
    return transaction.Commit() ? 0 : 4;
}

// A value of the field.
const bool kCrmHoldsValue = otherworkstation::Register("crm-holds-a-value", [] {
    return CrmHoldWhile([](TCRMMenedzser& crm) {
        TCRMAdatStr value;
        value.ugyf = "P00001";
        value.mezo = kCrmPhoneField;
        value.ertek = QStringLiteral("közben");
        return crm.AddAdat(value);
    });
});

// A field of the date type.
const bool kCrmHoldsField = otherworkstation::Register("crm-holds-a-field", [] {
    return CrmHoldWhile([](TCRMMenedzser& crm) {
        TCRMMezoStr field;
        field.tipus = kCrmDateType;
        field.nev = QStringLiteral("Alapítás");
        return crm.AddMezo(field);
    });
});

} // namespace

class CrmWorkstationsTest : public CrmTest {
protected:
    void SetUp() override
    {
        CrmTest::SetUp();
        ASSERT_EQ(Tipus(QStringLiteral("Szöveg"), kText), kCrmTextType);
        ASSERT_EQ(Mezo(QStringLiteral("Telefon"), kCrmTextType, 0, true), kCrmPhoneField);
        ASSERT_EQ(Tipus(QStringLiteral("Dátum"), kDate), kCrmDateType);
        const int32_t group = Tipus(QStringLiteral("Csoport"), kGroup);
        const int32_t contact = Mezo(QStringLiteral("Kapcsolattartó"), group);
        ASSERT_EQ(Mezo(QStringLiteral("Név"), kCrmTextType, contact), kCrmNameMember);
    }
};

TEST_F(CrmWorkstationsTest, TwoAddingAtOnceTakeEveryIdOnceAndLoseNoValue)
{
    const otherworkstation::TTogether run = otherworkstation::RunTogether("crm-adds-values-a", "crm-adds-values-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);

    TllContactView view;
    Manager().FillContactView("P00001", TCRMMenedzser::AllGroups, view);
    std::map<int32_t, int> ids;
    QSet<QString> texts;
    int32_t previous = 0;
    bool inIdOrder = true;
    for (int i = 0; i < view.Items().GetCount(); ++i) {
        TllContactViewItem& card = *view.Items().GetItem(i);
        const int32_t id = TCRMMenedzser::ItemAzon(card.Lines());
        ++ids[id];
        texts.insert(card.Text());
        inIdOrder = inIdOrder && id > previous;
        previous = id;
    }
    EXPECT_TRUE(inIdOrder) << "the cards in the order the values were written";
    EXPECT_EQ(view.Items().GetCount(), 2 * kCrmValuesEach);
    EXPECT_EQ(int(ids.size()), 2 * kCrmValuesEach);
    EXPECT_EQ(ids.begin()->first, 1);
    EXPECT_EQ(ids.rbegin()->first, 2 * kCrmValuesEach);
    for (const auto& [id, count] : ids)
        EXPECT_EQ(count, 1) << id;
    EXPECT_EQ(int(texts.size()), 2 * kCrmValuesEach);
    EXPECT_TRUE(texts.contains(QStringLiteral("a200")));
    EXPECT_TRUE(texts.contains(QStringLiteral("b1")));
    EXPECT_EQ(Manager().LastId(TCRMMenedzser::KindAdat), 2 * kCrmValuesEach);
}

TEST_F(CrmWorkstationsTest, TwoStartingContactsAtOnceStartOneInstanceEach)
{
    const otherworkstation::TTogether run = otherworkstation::RunTogether("crm-starts-contacts-a", "crm-starts-contacts-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);

    TllContactView view;
    Manager().FillContactView("P00001", TCRMMenedzser::AllGroups, view);
    ASSERT_EQ(view.Items().GetCount(), 2 * kCrmValuesEach) << "a contact card for every value";
    std::map<int32_t, int> instances;
    for (int i = 0; i < view.Items().GetCount(); ++i) {
        TllContactViewItem& card = *view.Items().GetItem(i);
        ++instances[TCRMMenedzser::ItemTulaj(card.Lines())];
        EXPECT_EQ(card.GetCount(), 1) << i;
    }
    EXPECT_EQ(int(instances.size()), 2 * kCrmValuesEach);
    EXPECT_EQ(instances.begin()->first, 1);
    EXPECT_EQ(instances.rbegin()->first, 2 * kCrmValuesEach);
    EXPECT_EQ(Manager().LastInstance("P00001"), 2 * kCrmValuesEach);
}

// A delete whose test ran before the other's write, and whose delete after
// it, would leave a value without its field or a field without its type.
TEST_F(CrmWorkstationsTest, AFieldOrTypeIsNotDeletedWhileAnotherWorkstationWritesWhatUsesIt)
{
    struct {
        const char* task;
        std::function<bool(TCRMMenedzser&)> remove;
        QString refusal;
        std::function<bool(TCRMMenedzser&)> stillUsed;
    } const cases[] = {
        {"crm-holds-a-value", [](TCRMMenedzser& crm) { return crm.DeleteMezo(kCrmPhoneField); },
         QStringLiteral("A mező nem törölhető!"), [](TCRMMenedzser& crm) { return crm.MezoInUse(kCrmPhoneField); }},
        {"crm-holds-a-field", [](TCRMMenedzser& crm) { return crm.DeleteTipus(kCrmDateType); },
         QStringLiteral("A tipus nem törölhető!"), [](TCRMMenedzser& crm) { return crm.TipusInUse(kCrmDateType); }},
    };
    // The other holds its write a while: on a loaded machine waiting it out
    // may take longer than a workstation's usual patience.
    engine::SetBusyTimeout(30000);
    for (const auto& c : cases) {
        QFile::remove(otherworkstation::SignalFile("holding"));
        int other = -1;
        std::thread holder([&] { other = otherworkstation::Run(c.task); });
        const bool holding = otherworkstation::WaitForSignal("holding");
        QString refused;
        bool deleted = false;
        if (holding) {
            try {
                deleted = c.remove(Manager());
            } catch (const EBorvikaException& error) {
                refused = error.Message();
            }
        }
        holder.join();
        ASSERT_TRUE(holding) << c.task;
        EXPECT_EQ(other, 0) << c.task;
        EXPECT_FALSE(deleted) << c.task;
        EXPECT_EQ(refused, c.refusal) << c.task;
        EXPECT_TRUE(c.stillUsed(Manager())) << c.task;
    }
    TCRMMezoStr field;
    EXPECT_TRUE(Manager().AccessMezo(true, kCrmPhoneField, field));
    TCRMTipusStr type;
    EXPECT_TRUE(Manager().AccessTipus(true, kCrmDateType, type));
    EXPECT_TRUE(boxes_.Boxes().empty());
    engine::SetBusyTimeout(3000);
}
