/*
 * Builds the tab pages of a user form from field definitions, which come from FIELDEF.BDT, a
 * definition text file or a list handed in. Each of these routes clears the old pages and ends in
 * BuildFrom, which makes one control per matching definition and a page for each new sheet name.
 * The current tab is working state: a new field goes on the page selected at that moment. Each
 * page keeps its own tab list, and a change in it reaches the keyboard only through
 * ApplyFocusChain.
 */
#include "base/userfields/TUserForm.h"

#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/userfields/TSIOData.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int MaxTopPosition = 1000;
constexpr int UserFormKeyBufferLength = 255;

QList<TSuperIO*> FieldsOfPage(const QWidget* page)
{
    const auto* box = qobject_cast<const QScrollArea*>(page);
    if (!box || !box->widget())
        return {};
    return box->widget()->findChildren<TSuperIO*>(QString(), Qt::FindDirectChildrenOnly);
}

// The table's definitions in field-number order: its key range of key 0.
std::vector<TFieldDef> FieldDefsOfTable(const QByteArray& tableField)
{
    TTopFile file(QStringLiteral("adat"), QStringLiteral("FIELDEF.BDT"), -2, nullptr);
    std::vector<TFieldDef> defs;
    TFieldDef def{};
    uint8_t key[UserFormKeyBufferLength] = {};
    std::copy(tableField.begin(), tableField.end(), key);
    file.DataLen = sizeof def;
    // Reads every definition of the table, without the limit TCtkiegx sets; DataLen is renewed for
    // each call, as btrv leaves the length read in it.
    for (bool ok = file.btrv(9, &def, 0, key);
         ok && QByteArrayView(def.Filename, sizeof def.Filename) == tableField; ok = file.btrv(6, &def, 0, key)) {
        defs.push_back(def);
        file.DataLen = sizeof def;
    }
    return defs;
}

// Sets all four styles, so a bit not given switches its style off: 5 gives a bold, underlined
// caption without italics or strikeout.
void SetCaptionStyle(TSuperIO* field, uint8_t styleBits)
{
    QFont font = field->CaptionLabel()->font();
    font.setBold(styleBits & 1);
    font.setItalic(styleBits & 2);
    font.setUnderline(styleBits & 4);
    font.setStrikeOut(styleBits & 8);
    field->CaptionLabel()->setFont(font);
}

}  // namespace

// --- scroll box ---

TUserFormScrollBox::TUserFormScrollBox(QWidget* parent) : QScrollArea(parent)
{
    // The fields are children of this inner widget, which fills the box and takes its minimum size
    // from FitContent, so that scroll bars appear when the box is smaller.
    setWidget(new QWidget);
    setWidgetResizable(true);
}

int TUserFormScrollBox::TabOrderOf(const TSuperIO* field) const
{
    for (size_t i = 0; i < tabList_.size(); ++i)
        if (tabList_[i] == field)
            return static_cast<int>(i);
    return -1;
}

// The order is the place the field has after the move: in A B C D, moving B to 3 first removes it
// and then inserts it at the end, giving A C D B. An order outside the list is clamped, and a
// field not in the list is ignored.
void TUserFormScrollBox::MoveInTabList(TSuperIO* field, int order)
{
    const int current = TabOrderOf(field);
    if (current < 0)
        return;
    const int target = std::clamp(order, 0, static_cast<int>(tabList_.size()) - 1);
    tabList_.erase(tabList_.begin() + current);
    tabList_.insert(tabList_.begin() + target, field);
}

void TUserFormScrollBox::AddToTabList(TSuperIO* field)
{
    tabList_.emplace_back(field);
}

void TUserFormScrollBox::ApplyFocusChain()
{
    // Deleted fields leave null pointers in the list; they must go before the pairs are linked,
    // and each pair builds on the one before it.
    std::erase_if(tabList_, [](const QPointer<TSuperIO>& field) { return field.isNull(); });
    for (size_t i = 1; i < tabList_.size(); ++i)
        QWidget::setTabOrder(tabList_[i - 1], tabList_[i]);
}

void TUserFormScrollBox::FitContent()
{
    // In a QRect, right() and bottom() name the last pixel inside, hence the + 1 below: a field at
    // x 10 with width 200 ends at 209 and needs 210. Hidden children are not counted.
    const QRect used = widget()->childrenRect();
    widget()->setMinimumSize(std::max(0, used.right() + 1), std::max(0, used.bottom() + 1));
}

// --- page control ---

TUserForm::TUserForm(QWidget* parent) : QTabWidget(parent) {}

TUserForm::~TUserForm() = default;

void TUserForm::Loaded()
{
    setTabPosition(QTabWidget::South);
    if (!FormName.isEmpty())
        LoadUserFormDefinition(FormName);
    // Comes after the build so that the fields just made take the state set earlier.
    SetEnabled(enabled_);
}

void TUserForm::SetEnabled(bool value)
{
    enabled_ = value;
    for (int tag = GetFieldCount() - 1; tag >= 0; --tag)
        if (TSuperIO* field = GetField(tag))
            field->setEnabled(value);
}

void TUserForm::LoadUserFormDefinition(const QString& tableName)
{
    BuildFields(tableName, QString());
}

void TUserForm::SetUserFormDefinition(const QString& fileName)
{
    BuildFields(QString(), fileName);
}

void TUserForm::RemovePages()
{
    while (count() > 0) {
        QWidget* page = widget(count() - 1);
        // Taking out the tab does not free the page; the delete does, together with its fields,
        // which is why current_ must be reset afterwards.
        removeTab(count() - 1);
        delete page;
    }
    current_ = nullptr;
}

void TUserForm::BuildFields(const QString& tableName, const QString& fileName)
{
    RemovePages();
    const bool textForm = !fileName.isEmpty();
    const QByteArray wanted = textForm ? QByteArray(KxrFieldTable) : UserTableField(tableName);
    BuildFrom(textForm ? ReadFieldDefFile(fileName) : FieldDefsOfTable(wanted), wanted);
}

void TUserForm::BuildTextForm(const std::vector<TFieldDef>& defs)
{
    RemovePages();
    BuildFrom(defs, QByteArray(KxrFieldTable));
}

void TUserForm::BuildFrom(const std::vector<TFieldDef>& defs, const QByteArray& wanted)
{
    std::vector<TBuiltField> built;
    for (const TFieldDef& def : defs)
        if (QByteArrayView(def.Filename, sizeof def.Filename) == wanted)
            BuildField(def, built);

    // Fields were placed in the tab list as each was made; from the field at
    // tab order 0 on they take their stored places again, in ascending
    // order, so that the tab sequence follows the definitions.
    std::stable_sort(built.begin(), built.end(),
                     [](const TBuiltField& a, const TBuiltField& b) { return a.TabOrder < b.TabOrder; });
    auto from = std::lower_bound(built.begin(), built.end(), 0,
                                 [](const TBuiltField& entry, int order) { return entry.TabOrder < order; });
    // Nothing moves unless some field has order 0, and orders below 0 are left out: with -1, 0, 1,
    // 2 the last three are moved, with 1, 2, 3 none.
    if (from != built.end() && from->TabOrder == 0)
        for (auto it = from; it != built.end(); ++it)
            ScrollBoxOf(it->Field)->MoveInTabList(it->Field, it->TabOrder);

    for (int page = 0; page < count(); ++page) {
        auto* box = static_cast<TUserFormScrollBox*>(widget(page));
        box->ApplyFocusChain();
        box->FitContent();
    }
    if (count() > 1)
        setCurrentIndex(0);
}

void TUserForm::BuildField(const TFieldDef& def, std::vector<TBuiltField>& built)
{
    const QString sheet = DefSheet(def);
    const int page = IndexOfPage(sheet);
    if (page >= 0)
        setCurrentIndex(page);
    else
        AddPage(sheet);

    // Numbers run 0, 1, 2 over all pages in definition order, because the count is taken before
    // the new field exists; loops from 0 to GetFieldCount rely on there being no gaps.
    TSuperIO* field = CreateField(def.TabOrder, GetFieldCount());
    ApplyDefinition(field, def);
    built.push_back({def.TabOrder, field});
}

void TUserForm::ApplyDefinition(TSuperIO* field, const TFieldDef& def)
{
    field->SetCaption(DefCaption(def));
    field->SetPostScript(DefPostScript(def));
    // A Y above 1000 puts the field at the top: 1200 becomes 0, 1000 stays.
    field->move(def.X, def.Y > MaxTopPosition ? 0 : def.Y);
    field->SetMaxLength(def.Max);
    field->SetValueDec(def.Dec);
    TSIOData* data = SIODataOf(field);
    data->Azon = DefCode(def);
    data->Tip = def.Tip;
    data->Dec = def.Dec;
    field->SetEditMask(DefMask(def));
    // Must follow the setting of Azon and the mask: the choice list is looked up by the code, and
    // a number gets value type 'd' only when its mask is empty.
    ApplyEntryKind(field, def.Tip);
    field->SetPostScriptWidth(def.Psw);
    field->SetEditWidth(def.Ew);
    field->SetCaptionWidth(def.Cw);
    SetCaptionStyle(field, def.CaptionS);
}

void TUserForm::ApplyEntryKind(TSuperIO* field, char typeLetter)
{
    if (IsUserListType(typeLetter)) {
        field->SetDropDownBitmap(QStringLiteral("BTNPPP"));
        field->SetDropDownEnabled(true);
        field->OnDropDownClick = [this](TCustomSuperIO* sender) {
            return ListButtonClick(static_cast<TSuperIO*>(sender));
        };
    } else if (typeLetter == 'y') {
        field->SetValueType(u'y');
        field->SetDateCenturyEnabled(true);
        field->SetDateYearEnabled(true);
    } else if (typeLetter == 'd' && field->EditMask().isEmpty()) {
        // A number shows by the display locale; a mask of its own keeps the text as masked.
        field->SetValueType(u'd');
    } else if (typeLetter == 'e' || typeLetter == 'f') {
        // Both letters offer the stored choices; 'e' also lets the user type, 'f' does not.
        field->SetEditEnabled(typeLetter == 'e');
        field->SetDropDownEnabled(true);
        field->SetItems(ReadUserChoiceList(PrgIni().DataDir, SIODataOf(field)->Azon));
    }
}

TSuperIO* TUserForm::NewField(int tabOrder)
{
    const int number = FreeFieldNumber();
    return number < 0 ? nullptr : CreateField(tabOrder, number);
}

// Gives the lowest unused number, so gaps are filled first: with 0, 1 and 3 taken it is 2. When
// all MaxFields numbers are taken it is -1, and NewField then makes no field.
int TUserForm::FreeFieldNumber() const
{
    std::vector<bool> taken(MaxFields, false);
    for (const TSuperIO* field : FieldsInNumberOrder())
        if (const int tag = FieldTag(field); tag >= 0 && tag < MaxFields)
            taken[static_cast<size_t>(tag)] = true;
    const auto free = std::find(taken.begin(), taken.end(), false);
    return free == taken.end() ? -1 : static_cast<int>(free - taken.begin());
}

TSuperIO* TUserForm::CreateField(int tabOrder, int tag)
{
    TUserFormScrollBox* box = ActiveScrollBox();
    if (!box)
        return nullptr;
    const auto onPage = FieldsOfPage(box).size();
    auto* field = new TSuperIO(box->widget());
    field->setObjectName(QStringLiteral("SIO%1").arg(onPage + 1));
    SetFieldTag(field, tag);
    // The field owns its data object as parent. ApplyDefinition fills it later, and the event
    // filter passes over fields without one.
    new TSIOData(field);
    field->SetCaptionEnabled(true);
    field->SetEditEnabled(true);
    field->SetPostScriptEnabled(true);
    box->AddToTabList(field);
    // The field is added first because MoveInTabList does nothing for one that is not in the list.
    box->MoveInTabList(field, tabOrder);
    field->OnEnter = [this](TCustomSuperIO* sender) {
        current_ = static_cast<TSuperIO*>(sender);
        if (OnFieldEnter)
            OnFieldEnter(current_);
        return true;
    };
    field->OnExit = [this](TCustomSuperIO* sender) {
        if (OnFieldExit)
            OnFieldExit(static_cast<TSuperIO*>(sender));
        return true;
    };
    field->installEventFilter(this);
    // A child added to a visible parent stays hidden until it is shown, and FitContent would not
    // count it.
    field->show();
    current_ = field;
    return field;
}

void TUserForm::AddPage(const QString& caption)
{
    auto* box = new TUserFormScrollBox(this);
    const int index = addTab(box, caption);
    box->setObjectName(QStringLiteral("ScrollBox%1").arg(count()));
    setCurrentIndex(index);
}

int TUserForm::IndexOfPage(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (int page = 0; page < count(); ++page)
        if (tabText(page).trimmed() == wanted)
            return page;
    return -1;
}

TUserFormScrollBox* TUserForm::ActiveScrollBox() const
{
    return qobject_cast<TUserFormScrollBox*>(currentWidget());
}

TSuperIO* TUserForm::GetField(int index) const
{
    for (int page = 0; page < count(); ++page)
        for (TSuperIO* field : FieldsOfPage(widget(page)))
            if (FieldTag(field) == index)
                return field;
    return nullptr;
}

int TUserForm::GetFieldCount() const
{
    int fields = 0;
    for (int page = 0; page < count(); ++page)
        fields += static_cast<int>(FieldsOfPage(widget(page)).size());
    return fields;
}

int TUserForm::IndexOfFieldCode(QByteArrayView code) const
{
    const QByteArray wanted = code.first(std::min<qsizetype>(code.size(), 3)).toByteArray().leftJustified(3, ' ');
    for (int page = 0; page < count(); ++page)
        for (TSuperIO* field : FieldsOfPage(widget(page)))
            if (const TSIOData* data = SIODataOf(field); data && data->Azon == wanted)
                return FieldTag(field);
    return -1;
}

TUserFormScrollBox* TUserForm::ScrollBoxOf(const TSuperIO* field)
{
    for (QWidget* w = field->parentWidget(); w; w = w->parentWidget())
        if (auto* box = qobject_cast<TUserFormScrollBox*>(w))
            return box;
    return nullptr;
}

int TUserForm::FieldTabOrder(const TSuperIO* field) const
{
    const TUserFormScrollBox* box = ScrollBoxOf(field);
    return box ? box->TabOrderOf(field) : -1;
}

void TUserForm::SetFieldTabOrder(TSuperIO* field, int order)
{
    if (TUserFormScrollBox* box = ScrollBoxOf(field)) {
        box->MoveInTabList(field, order);
        // Without this the list would change but the Tab key would still follow the old order.
        box->ApplyFocusChain();
    }
}

void TUserForm::ShowPagesForGroups(const QString& group1, const QString& group2, TTopFile* pageFile,
                                   const QString& group3)
{
    const QStringList groups{group1.trimmed(), group2.trimmed(), group3.trimmed()};
    std::vector<uint8_t> record(std::max<int>(pageFile->DataLen, 8), 0);
    for (int page = 0; page < count(); ++page) {
        uint8_t key[UserFormKeyBufferLength] = {};
        const QByteArray pageKey = UserTableField(tabText(page));
        std::copy(pageKey.begin(), pageKey.end(), key);
        // A page found in pageFile shows only when one of the three groups has its name; a page
        // not found always shows. With pages A, B and C, A and B in the file and only A among the
        // groups, A and C stay visible.
        const bool groupPage = pageFile->btrv(5, record.data(), 0, key);
        setTabVisible(page, !groupPage || groups.contains(tabText(page).trimmed()));
    }
}

bool TUserForm::ListButtonClick(TSuperIO*)
{
    return false;
}

bool TUserForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && OnMouseDown)
        if (auto* field = qobject_cast<TSuperIO*>(watched); field && SIODataOf(field))
            OnMouseDown(field, static_cast<QMouseEvent*>(event));
    // The press has only been reported; the event still goes on to the field.
    return QTabWidget::eventFilter(watched, event);
}
