// "Bizonylat import" of the voucher header window: the vouchers another
// firm's system hands over through the import plug-in, either each checked
// and saved by the user in the item window ("Bizonylatonként") or all saved
// at once ("Minden bizonylat"), with the numbers they came with; and the
// voucher of one scanned code, summed up in one row.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/exchange/TGandrozDLL.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/procedures/GandrozImport.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>

#include <algorithm>
#include <cstring>

void TBizfejForm::BindImportCommands()
{
    QAction* import = Command(QStringLiteral("Bizonylat import"));
    QMenu* file = nullptr;
    for (QAction* top : menuBar()->actions())
        if (top->text() == QStringLiteral("&Adatállomány"))
            file = top->menu();
    for (const char* caption : {"Bizonylatonként", "Minden bizonylat"}) {
        auto* entry = new QAction(QString::fromUtf8(caption), file);
        entry->setCheckable(true);
        file->insertAction(import, entry);
    }
    Command(QStringLiteral("Minden bizonylat"))->setChecked(true);
    connect(Command(QStringLiteral("Bizonylatonként")), &QAction::triggered, this, [this] { MnuGandrozOneClick(); });
    connect(Command(QStringLiteral("Minden bizonylat")), &QAction::triggered, this, [this] { MnuGandrozAllClick(); });
    connect(import, &QAction::triggered, this, [this] { MnuGandrozClick(); });
    gandroz_ = std::make_unique<TGandrozDLL>();
    if (!gandroz_->LoadError().isEmpty())
        PrfStd().Alert(gandroz_->LoadError());
    if (!gandroz_->Connected())
        gandroz_.reset();
    import->setEnabled(gandroz_ != nullptr);
}

// Exactly one of the two is ticked: each click flips both.
void TBizfejForm::MnuGandrozOneClick()
{
    QAction* one = Command(QStringLiteral("Bizonylatonként"));
    Command(QStringLiteral("Minden bizonylat"))->setChecked(!one->isChecked());
}

void TBizfejForm::MnuGandrozAllClick()
{
    QAction* all = Command(QStringLiteral("Minden bizonylat"));
    Command(QStringLiteral("Bizonylatonként"))->setChecked(!all->isChecked());
}

static_assert(UGYV_GANDROZ_RECORD == vouchers::kGandrozRecordLength);

namespace {

// The records of one voucher share their first bytes (type, number and date).
constexpr size_t kVoucherKey = 12;

// How the voucher whose records begin at start is named to the user: its
// foreign identifier, else its number.
QString VoucherName(const vouchers::TGandroz& records, int start)
{
    const vouchers::TGandrozRecord& first = records[size_t(start)];
    const QString foreign = FromCp1250(QByteArrayView(reinterpret_cast<const char*>(first.data()) + 55, 25)).trimmed();
    return foreign.isEmpty() ? FromCp1250(QByteArrayView(reinterpret_cast<const char*>(first.data()) + 1, 8)).trimmed()
                             : foreign;
}

// The index past the voucher whose records begin at start: a voucher the
// converter refused is passed over whole.
int PastVoucher(const vouchers::TGandroz& records, int start, int index)
{
    size_t next = size_t(std::max(index, start + 1));
    while (next < records.size()
           && std::memcmp(records[next].data(), records[size_t(start)].data(), kVoucherKey) == 0)
        ++next;
    return int(next);
}

} // namespace

bool TBizfejForm::VoucherStored(const schema::BIZFEJ_Record& header)
{
    schema::BIZFEJ_Record stored{};
    uint8_t key[255] = {};
    std::memcpy(key, &header, 12);
    return data_->Bizfej().btrv(engine::op::kGetEqual, &stored, 0, key);
}

void TBizfejForm::MnuGandrozClick()
{
    if (!gandroz_)
        return;
    // The vouchers keep the numbers they came with; numbering is on again
    // however the import ends.
    struct TNumberingOff {
        explicit TNumberingOff(TBizfejForm& form) : form_(form)
        {
            PrgIni().AutoNumbering = false;
            form_.Saver().Settings.autoNumbering = false;
            form_.ImportRunning = true;
        }
        ~TNumberingOff()
        {
            PrgIni().AutoNumbering = true;
            form_.Saver().Settings.autoNumbering = true;
            form_.ImportRunning = false;
        }
        TBizfejForm& form_;
    } numberingOff(*this);
    if (EditMode != 0)
        BtnPardonClick();
    BtnUjClick();
    gandroz_->SetCompany(PrgIni().DataDir);
    const vouchers::TGandroz records = gandroz_->Receive(QByteArray());
    if (records.empty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoMore=Nincs több tétel")));
    } else {
        const bool oneByOne = Command(QStringLiteral("Bizonylatonként"))->isChecked();
        QProgressDialog progress(this);
        progress.setWindowTitle(QStringLiteral("Adatfeldolgozás"));
        progress.setCancelButton(nullptr);
        progress.setRange(0, int(records.size()));
        progress.setMinimumDuration(0);
        progress.show();
        // Vouchers, not records: a voucher of several records is one.
        int index = 0, received = 0, accepted = 0;
        QStringList countedOut;  // named in the count, so that none goes unnoticed
        while (size_t(index) < records.size()) {
            progress.setValue(index);
            ++received;
            schema::BIZFEJ_Record header{};
            ClearItems(Items());
            ItemCount = 0;
            const int start = index;
            if (!vouchers::BuildVoucherFromGandroz(records, index, Items(), ItemCount, *man_, header)) {
                countedOut << VoucherName(records, start);
                index = PastVoucher(records, start, index);
                continue;
            }
            EditMode = 1;
            SavedHeader = Header;
            Header = header;
            Saver().SideTotals = {};
            // Taken over is what this import stored under the voucher's own
            // key; the library offers every other one again.
            const bool existed = VoucherStored(header);
            bool saved;
            if (oneByOne) {
                // The user checks and saves it in the item window.
                ShowHeader();
                BtnUjClick();
                while (itemWindow_->isVisible())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                saved = !existed && VoucherStored(header);
            } else {
                saved = kiirkezel('f') && !existed && VoucherStored(Header);
            }
            if (saved) {
                gandroz_->Done(FieldBytes(header.LBszam).trimmed());
                ++accepted;
            } else {
                countedOut << VoucherName(records, start);
            }
            EditMode = 0;
        }
        if (accepted < received)
            PrfStd().Alert(QStringLiteral("Received records:") + QString::number(received) + QStringLiteral(" Accepted:")
                               + QString::number(accepted),
                           countedOut.join(QStringLiteral(", ")));
    }
    EditMode = 0;
    Visszaolvas();
    form_out(0);
}

void TBizfejForm::ImportScannedVoucher(const QString& code)
{
    if (!gandroz_)
        return;
    struct TRunning {
        explicit TRunning(bool& flag) : flag_(flag) { flag_ = true; }
        ~TRunning() { flag_ = false; }
        bool& flag_;
    } running(ImportRunning);
    EditMode = 0;
    gandroz_->SetCompany(PrgIni().DataDir);
    const vouchers::TGandroz records = gandroz_->Receive(ToCp1250(code));
    if (records.empty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsTetelszam=Tételszám")), code);
        return;
    }
    schema::BIZFEJ_Record header{};
    ClearItems(Items());
    int index = 0, count = 0;
    if (!vouchers::BuildVoucherFromGandroz(records, index, Items(), count, *man_, header))
        return;
    Header = header;
    // One row stands for the whole voucher.
    double total = 0;
    for (int n = 0; n < count; ++n)
        total += Items()[size_t(n)].ertek;
    vouchers::TItemImage& summary = Items()[0];
    summary.menny = 1;
    SetFieldText(summary.ckod, FromCp1250(Sysr().tckod));
    summary.vjel = 0;
    summary.afa = 0;
    summary.ertek = total;
    summary.egysegar = float(total);
    for (int n = 1; n < count; ++n)
        Items()[size_t(n)] = vouchers::TItemImage{};
    ItemCount = 1;
    Header.htip = Header.btip;
    std::memcpy(Header.hszam, Header.bszam, sizeof Header.hszam);
    Header.hdatum[0] = vouchers::CenturyOf(Header.bdatum[0]);
    std::memcpy(Header.hdatum + 1, Header.bdatum, 3);
    ShowHeader();
    form_out(0);
}
