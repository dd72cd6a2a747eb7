/*
 * Runs the ageing stock list for a set of day intervals and an article group, and offers the
 * layers behind it as a data-set sheet. The grid shows from/to pairs, but only the from column
 * reaches the run, through Starts and PrepareRun. The form owns layers_ while the run works on it
 * through a raw pointer, so ShowLayers refuses during a run. RunEnded adds the menu item for it to
 * the viewer, and closeEvent stores the inputs that the constructor reads back.
 */
#include "app/stocklists/TfrmAge.h"

#include "app/frames/listings/ListingField.h"
#include "app/ledger/ListingFields.h"
#include "app/stocklists/StockAgeSheet.h"
#include "app/stocklists/rules/StockAgeList.h"
#include "base/core/TRst.h"
#include "base/sheetform/ListSheets.h"
#include "base/sheetform/TF1Form.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>
#include <optional>
#include <utility>

namespace stocklists {
namespace {

constexpr int kFrom = 0;
constexpr int kTo = 1;

QString AgeKey()
{
    return UserRegKey + QStringLiteral("\\Age");
}

QString ReadAgeValue(const QString& name)
{
    return PrfStd().RegReadString(TRegRoot::CurrentUser, AgeKey(), name);
}

void WriteAgeValue(const QString& name, const QString& value)
{
    PrfStd().RegOpenOrCreateKey(TRegRoot::CurrentUser, AgeKey());
    PrfStd().RegWriteString(TRegRoot::CurrentUser, AgeKey(), name, value);
}

// Gives no value for a missing cell or for text that is not a whole number, so callers can tell a
// blank from 0: " 30 " gives 30, "3x" gives nothing.
std::optional<int> CellNumber(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    bool ok = false;
    const int value = item ? item->text().trimmed().toInt(&ok) : 0;
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The layer rows as the data-set sheet reads them.
class TLayerSheetSource : public TSheetDataSet {
public:
    // Keeps a reference and a cursor only, so the data set must outlive this object. The getters
    // fetch the row at the cursor anew on each call.
    explicit TLayerSheetSource(TStockAgeDataSet& layers) : layers_(layers) {}
    QString Name() const override { return QStringLiteral("Layers"); }
    bool Active() const override { return true; }
    void Open() override {}
    int FieldCount() const override { return int(TStockAgeDataSet::FieldNames().size()); }
    QString FieldDisplayName(int field) const override { return TStockAgeDataSet::FieldNames().value(field); }
    TFieldKind FieldKind(int field) const override
    {
        // The order must match FieldNames and the field numbers tested in the getters below. The
        // index is not checked and has to be 0 to 5.
        static const TFieldKind kinds[] = {TFieldKind::Integer, TFieldKind::Other,   TFieldKind::Float,
                                           TFieldKind::Integer, TFieldKind::Other,   TFieldKind::DateTime};
        return kinds[field];
    }
    double FieldNumber(int field) const override
    {
        const TStockAgeRow row = layers_.Row(position_);
        // Any field other than 0 and 2 falls through to BTip, so only the numeric fields may be
        // asked for here.
        return field == 0 ? row.Napok : field == 2 ? row.Menny : row.BTip;
    }
    QString FieldText(int field) const override
    {
        const TStockAgeRow row = layers_.Row(position_);
        return field == 1 ? row.Cikk : row.BSzam;
    }
    double FieldDateTime(int) const override
    {
        const QDate date = layers_.Row(position_).BDatum;
        // Counts days from 30 December 1899, the zero day of Delphi's TDateTime: 1 January 1900
        // gives 2. An invalid date gives 0.
        return date.isValid() ? double(QDate(1899, 12, 30).daysTo(date)) : 0;
    }
    void DisableControls() override {}
    void EnableControls() override {}
    int Position() const override { return position_; }
    void SetPosition(int position) override { position_ = position; }
    bool First() override
    {
        position_ = 0;
        return layers_.RecordCount() > 0;
    }
    // Moves first and tests afterwards. With three rows, positions 1 and 2 give true and 3 gives
    // false; the cursor then stands past the last row, where no getter may be called.
    bool Next() override { return ++position_ < layers_.RecordCount(); }

private:
    TStockAgeDataSet& layers_;
    int position_ = 0;
};

} // namespace

TfrmAge::TfrmAge(QWidget* owner)
    : TListingForm(owner, QStringLiteral("frmAge"), QStringLiteral("Korosító készletlista"), QString(), {}, false)
{
    man_ = new TTopMan(this);
    auto* gridLabel = new QLabel(QStringLiteral("I&dőintervallumok:"), ParamGroup);
    Grid = new QTableWidget(0, 2, ParamGroup);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("-Tól"), QStringLiteral("-Ig")});
    Grid->verticalHeader()->hide();
    Grid->setMinimumHeight(140);
    gridLabel->setBuddy(Grid);
    ParamLayout->addWidget(gridLabel);
    ParamLayout->addWidget(Grid);
    ioCikk = MakeListingField(ParamGroup, "ioCikk", QStringLiteral("Cikk-gyűjtő:"), 8, false);
    ioCikkName = new QLabel(ParamGroup);
    ioCikkName->setObjectName(QStringLiteral("ioCikkName"));
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {ioCikk, ioCikkName}));
    ioCikk->OnExit = [this](TCustomSuperIO*) {
        CheckGroup();
        return true;
    };
    // Connected before SetStarts fills the grid, so filling_ has to keep those first changes out
    // of CellChanged.
    connect(Grid, &QTableWidget::cellChanged, this, &TfrmAge::CellChanged);
    std::vector<int> starts = ParseAgeStarts(ReadAgeValue(QStringLiteral("Intervals")));
    SetStarts(starts);
    ioCikk->SetText(ReadAgeValue(QStringLiteral("Collector")));
    // Shows the name of the stored group, or empties the field if that code is no longer a group.
    CheckGroup();
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));
    resize(420, 380);
    Grid->setFocus();
}

TfrmAge::~TfrmAge() = default;

// Rows whose "-Tól" is blank or not a number are skipped, so the result can be shorter than the
// grid. It keeps the order of the rows and is not sorted here.
std::vector<int> TfrmAge::Starts() const
{
    std::vector<int> starts;
    for (int row = 0; row < Grid->rowCount(); ++row)
        if (const std::optional<int> from = CellNumber(*Grid, row, kFrom))
            starts.push_back(*from);
    return starts;
}

void TfrmAge::SetStarts(const std::vector<int>& starts)
{
    filling_ = true;
    // At least one row is kept, so there is a cell to type into when no starts are stored.
    Grid->setRowCount(std::max<int>(1, int(starts.size())));
    for (int row = 0; row < Grid->rowCount(); ++row) {
        const bool has = row < int(starts.size());
        Grid->setItem(row, kFrom, new QTableWidgetItem(has ? QString::number(starts[size_t(row)]) : QString()));
        // Each "-Ig" is the next start less one, and the last stays blank: starts 0, 30 and 90
        // give 0 to 29, 30 to 89, and 90 with no end.
        Grid->setItem(row, kTo, new QTableWidgetItem(row + 1 < int(starts.size())
                                                         ? QString::number(starts[size_t(row) + 1] - 1)
                                                         : QString()));
    }
    filling_ = false;
}

// An "-Ig" sets the next row's "-Tól" (a new row after the last); a "-Tól"
// below the first row sets the row above's "-Ig".
void TfrmAge::CellChanged(int row, int column)
{
    // The setItem calls below raise cellChanged again. Without the flag, one edit would set off
    // further changes in the neighbouring rows.
    if (filling_)
        return;
    filling_ = true;
    // Text that is not a number leaves the neighbouring rows as they are.
    const std::optional<int> value = CellNumber(*Grid, row, column);
    if (column == kTo && value) {
        // An end of 29 typed in the last row adds a row that starts at 30.
        if (row + 1 == Grid->rowCount())
            Grid->setRowCount(row + 2);
        Grid->setItem(row + 1, kFrom, new QTableWidgetItem(QString::number(*value + 1)));
        if (!Grid->item(row + 1, kTo))
            Grid->setItem(row + 1, kTo, new QTableWidgetItem());
    } else if (column == kFrom && row > 0 && value && *value > 0) {
        // A start of 30 puts 29 in the row above. A start of 0 or less is not carried up, as the
        // end would be negative.
        Grid->setItem(row - 1, kTo, new QTableWidgetItem(QString::number(*value - 1)));
    }
    filling_ = false;
}

// Only a record whose isz is 9 is accepted as a group. For any other code the field itself is
// emptied, so afterwards it holds either a valid group or nothing.
void TfrmAge::CheckGroup()
{
    const QString code = ioCikk->Text().trimmed();
    ioCikkName->clear();
    if (code.isEmpty())
        return;
    schema::CTORZS_Record group{};
    uint8_t key[255] = {};
    const QByteArray bytes = TPrfStdFields::ToDbText(code).leftJustified(8, ' ', true);
    std::memcpy(key, bytes.constData(), 8);
    TTopFile& articles = *man_->Ctorzs();
    // A missing code is an ordinary answer here, so ErrorMsg is off for this one lookup and then
    // gets its former value back.
    const bool saved = std::exchange(articles.ErrorMsg, false);
    const bool found = articles.btrv(engine::op::kGetEqual, &group, 0, key);
    articles.ErrorMsg = saved;
    if (found && group.isz == 9)
        ioCikkName->setText(TPrfStdFields::FromDbText(QByteArrayView(group.cnev, sizeof group.cnev)).trimmed());
    else
        ioCikk->SetText(QString());
}

std::unique_ptr<listings::TListingWork> TfrmAge::PrepareRun()
{
    TStockAgeParams params;
    try {
        // Refused starts end the run here, before layers_ is replaced, so the layers of the
        // previous run can still be shown.
        params.starts = CheckedAgeStarts(Starts());
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return nullptr;
    }
    // Has to run before params.group is read, because it may empty the field.
    CheckGroup();
    // Drops the previous run's layers. The work gets only a raw pointer, so layers_ must not be
    // replaced until it has ended.
    layers_ = CreateStockAgeDataSet();
    params.layers = layers_.get();
    params.group = ioCikk->Text().trimmed();
    params.title = windowTitle();
    params.quantityDecimals = Sysr().kpmenytiz;
    params.pageFeed = listings::CurrentListingOptions().pageFeed;
    return std::make_unique<TStockAgeSheet>(std::move(params));
}

void TfrmAge::RunEnded()
{
    TF1Form* viewer = Viewer();
    if (!viewer || viewer->menuBar()->actions().isEmpty())
        return;
    QMenu* first = viewer->menuBar()->actions().first()->menu();
    if (!first)
        return;
    auto* item = new QAction(Tr(QStringLiteral("rsDataSet=Adathalmaz")) + QStringLiteral("..."), first);
    item->setObjectName(QStringLiteral("MnuDataSet"));
    // Puts the item at the top of the viewer's first menu. In an empty menu value(0) is null, and
    // the item is simply appended.
    first->insertAction(first->actions().value(0), item);
    connect(item, &QAction::triggered, this, [window = QPointer<TfrmAge>(this)] {
        if (window)
            window->ShowLayers();
    });
}

TF1Form* TfrmAge::ShowLayers()
{
    // The next run's layers are the worker's until it ends.
    if (Running() || !layers_)
        return nullptr;
    TLayerSheetSource source(*layers_);
    return ShowDataSetSheet(windowTitle(), source, this);
}

void TfrmAge::closeEvent(QCloseEvent* event)
{
    // Read before the base class handles the close, which could change the state. The inputs are
    // stored only if no run was under way and the close was accepted.
    const bool idle = !Running();
    TListingForm::closeEvent(event);
    if (!idle || !event->isAccepted())
        return;
    WriteAgeValue(QStringLiteral("Collector"), ioCikk->Text().trimmed());
    // The starts are stored as typed; CheckedAgeStarts is applied only when a run is prepared.
    WriteAgeValue(QStringLiteral("Intervals"), AgeStartsText(Starts()));
}

QWidget* CreateFrmAge(QWidget* owner)
{
    return new TfrmAge(owner ? owner->window() : nullptr);
}

} // namespace stocklists
