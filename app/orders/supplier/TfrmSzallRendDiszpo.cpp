/*
 * Edits the dispositions of one supplier order line in a grid, with the ordered, disposed and
 * still expected quantities above it. LoadItem reads the line and fills the rows, and has to
 * succeed before anything can be saved. Each edit in a cell or state box recomputes the totals
 * from the grid, and the OK button converts the same grid into rows and stores them. The grid is
 * the only place where unsaved changes live.
 */
#include "app/orders/supplier/TfrmSzallRendDiszpo.h"

#include "app/frames/listings/ListingField.h"
#include "app/orders/supplier/rules/Dispositions.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/UGYFEL.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstring>

namespace supplierorders {

namespace {

namespace ops = vouchers::ops;

// Record fields have a fixed width and may lack a terminator, so the width is passed and the
// padding cut off.
QString TfrmSzallRendDiszpoTrimmed(const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); }

// Builds a display-only field with a second text beside it. The minimum width includes the 220
// pixels of that text, so the layout can't squeeze it away.
TSuperIO* ShownField(QWidget* parent, const char* name, const QString& caption, int length)
{
    TSuperIO* field = MakeListingField(parent, name, caption, length, false, 110);
    field->SetEditEnabled(false);
    field->SetPostScriptEnabled(true);
    field->SetPostScriptWidth(220);
    field->setMinimumWidth(field->CaptionWidth() + field->EditWidth() + 220);
    return field;
}

// Accepts a decimal comma or point: "12,5" gives 12.5. Blank or unreadable text gives no value,
// which is kept apart from zero. Thousands separators don't pass, as "1.234,5" turns into
// "1.234.5" and fails.
std::optional<double> QuantityOf(const QString& text)
{
    QString plain = text.trimmed();
    if (plain.isEmpty())
        return std::nullopt;
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

TfrmSzallRendDiszpo::TfrmSzallRendDiszpo(QWidget* owner, TTopMan& man) : QDialog(owner), man_(man)
{
    setObjectName(QStringLiteral("frmSzallRendDiszpo"));
    setWindowTitle(QStringLiteral("Szállítói rendelés diszpozíció"));
    auto* layout = new QVBoxLayout(this);
    IORendeles = ShownField(this, "IORendeles", QStringLiteral("Rendelés szám:"), 8);
    IOCikk = ShownField(this, "IOCikk", QStringLiteral("Cikk:"), 8);
    IOSzallito = ShownField(this, "IOSzallito", QStringLiteral("Szallító:"), 6);
    IORendelt = ShownField(this, "IORendelt", QStringLiteral("Rendelt:"), 12);
    IODiszponalt = ShownField(this, "IODiszponalt", QStringLiteral("Diszponált:"), 12);
    IOVarhato = ShownField(this, "IOVarhato", QStringLiteral("Várható:"), 12);
    for (TSuperIO* field : {IORendeles, IOCikk, IOSzallito, IORendelt, IODiszponalt, IOVarhato})
        layout->addWidget(field);
    DGrid = new QTableWidget(0, ColumnCount, this);
    DGrid->setObjectName(QStringLiteral("DGrid"));
    DGrid->setHorizontalHeaderLabels({QStringLiteral("Diszpocíció"), QStringLiteral("Dátum"),
                                      QStringLiteral("Mennyiség"), QStringLiteral("Megjegyzés"),
                                      QStringLiteral("Állapot")});
    const int widths[ColumnCount] = {100, 68, 90, 200, 80};
    for (int col = 0; col < ColumnCount; ++col)
        DGrid->setColumnWidth(col, widths[col]);
    layout->addWidget(DGrid, 1);
    auto* buttons = new QHBoxLayout;
    BtnUjSor = new TBtnUj(this);
    BtnUjSor->setObjectName(QStringLiteral("BtnUjSor"));
    BtnUjSor->setText(QStringLiteral("Új &sor"));
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnUjSor);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnUjSor, &QPushButton::clicked, this, [this] {
        AddRow({}, {}, {}, {}, DispositionStates().first());  // a new row starts expected
        DGrid->setCurrentCell(DGrid->rowCount() - 1, ColId);
    });
    connect(BtnRendben, &QPushButton::clicked, this, &TfrmSzallRendDiszpo::BtnRendbenClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    connect(DGrid, &QTableWidget::cellChanged, this, [this] { Recount(); });
    resize(620, 420);
    LoadFormPlacement(this);
}

// Accepting and rejecting both end here, so the window placement is saved either way.
void TfrmSzallRendDiszpo::done(int result)
{
    SaveFormPlacement(this);
    QDialog::done(result);
}

// Signals of the grid are blocked while the cells are set, or each of them would trigger a recount
// of a half-filled row. A caller that adds rows with quantities has to recount afterwards.
void TfrmSzallRendDiszpo::AddRow(const QString& id, const QString& date, const QString& quantity,
                                 const QString& remark, const QString& state)
{
    const QSignalBlocker quiet(DGrid);
    const int row = DGrid->rowCount();
    DGrid->insertRow(row);
    DGrid->setItem(row, ColId, new QTableWidgetItem(id));
    DGrid->setItem(row, ColDate, new QTableWidgetItem(date));
    DGrid->setItem(row, ColQuantity, new QTableWidgetItem(quantity));
    DGrid->setItem(row, ColRemark, new QTableWidgetItem(remark));
    auto* states = new QComboBox(DGrid);
    states->setObjectName(QStringLiteral("Allapot%1").arg(row + 1));
    states->addItems(DispositionStates());
    // An unknown state gives index -1, which is raised to 0 and so shows the first state. The
    // signal is connected only after this, so the preset causes no recount.
    states->setCurrentIndex(std::max<qsizetype>(0, DispositionStates().indexOf(state)));
    connect(states, &QComboBox::currentIndexChanged, this, [this] { Recount(); });
    DGrid->setCellWidget(row, ColState, states);
}

// Everything of the previous line is cleared first. If the item or its supplier can't be read,
// order_ stays empty, and that is what makes BtnRendbenClick refuse to save.
void TfrmSzallRendDiszpo::LoadItem(const QByteArray& order, uint8_t line)
{
    DGrid->setRowCount(0);
    for (TSuperIO* field : {IORendeles, IOCikk, IOSzallito, IORendelt, IODiszponalt, IOVarhato}) {
        field->SetText(QString());
        field->SetPostScript(QString());
    }
    order_.clear();
    line_ = 0;
    article_.clear();
    uint8_t key[9] = {};
    std::memcpy(key, ops::FixedCode(order, 8).constData(), 8);
    key[8] = line;
    schema::RENTUJ_Record item{};
    schema::UGYFEL_Record supplier{};
    if (!ops::ReadEqual(man_.Rentuj(), 0, key, sizeof key, item)
        || !ops::ReadEqual(man_.Ugyfel(), 0, item.ugyf, 6, supplier))
        return;
    order_ = QByteArray(item.rszam, 8);
    line_ = line;
    article_ = QByteArray(item.cikk, 8);
    schema::CTORZS_Record article{};
    IOCikk->SetText(TfrmSzallRendDiszpoTrimmed(item.cikk, 8));
    // A missing article record is tolerated, unlike a missing supplier: the code is shown without
    // a name.
    if (ops::ReadEqual(man_.Ctorzs(), 0, item.cikk, 8, article))
        IOCikk->SetPostScript(TfrmSzallRendDiszpoTrimmed(article.cnev, 40));
    IOSzallito->SetText(TfrmSzallRendDiszpoTrimmed(supplier.kod, 6));
    IOSzallito->SetPostScript(TfrmSzallRendDiszpoTrimmed(supplier.nev, 40));
    IORendeles->SetText(QString::fromLatin1(order_));
    IORendeles->SetPostScript(QString::number(line));
    IORendelt->SetText(QString::number(item.menny, 'f', 2));
    const int decimals = Sysr().kpmenytiz;
    // A zero date and an absent quantity become blank cells, which RowsOf reads back when saving.
    for (const TDispositionRow& row : LoadDispositions(*man_.Diszpo(), order_, line))
        AddRow(row.id, row.date != 0 ? DateToText(row.date) : QString(),
               row.quantity ? QString::number(*row.quantity, 'f', decimals) : QString(), row.remark, row.state);
    Recount();
}

namespace {

// Used for both the totals and the saving, so the figures shown rest on the same conversion as the
// stored rows. A cell without an item counts as blank.
std::vector<TDispositionRow> RowsOf(QTableWidget* grid)
{
    std::vector<TDispositionRow> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        auto text = [&](int col) { return grid->item(r, col) ? grid->item(r, col)->text() : QString(); };
        TDispositionRow row;
        row.id = text(TfrmSzallRendDiszpo::ColId);
        row.date = TextToDate(text(TfrmSzallRendDiszpo::ColDate));
        row.quantity = QuantityOf(text(TfrmSzallRendDiszpo::ColQuantity));
        row.remark = text(TfrmSzallRendDiszpo::ColRemark);
        if (auto* states = qobject_cast<QComboBox*>(grid->cellWidget(r, TfrmSzallRendDiszpo::ColState)))
            row.state = states->currentText();
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// With 100 ordered and 30 disposed the expected field shows "70.00"; disposing of more than was
// ordered makes it negative.
void TfrmSzallRendDiszpo::Recount()
{
    const double disposed = DisposedQuantity(RowsOf(DGrid));
    IODiszponalt->SetText(QString::number(disposed, 'f', 2));
    IOVarhato->SetText(QString::number(IORendelt->GetAsDouble() - disposed, 'f', 2));
}

// The dialog closes only after a successful save. On failure it shows the message and stays open
// with the entries intact.
void TfrmSzallRendDiszpo::BtnRendbenClick()
{
    if (order_.isEmpty()) {
        PrfStd().Alert(Tr(QStringLiteral("rsNincsTetel=A rendelés tétele nem olvasható")));
        return;
    }
    QString message;
    if (!SaveDispositions(*man_.Diszpo(), order_, line_, article_, RowsOf(DGrid), message)) {
        PrfStd().Alert(message);
        return;
    }
    accept();
}

} // namespace supplierorders
