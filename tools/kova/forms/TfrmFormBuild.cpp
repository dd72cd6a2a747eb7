/*
 * Runs a form designer: the palette places field controls on a page, the property grid edits the
 * selected one, and saving turns the controls into field rows. A field's data lives on its
 * control, as TFieldTypeData and dynamic properties, so the page's children are the form being
 * edited. Mouse, keyboard and focus events of page and controls pass through eventFilter, which
 * adds, selects, drags and reads back. The grid and the field list follow selected_, with filling_
 * keeping programmatic grid changes from being applied as edits. changed_ decides whether saving
 * writes new field rows or updates the existing ones.
 */
#include "tools/kova/forms/TfrmFormBuild.h"

#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/ll/TllBoxes.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace kova::forms {

namespace {

const QString DesignerCaption = QStringLiteral("Űrlapszerkesztő");
const QString UnnamedForm = QStringLiteral("Névtelen");
const QString Yes = QStringLiteral("Igen");
const QString No = QStringLiteral("Nem");
// Carried by the palette actions except the arrow: the field type to place.
constexpr char PaletteTypeProperty[] = "kovaFieldType";
// What the control showed when it was made or last read back: a value text
// only the user's typing changes.
constexpr char ShownValueProperty[] = "kovaShownValue";
constexpr int BoxMinimumWidth = 150;
// The field's place in the tab order, kept on the control because TFieldTypeData is not used for
// it here.
constexpr char TabOrderProperty[] = "kovaTabOrder";

// Indexed by field type, so the order must follow the type numbers up to LastFormFieldType.
const char* const PaletteNames[] = {"tbText", "tbMemo", "tbInteger", "tbFloat",
                                    "tbDate", "tbTime", "tbList",    "tbLabel"};

QString ShownValue(const QWidget* control)
{
    return control->property(ShownValueProperty).toString();
}

// Takes the control's present text as the baseline ReadBackValue compares with.
void SetShownValue(QWidget* control)
{
    const common::TFieldTypeData data = common::FieldTypeDataOf(control);
    control->setProperty(ShownValueProperty, common::GetFieldControlValue(control, data.FieldType, true));
}

// The value text into the control of its type; a list takes each part
// between ";" as an item.
void WriteValue(QWidget* control, int type, const QString& text)
{
    // "a;b" gives two items with the first one current; "a;;b" gives three, the middle one blank.
    // An empty text gives no item and index -1, where splitting it would have given one blank
    // item.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->clear();
        if (!text.isEmpty())
            combo->addItems(text.split(u';'));
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    }
    Q_UNUSED(type);
}

// Nothing for a text that is no int: " 12 " gives 12, while "12px", an empty text and a number
// beyond int give nullopt, on which ApplyGrid keeps the present value.
std::optional<int> IntegerOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

TfrmFormBuild::TfrmFormBuild(common::TKovaCom& com, QWidget* parent) : QDialog(parent), com_(com)
{
    setObjectName(QStringLiteral("frmFormBuild"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Comes first because NewForm below needs the actions it makes.
    BuildToolBar(layout);

    box_ = new THuBox(this);
    box_->setObjectName(QStringLiteral("Box"));
    box_->SetCaption(QStringLiteral("Tulajdonságok"));
    box_->setMinimumWidth(BoxMinimumWidth);
    cbFields_ = new QComboBox(box_);
    cbFields_->setObjectName(QStringLiteral("cbFields"));
    grid_ = new QTableWidget(fbRowCount, 2, box_);
    grid_->setObjectName(QStringLiteral("sgProps"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The arrows walk the cells; Tab goes on to the surface, which the
    // keyboard could not reach otherwise.
    grid_->setTabKeyNavigation(false);
    // One caption for each grid row, in the order of the fb row constants; ShowProperties lists
    // its values in the same order. A new row has to be added in all these places.
    const QStringList keys{QStringLiteral("Név"),
                           QStringLiteral("Felirat"),
                           QStringLiteral("Bal"),
                           QStringLiteral("Fent"),
                           QStringLiteral("Szélesség"),
                           QStringLiteral("Magasság"),
                           QStringLiteral("Sorrend"),
                           QStringLiteral("Mentéshez kitöltendő"),
                           QStringLiteral("Lezáráshoz kitöltendő"),
                           QStringLiteral("Lezárható érték")};
    for (int row = 0; row < fbRowCount; ++row) {
        auto* key = new QTableWidgetItem(keys[row]);
        // Enabled only: the captions can be neither edited nor selected.
        key->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(row, 0, key);
        grid_->setItem(row, 1, new QTableWidgetItem);
    }
    // Index 0 is No and 1 is Yes, which ShowProperties relies on. The signal is connected after
    // the items are added, since the first item moves the index from -1 to 0 and would otherwise
    // run ApplyGrid during construction.
    auto pickList = [this](int row, const char* name) {
        auto* combo = new QComboBox(grid_);
        combo->setObjectName(QString::fromLatin1(name));
        combo->addItems({No, Yes});
        grid_->setCellWidget(row, 1, combo);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_)
                ApplyGrid();
        });
        return combo;
    };
    cbRequired_ = pickList(fbRequired, "cbRequired");
    cbRequiredClose_ = pickList(fbRequiredClose, "cbRequiredClose");
    grid_->resizeColumnToContents(0);
    auto* boxLayout = new QVBoxLayout(box_);
    boxLayout->setContentsMargins(2, THuBox::kHeaderHeight + 2, 2, 2);
    boxLayout->addWidget(cbFields_);
    boxLayout->addWidget(grid_);

    surface_ = new QScrollArea(this);
    surface_->setObjectName(QStringLiteral("sbDesign"));
    // The page takes the keys, not its frame.
    surface_->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgDesign"));
    page->resize(1200, 900);
    page->setFocusPolicy(Qt::StrongFocus);
    // The page's own filter handles placing; TakeControl adds the same filter to the fields.
    page->installEventFilter(this);
    surface_->setWidget(page);

    auto* body = new QHBoxLayout;
    body->addWidget(box_);
    body->addWidget(surface_, 1);
    layout->addLayout(body, 1);

    // Connected after the cells were filled above, so only later changes arrive. Column 0 holds
    // captions and is skipped.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() == 1)
            ApplyGrid();
    });
    // activated comes only from the user's choice, so the setCurrentIndex calls in Select and
    // FillCombo do not lead back here. The item data is the control's address.
    connect(cbFields_, &QComboBox::activated, this, [this](int index) {
        Select(reinterpret_cast<QWidget*>(cbFields_->itemData(index).value<quintptr>()));
    });
    // Closing the box only unchecks the action; its toggled handler hides the box, so menu entry
    // and panel stay in step.
    box_->OnBoxHide = [this](THuBox*, bool&) { findChild<QAction*>(QStringLiteral("aPropPanel"))->setChecked(false); };

    NewForm();
    helpers::LoadKovaPlacement(this);
}

TfrmFormBuild::~TfrmFormBuild()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

void TfrmFormBuild::BuildToolBar(QLayout* layout)
{
    auto* menus = new QMenuBar(this);
    menus->setObjectName(QStringLiteral("MainMenu"));
    QMenu* view = menus->addMenu(QStringLiteral("&Nézet"));
    QAction* panel = view->addAction(QStringLiteral("Tulajdonságok panel"));
    panel->setObjectName(QStringLiteral("aPropPanel"));
    panel->setCheckable(true);
    // Checked before the connect: the handler uses box_, which the constructor creates only after
    // this method.
    panel->setChecked(true);
    connect(panel, &QAction::toggled, this, [this](bool on) { box_->setVisible(on); });
    layout->addWidget(menus);

    auto* general = new QToolBar(QStringLiteral("Általános"), this);
    general->setObjectName(QStringLiteral("tbGeneral"));
    auto action = [this](QToolBar* bar, const char* name, const QString& caption) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    // NewForm leaves changed_ as it is, so it is cleared here.
    connect(action(general, "aNew", QStringLiteral("Új")), &QAction::triggered, this, [this] {
        NewForm();
        changed_ = false;
    });
    connect(action(general, "aOpen", QStringLiteral("Megnyitás...")), &QAction::triggered, this,
            [this] { helpers::RunShowingError([this] { Open(); }); });
    aSave_ = action(general, "aSave", QStringLiteral("Mentés"));
    aSave_->setShortcut(QKeySequence::Save);
    connect(aSave_, &QAction::triggered, this, [this] { helpers::RunShowingError([this] { Save(); }); });
    aSaveAs_ = action(general, "aSaveAs", QStringLiteral("Mentés másként..."));
    connect(aSaveAs_, &QAction::triggered, this, [this] { helpers::RunShowingError([this] { SaveAs(); }); });
    aSaveClose_ = action(general, "aSaveClose", QStringLiteral("Mentés és bezárás"));
    connect(aSaveClose_, &QAction::triggered, this,
            [this] { helpers::RunShowingError([this] { SaveAndClose(); }); });
    connect(action(general, "aExit", QStringLiteral("Kilépés")), &QAction::triggered, this, &QDialog::reject);
    general->addSeparator();
    aDelete_ = action(general, "aDelete", QStringLiteral("Törlés"));
    connect(aDelete_, &QAction::triggered, this, &TfrmFormBuild::DeleteSelected);

    auto* components = new QToolBar(QStringLiteral("Komponensek"), this);
    components->setObjectName(QStringLiteral("tbComponents"));
    // Exclusive: one entry is checked at a time, and the arrow being checked means that a click on
    // the page places nothing.
    palette_ = new QActionGroup(this);
    palette_->setExclusive(true);
    aArrow_ = action(components, "aArrow", QStringLiteral("Nyíl"));
    aArrow_->setCheckable(true);
    palette_->addAction(aArrow_);
    const QStringList& captions = data::FormFieldTypeCaptions();
    for (int type = 0; type <= data::LastFormFieldType; ++type) {
        QAction* a = action(components, PaletteNames[type], captions.value(type));
        a->setCheckable(true);
        a->setToolTip(captions.value(type));
        // Read by eventFilter when the field is placed.
        a->setProperty(PaletteTypeProperty, type);
        // Integers and decimals are no longer offered; stored ones still load.
        a->setVisible(type != data::ftInteger && type != data::ftFloat);
        palette_->addAction(a);
    }
    aArrow_->setChecked(true);
    // The bands' actions in the menu bar too, so the keyboard reaches them.
    menus->insertMenu(view->menuAction(), new QMenu(QStringLiteral("&Űrlap"), menus))->menu()->addActions(general->actions());
    menus->insertMenu(view->menuAction(), new QMenu(QStringLiteral("&Komponensek"), menus))
        ->menu()
        ->addActions(components->actions());

    // One band a row: neither hides its buttons behind an overflow arrow.
    layout->addWidget(general);
    layout->addWidget(components);
}

QWidget* TfrmFormBuild::Surface() const
{
    return surface_->widget();
}

// Direct children only, as a field control may have inner widgets of its own. They come in the
// order they were added to the page, which LoadForm uses to pair them with rows.
QList<QWidget*> TfrmFormBuild::FieldControls() const
{
    return Surface()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

void TfrmFormBuild::SetArrow()
{
    aArrow_->setChecked(true);
}

void TfrmFormBuild::UpdateCaption()
{
    setWindowTitle(QStringLiteral("%1 - %2").arg(DesignerCaption, name_));
}

// A form without fields cannot be saved; to be called whenever a field is added or removed or the
// selection changes.
void TfrmFormBuild::UpdateActions()
{
    const bool any = !FieldControls().isEmpty();
    aSave_->setEnabled(any);
    aSaveAs_->setEnabled(any);
    aSaveClose_->setEnabled(any);
    aDelete_->setEnabled(selected_ != nullptr);
}

// Lets go of the selection and the drag before the controls are destroyed, and empties the list,
// whose entries hold their addresses.
void TfrmFormBuild::FreeControls()
{
    selected_ = nullptr;
    dragged_ = nullptr;
    common::ClearFormControls(surface_);
    cbFields_->clear();
}

// Without filling_ each emptied cell would run ApplyGrid and write blanks into a field still
// selected.
void TfrmFormBuild::ClearGrid()
{
    filling_ = true;
    for (int row = 0; row < fbRowCount; ++row)
        grid_->item(row, 1)->setText(QString());
    cbRequired_->setCurrentIndex(0);
    cbRequiredClose_->setCurrentIndex(0);
    filling_ = false;
}

// Back to an empty, unnamed form. formId_ -1 is what makes Save ask for a name and SaveForm
// insert; the counters start over, so the first field of each type is numbered 1.
void TfrmFormBuild::NewForm()
{
    SetArrow();
    counters_.fill(0);
    grid_->setCurrentCell(0, 1);
    formId_ = -1;
    version_ = -1;
    name_ = UnnamedForm;
    notes_.clear();
    FreeControls();
    ClearGrid();
    UpdateCaption();
    UpdateActions();
}

// Makes a control part of the designer. Clicks and focus often land on an inner widget, so the
// children get the filter too, and FieldControlOf finds the way back to the field.
void TfrmFormBuild::TakeControl(QWidget* control)
{
    control->installEventFilter(this);
    for (QWidget* child : control->findChildren<QWidget*>())
        child->installEventFilter(this);
    SetShownValue(control);
}

void TfrmFormBuild::LoadForm(int formId, int version)
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    FreeControls();
    ClearGrid();
    if (formId == -1) {
        version_ = -1;
        UpdateActions();
        return;
    }
    data::TKovaForms forms(com_.DM(), com_.Caches());
    // Read before the controls are built, and formId_ and name_ are set only afterwards: a failure
    // up to there does not give the designer the new form's ID.
    const QString name = forms.GetFormName(formId);
    version_ = common::BuildFormControls(surface_, forms, formId, version);
    formId_ = formId;
    name_ = name;
    notes_ = forms.GetFormNotes(formId);
    // The controls stand in the fields' tab order; each keeps its own number.
    const std::vector<data::TFormFieldRow> rows = forms.FormFields(formId, version_);
    const QList<QWidget*> controls = FieldControls();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        TakeControl(controls[i]);
        // A control beyond the rows gets its own index as number.
        controls[i]->setProperty(TabOrderProperty, size_t(i) < rows.size() ? rows[size_t(i)].Field.TabOrder : int(i));
    }
    FillCombo();
    // Selects the first field by name, as FillCombo sorted the list.
    if (cbFields_->count() > 0)
        Select(reinterpret_cast<QWidget*>(cbFields_->itemData(0).value<quintptr>()));
    UpdateCaption();
    UpdateActions();
}

// Rebuilds the list from the page, so it must run after a field is added, removed or renamed.
// Equal names keep their page order thanks to the stable sort. The selection is looked up again by
// address, since its index may have moved.
void TfrmFormBuild::FillCombo()
{
    std::vector<std::pair<QString, QWidget*>> entries;
    for (QWidget* control : FieldControls())
        entries.emplace_back(common::FieldTypeDataOf(control).Name, control);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    cbFields_->clear();
    for (const auto& [name, control] : entries)
        cbFields_->addItem(name, QVariant::fromValue(reinterpret_cast<quintptr>(control)));
    if (selected_)
        cbFields_->setCurrentIndex(cbFields_->findData(QVariant::fromValue(reinterpret_cast<quintptr>(selected_.data()))));
}

// Names the field by type caption and a running number for that type: with the counter at 2 the
// new field gets 3. The counter does not go down on deletion, so a deleted field's number is not
// given out again by it.
void TfrmFormBuild::AddField(int type, const QPoint& at)
{
    const QString name = data::FormFieldTypeCaptions().value(type) + QString::number(++counters_[type]);
    common::TFieldTypeData record;
    record.FieldType = type;
    record.Name = name;
    if (type == data::ftLabel)
        record.DefValue = QStringLiteral("Felirat");
    QWidget* control = common::CreateFieldControl(record, at.x(), at.y(), -1, -1, Surface());
    // Read back from the control, so the stored default is the text the control itself reports and
    // not merely the one it was given.
    record.DefValue = common::GetFieldControlValue(control, type, true);
    common::SetFieldTypeData(control, record);
    TakeControl(control);
    // The control is already on the page and counted: with three fields before it the count is 4
    // and it gets 3.
    control->setProperty(TabOrderProperty, int(FieldControls().size()) - 1);
    // A child added to a page already visible stays hidden until shown.
    control->show();
    changed_ = true;
    // Each palette choice places one field.
    SetArrow();
    // Set before FillCombo, so the rebuilt list already points at the new field.
    selected_ = control;
    FillCombo();
    Select(control);
    control->setFocus();
}

// Climbs from an inner widget to the page's direct child that contains it. Null for an object that
// is no widget or does not lie under the page.
QWidget* TfrmFormBuild::FieldControlOf(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    while (widget && widget->parentWidget() != Surface())
        widget = widget->parentWidget();
    return widget;
}

// The page's own events place fields; events from a field or its inner widgets select, drag and
// read back. Returning true keeps the event from the control, so apart from placing and the drag
// the controls behave as usual and can be typed into.
bool TfrmFormBuild::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Surface()) {
        // From the keyboard: Enter on the surface places the type below the
        // lowest field.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            QAction* checked = palette_->checkedAction();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && checked && checked != aArrow_) {
                // QRect::bottom() is the last pixel inside, hence the + 1. A lowest field at y 8
                // with height 24 ends at 31, so bottom is 32 and the new one goes to y 40; on an
                // empty page it goes to y 8.
                int bottom = 0;
                for (QWidget* control : FieldControls())
                    bottom = std::max(bottom, control->geometry().bottom() + 1);
                helpers::RunShowingError(
                    [&] { AddField(checked->property(PaletteTypeProperty).toInt(), QPoint(8, bottom + 8)); });
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QAction* checked = palette_->checkedAction();
            if (mouse->button() == Qt::LeftButton && checked && checked != aArrow_) {
                // The page is the watched widget, so the position is already in the coordinates
                // AddField places by.
                helpers::RunShowingError([&] { AddField(checked->property(PaletteTypeProperty).toInt(), mouse->position().toPoint()); });
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    QWidget* control = FieldControlOf(watched);
    if (!control)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
            // Our own drag: the control follows the mouse until the button is let go.
            dragged_ = control;
            // The fixed distance between mouse and control. Pressed at global (500, 300) with the
            // control at (40, 20) it is (460, 280); the mouse at (520, 310) then puts the control
            // at (60, 30). Global positions are used because the control moves under the mouse.
            dragOffset_ = mouse->globalPosition().toPoint() - control->pos();
            control->setCursor(Qt::SizeAllCursor);
            Select(control);
            return true;
        }
        // A plain press selects and goes on to the control, which can then take the focus.
        Select(control);
        break;
    }
    case QEvent::MouseMove:
        if (dragged_ == control) {
            const QPoint to = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_;
            // Kept from leaving the page at the left and top edges.
            control->move(std::max(to.x(), 0), std::max(to.y(), 0));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dragged_ == control) {
            dragged_ = nullptr;
            control->unsetCursor();
            // The grid is not refreshed during the drag, so the new position is shown now.
            ShowProperties();
            return true;
        }
        break;
    // Covers fields reached with Tab; after a click the field is usually selected already.
    case QEvent::FocusIn:
        if (selected_ != control)
            Select(control);
        break;
    case QEvent::FocusOut:
        ReadBackValue(control);
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// Takes what was typed into the control as the field's default value. The comparison is with the
// text shown before, not with DefValue: a control may show a stored value in another form, and
// merely leaving it must not count as an edit.
void TfrmFormBuild::ReadBackValue(QWidget* control)
{
    common::TFieldTypeData data = common::FieldTypeDataOf(control);
    const QString value = common::GetFieldControlValue(control, data.FieldType, true);
    if (value == ShownValue(control))
        return;
    control->setProperty(ShownValueProperty, value);
    // The text changed but matches the stored default, so there is nothing to record.
    if (value == data.DefValue)
        return;
    data.DefValue = value;
    common::SetFieldTypeData(control, data);
    changed_ = true;
    // Another field's value must not overwrite the grid, which shows the selection.
    if (control == selected_)
        ShowProperties();
}

// Null is ignored and keeps the present selection. A control not in the list can still be
// selected; the list then stays where it was.
void TfrmFormBuild::Select(QWidget* control)
{
    if (!control)
        return;
    selected_ = control;
    const int index = cbFields_->findData(QVariant::fromValue(reinterpret_cast<quintptr>(control)));
    if (index >= 0)
        cbFields_->setCurrentIndex(index);
    ShowProperties();
    UpdateActions();
}

void TfrmFormBuild::ShowProperties()
{
    if (!selected_)
        return;
    const common::TFieldTypeData data = common::FieldTypeDataOf(selected_);
    grid_->setUpdatesEnabled(false);
    // Without this the first setText would run ApplyGrid and write a half-filled grid into the
    // field.
    filling_ = true;
    // In grid row order; the two empty texts lie under the pick lists, which are set separately
    // below.
    const QString texts[] = {data.Name,
                             data.DefValue,
                             QString::number(selected_->x()),
                             QString::number(selected_->y()),
                             QString::number(selected_->width()),
                             QString::number(selected_->height()),
                             QString::number(selected_->property(TabOrderProperty).toInt()),
                             QString(),
                             QString(),
                             data.ClVal};
    for (int row = 0; row < fbRowCount; ++row)
        grid_->item(row, 1)->setText(texts[row]);
    cbRequired_->setCurrentIndex(data.Req ? 1 : 0);
    cbRequiredClose_->setCurrentIndex(data.ReqClose ? 1 : 0);
    filling_ = false;
    grid_->setUpdatesEnabled(true);
}

// Applies the whole grid to the selected field, whichever cell was edited, so the grid must be
// completely filled whenever filling_ is false and a field is selected. Only a different value
// sets changed_; names, places and flags are saved into the existing rows.
void TfrmFormBuild::ApplyGrid()
{
    if (!selected_)
        return;
    QWidget* control = selected_;
    common::TFieldTypeData data = common::FieldTypeDataOf(control);
    auto text = [this](int row) { return grid_->item(row, 1)->text(); };
    const QString value = text(fbValue);
    if (value != data.DefValue) {
        WriteValue(control, data.FieldType, value);
        data.DefValue = value;
        // Takes the new text as shown, so ReadBackValue does not mistake it for typing.
        control->setProperty(ShownValueProperty, common::GetFieldControlValue(control, data.FieldType, true));
        changed_ = true;
    }
    data.Name = text(fbName);
    QRect place = control->geometry();
    // moveLeft and moveTop keep the size: x 8 with width 150 moved to 20 is still 150 wide, where
    // setLeft would hold the right edge and leave 138.
    if (const auto left = IntegerOf(text(fbLeft)))
        place.moveLeft(*left);
    if (const auto top = IntegerOf(text(fbTop)))
        place.moveTop(*top);
    if (const auto width = IntegerOf(text(fbWidth)))
        place.setWidth(*width);
    if (const auto height = IntegerOf(text(fbHeight)))
        place.setHeight(*height);
    control->setGeometry(place);
    if (const auto order = IntegerOf(text(fbTabOrder)))
        control->setProperty(TabOrderProperty, *order);
    data.Req = cbRequired_->currentText() == Yes;
    data.ReqClose = cbRequiredClose_->currentText() == Yes;
    data.ClVal = text(fbCloseValue);
    common::SetFieldTypeData(control, data);
    // The name may have changed, and with it the sort order.
    FillCombo();
}

// The selection is cleared before the delete, so nothing run by the destruction finds the dying
// control through it. FillCombo then drops its address from the list.
void TfrmFormBuild::DeleteSelected()
{
    if (!selected_)
        return;
    QWidget* control = selected_;
    selected_ = nullptr;
    delete control;
    FillCombo();
    ClearGrid();
    changed_ = true;
    UpdateActions();
}

// Writes form and fields in one transaction and throws on failure, with the designer's IDs and
// field data put back. The form counts as new when formId_ is -1.
void TfrmFormBuild::SaveForm()
{
    helpers::TKovaWorking working(helpers::WorkingSavingText);
    data::TKovaDM& dm = com_.DM();
    data::TKovaForms forms(dm, com_.Caches());
    // What a rollback gives back: nothing the designer holds may name rows
    // that are gone.
    const int oldFormId = formId_;
    const int oldVersion = version_;
    const bool oldChanged = changed_;
    const QList<QWidget*> controls = FieldControls();
    std::vector<common::TFieldTypeData> oldData;
    for (QWidget* control : controls)
        oldData.push_back(common::FieldTypeDataOf(control));

    const bool isNew = formId_ == -1;
    // Decides between two ways of saving. After only moving a field of a stored form this is
    // false, and each field's row is updated by its FieldID. After a value edit, an added or a
    // deleted field it is true, and every field is inserted as a new row under the version
    // UpdateForm returns.
    const bool newRows = isNew || changed_;
    dm.StartTransaction();
    try {
        // A new form's fields are stored under version 0.
        int version = 0;
        if (isNew)
            formId_ = forms.InsertForm(name_, notes_);
        else
            version = forms.UpdateForm(formId_, name_, notes_, changed_);
        std::vector<data::TFormField> fields;
        for (QWidget* control : controls) {
            const common::TFieldTypeData data = common::FieldTypeDataOf(control);
            data::TFormField field;
            field.FormID = formId_;
            field.VerID = version;
            field.FdType = data.FieldType;
            field.Caption = data.Name;
            field.Left = control->x();
            field.Top = control->y();
            field.Width = control->width();
            field.Height = control->height();
            field.DefValue = data.DefValue;
            field.Notes = data.Notes;
            field.TabOrder = control->property(TabOrderProperty).toInt();
            field.Req = data.Req;
            field.ReqClose = data.ReqClose;
            field.ClVal = data.ClVal;
            if (newRows)
                fields.push_back(std::move(field));
            else
                forms.UpdateFormField(data.FieldID, field);
        }
        if (newRows) {
            // The IDs are matched by position: fields was filled in the order of controls, so
            // ids[i] belongs to controls[i].
            const std::vector<int> ids = forms.InsertFormFields(fields);
            for (qsizetype i = 0; i < controls.size(); ++i) {
                common::TFieldTypeData data = oldData[size_t(i)];
                // The control now names its new row, so a later save without changes updates this
                // row and not the earlier one.
                data.FieldID = ids[size_t(i)];
                common::SetFieldTypeData(controls[i], data);
            }
        }
        dm.Commit();
        // Taken over only once the commit has succeeded.
        version_ = version;
    } catch (...) {
        if (dm.InTransaction())
            dm.Rollback();
        formId_ = oldFormId;
        version_ = oldVersion;
        changed_ = oldChanged;
        // The controls may already carry IDs of rows the rollback removed.
        for (qsizetype i = 0; i < controls.size(); ++i)
            common::SetFieldTypeData(controls[i], oldData[size_t(i)]);
        throw;
    }
    if (isNew)
        com_.Caches().Types.ResetReportTypes();
    // SaveAndClose reads this as the sign that the save went through.
    changed_ = false;
    UpdateCaption();
}

// Starts from the given name and writes to it only on acceptance; on false the caller's name is
// unchanged.
bool TfrmFormBuild::AskName(QString& name)
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("NameInput"));
    dialog.setWindowTitle(QStringLiteral("Mentés"));
    dialog.setLabelText(QStringLiteral("Név:"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(name);
    NameInputDialog(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    name = dialog.textValue();
    return true;
}

void TfrmFormBuild::Save()
{
    // Brings the grid's contents into the selected control first, as SaveForm reads only the
    // controls.
    ApplyGrid();
    if (formId_ == -1) {
        QString name = name_;
        if (!AskName(name))
            return;
        // Stays set if SaveForm throws, so the next attempt offers the typed name again.
        name_ = name;
    }
    SaveForm();
}

// Saves the fields as a separate form: with formId_ at -1 SaveForm inserts, and the form opened
// before keeps its rows.
void TfrmFormBuild::SaveAs()
{
    ApplyGrid();
    QString name = name_;
    if (!AskName(name))
        return;
    const QString oldName = name_;
    const int oldFormId = formId_;
    const bool oldChanged = changed_;
    name_ = name;
    formId_ = -1;
    changed_ = true;
    // SaveForm restores the state it was entered with, which here is already the -1 set above; the
    // real former form has to be put back by this method.
    try {
        SaveForm();
    } catch (...) {
        name_ = oldName;
        formId_ = oldFormId;
        changed_ = oldChanged;
        throw;
    }
}

void TfrmFormBuild::SaveAndClose()
{
    Save();
    // A name not given saved nothing: the designer stays open.
    if (formId_ != -1 && !changed_)
        accept();
}

// A cancelled choice keeps the form being edited. Otherwise changed_ is cleared after loading, as
// it may still be set from the previous form.
void TfrmFormBuild::Open()
{
    int formId = -1;
    if (!com_.SelectForm(formId))
        return;
    LoadForm(formId, -1);
    changed_ = false;
}

// With -1 the designer opens on the empty form its constructor prepared. It lives on the stack, so
// it is destroyed and its placement saved when the modal run ends.
void RunFormDesigner(common::TKovaCom& com, int formId)
{
    TfrmFormBuild designer(com, com.FormOwner());
    if (formId != -1)
        designer.LoadForm(formId, -1);
    ShowModalScripted(&designer);
}

}  // namespace kova::forms
