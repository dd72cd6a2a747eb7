/*
 * Calculates late-payment interest from a chosen rate file and produces interest notes, per
 * document or per partner. Process checks the rate file and the invoice date, collects the notes,
 * and gives the print form one image per note. For the paid handling each printed note comes back
 * to Charge, which records it, files its page and may create an interest invoice. The keys of
 * those invoices gather in invoices_, and PrintInterestInvoices prints and empties that list when
 * the form reports that printing is done.
 */
#include "app/banking/reminders/TKamat.h"

#include "app/banking/reminders/InterestNotePrint.h"
#include "app/banking/reminders/LetterFiling.h"
#include "app/banking/reminders/ReminderPrint.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/print/TGSzamlaForm.h"
#include "app/print/TSzamla.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

#include <cstring>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <map>

namespace reminders {
namespace {

// Gives dates that can be compared with < and >, which the business year checks below rely on. An
// empty record date turns into an invalid QDate.
QDate KamatToDate(const PackedDate& d) { return QDate(d.Century * 100 + d.Year, d.Month, d.Day); }

QLineEdit* KamatLetterField(QWidget* parent, const char* name, const QString& text, int length)
{
    auto* field = new QLineEdit(text.trimmed(), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(length);
    return field;
}

} // namespace

TKamat::TKamat(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("Kamat"));
    setWindowTitle(QStringLiteral("Késedelmi kamat"));
    setAttribute(Qt::WA_DeleteOnClose);
    const TSysr& sysr = Sysr();
    ugyint = KamatLetterField(this, "ugyint", sysr.ugyint, 30);
    alairo = KamatLetterField(this, "alairo", DefaultSignatory(), 30);
    titul = KamatLetterField(this, "titul", DefaultSignatoryTitle(), 30);
    Minimum = new QSpinBox(this);
    Minimum->setObjectName(QStringLiteral("Minimum"));
    Minimum->setRange(0, 100000);
    Minimum->setSingleStep(100);
    Minimum->setValue(100);
    KamatTabla = new QComboBox(this);
    KamatTabla->setObjectName(QStringLiteral("KamatTabla"));
    // The user sees the bare file name, while the full path travels as item data and is what
    // Process opens. Files of the same name in the two folders can thus still be told apart.
    for (const QString& path : InterestRateFiles(PrgIni().DataDir, PrgIni().ProgramDir))
        KamatTabla->addItem(QFileInfo(path).fileName(), path);
    // Process casts the chosen index straight to TInterestHandling, so the captions must stay in
    // the order of that enum.
    Teljesites = new TRadioGroup(QString(), {QStringLiteral("Teljesített számla"), QStringLiteral("Részteljesitett számla"),
                                             QStringLiteral("Nem teljesített számla")}, this);
    Teljesites->setObjectName(QStringLiteral("Teljesites"));
    Teljesites->SetItemIndex(0);
    auto* letter = new QFormLayout;
    letter->addRow(QStringLiteral("Ügyintéző:"), ugyint);
    letter->addRow(QStringLiteral("Aláíró:"), alairo);
    letter->addRow(QStringLiteral("Titulus:"), titul);
    letter->addRow(QStringLiteral("Összeghatár:"), Minimum);
    letter->addRow(QStringLiteral("Kamattábla:"), KamatTabla);
    letter->addRow(Teljesites);

    partner = MakeListingField(this, "partner", QStringLiteral("Partner:"), 6, false);
    PartnerName = new QLabel(this);
    PartnerName->setObjectName(QStringLiteral("PartnerName"));
    Csoport = new TRadioGroup(QString(), {QStringLiteral("Bizonylatonként"), QStringLiteral("Partnerenként")}, this);
    Csoport->setObjectName(QStringLiteral("Csoport"));
    Csoport->SetItemIndex(1);
    CBKamatSzamla = new QCheckBox(QStringLiteral("Kamatszámla készítés"), this);
    CBKamatSzamla->setObjectName(QStringLiteral("CBKamatSzamla"));
    SIODatum = MakeListingField(this, "SIODatum", QStringLiteral("Számla dátum"), 10, true);
    PackedDate today = TPrfStdDates::Today, end;
    TPrfStdBusinessYear::YearEndDatum(end);
    // Proposes today, but no later than the end of the business year: if the year closes on 31
    // December and today is 15 January after it, 31 December is shown. Only the end is capped
    // here; CheckInvoiceDate tests both ends.
    SIODatum->SetDate(KamatToDate(today) > KamatToDate(end) ? end : today);
    auto* params = new QFormLayout;
    params->addRow(partner);
    params->addRow(PartnerName);
    params->addRow(Csoport);
    params->addRow(CBKamatSzamla);
    params->addRow(SIODatum);

    auto* layout = new QVBoxLayout(this);
    auto* letterBox = new QGroupBox(QStringLiteral("L&evelezési adatok"), this);
    letterBox->setLayout(letter);
    auto* paramBox = new QGroupBox(QStringLiteral("P&araméterek"), this);
    paramBox->setLayout(params);
    layout->addWidget(letterBox);
    layout->addWidget(paramBox);
    auto* buttons = new QHBoxLayout;
    BtnFeldolg = new QPushButton(QStringLiteral("&Feldolgozás"), this);
    BtnFeldolg->setObjectName(QStringLiteral("BtnFeldolg"));
    BtnLista = new QPushButton(QStringLiteral("&Lista"), this);
    BtnLista->setObjectName(QStringLiteral("BtnLista"));
    BtnLista->setShortcut(Qt::Key_F6);
    BtnLista->setEnabled(false);
    BtnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnFeldolg);
    buttons->addWidget(BtnLista);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);

    connect(BtnFeldolg, &QPushButton::clicked, this, [this] { Process(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // Both the grouping and the check box decide whether an invoice date is needed, so a change of
    // either recalculates the two enabled states.
    connect(Csoport, &TRadioGroup::Clicked, this, [this](int) { EnableInvoice(); });
    connect(CBKamatSzamla, &QCheckBox::toggled, this, [this](bool) { EnableInvoice(); });
    // Moving on to the cancel or list button skips the lookup, as the typed code is then either
    // dropped or replaced.
    partner->OnExit = [this](TCustomSuperIO*) {
        const QWidget* next = QApplication::focusWidget();
        if (next != BtnPardon && next != BtnLista)
            ShowPartnerName();
        return true;
    };
    partnerPick_ = picklists::TCodePick::Partners(this, *man_);
    // The bytes are copied into a local record before its fixed-width fields are read; code and
    // name are set together, so they always belong to the same partner.
    partnerPick_->SetOnChosen([this](const QByteArray& record) {
        schema::UGYFEL_Record chosen;
        std::memcpy(&chosen, record.constData(), sizeof chosen);
        partner->SetText(FromCp1250(QByteArrayView(chosen.kod, 6)).trimmed());
        PartnerName->setText(FromCp1250(QByteArrayView(chosen.nev, 40)).trimmed());
    });
    EnableOnEnter(BtnLista, true, {partner});
    EnableOnEnter(BtnLista, false, {SIODatum});
    connect(BtnLista, &QPushButton::clicked, this, [this] { partnerPick_->Open(partner); });
    // Moving to the cancel button is let through without a check, otherwise a wrong date would
    // stand in the way of leaving the dialog.
    SIODatum->OnExit = [this](TCustomSuperIO*) {
        return QApplication::focusWidget() == BtnPardon || CheckInvoiceDate();
    };
    // The initial choices were set before the signals were connected, so the first state is worked
    // out by hand: with grouping per partner and the box unticked, the box is enabled and the date
    // is not.
    EnableInvoice();
    partner->setFocus();
}

TKamat::~TKamat() = default;

bool TKamat::HasRateFiles() const { return KamatTabla->count() > 0; }

void TKamat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (HasRateFiles())
        return;
    PrfStd().Alert(Tr(QStringLiteral("rsNoexist=Nem létezik")) + QStringLiteral(": kamat*.ini"));
    // The rejection is queued until control is back in the event loop, because closing the dialog
    // within its own show event would hide it while it is still being shown. With this as context
    // the call is dropped if the dialog is gone by then.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void TKamat::EnableInvoice()
{
    // An interest invoice can be asked for only when grouping per partner. The box must be set
    // first, as the next line reads its new state. Disabling it does not untick it, so code that
    // needs the answer has to test both states, as Charge does.
    CBKamatSzamla->setEnabled(Csoport->ItemIndex() == 1);
    SIODatum->setEnabled(CBKamatSzamla->isEnabled() && CBKamatSzamla->isChecked());
}

bool TKamat::CheckInvoiceDate()
{
    PackedDate start, end;
    TPrfStdBusinessYear::YearStartDatum(start);
    TPrfStdBusinessYear::YearEndDatum(end);
    const QDate date = KamatToDate(SIODatum->GetDate());
    // Both ends of the business year are allowed. Validity is tested as well, so that an empty
    // date is refused by rule and not by how an invalid QDate happens to compare.
    if (date.isValid() && date >= KamatToDate(start) && date <= KamatToDate(end))
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsNoUzletiEv=Nem eshet üzleti éven kivülre a dátum")));
    return false;
}

void TKamat::ShowPartnerName()
{
    // Cleared first, so an empty or unknown code leaves no name of an earlier partner behind.
    PartnerName->clear();
    const QString code = partner->Text().trimmed();
    if (code.isEmpty())
        return;
    schema::UGYFEL_Record found{};
    const QByteArray key = vouchers::ops::FixedCode(ToCp1250(code), 6);
    if (vouchers::ops::ReadEqual(man_->Ugyfel(), 0, key.constData(), 6, found))
        PartnerName->setText(FromCp1250(QByteArrayView(found.nev, 40)).trimmed());
}

bool TKamat::Process()
{
    const QString path = KamatTabla->currentData().toString();
    std::vector<TInterestRate> rates;
    try {
        // An empty combo box gives an empty path, which gets the same message as a file that can't
        // be read. Errors raised while reading are shown with their own text below.
        if (path.isEmpty() || !ReadInterestRateFile(path, rates)) {
            PrfStd().Alert(Tr(QStringLiteral("rsNoexist=Nem létezik")) + QStringLiteral(": ") + path);
            return false;
        }
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
    // The check on leaving the field is not enough: the proposed date may never have been visited,
    // and a shortcut can start the run while the field still has the focus. A disabled date is not
    // used and not tested.
    if (SIODatum->isEnabled() && !CheckInvoiceDate())
        return false;
    TInterestNoteParams params;
    params.handling = TInterestHandling(Teljesites->ItemIndex());
    params.perPartner = Csoport->ItemIndex() == 1;
    params.partner = partner->Text().trimmed();
    params.threshold = Minimum->value();
    params.today = KamatToDate(TPrfStdDates::Today);
    // The same number of decimals goes into the calculation and, further down, into the images, so
    // printed amounts agree with the calculated ones.
    params.decimals = Sysr().kpkerekit;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<TInterestNote> notes;
    try {
        notes = CollectInterestNotes(*man_, rates, params);
    } catch (const Exception& error) {
        // The cursor is restored before the alert so that the message does not appear under the
        // wait cursor. Each path undoes the one override exactly once.
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(error.Message());
        return false;
    }
    QApplication::restoreOverrideCursor();
    if (notes.empty())
        return false;

    const TNoteSigners signers{ugyint->text(), alairo->text(), titul->text()};
    TGSzamlaForm form(this);
    // Leads from a printed image back to its note. The index is stored under the image's address
    // before ownership passes to the form, and notes is not changed afterwards.
    std::map<const TBiz*, size_t> noteOf;
    for (size_t n = 0; n < notes.size(); ++n) {
        std::unique_ptr<TBiz> image = InterestNoteImage(*man_, notes[n], params.perPartner, signers, params.decimals);
        noteOf[image.get()] = n;
        const QString caption = params.perPartner ? image->Text(QStringLiteral("*Vevő neve"))
                                                  : image->Text(QStringLiteral("*Számlaszám"));
        // Where the image has no text for the caption, the partner code names the entry in the
        // form.
        form.BizAdd(std::move(image), caption.isEmpty() ? notes[n].partner : caption);
    }
    // The dialog stays open between runs, so keys left from an earlier run are dropped before this
    // one can add its own.
    invoices_.clear();
    // With the other two handlings this handler is not set, so their notes are printed without any
    // charge. The invoice handler below is set in every case and returns at once when there are no
    // keys.
    if (params.handling == TInterestHandling::Paid)
        form.OnDocumentPrinted = [this, &notes, &noteOf](TGSzamlaForm& printing, TBiz& printed) {
            const auto found = noteOf.find(&printed);
            if (found != noteOf.end())
                Charge(printing, printed, notes[found->second]);
        };
    form.OnPrinted = [this](TGSzamlaForm& printed) { PrintInterestInvoices(printed); };
    form.Execute();
    return true;
}

void TKamat::Charge(TGSzamlaForm& form, TBiz& printed, const TInterestNote& note)
{
    TInterestCharge charge;
    charge.invoice = CBKamatSzamla->isEnabled() && CBKamatSzamla->isChecked();
    charge.invoiceDate = KamatToDate(SIODatum->GetDate());
    TLetterFiling filing;
    // With a book number of 0 the callback stays unset and no page is filed. Otherwise filing is
    // handed over as a step of the charge, and throwing is how it reports failure. Here, unlike
    // with the reminders, a letter that can't be filed is meant to stop the booking. book is
    // captured by copy because its scope ends with this if statement, before the callback runs;
    // filing is captured by reference so that the file name is known afterwards.
    if (const int32_t book = Sysr().kamatiktat; book != 0)
        charge.file = [&, book] {
            filing = FileLetterPage(*man_, form, printed, book, QStringLiteral("kamat"));
            if (!filing.filed)
                throw EBorvikaException(LetterFilingFailedText() + QStringLiteral(": ") + filing.detail);
        };
    // A std::array, because the keys are stored in a vector and a plain array can't be; the cast
    // below only presents the same bytes as the array reference the function takes.
    std::array<uint8_t, vouchers::kVoucherKeyLength> key{};
    bool charged = false;
    try {
        charged = ChargeInterestNote(*man_, note, charge, reinterpret_cast<uint8_t(&)[vouchers::kVoucherKeyLength]>(key));
        // The key is kept only after a successful charge that asked for an invoice, so a refused
        // charge leaves nothing to print.
        if (charged && charge.invoice)
            invoices_.push_back(key);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    // The page of a refused charge is no filed letter.
    if (!charged && !filing.file.isEmpty())
        QFile::remove(filing.file);
}

void TKamat::PrintInterestInvoices(TGSzamlaForm& form)
{
    if (invoices_.empty())
        return;
    // The invoices are printed with the print form that has just finished the notes as parent,
    // which is still alive while its OnPrinted handler runs.
    TSzamla print(&form);
    for (const auto& key : invoices_) {
        vouchers::THeader header = vouchers::ZeroHeader();
        // Only keys were kept, so each header is read again from the table; an invoice that can't
        // be read is skipped and the others still print.
        if (!vouchers::ops::ReadEqual(man_->Bizfej(), 0, key.data(), int(key.size()), header))
            continue;
        print.SetHeader(header);
        print.AddToPrintForm(FromCp1250(QByteArrayView(header.bszam, 8)).trimmed(), false);
    }
    // Emptied before the invoices' own form runs, so that a further OnPrinted finds no keys and
    // can't print the same invoices twice.
    invoices_.clear();
    print.ExecutePrintForm();
}

QWidget* CreateKamat(QWidget* owner) { return new TKamat(owner ? owner->window() : nullptr); }

} // namespace reminders
