#include "app/settings/prmins/TPrmInsert.h"

#include "app/frames/functions/Openers.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstring>

namespace {

namespace op = engine::op;
using vouchers::THeader;

// How often the walk moves the progress bar and lets the window take its
// keys (Esc), in milliseconds: doing so per voucher cost more than the
// voucher.
constexpr qint64 kPauseEvery = 20;

// A reversal is filed with the external warehouse of the voucher it
// reverses (key 0: type, number and the date3 part of the referenced date);
// without that voucher it keeps its own.
void TakeReversedWarehouse(TTopFile* bizfej, THeader& header)
{
    constexpr uint8_t kReversal = 9;
    if (header.btip != kReversal)
        return;
    uint8_t key[12];
    key[0] = header.htip;
    std::memcpy(key + 1, header.hszam, sizeof header.hszam);
    std::memcpy(key + 9, header.hdatum + 1, 3);
    THeader reversed;
    if (vouchers::ops::ReadEqual(bizfej, 0, key, sizeof key, reversed))
        std::memcpy(header.kulso_rakt, reversed.kulso_rakt, sizeof header.kulso_rakt);
}

} // namespace

TPrmInsert::TPrmInsert(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("PrmInsert"));
    setWindowTitle(QStringLiteral("Bizonylatok iktatása a folyamatokba"));
    setAttribute(Qt::WA_DeleteOnClose);
    Header = new TBorvikaHeader(this);
    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Header);
    layout->addWidget(ProcessBar);
    layout->addLayout(buttons);
    connect(BtnRendben, &QPushButton::clicked, this, &TPrmInsert::BtnRendbenClick);
    connect(BtnPardon, &QPushButton::clicked, this, &TPrmInsert::reject);
    BtnRendben->setDefault(true);
    // Room for the header's title.
    resize(640, 200);
}

TPrmInsert::~TPrmInsert() = default;

void TPrmInsert::reject()
{
    // During the walk Esc and "&Pardon" stop it after the voucher at hand.
    if (running_) {
        stopped_ = true;
        return;
    }
    QDialog::reject();
}

void TPrmInsert::BtnRendbenClick()
{
    if (running_)
        return;
    running_ = true;
    stopped_ = false;
    filed_ = 0;
    BtnRendben->setEnabled(false);
    bool failed = false;
    try {
        vouchers::TTetelSave saver;
        saver.BindTables(man_.get());
        TTopFile* lookup = man_->Bizfej();
        // The walk's own file, so that the look-ups keep its position.
        man_->ForceNew = true;
        TTopFile* bizfej = man_->Bizfej();
        ProcessBar->SetMax(bizfej->RecordCount());
        ProcessBar->SetPosition(0);
        THeader header;
        uint8_t key[255] = {};
        QElapsedTimer sincePause;  // the first pause comes after the first voucher
        for (bool more = bizfej->btrv(op::kStepFirst, &header, 0, key); more && !stopped_;
             more = bizfej->btrv(op::kStepNext, &header, 0, key)) {
            TakeReversedWarehouse(lookup, header);
            // A voucher every process holds already costs no transaction;
            // one to file is looked at again under the transaction's locks.
            if (!saver.UnfiledProcesses(header).empty()) {
                TRecordTransaction transaction(true);
                saver.FileIntoProcesses(header, saver.UnfiledProcesses(header));
                transaction.Commit();
            }
            ++filed_;
            if (!sincePause.isValid() || sincePause.elapsed() >= kPauseEvery) {
                ProcessBar->SetPosition(filed_);
                QCoreApplication::processEvents();
                sincePause.start();
            }
        }
        ProcessBar->SetPosition(filed_);
    } catch (const Exception& error) {
        failed = true;
        if (!error.Message().isEmpty())
            PrfStd().Alert(error.Message());
    }
    running_ = false;
    BtnRendben->setEnabled(true);
    if (!failed && !stopped_)
        close();
}

void RegisterPrmInsertFunction()
{
    RegisterFunctionFactory(QStringLiteral("PRMINS"),
                            [](QWidget* owner) -> QWidget* { return new TPrmInsert(owner ? owner->window() : nullptr); });
}
