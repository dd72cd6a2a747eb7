#include "app/ledger/jobs/TMuszamFeloszt.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/LedgerSides.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/jobs/CostSplit.h"
#include "app/ledger/jobs/CostSplitSheet.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/sheetform/SheetFileFilters.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <set>

namespace ledger::jobs {
namespace {

namespace op = engine::op;

constexpr int kStopCheckEvery = 256;

QString Trimmed(QByteArrayView bytes)
{
    return TPrfStdFields::FromDbText(bytes).trimmed();
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TMuszamFeloszt::TMuszamFeloszt(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("MuszamFeloszt"));
    setWindowTitle(QStringLiteral("Költségfelosztás munkaszámokra"));
    setAttribute(Qt::WA_DeleteOnClose);
    PrfStd().ReadTextLines(QStringLiteral("Fkv684"), ListTexts, 19);
    man_ = new TTopMan(this);
    auto* layout = new QVBoxLayout(this);
    XPC = new QTabWidget(this);
    XPC->setObjectName(QStringLiteral("XPC"));
    layout->addWidget(XPC);

    auto* plan = new QWidget(XPC);
    auto* planLayout = new QHBoxLayout(plan);
    auto* accountSide = new QVBoxLayout;
    FkvList = new QListWidget(plan);
    FkvList->setObjectName(QStringLiteral("FkvList"));
    FkvList->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto addAction = [this](QWidget* to, const char* name, const QString& caption, auto handler) {
        auto* action = new QAction(caption, to);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        to->addAction(action);
        return action;
    };
    addAction(FkvList, "MnuAll", QStringLiteral("Mindent kijelöl"), [this] { SetAllTicks(Qt::Checked); });
    addAction(FkvList, "MnuNone", QStringLiteral("Minden kijelölést megszüntet"),
              [this] { SetAllTicks(Qt::Unchecked); });
    FkvOszlop = new QCheckBox(QStringLiteral("Oszlop"), plan);
    FkvOszlop->setObjectName(QStringLiteral("FkvOszlop"));
    FkvOszlop->setChecked(true);
    accountSide->addWidget(FkvList);
    accountSide->addWidget(FkvOszlop);
    auto* jobSide = new QVBoxLayout;
    MuszamList = new QListWidget(plan);
    MuszamList->setObjectName(QStringLiteral("MuszamList"));
    MuszamList->setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(MuszamList, "MnuUj", QStringLiteral("Új"), [this] { MnuUjClick(); });
    addAction(MuszamList, "MnuDel", QStringLiteral("Töröl"), [this] { MnuDelClick(); });
    MuszamOszlop = new QCheckBox(QStringLiteral("Oszlop"), plan);
    MuszamOszlop->setObjectName(QStringLiteral("MuszamOszlop"));
    jobSide->addWidget(MuszamList);
    jobSide->addWidget(MuszamOszlop);
    // One of the two dimensions is always the columns.
    connect(FkvOszlop, &QCheckBox::toggled, this, [this](bool on) { MuszamOszlop->setChecked(!on); });
    connect(MuszamOszlop, &QCheckBox::toggled, this, [this](bool on) { FkvOszlop->setChecked(!on); });
    planLayout->addLayout(accountSide);
    planLayout->addLayout(jobSide);
    XPC->addTab(plan, QStringLiteral("Terv"));

    auto* params = new QWidget(XPC);
    auto* paramLayout = new QVBoxLayout(params);
    paramLayout->addWidget(MakePeriodFields(params, "DatTol", "DatIg", DatTol, DatIg));
    cikk = MakeListingField(params, "cikk", QStringLiteral("Cikk:"), 8, false);
    partner = MakeListingField(params, "partner", QStringLiteral("Partner:"), 6, false);
    paramLayout->addWidget(cikk);
    paramLayout->addWidget(partner);
    paramLayout->addStretch();
    XPC->addTab(params, QStringLiteral("Paraméterek"));

    Sheet = new TSheetView(XPC);
    Sheet->setObjectName(QStringLiteral("Sheet"));
    Sheet->SetBook(&book_);
    XPC->addTab(Sheet, QStringLiteral("É&rtékelés"));

    auto* buttons = new QHBoxLayout;
    BtnTableEdit = Button(this, "BtnTableEdit", QStringLiteral("&Tábla"));
    Karton = Button(this, "Karton", QStringLiteral("&Feldolgozás"));
    BtnLoad = Button(this, "BtnLoad", QStringLiteral("&Beolvasás"));
    BtnSave = Button(this, "BtnSave", QStringLiteral("&Kiírás"));
    BtnPardon = Button(this, "BtnPardon", QStringLiteral("&Pardon"));
    for (QPushButton* button : {BtnTableEdit, Karton, BtnLoad, BtnSave, BtnPardon})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(BtnTableEdit, &QPushButton::clicked, this, [this] { BtnTableEditClick(); });
    connect(Karton, &QPushButton::clicked, this, [this] { KartonClick(); });
    connect(BtnLoad, &QPushButton::clicked, this, [this] {
        LoadPlan(QFileDialog::getOpenFileName(
            this, QString(), PrgIni().DataDir,
            QStringLiteral("All Workbook Files (*.vts *.xls *.txt *.html);;Excel (*.xls);;Formula One (*.vts);;"
                           "Tabbed Text (*.txt);;HTML (*.html)")));
    });
    connect(BtnSave, &QPushButton::clicked, this, [this] {
        const QStringList filters = sheetfilters::DialogFilters();
        QString chosen = filters.first();
        const QString path =
            QFileDialog::getSaveFileName(this, QString(), PrgIni().DataDir, filters.join(QStringLiteral(";;")), &chosen);
        if (!path.isEmpty())
            SavePlan(path, int(filters.indexOf(chosen)) + 1);
    });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { BtnPardonClick(); });
    ListAccounts();
    resize(760, 520);
}

void TMuszamFeloszt::ListAccounts()
{
    TTopFile& file = *man_->Szamla();
    schema::SZAMLA_Record row{};
    uint8_t key[255] = {};
    for (bool more = QuietOp(file, op::kGetFirst, &row, sizeof row, 0, key); more;
         more = QuietOp(file, op::kGetNext, &row, sizeof row, 0, key)) {
        if (row.stat == 0)
            continue;
        auto* item = new QListWidgetItem(Trimmed(QByteArrayView(row.kod, 8)) + u'\t'
                                             + Trimmed(QByteArrayView(row.nev, sizeof row.nev)),
                                         FkvList);
        item->setData(Qt::UserRole, Trimmed(QByteArrayView(row.kod, 8)));
        item->setCheckState(Qt::Unchecked);
    }
}

void TMuszamFeloszt::SetAllTicks(Qt::CheckState state)
{
    for (int i = 0; i < FkvList->count(); ++i)
        FkvList->item(i)->setCheckState(state);
}

void TMuszamFeloszt::MnuUjClick()
{
    auto* item = new QListWidgetItem(MuszamList);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    MuszamList->setCurrentItem(item);
    MuszamList->editItem(item);
}

void TMuszamFeloszt::MnuDelClick()
{
    QListWidgetItem* item = MuszamList->currentItem();
    if (item && PrfStd().Confirm(Tr(QStringLiteral("rsDelete=Törölhető?")), item->text()))
        delete item;
}

QString TMuszamFeloszt::PeriodText() const
{
    return TPrfStdDates::DatumToStr(DatTol->GetDate()) + u'-' + TPrfStdDates::DatumToStr(DatIg->GetDate());
}

bool TMuszamFeloszt::BtnTableEditClick()
{
    std::set<QByteArray> accounts;
    for (int i = 0; i < FkvList->count() && accounts.size() < size_t(kCostSplitAccounts); ++i)
        if (FkvList->item(i)->checkState() == Qt::Checked)
            accounts.insert(AccountCode(FkvList->item(i)->data(Qt::UserRole).toString().toLatin1()));
    QStringList items;
    for (int i = 0; i < MuszamList->count(); ++i)
        if (!MuszamList->item(i)->text().trimmed().isEmpty())
            items << MuszamList->item(i)->text().trimmed();
    const QStringList jobs = CostSplitJobNumbers(*man_, Sysr().mszamtip);
    schema::MUSZAM_Record job{};
    accounts_.assign(accounts.begin(), accounts.end());
    entries_ = CostSplitEntries(items, jobs);
    const bool jobsAsColumns = MuszamOszlop->isChecked();
    const size_t columns = jobsAsColumns ? entries_.size() : accounts_.size();
    if (columns + 3 >= size_t(book_.MaxCol())) {
        PrfStd().Alert(Tr(QStringLiteral("rsSok=Túl sok")), QString(), true);
        return false;
    }
    if (accounts_.empty() || entries_.empty())
        return false;
    TCostSplitTable table{ListTexts, PeriodText(), {}, {}, jobsAsColumns};
    std::vector<TCostSplitLine> accountLines;
    for (const QByteArray& account : accounts_) {
        schema::SZAMLA_Record row{};
        uint8_t accountKey[255] = {};
        std::memcpy(accountKey, account.constData(), 8);
        const QString name = QuietOp(*man_->Szamla(), op::kGetEqual, &row, sizeof row, 0, accountKey)
                                 ? Trimmed(QByteArrayView(row.nev, sizeof row.nev))
                                 : QString();
        accountLines.push_back({Trimmed(account), name});
    }
    std::vector<TCostSplitLine> entryLines;
    for (const QByteArray& entry : entries_) {
        uint8_t jobKey[255] = {};
        std::memcpy(jobKey, entry.constData(), 12);
        const QString name = QuietOp(*man_->Muszam(), op::kGetEqual, &job, sizeof job, 0, jobKey)
                                 ? Trimmed(QByteArrayView(job.nev, sizeof job.nev))
                                 : QString();
        entryLines.push_back({Trimmed(entry), name});
    }
    table.rows = jobsAsColumns ? accountLines : entryLines;
    table.columns = jobsAsColumns ? entryLines : accountLines;
    WriteCostSplitTable(book_, table);
    XPC->setCurrentWidget(Sheet);
    return true;
}

void TMuszamFeloszt::KartonClick()
{
    if (running_ || accounts_.empty() || entries_.empty())
        return;
    TCostSplitPlan plan{accounts_, entries_, DatTol->GetDate(), DatIg->GetDate(), FieldBytes(cikk, 8),
                        FieldBytes(partner, 6)};
    if (plan.article.trimmed().isEmpty())
        plan.article.clear();
    if (plan.partner.trimmed().isEmpty())
        plan.partner.clear();
    running_ = true;
    stopAsked_ = false;
    int counted = 0;
    // "&Pardon" is read between items: the events are let through now and then.
    const auto stopped = [this, &counted] {
        if (++counted % kStopCheckEvery == 0)
            QCoreApplication::processEvents();
        return stopAsked_;
    };
    const std::optional<TCostSplitResult> result = RunCostSplit(*man_, plan, stopped);
    running_ = false;
    if (!result) {
        ClearCostSplitCells(book_);
        PrfStd().Alert(Tr(QStringLiteral("rsMegszakitva=A feldolgozás megszakadt, a tábla üres")));
        return;
    }
    FillCostSplitTable(book_, *result, MuszamOszlop->isChecked(), int(entries_.size()), int(accounts_.size()));
    XPC->setCurrentWidget(Sheet);
}

void TMuszamFeloszt::BtnPardonClick()
{
    if (running_)
        stopAsked_ = true;
    else
        close();
}

void TMuszamFeloszt::LoadPlan(const QString& path)
{
    if (!path.isEmpty()) {
        try {
            book_.Read(path);
        } catch (const std::exception& error) {
            PrfStd().Alert(QString::fromUtf8(error.what()), path);
            return;
        }
    }
    const auto isAccount = [this](const QString& code) {
        schema::SZAMLA_Record row{};
        uint8_t key[255] = {};
        const QByteArray bytes = AccountCode(TPrfStdFields::ToDbText(code));
        std::memcpy(key, bytes.constData(), 8);
        return !code.isEmpty() && QuietOp(*man_->Szamla(), op::kGetEqual, &row, sizeof row, 0, key);
    };
    const TCostSplitSheetPlan plan = ReadCostSplitPlan(book_, isAccount);
    MuszamOszlop->setChecked(plan.jobsAsColumns);
    MuszamList->clear();
    for (const TCostSplitLine& job : plan.jobs)
        new QListWidgetItem(job.code, MuszamList);
    for (int i = 0; i < FkvList->count(); ++i)
        FkvList->item(i)->setCheckState(plan.accounts.contains(FkvList->item(i)->data(Qt::UserRole).toString())
                                            ? Qt::Checked
                                            : Qt::Unchecked);
}

bool TMuszamFeloszt::SavePlan(const QString& path, int filterIndex)
{
    const QString file = sheetfilters::FileNameFor(path, filterIndex);
    if (QFileInfo::exists(file) && !PrfStd().Confirm(Tr(QStringLiteral("rsExist=Már létezik")), file))
        return false;
    try {
        book_.Write(file, sheetfilters::SheetFileType(filterIndex));
    } catch (const std::exception& error) {
        PrfStd().Alert(QString::fromUtf8(error.what()), file);
        return false;
    }
    return true;
}

QWidget* CreateMuszamFeloszt(QWidget* owner)
{
    return new TMuszamFeloszt(owner ? owner->window() : nullptr);
}

} // namespace ledger::jobs
