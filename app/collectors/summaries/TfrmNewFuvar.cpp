/*
 * Lets the user gather delivery notes into a freight summary and hands the result to the storing
 * functions. NewSummary and ModifySummary each build the dialog on the stack, fill the note list
 * by the filter fields, run it modally and save only when it was accepted. FreightNotes supplies
 * notes_, and each row of lvBizfej carries an index into that vector, through which the colours,
 * the item list and the ticked keys find their note. Rows can therefore be sorted freely, but
 * notes_ and the rows have to be replaced together, as FillNoteList does.
 */
#include "app/collectors/summaries/TfrmNewFuvar.h"

#include "app/frames/listings/ListingField.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/UserRegIni.h"
#include "base/helpers/WindowOps.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace collectors {
namespace {

// Column 0 of each row holds under this role the row's index in notes_. The value travels with the
// item, so it still finds the right note once SortByColumn has changed the row numbers.
constexpr int kNoteRole = Qt::UserRole;

// Shared by every dialog: the next one sorts on as the last one left.
int lastSortColumn = -1;
bool sortAscending = true;

// The width is a limit in characters, not pixels. QLineEdit applies it to text set by code as
// well, so ioName shows at most the first 40 characters of a stored name.
QLineEdit* Field(QWidget* owner, const char* name, int width)
{
    auto* field = new QLineEdit(owner);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(width);
    return field;
}

// The record has to hold at least sizeof partner bytes, since the copy takes that many whatever
// its length. The code is a fixed-width CP1250 field, hence the explicit length and the trimming
// of its padding.
QString PartnerCodeOf(const QByteArray& record)
{
    schema::UGYFEL_Record partner;
    std::memcpy(&partner, record.constData(), sizeof partner);
    return FromCp1250(QByteArrayView(partner.kod, sizeof partner.kod)).trimmed();
}

// Adding the widgets to the row's layout makes the row their parent, so the one passed as after
// may come without a parent. The buddy link lets the & letter of the caption move the focus to the
// field.
QWidget* Labelled(const QString& caption, QWidget* field, QWidget* after = nullptr)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, row);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    if (after)
        layout->addWidget(after);
    layout->addStretch();
    return row;
}

PackedDate DateOf(const QLineEdit* field)
{
    PackedDate date;
    TPrfStdDates::StrToDatum(field->text(), date);
    return date;
}

} // namespace

TfrmNewFuvar::TfrmNewFuvar(QWidget* owner, TTopMan& man) : QDialog(owner), man_(man)
{
    setObjectName(QStringLiteral("frmNewFuvar"));
    // The controls come first: the menu hangs on lvBizfej, and the dates and settings below are
    // written into fields that do not exist before this call.
    BuildControls();
    BuildMenu();
    LoadFormPlacement(this);
    PackedDate from, to;
    // If the year in use is today's year, the range starts as today alone. Otherwise today may lie
    // outside the year being worked on, so the range runs from that year's start to its end.
    if (PrgIni().YearShort() == TPrfStdDates::Today.Year) {
        from = to = TPrfStdDates::Today;
    } else {
        TPrfStdBusinessYear::YearStartDatum(from);
        TPrfStdBusinessYear::YearEndDatum(to);
    }
    ioDatumTol->setText(TPrfStdDates::DatumToStr(from));
    ioDatumIg->setText(TPrfStdDates::DatumToStr(to));
    ReadSettings();
}

TfrmNewFuvar::~TfrmNewFuvar()
{
    // Runs however the dialog was closed, so the options are kept after "&Pardon" too.
    WriteSettings();
    SaveFormPlacement(this);
}

void TfrmNewFuvar::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* data = new QGroupBox(QStringLiteral("Fuvaradatok"), this);
    auto* dataLayout = new QVBoxLayout(data);
    ioName = Field(data, "ioName", 40);
    ioVezeto = MakeListingField(data, "ioVezeto", QStringLiteral("&Vezető:"), 6, false, 70);
    ioVezeto->setFixedWidth(140);
    btnPartner = new QPushButton(QStringLiteral("..."), data);
    btnPartner->setObjectName(QStringLiteral("btnPartner"));
    btnPartner->setFixedWidth(28);
    VezetoNev = new QLabel(data);
    VezetoNev->setObjectName(QStringLiteral("VezetoNev"));
    ioRendszam = Field(data, "ioRendszam", 30);
    dataLayout->addWidget(Labelled(QStringLiteral("&Megnevezés"), ioName));
    auto* driver = new QHBoxLayout;
    driver->addWidget(ioVezeto);
    driver->addWidget(btnPartner);
    driver->addWidget(VezetoNev);
    driver->addStretch();
    dataLayout->addLayout(driver);
    dataLayout->addWidget(Labelled(QStringLiteral("R&endszám:"), ioRendszam));
    layout->addWidget(data);

    auto* filter = new QGroupBox(QStringLiteral("Szűrési feltételek"), this);
    auto* filterLayout = new QVBoxLayout(filter);
    auto* radios = new QHBoxLayout;
    rbSzallitoVevo = new QRadioButton(QStringLiteral("&Szállító/Vevők"), filter);
    rbRaktar = new QRadioButton(QStringLiteral("R&aktárak"), filter);
    rbIdegenRaktar = new QRadioButton(QStringLiteral("&Idegenraktárak"), filter);
    rbSzallitoVevo->setObjectName(QStringLiteral("rbSzallitoVevo"));
    rbRaktar->setObjectName(QStringLiteral("rbRaktar"));
    rbIdegenRaktar->setObjectName(QStringLiteral("rbIdegenRaktar"));
    for (QRadioButton* radio : {rbSzallitoVevo, rbRaktar, rbIdegenRaktar})
        radios->addWidget(radio);
    cbKiszallitva = new QCheckBox(QStringLiteral("F&uvarlevélen kiszállítva"), filter);
    cbKiszallitva->setObjectName(QStringLiteral("cbKiszallitva"));
    radios->addWidget(cbKiszallitva);
    filterLayout->addLayout(radios);
    ioDatumTol = Field(filter, "ioDatumTol", 10);
    ioDatumIg = Field(filter, "ioDatumIg", 10);
    ioDatumTol->setFixedWidth(90);
    ioDatumIg->setFixedWidth(90);
    auto* dates = new QWidget(filter);
    auto* datesLayout = new QHBoxLayout(dates);
    datesLayout->setContentsMargins(0, 0, 0, 0);
    datesLayout->addWidget(Labelled(QStringLiteral("&Dátum:"), ioDatumTol, new QLabel(QStringLiteral("-tól"))));
    datesLayout->addWidget(ioDatumIg);
    datesLayout->addWidget(new QLabel(QStringLiteral("-ig"), dates));
    datesLayout->addStretch();
    filterLayout->addWidget(dates);
    ioPartner = MakeListingField(filter, "ioPartner", QStringLiteral("Par&tner:"), 6, false, 70);
    ioPartner->SetDropDownEnabled(true);
    ioPartner->setFixedWidth(160);
    PartnerNev = new QLabel(filter);
    PartnerNev->setObjectName(QStringLiteral("PartnerNev"));
    auto* partnerRow = new QHBoxLayout;
    partnerRow->addWidget(ioPartner);
    partnerRow->addWidget(PartnerNev);
    partnerRow->addStretch();
    filterLayout->addLayout(partnerRow);
    auto* buttons = new QHBoxLayout;
    btnFrissites = new QPushButton(QStringLiteral("&Frissítés"), filter);
    btnFrissites->setObjectName(QStringLiteral("btnFrissites"));
    btnFrissites->setShortcut(Qt::Key_F5);
    cbColors = new QCheckBox(QStringLiteral("Színkódok használata"), filter);
    cbColors->setObjectName(QStringLiteral("cbColors"));
    buttons->addWidget(btnFrissites);
    buttons->addWidget(cbColors);
    buttons->addStretch();
    filterLayout->addLayout(buttons);
    layout->addWidget(filter);

    lvBizfej = new QTreeWidget(this);
    lvBizfej->setObjectName(QStringLiteral("lvBizfej"));
    lvBizfej->setRootIsDecorated(false);
    lvBizfej->setHeaderLabels({QStringLiteral("Bizonylat"), QStringLiteral("Partner kód"),
                               QStringLiteral("Partner név"), QStringLiteral("Partner cím"),
                               QStringLiteral("Szállítási cím")});
    lvBizfej->header()->setSectionsClickable(true);
    layout->addWidget(lvBizfej, 2);
    lvBiztet = new QTreeWidget(this);
    lvBiztet->setObjectName(QStringLiteral("lvBiztet"));
    lvBiztet->setRootIsDecorated(false);
    lvBiztet->setHeaderLabels({QStringLiteral("Cikk-kód"), QStringLiteral("Cikknév"), QStringLiteral("Mennyiség"),
                               QStringLiteral("Mennyiségi egység")});
    layout->addWidget(lvBiztet, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    btnRendben = new QPushButton(QStringLiteral("&Rendben"), this);
    btnRendben->setObjectName(QStringLiteral("btnRendben"));
    btnRendben->setShortcut(Qt::Key_F10);
    btnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    btnPardon->setObjectName(QStringLiteral("btnPardon"));
    bottom->addWidget(btnRendben);
    bottom->addWidget(btnPardon);
    layout->addLayout(bottom);
    // A plate is required. The button has to be disabled here because textChanged stays silent
    // until the text first changes; when ModifySummary sets a stored plate, the same signal
    // enables it.
    btnRendben->setEnabled(false);

    connect(ioRendszam, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnRendben->setEnabled(!text.isEmpty()); });
    // Looks up the name for a code that was typed in. The partner list's callback and
    // ModifySummary set the code from outside and refresh the label themselves.
    ioVezeto->OnExit = [this](TCustomSuperIO*) {
        VezetoNev->setText(man_.UgyfelName(ioVezeto->Text()));
        return true;
    };
    ioPartner->OnExit = [this](TCustomSuperIO*) {
        PartnerNev->setText(man_.UgyfelName(ioPartner->Text()));
        return true;
    };
    // Driver and partner need a picker each, because the chosen record goes to the field fixed in
    // the callback.
    picklists::TCodePick* driverPick = picklists::TCodePick::Partners(this, man_);
    driverPick->SetOnChosen([this](const QByteArray& record) {
        ioVezeto->SetText(PartnerCodeOf(record));
        VezetoNev->setText(man_.UgyfelName(ioVezeto->Text()));
    });
    picklists::TCodePick* partnerPick = picklists::TCodePick::Partners(this, man_);
    partnerPick->SetOnChosen([this](const QByteArray& record) {
        ioPartner->SetText(PartnerCodeOf(record));
        PartnerNev->setText(man_.UgyfelName(ioPartner->Text()));
    });
    btnPartner->setShortcut(Qt::Key_F6);
    connect(btnPartner, &QPushButton::clicked, this, [this, driverPick] { driverPick->Open(ioVezeto); });
    // The partner list instead of the field's own drop-down list.
    ioPartner->OnDropDownClick = [this, partnerPick](TCustomSuperIO*) {
        partnerPick->Open(ioPartner);
        return false;
    };
    connect(btnFrissites, &QPushButton::clicked, this, [this] { btnFrissitesClick(); });
    connect(cbColors, &QCheckBox::toggled, this, [this] { ApplyColours(); });
    // Follows the current row, not the ticks. FindNext also moves the current row, so a search hit
    // shows its items in lvBiztet as a click does.
    connect(lvBizfej, &QTreeWidget::currentItemChanged, this, [this] { ShowItems(); });
    connect(lvBizfej->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    connect(btnRendben, &QPushButton::clicked, this, [this] { AcceptClick(); });
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNewFuvar::BuildMenu()
{
    // With this policy Qt builds the context menu from the list's own actions, so adding an action
    // to lvBizfej is enough to show it there.
    lvBizfej->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto add = [this](const QString& caption, QKeySequence key, auto slot) {
        auto* action = new QAction(caption, lvBizfej);
        action->setShortcut(key);
        // With window context the keys work while the focus is in one of the entry fields, not
        // just in the list.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        lvBizfej->addAction(action);
        // The dialog holds the action as well as the list: StartSearch looks for actNext among the
        // dialog's own actions and would not find it, or enable it, without this.
        addAction(action);
        return action;
    };
    add(QStringLiteral("Mindent kiválaszt"), {}, [this] { SetTicks(TTick::All); });
    add(QStringLiteral("Kiválasztás törlése"), {}, [this] { SetTicks(TTick::None); });
    add(QStringLiteral("Inverz kiválasztás"), {}, [this] { SetTicks(TTick::Invert); });
    add(QStringLiteral("Keresés..."), QKeySequence(Qt::CTRL | Qt::Key_F),
        [this] { AskSearch(TSearchKind::Row, QStringLiteral("Keresés")); });
    add(QStringLiteral("Keresés partner alapján..."), {},
        [this] { AskSearch(TSearchKind::Partner, QStringLiteral("Partner")); });
    add(QStringLiteral("Keresés cím alapján..."), {}, [this] { AskSearch(TSearchKind::Address, QStringLiteral("Cím")); });
    add(QStringLiteral("Keresés szállítási cím alapján..."), QKeySequence(Qt::CTRL | Qt::Key_G),
        [this] { AskSearch(TSearchKind::Delivery, QStringLiteral("Szállítási cím")); });
    QAction* next = add(QStringLiteral("Következő találat"), QKeySequence(Qt::Key_F3), [this] { FindNext(); });
    next->setObjectName(QStringLiteral("actNext"));
    // There is nothing to repeat until StartSearch has taken a text.
    next->setEnabled(false);
}

void TfrmNewFuvar::ReadSettings()
{
    // The numbers are those WriteSettings stores: 1 for rbRaktar, 2 for rbIdegenRaktar. Anything
    // else, including text that is no number (toInt gives 0), selects rbSzallitoVevo, so one
    // button is always checked.
    const int radio = ReadUserRegString(QStringLiteral("FuvarRBindex"), QStringLiteral("0")).toInt();
    (radio == 1 ? rbRaktar : radio == 2 ? rbIdegenRaktar : rbSzallitoVevo)->setChecked(true);
    cbKiszallitva->setChecked(ReadUserRegString(QStringLiteral("FuvarKiszallitva"), QStringLiteral("0")) == u'1');
    cbColors->setChecked(ReadUserRegString(QStringLiteral("FuvarSzinek"), QStringLiteral("1")) == u'1');
    // Called directly because toggled fires only on a change: with "0" stored, cbColors is already
    // unchecked and no signal comes. The list is still empty here, so this settles just the
    // colours of the filter controls.
    ApplyColours();
}

void TfrmNewFuvar::WriteSettings() const
{
    // Has to stay in step with the numbers ReadSettings understands.
    const int radio = rbIdegenRaktar->isChecked() ? 2 : rbRaktar->isChecked() ? 1 : 0;
    WriteUserRegString(QStringLiteral("FuvarRBindex"), QString::number(radio));
    WriteUserRegString(QStringLiteral("FuvarKiszallitva"), cbKiszallitva->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    WriteUserRegString(QStringLiteral("FuvarSzinek"), cbColors->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

TNoteFilter TfrmNewFuvar::Filter() const
{
    TNoteFilter filter;
    // Trading is the fallback when neither warehouse button is checked, matching the default in
    // ReadSettings.
    filter.Partners = rbIdegenRaktar->isChecked() ? TNotePartners::ForeignWarehouses
                      : rbRaktar->isChecked()      ? TNotePartners::Warehouses
                                                   : TNotePartners::Trading;
    filter.OnSummaries = cbKiszallitva->isChecked();
    filter.From = DateOf(ioDatumTol);
    filter.To = DateOf(ioDatumIg);
    filter.Partner = ioPartner->Text();
    return filter;
}

void TfrmNewFuvar::FillNoteList()
{
    TWaitCursor wait;
    lvBizfej->setUpdatesEnabled(false);
    lvBizfej->clear();
    // Replaced only after the rows are cleared, so no row is left with an index into the previous
    // vector.
    notes_ = FreightNotes(man_, Filter());
    for (size_t i = 0; i < notes_.size(); ++i) {
        const TFreightNote& note = notes_[i];
        auto* item = new QTreeWidgetItem(lvBizfej, {note.Caption, note.PartnerCode, note.PartnerName,
                                                    note.PartnerAddress, note.DeliveryAddress});
        item->setData(0, kNoteRole, int(i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Ticks come from the stored summary code alone. The test for a positive code_ keeps a new
        // summary, whose code_ is -1, from ticking anything. When summary 12 is being changed, a
        // note with code 12 comes ticked, while one with code 15 or 0 does not.
        item->setCheckState(0, code_ > 0 && note.SummaryCode == code_ ? Qt::Checked : Qt::Unchecked);
    }
    lvBizfej->header()->resizeSections(QHeaderView::ResizeToContents);
    lvBizfej->setUpdatesEnabled(true);
    // Needs the finished rows and their indexes, so it follows the loop.
    ApplyColours();
    // Making the first row current fires currentItemChanged, which lists its items. With no rows
    // there is no such signal, so ShowItems is called directly to empty the item list.
    if (lvBizfej->topLevelItemCount() > 0)
        lvBizfej->setCurrentItem(lvBizfej->topLevelItem(0));
    else
        ShowItems();
}

void TfrmNewFuvar::btnFrissitesClick()
{
    // The question comes only if something is ticked; on No both the list and its ticks stay as
    // they are.
    if (!TickedNotes().empty()
        && !PrfStd().Confirm(QStringLiteral("rsUncheckBizonylat=Ha a kiválasztott bizonylatok kívűl esnek az "
                                            "időtartományon, lekerül róluk a kijelölés.")
                             + QStringLiteral("\r\nKívánja folytatni?")))
        return;
    FillNoteList();
    lvBizfej->setFocus();
}

// Can be called at any time: each colour is set anew from the state of cbColors, so switching it
// off puts the standard colours back.
void TfrmNewFuvar::ApplyColours()
{
    const bool on = cbColors->isChecked();
    const QPalette standard = QApplication::palette();
    auto colour = [&](QWidget* widget, const QColor& color) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, on ? color : standard.color(QPalette::WindowText));
        widget->setPalette(palette);
    };
    // The filter controls double as the legend of the list: dark green stands for colour class 2,
    // the highlight colour for class 3 and red for a note that is already on a summary.
    colour(rbRaktar, Qt::darkGreen);
    colour(rbIdegenRaktar, standard.color(QPalette::Highlight));
    colour(cbKiszallitva, Qt::red);
    for (int row = 0; row < lvBizfej->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lvBizfej->topLevelItem(row);
        const TFreightNote& note = notes_[size_t(item->data(0, kNoteRole).toInt())];
        QBrush brush = standard.text();
        // The order decides when two conditions hold: a note of class 3 that is also on a summary
        // turns red, not the highlight colour. Other classes keep the standard text colour.
        if (on && note.SummaryCode != 0)
            brush = QBrush(Qt::red);
        else if (on && note.ColourClass == 3)
            brush = standard.highlight();
        else if (on && note.ColourClass == 2)
            brush = QBrush(Qt::darkGreen);
        for (int column = 0; column < lvBizfej->columnCount(); ++column)
            item->setForeground(column, brush);
    }
}

void TfrmNewFuvar::ShowItems()
{
    // Cleared before the test, so the items of the former row do not stay behind when there is no
    // current one.
    lvBiztet->clear();
    QTreeWidgetItem* current = lvBizfej->currentItem();
    if (!current)
        return;
    // Takes the key apart as ListVoucherItems puts it together again: byte 0 is the voucher type,
    // bytes 1 to 8 the number and bytes 9 to 11 the date.
    const TVoucherKey& key = notes_[size_t(current->data(0, kNoteRole).toInt())].Key;
    uint8_t date[3];
    std::memcpy(date, key.data() + 9, 3);
    ListVoucherItems(key[0], QByteArray(reinterpret_cast<const char*>(key.data() + 1), 8), *lvBiztet, man_, date);
}

void TfrmNewFuvar::SetTicks(TTick tick)
{
    for (int row = 0; row < lvBizfej->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lvBizfej->topLevelItem(row);
        // For None both halves are false, which unticks every row. Invert reads each row's state
        // before it is overwritten.
        const bool ticked = tick == TTick::All || (tick == TTick::Invert && item->checkState(0) != Qt::Checked);
        item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmNewFuvar::AskSearch(TSearchKind kind, const QString& caption)
{
    QString text;
    if (AskText(caption, Tr(QStringLiteral("rsSzoveg=Szöveg")), text))
        StartSearch(kind, text);
}

void TfrmNewFuvar::StartSearch(TSearchKind kind, const QString& text)
{
    if (text.isEmpty())
        return;
    searchKind_ = kind;
    searchText_ = text;
    // With -1 the search in FindNext begins at row 0, whichever row is current.
    lastHit_ = -1;
    for (QAction* action : actions())
        if (action->objectName() == QLatin1String("actNext"))
            action->setEnabled(true);
    FindNext();
}

void TfrmNewFuvar::FindNext()
{
    if (searchText_.isEmpty())
        return;
    // Gives the text to compare for the kind of search: one column for the name or an address, and
    // for Row all columns joined into one string.
    auto textOf = [this](QTreeWidgetItem* item) {
        switch (searchKind_) {
        case TSearchKind::Partner: return item->text(2);
        case TSearchKind::Address: return item->text(3);
        case TSearchKind::Delivery: return item->text(4);
        case TSearchKind::Row: break;
        }
        QString all;
        for (int column = 0; column < lvBizfej->columnCount(); ++column)
            all += item->text(column);
        return all;
    };
    auto findFrom = [&](int start) {
        for (int row = start; row < lvBizfej->topLevelItemCount(); ++row)
            if (textOf(lvBizfej->topLevelItem(row)).contains(searchText_, Qt::CaseInsensitive))
                return row;
        return -1;
    };
    // Goes on below the last hit and starts over from the top when nothing follows. With matches
    // in rows 1 and 3 of five, the hits run 1, 3, then 1 again, as the search from row 4 finds
    // nothing. The second pass includes the last hit, so a single match is found again. A first
    // search has already begun at row 0 and needs no second pass.
    int hit = findFrom(lastHit_ + 1);
    if (hit < 0 && lastHit_ >= 0)
        hit = findFrom(0);
    if (hit >= 0) {
        lastHit_ = hit;
        QTreeWidgetItem* item = lvBizfej->topLevelItem(hit);
        lvBizfej->setCurrentItem(item);
        lvBizfej->scrollToItem(item);
    }
    if (lvBizfej->isVisible())
        lvBizfej->setFocus();
}

void TfrmNewFuvar::SortByColumn(int column)
{
    // A second click on the same column turns the direction; another column starts ascending.
    // Clicks on columns 2, 2 and 0 sort ascending, descending, ascending.
    sortAscending = column == lastSortColumn ? !sortAscending : true;
    lastSortColumn = column;
    // The items are detached, not deleted, so their ticks and their indexes into notes_ survive;
    // notes_ itself is not reordered.
    QList<QTreeWidgetItem*> items = lvBizfej->invisibleRootItem()->takeChildren();
    // The sort is stable, so rows with equal text keep their former order: sorting by address and
    // then by partner name leaves each partner's rows in address order.
    std::stable_sort(items.begin(), items.end(), [column](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int order = a->text(column).compare(b->text(column), Qt::CaseInsensitive);
        // Both directions need a strict comparison. Negating the ascending test would call equal
        // rows smaller than each other, which std::stable_sort does not allow.
        return sortAscending ? order < 0 : order > 0;
    });
    lvBizfej->addTopLevelItems(items);
}

// The keys come in the order the rows stand in, so sorting the list changes their order but not
// which ones are returned.
std::vector<TVoucherKey> TfrmNewFuvar::TickedNotes() const
{
    std::vector<TVoucherKey> keys;
    for (int row = 0; row < lvBizfej->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lvBizfej->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            keys.push_back(notes_[size_t(item->data(0, kNoteRole).toInt())].Key);
    }
    return keys;
}

TFreightSummary TfrmNewFuvar::Summary() const
{
    return {ioName->text(), ioVezeto->Text(), ioRendszam->text()};
}

void TfrmNewFuvar::AcceptClick()
{
    // Repeats the condition that enables the button, so that the dialog is not accepted without a
    // plate by any other way into this method.
    if (ioRendszam->text().isEmpty())
        return;
    // A summary without notes is allowed, but only after the user confirms it.
    if (TickedNotes().empty()
        && !PrfStd().Confirm(QStringLiteral("rsSelectBizonylat=Nem választott ki bizonylatot, kívánja folytatni?")))
        return;
    accept();
}

bool TfrmNewFuvar::NewSummary(QWidget* owner, TTopMan& man, int32_t& code)
{
    TfrmNewFuvar dialog(owner, man);
    dialog.setWindowTitle(Tr(QStringLiteral("rsUjFuvarosszesito=Új fuvarösszesítő")));
    // The constructor has set the filter but loads no notes, so the list is filled here, before
    // the dialog shows.
    dialog.FillNoteList();
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    TWaitCursor wait;
    // The fields and ticks are read while the dialog still exists. The caller's code is written
    // only here, so after a cancel it keeps its value.
    code = SaveNewFreightSummary(man, dialog.Summary(), dialog.TickedNotes());
    return true;
}

bool TfrmNewFuvar::ModifySummary(QWidget* owner, TTopMan& man, int32_t code, const PackedDate& from,
                                 const PackedDate& to)
{
    TfrmNewFuvar dialog(owner, man);
    dialog.setWindowTitle(Tr(QStringLiteral("rsModFuvarosszesito=Fuvarösszesítő módosítása")));
    // Set after construction because the constructor has just loaded the user's own options and
    // default dates. The notes already on a summary have to be in the list for FillNoteList to
    // tick them.
    dialog.rbSzallitoVevo->setChecked(true);
    dialog.cbKiszallitva->setChecked(true);
    dialog.ioDatumTol->setText(TPrfStdDates::DatumToStr(from));
    dialog.ioDatumIg->setText(TPrfStdDates::DatumToStr(to));
    // A missing summary raises here, before anything is shown or saved.
    const TFreightSummary summary = LoadFreightSummary(man, code);
    dialog.code_ = code;
    dialog.ioName->setText(summary.Name);
    dialog.ioVezeto->SetText(summary.Driver);
    dialog.VezetoNev->setText(man.UgyfelName(summary.Driver));
    dialog.ioRendszam->setText(summary.Plate);
    // Comes after code_ and the filter fields, because it reads both: with code_ still -1 the
    // summary's own notes would come unticked.
    dialog.FillNoteList();
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    TWaitCursor wait;
    SaveChangedFreightSummary(man, code, dialog.Summary(), dialog.TickedNotes());
    return true;
}

void ListVoucherItems(int type, const QByteArray& number, QTreeWidget& listView, TTopMan& man,
                      const uint8_t (&date3)[3])
{
    TWaitCursor wait;
    // Builds the key as type, number padded with blanks or cut to 8 bytes, and date: type 3 with
    // number "A12" gives byte 3, "A12" and five blanks, then the three date bytes. Bytes beyond
    // these, if the key has any, stay zero.
    TVoucherKey key{};
    key[0] = uint8_t(type);
    std::memcpy(key.data() + 1, number.leftJustified(8, ' ', true).constData(), 8);
    std::memcpy(key.data() + 9, date3, 3);
    // Read first: a missing article raises before the list changes.
    const std::vector<TItemLine> lines = VoucherItemLines(man, key);
    listView.setUpdatesEnabled(false);
    listView.clear();
    for (const TItemLine& line : lines)
        new QTreeWidgetItem(&listView, {line.Article, line.Name, line.Quantity, line.Unit});
    listView.setUpdatesEnabled(true);
}

} // namespace collectors
