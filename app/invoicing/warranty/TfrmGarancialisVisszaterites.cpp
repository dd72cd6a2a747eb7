/*
 * Edits the warranty retentions of one invoice in a grid, with rows_ holding the data and the grid
 * showing it. An edit goes through CellChanged into rows_, and ShowRow then writes the row back,
 * so the cells show the values as stored. The showing_ flag tells the program's own writes from
 * the user's; without it each write would come back as an edit. SetInvoice and Execute supply the
 * figures the rows are measured against, and the first Execute checks the articles and creates the
 * first row. PostRetentions later passes the kept rows on for posting.
 */
#include "app/invoicing/warranty/TfrmGarancialisVisszaterites.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using warranty::TRetentionRow;

namespace {

QString Amount(double value, int decimals) { return TPrfStdNumbers::FloatToNumStr(value, decimals); }

// "1 234,56" gives 1234.56: ordinary and no-break spaces are removed and the decimal comma becomes
// a point. Text that is still no number gives 0.
double AmountOf(const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(u' ');
    plain.remove(QChar(0x00A0));
    plain.replace(u',', u'.');
    return plain.toDouble();
}

} // namespace

// rows_ is built from parameters_, so parameters_ must stay declared before it in the class. The
// invoice is an empty one until SetInvoice.
TfrmGarancialisVisszaterites::TfrmGarancialisVisszaterites(TTopMan& man, QWidget* owner)
    : QDialog(owner), man_(man), parameters_(warranty::TRetentionParameters::Current()),
      rows_(parameters_, warranty::TRetentionInvoice{})
{
    setObjectName(QStringLiteral("frmGarancialisVisszaterites"));
    setWindowTitle(QStringLiteral("Garanciális visszatérités"));
    auto* layout = new QVBoxLayout(this);
    SGTetelek = new QTableWidget(0, kColumns, this);
    SGTetelek->setHorizontalHeaderLabels({QStringLiteral("Fiz.hatidő"), QStringLiteral("Fiz. határidő (nap)"),
                                          QStringLiteral("Gar. cikk"), QStringLiteral("Gar. cikk név"),
                                          QStringLiteral("Deviza"), QStringLiteral("Deviza gar. érték"),
                                          QStringLiteral("Garancia értek")});
    SGTetelek->verticalHeader()->hide();
    SGTetelek->horizontalHeader()->setSectionResizeMode(cName, QHeaderView::Stretch);
    SGTetelek->setColumnWidth(cArticle, 180);  // the code and the name of the drop-down
    // The filter sees the table's key presses before the table does, which lets Down on the last
    // row add a row.
    SGTetelek->installEventFilter(this);
    layout->addWidget(SGTetelek);
    auto* buttons = new QHBoxLayout;
    BtnTorles = new QPushButton(QStringLiteral("&Törlés"), this);
    BtnRendben = new TBtnRendben(this);
    buttons->addStretch();
    buttons->addWidget(BtnTorles);
    buttons->addWidget(BtnRendben);
    layout->addLayout(buttons);
    auto* status = new QHBoxLayout;
    TotalPanel = new QLabel(this);
    DeductiblePanel = new QLabel(this);
    status->addWidget(TotalPanel);
    status->addWidget(DeductiblePanel);
    layout->addLayout(status);
    NameObjects({{SGTetelek, "SGTetelek"}, {TotalPanel, "TotalPanel"}, {DeductiblePanel, "DeductiblePanel"},
                 {BtnRendben, "BtnRendben"}, {BtnTorles, "BtnTorles"}});
    connect(SGTetelek, &QTableWidget::cellChanged, this, [this](int row, int column) { CellChanged(row, column); });
    connect(BtnTorles, &QPushButton::clicked, this, [this] { DeleteRow(); });
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 300);
    LoadFormPlacement(this);
}

// Before the first Execute the articles are unchecked, and drawing a row could raise from
// ArticleName; the new figures are then just stored.
void TfrmGarancialisVisszaterites::SetInvoice(const warranty::TRetentionInvoice& invoice)
{
    rows_.SetInvoice(invoice);
    if (articlesFilled_)
        ShowRows();
}

QString TfrmGarancialisVisszaterites::ArticleName(const QByteArray& article)
{
    schema::CTORZS_Record record{};
    try {
        man_.FindCtorzs(FromCp1250(article).trimmed(), &record);
    } catch (const EBorvikaException&) {
        throw EBorvikaException(
            QStringLiteral("Garanciális cikk hiányzik a cikktörzsből: %1").arg(FromCp1250(article).trimmed()));
    }
    return FromCp1250(QByteArray(record.cnev, sizeof record.cnev)).trimmed();
}

// Starts with the first configured article. With no article configured, value(0) gives an empty
// array, and the name stays empty instead of being looked up.
TRetentionRow TfrmGarancialisVisszaterites::NewRow()
{
    const QByteArray article = parameters_.articles.value(0);
    return rows_.NewRow(article, article.trimmed().isEmpty() ? QString() : ArticleName(article));
}

void TfrmGarancialisVisszaterites::FillArticles()
{
    // Each checked once: a missing one is told before the dialog shows.
    for (const QByteArray& article : parameters_.articles)
        ArticleName(article);
    rows_.rows = {NewRow()};
    // Set last: if an article is missing, the exception leaves the flag false and the next Execute
    // checks again.
    articlesFilled_ = true;
}

void TfrmGarancialisVisszaterites::Execute(double total)
{
    if (!articlesFilled_)
        FillArticles();
    // Only the total is replaced; date, term, currency and rate remain as SetInvoice left them.
    warranty::TRetentionInvoice invoice = rows_.Invoice();
    invoice.total = total;
    rows_.SetInvoice(invoice);
    ShowRows();
    ShowModalScripted(this);
    SaveFormPlacement(this);
}

// The rows are those left by the last Execute. The voucher settings are read at this call, while
// parameters_ dates from the dialog's construction.
bool TfrmGarancialisVisszaterites::PostRetentions(const vouchers::THeader& saved, bool fromClosing,
                                                  const QByteArray& creditAccount)
{
    return warranty::PostRetentions(man_, vouchers::TVoucherSettings::Current(), parameters_, saved, rows_.rows,
                                    rows_.Invoice(), fromClosing, creditAccount);
}

// Cells and drop-downs belong to grid positions, not to data rows. After a deletion the remaining
// rows are written one place higher and setRowCount removes the surplus at the end.
void TfrmGarancialisVisszaterites::ShowRows()
{
    showing_ = true;
    SGTetelek->setRowCount(int(rows_.rows.size()));
    for (int row = 0; row < int(rows_.rows.size()); ++row)
        ShowRow(row);
    showing_ = false;
    RefreshStatus();
}

void TfrmGarancialisVisszaterites::ShowRow(int index)
{
    // The earlier value is restored at the end, because ShowRows calls this with the flag already
    // set and needs it to stay set for its remaining rows.
    const bool was = showing_;
    showing_ = true;
    const TRetentionRow& row = rows_.rows[size_t(index)];
    // Cells are written in place: a cell's change signal may be running.
    const auto put = [&](int column, const QString& text, bool editable) {
        QTableWidgetItem* item = SGTetelek->item(index, column);
        if (!item) {
            item = new QTableWidgetItem;
            if (column == cForeign || column == cHome || column == cDays)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SGTetelek->setItem(index, column, item);
        }
        item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
        item->setText(text);
    };
    put(cDue, TPrfStdDates::DatumToStr(row.due), true);
    put(cDays, QString::number(row.days), true);
    put(cArticle, FromCp1250(row.article).trimmed(), false);
    put(cName, row.name, false);
    put(cCurrency, FromCp1250(rows_.Invoice().currency).trimmed(), false);
    // The foreign amount can be typed only when the invoice has a currency.
    put(cForeign, Amount(row.foreign, parameters_.foreignDecimals), rows_.Invoice().HasCurrency());
    put(cHome, Amount(row.home, parameters_.homeDecimals), true);
    // The drop-down is built once per grid row. Its entries are added before the signal is
    // connected, so filling it does not reach the handler.
    auto* articles = qobject_cast<QComboBox*>(SGTetelek->cellWidget(index, cArticle));
    if (!articles) {
        articles = new QComboBox(SGTetelek);
        QStringList entries;
        for (const QByteArray& article : parameters_.articles)
            entries << FromCp1250(article).trimmed() + QStringLiteral(" - ") + ArticleName(article);
        std::sort(entries.begin(), entries.end());
        articles->addItems(entries);
        connect(articles, &QComboBox::currentTextChanged, this, [this, articles](const QString& text) {
            // The row is found from the drop-down's place in the grid when the signal arrives, so
            // no row number has to be remembered.
            const int at = SGTetelek->indexAt(articles->pos()).row();
            if (showing_ || at < 0 || at >= int(rows_.rows.size()))
                return;
            // "AB12 - Name" gives "AB12", padded with blanks to the 8 bytes of an article code. It
            // is stored before CellChanged, which looks the name up by the stored code.
            rows_.rows[size_t(at)].article =
                ToCp1250(text.section(QStringLiteral(" - "), 0, 0)).leftJustified(8, ' ', true);
            CellChanged(at, cArticle);
        });
        SGTetelek->setCellWidget(index, cArticle, articles);
    }
    // The separator is part of the search, so code "12" does not select "123 - ...". An unknown
    // code gives -1 and an empty drop-down.
    articles->setCurrentIndex(
        articles->findText(FromCp1250(row.article).trimmed() + QStringLiteral(" - "), Qt::MatchStartsWith));
    showing_ = was;
}

// Takes one user edit into rows_. A refused value is reported, and ShowRow then puts the stored
// one back in the cell.
void TfrmGarancialisVisszaterites::CellChanged(int index, int column)
{
    if (showing_ || index < 0 || index >= int(rows_.rows.size()))
        return;
    TRetentionRow& row = rows_.rows[size_t(index)];
    const QString text = SGTetelek->item(index, column) ? SGTetelek->item(index, column)->text() : QString();
    try {
        switch (column) {
        case cDue: {
            PackedDate due;
            TPrfStdDates::StrToDatum(text, due);
            // Called for its check alone; it must precede SetDue so that an impossible date does
            // not reach the row.
            TPrfStdDates::DatumToDate(due);  // an impossible day raises
            rows_.SetDue(row, due);
            break;
        }
        case cDays:
            rows_.SetDays(row, text.trimmed().toInt());
            break;
        case cArticle:
            row.name = ArticleName(row.article);
            break;
        case cForeign:
            rows_.SetForeign(index, AmountOf(text));
            break;
        case cHome:
            rows_.SetHome(index, AmountOf(text));
            break;
        default:
            return;
        }
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    ShowRow(index);
    RefreshStatus();
}

bool TfrmGarancialisVisszaterites::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SGTetelek && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && SGTetelek->currentRow() == SGTetelek->rowCount() - 1) {
            AddRow();
            // The key is consumed even when AddRow adds nothing.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmGarancialisVisszaterites::AddRow()
{
    if (!rows_.CanAddRow())
        return;
    rows_.rows.push_back(NewRow());
    ShowRows();
    // The cell exists only after ShowRows has enlarged the grid; entry continues at the home
    // amount.
    SGTetelek->setCurrentCell(SGTetelek->rowCount() - 1, cHome);
}

// With no current row (-1) the first one is deleted. The last remaining row is replaced by a fresh
// one, so the grid does not become empty.
void TfrmGarancialisVisszaterites::DeleteRow()
{
    const int index = std::max(0, SGTetelek->currentRow());
    if (rows_.rows.size() <= 1)
        rows_.rows = {NewRow()};
    else if (index < int(rows_.rows.size()))
        rows_.rows.erase(rows_.rows.begin() + index);
    ShowRows();
}

void TfrmGarancialisVisszaterites::RefreshStatus()
{
    TotalPanel->setText(
        QStringLiteral("Teljes összeg: %1").arg(Amount(rows_.Invoice().total, parameters_.homeDecimals)));
    DeductiblePanel->setText(
        QStringLiteral("Levonható összeg: %1").arg(Amount(rows_.Deductible(), parameters_.homeDecimals)));
}
