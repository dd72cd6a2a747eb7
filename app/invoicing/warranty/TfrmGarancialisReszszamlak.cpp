/*
 * Lists the part invoices held by a TPartInvoices table, shows the notes, items and retentions of
 * the current one, and lets the user draw it. Setup must run before ShowList, which uses the table
 * Setup creates. FillInvoices copies the table's lines into lines_ and the upper list in the same
 * order, so a list position is also the index into lines_, and the key found there names the
 * voucher in later calls to the table. A change of the current item runs ShowInvoice. Drawing
 * marks the invoice in the table, calls the owner back through drawn_ and refills the list.
 */
#include "app/invoicing/warranty/TfrmGarancialisReszszamlak.h"

#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/VoucherTexts.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The lists are flat, so the space for expand arrows in front of the first column is switched off.
QTreeWidget* List(QWidget* owner, const QStringList& columns)
{
    auto* list = new QTreeWidget(owner);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    return list;
}

// Adding the content to the layout makes the box its parent, although the caller created it with
// the dialog as owner.
QWidget* Titled(QWidget* owner, const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title, owner);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

} // namespace

TfrmGarancialisReszszamlak::TfrmGarancialisReszszamlak(TTopMan& man, QWidget* owner)
    : QDialog(owner), man_(man), homeDecimals_(Sysr().kpartiz), foreignDecimals_(Sysr().kpdevartiz)
{
    setObjectName(QStringLiteral("frmGarancialisReszszamlak"));
    setWindowTitle(QStringLiteral("Garanciális részszámlák"));
    auto* layout = new QVBoxLayout(this);
    LVSzamla = List(this, {QStringLiteral("Biz.szám"), QStringLiteral("Fizetési dátum"), QStringLiteral("Érték"),
                           QStringLiteral("Deviza"), QStringLiteral("Dev. érték")});
    // The headings here and in LVGarTetel stand in the order of the value lists built in
    // ShowInvoice; a column added in one place must be added in the other.
    LVSzamlaTetel = List(this, {QStringLiteral("Munkaszám"), QStringLiteral("Cikk"), QStringLiteral("Cikk név"),
                                QStringLiteral("Nettó érték"), QStringLiteral("Áfa"), QStringLiteral("Bruttó érték"),
                                QStringLiteral("Dev. bruttó érték"), QStringLiteral("Megjegyzés")});
    LVGarTetel = List(this, {QStringLiteral("Bizonylat"), QStringLiteral("Cikk"), QStringLiteral("Cikk név"),
                             QStringLiteral("Nettó érték"), QStringLiteral("Áfa érték"), QStringLiteral("Bruttó érték"),
                             QStringLiteral("Dev. bruttó érték"), QStringLiteral("Fizetési hat.idő")});
    MemoNotesz = new QPlainTextEdit(this);
    MemoNotesz->setReadOnly(true);
    auto* top = new QHBoxLayout;
    top->addWidget(Titled(this, QStringLiteral("Részszámlák"), LVSzamla), 2);
    top->addWidget(Titled(this, QStringLiteral("Résszámla notesz"), MemoNotesz), 1);
    layout->addLayout(top);
    layout->addWidget(Titled(this, QStringLiteral("Résszámla tételek"), LVSzamlaTetel));
    layout->addWidget(Titled(this, QStringLiteral("Garanciális visszatartások"), LVGarTetel));
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    NameObjects({{LVSzamla, "LVSzamla"}, {LVSzamlaTetel, "LVSzamlaTetel"}, {LVGarTetel, "LVGarTetel"},
                 {MemoNotesz, "MemoNotesz"}, {BtnRendben, "BtnRendben"}, {BtnPardon, "BtnPardon"}});
    connect(LVSzamla, &QTreeWidget::currentItemChanged, this, [this] { ShowInvoice(); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // The default size comes first so that LoadFormPlacement has the last word.
    resize(820, 560);
    LoadFormPlacement(this);
}

TfrmGarancialisReszszamlak::~TfrmGarancialisReszszamlak() { SaveFormPlacement(this); }

// For the same partner and currency the table is kept, and with it the marks of what was already
// drawn; otherwise a new, still unloaded table replaces it. The callback is replaced in both
// cases.
void TfrmGarancialisReszszamlak::Setup(const QByteArray& partner, const QByteArray& currency,
                                       std::function<void()> drawn)
{
    // The item window goes on to other vouchers: another partner's part
    // invoices are never offered.
    if (!invoices_ || !invoices_->IsFor(partner, currency))
        invoices_ = std::make_unique<warranty::TPartInvoices>(man_, partner, currency);
    drawn_ = std::move(drawn);
}

void TfrmGarancialisReszszamlak::ShowList()
{
    invoices_->Load();
    FillInvoices();
    show();
    raise();
    activateWindow();
}

// Also called after a draw: Lines leaves out drawn invoices, so the one just taken disappears from
// the list.
void TfrmGarancialisReszszamlak::FillInvoices()
{
    LVSzamla->clear();
    lines_ = invoices_->Lines();
    for (const warranty::TPartInvoiceLine& line : lines_)
        new QTreeWidgetItem(LVSzamla, {line.id, TPrfStdDates::DatumToStr(line.date),
                                       TPrfStdNumbers::FloatToNumStr(line.gross, homeDecimals_),
                                       FromCp1250(line.currency),
                                       TPrfStdNumbers::FloatToNumStr(line.foreignGross, foreignDecimals_)});
    // Making the first item current triggers ShowInvoice through the signal. An empty list has no
    // item to select, so ShowInvoice is called directly and leaves the detail lists blank.
    if (LVSzamla->topLevelItemCount() > 0)
        LVSzamla->setCurrentItem(LVSzamla->topLevelItem(0));
    else
        ShowInvoice();
}

void TfrmGarancialisReszszamlak::ShowInvoice()
{
    LVSzamlaTetel->clear();
    LVGarTetel->clear();
    MemoNotesz->clear();
    // Without a current item the index is -1. The upper bound matters too, since the signal can
    // arrive while the list and lines_ are out of step during a refill.
    const int index = LVSzamla->indexOfTopLevelItem(LVSzamla->currentItem());
    if (index < 0 || index >= int(lines_.size()))
        return;
    // Points into lines_, so it holds only until FillInvoices assigns that vector again.
    const uint8_t* key = lines_[size_t(index)].key;
    MemoNotesz->setPlainText(invoices_->NotesOf(key).join(u'\n'));
    const auto money = [this](double value) { return TPrfStdNumbers::FloatToNumStr(value, homeDecimals_); };
    const auto foreign = [this](double value) { return TPrfStdNumbers::FloatToNumStr(value, foreignDecimals_); };
    // Looks the name up by the 8-byte article code. The lookup's own error is replaced by one
    // message, which the handler below shows.
    const auto articleName = [this](const char* code) {
        schema::CTORZS_Record article{};
        try {
            man_.FindCtorzs(FromCp1250(QByteArray(code, 8)).trimmed(), &article);
        } catch (const EBorvikaException&) {
            throw EBorvikaException(QStringLiteral("A cikk hiányzik a törzsből"));
        }
        return FromCp1250(QByteArray(article.cnev, sizeof article.cnev)).trimmed();
    };
    // A missing article ends the filling: rows added so far stay, and a failure among the items
    // leaves the retention list empty.
    try {
        for (const warranty::TPartItem& item : invoices_->ItemsOf(key)) {
            const vouchers::TRow& row = item.row;
            new QTreeWidgetItem(LVSzamlaTetel,
                                {FromCp1250(QByteArray(row.muszam, 12)).trimmed(),
                                 FromCp1250(QByteArray(row.ckod, 8)).trimmed(), articleName(row.ckod),
                                 money(row.ertek), money(row.ertek * row.afa / 100),
                                 money(row.ertek * (100 + row.afa) / 100),
                                 foreign(item.foreign * (100 + row.afa) / 100),
                                 FromCp1250(QByteArray(row.szoveg, 40)).trimmed()});
        }
        for (const warranty::TPartItem& item : invoices_->RetentionsOf(key)) {
            const vouchers::TRow& row = item.row;
            const PackedDate due{row.fdatum[0], row.fdatum[1], row.fdatum[2], row.fdatum[3]};
            new QTreeWidgetItem(LVGarTetel, {BizIdShortText(&row, u'b'), FromCp1250(QByteArray(row.ckod, 8)).trimmed(),
                                             articleName(row.ckod), money(row.ertek), money(row.ertek * row.afa / 100),
                                             money(row.ertek * (100 + row.afa) / 100),
                                             foreign(item.foreign * (100 + row.afa) / 100),
                                             TPrfStdDates::DatumToStr(due)});
        }
    } catch (const EBorvikaException& error) {
        PrfStd().Alert(error.Message());
    }
}

// When nothing is selected or Draw refuses, the window stays open and the owner is not called.
void TfrmGarancialisReszszamlak::BtnRendbenClick()
{
    const int index = LVSzamla->indexOfTopLevelItem(LVSzamla->currentItem());
    if (index < 0 || index >= int(lines_.size()) || !invoices_->Draw(lines_[size_t(index)].key))
        return;
    // The callback runs after Draw, because AppendItems takes its rows from what Draw marked last.
    if (drawn_)
        drawn_();
    FillInvoices();
    accept();
}

// Does nothing when Setup never ran, and opens no viewer when the report has no lines.
void TfrmGarancialisReszszamlak::ShowRetentionReport()
{
    if (!invoices_)
        return;
    const std::vector<warranty::TRetentionReportLine> lines = invoices_->RetentionReport();
    if (!lines.empty())
        ShowListViewer(QStringLiteral("Részszémlák"), warranty::RetentionReportLines(lines, homeDecimals_));
}
