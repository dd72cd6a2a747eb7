/*
 * Walks the invoices of one type through a file handle of its own, works out what is still unpaid
 * on them and puts the unpaid ones on the "all" page. The partner page has no query of its own: it
 * copies matching rows from the "all" page, so that page has to be loaded first. Choosing a row
 * reads the displayed number and date back into a 12-byte key, which makes the cell texts part of
 * the data path. The handles and voucher type of the last load are remembered so that the refresh
 * button can repeat it.
 */
#include "app/voucherentry/TSmartList.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/vouchers/Settlements.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/ResourceBitmaps.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/UGYFEL.h"

#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Columns of the "all" page; the partner page leaves out the partner ones.
enum { smartListCBizonylat, cPartner, cNev, cDatum, cHatarido, cErtek, cKiegyenlitve, cEgyenleg, cCount };

QTreeWidget* List(const QStringList& captions, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(captions);
    return list;
}

// Padded on the left to 12 characters: with kpkerekit at 2, 1250.5 becomes "1250.50" behind five
// blanks.
QString SmartListAmount(double value) { return QString::number(value, 'f', Sysr().kpkerekit).rightJustified(12); }

} // namespace

TSmartList::TSmartList(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SmartList"));
    setWindowTitle(QStringLiteral("Bizonylatok"));
    if (HasResourceBitmap(QStringLiteral("SLISTA")))
        setWindowIcon(QIcon(ResourceBitmap(QStringLiteral("SLISTA"))));
    auto* layout = new QVBoxLayout(this);
    XPageControl1 = new QTabWidget(this);
    PartnerLis = List({QStringLiteral("Bizonylat"), QStringLiteral("Dátum"), QStringLiteral("Fiz.határidő"),
                       QStringLiteral("Érték"), QStringLiteral("Kiegyenlítve"), QStringLiteral("Egyenleg")},
                      this);
    AllBiz = List({QStringLiteral("Bizonylat"), QStringLiteral("Partner"), QStringLiteral("Partner neve"),
                   QStringLiteral("Dátum"), QStringLiteral("Fiz.határidő"), QStringLiteral("Érték"),
                   QStringLiteral("Kiegyenlítve"), QStringLiteral("Egyenleg")},
                  this);
    XPageControl1->addTab(PartnerLis, QStringLiteral("P&artner szerint"));
    XPageControl1->addTab(AllBiz, QStringLiteral("&Minden Bizonylat"));
    layout->addWidget(XPageControl1);
    auto* buttons = new QHBoxLayout;
    BtnFrissit = new TXButton(this);
    BtnFrissit->setText(QStringLiteral("&Frissít"));
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnFrissit);
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    // Both the button and a double click on either page end in Choose, which works out the row
    // from the visible page and ignores the clicked item.
    connect(BtnRendben, &QPushButton::clicked, this, &TSmartList::Choose);
    for (QTreeWidget* list : {PartnerLis, AllBiz})
        connect(list, &QTreeWidget::itemDoubleClicked, this, &TSmartList::Choose);
    // The key is cleared here as well, because the caller reads ResultKey after the dialog closes.
    connect(BtnPardon, &QPushButton::clicked, this, [this] {
        ResultKey = {};
        reject();
    });
    // The order matters: PartnerListLoad copies from the "all" page, so that page must be refilled
    // first.
    connect(BtnFrissit, &QPushButton::clicked, this, [this] {
        SmartBizListLoad(biztet_, bizfej_, voucherType_, ugyfel_);
        PartnerListLoad();
    });
    CentreForm(this);
}

void TSmartList::SmartBizListLoad(TTopFile* biztet, TTopFile* bizfej, int voucherType, TTopFile* ugyfel)
{
    biztet_ = biztet;
    bizfej_ = bizfej;
    ugyfel_ = ugyfel;
    voucherType_ = voucherType;
    AllBiz->clear();
    // Types 3 and 7 list invoices of type 1, any other type lists type 2. The member is kept
    // because Choose puts it into the key.
    invoiceType_ = voucherType == 3 || voucherType == 7 ? 1 : 2;
    const uint8_t invoiceType = invoiceType_;
    ResultKey = {};
    // The walk keeps its own position: the settlement look-ups move bizfej's.
    TTopFile invoices(PrgIni().DataDir, QStringLiteral("BIZFEJ%1.BDT").arg(PrgIni().YearText), 0, nullptr);
    schema::BIZFEJ_Record invoice{};
    // Only the type is set and the rest is zero, so the first read lands on the first invoice of
    // that type; the walk ends when btip changes.
    uint8_t key[255] = {invoiceType};
    QList<QTreeWidgetItem*> rows;
    QHash<QByteArray, QString> names;
    for (bool more = invoices.btrv(engine::op::kGetGreaterOrEqual, &invoice, 0, key); more && invoice.btip == invoiceType;
         more = invoices.btrv(engine::op::kGetNext, &invoice, 0, key)) {
        const double balance =
            vouchers::GetVoucherOpenAmount(bizfej, biztet, nullptr, false, QByteArray(8, ' '), invoice, invoiceType);
        // Settled and overpaid invoices are both left out.
        if (balance <= 0)
            continue;
        // A partner's name is read once per fill.
        const QByteArray code(invoice.ugyf, 6);
        auto name = names.find(code);
        if (name == names.end()) {
            schema::UGYFEL_Record partner{};
            uint8_t partnerKey[255] = {};
            std::memcpy(partnerKey, invoice.ugyf, 6);
            const bool found = ugyfel != nullptr && ugyfel->btrv(engine::op::kGetEqual, &partner, 0, partnerKey);
            name = names.insert(code, found ? FieldText(partner.nev) : QStringLiteral("?????"));
        }
        auto* row = new QTreeWidgetItem;
        row->setText(smartListCBizonylat, FromCp1250(QByteArray(invoice.bszam, 8)));
        row->setText(cPartner, FieldText(invoice.ugyf));
        row->setText(cNev, *name);
        row->setText(cDatum, Date3Shown(invoice.bdatum));
        row->setText(cHatarido, Date3Shown(invoice.fdatum + 1));
        row->setText(cErtek, SmartListAmount(invoice.ertek));
        // The settled part is derived, not read: a value of 1000 with a balance of 400 shows 600.
        row->setText(cKiegyenlitve, SmartListAmount(invoice.ertek - balance));
        row->setText(cEgyenleg, SmartListAmount(balance));
        rows << row;
    }
    // The rows were created without a parent; the tree takes ownership here, in a single
    // insertion.
    AllBiz->addTopLevelItems(rows);
}

void TSmartList::PartnerListLoad()
{
    PartnerLis->clear();
    // The comparison is made against displayed text, so the blanks that pad PartnerCode to 6
    // characters have to go first.
    const QString code = FromCp1250(PartnerCode).trimmed();
    for (int i = 0; i < AllBiz->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* all = AllBiz->topLevelItem(i);
        if (all->text(cPartner) != code)
            continue;
        auto* row = new QTreeWidgetItem(PartnerLis);
        int column = 0;
        // The sources stand in the order of the partner page's captions, so the date moves from
        // column 3 there to column 1 here. Choose relies on that position.
        for (int source : {int(smartListCBizonylat), int(cDatum), int(cHatarido), int(cErtek), int(cKiegyenlitve), int(cEgyenleg)})
            row->setText(column++, all->text(source));
    }
}

void TSmartList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!PartnerCode.trimmed().isEmpty())
        PartnerListLoad();
}

void TSmartList::Choose()
{
    // Cleared first, so a choice from an earlier showing cannot survive when no row is selected
    // now. The dialog is accepted even then, and the caller tells the cases apart by the zero key.
    ResultKey = {};
    auto* list = XPageControl1->currentIndex() == 0 ? PartnerLis : AllBiz;
    if (QTreeWidgetItem* row = list->currentItem(); row != nullptr && row->isSelected()) {
        const int dateColumn = list == PartnerLis ? 1 : int(cDatum);
        Date3 date{};
        TPrfStdDates::StrToDatum3(row->text(dateColumn), 8, date);
        // Byte 0 is the type, bytes 1 to 8 the blank-padded number and bytes 9 to 11 the date. The
        // number is in column 0 on both pages.
        ResultKey[0] = invoiceType_;
        std::memcpy(ResultKey.data() + 1, ToCp1250(row->text(0)).leftJustified(8, ' ', true).constData(), 8);
        std::memcpy(ResultKey.data() + 9, &date, 3);
    }
    accept();
}
