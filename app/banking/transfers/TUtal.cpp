#include "app/banking/transfers/TUtal.h"

#include "app/banking/transfers/rules/TransferFileRun.h"
#include "app/banking/transfers/rules/TransferParties.h"
#include "app/frames/functions/FunctionTable.h"
#include "app/vouchers/OpenItems.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QComboBox>
#include <QDir>
#include <QAction>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace transfers {

namespace {

enum Column { kAmount, kVoucher, kDate, kPartner, kName, kSettled, kGross, kCurrency,
              kForeignOpen, kDue, kMark, kNote, kAccount, kFiling };

QDate FromDate4(const uint8_t (&date)[4])
{
    return QDate(date[0] * 100 + date[1], date[2], date[3]);
}

QDate FromDate3(const uint8_t (&date)[3])
{
    return QDate((date[0] > 79 ? 1900 : 2000) + date[0], date[1], date[2]);
}

QString ShortDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yy.MM.dd")) : QString();
}

// A 16-character own account part: the first 15 trimmed, then the 16th.
QByteArray OwnPart(const char (&part)[16])
{
    return QByteArray(part, 15).trimmed() + part[15];
}

QString Amount(double value)
{
    return TPrfStdNumbers::FloatToFixed(value, Sysr().kpkerekit);
}

} // namespace

TUtal::TUtal(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("Utal"));
    setWindowTitle(Tr(QStringLiteral("rsUtalCim=Átutalási megbízások")));
    setAttribute(Qt::WA_DeleteOnClose);
    UtalMod = new QComboBox(this);
    UtalMod->setObjectName(QStringLiteral("UtalMod"));
    UtalMod->addItems({QStringLiteral("Nyomtatvány"), QStringLiteral("Budapest Bank RT"),
                       QStringLiteral("Kereskedelmi és Hitel Bank"), QStringLiteral("CIB"),
                       QStringLiteral("Corvin Bank"), QStringLiteral("ABNAmro"),
                       QStringLiteral("CitiBank"), QStringLiteral("Bank Austria Creditanstalt Rt"),
                       QStringLiteral("OTP Bank"), QStringLiteral("ING Barings"),
                       QStringLiteral("Raiffeisen MultiCash"), QStringLiteral("Raiffeisen Express"),
                       QStringLiteral("Posta Bank"), QStringLiteral("KHBank-MultiCash"),
                       QStringLiteral("VolksBank"), QStringLiteral("COMMERZBANK"),
                       QStringLiteral("KHBank-Edifact")});
    UtalMod->setCurrentIndex(3);
    auto* modeLabel = new QLabel(QStringLiteral("Utalások &módja"), this);
    modeLabel->setBuddy(UtalMod);
    BtnFeldolg1 = new TXButton(this);
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnFeldolg1->setText(QStringLiteral("&Feldolgozás"));
    Biz = new QTreeWidget(this);
    Biz->setObjectName(QStringLiteral("Biz"));
    Biz->setRootIsDecorated(false);
    Biz->setSelectionMode(QAbstractItemView::ExtendedSelection);
    PrfStd().ReadTextLines(QStringLiteral("Fkv28"), texts_, 19);
    QStringList headings = texts_.mid(0, 14);
    while (headings.size() < 14)
        headings << QString();
    Biz->setHeaderLabels(headings);
    MnuMessage = new QAction(QStringLiteral("Megjegyzés"), Biz);
    Biz->addAction(MnuMessage);
    Biz->setContextMenuPolicy(Qt::ActionsContextMenu);
    BtnUtal = new TXButton(this);
    BtnUtal->setObjectName(QStringLiteral("BtnUtal"));
    BtnUtal->setText(QStringLiteral("&Utalások"));
    BtnReset = new TXButton(this);
    BtnReset->setObjectName(QStringLiteral("BtnReset"));
    BtnReset->setText(QStringLiteral("&Reset"));
    BtnPardon = new TBtnPardon(this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));

    auto* top = new QHBoxLayout;
    top->addWidget(modeLabel);
    top->addWidget(UtalMod);
    top->addWidget(BtnFeldolg1);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnUtal);
    buttons->addWidget(BtnReset);
    buttons->addStretch(1);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Biz, 1);
    layout->addLayout(buttons);

    connect(BtnFeldolg1, &QAbstractButton::clicked, this, &TUtal::Collect);
    connect(BtnUtal, &QAbstractButton::clicked, this, &TUtal::Transfer);
    connect(BtnReset, &QAbstractButton::clicked, this, &TUtal::ResetAmounts);
    connect(BtnPardon, &QAbstractButton::clicked, this, &QDialog::close);
    connect(MnuMessage, &QAction::triggered, this, &TUtal::EditNote);
    resize(900, 460);
}

TUtal::~TUtal() = default;

QString TUtal::Text(int line) const
{
    return line <= texts_.size() ? texts_[line - 1] : QString();
}

void TUtal::Collect()
{
    Biz->clear();
    rows_.clear();
    TTopFile& bizfej = *man_->Bizfej();
    TTopFile& partners = *man_->Ugyfel();
    // The headers first: the open amounts read the same header file.
    std::vector<vouchers::THeader> invoices;
    vouchers::THeader header = vouchers::ZeroHeader();
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = 2;
    bizfej.DataLen = sizeof header;
    for (bool found = bizfej.btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
         found && bizfej.Status == 0 && header.btip == 2;
         found = bizfej.btrv(engine::op::kGetNext, &header, 0, key))
        if (header.stat != 0 && !(header.fejjel & 0x02))
            invoices.push_back(header);
    for (const vouchers::THeader& invoice : invoices) {
        double gross = 0, open = 0, settled = 0;
        // A reversed or settled invoice answers no open amount.
        vouchers::GetInvoiceOpenAmount(invoice, *man_, gross, open, settled);
        if (open <= 0.99)
            continue;
        schema::UGYFEL_Record partner;
        const bool known = ReadPartner(partners, invoice.ugyf, partner);
        const auto parties = FindTransferParties(partners, partner);
        auto* item = new QTreeWidgetItem(Biz);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setText(kAmount, Amount(open));
        item->setText(kVoucher, QString::number(invoice.btip) + u'-'
                                    + FromCp1250(QByteArrayView(invoice.bszam, 8)));
        item->setText(kDate, ShortDate(FromDate3(invoice.bdatum)));
        item->setText(kPartner, FromCp1250(QByteArrayView(invoice.ugyf, 6)));
        item->setText(kName, known ? FromCp1250(QByteArrayView(partner.nev, 40)).trimmed() : QString());
        item->setText(kSettled, Amount(settled));
        item->setText(kGross, Amount(gross));
        item->setText(kCurrency, Sysr().homedev.trimmed());
        item->setText(kDue, ShortDate(FromDate4(invoice.fdatum)));
        item->setText(kAccount, parties ? FromCp1250(parties->bankPart + '-' + parties->payeePart)
                                        : Text(18));
        for (int column : {kAmount, kSettled, kGross, kForeignOpen})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(kAmount, Qt::UserRole, qulonglong(rows_.size()));
        rows_.push_back({invoice, gross, open});
    }
}

void TUtal::ResetAmounts()
{
    QList<QTreeWidgetItem*> chosen = Biz->selectedItems();
    if (chosen.size() <= 1 && Biz->currentItem())
        chosen = {Biz->currentItem()};
    for (QTreeWidgetItem* item : chosen)
        item->setText(kAmount, Amount(rows_[item->data(kAmount, Qt::UserRole).toULongLong()].gross));
}

void TUtal::EditNote()
{
    QTreeWidgetItem* item = Biz->currentItem();
    if (!item)
        return;
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Megjegyzés"));
    dialog.setLabelText(QStringLiteral("Megjegyzés"));
    dialog.setTextValue(item->text(kNote));
    if (dialog.exec() == QDialog::Accepted)
        item->setText(kNote, dialog.textValue().left(100));
}

TransferRun TUtal::OwnRun() const
{
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    TransferRun run;
    run.today = QDate::currentDate();
    run.valueDateOn = Sysr().utalfizhat;
    run.ownAccount = OwnPart(own.bankszl1) + OwnPart(own.bankszl2);
    run.ownFirstPart = QByteArray(own.bankszl1, 16);
    run.ownBankName = QByteArray(own.banknev, sizeof own.banknev);
    run.ownCity = QByteArray(own.varos, sizeof own.varos);
    run.ownCountry = QByteArray(own.euadosz, 2);
    run.orderingName = QByteArray(own.cegnev, 30);
    run.orderingAccount = run.ownAccount;
    run.payord = Sysr().payord;
    run.transferCodePage = Sysr().codepage == u'a';
    return run;
}

void TUtal::Transfer()
{
    const int mode = UtalMod->currentIndex();
    // No row chosen writes no file: a rewritten file would lose the last run's.
    // The printed order over utal.wms is not built into this window yet.
    if (mode == 0 || Biz->selectedItems().isEmpty())
        return;
    TTopFile& partners = *man_->Ugyfel();
    const TransferRun run = OwnRun();
    const QByteArray taxNumber(OwnCompanyRecord().adoszam, sizeof OwnCompanyRecord().adoszam);
    std::vector<TransferItem> items;
    for (int n = 0; n < Biz->topLevelItemCount(); ++n) {
        QTreeWidgetItem* item = Biz->topLevelItem(n);
        if (!item->isSelected())
            continue;
        const Row& row = rows_[item->data(kAmount, Qt::UserRole).toULongLong()];
        const double amount = TPrfStdNumbers::StrToNum(item->text(kAmount));
        if (amount <= 0.99)
            continue;
        schema::UGYFEL_Record partner;
        ReadPartner(partners, row.header.ugyf, partner);
        const auto parties = FindTransferParties(partners, partner);
        if (!parties)
            continue;
        TransferOrder order;
        order.voucher = item->text(kVoucher);
        order.serial = uint32_t(row.header.iktszam > 0 ? row.header.iktszam : 0);
        order.amount = amount;
        order.valueDate = TransferDate(FromDate4(row.header.fdatum), run.today);
        order.voucherDate = FromDate3(row.header.bdatum);
        order.bankPart = parties->bankPart;
        order.payeePart = parties->payeePart;
        order.payeeName = QByteArray(parties->payee.nev, sizeof parties->payee.nev);
        order.payeeCity = QByteArray(parties->payee.varos, sizeof parties->payee.varos);
        order.payeeCountry = QByteArray(parties->payee.euadoszam, 2);
        order.note = VoucherTransferNote(item->text(kNote), taxNumber, row.header,
                                         Sysr().bankbiztip.startsWith('B'));
        std::optional<vouchers::THeader> marks;
        if (amount >= row.open - 0.005)
            marks = row.header;
        items.push_back({order, marks});
        item->setSelected(false);
    }
    const QString folder = Sysr().bankdir.trimmed().compare(u"startdir", Qt::CaseInsensitive) == 0
                               ? PrgIni().ProgramDir
                               : Sysr().bankdir.trimmed();
    const TransferTarget target{folder, QDir(PrgIni().DataDir).dirName(),
                                QLocale().dateFormat(QLocale::ShortFormat).contains(u'/') ? u'/' : u'.'};
    const TransferFileResult result = WriteTransferFile(target, mode, run, items, *man_->Bizfej());
    for (const QString& refused : result.refused)
        PrfStd().Alert(refused);
    if (!result.error.isEmpty())
        PrfStd().Alert(result.error);
    else
        PrfStd().ShowMsg(Text(19) + QStringLiteral(": ") + QDir::toNativeSeparators(result.fileName));
    Collect();
}

void RegisterTransferFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV28"), [](QWidget* owner) -> QWidget* {
        return new TUtal(owner ? owner->window() : nullptr);
    });
}

} // namespace transfers
