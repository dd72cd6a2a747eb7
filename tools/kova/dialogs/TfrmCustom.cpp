/*
 * Edits a custom view definition by spreading its fields over the controls and collecting them
 * again after OK. Codes, status bits and user ids are translated to combo positions and check
 * boxes on the way in and back on the way out. The chosen view has the last word over some fields:
 * it can lock the responsible, the owner or the status boxes, so it must be applied after those
 * are loaded. Each of the three date filters is a row of four controls handled by the same
 * methods. The caller's record is replaced on acceptance.
 */
#include "tools/kova/dialogs/TfrmCustom.h"

#include "base/containers/ButtonRow.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/TextHelpers.h"
#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaMenus.h"
#include "tools/kova/data/KovaPartners.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace kova::dialogs {

using namespace kova::common;

namespace {

const QString UnknownPartnerText = QStringLiteral("(Ismeretlen ügyfél)");
constexpr int AssignedToMeView = 13;
constexpr int OpenedByMeView = 12;
constexpr int DeletedView = 15;

// Refuses a character that a stored name could not keep.
class TCp1250Validator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid, not Intermediate, makes the line edit refuse the keystroke at once instead of
    // letting the text stand until OK.
    State validate(QString& input, int&) const override
    {
        return IsCp1250Text(input) ? Acceptable : Invalid;
    }
};

// The item's object goes into the item data, so later code can find an entry by id whatever its
// position. The first entry becomes current, or none (-1) when the list is empty.
void FillCombo(QComboBox* combo, const TStringObjects& items)
{
    combo->clear();
    for (const TStringObject& item : items)
        combo->addItem(item.Text, item.Object);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

QComboBox* NewCombo(const char* name, QWidget* owner)
{
    auto* combo = new QComboBox(owner);
    combo->setObjectName(QLatin1String(name));
    return combo;
}

// The buddy makes the letter after "&" in the caption move the focus to the field.
QLabel* Caption(const QString& text, QWidget* buddy, QWidget* owner)
{
    auto* label = new QLabel(text, owner);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// The order here is the order on screen and differs from the codes: there is no code 2, so
// position 2 holds code 3, and position 14 holds code 16. Definitions store the code, so code and
// position must not be mixed up.
const std::array<std::pair<int, const char*>, 16>& TfrmCustom::ViewCodes()
{
    static const std::array<std::pair<int, const char*>, 16> codes{{
        {0, "Általános"},
        {1, "Projektek"},
        {3, "Tulajdonos"},
        {4, "Felelős "},
        {5, "Állapot"},
        {6, "Nyomkövetés"},
        {7, "Létrehozva"},
        {8, "Módosítva"},
        {9, "Határidő "},
        {10, "Prioritás"},
        {11, "Típus"},
        {12, "Általam megnyitott események"},
        {13, "Hozzám rendelt események"},
        {14, "Projekt eseményei"},
        {16, "Olvasatlan eseményeim"},
        {15, "Törölt események"},
    }};
    return codes;
}

TfrmCustom::TfrmCustom(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmCustom"));
    setWindowTitle(QStringLiteral("Egyéni nézet"));

    edName_ = new QLineEdit(this);
    edName_->setObjectName(QStringLiteral("edName"));
    edName_->setMaxLength(TCustomViewDef::NameLength);
    edName_->setValidator(new TCp1250Validator(edName_));
    cbView_ = NewCombo("cbView", this);
    for (const auto& [code, caption] : ViewCodes())
        cbView_->addItem(QString::fromUtf8(caption), code);

    edPartner_ = new QLineEdit(this);
    edPartner_->setObjectName(QStringLiteral("edPartner"));
    edPartner_->setMaxLength(TCustomViewDef::PartnerLength);
    lbPartnerName_ = new QLabel(this);
    lbPartnerName_->setObjectName(QStringLiteral("lbPartnerName"));
    btnPartner_ = new QPushButton(QStringLiteral("..."), this);
    btnPartner_->setObjectName(QStringLiteral("btnPartner"));

    TStringObjects users;
    com_.Caches().Users.FillActiveUsers(users, true);
    cbAssign_ = NewCombo("cbAssign", this);
    cbOwner_ = NewCombo("cbOwner", this);
    cbModifier_ = NewCombo("cbModifier", this);
    // The three user combos share one list, read once from the cache when the dialog is made.
    for (QComboBox* combo : {cbAssign_, cbOwner_, cbModifier_})
        FillCombo(combo, users);
    cbPriority_ = NewCombo("cbPriority", this);
    // The position is the stored priority plus one: "(Nincs)" at 0 stands for -1 and "Magas" at 3
    // for 2. A new entry in the middle would shift the meaning of stored values.
    cbPriority_->addItems({QStringLiteral("(Nincs)"), QStringLiteral("Alacsony"), QStringLiteral("Normál"),
                           QStringLiteral("Magas")});
    cbMarker_ = NewCombo("cbMarker", this);
    data::SetupMarkerCombo(cbMarker_, com_.Caches().Images.FlagIcons());
    cbType_ = NewCombo("cbType", this);
    TStringObjects types;
    com_.Caches().Types.FillReportTypes(types);
    FillCombo(cbType_, types);

    auto* statusLabel = new QLabel(QStringLiteral("Állapot:"), this);
    statusLabel->setObjectName(QStringLiteral("lbStatus"));
    // Listed in screen order, each with its status number, while boxNames and statusBoxes_ are
    // indexed by that number. The second box on screen, for example, has status 3: it is named
    // chkResolved, kept in statusBoxes_[3] and answers to bit 1 << 3.
    const std::array<std::pair<int, const char*>, 6> boxes{{
        {0, "Aktív"}, {3, "Megoldott"}, {4, "Újraaktivált"}, {2, "Lezárt"}, {5, "Újranyitott"}, {1, "Törölt"}}};
    const char* boxNames[] = {"chkActive", "chkDeleted", "chkClosed", "chkResolved", "chkReactivated", "chkReopened"};
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(statusLabel);
    for (const auto& [status, caption] : boxes) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(QLatin1String(boxNames[status]));
        statusBoxes_[size_t(status)] = box;
        statusRow->addWidget(box);
    }
    statusRow->addStretch();
    statusBoxes_[1]->setEnabled(false);  // only the view of deleted events ticks it

    pmStatus_ = new QMenu(this);
    pmStatus_->setObjectName(QStringLiteral("pmStatus"));
    // Each item carries the full set it leaves ticked, not a change to the present one:
    // "Megoldott" unticks the other boxes, "Aktív" ticks three statuses together, and "Törlés"
    // with 0 unticks all six.
    const std::array<std::tuple<const char*, const char*, int>, 4> statusItems{{
        {"miActive", "Aktív", CustomStatusActive | CustomStatusReactivated | CustomStatusReopened},
        {"miResolved", "Megoldott", CustomStatusResolved},
        {"miClosed", "Lezárt", CustomStatusClosed},
        {"miClear", "Törlés", 0},
    }};
    for (const auto& [name, caption, set] : statusItems) {
        QAction* item = pmStatus_->addAction(QString::fromUtf8(caption));
        item->setObjectName(QLatin1String(name));
        connect(item, &QAction::triggered, this, [this, value = set] { SetStatusSet(value); });
    }
    for (QWidget* target : std::initializer_list<QWidget*>{statusLabel, statusBoxes_[0], statusBoxes_[1],
                                                          statusBoxes_[2], statusBoxes_[3], statusBoxes_[4],
                                                          statusBoxes_[5]}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in the coordinates of the widget that was clicked, so each
        // connection keeps its own target to map it to the screen.
        connect(target, &QWidget::customContextMenuRequested, this,
                [this, target](const QPoint& at) { pmStatus_->popup(target->mapToGlobal(at)); });
    }

    created_ = MakeDateRow(QStringLiteral("Created"));
    modified_ = MakeDateRow(QStringLiteral("Modified"));
    due_ = MakeDateRow(QStringLiteral("Due"));

    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("&Pardon"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one line of the form: caption, field and, where given, further controls in the third
    // column. It advances row itself, so lines appear in the order of the calls.
    auto addRow = [&](const QString& caption, QWidget* field, QLayout* rest = nullptr) {
        grid->addWidget(Caption(caption, field, this), row, 0);
        grid->addWidget(field, row, 1);
        if (rest)
            grid->addLayout(rest, row, 2);
        ++row;
    };
    addRow(QStringLiteral("&Név:"), edName_);
    addRow(QStringLiteral("Né&zet:"), cbView_);
    auto* partnerRest = new QHBoxLayout;
    partnerRest->addWidget(btnPartner_);
    partnerRest->addWidget(lbPartnerName_, 1);
    addRow(QStringLiteral("P&artner:"), edPartner_, partnerRest);
    addRow(QStringLiteral("&Felelős:"), cbAssign_);
    addRow(QStringLiteral("&Tulajdonos:"), cbOwner_);
    addRow(QStringLiteral("&Módosító:"), cbModifier_);
    addRow(QStringLiteral("P&rioritás:"), cbPriority_);
    addRow(QStringLiteral("Nyom&követés:"), cbMarker_);
    addRow(QStringLiteral("Típ&us:"), cbType_);
    // The status line has no caption and field of its own, so it bypasses addRow, spans the three
    // columns and must advance row here.
    grid->addLayout(statusRow, row++, 0, 1, 3);
    for (const auto& [caption, dateRow] : {std::pair{QStringLiteral("Létrehoz&va:"), created_},
                                          std::pair{QStringLiteral("Mó&dosítva:"), modified_},
                                          std::pair{QStringLiteral("&Határidő:"), due_}}) {
        auto* rest = new QHBoxLayout;
        rest->addWidget(dateRow.Days);
        rest->addWidget(dateRow.From);
        rest->addWidget(dateRow.To);
        rest->addStretch();
        addRow(caption, dateRow.Kind, rest);
    }
    auto* buttons = RightButtonRow({btnOk_, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // These connections come after the combos are filled, so filling them does not run the
    // handlers while later controls are still unset.
    connect(edName_, &QLineEdit::textChanged, this, &TfrmCustom::UpdateOk);
    connect(cbView_, &QComboBox::currentIndexChanged, this, &TfrmCustom::ViewChanged);
    // editingFinished comes on Enter or when the focus leaves, so the partner is not looked up at
    // every keystroke.
    connect(edPartner_, &QLineEdit::editingFinished, this, &TfrmCustom::ShowPartnerName);
    connect(btnPartner_, &QPushButton::clicked, this, &TfrmCustom::PickPartner);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The first view is already current after filling, so this call sends no signal. ViewChanged
    // and UpdateOk are therefore called directly to bring the locks and the OK button into their
    // starting state.
    cbView_->setCurrentIndex(0);
    ViewChanged();
    UpdateOk();
    helpers::LoadKovaPlacement(this);
}

TfrmCustom::~TfrmCustom()
{
    // An exception leaving a destructor would end the program, so a failed save is swallowed here.
    try {
        helpers::SaveKovaPlacement(this);
    } catch (...) {
        // A placement that cannot be kept loses nothing of the definition.
    }
}

// Builds the controls of one date filter, named after the prefix: "Created" gives cbCreated,
// edCreatedDays, edCreatedFrom and edCreatedTo. The position in the Kind combo is itself the
// stored filter kind, so the entries must keep the order of the CustomDate constants.
TfrmCustom::TDateRow TfrmCustom::MakeDateRow(const QString& prefix)
{
    TDateRow row;
    row.Kind = new QComboBox(this);
    row.Kind->setObjectName(QStringLiteral("cb%1").arg(prefix));
    row.Kind->addItems({QStringLiteral("(Nincs szűrés)"), QStringLiteral("Mai napon"), QStringLiteral("Ezen a héten"),
                        QStringLiteral("Ebben a hónapban"), QStringLiteral("Az elmúlt napokban"),
                        QStringLiteral("A következő napokban"), QStringLiteral("Adott időszakban")});
    row.Days = new QLineEdit(this);
    row.Days->setObjectName(QStringLiteral("ed%1Days").arg(prefix));
    row.Days->setValidator(new QIntValidator(0, 99999, row.Days));
    const QString today = data::DateToEditText(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // Each pair points at a member of row, so assigning through edit fills row.From and row.To.
    // Both start with today's date.
    for (auto [edit, suffix] : {std::pair{&row.From, "From"}, std::pair{&row.To, "To"}}) {
        *edit = new QLineEdit(this);
        (*edit)->setObjectName(QStringLiteral("ed%1%2").arg(prefix, QLatin1String(suffix)));
        (*edit)->setInputMask(QStringLiteral("9999.99.99"));
        (*edit)->setText(today);
        (*edit)->installEventFilter(this);
    }
    // The lambda copies row, since the local variable ends with this method while the widgets it
    // points to live on as children of the dialog. It must follow the loop above, or the copy
    // would hold null From and To pointers.
    connect(row.Kind, &QComboBox::currentIndexChanged, this, [this, row] { DateKindChanged(row); });
    DateKindChanged(row);
    return row;
}

// The filter is installed on the From and To fields of the date rows. Returning true keeps a key
// that DateEditKeyDown has dealt with from reaching the line edit as well.
bool TfrmCustom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            if (DateEditKeyDown(edit, static_cast<QKeyEvent&>(*event), &com_.Menus()))
                return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Shows the fields the chosen kind needs: the day count for the last or next days, both dates for
// a period, none otherwise. Hidden fields keep their contents, so switching back brings the
// earlier values up again.
void TfrmCustom::DateKindChanged(const TDateRow& row)
{
    const int kind = row.Kind->currentIndex();
    const bool days = kind == CustomDateLastDays || kind == CustomDateNextDays;
    const bool period = kind == CustomDatePeriod;
    row.Days->setVisible(days);
    row.From->setVisible(period);
    row.To->setVisible(period);
    if (days)
        row.Days->setFocus();
    else if (period)
        row.From->setFocus();
}

// A kind outside the combo's range falls back to 0, no filter. DateKindChanged is called directly
// because setting an index that is already current sends no signal.
void TfrmCustom::LoadDateRow(const TDateRow& row, const TCustomDateFilter& filter)
{
    row.Kind->setCurrentIndex(filter.Kind >= 0 && filter.Kind < row.Kind->count() ? filter.Kind : 0);
    DateKindChanged(row);
    row.Days->setText(QString::number(filter.Days));
    // Stored dates are day numbers. One that gives no valid date is passed on as an invalid
    // QDateTime.
    auto text = [](double days) {
        const QDate date = DayNumberToDate(days);
        return data::DateToEditText(date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime());
    };
    row.From->setText(text(filter.From));
    row.To->setText(text(filter.To));
}

// Reads the day count and both dates whatever the kind, so the record may carry values that its
// kind does not use. A reader has to look at Kind first.
TCustomDateFilter TfrmCustom::DateFilterOf(const TDateRow& row) const
{
    TCustomDateFilter filter;
    filter.Kind = row.Kind->currentIndex();
    filter.Days = StrToIntOrZero(row.Days->text());
    filter.From = DateToDayNumber(data::EditTextToDate(row.From->text()).date());
    filter.To = DateToDayNumber(data::EditTextToDate(row.To->text()).date());
    return filter;
}

// Applies what the chosen view dictates. Code 13 or 16 locks the responsible to the current user
// and code 12 does the same for the owner. Leaving such a view unlocks the combo but keeps the
// current user selected; the earlier choice is not restored.
void TfrmCustom::ViewChanged()
{
    const int code = cbView_->currentData().toInt();
    const int me = com_.DM().CurrentUserID;
    const bool assignedToMe = code == AssignedToMeView || code == 16 || code == 17 || code == 18;
    cbAssign_->setEnabled(!assignedToMe);
    if (assignedToMe)
        ComboSelectID(cbAssign_, me);
    cbOwner_->setEnabled(code != OpenedByMeView);
    if (code == OpenedByMeView)
        ComboSelectID(cbOwner_, me);
    const bool deleted = code == DeletedView;
    // Box 1 is skipped because the constructor disabled it for good; its tick follows the view.
    for (size_t status = 0; status < statusBoxes_.size(); ++status)
        if (status != 1)
            statusBoxes_[status]->setEnabled(!deleted);
    // The deleted view replaces the whole set with its single status. Any other view just removes
    // that status and keeps the rest, so going from the deleted view to another one leaves no box
    // ticked, while a change between two other views leaves the ticks alone.
    SetStatusSet(deleted ? CustomStatusDeleted : StatusSet() & ~CustomStatusDeleted);
}

// Writes the trimmed code back and shows the matching name beside it. setText does not raise
// editingFinished, so this handler does not call itself. When the lookup raises an EKovaException,
// the label shows the unknown partner text and the code stays in the field; OK is not blocked.
void TfrmCustom::ShowPartnerName()
{
    const QString code = edPartner_->text().trimmed();
    edPartner_->setText(code);
    if (code.isEmpty()) {
        lbPartnerName_->clear();
        return;
    }
    try {
        lbPartnerName_->setText(data::TKovaPartners(com_.DM(), com_.Caches()).GetPartnerName(code));
    } catch (const data::EKovaException&) {
        lbPartnerName_->setText(UnknownPartnerText);
    }
}

// The picker starts from the code now in the field, and a cancel changes nothing. After a pick the
// name has to be refreshed directly, because setting the text from code does not raise
// editingFinished.
void TfrmCustom::PickPartner()
{
    QString code = edPartner_->text();
    QString name;
    if (!com_.SelectPartner(code, name))
        return;
    edPartner_->setText(code.left(TCustomViewDef::PartnerLength));
    ShowPartnerName();
}

// Box n is ticked when bit n is set, and unticked otherwise. A set of 9 (1 + 8) ticks boxes 0 and
// 3, "Aktív" and "Megoldott".
void TfrmCustom::SetStatusSet(int set)
{
    for (size_t status = 0; status < statusBoxes_.size(); ++status)
        statusBoxes_[status]->setChecked((set & (1 << status)) != 0);
}

// The reverse of SetStatusSet: boxes 2 and 4 ticked give 4 + 16 = 20. Disabled boxes count too,
// which is how the deleted view's status gets into the definition.
int TfrmCustom::StatusSet() const
{
    int set = 0;
    for (size_t status = 0; status < statusBoxes_.size(); ++status)
        if (statusBoxes_[status]->isChecked())
            set |= 1 << status;
    return set;
}

void TfrmCustom::UpdateOk()
{
    btnOk_->setEnabled(!edName_->text().isEmpty());
}

// Values that have no place in the controls fall back instead of failing: an unknown view code
// selects the first view, and a priority outside -1 to 2 or a marker outside the list selects
// position 0.
void TfrmCustom::LoadDefinition(const TCustomViewDef& def)
{
    edName_->setText(def.Name.left(TCustomViewDef::NameLength));
    int viewIndex = 0;
    // Searches by code because position and code differ: code 13 is found at position 12.
    for (int item = 0; item < cbView_->count(); ++item)
        if (cbView_->itemData(item).toInt() == def.ViewCode)
            viewIndex = item;
    edPartner_->setText(def.PartnerCode);
    ComboSelectID(cbAssign_, def.AssignID);
    ComboSelectID(cbOwner_, def.OwnerID);
    ComboSelectID(cbModifier_, def.ModifierID);
    cbPriority_->setCurrentIndex(def.Priority >= -1 && def.Priority <= 2 ? def.Priority + 1 : 0);
    cbMarker_->setCurrentIndex(def.Marker >= 0 && def.Marker < cbMarker_->count() ? def.Marker : 0);
    ComboSelectID(cbType_, def.ReportTypeID);
    SetStatusSet(def.StatusSet);
    // The view last: it fixes the responsible, the owner and the statuses.
    cbView_->setCurrentIndex(viewIndex);
    // Needed even after setting the index, which sends no signal when that view was already
    // current. For a definition with view code 13, this replaces the loaded responsible with the
    // current user.
    ViewChanged();
    LoadDateRow(created_, def.Created);
    LoadDateRow(modified_, def.Modified);
    LoadDateRow(due_, def.DueDate);
    ShowPartnerName();
}

// Collects the record without changing any control. Name and partner code are cut to their stored
// lengths here too, and the partner code is trimmed again, so the result does not depend on
// ShowPartnerName having run.
TCustomViewDef TfrmCustom::Definition() const
{
    TCustomViewDef def;
    def.Name = edName_->text().left(TCustomViewDef::NameLength);
    def.ViewCode = cbView_->currentData().toInt();
    def.PartnerCode = edPartner_->text().trimmed().left(TCustomViewDef::PartnerLength);
    def.AssignID = ComboSelectedID(cbAssign_);
    def.OwnerID = ComboSelectedID(cbOwner_);
    def.ModifierID = ComboSelectedID(cbModifier_);
    // Undoes the shift made on loading: position 0 becomes -1, position 3 becomes 2.
    def.Priority = cbPriority_->currentIndex() - 1;
    def.Marker = cbMarker_->currentIndex();
    def.ReportTypeID = ComboSelectedID(cbType_);
    def.StatusSet = StatusSet();
    def.Created = DateFilterOf(created_);
    def.Modified = DateFilterOf(modified_);
    def.DueDate = DateFilterOf(due_);
    return def;
}

namespace {

// Common body of the two entry functions. With load false the incoming def is ignored and the
// dialog keeps its starting values; in either case def is untouched on cancel.
bool RunCustomDialog(common::TKovaCom& com, TCustomViewDef& def, bool load)
{
    TfrmCustom dialog(com, com.FormOwner());
    if (load) {
        // Override cursors stack up, so this one must be taken off on both ways out: before
        // rethrowing, and before the dialog is shown, or the user would work under a wait cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            dialog.LoadDefinition(def);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    }
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    // The controls can still be read after the dialog has closed, since it lives until this
    // function returns.
    def = dialog.Definition();
    return true;
}

}  // namespace

bool ShowCustomViewDialog(common::TKovaCom& com, TCustomViewDef& def)
{
    return RunCustomDialog(com, def, false);
}

bool EditCustomViewDialog(common::TKovaCom& com, TCustomViewDef& def)
{
    return RunCustomDialog(com, def, true);
}

}  // namespace kova::dialogs
