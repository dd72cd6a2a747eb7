/*
 * Maintains the unit records that have no article, with a list on top and one set of fields below.
 * Everything turns on mode_: the buttons change it and ModeOut then brings fields and buttons into
 * line with it. Each showing loads the records into data_ and Lista in the same order, so a list
 * index is also an index into data_, and code that adds to one must add to the other. remembered_
 * holds the line to return to when an edit ends. The second press of the new or modify button
 * saves what the first one opened.
 */
#include "app/masterdata/unitwindows/Tmenny.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TMasterDataForm.h"
#include "app/masterdata/unitwindows/ArticleUnits.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/MENNYI.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

namespace {

namespace op = engine::op;
using TKey = uint8_t[engine::kMaxKeyLength];

// As wide as the article field of a record; eight blanks there mark a record that belongs to no
// article.
const QByteArray kBlankArticle(8, ' ');

} // namespace

Tmenny::Tmenny(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("menny"));
    setWindowTitle(QStringLiteral("Mennyiségi egység"));
    // The window frees itself when closed, so whoever opens it must not delete it or use it
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    Header->SetTitle(windowTitle());
    layout->addWidget(Header);
    Lista = MakeMasterDataField(this, QStringLiteral("Lista"), QStringLiteral("Lista:"), 60, 260, 130);
    Lista->SetDropDownEnabled(true);
    layout->addWidget(Lista);
    auto* fields = new QGroupBox(this);
    fields->setObjectName(QStringLiteral("Mezok"));
    auto* fieldLayout = new QVBoxLayout(fields);
    kod1 = MakeMasterDataField(fields, QStringLiteral("kod1"), QStringLiteral("Mennyiségi egység:"), 2, 40, 130);
    nev = MakeMasterDataField(fields, QStringLiteral("nev"), QStringLiteral("Megnevezés:"), 20, 180, 130);
    kod2 = MakeMasterDataField(fields, QStringLiteral("kod2"), QStringLiteral("Átszámítás:"), 2, 40, 130);
    kod1re = MakeMasterDataField(fields, QStringLiteral("kod1re"), QStringLiteral("==>"), 2, 40, 40);
    Algoritmus = MakeMasterDataField(fields, QStringLiteral("Algoritmus"), QString(), 100, 300, 0);
    for (TSuperIO* field : {kod1, nev, kod2, kod1re, Algoritmus})
        fieldLayout->addWidget(field);
    kod1->NextControl = nev;
    layout->addWidget(fields);
    auto* buttons = new QHBoxLayout;
    BtnUj = new TBtnUj(this);
    BtnModos = new TBtnModos(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnUj, BtnModos, BtnRendben, BtnPardon})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(BtnUj, &QAbstractButton::clicked, this, &Tmenny::BtnUjClick);
    connect(BtnModos, &QAbstractButton::clicked, this, &Tmenny::BtnModosClick);
    connect(BtnRendben, &QAbstractButton::clicked, this, &Tmenny::BtnRendbenClick);
    connect(BtnPardon, &QAbstractButton::clicked, this, &Tmenny::BtnPardonClick);
    // Picking another line refills the fields, but only while browsing: during an edit that would
    // overwrite what the user has typed.
    connect(Lista, &TCustomSuperIO::OnSelected, this, [this] {
        if (mode_ == Browsing)
            ModeOut();
    });
    file_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("MENNYI.BDT"), 0, nullptr);
}

// Defined here and not in the header, because the unique_ptr needs the complete TTopFile to
// destroy it and the header only forward-declares that class.
Tmenny::~Tmenny() = default;

// Builds a list line in one of two forms. A unit "kg" with the name "kilogramm" gives
// "kg-kilogramm"; a conversion from "kg" to "dg" with the formula "x*100" gives "kg-dg(x*100)". A
// blank second code decides for the first form.
QString Tmenny::ItemText(const Tdata& data)
{
    if (data.kod2.trimmed().isEmpty())
        return FromCp1250(data.kod1) + QStringLiteral("-") + data.nev;
    return FromCp1250(data.kod1) + QStringLiteral("-") + FromCp1250(data.kod2) + QStringLiteral("(")
           + data.algoritmus + QStringLiteral(")");
}

int Tmenny::ItemIndex() const
{
    return Lista->GetItemIndex();
}

void Tmenny::SelectItem(int index)
{
    // An index outside data_ becomes -1, no selection, so callers may pass a remembered line
    // without checking it.
    Lista->SetItemIndex(index >= 0 && index < data_.size() ? index : -1);
}

// Loads the list anew at every showing, then selects the first line and lets ModeOut fill the
// fields from it.
void Tmenny::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!Sysr().mennyi) {
        PrfStd().Alert(Tr(QStringLiteral("rsMennyisegParam=A SYSTEM.INI/mennyi paramétere \"nem\"-re van állítva, a "
                                         "funkció ilyenkor nem használható!")));
        // Closing is put off to the event loop, so that the running show event can finish before
        // the window goes and deletes itself.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    data_.clear();
    QStringList lines;
    // The filter is wanted for this load only; the earlier one is kept and put back, since the
    // same file object later inserts and updates records.
    const QString previous = file_->Where();
    file_->SetWhere(QStringLiteral("(cikk='        ')"));
    schema::MENNYI_Record record{};
    TKey key = {};
    // Running off the end of the records is the normal way out of the loop, so error messages are
    // off until the load is done.
    file_->ErrorMsg = false;
    file_->DataLen = sizeof record;
    for (bool found = file_->btrv(filtered_op::kGetFirst, &record, 0, key); found && file_->Status == 0;
         found = file_->btrv(op::kGetNextExtended, &record, 0, key)) {
        // DataLen is both input and output of a Btrieve call, so the buffer size is set again
        // before the next read.
        file_->DataLen = sizeof record;
        // The codes are stored with their full two bytes, padding included; SaveModified copies
        // exactly two bytes of each back into a key.
        data_.append({QByteArray(record.kod1, 2), QByteArray(record.kod2, 2), ledger::GetText(record.nev, 20),
                      units::FormulaText(record)});
        lines << ItemText(data_.last());
    }
    file_->ErrorMsg = true;
    file_->SetWhere(previous);
    Lista->SetItems(lines);
    CentreForm(this);
    SelectItem(data_.isEmpty() ? -1 : 0);
    ModeOut();
    for (TSuperIO* hidden : {kod2, kod1re, Algoritmus})
        hidden->hide();
}

// Brings the window into line with mode_ and has to be called after each change of it. Field texts
// are refilled only in Browsing, so entering an edit leaves them as they are.
void Tmenny::ModeOut()
{
    if (mode_ == Browsing) {
        const int index = ItemIndex();
        // Without a selected line an empty Tdata is shown, which blanks the fields.
        const Tdata shown = index >= 0 ? data_[index] : Tdata{};
        kod1->SetText(FromCp1250(shown.kod1).trimmed());
        nev->SetText(shown.nev);
        kod2->SetText(FromCp1250(shown.kod2).trimmed());
        Algoritmus->SetText(shown.algoritmus);
        // The first unit is repeated behind the arrow only if there is a second one to convert to.
        kod1re->SetText(shown.kod2.trimmed().isEmpty() ? QString() : FromCp1250(shown.kod1).trimmed());
    }
    const bool browsing = mode_ == Browsing;
    for (TSuperIO* field : {kod1, nev, kod2, kod1re, Algoritmus})
        field->setEnabled(!browsing);
    Lista->setEnabled(browsing);
    // The new button stays usable in NewRecord and the modify button in Modification, because
    // there a second press saves.
    BtnUj->setEnabled(mode_ != Modification);
    BtnModos->setEnabled(browsing ? ItemIndex() >= 0 : mode_ == Modification);
    BtnRendben->setEnabled(!browsing);
    BtnPardon->setEnabled(true);
    // The two codes are part of the key by which SaveModified finds the record, so they are locked
    // while it is edited.
    if (mode_ == Modification) {
        kod1->setEnabled(false);
        kod2->setEnabled(false);
    }
}

// In Browsing starts a blank record, in NewRecord saves it, in Modification does nothing.
void Tmenny::BtnUjClick()
{
    if (mode_ == NewRecord) {
        SaveNew();
        return;
    }
    if (mode_ != Browsing)
        return;
    // Has to come before SelectItem(-1), which would otherwise leave nothing to go back to on
    // cancel.
    remembered_ = ItemIndex();
    for (TSuperIO* field : {kod1, nev, kod2, Algoritmus})
        field->SetText(QString());
    SelectItem(-1);
    // The mode is changed before ModeOut runs, so that it opens the fields for typing instead of
    // refilling them.
    mode_ = NewRecord;
    ModeOut();
    kod1->Activate();
}

// Stores the typed unit and opens the next blank one. With an empty code it returns at once and
// the window stays in NewRecord.
void Tmenny::SaveNew()
{
    if (kod1->Text().trimmed().isEmpty())
        return;
    schema::MENNYI_Record record{};
    // Text fields of the record are padded with blanks, not zeros; the blank second code and
    // article set below make this a general record.
    std::memset(&record, ' ', sizeof record);
    ledger::PutText(record.kod1, 2, kod1->Text().trimmed());
    std::memset(record.kod2, ' ', 2);
    ledger::PutText(record.nev, 20, nev->Text().trimmed());
    units::SetFormulaText(record, QString());
    std::memcpy(record.cikk, kBlankArticle.constData(), 8);
    std::memset(record.res133, 0, sizeof record.res133);
    TKey key = {};
    if (QuietOp(*file_, op::kInsert, &record, sizeof record, 0, key)) {
        // The record goes to the end of data_ and its line to the end of Lista, which keeps the
        // two indexes equal without a reload.
        data_.append({QByteArray(record.kod1, 2), QByteArray(record.kod2, 2), ledger::GetText(record.nev, 20), {}});
        QStringList lines = Lista->Items();
        lines << ItemText(data_.last());
        Lista->SetItems(lines);
    } else if (file_->Status == engine::status::kDuplicateKey) {
        PrfStd().Alert(QStringLiteral("rsMennyi=A mértékegység már létezik"), FromCp1250(QByteArray(record.nev, 20)),
                       true);
    } else {
        ledger::ReportFailure(*file_);
    }
    // The next unit may be typed at once.
    mode_ = Browsing;
    // BtnUjClick saves when it finds NewRecord, so mode_ must be back at Browsing first; otherwise
    // this call would enter SaveNew again.
    BtnUjClick();
}

void Tmenny::BtnModosClick()
{
    if (mode_ == Browsing) {
        if (ItemIndex() < 0)
            return;
        // SaveModified works on this index, not on the list's current line.
        remembered_ = ItemIndex();
        mode_ = Modification;
        ModeOut();
        nev->Activate();
        return;
    }
    if (mode_ == Modification)
        SaveModified();
}

// Reads the record afresh by its key, puts the field texts into it and writes it back. data_
// changes only after a successful update, and the window returns to Browsing in every case.
void Tmenny::SaveModified()
{
    schema::MENNYI_Record record{};
    TKey key = {};
    const int index = remembered_;
    if (index >= 0 && index < data_.size()) {
        const Tdata& shown = data_[index];
        // Key 0 is twelve bytes here: first code at 0, second code at 2, article at 4. For "kg"
        // that is the two letters followed by ten blanks.
        std::memcpy(key, shown.kod1.constData(), 2);
        std::memcpy(key + 2, shown.kod2.constData(), 2);
        std::memcpy(key + 4, kBlankArticle.constData(), 8);
        if (QuietOp(*file_, op::kGetEqual, &record, sizeof record, 0, key)) {
            // Only the name changes; the formula is the record's own.
            units::SetFormulaText(record, Algoritmus->Text());
            ledger::PutText(record.nev, 20, nev->Text().trimmed());
            if (QuietOp(*file_, op::kUpdate, &record, sizeof record, 0, key)) {
                data_[index].nev = ledger::GetText(record.nev, 20);
                // The texts are taken back from the record, so data_ holds them as stored, for
                // instance with the name cut to its field.
                data_[index].algoritmus = units::FormulaText(record);
            } else {
                ledger::ReportFailure(*file_);
            }
        }
    }
    mode_ = Browsing;
    // The line is selected again before ModeOut, which fills the fields from whatever line is
    // current.
    SelectItem(index);
    ModeOut();
}

// Saves and ends the edit, whereas the new button saves and goes on to the next record.
void Tmenny::BtnRendbenClick()
{
    if (mode_ == NewRecord) {
        // Saving opens another blank record, which BtnPardonClick leaves at once; with updates off
        // this detour does not flicker. If the code is empty nothing is saved and the same call
        // simply drops the entry.
        setUpdatesEnabled(false);
        BtnUjClick();
        BtnPardonClick();
        setUpdatesEnabled(true);
        return;
    }
    if (mode_ == Modification)
        SaveModified();
}

// Cancels an edit, or closes the window when there is none. Going back to Browsing makes ModeOut
// refill the fields from data_, which discards the typed text.
void Tmenny::BtnPardonClick()
{
    if (mode_ == Browsing) {
        close();
        return;
    }
    mode_ = Browsing;
    SelectItem(remembered_);
    ModeOut();
}

// close() on a visible dialog arrives here as well. In Browsing it must go on to
// QDialog::reject(), since BtnPardonClick would call close() again.
void Tmenny::reject()
{
    // Esc leaves an edit first; the close box and Esc in browsing close.
    if (mode_ != Browsing)
        BtnPardonClick();
    else
        QDialog::reject();
}

// Takes the top-level window of the owner as parent, so the dialog belongs to the whole window and
// not to a widget inside it.
QWidget* CreateMennyForm(QWidget* owner)
{
    return new Tmenny(owner ? owner->window() : nullptr);
}

// Has to run before the function code can open the window.
void RegisterUnitWindowFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV01"), CreateMennyForm);
}
