// The item property windows over a company's process and voucher files,
// with a process manager that only answers what the windows ask of it.
#pragma once

#include "app/processes/TPrMD.h"
#include "app/processes/rules/ItemSave.h"
#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/processes/window/TPrmHost.h"
#include "base/settings/TParamIni.h"
#include "base/tables/TTopMan.h"
#include "tests/app/processes/rules/ItemSaveFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"

#include <QPlainTextEdit>

#include <memory>

namespace propwindowtest {

// Stands in for the process manager so that an item property window can be tested alone: the
// window asks through TPrmHost and gets what a test put into the public fields, and several of its
// calls are counted or recorded there. PropWindowsTest builds this host over the fixture's own
// tables, so what a window saves can be read back from the same files. A test calls SelectBox and
// SelectItem first and then hands host_->block to the window.
class TFakePrmHost : public processes::TPrmHost {
public:
    TFakePrmHost(processes::TPrMD& data, TTopMan& man) : data_(data), man_(man) {}

    processes::TPrMD& Data() override { return data_; }
    TTopMan& Tables() override { return man_; }
    // The store window is made at the first request and kept, so repeated calls give the same
    // window; the host owns it and takes it along when it is destroyed.
    processes::TBORVIKASFSManager& StoreWindow() override
    {
        if (!storeWindow_)
            storeWindow_ = std::make_unique<processes::TBORVIKASFSManager>();
        return *storeWindow_;
    }
    int UserNumber() const override { return user; }
    bool SelectedBox(schema::PROFEJ_Record& record) const override
    {
        record = box;
        return true;
    }
    processes::TItemList CurrentList() const override { return list; }
    // An item without bytes counts as no selection, so this gives null until SelectItem has filled
    // the block.
    processes::TItemBlock* SelectedBlock() override { return block.item.bytes.empty() ? nullptr : &block; }
    QStringList UserStatusNames() const override { return {QStringLiteral("Nincs"), QStringLiteral("Sürgős")}; }
    QByteArray YearCalendar() const override { return calendar; }
    void LoadMemo(QPlainTextEdit* memo) override { memo->setPlainText(memoText); }
    void SaveMemo(QPlainTextEdit* memo) override
    {
        memoText = memo->toPlainText();
        ++memoSaves;
    }
    void FillHistoryTree(QTreeWidget*) override { ++historyFills; }
    void FillReferenceList(QTreeWidget*) override { ++referenceFills; }
    processes::TPrmHistoryDetails TorTreeChange(const QTreeWidgetItem*) override { return {}; }
    void AddReference(int32_t itemId, int32_t referredId) override { references.push_back({itemId, referredId}); }
    void RemoveReference(const QTreeWidgetItem*) override {}
    int32_t SelectItemByBox(QWidget*) override { return chosenItem; }
    // The result follows from the name alone: with partner left at its default the list counts as
    // cancelled, although choice is overwritten even then.
    bool PickPartner(QWidget*, processes::TPrmPartnerChoice& choice) override
    {
        ++partnerPicks;
        choice = partner;
        return !partner.name.isEmpty();
    }
    QString NewPartner(QWidget*) override { return {}; }
    // Works as PickPartner does: an empty employee means a cancelled list, and the counter rises
    // in both cases.
    bool PickEmployee(QWidget*, QString& name) override
    {
        ++employeePicks;
        name = employee;
        return !employee.isEmpty();
    }
    void ChkFileAttrib(const QString&, const QString&) override {}
    void RepaintList() override { ++repaints; }

    int user = forwardtest::kUser;
    schema::PROFEJ_Record box{};
    processes::TItemList list = processes::TItemList::Vouchers;
    processes::TItemBlock block;
    QByteArray calendar;
    QString memoText;
    int memoSaves = 0, historyFills = 0, referenceFills = 0, repaints = 0, partnerPicks = 0, employeePicks = 0;
    std::vector<std::pair<int32_t, int32_t>> references;
    int32_t chosenItem = 0;
    processes::TPrmPartnerChoice partner;
    QString employee;

private:
    processes::TPrMD& data_;
    TTopMan& man_;
    std::unique_ptr<processes::TBORVIKASFSManager> storeWindow_;
};

class PropWindowsTest : public itemsavetest::ItemSaveTest {
protected:
    void SetUp() override
    {
        ItemSaveTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PROHIV.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("MUSZAM.BDT"),
                             QStringLiteral("CTORZS.BDT")});
        // The empty parameter file is in place before FreeParamIni runs and before a window is
        // built.
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("/PARAM.INI"), QByteArray());
        FreeParamIni();
        data_ = std::make_unique<processes::TPrMD>();
        host_ = std::make_unique<TFakePrmHost>(*data_, man_);
    }
    void TearDown() override
    {
        // The host keeps a reference to *data_, so it goes first; the tables of the base fixture
        // go last.
        host_.reset();
        data_.reset();
        FreeParamIni();
        ItemSaveTest::TearDown();
    }
    // The box of the selection with the rights of the test's user.
    void SelectBox(int32_t id)
    {
        // Reads the records one by one until azon matches. An id that does not exist ends at the
        // failing kGetNext instead of looping on. The record stays in host_->box, where a test may
        // change it without touching the table.
        ASSERT_TRUE(QuietOp(*man_.Profej(), engine::op::kGetFirst, &host_->box, sizeof host_->box, 1, key_));
        while (host_->box.azon != id)
            ASSERT_TRUE(QuietOp(*man_.Profej(), engine::op::kGetNext, &host_->box, sizeof host_->box, 1, key_));
    }
    // Replaces the whole block with the item read now; after a save it must be called again to see
    // the new state.
    void SelectItem(int32_t id) { host_->block = Block(id); }

    std::unique_ptr<processes::TPrMD> data_;
    std::unique_ptr<TFakePrmHost> host_;
    TMessageBoxAnswerer answerer_;
    uint8_t key_[255] = {};
};

} // namespace propwindowtest
