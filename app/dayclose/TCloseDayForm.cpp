#include "app/dayclose/TCloseDayForm.h"

#include "app/costs/TKltg.h"
#include "app/dayclose/Trollkonyvel.h"
#include "app/dayclose/rules/DayCloseTasks.h"
#include "app/menu/TMenuFile.h"
#include "app/records/users/UserRestrictions.h"
#include "app/vouchers/procedures/DataBackup.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/UserRegIni.h"
#include "base/helpers/WindowOps.h"
#include "base/tables/TTopMan.h"
#include "base/zip/TXZip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace dayclose {
namespace {

const QString kChoiceName = QStringLiteral("CloseDayForm");
constexpr int kChoiceLength = 181;
constexpr int kPathAt = 100;
constexpr int kPathLength = 80;

// The order the tasks run in, whatever the order of the list.
constexpr int kRunOrder[] = {
    TCloseDayForm::kVoucherIndex, TCloseDayForm::kArticleIndex, TCloseDayForm::kPartnerIndex,
    TCloseDayForm::kPlanningDeletion, TCloseDayForm::kLastPrice, TCloseDayForm::kStockCheck,
    TCloseDayForm::kAveragePrice, TCloseDayForm::kAccountBalances, TCloseDayForm::kBookPrice,
    TCloseDayForm::kBackup,
};

const QString kItemTexts[TCloseDayForm::kItemCount] = {
    QStringLiteral("Készlet ellenőrzés"),
    QStringLiteral("Készlet érték (nettó beszerzési átlagár)"),
    QStringLiteral("Mentés"),
    QStringLiteral("Tervezési bizonylatok törlése"),
    QStringLiteral("Utolsó beszerzési ár"),
    QStringLiteral("OnLine számlaegyenleg ellenőrzés"),
    QStringLiteral("Nyilvántartási ár"),
    QStringLiteral("Átkönyvelés"),
    QStringLiteral("Cikk keresőadatbázisának indexelése"),
    QStringLiteral("Ügyfél keresőadatbázisának indexelése"),
    QStringLiteral("Bizonylat keresőadatbázisának indexelése"),
};

// Whether the user may run the day closing: no menu entry of CLOSE denied.
bool MayRunDayClosing()
{
    TMenuFile menu;
    if (!menu.IsOpen())
        return true;
    for (const TMenuEntry& group : menu.Children(0))
        for (const TMenuEntry& entry : menu.Children(group.Id))
            if (entry.Code == QLatin1String("CLOSE") && MenuItemDenied(entry.Id, PrgIni().UserNumber))
                return false;
    return true;
}

} // namespace

TCloseDayForm::TCloseDayForm(QWidget* owner)
    : QDialog(owner), man_(std::make_unique<TTopMan>()), purchases_(std::make_unique<TPurchaseSums>())
{
    setObjectName(QStringLiteral("CloseDayForm"));
    setWindowTitle(QStringLiteral("Napi zárás"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    BorvikaHeader = new TBorvikaHeader(this);
    layout->addWidget(BorvikaHeader);
    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    for (const QString& text : kItemTexts) {
        auto* item = new QListWidgetItem(text, CheckListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(CheckListBox);
    Label1 = new QLabel(QStringLiteral("A mentés útvonala:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    ZipPath = new TSuperIO(this);
    ZipPath->setObjectName(QStringLiteral("ZipPath"));
    ZipPath->SetEditEnabled(true);
    ZipPath->SetCaptionEnabled(false);
    ZipPath->SetValueType(u's');
    ZipPath->SetMaxLength(kPathLength);
    ZipPath->SetEditWidth(360);
    ZipPath->setFixedHeight(22);
    ZipPath->SetDropDownEnabled(true);
    ZipPath->SetText(QDir::homePath());
    ZipPath->OnDropDownClick = [this](TCustomSuperIO*) {
        QString folder = ZipPath->Text();
        if (PrfStd().SelectFolder(Label1->text(), QString(), folder) && !folder.isEmpty())
            ZipPath->SetText(folder);
        return true;
    };
    layout->addWidget(ZipPath);
    PrBar = new QProgressBar(this);
    PrBar->setObjectName(QStringLiteral("PrBar"));
    layout->addWidget(PrBar);
    BtnFeldolg = new TBtnFeldolg(this);
    BtnPardon = new TBtnPardon(this);
    layout->addLayout(CentredButtonRow({BtnFeldolg, BtnPardon}));
    connect(BtnFeldolg, &QPushButton::clicked, this, &TCloseDayForm::BtnFeldolgClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    resize(420, 420);
    LoadChoice();
}

TCloseDayForm::~TCloseDayForm() = default;

bool TCloseDayForm::Ticked(int item) const
{
    return CheckListBox->item(item)->checkState() == Qt::Checked;
}

void TCloseDayForm::SetTicked(int item, bool ticked)
{
    CheckListBox->item(item)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool TCloseDayForm::Unattended() const
{
    const QWidget* owner = parentWidget();
    return owner && owner->objectName() != QLatin1String("FoForm");
}

void TCloseDayForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started_ || !Unattended())
        return;
    started_ = true;
    if (!MayRunDayClosing()) {
        PrfStd().Alert(QStringLiteral("Nincs jogosultsága a napi záráshoz"));
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    QTimer::singleShot(0, this, &TCloseDayForm::BtnFeldolgClick);
}

void TCloseDayForm::closeEvent(QCloseEvent* event)
{
    SaveChoice();
    QDialog::closeEvent(event);
}

void TCloseDayForm::LoadChoice()
{
    const std::optional<QByteArray> choice = UserRegIni().ReadBinary(kChoiceName);
    if (!choice || choice->size() != kChoiceLength)
        return;
    for (int item = 0; item < kItemCount; ++item)
        SetTicked(item, choice->at(item) == 1);
    const int length = std::min(int(uint8_t(choice->at(kPathAt))), kPathLength);
    ZipPath->SetText(QString::fromUtf8(choice->mid(kPathAt + 1, length)));
}

void TCloseDayForm::SaveChoice()
{
    QByteArray choice(kChoiceLength, '\0');
    for (int item = 0; item < kItemCount; ++item)
        choice[item] = Ticked(item) ? 1 : 0;
    QByteArray path = ZipPath->Text().toUtf8().left(kPathLength);
    choice[kPathAt] = char(path.size());
    choice.replace(kPathAt + 1, path.size(), path);
    UserRegIni().WriteBinary(kChoiceName, choice);
}

void TCloseDayForm::Progress(int done, int total)
{
    PrBar->setRange(0, std::max(total, 1));
    PrBar->setValue(std::min(done, std::max(total, 1)));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TCloseDayForm::BtnFeldolgClick()
{
    BorvikaHeader->StartAnimation();
    BtnFeldolg->setEnabled(false);
    BtnPardon->setEnabled(false);
    try {
        RunTasks();
    } catch (const Exception& error) {
        BorvikaHeader->StopAnimation();
        close();
        PrfStd().Alert(error.Message());
        return;
    }
    close();
}

void TCloseDayForm::RunTasks()
{
    for (const int item : kRunOrder)
        if (Ticked(item))
            RunTask(item);
    BorvikaHeader->StopAnimation();
    if (Ticked(kReposting)) {
        auto* reposting = new Trollkonyvel(this, false);
        ShowModalScripted(reposting);
    }
}

void TCloseDayForm::RunTask(int item)
{
    const TProgress progress = [this](int done, int total) { Progress(done, total); };
    switch (item) {
    case kVoucherIndex:
    case kArticleIndex:
    case kPartnerIndex: {
        const TWordIndex index = item == kVoucherIndex   ? TWordIndex::Vouchers
                                 : item == kArticleIndex ? TWordIndex::Articles
                                                         : TWordIndex::Partners;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            RebuildWordIndex(*man_, index, FindFileNoCase(PrgIni().RootDir, QStringLiteral("NULL")));
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        return;
    }
    case kPlanningDeletion:
        DeleteDuePlanningVouchers(*man_, TPrfStdDates::Today, progress);
        return;
    case kLastPrice:
        SetLastPurchasePrices(*man_, progress);
        return;
    case kStockCheck: {
        purchases_->Clear();
        std::unique_ptr<TPurchaseCollector> collector;
        if (Ticked(kAveragePrice))
            collector = std::make_unique<TPurchaseCollector>(*man_, Costs(), *purchases_);
        RebuildStock(*man_, vouchers::TVoucherSettings::Current(), collector.get(), progress);
        return;
    }
    case kAveragePrice:
        if (!Ticked(kStockCheck)) {
            purchases_->Clear();
            TPurchaseCollector collector(*man_, Costs(), *purchases_);
            CollectPurchases(*man_, collector, progress);
        }
        SetAveragePurchasePrices(*man_, *purchases_, progress);
        return;
    case kAccountBalances:
        RebuildAccountBalances(*man_, vouchers::TVoucherSettings::Current(), progress);
        return;
    case kBookPrice:
        SetBookPrices(*man_, progress);
        return;
    case kBackup: {
        // The program holds none of the company's files open while it is zipped.
        costs_.reset();
        man_.reset();
        TXZip zip;
        vouchers::BackupDataToZip(zip, ZipPath->Text(), false, true);
        man_ = std::make_unique<TTopMan>();
        return;
    }
    default:
        return;
    }
}

// Made when a price task first needs it: it reads the goods-value rules of
// the PARAM file, which a closing without those tasks does not need.
costs::TKltg& TCloseDayForm::Costs()
{
    if (!costs_) {
        costs_ = std::make_unique<costs::TKltg>();
        costs_->SetTopMan(man_.get());
        costs_->OpenTables();
    }
    return *costs_;
}

QWidget* CreateCloseDayForm(QWidget* owner)
{
    return new TCloseDayForm(owner ? owner->window() : nullptr);
}

} // namespace dayclose
