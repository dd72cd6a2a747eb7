/*
 * Lists what can still be received from a supplier and hands the ticked rows to the caller through
 * accessors. SetPartner fills the supplier drop-down, and the code in its edit field then drives
 * LoadLines, which walks the supplier's orders and computes the open quantity line by line.
 * Loading happens when the dialog is shown, when another supplier is picked while it is visible
 * and when editing of the field finishes. The accessors read the grid's own texts, so column
 * positions and number formats are part of the interface between loading and reading.
 */
#include "app/voucherentry/TSzallRendelForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/grids/TXListView.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/RENFUJ.h"
#include "schema/records/RENTUJ.h"
#include "schema/records/SZALIT.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstring>

namespace {

namespace op = engine::op;

// The values are grid column positions and must keep the order of the columns added in the
// constructor; LineNumber and LineQuantity read through them.
enum { cRSzam, cRendelDatum, cMunkaszam, szallRendelFormCCikk, cSzallKod, cMegnev, cMenny, cAr, cTSz, cKorabbi };

constexpr uint8_t kPartnerCollectorKey = 4;  // UGYFEL: gy1, kod
constexpr uint8_t kSupplierKey = 1;          // RENFUJ: ugyf

bool IsOpenOrder(uint8_t stat) { return stat >= 2 && stat <= 4; }
bool IsOpenLine(uint8_t stat) { return stat >= 1 && stat <= 4; }

// Each part has two digits: the bytes 24, 3, 7 give 24, 03 and 07 with the separator between them.
QString OrderDate(const uint8_t (&date)[3])
{
    const QChar separator = TPrfStdDates::DateSeparator;
    return QStringLiteral("%1%2%3%4%5")
        .arg(date[0], 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(date[1], 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(date[2], 2, 10, QLatin1Char('0'));
}

} // namespace

TSzallRendelForm::TSzallRendelForm(QWidget* owner, TTopMan& tables) : QDialog(owner), tables_(tables)
{
    setObjectName(QStringLiteral("SzallRendelForm"));
    setWindowTitle(QStringLiteral("Szállítói rendelések"));
    auto* layout = new QVBoxLayout(this);
    auto* supplier = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Szállító:"), this);
    Szallitok = new QComboBox(this);
    Szallitok->setObjectName(QStringLiteral("Szallitok"));
    Szallitok->setEditable(true);
    Szallitok->lineEdit()->setMaxLength(6);
    Szallitok->setMinimumWidth(110);
    label->setBuddy(Szallitok);
    SupplierName = new QLabel(this);
    supplier->addWidget(label);
    supplier->addWidget(Szallitok);
    supplier->addWidget(SupplierName, 1);
    layout->addLayout(supplier);
    Rend = new TXListView(this);
    Rend->setObjectName(QStringLiteral("Rend"));
    Rend->SetCheckboxes(true);
    const std::pair<const char*, int> columns[] = {
        {"R.Szám", 90}, {"Dátum", 65}, {"Munkaszám", 80}, {"Cikk-kód", 65}, {"Szállítói kód", 85},
        {"Megnevezés", 150}, {"Menny.", 55}, {"Ár", 65}, {"T.Sz.", 35}, {"Korábbi szállítólevelek", 140}};
    for (const auto& [caption, width] : columns)
        Rend->AddColumn(QString::fromUtf8(caption), width);
    // One letter per column, in column order: "d" falls on quantity, price and line number, "s" on
    // the others. A new column needs a letter at the same place.
    Rend->ColumnType = QStringLiteral("ssssssddds");
    layout->addWidget(Rend, 1);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    resize(760, 420);
    connect(Szallitok, &QComboBox::activated, this, &TSzallRendelForm::SupplierChosen);
    // A typed supplier code does not go through SupplierChosen, so the lines are loaded from here.
    connect(Szallitok->lineEdit(), &QLineEdit::editingFinished, this, [this] { LoadLines(); });
    // The caller gets 1 for accepted and 2 for cancelled; 1 equals QDialog::Accepted, while 2
    // differs from QDialog::Rejected, which is 0.
    connect(BtnRendben, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtnPardon, &QPushButton::clicked, this, [this] { done(2); });
}

void TSzallRendelForm::AddPartnerItem(const schema::UGYFEL_Record& partner)
{
    Szallitok->addItem(FieldText(partner.kod) + QStringLiteral(" - ") + FieldText(partner.nev) + u' '
                       + FieldText(partner.varos) + u' ' + FieldText(partner.utca));
}

void TSzallRendelForm::SetPartner(const schema::UGYFEL_Record& given)
{
    Szallitok->clear();
    TTopFile* ugyfel = tables_.Ugyfel();
    schema::UGYFEL_Record partner{};
    if (!vouchers::ops::ReadEqual(ugyfel, 0, given.kod, 6, partner)) {
        SupplierName->clear();
        return;  // no partner yet: the supplier is typed
    }
    AddPartnerItem(partner);
    // The partner may carry two collector codes, and a blank one is skipped. Members are found
    // through their own gy1 only, also when the code searched for is the partner's gy2.
    for (const auto* collector : {&partner.gy1, &partner.gy2}) {
        if (vouchers::IsBlank(*collector, 6))
            continue;
        uint8_t key[255] = {};
        std::memcpy(key, *collector, 6);
        schema::UGYFEL_Record member{};
        // The key starts with the collector code followed by zeros, so the walk begins at the
        // group's first member and stops at the first record whose gy1 differs.
        for (bool found = ugyfel->btrv(op::kGetGreaterOrEqual, &member, kPartnerCollectorKey, key);
             found && std::memcmp(member.gy1, *collector, 6) == 0;
             found = ugyfel->btrv(op::kGetNext, &member, kPartnerCollectorKey, key))
            if (std::memcmp(member.kod, partner.kod, 6) != 0)
                AddPartnerItem(member);
    }
    Szallitok->setCurrentIndex(0);
    // Called directly, because QComboBox emits activated only on a user's action, not on
    // setCurrentIndex.
    SupplierChosen(0);
}

void TSzallRendelForm::SupplierChosen(int index)
{
    const QString item = Szallitok->itemText(index);
    const qsizetype dash = item.indexOf(QStringLiteral(" - "));
    Szallitok->setEditText(item.left(6).trimmed());
    SupplierName->setText(dash < 0 ? QString() : item.mid(dash + 3));
    // While the dialog is hidden, nothing is loaded: showEvent does it, which saves a second pass
    // over the orders when SetPartner runs before the dialog is shown.
    if (isVisible())
        LoadLines();
}

void TSzallRendelForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreForm(this);
    LoadLines();
}

QByteArray TSzallRendelForm::SupplierCode() const
{
    char code[6];
    SetFieldText(code, Szallitok->currentText().left(6));
    return QByteArray(code, 6);
}

// Rebuilds the grid from nothing, so ticks set before do not carry over. Orders must have status 2
// to 4 and their lines status 1 to 4; a line number without a record is passed over.
void TSzallRendelForm::LoadLines()
{
    Rend->ClearItems();
    const QByteArray supplier = SupplierCode();
    TTopFile* renfuj = tables_.Renfuj();
    TTopFile* rentuj = tables_.Rentuj();
    TTopFile* diszpo = tables_.Diszpo();
    TTopFile* ctorzs = tables_.Ctorzs();
    // The setting selects the source of the supplier's article code: the SZALIT record of this
    // article and supplier, or else the article's own ikod. A null szalit marks the second case
    // below.
    TTopFile* szalit = Sysr().rendszkod ? tables_.Szalit() : nullptr;
    uint8_t key[255] = {};
    std::memcpy(key, supplier.constData(), 6);
    schema::RENFUJ_Record order{};
    // Orders of one supplier lie together under this key, so the first order with another ugyf
    // ends the walk.
    for (bool found = renfuj->btrv(op::kGetGreaterOrEqual, &order, kSupplierKey, key);
         found && std::memcmp(order.ugyf, supplier.constData(), 6) == 0;
         found = renfuj->btrv(op::kGetNext, &order, kSupplierKey, key)) {
        if (!IsOpenOrder(order.stat))
            continue;
        for (int number = 1; number <= order.tetdb; ++number) {
            // The line's key is the 8-character order number followed by one byte with the line
            // number.
            uint8_t lineKey[9];
            std::memcpy(lineKey, order.rszam, 8);
            lineKey[8] = uint8_t(number);
            schema::RENTUJ_Record line{};
            if (!vouchers::ops::ReadEqual(rentuj, 0, lineKey, sizeof lineKey, line) || !IsOpenLine(line.stat))
                continue;
            schema::CTORZS_Record article{};
            const bool known = vouchers::ops::ReadEqual(ctorzs, 0, line.cikk, 8, article);
            QString supplierArticle;
            if (szalit != nullptr) {
                // Article code in bytes 0 to 7, supplier code in bytes 8 to 13; without a match
                // the column stays empty.
                uint8_t articleKey[14];
                std::memcpy(articleKey, line.cikk, 8);
                std::memcpy(articleKey + 8, supplier.constData(), 6);
                schema::SZALIT_Record offer{};
                if (vouchers::ops::ReadEqual(szalit, 4, articleKey, sizeof articleKey, offer))
                    supplierArticle = FieldText(offer.szkod);
            } else if (known) {
                supplierArticle = FieldText(article.ikod);
            }
            QString earlier;
            double received = 0;
            // Every link adds its voucher number to the "earlier" column, even when no row comes
            // with it. Only rows with a non-zero status count as received.
            vouchers::ForEachLinkedRow(tables_, order, line.sorsz,
                                       [&](const schema::BIZKAP_Record& link, const vouchers::TRow* row) {
                                           const char* number = reinterpret_cast<const char*>(link.cel + 1);
                                           earlier += FromCp1250(QByteArrayView(number, 8)).trimmed() + u' ';
                                           if (row != nullptr && row->stat != 0)
                                               received += row->menny;
                                       });
            // Only the order number and the line number are filled in, to name the order line
            // whose dispositions are summed.
            vouchers::TRow disposed{};
            std::memcpy(disposed.bszam, line.rszam, 8);
            disposed.sor = line.sorsz;
            // With 10 disposed and 4 received, 6 stays open; with 12 received the result is -2 and
            // the line is dropped.
            const double open = vouchers::SumDiszpoQuantity(*diszpo, disposed) - received;
            if (open <= 0)
                continue;
            // The first argument is column 0 and the list supplies columns 1 to 9 in the order of
            // the enum. An unknown article still gets a row, with question marks as its name.
            Rend->AddItem(FieldText(order.rszam),
                          {OrderDate(order.rdatum), FieldText(order.muszam), FieldText(line.cikk), supplierArticle,
                           known ? FieldText(article.cnev) : QString(40, u'?'), TPrfStdNumbers::FloatToFixed(open, 2),
                           TPrfStdNumbers::FloatToFixed(line.egysar, 2), QString::number(line.sorsz), earlier.trimmed()});
        }
    }
    // An empty grid leaves the focus where it was, so another supplier can be typed.
    if (Rend->ItemCount() > 0) {
        Rend->SetItemIndex(0);
        Rend->setFocus();
    }
}

int TSzallRendelForm::LineCount() const { return Rend->ItemCount(); }

bool TSzallRendelForm::IsLineChecked(int row) const { return Rend->Item(row).Checked; }

QByteArray TSzallRendelForm::LineOrderNumber(int row) const
{
    // The order number is the row's caption, turned back into the fixed 8-character field.
    char number[8];
    SetFieldText(number, Rend->Item(row).Caption);
    return QByteArray(number, 8);
}

uint8_t TSzallRendelForm::LineNumber(int row) const { return uint8_t(Rend->ItemText(row, cTSz).toInt()); }

// Read from the displayed text, so the quantity carries the two decimals of the grid: an open
// 1.234 comes back as 1.23.
float TSzallRendelForm::LineQuantity(int row) const { return float(TPrfStdNumbers::StrToNum(Rend->ItemText(row, cMenny))); }
