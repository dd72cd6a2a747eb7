/*
 * Drives the dialog that turns open invoices into payment reminders or balance letters. The
 * constructor builds the fields, and Process packs them into one TReminderParams and passes it to
 * PrintLetters or WriteMailMerge, depending on the chosen format. PrintLetters collects the
 * invoices, groups them into documents, loads one image per document into the print form and lets
 * that form run. Only under the saved handling does each printed letter come back to Remind, which
 * files it and then advances the counters of its invoices. man_ is the one table manager behind
 * the pick list, the name lookup, the letters and the filing.
 */
#include "app/banking/reminders/TFizFelsz.h"

#include "app/banking/reminders/LetterFiling.h"
#include "app/banking/reminders/ReminderPrint.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/notes/Tnoteszlap.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/print/TGSzamlaForm.h"
#include "app/records/partners/PartnerRecord.h"
#include "app/records/users/UserVisibility.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"
#include "base/lists/TBlstd.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cstring>
#include <map>

namespace reminders {
namespace {

// Chosen only for its message text: WriteMailMerge passes it to IOErrorText when the file could
// not be written.
constexpr int kDiskWriteError = 101;

// The record date keeps the century apart from the two-digit year, so Century 20 with Year 7 gives
// 20 * 100 + 7 = 2007. A date with zero month or day becomes an invalid QDate rather than an
// error.
QDate ToDate(const PackedDate& d) { return QDate(d.Century * 100 + d.Year, d.Month, d.Day); }

// Record fields have a fixed width and no terminator to rely on, so the width must be the field's
// own length. It counts CP1250 bytes, one per character, and the padding is trimmed after
// conversion.
QString FizFelszText(const char* field, int width) { return FromCp1250(QByteArrayView(field, width)).trimmed(); }

// The limit is set after the text, and QLineEdit then cuts what is too long: a default of 34
// characters shows its first 30.
QLineEdit* LetterField(QWidget* parent, const char* name, const QString& text, int length)
{
    auto* field = new QLineEdit(text.trimmed(), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(length);
    return field;
}

// Counted from zero, so this is the fifth entry of the list read in the constructor.
constexpr int kTotalLabelLine = 4;

#pragma pack(push, 1)
// The window's registry value: its place and the two handling choices.
struct TFizFelszPlacement {
    // These are screen pixels in the order top, left, so top pairs with y() and left with x();
    // LoadPlacement has to swap them for move().
    int32_t top, left;
    uint8_t handling; // "Ada&tkezelés módja"
    uint8_t format;   // "F&ormátum"
};
#pragma pack(pop)
// The value is read and written as raw bytes, so its layout is a stored format: 4 + 4 + 1 + 1 =
// 10. Without the packing the compiler would round the struct up to 12, and values already in the
// registry would no longer match.
static_assert(sizeof(TFizFelszPlacement) == 10);

// A partner the pick list offers for a letter: one the user may see, a
// supplier-customer or a plant (the list itself leaves out the deleted and,
// unless "státusz" is on, the inactive ones).
bool OfferedForLetters(const schema::UGYFEL_Record& partner)
{
    // kapcs is a set of bits, and sharing one bit with either kind is enough, so a partner that is
    // both a customer and something else is still offered. Both conditions must hold.
    return CanSeeUserRecord(2, partner.modosito)
           && (partner.kapcs & (partner_kind::kTrading | partner_kind::kPlant)) != 0;
}

// The partner list of "&Lista", its status bar also naming the highlighted
// partner's kinds.
picklists::TCodePick* LetterPartnerPick(QWidget* owner, TTopMan& man)
{
    TTopFile* file = man.Ugyfel();
    // The factory runs when the pick needs its window, not here, so it captures the table pointer
    // by value. That pointer comes from man, which therefore has to outlive any use of the list.
    return new picklists::TCodePick(owner, 6, sizeof(schema::UGYFEL_Record), [file](QWidget* window) {
        auto* list = new TUgyfLis(window);
        list->lista->AssignTopFile(file);
        auto* kinds = new QLabel(list);
        kinds->setObjectName(QStringLiteral("KindPanel"));
        if (auto* bar = list->findChild<QStatusBar*>())
            bar->addWidget(kinds);
        // The list's own filter is saved in the capture before the assignment replaces it, and it
        // is still asked afterwards. A row must therefore pass both filters, and phases not
        // handled here reach the old one unchanged. Dropping the chain would lose the list's own
        // row rules.
        list->lista->OnLsFilter = [listed = list->lista->OnLsFilter, kinds](TLstd* sender, uint8_t phase) {
            const auto* partner = static_cast<const schema::UGYFEL_Record*>(sender->Buffer);
            if (partner && phase == TLstd::lsData && !OfferedForLetters(*partner))
                return false;
            if (partner && phase == TLstd::lsHipos)
                kinds->setText(PartnerKindText(partner->kapcs, partner->kapcs2));
            return !listed || listed(sender, phase);
        };
        return picklists::TPickList(list->lista);
    });
}

} // namespace

TFizFelsz::TFizFelsz(QWidget* owner, char mode)
    : QDialog(owner), mode_(mode), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("FizFelsz"));
    setWindowTitle(QStringLiteral("Fizetési felszólítás"));
    // The dialog deletes itself once closed, so it has to be created with new, as the two
    // factories at the end do.
    setAttribute(Qt::WA_DeleteOnClose);
    ugyint = LetterField(this, "ugyint", Sysr().ugyint, 30);
    alairo = LetterField(this, "alairo", DefaultSignatory(), 30);
    titul = LetterField(this, "titul", DefaultSignatoryTitle(), 30);
    partner = MakeListingField(this, "partner", QStringLiteral("Partner:"), 6, false);
    PartnerName = new QLabel(this);
    PartnerName->setObjectName(QStringLiteral("PartnerName"));
    Minimum = new QSpinBox(this);
    Minimum->setObjectName(QStringLiteral("Minimum"));
    Minimum->setRange(0, 100000);
    Minimum->setSingleStep(100);
    Minimum->setValue(100);
    tol = MakeListingField(this, "tol", QStringLiteral("Dátum:"), 10, true);
    ig = MakeListingField(this, "ig", QStringLiteral("-ig"), 10, true);
    // The proposed period is the whole current business year, from its first day to its last.
    PackedDate start, end;
    TPrfStdBusinessYear::YearStartDatum(start);
    TPrfStdBusinessYear::YearEndDatum(end);
    tol->SetDate(start);
    ig->SetDate(end);
    felszolitas = new QSpinBox(this);
    felszolitas->setObjectName(QStringLiteral("felszolitas"));
    // The range is that of a uint8_t, because Process narrows the value to one; a wider range
    // would wrap, 256 becoming 0.
    felszolitas->setRange(0, 255);
    felszolitas->setValue(1);
    DevizaChk = new QCheckBox(QStringLiteral("&Csak deviza"), this);
    DevizaChk->setObjectName(QStringLiteral("DevizaChk"));
    RadioGroup1 = new TRadioGroup(QStringLiteral("Ada&tkezelés módja"),
                                  {QStringLiteral("Elmentve"), QStringLiteral("Mentés nélkül")}, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetItemIndex(1);
    RadioGroup2 = new TRadioGroup(QStringLiteral("F&ormátum"),
                                  {QStringLiteral("Grafikus"), QStringLiteral("Word körlevél")}, this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->SetItemIndex(0);
    RadioGroup3 = new TRadioGroup(QStringLiteral("&Dátum"),
                                  {QStringLiteral("Fizetési határidő"), QStringLiteral("Könyvelési dátum")}, this);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    RadioGroup3->SetItemIndex(0);
    auto* letter = new QFormLayout;
    letter->addRow(QStringLiteral("Ügyintéző:"), ugyint);
    letter->addRow(QStringLiteral("Aláíró:"), alairo);
    letter->addRow(QStringLiteral("Titulus:"), titul);
    auto* letterBox = new QGroupBox(QStringLiteral("L&evelezési adatok"), this);
    letterBox->setLayout(letter);
    auto* form = new QFormLayout;
    form->addRow(partner);
    form->addRow(PartnerName);
    form->addRow(QStringLiteral("Összeghatár:"), Minimum);
    form->addRow(tol);
    form->addRow(ig);
    form->addRow(QStringLiteral("A fels&zólítás száma:"), felszolitas);
    form->addRow(DevizaChk);
    auto* paramBox = new QGroupBox(QStringLiteral("P&araméterek"), this);
    paramBox->setLayout(form);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(letterBox);
    layout->addWidget(paramBox);
    layout->addWidget(RadioGroup1);
    layout->addWidget(RadioGroup2);
    layout->addWidget(RadioGroup3);
    auto* buttons = new QHBoxLayout;
    BtnFeldolg = new QPushButton(QStringLiteral("&Feldolgozás"), this);
    BtnFeldolg->setObjectName(QStringLiteral("BtnFeldolg"));
    BtnLista = new QPushButton(QStringLiteral("&Lista"), this);
    BtnLista->setObjectName(QStringLiteral("BtnLista"));
    BtnLista->setShortcut(Qt::Key_F6);
    // Starts disabled and is switched by the focus handler below, since the pick writes only into
    // the partner field.
    BtnLista->setEnabled(false);
    BtnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnFeldolg);
    buttons->addWidget(BtnLista);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnFeldolg, &QPushButton::clicked, this, [this] { Process(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // The name is looked up when the field is left, except on the way to the cancel or list
    // button: one drops the input and the other is about to replace it. The handler returns true
    // on every path, so an unknown code is reported in the label and not refused.
    partner->OnExit = [this](TCustomSuperIO*) {
        const QWidget* next = QApplication::focusWidget();
        if (next != BtnPardon && next != BtnLista)
            ShowPartnerName();
        return true;
    };
    partnerPick_ = LetterPartnerPick(this, *man_);
    // The pick returns the chosen record as raw bytes. The copy relies on LetterPartnerPick having
    // been given the same record size, sizeof(UGYFEL_Record). Setting the name here spares a
    // second read of the partner.
    partnerPick_->SetOnChosen([this](const QByteArray& record) {
        schema::UGYFEL_Record chosen;
        std::memcpy(&chosen, record.constData(), sizeof chosen);
        partner->SetText(FizFelszText(chosen.kod, 6));
        PartnerName->setText(FizFelszText(chosen.nev, 40));
    });
    connect(BtnLista, &QPushButton::clicked, this, [this] { partnerPick_->Open(partner); });
    // "&Lista" serves "Partner:": entering it enables the button, entering
    // another field disables it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The focus may sit on an inner widget of the field, hence the ancestor test. Buttons are
        // left out of the disabling branch because clicking the list button moves the focus onto
        // it first, and it would be disabled before its click arrived. A null widget or one in
        // another window changes nothing.
        if (now == partner || partner->isAncestorOf(now))
            BtnLista->setEnabled(true);
        else if (now && isAncestorOf(now) && !qobject_cast<QAbstractButton*>(now))
            BtnLista->setEnabled(false);
    });
    QStringList texts;
    // When the texts can't be read the label stays empty, and a list that is too short also yields
    // an empty string instead of an index error.
    if (PrfStd().ReadTextLines(QStringLiteral("fkv13"), texts, 19))
        totalLabel_ = texts.value(kTotalLabelLine).trimmed();
    ugyint->setFocus();
}

TFizFelsz::~TFizFelsz() = default;

void TFizFelsz::showEvent(QShowEvent* event)
{
    // The stored place is applied on the first show only, before the base class handles the event.
    // A dialog hidden and shown again stays where the user left it.
    if (!placed_) {
        placed_ = true;
        LoadPlacement();
    }
    QDialog::showEvent(event);
}

void TFizFelsz::hideEvent(QHideEvent* event)
{
    // Saving on hide covers every way the window goes away, cancelling included. The choices are
    // therefore remembered even when no letter was made.
    SavePlacement();
    QDialog::hideEvent(event);
}

void TFizFelsz::LoadPlacement()
{
    TFizFelszPlacement placement{};
    // The value is named after the object name, which is the same in both modes, so reminders and
    // balance letters share one stored place and one pair of choices.
    if (!PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement)) {
        CenterOnScreen(this);
        return;
    }
    move(placement.left, placement.top);
    // Each radio group has two items, so only 0 and 1 are accepted; any other stored byte leaves
    // the constructor's default in force.
    if (placement.handling < 2)
        RadioGroup1->SetItemIndex(placement.handling);
    if (placement.format < 2)
        RadioGroup2->SetItemIndex(placement.format);
}

void TFizFelsz::SavePlacement() const
{
    const TFizFelszPlacement placement{int32_t(y()), int32_t(x()), uint8_t(RadioGroup1->ItemIndex()),
                                       uint8_t(RadioGroup2->ItemIndex())};
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
}

void TFizFelsz::EditNote(TBiz& letter)
{
    Tnoteszlap page(window(), *man_, notes::kHandBack);
    // Leaving the notes page without accepting keeps the letter's present note; accepting an empty
    // page clears it.
    if (ShowModalScripted(&page) != QDialog::Accepted)
        return;
    QStringList lines;
    for (const notes::TNoteLine& line : page.Text())
        lines << line.text;
    letter.SetText(QStringLiteral("*Megjegyzés1"), lines.join(u' ').trimmed());
}

void TFizFelsz::ShowPartnerName()
{
    const QString code = partner->Text().trimmed();
    PartnerName->clear();
    if (code.isEmpty())
        return;
    schema::UGYFEL_Record found{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The code field is six bytes padded with spaces, so the key must be as well: "AB12" is
    // searched as "AB12" plus two spaces, and a longer entry is cut to six. Conversion to CP1250
    // comes first so that an accented letter counts as one byte.
    std::memcpy(key, ToCp1250(code).left(6).leftJustified(6, ' ').constData(), 6);
    TTopFile& partners = *man_->Ugyfel();
    // The engine takes the buffer length as input and may change it on return, so it is set before
    // the call.
    partners.DataLen = sizeof found;
    PartnerName->setText(partners.btrv(engine::op::kGetEqual, &found, 0, key)
                             ? FizFelszText(found.nev, 40)
                             : Tr(QStringLiteral("rsUnknownPartner=Ismeretlen ügyfél")));
}

bool TFizFelsz::Process()
{
    TReminderParams params;
    params.mode = mode_;
    params.partner = partner->Text().trimmed();
    params.threshold = Minimum->value();
    params.from = ToDate(tol->GetDate());
    params.to = ToDate(ig->GetDate());
    params.reminderNumber = uint8_t(felszolitas->value());
    // Item 0 is the saved handling. In PrintLetters this flag alone decides whether printing
    // changes any records.
    params.saved = RadioGroup1->ItemIndex() == 0;
    params.currencyOnly = DevizaChk->isChecked();
    params.byPosting = RadioGroup3->ItemIndex() == 1;
    try {
        // Both workers may throw while the wait cursor is on, so the handler below restores it for
        // them before showing the message. Restoring when no override is active does nothing,
        // which makes that right for a later error too.
        return RadioGroup2->ItemIndex() == 0 ? PrintLetters(params) : WriteMailMerge(params);
    } catch (const Exception& error) {
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(error.Message());
        return false;
    }
}

bool TFizFelsz::WriteMailMerge(const TReminderParams& params)
{
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    const TLetterAddress from{FizFelszText(own.cegnev, 80), FizFelszText(own.irszam, 8), FizFelszText(own.varos, 60), FizFelszText(own.utca, 60)};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = WriteReminderMailMerge(*man_, params, from, PrgIni().DataDir);
    QApplication::restoreOverrideCursor();
    if (!written)
        PrfStd().Alert(PrfStd().IOErrorText(kDiskWriteError) + QStringLiteral(": ") + PrgIni().DataDir
                       + QStringLiteral("letter01.ttb"));
    return written;
}

bool TFizFelsz::PrintLetters(const TReminderParams& params)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<TReminderInvoice> invoices = CollectReminderInvoices(*man_, params);
    // Works on the flat invoice list and has to come before the grouping, which builds the
    // documents from it.
    TakeEarlierInvoicesTexts(*man_, invoices);
    const std::vector<TReminderDocument> documents = GroupReminderDocuments(invoices);
    const TReminderLetterTexts texts{ugyint->text(), titul->text(), alairo->text(), params.reminderNumber,
                                     params.from, params.to, totalLabel_};
    // The form and the containers its handlers refer to are locals of this method. The handlers
    // may run only until Execute returns.
    TGSzamlaForm form(this);
    form.OnNote = [this](TBiz& letter) { EditNote(letter); };
    // Finds the document again from the letter the form reports as printed. The keys are the
    // images' addresses, which survive the move into the form, and the values point into the const
    // vector above, which is never resized.
    std::map<const TBiz*, const TReminderDocument*> documentOf;
    for (const TReminderDocument& document : documents) {
        std::unique_ptr<TBiz> image = ReminderLetterImage(*man_, document, mode_, texts);
        if (!image)
            continue; // an unknown partner gets no letter
        // The address and the caption are both taken before the move below, which leaves image
        // empty.
        documentOf[image.get()] = &document;
        const QString caption = image->Text(QStringLiteral("*Vevő neve"));
        form.BizAdd(std::move(image), caption);
    }
    QApplication::restoreOverrideCursor();
    // No image means that no invoice was due or no partner was known; the form is then not opened.
    if (documentOf.empty())
        return false;
    if (params.saved)
        form.OnDocumentPrinted = [&](TGSzamlaForm& printing, TBiz& letter) {
            const auto found = documentOf.find(&letter);
            if (found != documentOf.end())
                Remind(printing, letter, *found->second, params.reminderNumber);
        };
    form.Execute();
    return true;
}

void TFizFelsz::Remind(TGSzamlaForm& form, TBiz& letter, const TReminderDocument& document, uint8_t number)
{
    // A book number of 0 means that letters are not filed, and only the counters are updated.
    if (const int32_t book = Sysr().felsziktat; book != 0) {
        TLetterFiling filing;
        try {
            TRecordTransaction transaction(true);
            filing = FileLetterPage(*man_, form, letter, book, QStringLiteral("felsz"));
            // A failed commit counts as not filed, so the page file is removed below and can't
            // remain without its record.
            if (filing.filed && !transaction.Commit())
                filing.filed = false;
        } catch (const Exception&) {
            filing.filed = false;
        }
        if (!filing.filed) {
            if (!filing.file.isEmpty())
                QFile::remove(filing.file);
            PrfStd().Alert(LetterFilingFailedText(), filing.detail);
        }
    }
    // The counters move whether the letter was filed or not.
    try {
        // A second transaction of its own, so that a filing that failed above can't take the
        // counters with it.
        TRecordTransaction transaction(true);
        MarkReminded(*man_, document.invoices, number);
        if (!transaction.Commit())
            throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// The two factories differ only in the mode, which selects the mask and goes to the invoice
// collection. The parent is the owner's top-level window, or none without an owner.
QWidget* CreateFizFelsz(QWidget* owner) { return new TFizFelsz(owner ? owner->window() : nullptr, 'F'); }

QWidget* CreateFizFelszE(QWidget* owner) { return new TFizFelsz(owner ? owner->window() : nullptr, 'E'); }

} // namespace reminders
