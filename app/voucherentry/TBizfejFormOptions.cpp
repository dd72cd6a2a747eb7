// The check marks and the sending entries of "&Opciók", the partner proposal of the "Korventa"
// plug-in for a new voucher, the prints that follow a save (the cash
// register's receipt and the advance invoice) and the invoice printed onto
// collective articles.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"
#include "app/exchange/ecr/TEcr.h"

#include "app/print/TSzamla.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/voucherentry/VoucherPlugins.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/plugins/PluginInterface.h"
#include "base/plugins/PluginLibrary.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <cstring>

// The order matters: the new entries are put into the menu first, because the later steps look
// them up by caption through Command.
void TBizfejForm::BindOptionCommands()
{
    QMenu* options = nullptr;
    for (QAction* top : menuBar()->actions())
        if (top->text() == QStringLiteral("&Opciók"))
            options = top->menu();
    QAction* copyCodes = Command(QStringLiteral("K&ontítrkód másolás"));
    for (const char* caption : {"&Szállítói cikklista", "&Csak érvényes bizonylatok"})
        options->insertAction(copyCodes, new QAction(QString::fromUtf8(caption), options));
    // The sending commands beside "E-Szamla (XML)".
    QAction* einvoice = Command(QStringLiteral("E-Szamla (XML)"));
    options->insertAction(einvoice, new QAction(QStringLiteral("Közvetlen bizonylat küldés"), options));
    QAction* cashVouchers = Command(QStringLiteral("&Pénztárbizonylat"));
    for (const char* caption : {"Word dokumentum...", "Cimke..."})
        options->insertAction(cashVouchers, new QAction(QString::fromUtf8(caption), options));
    // Ties a menu entry to a method of the window. An empty key sequence leaves the entry without
    // a shortcut.
    const auto bind = [this](const QString& caption, const QKeySequence& keys, void (TBizfejForm::*handler)()) {
        QAction* entry = Command(caption);
        entry->setShortcut(keys);
        connect(entry, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    bind(QStringLiteral("EDI üzenet"), QKeySequence(Qt::SHIFT | Qt::Key_F4), &TBizfejForm::MnuEdiClick);
    bind(QStringLiteral("Mail üzenet"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F4), &TBizfejForm::MnuMailClick);
    bind(QStringLiteral("Közvetlen bizonylat küldés"), QKeySequence(Qt::CTRL | Qt::Key_D),
         &TBizfejForm::MnuSendDirectClick);
    bind(QStringLiteral("Word dokumentum..."), QKeySequence(), &TBizfejForm::mnuWordReportClick);
    bind(QStringLiteral("Cimke..."), QKeySequence(), &TBizfejForm::mnuLabelerClick);
    bind(QStringLiteral("Számla gyűjtő cikkre"), QKeySequence(), &TBizfejForm::MnuSzlaForGyujtoClick);
    // The folders are looked at only here, so a template or label folder created later does not
    // enable its entry until this runs again.
    Command(QStringLiteral("Word dokumentum..."))->setEnabled(QFileInfo(Sysr().WordTemplatePath()).isDir());
    Command(QStringLiteral("Cimke..."))->setEnabled(QFileInfo(Sysr().LabelPath()).isDir());
    // The mark is set before the caller connects the entry. Setting it in code does not emit
    // triggered either, so the starting state never runs a handler.
    const auto mark = [this](const QString& caption, bool checked) {
        QAction* entry = Command(caption);
        entry->setCheckable(true);
        entry->setChecked(checked);
        return entry;
    };
    mark(QStringLiteral("&Szállítói cikklista"), Sysr().szallista);
    connect(mark(QStringLiteral("&Csak érvényes bizonylatok"), OnlyValidVouchers), &QAction::triggered, this,
            [this] { bizlistaStatClick(); });
    // Its mark comes from the placement record as the window is made.
    connect(mark(QStringLiteral("K&ontítrkód másolás"), false), &QAction::triggered, this,
            [this] { KontirCopyClick(); });
}

// Each entry's mark flips as it is triggered; the handlers take it over.
void TBizfejForm::bizlistaStatClick()
{
    // bizfilter reads this flag row by row, so the setting applies from the next time the voucher
    // list is read.
    OnlyValidVouchers = Command(QStringLiteral("&Csak érvényes bizonylatok"))->isChecked();
}

void TBizfejForm::KontirCopyClick()
{
    // The placement record holds the mark as 1 or 0, from which the window restores it.
    placement_.CopyAccounts = CopyAccountCodes() ? 1 : 0;
}

bool TBizfejForm::CopyAccountCodes() const
{
    return Command(QStringLiteral("K&ontítrkód másolás"))->isChecked();
}

// Fills in partner and outside warehouse from the plug-in's answer. Without plug-ins, without the
// "PartnerKod" function or with an empty answer both fields stay as they are.
void TBizfejForm::LoadPartnerKod()
{
    if (!plugins_)
        return;
    const auto partnerKod = plugins_->Korventa().Resolve<UgyvPartnerKod>("PartnerKod");
    if (!partnerKod)
        return;
    // The answer is a short string: at most 255 characters.
    char answer[256] = {};
    // The buffer starts zeroed and the length is sought within its 256 bytes only, so an answer
    // filling it completely is still read within bounds.
    partnerKod(ToCp1250(PrgIni().DataDir).constData(), answer, int(sizeof answer));
    const QString text = FromCp1250(QByteArray(answer, int(strnlen(answer, sizeof answer))));
    if (text.isEmpty())
        return;
    // The answer is "partner/warehouse", or the warehouse alone. "P01/R2" gives partner P01 and
    // warehouse R2; "R2" gives warehouse R2 and empties the partner.
    const qsizetype slash = text.indexOf(u'/');
    ugyf->setText(slash < 0 ? QString() : text.left(slash));
    kulso_rakt->setText(slash < 0 ? text : text.mid(slash + 1));
    // Text set by code does not pass through the field being left, so the header is brought in
    // line here. SetFieldText pads or cuts the codes to the width of the record.
    SetFieldText(Header.ugyf, ugyf->text());
    SetFieldText(Header.kulso_rakt, kulso_rakt->text());
}

// While a voucher is edited, Header holds unsaved changes, so the stored record is read by its
// position. A failed read may have altered the copy, hence it is reset to Header. Position 0 means
// there is nothing to read, and Header is returned as it is.
schema::BIZFEJ_Record TBizfejForm::ShownStoredHeader()
{
    schema::BIZFEJ_Record header = Header;
    if (EditMode != 0 && CurrentPosition != 0 && !data_->Bizfej().GetDirectRecord(CurrentPosition, &header))
        header = Header;
    return header;
}

void TBizfejForm::PrintCashReceipt()
{
    const schema::BIZFEJ_Record header = ShownStoredHeader();
    // Only a voucher with stat 1 goes to the cash register; any other value ends with the message.
    if (header.stat != 1) {
        PrfStd().Alert(Tr(QStringLiteral("rsSzamlazott=Érvénytelen, vagy számlázott bizonylat")));
        return;
    }
    // A work area of its own: the window's rows stay as they are.
    auto items = std::make_unique<vouchers::TItems>();
    int count = 0;
    bool split = false, currency = false;
    QByteArray job;
    schema::BIZFEJ_Record loaded = header;
    // The items come from the files, not from the window, so the receipt shows what was saved.
    // When they cannot be put together, the user is told and KarbanMenuItem becomes available.
    if (!vouchers::LoadVoucherImage(&data_->Bizfej(), &data_->Biztet(), &data_->Bizdev(), split, job, *items, currency, count,
                          loaded, &data_->Ctorzs(), &data_->Mozgas())) {
        PrfStd().Alert(Tr(QStringLiteral("rsUndefbiz=Ismeretlen bizonylat a munkatáblán")));
        KarbanMenuItem->setEnabled(true);
        return;
    }
    SendToCashRegister(FieldBytes(loaded.bszam), count, *items);
}

// Gives false when there is no cash register as well as when printing fails; the caller cannot
// tell the two apart.
bool TBizfejForm::SendToCashRegister(const QByteArray& number, int count, const vouchers::TItems& items)
{
    return cashRegister_ && cashRegister_->Print(number, count, items);
}

// The advance invoice refers to the voucher whose save produced it.
void TBizfejForm::ElolegSzamlaNyomtat()
{
    schema::BIZFEJ_Record advance{};
    uint8_t key[255] = {};
    // The key is 12 bytes: the type at 0, the number at 1 to 8 and the date at 9 to 11. It is
    // sought in order 5 and not in order 0, which would find the voucher itself instead of the one
    // referring to it.
    key[0] = Header.btip;
    std::memcpy(key + 1, Header.bszam, sizeof Header.bszam);
    std::memcpy(key + 9, Header.bdatum, sizeof Header.bdatum);
    // Finding nothing is no error: there is then no advance invoice to print.
    if (!data_->Bizfej().btrv(engine::op::kGetEqual, &advance, 5, key))
        return;
    try {
        TSzamla szamla(this);
        szamla.SetHeader(advance);
        szamla.AddToPrintForm(FieldText(advance.bszam), true);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

void TBizfejForm::MnuSzlaForGyujtoClick()
{
    const schema::BIZFEJ_Record header = ShownStoredHeader();
    try {
        TSzamla szamla(this);
        // Set before AddToPrintForm, so that it is in force when the invoice is put together.
        szamla.CollectiveArticles = true;
        szamla.SetHeader(header);
        // A false result alone is not reported. The message appears only if the voucher is also
        // missing from the file, which VoucherStored checks by its key.
        if (!szamla.AddToPrintForm(FieldText(header.bszam), true) && !VoucherStored(header))
            PrfStd().Alert(Tr(QStringLiteral("rsBizNincs=A bizonylat nem található")));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}
