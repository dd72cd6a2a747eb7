// The field exits of the voucher header window: what each field checks and
// completes when the user leaves it. The fields are plain edits; the window
// watches their focus, runs the exit of the field left and takes the focus
// back while the focus-out is delivered when the exit refuses (the widget
// the focus was going to never sees it), as the data-entry controls do.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"
#include "app/voucherentry/VoucherPlugins.h"

#include "app/records/users/UserRestrictions.h"
#include "app/vouchers/DueDate.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/controls/FieldStepping.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/DisplayLocale.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QValidator>

#include <algorithm>
#include <cstring>

using namespace vouchers;

namespace {

// Byte 0 is the century, then come year, month and day. A zero month marks a missing date, so it
// shows as an empty field and the other bytes are not looked at.
QString Date4Shown(const uint8_t (&date)[4])
{
    if (date[2] == 0)
        return {};
    return TPrfStdDates::DatumToStr(*reinterpret_cast<const PackedDate*>(date));
}

// A typed date into a 4-byte date; an empty text is no date. False with
// the message shown for a text that is no date.
bool ReadDate4(QLineEdit* edit, uint8_t (&date)[4])
{
    // The text is parsed into a local value first, so a text that fails to parse leaves the
    // caller's date as it was. An empty text succeeds and zeroes all four bytes, which Date4Shown
    // turns back into an empty field.
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        std::memset(date, 0, 4);
        return true;
    }
    try {
        PackedDate value;
        TPrfStdDates::StrToDatum(text, value);
        std::memcpy(date, &value, 4);
        return true;
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
}

// The fields with a pick list (F6).
bool HasList(const QString& field)
{
    // These are the object names given in BindFieldExits and kept in LastField. A name changed in
    // only one of the two places leaves that field without its list button.
    static const QStringList fields = {QStringLiteral("htip"),       QStringLiteral("hszam"),
                                       QStringLiteral("btip"),       QStringLiteral("bszam"),
                                       QStringLiteral("ugyf"),       QStringLiteral("kulso_rakt"),
                                       QStringLiteral("devizaIO"),   QStringLiteral("mszamkod"),
                                       QStringLiteral("kereskedo")};
    return fields.contains(field);
}

// The caller picks what stands between city and street. Postcode 1234, city Abc, separator ", "
// and street Def 1 give "1234 Abc, Def 1".
QString AddressText(const schema::UGYFEL_Record& partner, const QString& afterCity)
{
    return QStringLiteral("%1 %2%3%4").arg(partner.irsz).arg(FieldText(partner.varos), afterCity,
                                             FieldText(partner.utca));
}

// Refuses every edit of the date that changes its year: the digits it
// starts with and the separator after them, as they were when the field
// was entered.
class TLockedYear : public QValidator {
public:
    using QValidator::QValidator;
    // "2024.05.10" keeps "2024.", so month and day stay editable. A text with no leading digits,
    // or with digits only such as "20240510", keeps nothing.
    void Keep(const QString& date)
    {
        qsizetype digits = 0;
        while (digits < date.size() && date[digits].isDigit())
            ++digits;
        year_ = digits > 0 && digits < date.size() ? date.left(digits + 1) : QString();
    }
    State validate(QString& input, int&) const override
    {
        // With an empty year_ each text passes, because every string starts with the empty one.
        // Otherwise Invalid makes the line edit drop the keystroke. The separator is part of the
        // prefix, so no further digit can be slipped in after the year.
        return input.startsWith(year_) ? Acceptable : Invalid;
    }

private:
    QString year_;
};

} // namespace

// The three-byte form has no century: year, month, day. Here the month is byte 1, and zero again
// means no date.
QString Date3Shown(const uint8_t* date)
{
    if (date[1] == 0)
        return {};
    return DisplayedFieldText('b', TPrfStdDates::Datum3ToStr(Date3{date[0], date[1], date[2]}));
}

void TBizfejForm::EvszamJavDisable()
{
    // One validator is created on first use, with the edit as its parent, and is used again on
    // later calls. Keep must run each time, because the prefix belongs to the date now in the
    // field.
    if (!voucherYearLock_)
        voucherYearLock_ = new TLockedYear(bdatEvHoNap);
    static_cast<TLockedYear*>(voucherYearLock_)->Keep(bdatEvHoNap->text());
    bdatEvHoNap->setValidator(voucherYearLock_);
}

void TBizfejForm::BindFieldExits()
{
    // The order matters: entryFields_ is filled in it, and StepFieldByKey gets that list to move
    // between fields. A widget left out here gets no event filter, so neither its entry nor its
    // exit is noticed.
    const std::pair<QWidget*, const char*> fields[] = {
        {btip, "btip"},         {bszam, "bszam"},           {bdatEvHoNap, "bdatEvHoNap"},
        {ugyf, "ugyf"},         {devizaIO, "devizaIO"},     {fizmo, "fizmo"},
        {fdatEvHoNap, "fdatEvHoNap"}, {kulso_rakt, "kulso_rakt"}, {htip, "htip"},
        {hszam, "hszam"},       {hdatEvHoNap, "hdatEvHoNap"}, {edatEvHoNap, "edatEvHoNap"},
        {tdatEvHoNap, "tdatEvHoNap"}, {kdatEvHoNap, "kdatEvHoNap"}, {mszamkod, "mszamkod"},
        {LBszam, "LBszam"},     {SzamlaTip, "SzamlaTip"},   {kereskedo, "kereskedo"}};
    for (const auto& [widget, name] : fields) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->installEventFilter(this);
        entryFields_.push_back(widget);
    }
    // A double click on the status bar shows the user who changed the voucher.
    statusBar()->installEventFilter(this);
    for (QLabel* panel : StatusPanels)
        panel->installEventFilter(this);
    // The focus test keeps out index changes made by code while the user is elsewhere. Only a
    // choice made in the box itself while EditMode is 1 reshapes the window; btipExit then stores
    // the type.
    connect(btip, &QComboBox::currentIndexChanged, this, [this](int index) {
        // "btipChange": the window follows the type while it is being chosen.
        if (EditMode == 1 && index >= 0 && btip->hasFocus())
            FormSet(uint8_t(index));
    });
}

bool TBizfejForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the double click here, so the status bar and its panels do not handle it
    // as well.
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == statusBar() || std::find(StatusPanels.begin(), StatusPanels.end(), watched) != StatusPanels.end())) {
        StatusBarClick();
        return true;
    }
    auto* field = qobject_cast<QWidget*>(watched);
    // Widgets that belong to another window get the default handling, so the field logic below
    // sees only this window's own.
    if (field == nullptr || field->window() != this)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && StepFieldByKey(field, *static_cast<QKeyEvent*>(event), entryFields_))
        return true;
    if (event->type() == QEvent::FocusIn) {
        FieldEntered(field);
    } else if (event->type() == QEvent::FocusOut) {
        // Switching to another window or opening a popup, such as a combo box's drop-down, is not
        // leaving the field. The exit runs only when the focus has gone to a different widget of
        // this same window.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* next = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && next != nullptr
            && next->window() == this && next != field) {
            // Taking the focus back makes the field enter again, so FieldEntered also repeats its
            // bookkeeping after a refusal.
            if (!RunFieldExit(field))
                field->setFocus();
        }
    } else if (field == ugyf && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Pressing the left button in the partner field shows the bank account in the address
        // line, and releasing it brings the address back. The event still goes on to the edit, so
        // clicking works as usual.
        ShowPartnerBankAccount(event->type() == QEvent::MouseButtonPress);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TBizfejForm::FieldEntered(QWidget* field)
{
    LastField = field->objectName();
    SIOLastName() = LastField;
    // The list button is off in EditMode 3 and on for every field in EditMode 0. In the other
    // modes it depends on whether the field entered has a list.
    BtnLista->setEnabled(EditMode != 3 && (HasList(LastField) || EditMode == 0));
    // bszamXExit compares against this first character to see whether the user has started a
    // different series.
    if (field == bszam)
        firstBszamChar_ = bszam->text().left(1);
    // The date may have been rewritten since the lock was set, for example by bdatEvHoNapExit, so
    // the year to protect is taken afresh at each entry. Without the lock in place nothing is
    // done.
    if (field == bdatEvHoNap && bdatEvHoNap->validator() == voucherYearLock_)
        static_cast<TLockedYear*>(voucherYearLock_)->Keep(bdatEvHoNap->text());
}

// True lets the focus go on, false makes eventFilter bring it back. Checks run only in EditMode 1
// and 2.
bool TBizfejForm::RunFieldExit(QWidget* field)
{
    // A field being disabled (the items opening) is not left by the user.
    if ((EditMode != 1 && EditMode != 2) || !field->isEnabled())
        return true;
    // During the focus-out this is already the widget being entered, which is how the exits for
    // some buttons can be skipped.
    QWidget* next = QApplication::focusWidget();
    // Pardon and the list leave a half-typed field unchecked.
    if (next == BtnPardon || next == BtnLista)
        return true;
    if (field == ugyf)
        return ugyfXExit();
    // The type is also left unchecked on the way to BtnUj or BtnModos; otherwise btipExit could
    // assign a number just as the user starts something else.
    if (field == btip)
        return next == BtnUj || next == BtnModos || btipExit();
    // Fields handled by a plain member function are looked up here. One that is missing from the
    // table, such as SzamlaTip, is left without any check.
    const std::pair<QWidget*, bool (TBizfejForm::*)()> exits[] = {
        {bszam, &TBizfejForm::bszamXExit},         {bdatEvHoNap, &TBizfejForm::bdatEvHoNapExit},
        {edatEvHoNap, &TBizfejForm::edatEvHoNapExit}, {tdatEvHoNap, &TBizfejForm::tdatEvHoNapExit},
        {kdatEvHoNap, &TBizfejForm::kdatEvHoNapExit}, {fdatEvHoNap, &TBizfejForm::fdatEvHoNapExit},
        {hdatEvHoNap, &TBizfejForm::hdatEvHoNapExit}, {htip, &TBizfejForm::htipXExit},
        {hszam, &TBizfejForm::hszamXExit},         {kulso_rakt, &TBizfejForm::kulso_raktXExit},
        {devizaIO, &TBizfejForm::devizaXExit},     {mszamkod, &TBizfejForm::MunkaszamTeszt},
        {fizmo, &TBizfejForm::fizmoExit},          {kereskedo, &TBizfejForm::kereskedoExit},
        {LBszam, &TBizfejForm::LBszamExit}};
    for (const auto& [widget, exit] : exits)
        if (widget == field)
            return (this->*exit)();
    return true;
}

// The key is the code blank-padded or cut to six bytes, so "12" is looked up as "12" and four
// blanks. The result tells whether the record was found, and partner should be used only then.
bool TBizfejForm::ReadPartnerCode(const QByteArray& code, schema::UGYFEL_Record& partner)
{
    uint8_t key[255] = {};
    std::memcpy(key, code.leftJustified(6, ' ', true).constData(), 6);
    return data_->Ugyfel().btrv(engine::op::kGetEqual, &partner, 0, key);
}

void TBizfejForm::ShowPartnerName(const schema::UGYFEL_Record& partner)
{
    ugyfNev->setText(FieldText(partner.nev));
    ugyfCim->setText(AddressText(partner, QStringLiteral(", ")));
}

namespace {

// The amount a credit note or cash voucher of the type settles on the invoice.
double SettledOn(TDMFkw32& data, const schema::BIZFEJ_Record& invoice, uint8_t type)
{
    // The last argument follows the type of the settling voucher, not of the invoice: 3 and 7 pass
    // 1, while others such as 4 and 8 pass 2.
    return GetVoucherOpenAmount(&data.Bizfej(), &data.Biztet(), &data.Bizdev(), false, QByteArray(8, ' '), invoice,
                                type == 3 || type == 7 ? 1 : 2);
}

} // namespace

bool TBizfejForm::bszamXExit()
{
    // The typed number goes into the header first, in both edit modes, because
    // AssignNextVoucherNumber works from the header. An existing voucher is never renumbered here.
    SetFieldText(Header.bszam, bszam->text());
    if (EditMode != 1)
        return true;
    const QString first = bszam->text().left(1);
    // An emptied field counts as kept, so clearing the number asks for a new one.
    const bool firstKept = first == firstBszamChar_ || first.trimmed().isEmpty();
    const bool seriesType = Header.btip == 1 || (Header.btip >= 7 && Header.btip <= 12);
    // For type 7 with only bizfill on, entering at "A12" and leaving with "A99" assigns the next
    // number, but leaving with "B5" keeps what was typed. With bizazonmod on, or for type 14, a
    // number is assigned whatever was typed.
    if (Sysr().bizazonmod || Header.btip == 14 || (seriesType && Sysr().bizfill && firstKept)) {
        try {
            AssignNextVoucherNumber(NumberingSettings(), &data_->Bizfej(), Header);
        } catch (const EBorvikaException& error) {
            PrfStd().Alert(error.Message());
            return false;
        }
        bszam->setText(FieldText(Header.bszam));
    }
    // With a bankbiztip starting with B, a type 3 or 4 voucher carries the number of the invoice
    // it settles. Type 3 therefore looks for a type 1 voucher and type 4 for type 2.
    if (Sysr().bankbiztip.startsWith('B') && (Header.btip == 3 || Header.btip == 4)) {
        uint8_t key[255] = {};
        key[0] = uint8_t(Header.btip - 2);
        std::memcpy(key + 1, Header.bszam, 8);
        schema::BIZFEJ_Record invoice{};
        TTopFile& second = *man_->Bizfej();
        // The index goes on with a date after type and number, and that date is not known here.
        // The search takes the first key not below the given one, so type and number must be
        // compared afterwards: the hit may be a different voucher.
        if (second.btrv(engine::op::kGetGreaterOrEqual, &invoice, 0, key) && invoice.btip == Header.btip - 2
            && std::memcmp(invoice.bszam, Header.bszam, 8) == 0) {
            std::memcpy(Header.ugyf, invoice.ugyf, 6);
            ugyf->setText(FieldText(Header.ugyf));
            schema::UGYFEL_Record partner{};
            if (ReadPartnerCode(FieldBytes(Header.ugyf), partner))
                ShowPartnerName(partner);
            Header.ertek = SettledOn(*data_, invoice, Header.btip);
            ShowValue();
        }
    }
    return true;
}

bool TBizfejForm::bdatEvHoNapExit()
{
    const QString text = bdatEvHoNap->text().trimmed();
    // An empty text keeps this all-zero date, which is stored and shown as no date.
    Date3 date{};
    if (!text.isEmpty()) {
        try {
            TPrfStdDates::StrToDatum3(text, 8, date);
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
            return false;
        }
        // The business-year shift needs the form with a century, so the date is widened, moved and
        // cut back to three bytes. The field is then rewritten from the header, so the user sees
        // the date really stored.
        PackedDate full = TPrfStdDates::ToPacked(date);
        TPrfStdBusinessYear::MoveIntoBusinessYear(full);
        date = Date3{full.Year, full.Month, full.Day};
    }
    std::memcpy(Header.bdatum, &date, 3);
    bdatEvHoNap->setText(Date3Shown(Header.bdatum));
    datumtolt();
    return true;
}

// Carries the voucher date over to the dates that follow it. Only a new voucher does this, so
// modifying one does not overwrite its stored dates.
void TBizfejForm::datumtolt()
{
    if (EditMode != 1)
        return;
    // A date follows when its setting is on, the user has not typed his own and the voucher date
    // has a month. The century byte is derived from the year; the other three are copied.
    const auto follow = [this](bool on, bool typed, uint8_t (&date)[4], QLineEdit* edit) {
        if (!on || typed || Header.bdatum[1] == 0)
            return;
        date[0] = CenturyOf(Header.bdatum[0]);
        std::memcpy(date + 1, Header.bdatum, 3);
        edit->setText(Date4Shown(date));
    };
    // DateTyped is indexed 0 for edatum, 1 for tdatum and 2 for kdatum, the same as in the three
    // exits below. Both places must agree, or typing one date would stop another from following.
    follow(Sysr().teljesites, DateTyped[1], Header.tdatum, tdatEvHoNap);
    follow(Sysr().konyveles, DateTyped[2], Header.kdatum, kdatEvHoNap);
    follow(Sysr().beerkezes, DateTyped[0], Header.edatum, edatEvHoNap);
    // This comes after the follow calls, so with beerkdat on today's date is what remains in
    // edatum.
    if (Sysr().beerkdat) {
        std::memcpy(Header.edatum, &TPrfStdDates::Today, 4);
        Header.edatum[0] = CenturyOf(Header.edatum[1]);
        edatEvHoNap->setText(Date4Shown(Header.edatum));
    }
}

namespace {

// A date that follows the voucher date until the user types another one.
bool TypedDateExit(QLineEdit* edit, uint8_t (&date)[4], bool& typed)
{
    uint8_t value[4];
    if (!ReadDate4(edit, value))
        return false;
    // Just passing through the field reads back the same bytes and leaves the flag alone, so the
    // date goes on following. A different date, or clearing a filled one, sets it. The comparison
    // must come before the copy, and nothing here resets the flag.
    if (std::memcmp(value, date, 4) != 0)
        typed = true;
    std::memcpy(date, value, 4);
    return true;
}

} // namespace

bool TBizfejForm::edatEvHoNapExit() { return TypedDateExit(edatEvHoNap, Header.edatum, DateTyped[0]); }
bool TBizfejForm::tdatEvHoNapExit() { return TypedDateExit(tdatEvHoNap, Header.tdatum, DateTyped[1]); }
bool TBizfejForm::kdatEvHoNapExit() { return TypedDateExit(kdatEvHoNap, Header.kdatum, DateTyped[2]); }
// This date and the next do not follow the voucher date, so they have no typed flag.
bool TBizfejForm::fdatEvHoNapExit() { return ReadDate4(fdatEvHoNap, Header.fdatum); }
bool TBizfejForm::hdatEvHoNapExit() { return ReadDate4(hdatEvHoNap, Header.hdatum); }

bool TBizfejForm::htipXExit()
{
    // The combo box gives -1 when nothing is chosen; the header then keeps its previous type.
    const int type = htip->currentIndex();
    if (type < 0 || type > 14)
        return true;
    Header.htip = uint8_t(type);
    return true;
}

bool TBizfejForm::hszamXExit()
{
    SetFieldText(Header.hszam, hszam->text());
    if (SzamlaTip->currentIndex() == 2)
        return true;
    // Types 3 and 4 look up the referenced voucher whenever bankbiz is on. Types 7 and 8 also need
    // SzamlaTip at entry 1; in all other cases the number is only stored.
    const bool bank = (Header.btip == 3 || Header.btip == 4) && Sysr().bankbiz;
    const bool cash = (Header.btip == 7 || Header.btip == 8) && Sysr().bankbiz && SzamlaTip->currentIndex() == 1;
    if (!bank && !cash)
        return true;
    // Key layout: one byte type, eight bytes number, three bytes date without its century. A date
    // already given moves the starting point along, which chooses among vouchers of the same type
    // and number.
    uint8_t key[255] = {};
    key[0] = Header.htip;
    std::memcpy(key + 1, Header.hszam, 8);
    if (Header.hdatum[2] != 0)
        std::memcpy(key + 9, Header.hdatum + 1, 3);
    schema::BIZFEJ_Record found{};
    if (data_->Bizfej().btrv(engine::op::kGetGreaterOrEqual, &found, 0, key) && found.btip == Header.htip
        && std::memcmp(found.bszam, Header.hszam, 8) == 0) {
        // The found date must be in the header before hivugyfel runs, since that method builds its
        // exact key from Header.hdatum.
        Header.hdatum[0] = CenturyOf(found.bdatum[0]);
        std::memcpy(Header.hdatum + 1, found.bdatum, 3);
        hdatEvHoNap->setText(Date4Shown(Header.hdatum));
        hivugyfel(true);
        Header.ertek = SettledOn(*data_, found, Header.btip);
        ShowValue();
    }
    return true;
}

// Fetches the referenced voucher into RefHeader by type, number and date, all of which must match,
// and takes over its partner and telep. When it is not found, the header's partner stays as it
// was.
bool TBizfejForm::hivugyfel(bool showMessage)
{
    uint8_t key[255] = {};
    key[0] = Header.htip;
    std::memcpy(key + 1, Header.hszam, 8);
    std::memcpy(key + 9, Header.hdatum + 1, 3);
    if (!data_->Bizfej().btrv(engine::op::kGetEqual, &RefHeader, 0, key)) {
        if (showMessage)
            PrfStd().Alert(Tr(QStringLiteral("rsUndefhiv=Ismeretlen bizonylat a hivatkozásban")));
        return false;
    }
    std::memcpy(Header.ugyf, RefHeader.ugyf, 6);
    Header.telep = RefHeader.telep;
    ugyf->setText(FieldText(Header.ugyf));
    if (ReadPartnerCode(FieldBytes(Header.ugyf), Partner))
        ShowPartnerName(Partner);
    return true;
}

bool TBizfejForm::ugyfXExit()
{
    const QString code = ugyf->text().trimmed();
    if (code.isEmpty())
        return true;
    SetFieldText(Header.ugyf, code);
    schema::UGYFEL_Record partner{};
    if (!ReadPartnerCode(FieldBytes(Header.ugyf), partner)) {
        // The new card may be saved under another code or not at all, so the entered code is read
        // again before it is accepted. This path returns early, without payment mode or currency
        // being filled in.
        if (Sysr().partnerk && PrfStd().Confirm(QStringLiteral("rsUj=Új"), Tr(QStringLiteral("rsPartner=Partner")))
            && OpenPartnerCard(FieldBytes(Header.ugyf), false) && ReadPartnerCode(FieldBytes(Header.ugyf), partner)) {
            Partner = partner;
            ShowPartnerName(partner);
            return true;
        }
        return Refuse(QStringLiteral("rsNopartner=A partner hiányzik a törzsből"), nullptr, code);
    }
    Partner = partner;
    // An invalid partner brings a message but does not hold the user in the field; name, payment
    // mode and currency are then not filled in.
    if (partner.ervenyes == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")), code);
        return true;
    }
    const bool invoiceType = Header.btip >= 1 && Header.btip <= 4;
    // Types 1 to 4 need a partner with the trading bit, while the collector bit is turned down for
    // every type. As above, this only warns.
    if ((invoiceType && !(partner.kapcs & kPartnerTrading)) || (partner.kapcs & kPartnerCollector)) {
        PrfStd().Alert(Tr(QStringLiteral("rsPartnertip=Nem megfelelő partnertípus")), code);
        return true;
    }
    if ((partner.kapcs & kPartnerWarehouse) && !IsWarehouseAllowed(FieldBytes(partner.kod)))
        return Refuse(QStringLiteral("rsNorakt=A raktár hiányzik, vagy nem külső raktár"), nullptr, code);
    ShowPartnerName(partner);
    // Once PaymentWindowAsked is set, the payment mode and days are no longer replaced by the
    // partner's. Otherwise the mode is the partner's own when fiztoltmod is on, or else 4 for
    // types 1 and 2, 3 for types 7 and 8, and 0 for the rest.
    if (!PaymentWindowAsked) {
        int mode = 0;
        if (Sysr().fiztoltmod)
            mode = partner.fizmod;
        else if (Header.btip == 1 || Header.btip == 2)
            mode = 4;
        else if (Header.btip == 7 || Header.btip == 8)
            mode = 3;
        Header.fizmo = uint8_t(mode);
        fizmo->setCurrentIndex(mode <= 10 ? mode : 0);
        PaymentDays = partner.fizhat;
    }
    devizaIO->setText(FieldText(partner.deviza));
    return true;
}

bool TBizfejForm::kulso_raktXExit()
{
    const QString code = kulso_rakt->text().trimmed();
    SetFieldText(Header.kulso_rakt, code);
    // Cleared before the checks, so a code that fails one does not keep the name of the earlier
    // warehouse.
    raktNev->clear();
    const QString norakt = QStringLiteral("rsNorakt=A raktár hiányzik, vagy nem külső raktár");
    // An empty code is accepted even when raktar is on; the user just gets the message.
    if (code.isEmpty()) {
        if (Sysr().raktar)
            PrfStd().Alert(Tr(norakt));
        return true;
    }
    schema::UGYFEL_Record warehouse{};
    if (!ReadPartnerCode(FieldBytes(Header.kulso_rakt), warehouse))
        return Refuse(norakt, nullptr, code);
    if (warehouse.ervenyes == 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsErvenytelen=Érvénytelen")), code);
        return true;
    }
    // All the bits asked for must be present. Warehouse with trading passes, and so does warehouse
    // with plant, but warehouse alone does not.
    const auto has = [&warehouse](uint8_t bits) { return (warehouse.kapcs & bits) == bits; };
    if (!has(kPartnerTrading | kPartnerWarehouse) && !has(kPartnerWarehouse | kPartnerPlant))
        return Refuse(QStringLiteral("rsKraktar=Nem külső raktár"), nullptr, code);
    if (!IsWarehouseAllowed(FieldBytes(warehouse.kod)))
        return Refuse(norakt, nullptr, code);
    raktNev->setText(FieldText(warehouse.nev));
    return true;
}

bool TBizfejForm::devizaXExit()
{
    const QString code = devizaIO->text().trimmed();
    if (code.isEmpty()) {
        devVetel->clear();
        devEladas->clear();
    } else {
        // The upper-case code goes into the partner record held in memory; nothing is written to
        // the partner file here.
        SetFieldText(Partner.deviza, code.toUpper());
    }
    return true;
}

bool TBizfejForm::MunkaszamTeszt()
{
    const QString code = mszamkod->text().trimmed();
    mszamNev->clear();
    if (code.isEmpty())
        return true;
    if (plugins_ && plugins_->HasJobCheck()) {
        // The job-number plug-in decides; a code beginning with a blank passes.
        const QString typed = mszamkod->text();
        // The plug-in gets the code as typed, in code page 1250 and exactly twelve bytes long. The
        // untrimmed text is needed, or a leading blank could not be seen.
        const QByteArray job = ToCp1250(typed).leftJustified(12, ' ', true);
        if (typed.startsWith(u' ') || plugins_->JobAccepted(job, job, data_->Ctorzs()))
            return true;
        return Refuse(QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből"), nullptr,
                      code.leftJustified(12, u' '));
    }
    // Without the plug-in check the name doubles as the test: no name means an unknown job number,
    // and the field is emptied before the refusal.
    const QString name = man_->MuszamName(code);
    if (name.isEmpty()) {
        mszamkod->clear();
        return Refuse(QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből"), nullptr,
                      code.leftJustified(12, u' '));
    }
    mszamNev->setText(name);
    return true;
}

bool TBizfejForm::btipExit()
{
    const int type = btip->currentIndex();
    if (type < 0 || type > 14)
        return false;
    // The type must be in the header before a number is asked for, because AssignNextVoucherNumber
    // receives only the header and the settings. If numbering fails, the focus stays on the type.
    Header.btip = uint8_t(type);
    FormSet(Header.btip);
    const bool seriesType = type == 1 || (type >= 7 && type <= 12);
    if (Sysr().bizazonmod || type == 14 || (seriesType && Sysr().bizfill)) {
        try {
            AssignNextVoucherNumber(NumberingSettings(), &data_->Bizfej(), Header);
        } catch (const EBorvikaException& error) {
            PrfStd().Alert(error.Message());
            return false;
        }
        bszam->setText(FieldText(Header.bszam));
    }
    return true;
}

bool TBizfejForm::fizmoExit()
{
    // No selection gives -1, which would become 255 in the unsigned byte, so it is raised to 0.
    Header.fizmo = uint8_t(std::max(0, fizmo->currentIndex()));
    ComputeDueDate(Header, Partner, workCalendar_);
    fdatEvHoNap->setText(Date4Shown(Header.fdatum));
    return true;
}

// The names beside the warehouse and dealer codes follow the header shown,
// so that no name of the previous voucher stays under an empty code.
void TBizfejForm::ShowCodeNames()
{
    // Both lookups share this record, so the warehouse name is put on the window before the dealer
    // is read over it.
    schema::UGYFEL_Record partner{};
    const bool warehouse = !FieldText(Header.kulso_rakt).isEmpty() && ReadPartnerCode(FieldBytes(Header.kulso_rakt), partner);
    raktNev->setText(warehouse ? FieldText(partner.nev) : QString());
    const bool dealer = !FieldText(Header.kereskedo).isEmpty() && ReadPartnerCode(FieldBytes(Header.kereskedo), partner);
    kereskedoNev->setText(dealer ? FieldText(partner.nev) + u' ' + AddressText(partner, QStringLiteral(" ")) : QString());
}

bool TBizfejForm::kereskedoExit()
{
    const QString code = kereskedo->text().trimmed();
    kereskedoNev->clear();
    if (code.isEmpty())
        return true;
    schema::UGYFEL_Record trader{};
    // An unknown dealer code is simply erased, without a message, and the user may move on.
    if (!ReadPartnerCode(ToCp1250(code), trader)) {
        kereskedo->clear();
        return true;
    }
    kereskedoNev->setText(FieldText(trader.nev) + u' ' + AddressText(trader, QStringLiteral(" ")));
    return true;
}

bool TBizfejForm::LBszamExit()
{
    const QString text = LBszam->text().trimmed();
    // The identifier is built in the same fixed-width form as the stored field, so it serves both
    // as search key and in the byte comparison. The header is not touched until the duplicate
    // check has passed.
    char identifier[sizeof Header.LBszam];
    SetFieldText(identifier, text);
    if (!text.isEmpty()) {
        uint8_t key[255] = {};
        std::memcpy(key, identifier, sizeof identifier);
        schema::BIZFEJ_Record found{};
        TTopFile& second = *man_->Bizfej();
        // Index 10 is read from the first voucher with this identifier onwards. Equal identifiers
        // lie next to each other, so the first different one ends the search.
        for (bool more = second.btrv(engine::op::kGetEqual, &found, 10, key); more;
             more = second.btrv(engine::op::kGetNext, &found, 10, key)) {
            if (std::memcmp(found.LBszam, identifier, sizeof identifier) != 0)
                break;
            // The voucher itself, typed again in modify, is no duplicate.
            const bool itself = EditMode == 2 && std::memcmp(&found, &SavedHeader, kVoucherKeyLength) == 0;
            // The same identifier on a voucher of another type is allowed.
            if (found.btip == Header.btip && !itself) {
                PrfStd().Alert(Tr(QStringLiteral("rsBizIdegenAzonExist=Az idegenazonosító már szerepel az "
                                                 "adatbázisban.")),
                               FieldText(found.bszam));
                // The header still holds the earlier identifier, so it is put back in place of the
                // duplicate and the user can go on.
                LBszam->setText(FieldText(Header.LBszam));
                return true;
            }
        }
    }
    std::memcpy(Header.LBszam, identifier, sizeof identifier);
    return true;
}

void TBizfejForm::ShowPartnerBankAccount(bool pressed)
{
    schema::UGYFEL_Record partner{};
    if (!ReadPartnerCode(ToCp1250(ugyf->text().trimmed()), partner))
        return;
    if (!pressed) {
        ugyfCim->setText(FieldText(partner.varos) + QStringLiteral(", ") + FieldText(partner.utca));
        return;
    }
    // The bank is itself a partner record, found through the partner's bank code. Its number and a
    // hyphen go in front of the partner's own: 111 and 222 show as "111-222". With no such bank,
    // only the partner's part appears.
    schema::UGYFEL_Record bank{};
    QString account;
    if (ReadPartnerCode(FieldBytes(partner.bank), bank))
        account = FieldText(bank.bankszla) + FromCp1250(QByteArray(1, bank.bszlau)).trimmed() + u'-';
    ugyfCim->setText(account + FieldText(partner.bankszla) + FromCp1250(QByteArray(1, partner.bszlau)).trimmed());
}

// Works on a local copy, so the cash prefix replaces entry 1 for this window's numbering without
// changing the current settings. btipExit and bszamXExit both number through it and so use the
// same prefix.
TVoucherSettings TBizfejForm::NumberingSettings() const
{
    TVoucherSettings settings = TVoucherSettings::Current();
    if (!cashPrefix_.isEmpty())
        settings.bizazon[1] = cashPrefix_;
    return settings;
}

bool TBizfejForm::IsWarehouseAllowed(const QByteArray& code)
{
    // The list names the warehouses the user may not use, so an empty list allows them all. The
    // code is padded to six bytes, like the keys in ReadPartnerCode, to match the entries.
    return !LoadUserWarehouseRestrictions().contains(code.leftJustified(6, ' ', true));
}
