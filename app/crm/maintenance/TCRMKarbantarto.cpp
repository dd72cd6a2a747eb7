/*
 * Runs the maintenance window as a state machine with two browsing states, one for types and one
 * for fields, and further states for adding, changing and deleting. EnterState loads what a state
 * shows and ends in UpdateEnabling, which gathers the situation from the widgets and applies what
 * Enabling decides. Rendben writes the inputs and goes back to browsing; Pardon goes back without
 * writing. The drop-downs show names while records hold ids, so tipusok_ and csoportok_ are kept
 * to translate between them, and chosenIcon_ holds the icon id until it is saved.
 */
#include "app/crm/maintenance/TCRMKarbantarto.h"

#include "app/crm/TCRMMenedzser.h"
#include "app/crm/icons/TIcoForm.h"
#include "app/crm/maintenance/TfrmCRMKarbantarto.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/WindowOps.h"
#include "base/ll/TllIcon.h"
#include "base/ll/TllIconView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace crm {

namespace {

// The page constants are tab positions in PC, so the order of the tabs has to match them.
constexpr int kTipusPage = 0;
constexpr int kMezoPage = 1;
// The container kind of the CRM icons, as the container window counts it.
constexpr int kCrmContainerKind = 4;
// The drop-down line count is a byte.
constexpr int kMaxDropDownLines = 255;
constexpr int kIdRole = Qt::UserRole;

bool IsTipusEditing(uint8_t state) { return state == ksTipusUj || state == ksTipusModosit; }
bool IsMezoEditing(uint8_t state) { return state == ksMezoUj || state == ksMezoModosit; }

// Enabled lists show the window colour, greyed ones the button face.
void SetListEnabled(QWidget* list, bool enabled)
{
    list->setEnabled(enabled);
    QPalette palette = list->palette();
    // The colour comes from the style's standard palette, because the list's own Base is
    // overwritten here and could not give the window colour back later.
    palette.setColor(QPalette::Base, list->style()->standardPalette().color(enabled ? QPalette::Base : QPalette::Button));
    list->setPalette(palette);
}

// An entry without an object gives -1, which the callers take as none; an object that is no number
// gives 0.
int IdOf(const QVariant& object) { return object.isValid() ? object.toInt() : -1; }

} // namespace

// Works from the situation alone and touches no widget. The two deleting states count neither as
// browsing nor as editing, so everything is disabled while a deletion runs.
TKarbantartoEnabling Enabling(const TKarbantartoSituation& s)
{
    TKarbantartoEnabling e;
    const bool tipusEditing = IsTipusEditing(s.State);
    const bool mezoEditing = IsMezoEditing(s.State);
    e.TipusUj = s.State == ksTipusok;
    e.TipusModosit = e.TipusTorol = s.State == ksTipusok && s.TipusSelected;
    e.MezoUj = s.State == ksMezok;
    e.MezoModosit = e.MezoTorol = s.State == ksMezok && s.MezoSelected;
    e.IkonKivalaszt = tipusEditing && s.IconViewSelected;
    e.IkonTorol = tipusEditing && s.IconChosen;
    // A name is required: the type's while a type is edited, the field's while a field is.
    e.Rendben = (tipusEditing && !s.TipusNevEmpty) || (mezoEditing && !s.MezoNevEmpty);
    e.TipusLista = s.State == ksTipusok;
    e.MezoFa = s.State == ksMezok;
    e.IkonNezet = tipusEditing;
    // A type's value kind is fixed once it exists.
    e.TipusFajta = s.State == ksTipusUj;
    e.TipusNev = e.TipusVegrehajt = tipusEditing;
    // The length belongs to text types; the minimum, maximum and decimals to number types. For
    // other value kinds these inputs are greyed but keep their values.
    e.TipusHossz = tipusEditing && s.TipusFajta == tfSzoveg;
    e.TipusSzam = tipusEditing && s.TipusFajta == tfSzam;
    // A field's type can be chosen just while the field is new; Rendben accordingly keeps the
    // stored type when a field is changed.
    e.MezoTipus = s.State == ksMezoUj;
    e.MezoNev = e.MezoDuplikalhato = mezoEditing;
    // Groups are one level deep: a group belongs to no group, and only a group has a header.
    e.MezoTulaj = mezoEditing && !s.MezoTipusIsGroup;
    e.MezoFejlec = mezoEditing && s.MezoTipusIsGroup;
    // The other page opens while browsing and with a type selected, the same condition PageChanged
    // tests. An edit has to be finished or cancelled first.
    e.OtherPage = (s.State == ksTipusok || s.State == ksMezok) && s.TipusSelected;
    return e;
}

// Text that is not a whole number in the int range counts as 0: " 12 " gives 12, while an empty
// input, "12.5" or "3000000000" gives 0.
int IntegerOfInput(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

TCRMKarbantarto::TCRMKarbantarto(TfrmCRMKarbantarto& window, TCRMMenedzser& manager)
    : window_(window), manager_(manager)
{
}

int TCRMKarbantarto::SelectedTipus() const
{
    const QListWidgetItem* item = window_.lbTipusok->currentItem();
    return item ? IdOf(item->data(kIdRole)) : -1;
}

int TCRMKarbantarto::SelectedMezo() const
{
    const QTreeWidgetItem* node = window_.tvMezok->currentItem();
    return node ? IdOf(node->data(0, kIdRole)) : -1;
}

// Asking for the current state does nothing. Steps that must reload in any case, such as those
// after a write, call EnterState directly.
void TCRMKarbantarto::SetState(uint8_t state)
{
    if (state != state_)
        EnterState(state, SelectedTipus(), SelectedMezo());
}

// The ids to keep are passed in because loading clears the lists and with them the selection. The
// states for changing and deleting load nothing, so the inputs of the selected record stay as the
// starting point.
void TCRMKarbantarto::EnterState(uint8_t state, int keepTipus, int keepMezo)
{
    state_ = state;
    switch (state) {
    case ksTipusok:
        LoadTipusok(keepTipus);
        break;
    case ksTipusUj:
        ClearTipusInputs();
        break;
    case ksMezok:
        LoadMezok(keepMezo);
        // Has to come before ShowMezo, which turns the type and owner ids into names through the
        // lists filled here.
        FillMezoDropDowns();
        ShowMezo();
        break;
    case ksMezoUj:
        ClearMezoInputs();
        break;
    default:
        break;
    }
    // Comes last, since the enabling depends on the new state, the selection and the input texts.
    UpdateEnabling();
}

void TCRMKarbantarto::LoadTipusok(int keepId)
{
    TStringObjects tipusok;
    manager_.ListTipusok(tipusok);
    QListWidget* list = window_.lbTipusok;
    {
        // Clearing and refilling would signal selection changes from a half-filled list. The
        // blocker ends with this block, and ShowTipus is called once afterwards in place of those
        // signals.
        const QSignalBlocker blocker(list);
        list->clear();
        for (const TStringObject& tipus : tipusok) {
            auto* item = new QListWidgetItem(tipus.Text, list);
            item->setData(kIdRole, IdOf(tipus.Object));
        }
        // The first row stands in when the kept id is no longer there, as after a deletion; an
        // empty list gets no current item.
        QListWidgetItem* kept = list->count() > 0 ? list->item(0) : nullptr;
        for (int row = 0; row < list->count(); ++row)
            if (IdOf(list->item(row)->data(kIdRole)) == keepId)
                kept = list->item(row);
        list->setCurrentItem(kept);
    }
    ShowTipus();
}

void TCRMKarbantarto::ShowTipus()
{
    const int id = SelectedTipus();
    if (id < 0)
        return ClearTipusInputs();
    TCRMTipusStr tipus;
    // The first argument chooses the direction: true reads the record into tipus, false, as in
    // Rendben, writes it.
    manager_.AccessTipus(true, id, tipus);
    // A stored value outside the known range is brought to the nearest end, so the drop-down shows
    // one of its kinds.
    const int fajta = std::clamp(tipus.fajta, int(tfCsoport), int(tfDatum));
    window_.cbTipusFajta->setCurrentIndex(fajta);
    window_.ioTipusNev->SetText(tipus.nev);
    window_.ioTipusHossz->SetText(QString::number(tipus.hossz));
    window_.ioTipusMin->SetText(QString::number(tipus.min));
    window_.ioTipusMax->SetText(QString::number(tipus.max));
    window_.ioTipusDec->SetText(QString::number(tipus.decimalis));
    window_.ioTipusVegrehajt->SetText(tipus.vegrehajt);
    // An icon gone from the container is shown as none, and written as none at the next save.
    const int index = IconViewIndex(tipus.ikon);
    window_.edtTipusIkonok->SetItemIndex(index);
    ShowChosenIcon(index >= 0 ? tipus.ikon : -1);
}

// Used for a new type and when none is selected. Text is the preset kind, and the numbers start as
// 0.
void TCRMKarbantarto::ClearTipusInputs()
{
    window_.cbTipusFajta->setCurrentIndex(tfSzoveg);
    window_.ioTipusNev->SetText(QString());
    for (TSuperIO* io : {window_.ioTipusHossz, window_.ioTipusMin, window_.ioTipusMax, window_.ioTipusDec})
        io->SetText(QStringLiteral("0"));
    window_.ioTipusVegrehajt->SetText(QString());
    ShowChosenIcon(-1);
}

// Builds the tree in two passes of ListMezok: owner 0 gives the top nodes, then the id of each top
// node gives its members.
void TCRMKarbantarto::LoadMezok(int keepId)
{
    const TWaitCursor wait;
    QTreeWidget* tree = window_.tvMezok;
    const QSignalBlocker blocker(tree);
    tree->clear();
    QTreeWidgetItem* kept = nullptr;
    // Fills one node and notes it when its id is the one to keep. The id is returned so that the
    // caller can list the members under it.
    const auto addNode = [&](QTreeWidgetItem* node, const TStringObject& mezo) {
        const int id = IdOf(mezo.Object);
        node->setText(0, mezo.Text);
        node->setData(0, kIdRole, id);
        // The index may be -1 for a missing icon, so it is checked against the image list before
        // use; the node then simply has no icon.
        const int image = manager_.IconIndex(manager_.MezoIconId(id));
        if (image >= 0 && image < manager_.Images().size())
            node->setIcon(0, QIcon(manager_.Images().at(image)));
        if (id == keepId)
            kept = node;
        return id;
    };
    TStringObjects top;
    manager_.ListMezok(top, true, true, 0);
    for (const TStringObject& mezo : top) {
        auto* root = new QTreeWidgetItem(tree);
        const int id = addNode(root, mezo);
        TStringObjects members;
        manager_.ListMezok(members, true, true, id);
        for (const TStringObject& member : members)
            addNode(new QTreeWidgetItem(root), member);
    }
    tree->expandAll();
    // Without the kept field the first top node is taken; an empty tree gets none. The inputs are
    // not shown from here, because EnterState has to fill the drop-downs first.
    if (!kept && tree->topLevelItemCount() > 0)
        kept = tree->topLevelItem(0);
    tree->setCurrentItem(kept);
}

void TCRMKarbantarto::FillMezoDropDowns()
{
    manager_.ListTipusok(tipusok_);
    csoportok_.clear();
    manager_.ListMezok(csoportok_, true, false, 0);
    // Names compare by the rules of the user's language, so accented letters sort in their place.
    // Equal names keep the order they were listed in, and IdOfName finds the first of them.
    std::stable_sort(csoportok_.begin(), csoportok_.end(), [](const TStringObject& a, const TStringObject& b) {
        return QString::localeAwareCompare(a.Text, b.Text) < 0;
    });
    const auto fill = [](TSuperIO* io, const TStringObjects& list) {
        QStringList names;
        for (const TStringObject& entry : list)
            names << entry.Text;
        io->SetItems(names);
        // With 300 names the drop-down opens 255 lines and the rest are scrolled to.
        io->SetDropDownCount(std::min(int(names.size()), kMaxDropDownLines));
    };
    fill(window_.ioMezoTipus, tipusok_);
    fill(window_.ioMezoTulaj, csoportok_);
}

void TCRMKarbantarto::ShowMezo()
{
    const int id = SelectedMezo();
    if (id < 0)
        return ClearMezoInputs();
    TCRMMezoStr mezo;
    manager_.AccessMezo(true, id, mezo);
    window_.gbMezo->setTitle(Tr(QStringLiteral("rsMezoParameterek= Mező paraméterek [ Azonosító: %d ] "))
                                 .replace(QStringLiteral("%d"), QString::number(id)));
    window_.ioMezoTipus->SetText(NameOfId(tipusok_, mezo.tipus));
    // Owner 0 means the field belongs to no group, so it is shown as an empty input without a
    // lookup.
    window_.ioMezoTulaj->SetText(mezo.owner == 0 ? QString() : NameOfId(csoportok_, mezo.owner));
    window_.ioMezoNev->SetText(mezo.nev);
    window_.ioMezoFejlec->SetText(mezo.fejlec);
    window_.cbDuplikalhato->setChecked(mezo.duplikalhato == 1);
}

void TCRMKarbantarto::ClearMezoInputs()
{
    window_.gbMezo->setTitle(QStringLiteral("Mező paraméterek"));
    for (TSuperIO* io : {window_.ioMezoTipus, window_.ioMezoTulaj, window_.ioMezoNev, window_.ioMezoFejlec})
        io->SetText(QString());
    window_.cbDuplikalhato->setChecked(false);
}

// Finds the place of an icon id in the view. The id travels with an image as its UserValue, while
// positions shift when icons are added or removed: with ids 3, 7 and 9 in the view, id 7 is at
// index 1. -1 means no icon or one no longer in the view.
int TCRMKarbantarto::IconViewIndex(int iconId) const
{
    if (iconId < 0)
        return -1;
    const TllIcon& icons = window_.edtTipusIkonok->IconList();
    for (int i = 0; i < icons.GetCount(); ++i)
        if (icons.GetImage(i).UserValue() == iconId)
            return i;
    return -1;
}

// Keeps the id as well as showing the picture, and it is this id that Rendben writes. An id
// missing from the view would be kept with a blank picture, so ShowTipus and RefreshIconView look
// it up first and pass -1 instead.
void TCRMKarbantarto::ShowChosenIcon(int iconId)
{
    chosenIcon_ = iconId;
    const int index = IconViewIndex(iconId);
    if (index < 0)
        window_.imgTipusIkon->clear();
    else
        window_.imgTipusIkon->setPixmap(window_.edtTipusIkonok->IconList().GetImage(index).GetIcon().pixmap(32, 32));
}

// The match is exact, including case, apart from blanks around the typed text. Of several entries
// with the same name the first wins; no match gives -1.
int TCRMKarbantarto::IdOfName(const TStringObjects& list, const QString& text)
{
    const QString name = text.trimmed();
    for (const TStringObject& entry : list)
        if (entry.Text == name)
            return IdOf(entry.Object);
    return -1;
}

// An id that is not in the list gives an empty name.
QString TCRMKarbantarto::NameOfId(const TStringObjects& list, int id)
{
    for (const TStringObject& entry : list)
        if (IdOf(entry.Object) == id)
            return entry.Text;
    return QString();
}

// Called after whatever can change the answer: a new state, another selection, a chosen icon or a
// failed write.
void TCRMKarbantarto::UpdateEnabling()
{
    TfrmCRMKarbantarto& w = window_;
    TKarbantartoSituation s;
    s.State = state_;
    s.TipusSelected = SelectedTipus() >= 0;
    s.MezoSelected = SelectedMezo() >= 0;
    s.IconViewSelected = w.edtTipusIkonok->ItemIndex() >= 0;
    s.IconChosen = chosenIcon_ >= 0;
    s.TipusNevEmpty = w.ioTipusNev->Text().trimmed().isEmpty();
    s.MezoNevEmpty = w.ioMezoNev->Text().trimmed().isEmpty();
    s.TipusFajta = w.cbTipusFajta->currentIndex();
    // The type's name is looked up just while a field is edited, because tipusok_ is filled on
    // entering the field page.
    if (IsMezoEditing(state_))
        s.MezoTipusIsGroup = manager_.IsGroupTipus(IdOfName(tipusok_, w.ioMezoTipus->Text()));
    const TKarbantartoEnabling e = Enabling(s);

    w.btnTipusUj->setEnabled(e.TipusUj);
    w.btnTipusModosit->setEnabled(e.TipusModosit);
    w.btnTipusTorol->setEnabled(e.TipusTorol);
    w.btnMezoUj->setEnabled(e.MezoUj);
    w.btnMezoModosit->setEnabled(e.MezoModosit);
    w.btnMezoTorol->setEnabled(e.MezoTorol);
    w.alTipusIkonKivalaszt->setEnabled(e.IkonKivalaszt);
    w.mnuIkonHozzarendeles->setEnabled(e.IkonKivalaszt);
    w.alTipusIkonTorol->setEnabled(e.IkonTorol);
    w.mnuIkonHozzarendelesTorles->setEnabled(e.IkonTorol);
    w.btnRendben->setEnabled(e.Rendben);
    SetListEnabled(w.lbTipusok, e.TipusLista);
    SetListEnabled(w.tvMezok, e.MezoFa);
    SetListEnabled(w.edtTipusIkonok, e.IkonNezet);
    w.cbTipusFajta->setEnabled(e.TipusFajta);
    w.ioTipusNev->setEnabled(e.TipusNev);
    w.ioTipusVegrehajt->setEnabled(e.TipusVegrehajt);
    w.ioTipusHossz->setEnabled(e.TipusHossz);
    for (TSuperIO* io : {w.ioTipusMin, w.ioTipusMax, w.ioTipusDec})
        io->setEnabled(e.TipusSzam);
    w.ioMezoTipus->setEnabled(e.MezoTipus);
    w.ioMezoNev->setEnabled(e.MezoNev);
    w.cbDuplikalhato->setEnabled(e.MezoDuplikalhato);
    w.ioMezoTulaj->setEnabled(e.MezoTulaj);
    w.ioMezoFejlec->setEnabled(e.MezoFejlec);
    // The tab in front is left alone, since Qt switches to another page when the current one is
    // disabled.
    const int shown = w.PC->currentIndex();
    w.PC->setTabEnabled(shown == kTipusPage ? kMezoPage : kTipusPage, e.OtherPage);
}

void TCRMKarbantarto::TipusUj()
{
    SetState(ksTipusUj);
    // The focus is set after the state change, because a disabled input cannot take it. The kind
    // comes first here; for an existing type it is fixed, so TipusModosit starts at the name.
    window_.cbTipusFajta->setFocus();
}

void TCRMKarbantarto::TipusModosit()
{
    SetState(ksTipusModosit);
    window_.ioTipusNev->setFocus();
}

void TCRMKarbantarto::TipusTorol()
{
    // The deleting state disables the buttons and lists while the manager works.
    SetState(ksTipusTorol);
    QString refusal;
    try {
        manager_.DeleteTipus(SelectedTipus());
    } catch (const EBorvikaException& error) {
        // The reason is kept and shown after the list is back in its browsing state, so the
        // message does not appear over a disabled window.
        refusal = error.Message();
    }
    // The old item is still current here, so its id is passed on: a refused deletion selects the
    // same type again, a successful one falls back to the first row.
    EnterState(ksTipusok, SelectedTipus(), SelectedMezo());
    if (!refusal.isEmpty())
        Refused(refusal);
    // An empty list has nothing to select, so the focus goes to the button that adds a type.
    if (SelectedTipus() < 0)
        window_.btnTipusUj->setFocus();
    else
        window_.lbTipusok->setFocus();
}

void TCRMKarbantarto::MezoUj()
{
    SetState(ksMezoUj);
    window_.ioMezoTipus->setFocus();
}

void TCRMKarbantarto::MezoModosit()
{
    SetState(ksMezoModosit);
    // An existing field keeps its type, so editing starts at the name.
    window_.ioMezoNev->setFocus();
}

// Follows the same order as TipusTorol: disable, delete, reload, then show a refusal if there was
// one. After a successful deletion the first top node is selected.
void TCRMKarbantarto::MezoTorol()
{
    SetState(ksMezoTorol);
    QString refusal;
    try {
        manager_.DeleteMezo(SelectedMezo());
    } catch (const EBorvikaException& error) {
        refusal = error.Message();
    }
    EnterState(ksMezok, SelectedTipus(), SelectedMezo());
    if (!refusal.isEmpty())
        Refused(refusal);
    if (SelectedMezo() < 0)
        window_.btnMezoUj->setFocus();
    else
        window_.tvMezok->setFocus();
}

// Both branches read the inputs into a record, write it and go back to browsing with the written
// record selected. In a state that is not an editing one nothing happens.
void TCRMKarbantarto::Rendben()
{
    TfrmCRMKarbantarto& w = window_;
    if (IsTipusEditing(state_)) {
        TCRMTipusStr tipus;
        // With no kind selected the index is -1, which is written as 0.
        tipus.fajta = std::max(0, w.cbTipusFajta->currentIndex());
        tipus.hossz = IntegerOfInput(w.ioTipusHossz->Text());
        tipus.min = IntegerOfInput(w.ioTipusMin->Text());
        tipus.max = IntegerOfInput(w.ioTipusMax->Text());
        tipus.decimalis = IntegerOfInput(w.ioTipusDec->Text());
        tipus.ikon = chosenIcon_;
        tipus.nev = w.ioTipusNev->Text().trimmed();
        tipus.vegrehajt = w.ioTipusVegrehajt->Text().trimmed();
        int id = SelectedTipus();
        // A failed write keeps the inputs for another try; the manager has said why.
        if (state_ == ksTipusUj)
            id = manager_.AddTipus(tipus);
        else if (!manager_.AccessTipus(false, id, tipus))
            id = 0;
        // An id of 0 or less marks a failed write. state_ has not changed, so the inputs and their
        // enabling remain those of the edit.
        if (id <= 0)
            return UpdateEnabling();
        // The reload shows the record as stored and selects it by the id just given or kept.
        EnterState(ksTipusok, id, SelectedMezo());
        w.lbTipusok->setFocus();
    } else if (IsMezoEditing(state_)) {
        TCRMMezoStr mezo;
        // The drop-downs show names, which two records may share: a field
        // keeps the type it was made with and the owner whose name is still shown.
        TCRMMezoStr stored;
        if (state_ == ksMezoModosit)
            manager_.AccessMezo(true, SelectedMezo(), stored);
        // A new field takes the type whose name was typed or chosen; a name that matches none
        // gives -1.
        mezo.tipus = state_ == ksMezoModosit ? stored.tipus : IdOfName(tipusok_, w.ioMezoTipus->Text());
        const bool group = manager_.IsGroupTipus(mezo.tipus);
        // Suppose two groups with ids 3 and 8 share a name and the field belongs to 8. While that
        // name is still shown, 8 is kept, whereas a lookup by name could give 3. A name that
        // matches no group gives -1, which becomes 0, no owner.
        const QString owner = w.ioMezoTulaj->Text().trimmed();
        // What a group does not have is not written even when typed before its type was chosen.
        if (group)
            mezo.owner = 0;
        else if (state_ == ksMezoModosit && stored.owner > 0 && owner == NameOfId(csoportok_, stored.owner))
            mezo.owner = stored.owner;
        else
            mezo.owner = std::max(0, IdOfName(csoportok_, owner));
        mezo.duplikalhato = w.cbDuplikalhato->isChecked() ? 1 : 0;
        mezo.nev = w.ioMezoNev->Text().trimmed();
        mezo.fejlec = group ? w.ioMezoFejlec->Text().trimmed() : QString();
        int id = SelectedMezo();
        if (state_ == ksMezoUj)
            id = manager_.AddMezo(mezo);
        else if (!manager_.AccessMezo(false, id, mezo))
            id = 0;
        if (id <= 0)
            return UpdateEnabling();
        // Entering the state also refills the drop-downs, so a group just added can be chosen as
        // an owner at once.
        EnterState(ksMezok, SelectedTipus(), id);
        w.tvMezok->setFocus();
    }
}

// False means nothing was being edited, so the caller knows the request was not used up here.
bool TCRMKarbantarto::Pardon()
{
    if (state_ == ksTipusok || state_ == ksMezok)
        return false;
    // The page in front decides which browsing state to return to. Loading it again replaces the
    // typed inputs with the stored values.
    EnterState(window_.PC->currentIndex() == kMezoPage ? ksMezok : ksTipusok, SelectedTipus(), SelectedMezo());
    return true;
}

// Runs when the tab has already changed, so a change that is not allowed has to be turned back.
void TCRMKarbantarto::PageChanged(int index)
{
    const uint8_t state = index == kMezoPage ? ksMezok : ksTipusok;
    const bool allowed = (state_ == ksTipusok || state_ == ksMezok) && SelectedTipus() >= 0;
    if (!allowed) {
        // The page of the state stays in front.
        const QSignalBlocker blocker(window_.PC);
        // The comparison relies on the field states having higher values than the type states.
        // Signals are blocked so that turning the page back does not call this method again.
        window_.PC->setCurrentIndex(state_ >= ksMezok ? kMezoPage : kTipusPage);
        return UpdateEnabling();
    }
    SetState(state);
    if (state == ksMezok)
        window_.tvMezok->setFocus();
    else
        window_.lbTipusok->setFocus();
}

void TCRMKarbantarto::Ikonok()
{
    OpenIconContainer(kCrmContainerKind);
    // Runs after the modal container window closes, whether or not anything changed there, because
    // that window returns no result.
    RefreshIconView();
}

void TCRMKarbantarto::RefreshIconView()
{
    // The manager reloads first, since the view is then filled from its large icons.
    manager_.ReloadIcons();
    TllIconView* view = window_.edtTipusIkonok;
    view->IconList().Clear();
    const TllIcon& large = manager_.LargeIcons();
    // The user value is copied with the image; without the container id IconViewIndex could not
    // find an icon again.
    for (int i = 0; i < large.GetCount(); ++i)
        view->IconList().CopyFromList(large, i, large.GetImage(i).UserValue());
    // While types are browsed the record is read again. In other states that would overwrite
    // unsaved inputs, so just the chosen icon is checked, and it becomes none if its container is
    // gone.
    if (state_ == ksTipusok)
        ShowTipus();
    else {
        view->SetItemIndex(IconViewIndex(chosenIcon_));
        ShowChosenIcon(IconViewIndex(chosenIcon_) >= 0 ? chosenIcon_ : -1);
    }
    UpdateEnabling();
}

// Takes the id of the image selected in the view. The record itself does not change until Rendben
// writes it, so Pardon brings the former icon back.
void TCRMKarbantarto::IkonKivalaszt()
{
    const TllIconView* view = window_.edtTipusIkonok;
    if (view->ItemIndex() >= 0)
        ShowChosenIcon(view->IconList().GetImage(view->ItemIndex()).UserValue());
    UpdateEnabling();
}

void TCRMKarbantarto::IkonTorol()
{
    ShowChosenIcon(-1);
    UpdateEnabling();
}

// The inputs follow the selection just while types are browsed; in an editing state they hold
// unsaved text that must stay.
void TCRMKarbantarto::TipusSelectionChanged()
{
    if (state_ == ksTipusok)
        ShowTipus();
    UpdateEnabling();
}

// The same rule for the field tree: its inputs are reloaded in the browsing state alone.
void TCRMKarbantarto::MezoSelectionChanged()
{
    if (state_ == ksMezok)
        ShowMezo();
    UpdateEnabling();
}

void TCRMKarbantarto::Refused(const QString& text) { PrfStd().Alert(text); }

} // namespace crm
