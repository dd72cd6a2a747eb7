/*
 * Builds the dialog's inputs, carries a TVoucherConditions into them and reads one back out. The
 * constructor lays out the inputs, ties the master checks and pick lists to those that hold codes,
 * and ends with empty conditions; a caller then runs SetConditions, Execute and, when that
 * returned true, GetConditions. Checks and lists work on the record files of data_, which is held
 * by reference and must outlive the dialog. The focus steers both: leaving a code input starts its
 * check unless the focus went to BtnLista, and BtnLista is enabled according to the input the
 * focus is in.
 */
#include "app/managers/vouchermanager/TKeySzuro.h"

#include "app/picklists/articles/TCikkLista2.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/partners/AccountLists.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstring>

using vouchermanager::TVoucherConditions;

namespace {

// The offered ledger accounts and job numbers: the posting accounts' flag
// byte and the job numbers' active flag.
constexpr int kAccountOfferedOffset = 48;
// Both offsets count bytes from the start of the raw record, so they must follow any change of the
// record's layout.
constexpr int kJobActiveOffset = 53;

// An empty caption takes no width. The type letter is handed to the control, and u'y' also
// switches on the year and century of a date.
TSuperIO* Input(QWidget* parent, const char* name, const QString& caption, int length, QChar type = u'c',
                int captionWidth = 150)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QLatin1String(name));
    field->SetEditEnabled(true);
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaption(caption);
    field->SetCaptionWidth(caption.isEmpty() ? 0 : captionWidth);
    field->SetValueType(type);
    field->SetMaxLength(length);
    // A date has a fixed width; other inputs grow by 9 pixels a character up to 24 characters. A
    // length of 8 gives 84 pixels, and the 40 of the note is held at 228 while its full length can
    // still be typed.
    field->SetEditWidth(type == u'y' ? 90 : std::min(length, 24) * 9 + 12);
    if (type == u'y') {
        field->SetDateYearEnabled(true);
        field->SetDateCenturyEnabled(true);
    }
    // The height is fixed before size() is read below, so the minimum size already contains it.
    field->setFixedHeight(22);
    // Laid out in a grid, it keeps the size its caption and edit take.
    field->setMinimumSize(field->size());
    return field;
}

QCheckBox* ExactBox(QWidget* parent, const char* name)
{
    auto* box = new QCheckBox(QStringLiteral("Pontos keresés"), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The cut comes after the conversion, so the width counts bytes of the database code page, as the
// record fields do. Trimming first keeps stray blanks from using up the width or entering a
// search.
QByteArray DbText(const TSuperIO* field, int width)
{
    QByteArray text = TPrfStdFields::ToDbText(field->Text().trimmed());
    return text.left(width);
}

void ShowText(TSuperIO* field, const QByteArray& text)
{
    field->SetText(TPrfStdFields::FromDbText(text).trimmed());
}

// A date without a month or a day becomes the all-zero date, which stands for a condition not
// given; the century and year typed beside it are dropped too.
std::array<uint8_t, 4> DateOf(const TSuperIO* field)
{
    const PackedDate date = field->GetDate();
    if (date.Month == 0 || date.Day == 0)
        return {};
    return {date.Century, date.Year, date.Month, date.Day};
}

// The reverse of DateOf: the all-zero date empties the input instead of being shown as a date.
void ShowDate(TSuperIO* field, const std::array<uint8_t, 4>& date)
{
    if (date == std::array<uint8_t, 4>{}) {
        field->SetEmptyValue();
        return;
    }
    field->SetDate(PackedDate{date[0], date[1], date[2], date[3]});
}

// 0 means no bound, so it is shown as an empty input, which GetConditions reads back as 0.
void ShowNumber(TSuperIO* field, double value)
{
    if (value == 0)
        field->SetText(QString());
    else
        field->SetAsDouble(value);
}

// A pick list whose rows are offered by one flag byte of the record.
template <typename List>
picklists::TCodePick* FlaggedPick(QWidget* owner, TTopFile* file, int codeLength, int recordLength, int flagOffset)
{
    // The function runs when a list is to be opened and builds a new one under the given window.
    // It keeps the file pointer and the offset by value, so the file must stay alive as long as
    // the pick.
    return new picklists::TCodePick(owner, codeLength, recordLength, [file, flagOffset](QWidget* window) {
        auto* list = new List(window);
        TBlstd* grid = list->lista;
        // Only the data phase with a filled buffer is judged; other phases pass, because there is
        // no row to look at. A row is offered when its flag byte is not 0.
        grid->OnLsFilter = [grid, flagOffset](TLstd*, uint8_t phase) {
            return phase != TLstd::lsData || grid->Buffer == nullptr
                || static_cast<const uint8_t*>(grid->Buffer)[flagOffset] != 0;
        };
        grid->FilterOptions |= TLstd::foFilter;
        grid->AssignTopFile(file);
        return picklists::TPickList(grid);
    });
}

} // namespace

TKeySzuro::TKeySzuro(QWidget* owner, TDMFkw32& data) : QDialog(owner), data_(data)
{
    setObjectName(QStringLiteral("KeySzuro"));
    setWindowTitle(QStringLiteral("Szűrő feltételek bizonylat listához"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // The exact box and the second bound share column 1 of the row, so a call passes at most one
    // of them.
    const auto add = [&](TSuperIO* field, QCheckBox* exact = nullptr, TSuperIO* second = nullptr) {
        grid->addWidget(field, row, 0, Qt::AlignLeft);
        if (second)
            grid->addWidget(second, row, 1, Qt::AlignLeft);
        if (exact)
            grid->addWidget(exact, row, 1);
        ++row;
    };
    // Qt's default tab order follows the order of creation, so the inputs are created from top to
    // bottom, each before the box or the bound beside it.
    btip = Input(this, "btip", QStringLiteral("Bizonylat típus"), 2, u'b');
    add(btip);
    bszam = Input(this, "bszam", QStringLiteral("Bizonylat szám:"), vouchermanager::NumberWidth);
    add(bszam, PontosBszam = ExactBox(this, "PontosBszam"));
    partner = Input(this, "partner", QStringLiteral("Partner kód:"), vouchermanager::PartnerWidth);
    add(partner, PontosPartner = ExactBox(this, "PontosPartner"));
    ckod = Input(this, "ckod", QStringLiteral("Cikk kód:"), vouchermanager::ArticleWidth);
    add(ckod, PontosCkod = ExactBox(this, "PontosCkod"));
    Kontirkod = Input(this, "Kontirkod", QStringLiteral("Mozgáskód:"), 4, u'w');
    add(Kontirkod);
    Tartozik = Input(this, "Tartozik", QStringLiteral("Tartozik:"), vouchermanager::AccountWidth);
    add(Tartozik, PontosTartozik = ExactBox(this, "PontosTartozik"));
    Kovetel = Input(this, "Kovetel", QStringLiteral("Követel:"), vouchermanager::AccountWidth);
    add(Kovetel, PontosKovetel = ExactBox(this, "PontosKovetel"));
    Munkaszam = Input(this, "Munkaszam", QStringLiteral("Munkaszám:"), vouchermanager::JobNumberWidth);
    add(Munkaszam, PontosMunkaszam = ExactBox(this, "PontosMunkaszam"));
    HBszam = Input(this, "HBszam", QStringLiteral("Hiv. bizonylatszám:"), vouchermanager::NumberWidth);
    add(HBszam, PontosHBszam = ExactBox(this, "PontosHBszam"));
    TolErtek = Input(this, "TolErtek", QStringLiteral("Érték:"), 12, u'n');
    TolErtek->SetValueDec(2);
    IgErtek = Input(this, "IgErtek", QStringLiteral("-"), 12, u'n', 12);
    IgErtek->SetValueDec(2);
    add(TolErtek, nullptr, IgErtek);
    TolKDatum = Input(this, "TolKDatum", QStringLiteral("Könyvelés dátuma:"), 10, u'y');
    IgKDatum = Input(this, "IgKDatum", QStringLiteral("-"), 10, u'y', 12);
    add(TolKDatum, nullptr, IgKDatum);
    Megjegyzes = Input(this, "Megjegyzes", QStringLiteral("Könyvelési megjegyzés:"), vouchermanager::NoteWidth);
    add(Megjegyzes);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    BtnLista = new TBtnLista(this);
    BtnLista->setObjectName(QStringLiteral("BtnLista"));
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnLista);
    buttons->addStretch(1);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);

    const QString missingPartner = Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"));
    const QString missingCode = Tr(QStringLiteral("rsNotetel=A tétel hiányzik a törzsből"));
    // The inputs whose code must exist in a master, each with the file and the key width that
    // CodeExists needs. The voucher number and the reference number are free texts and are not
    // listed.
    const struct {
        TSuperIO* field;
        TTopFile* file;
        int width;
        QString message;
    } checks[] = {
        {partner, &data_.Ugyfel(), vouchermanager::PartnerWidth, missingPartner},
        {ckod, &data_.Ctorzs(), vouchermanager::ArticleWidth, missingCode},
        {Tartozik, &data_.Szamla(), vouchermanager::AccountWidth, missingCode},
        {Kovetel, &data_.Szamla(), vouchermanager::AccountWidth, missingCode},
        {Munkaszam, &data_.Muszam(), vouchermanager::JobNumberWidth, missingCode},
    };
    // The handler copies its row of the table, message included, because the table is gone once
    // the constructor returns.
    for (const auto& check : checks)
        check.field->OnExit = [this, check](TCustomSuperIO*) {
            // The focus has already moved when this is asked. Without the exception a half-typed
            // code would bring the message and be emptied before the pick list could open.
            if (QApplication::focusWidget() == BtnLista)
                return true;
            return CodeExists(check.field, *check.file, check.width, check.message);
        };

    TTopFile* articles = &data_.Ctorzs();
    auto* articlePick = new picklists::TCodePick(this, vouchermanager::ArticleWidth, sizeof(schema::CTORZS_Record),
                                                 [articles](QWidget* window) {
                                                     return picklists::TPickList((new TCikkLista2(window, articles))->lista);
                                                 });
    // One account pick serves both Tartozik and Kovetel, since they take codes of the same file.
    auto* accountPick = FlaggedPick<TFokszamok>(this, &data_.Szamla(), vouchermanager::AccountWidth,
                                                sizeof(schema::SZAMLA_Record), kAccountOfferedOffset);
    auto* jobPick = FlaggedPick<TMuszamLis>(this, &data_.Muszam(), vouchermanager::JobNumberWidth,
                                            sizeof(schema::MUSZAM_Record), kJobActiveOffset);
    picks_ = std::make_unique<picklists::TCodePickTable>(picklists::TCodePickTable{
        {partner, picklists::TCodePick::Partners(this, data_.TopMan)},
        {ckod, articlePick},
        {Tartozik, accountPick},
        {Kovetel, accountPick},
        {Munkaszam, jobPick},
    });
    connect(BtnLista, &QPushButton::clicked, this, [this] { picks_->OpenForLastField(); });
    // The signal comes for the whole application, so UpdateListButton has to sort out other
    // windows. With this as the context, Qt drops the connection when the dialog is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateListButton(); });
    BtnLista->setEnabled(false);
    connect(BtnRendben, &QPushButton::clicked, this, [this] {
        // Set before accept(), because Execute reports this flag and not the dialog's result code.
        confirmed_ = true;
        accept();
    });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    SetConditions(TVoucherConditions{});
}

// Defined here, where TCodePickTable is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
TKeySzuro::~TKeySzuro() = default;

void TKeySzuro::UpdateListButton()
{
    // The button's state is left alone while the focus is in another window, nowhere, or on the
    // button itself. Otherwise moving onto the button would disable it before it could be pressed.
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused->window() != this || focused == BtnLista)
        return;
    bool inPicked = false;
    // The focus may sit on a child of the input rather than on the input itself, so both are
    // accepted.
    for (const TSuperIO* field : {partner, ckod, Tartozik, Kovetel, Munkaszam})
        inPicked = inPicked || field == focused || field->isAncestorOf(focused);
    BtnLista->setEnabled(inPicked);
}

// An empty input passes, as it means no condition. Any other text is looked up as a whole key, so
// part of a code fails here even when the exact box is not ticked.
bool TKeySzuro::CodeExists(TSuperIO* field, TTopFile& file, int width, const QString& message)
{
    const QString typed = field->Text().trimmed();
    if (typed.isEmpty())
        return true;
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key is the code filled with blanks to its width: with width 6, AB becomes AB and four
    // blanks. The bytes behind the width stay 0.
    std::memset(key, ' ', size_t(width));
    const QByteArray code = TPrfStdFields::ToDbText(typed).left(width);
    // The code was cut to the width, so the copy cannot run past the blank-filled part.
    std::memcpy(key, code.constData(), size_t(code.size()));
    uint8_t record[4096];
    if (file.btrv(engine::op::kGetEqualKeyOnly, record, 0, key))
        return true;
    PrfStd().Alert(message, typed, true);
    // Once emptied, the input passes the check at its next exit, so the same message does not come
    // twice for one code.
    field->SetText(QString());
    return false;
}

// Writes every input and box, so nothing of earlier conditions stays behind. It is the counterpart
// of GetConditions, and a new condition has to be added to both.
void TKeySzuro::SetConditions(const TVoucherConditions& c)
{
    // Only 255 stands for any type. Type 0 is a real value and is shown as 0.
    if (c.VoucherType == TVoucherConditions::AnyType)
        btip->SetText(QString());
    else
        btip->SetAsByte(c.VoucherType);
    // The rows refer to the texts inside the conditions without copying them, which is enough for
    // the loop below.
    const struct {
        TSuperIO* field;
        QCheckBox* exact;
        const QByteArray& text;
        bool exactValue;
    } texts[] = {
        {bszam, PontosBszam, c.Number, c.NumberExact},       {partner, PontosPartner, c.Partner, c.PartnerExact},
        {ckod, PontosCkod, c.Article, c.ArticleExact},       {Tartozik, PontosTartozik, c.Debit, c.DebitExact},
        {Kovetel, PontosKovetel, c.Credit, c.CreditExact},   {Munkaszam, PontosMunkaszam, c.JobNumber, c.JobNumberExact},
        {HBszam, PontosHBszam, c.Reference, c.ReferenceExact},
    };
    for (const auto& text : texts) {
        ShowText(text.field, text.text);
        text.exact->setChecked(text.exactValue);
    }
    if (c.Movement == 0)
        Kontirkod->SetText(QString());
    else
        Kontirkod->SetAsWord(c.Movement);
    ShowNumber(TolErtek, c.ValueFrom);
    ShowNumber(IgErtek, c.ValueTo);
    ShowDate(TolKDatum, c.DateFrom);
    ShowDate(IgKDatum, c.DateTo);
    ShowText(Megjegyzes, c.Note);
}

// An input left empty gives the value that means not given, so an untouched dialog returns
// conditions equal to a default TVoucherConditions.
TVoucherConditions TKeySzuro::GetConditions() const
{
    TVoucherConditions c;
    // With an empty input the type keeps its default, AnyType; reading it as a number could be
    // mistaken for a type.
    if (!btip->Text().trimmed().isEmpty())
        c.VoucherType = btip->GetAsByte();
    c.Number = DbText(bszam, vouchermanager::NumberWidth);
    c.NumberExact = PontosBszam->isChecked();
    c.Partner = DbText(partner, vouchermanager::PartnerWidth);
    c.PartnerExact = PontosPartner->isChecked();
    c.Article = DbText(ckod, vouchermanager::ArticleWidth);
    c.ArticleExact = PontosCkod->isChecked();
    c.Movement = Kontirkod->Text().trimmed().isEmpty() ? 0 : uint16_t(Kontirkod->GetAsWord());
    c.Debit = DbText(Tartozik, vouchermanager::AccountWidth);
    c.DebitExact = PontosTartozik->isChecked();
    c.Credit = DbText(Kovetel, vouchermanager::AccountWidth);
    c.CreditExact = PontosKovetel->isChecked();
    c.JobNumber = DbText(Munkaszam, vouchermanager::JobNumberWidth);
    c.JobNumberExact = PontosMunkaszam->isChecked();
    c.Reference = DbText(HBszam, vouchermanager::NumberWidth);
    c.ReferenceExact = PontosHBszam->isChecked();
    c.ValueFrom = TolErtek->Text().trimmed().isEmpty() ? 0 : TolErtek->GetAsDouble();
    c.ValueTo = IgErtek->Text().trimmed().isEmpty() ? 0 : IgErtek->GetAsDouble();
    c.DateFrom = DateOf(TolKDatum);
    c.DateTo = DateOf(IgKDatum);
    c.Note = DbText(Megjegyzes, vouchermanager::NoteWidth);
    return c;
}

// The flag is reset first so that an earlier confirmation does not count. Closing the dialog in
// any other way than BtnRendben leaves it false.
bool TKeySzuro::Execute()
{
    confirmed_ = false;
    ShowModalScripted(this);
    return confirmed_;
}
