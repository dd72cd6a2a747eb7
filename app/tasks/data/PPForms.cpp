/*
 * Stores the definitions of forms made of edit fields and buttons, builds live controls from them,
 * and saves and shows the values that tasks hold in those fields. LoadFormFields turns the records
 * into fields in tab order; LoadFormControls makes a control for each and attaches a TFieldTag, by
 * which the value methods find the control again. The controls must therefore exist before
 * LoadFieldValues or ShowProjectForm can fill them. Saving deletes the old records of the form or
 * node and inserts the new set in one transaction. An optional stamp, a digest of the stored
 * definitions, lets a save refuse a form that changed since it was loaded.
 */
#include "app/tasks/data/PPForms.h"

#include "app/records/users/TUsersNames.h"
#include "app/tasks/data/PPRecordReads.h"
#include "app/tasks/data/TPPCom.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/FileHelpers.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/PPFIELDS.h"
#include "schema/records/PPFORM.h"
#include "schema/records/PPNODE.h"
#include "schema/records/PPTREE.h"
#include "schema/records/PPVALS.h"

#include <QHash>
#include <QScrollArea>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace tasks {

namespace op = engine::op;

namespace {

// One byte more than the limit, so a text of full length still has its closing NUL inside the
// area.
constexpr int kTextArea = kFieldTextLimit + 1;

#pragma pack(push, 1)
// The text follows the fixed part directly, which both the record length and the digest rely on.
// Stored records are only as long as their text needs.
struct TFieldDefinition {
    schema::PPFIELDS_Record Head;
    char Text[kTextArea];
};
// Unlike definitions, values are written at the full length of this struct, whatever their
// content.
struct TFieldValue {
    schema::PPVALS_Record Head;
    uint8_t Value[kTextArea];
};
// Key 1 of PPFIELDS: the form and the four bytes after it.
struct TFormFieldKey {
    int32_t FormID;
    // Left zero when a walk over a form's definitions starts; the reads then fill it with the
    // found record's key.
    char Rest[4];
};
// Key 0 of PPVALS. A field id of INT32_MIN seeks the node's first value, as no field id sorts
// below it.
struct TNodeFieldKey {
    int32_t NodeID;
    int32_t FieldID;
};
#pragma pack(pop)
// These pin the record layout: 178 fixed bytes before a definition's text, 108 before a value, and
// an area of 32768 bytes after either.
static_assert(sizeof(TFieldDefinition) == 178 + 32768);
static_assert(sizeof(TFieldValue) == 32876);

constexpr int kDefinitionFixed = sizeof(schema::PPFIELDS_Record);

QString Formatted(const QString& resource, int32_t value)
{
    return Tr(resource).replace(QStringLiteral("%d"), QString::number(value));
}

[[noreturn]] void RaiseDeleting()
{
    throw EBorvikaException(Tr(QStringLiteral("rsErrorDeleting=Hiba a rekord törlése közben")));
}

// A text past the limit is refused, never cut.
QByteArray LimitedText(const QString& text)
{
    // The later copies into the fixed text areas rely on this check. The limit is 32767
    // characters, at one byte each in code page 1250, so 32767 pass and 32768 raise.
    if (text.size() > kFieldTextLimit)
        throw EBorvikaException(Tr(QStringLiteral("rsTextTooLong=%1 legfeljebb %2 karakter lehet, ez %3 karakter"))
                                    .arg(Tr(QStringLiteral("rsFieldText=A mező szövege")))
                                    .arg(kFieldTextLimit)
                                    .arg(text.size()));
    return ToCp1250(text);
}

// The box's content, which holds the field controls; made when it has none.
QWidget& Content(QScrollArea& box)
{
    // The scroll area takes ownership of the new widget; later calls find it again and keep it.
    if (box.widget() == nullptr) {
        auto* content = new QWidget;
        content->resize(box.viewport()->size());
        box.setWidget(content);
    }
    return *box.widget();
}

// The edits and buttons among the container's children, in its component order.
std::vector<QWidget*> FieldControls(QWidget& container)
{
    // Only direct children are looked at, so a caller has to pass the widget that holds the
    // controls, not the scroll area around it. Widgets without a tag are left out.
    std::vector<QWidget*> controls;
    for (QObject* child : container.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && FieldTagOf(widget) != nullptr)
            controls.push_back(widget);
    }
    return controls;
}

// The tab order of the field controls: their places along the focus chain,
// walked from the container, so that the chain's first field is first.
std::map<QWidget*, int> TabOrders(QWidget& container, const std::vector<QWidget*>& controls)
{
    // A composite field takes the focus in an inner widget, so each stop of the chain is traced up
    // to the container's direct child, and the first stop inside a field fixes its number. A chain
    // of container, field A, A's inner edit and field B gives A 0 and B 1.
    std::map<QWidget*, int> orders;
    if (controls.empty())
        return orders;
    QWidget* start = &container;
    QWidget* widget = start;
    int next = 0;
    do {
        QWidget* field = widget;
        // Climbing from the container itself or from a widget outside it ends at null, and such a
        // stop is passed over.
        while (field != nullptr && field->parentWidget() != &container)
            field = field->parentWidget();
        if (field != nullptr && FieldTagOf(field) != nullptr && !orders.count(field))
            orders[field] = next++;
        widget = widget->nextInFocusChain();
    } while (widget != nullptr && widget != start);
    // Fields the chain did not reach are numbered last, in component order. TabOrdered looks up
    // every control with at(), which would throw for a missing one.
    for (QWidget* control : controls)
        if (!orders.count(control))
            orders[control] = next++;
    return orders;
}

// Locks the container's painting while its controls are rebuilt, also when
// the rebuild raises.
class TUpdatesLocked {
public:
    // Remembers the earlier state, so a lock inside another one does not switch painting on again
    // too early.
    explicit TUpdatesLocked(QWidget& widget) : widget_(widget), enabled_(widget.updatesEnabled())
    {
        widget_.setUpdatesEnabled(false);
    }
    ~TUpdatesLocked() { widget_.setUpdatesEnabled(enabled_); }
    TUpdatesLocked(const TUpdatesLocked&) = delete;
    TUpdatesLocked& operator=(const TUpdatesLocked&) = delete;

private:
    QWidget& widget_;
    bool enabled_;
};

// The text after the fixed part of the definition the last read of the file
// gave, up to its NUL or the record's end.
QByteArrayView StoredText(const TFieldDefinition& definition, const TTopFile& fields);

QString DefinitionText(const TFieldDefinition& definition, const TTopFile& fields)
{
    return FromCp1250(StoredText(definition, fields));
}

// The bytes of the value area the last read gave.
int ValueLength(const TTopFile& values) { return int(values.DataLen) - int(sizeof(schema::PPVALS_Record)); }

int32_t ReadInt(const uint8_t* bytes)
{
    int32_t value = 0;
    // Copied bytewise because the value area gives no promise of alignment for an int32_t.
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A fixed text field as FixedFieldText gives it, its padding cut before it
// is decoded: a form's load decodes hundreds of them.
QString PaddedText(const char* field, int width)
{
    // The blanks go before decoding; trimmed() then removes what other white space is left at the
    // ends.
    QByteArrayView bytes(field, width);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return FromCp1250(bytes).trimmed();
}

// The digest of one definition as stored: its fixed part and the text after
// it. It only tells a changed form from the one loaded, within one run.
size_t DefinitionDigest(const TFieldDefinition& definition, QByteArrayView text)
{
    // A fixed seed, so that equal bytes give the same digest at load and at save.
    constexpr size_t kSeed = 0x50504649;
    // Hashes the head and the text as one run of bytes from the start of the struct. The closing
    // NUL is left out on both the load and the save path, which lets their digests agree.
    return qHashBits(&definition, size_t(kDefinitionFixed + text.size()), kSeed);
}

// A form's definitions as one stamp, whatever order they were read in.
QByteArray FormStamp(std::vector<size_t> digests)
{
    std::sort(digests.begin(), digests.end());
    // The number of definitions shows in the length too: three fields give three digests, and a
    // form without fields gives an empty stamp.
    return QByteArray(reinterpret_cast<const char*>(digests.data()), qsizetype(digests.size() * sizeof(size_t)));
}

QByteArrayView StoredText(const TFieldDefinition& definition, const TTopFile& fields)
{
    // A record shorter than the fixed part counts as having no text; without the lower bound the
    // negative difference would become a huge size_t.
    const size_t most = size_t(std::max(0, int(fields.DataLen) - kDefinitionFixed));
    return QByteArrayView(definition.Text, qsizetype(qstrnlen(definition.Text, most)));
}

} // namespace

// The tag is a child of its control and is deleted with it.
TFieldTag::TFieldTag(QWidget* control) : QObject(control) {}

// Returns null for a null control or one without a tag, which is how field controls are told from
// other widgets.
TFieldTag* FieldTagOf(const QWidget* control)
{
    if (control == nullptr)
        return nullptr;
    for (QObject* child : control->children())
        if (auto* tag = dynamic_cast<TFieldTag*>(child))
            return tag;
    return nullptr;
}

TPPForms::TPPForms(TPPCom& com) : com_(com), tables_(com.Tables()) {}

QString TPPForms::FormName(int32_t formId)
{
    schema::PPFORM_Record form{};
    int32_t key = formId;
    if (!ReadRecord(*tables_.Ppform(), op::kGetEqual, &form, sizeof form, 0, &key))
        throw EBorvikaException(QStringLiteral("Nem található az(z) %1 kódú űrlap").arg(formId));
    return FixedFieldText(form.Name, sizeof form.Name);
}

// One node with this form id in key 5 is enough to make the form used; the node's Deleted flag is
// not looked at.
bool TPPForms::IsFormUnused(int32_t formId)
{
    schema::PPNODE_Record node{};
    int32_t key = formId;
    return !ReadRecord(*tables_.Ppnode(), op::kGetEqual, &node, sizeof node, 5, &key);
}

TFormField TFormField::NewEdit()
{
    TFormField field;
    field.Caption = QStringLiteral("Felirat:");
    return field;
}

TFormField TFormField::NewButton()
{
    TFormField field;
    field.Kind = fkButton;
    field.ButtonType = 0;
    field.Caption = QStringLiteral("Felirat");
    field.EditWidth = 75;
    return field;
}

// Applied both at load and at save, so a date field given the width 120 is stored as 68 and read
// back as 68.
int32_t TFormField::ValueWidth(int32_t kind, int32_t width)
{
    // The widths the edit's date and time masks take.
    if (kind == fkDate)
        return 68;
    if (kind == fkTime)
        return 36;
    return width;
}

void TPPForms::ConfigureFieldControl(TSuperIO& control, int32_t kind)
{
    // Indexed by kind, so the kinds from fkText to fkTime must stay 0 to 4 in this order. Other
    // kinds are edited as plain text.
    static const QChar kTypes[] = {u's', u'l', u'd', u'y', u'h'};
    control.SetValueType(kind >= fkText && kind <= fkTime ? kTypes[kind] : QChar(u's'));
    // All the settings are made anew for either case, since ShowLinkedProperty and ShowProjectForm
    // call this again to turn an existing control into another kind.
    const bool dropDown = kind >= fkList && kind <= fkDocument;
    control.SetDropDownEnabled(dropDown);
    control.SetDropDownBitmap(dropDown && kind != fkList ? QStringLiteral("BTNPPP") : QString());
    // A list field's value is the index of its chosen item: nothing is typed.
    if (control.Edit() != nullptr)
        control.Edit()->setReadOnly(kind == fkList);
}

// The walk reads the form's definitions through key 1, whose order need not be the tab order, so
// the fields are sorted at the end. A form without definitions gives an empty list and, if asked
// for, an empty stamp.
std::vector<TFormField> TPPForms::LoadFormFields(int32_t formId, QByteArray* stamp)
{
    std::vector<TFormField> loaded;
    std::vector<int> tabOrders;
    std::vector<size_t> digests;
    TTopFile& fields = *tables_.Ppfields();
    // On the heap, as one definition buffer takes more than 32 KB.
    auto definition = std::make_unique<TFieldDefinition>();
    TFormFieldKey key{formId, {}};
    for (bool found = ReadRecord(fields, op::kGetGreaterOrEqual, definition.get(), sizeof(TFieldDefinition), 1, &key);
         found && definition->Head.FormID == formId;
         found = ReadRecord(fields, op::kGetNext, definition.get(), sizeof(TFieldDefinition), 1, &key)) {
        const schema::PPFIELDS_Record& head = definition->Head;
        // The text's length comes from the file's DataLen, which describes the last read, so it is
        // taken before the next one.
        const QByteArrayView text = StoredText(*definition, fields);
        if (stamp != nullptr)
            digests.push_back(DefinitionDigest(*definition, text));
        TFormField& field = loaded.emplace_back();
        field.FieldID = head.FieldID;
        field.Kind = head.Kind;
        field.Required = head.Required;
        field.LinkedNodeID = head.LinkedNode;
        field.SourceFieldID = head.SourceFld;
        field.LinkedProperty = head.LinkedProp;
        field.Caption = PaddedText(head.Caption, sizeof head.Caption);
        field.Left = head.Left;
        field.Top = head.Top;
        field.EditWidth = head.EditWidth;
        if (head.Kind == fkButton) {
            // For a button the MaxLength column holds the button's type; SaveFormFields writes it
            // the same way.
            field.ButtonType = head.MaxLength;
        } else {
            field.PostText = PaddedText(head.PostText, sizeof head.PostText);
            field.CapWidth = head.CapWidth;
            field.EditWidth = TFormField::ValueWidth(head.Kind, head.EditWidth);
            field.PostWidth = head.PostWidth;
            // A stored length of zero or less means no limit of its own, so the general text limit
            // applies.
            field.MaxLength = head.MaxLength > 0 ? head.MaxLength : kFieldTextLimit;
            field.Decimals = std::clamp(head.Decimals, 0, 255);
            field.Text = FromCp1250(text);
        }
        // Read as a signed 16-bit number, the form in which SaveFormFields writes it.
        tabOrders.push_back(int(int16_t(head.TabOrder)));
    }
    if (stamp != nullptr)
        *stamp = FormStamp(std::move(digests));
    if (std::is_sorted(tabOrders.begin(), tabOrders.end()))
        return loaded;
    // Into their tab order; of equal orders the one read first stays first.
    std::vector<size_t> order(loaded.size());
    // Indices are sorted instead of the fields, so that tabOrders still matches by position during
    // the sort. Tab orders 2, 0, 1 give the index order 1, 2, 0.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return tabOrders[a] < tabOrders[b]; });
    std::vector<TFormField> ordered;
    ordered.reserve(loaded.size());
    // Each index occurs once, so no field is moved from twice.
    for (const size_t i : order)
        ordered.push_back(std::move(loaded[i]));
    return ordered;
}

void TPPForms::LoadFormControls(int32_t formId, QScrollArea& box)
{
    // Read before the old controls are deleted, so a read that raises leaves the box as it was.
    const std::vector<TFormField> definitions = LoadFormFields(formId);
    QWidget& content = Content(box);
    TUpdatesLocked locked(*box.window());
    // findChildren returns a list of its own, so deleting while going through it is possible. Only
    // direct children are deleted; their inner widgets go with them.
    for (QWidget* control : content.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete control;
    QWidget* previous = nullptr;
    for (const TFormField& field : definitions) {
        QWidget* control = nullptr;
        if (field.Kind == fkButton) {
            auto* button = new TXButton(&content);
            button->setText(field.Caption);
            button->move(field.Left, field.Top);
            button->resize(field.EditWidth, button->height());
            control = button;
        } else {
            auto* edit = new TSuperIO(&content);
            edit->SetEditEnabled(true);
            edit->SetCaptionEnabled(true);
            edit->SetDateYearEnabled(true);
            edit->SetDateCenturyEnabled(true);
            edit->SetPostScriptBorder(true);
            edit->SetPostScriptEnabled(field.PostWidth > 0);
            ConfigureFieldControl(*edit, field.Kind);
            edit->SetCaption(field.Caption);
            edit->move(field.Left, field.Top);
            edit->SetPostScript(field.PostText);
            edit->SetCaptionWidth(field.CapWidth);
            // Dates and times keep the width of their value type.
            if (field.Kind != fkDate && field.Kind != fkTime)
                edit->SetEditWidth(field.EditWidth);
            edit->SetPostScriptWidth(field.PostWidth);
            edit->SetMaxLength(field.MaxLength);
            edit->SetValueDec(field.Decimals);
            // A list field keeps its choices in Text, one to a line: three lines give the items 0
            // to 2. For other kinds Text is the content shown until a stored value replaces it.
            if (field.Kind == fkList)
                edit->SetItems(field.Text.split(u'\n'));
            else
                edit->SetText(field.Text);
            control = edit;
        }
        auto* tag = new TFieldTag(control);
        // Copies only the identity part of the field, which the value methods later read from the
        // tag.
        static_cast<TFieldIdentity&>(*tag) = field;
        // A child added to a parent that is already visible stays hidden until it is shown.
        control->show();
        // Linking each control to the one before it makes the focus chain follow the order of the
        // definitions.
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// Replaces all of the form's definitions with the given fields. The vector has to be in tab order,
// since a field's position becomes its stored order. With a stamp, the form must be unused and
// unchanged since the stamp was made; without one, neither is checked.
void TPPForms::SaveFormFields(int32_t formId, std::vector<TFormField>& fields, QByteArray* stamp)
{
    // The texts are checked before anything is written.
    std::vector<QByteArray> texts;
    texts.reserve(fields.size());
    // Buttons get an empty entry, so texts and fields keep the same indices.
    for (const TFormField& field : fields)
        texts.push_back(field.Kind == fkButton ? QByteArray() : LimitedText(field.Text));

    TTopFile& file = *tables_.Ppfields();
    TRecordTransaction transaction(!InTransaction());
    // Asked for before the deletion loop, while the old definitions still hold their ids.
    int32_t nextId = com_.NextKey0(file);
    // Asked again here: a task may have taken the form since it was loaded.
    if (stamp != nullptr && !IsFormUnused(formId))
        throw EBorvikaException(QStringLiteral("Az űrlapot már hozzárendelték egy vagy több feladathoz,\r"
                                               "ezért a módosításokat csak más néven mentheti el"));
    auto definition = std::make_unique<TFieldDefinition>();
    TFormFieldKey key{formId, {}};
    std::vector<size_t> stored;
    // The current record is gone after each delete, so the loop seeks the form's first definition
    // again until none is left.
    while (ReadRecord(file, op::kGetGreaterOrEqual, definition.get(), sizeof(TFieldDefinition), 1, &key)
           && definition->Head.FormID == formId) {
        // The digest is taken from the record just read, before it is deleted.
        if (stamp != nullptr)
            stored.push_back(DefinitionDigest(*definition, StoredText(*definition, file)));
        if (!QuietOp(file, op::kDelete, definition.get(), sizeof(TFieldDefinition), 1, &key))
            RaiseDeleting();
        // The read put the found record's key into the buffer, so the start key has to be set
        // again.
        key = TFormFieldKey{formId, {}};
    }
    // The comparison can only be made once all old definitions were read, which is after their
    // deletion. Throwing here passes over Commit, so the deletions are not committed.
    if (stamp != nullptr && FormStamp(std::move(stored)) != *stamp)
        throw EBorvikaException(QStringLiteral("Az űrlapot időközben más módosította"));
    std::vector<size_t> written;
    std::vector<std::pair<size_t, int32_t>> numbered;
    for (size_t i = 0; i < fields.size(); ++i) {
        const TFormField& field = fields[i];
        int32_t fieldId = field.FieldID;
        // An id of -1 marks a new field. Existing fields keep theirs, because the values in PPVALS
        // refer to a field by its id.
        if (fieldId == -1) {
            fieldId = nextId++;
            numbered.emplace_back(i, fieldId);
        }
        // The buffer still holds an earlier record. Clearing it gives the unset columns known
        // bytes, on which the digest depends, and leaves a NUL after the text.
        std::memset(definition.get(), 0, sizeof(TFieldDefinition));
        schema::PPFIELDS_Record& head = definition->Head;
        head.FieldID = fieldId;
        head.FormID = formId;
        SetFixedField(head.Caption, sizeof head.Caption, field.Caption);
        head.EditWidth = field.EditWidth;
        if (field.Kind == fkButton) {
            SetFixedField(head.PostText, sizeof head.PostText, QString());
            head.MaxLength = field.ButtonType;
        } else {
            SetFixedField(head.PostText, sizeof head.PostText, field.PostText);
            head.CapWidth = field.CapWidth;
            head.PostWidth = field.PostWidth;
            head.EditWidth = TFormField::ValueWidth(field.Kind, field.EditWidth);
            head.MaxLength = field.MaxLength;
            head.Decimals = field.Decimals;
        }
        head.Left = field.Left;
        head.Top = field.Top;
        // The order comes from the position in the vector, not from an order stored in the field.
        head.TabOrder = int16_t(i);
        head.Kind = field.Kind;
        head.Required = field.Required;
        head.LinkedNode = field.LinkedNodeID;
        head.SourceFld = field.SourceFieldID;
        head.LinkedProp = field.LinkedProperty;
        std::memcpy(definition->Text, texts[i].constData(), size_t(texts[i].size()));
        written.push_back(DefinitionDigest(*definition, texts[i]));
        uint8_t insertKey[engine::kMaxKeyLength] = {};
        // The length covers the fixed part, the text and one NUL: "Igen" makes 178 + 4 + 1 = 183
        // bytes. The longest text gives 32946, which fits in 16 bits.
        if (!QuietOp(file, op::kInsert, definition.get(), uint16_t(kDefinitionFixed + texts[i].size() + 1), 0,
                     insertKey))
            RaiseInsertError();
    }
    transaction.Commit();
    // Only a form that was written whole gives its new fields their ids.
    for (const auto& [index, fieldId] : numbered)
        fields[index].FieldID = fieldId;
    // The stamp now describes what was just written, so the same form can be saved again without
    // being loaded first.
    if (stamp != nullptr)
        *stamp = FormStamp(std::move(written));
}

int32_t TPPForms::SaveFormAs(const QString& name, uint8_t formType, std::vector<TFormField>& fields,
                             QByteArray& stamp)
{
    // Works on copies whose ids are cleared, so the new form gets fields of its own and the
    // caller's fields stay as they were if anything raises.
    std::vector<TFormField> copies = fields;
    for (TFormField& field : copies)
        field.FieldID = -1;
    // Opened around both steps, so the form record and its fields are committed together;
    // SaveFormFields finds a transaction already running.
    TRecordTransaction transaction(!InTransaction());
    const int32_t formId = com_.NewForm(name, formType);
    QByteArray written;
    // The empty stamp matches the new form, which has no definitions yet, so the check for changes
    // passes and the stamp of the written fields comes back.
    SaveFormFields(formId, copies, &written);
    transaction.Commit();
    // The caller's fields and stamp change only after the commit.
    fields = std::move(copies);
    stamp = written;
    return formId;
}

// Opens no transaction itself; DeleteFieldValues and SaveFieldValues call it inside theirs. As
// with a form's definitions, it seeks the first value again after each delete, with the key set
// anew.
void TPPForms::DeleteValuesOf(int32_t nodeId)
{
    TTopFile& values = *tables_.Ppvals();
    auto value = std::make_unique<TFieldValue>();
    TNodeFieldKey key{nodeId, INT32_MIN};
    while (ReadRecord(values, op::kGetGreaterOrEqual, value.get(), sizeof(TFieldValue), 0, &key)
           && value->Head.NodeID == nodeId) {
        if (!QuietOp(values, op::kDelete, value.get(), sizeof(TFieldValue), 0, &key))
            RaiseDeleting();
        key = TNodeFieldKey{nodeId, INT32_MIN};
    }
}

void TPPForms::DeleteFieldValues(int32_t nodeId)
{
    TRecordTransaction transaction(!InTransaction());
    DeleteValuesOf(nodeId);
    transaction.Commit();
}

bool TPPForms::HasNoFieldValues(int32_t nodeId)
{
    auto value = std::make_unique<TFieldValue>();
    TNodeFieldKey key{nodeId, INT32_MIN};
    // Without values of its own, the seek fails or lands on a later node, so the found record's
    // node id has to be compared.
    return !ReadRecord(*tables_.Ppvals(), op::kGetGreaterOrEqual, value.get(), sizeof(TFieldValue), 0, &key)
           || value->Head.NodeID != nodeId;
}

// Replaces the node's stored values with what the container's edits hold. With the form id -1
// nothing is gathered, and the old values are just deleted.
void TPPForms::SaveFieldValues(int32_t nodeId, int32_t formId, QWidget& container)
{
    struct TPending {
        int32_t FieldID;
        QByteArray Value;
    };
    // Gathered completely before the transaction starts, so a text that is too long raises before
    // anything is deleted.
    std::vector<TPending> pending;
    if (formId != -1) {
        for (QWidget* control : FieldControls(container)) {
            auto* edit = qobject_cast<TSuperIO*>(control);
            const TFieldTag& tag = *FieldTagOf(control);
            // Buttons hold no value, and a field with the id -1 has none under which a value could
            // be stored.
            if (edit == nullptr || tag.FieldID == -1)
                continue;
            QByteArray value;
            // Lists and documents are stored as a four-byte number, -1 for no choice. For a list
            // it is the item's index; for a document it is the id that ShowValue put into the
            // control as its single item.
            if (tag.Kind == fkList || tag.Kind == fkDocument) {
                int32_t number = -1;
                if (tag.Kind == fkList)
                    number = edit->GetItemIndex();
                else if (!edit->Items().isEmpty())
                    number = edit->Items().first().toInt();
                value = QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
            } else {
                value = LimitedText(edit->Text());
            }
            pending.push_back({tag.FieldID, value});
        }
    }

    TRecordTransaction transaction(!InTransaction());
    DeleteValuesOf(nodeId);
    TTopFile& values = *tables_.Ppvals();
    auto value = std::make_unique<TFieldValue>();
    for (const TPending& field : pending) {
        // Clears the previous field's value, which may be longer than the next one, and so also
        // leaves a NUL after a text.
        std::memset(value.get(), 0, sizeof(TFieldValue));
        value->Head.NodeID = nodeId;
        value->Head.FieldID = field.FieldID;
        std::memcpy(value->Value, field.Value.constData(), size_t(field.Value.size()));
        uint8_t key[engine::kMaxKeyLength] = {};
        if (!QuietOp(values, op::kInsert, value.get(), sizeof(TFieldValue), 0, key))
            RaiseInsertError();
    }
    transaction.Commit();
}

// Length counts for texts alone; the number kinds read the first four bytes. The control's list
// items must be set before the call, since a list value is checked against them.
void TPPForms::ShowValue(TSuperIO& control, int32_t kind, const uint8_t* value, int length)
{
    if (kind == fkList) {
        const int32_t index = ReadInt(value);
        // The list may have become shorter since the value was stored: index 5 in a list of three
        // items shows as empty.
        if (index >= 0 && index < control.Items().size())
            control.SetItemIndex(index);
        else
            control.SetText(QString());
    } else if (kind == fkDocument) {
        const int32_t documentId = ReadInt(value);
        // Emptied first, so a field without a document does not keep the id of one shown earlier.
        control.SetItems({});
        if (documentId != -1) {
            control.SetText(DocumentText(documentId));
            // The control shows the title, while the id stays behind as its only item, from where
            // SaveFieldValues takes it.
            control.SetItems({QString::number(documentId)});
        } else {
            control.SetText(QString());
        }
    } else {
        // A record may end with its text, without the NUL.
        const auto* text = reinterpret_cast<const char*>(value);
        // The length is negative for a record shorter than its fixed part, and the clamp turns
        // that into an empty text.
        const size_t most = size_t(std::clamp(length, 0, kFieldTextLimit));
        control.SetText(FromCp1250(QByteArrayView(text, qsizetype(qstrnlen(text, most)))).trimmed());
    }
    ShowFieldLookupText(control, kind);
}

void TPPForms::LoadFieldValues(int32_t nodeId, QWidget& container)
{
    TTopFile& values = *tables_.Ppvals();
    auto value = std::make_unique<TFieldValue>();
    TNodeFieldKey key{nodeId, INT32_MIN};
    for (bool found = ReadRecord(values, op::kGetGreaterOrEqual, value.get(), sizeof(TFieldValue), 0, &key);
         found && value->Head.NodeID == nodeId;
         found = ReadRecord(values, op::kGetNext, value.get(), sizeof(TFieldValue), 0, &key)) {
        // A value whose field has no control in the container is passed over. In the other
        // direction, a control without a stored value keeps the text its definition gave it.
        TSuperIO* control = FindFieldControl(container, value->Head.FieldID);
        if (control != nullptr)
            ShowValue(*control, FieldTagOf(control)->Kind, value->Value, ValueLength(values));
    }
}

// Finds edits only; the id of a button gives null, like an unknown one.
TSuperIO* TPPForms::FindFieldControl(QWidget& container, int32_t fieldId)
{
    for (QWidget* control : FieldControls(container)) {
        auto* edit = qobject_cast<TSuperIO*>(control);
        if (edit != nullptr && FieldTagOf(edit)->FieldID == fieldId)
            return edit;
    }
    return nullptr;
}

// Writes the name that belongs to the typed code behind the field. It reads the control's text, so
// it has to run after the value was set.
void TPPForms::ShowFieldLookupText(TSuperIO& control, int32_t kind)
{
    const QString code = control.Text().trimmed();
    switch (kind) {
    case fkArticle:
        control.SetPostScript(tables_.CtorzsName(code));
        break;
    case fkPartner:
        control.SetPostScript(tables_.UgyfelName(code));
        break;
    case fkAccount:
        control.SetPostScript(tables_.SzamlaName(code));
        break;
    case fkJob:
        control.SetPostScript(tables_.MuszamName(code));
        break;
    case fkMovement: {
        bool number = false;
        const uint code16 = code.toUInt(&number);
        // Movement codes have 16 bits: 65535 is looked up, while 65536, an empty text or letters
        // clear the name instead of being cut to a wrong code.
        control.SetPostScript(number && code16 <= 0xFFFF ? tables_.MozgasName(uint16_t(code16)) : QString());
        break;
    }
    case fkDocument:
        control.SetPostScript(QString());
        break;
    default:
        // The other kinds keep the text after the field that their definition gave.
        break;
    }
}

bool TPPForms::IsFieldEmpty(int32_t kind, const TSuperIO& control)
{
    // A date field is empty when it reads as day 0; its text is not looked at.
    if (kind == fkDate)
        return control.GetAsDateTime() == 0;
    if (kind == fkTime) {
        // The empty mask reads as its separator alone, or as blanks or
        // underscores around it.
        const QString text = control.Text();
        return text == QStringLiteral("  :  ") || text == QStringLiteral("__:__") || text.trimmed().isEmpty()
               || text == QStringLiteral(":");
    }
    return control.Text().isEmpty();
}

QString TPPForms::DocumentText(int32_t documentId)
{
    // Sized for the longest memo record, since the type, and with it the layout, is known only
    // after the read.
    std::vector<uint8_t> entry(vouchers::kMemoRecordLength, 0);
    int32_t key = documentId;
    if (!ReadRecord(*tables_.Protet(), op::kGetEqual, entry.data(), uint16_t(entry.size()), 2, &key))
        throw EBorvikaException(
            Formatted(QStringLiteral("rsNotFoundProtet=Nem található a(z) %d kódú dokumentum"), documentId));
    const auto& head = *reinterpret_cast<const schema::PROTET_Record*>(entry.data());
    // The title is a length-prefixed text: the document's file name, the
    // voucher's number and date.
    int offset = -1;
    int width = 0;
    // The two record types keep their title in different places. The first byte at the offset is
    // the length, so the usable width is one less than the field's size.
    if (head.tipus == vouchers::kDocumentItem) {
        offset = offsetof(vouchers::TDocumentItem, filenev);
        width = sizeof(vouchers::TDocumentItem::filenev) - 1;
    } else if (head.tipus == vouchers::kVoucherItem) {
        offset = offsetof(vouchers::TVoucherItem, bszam);
        width = sizeof(vouchers::TVoucherItem::bszam) - 1;
    }
    // Records of other types have no title to show, and that is not an error.
    if (offset < 0)
        return QString();
    // The stored length is held to the field's width: in a field of 21 bytes, a length byte of 200
    // still reads 20 characters.
    const int length = std::min<int>(entry[size_t(offset)], width);
    return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(&entry[size_t(offset) + 1]), length)).trimmed();
}

// Shows one property of a task in a control and turns the control into the matching kind first.
// The property numbers are the positions in StandardTaskAttributes, so the two must change
// together. A missing task raises.
void TPPForms::ShowLinkedProperty(TSuperIO& control, int32_t property, int32_t nodeId)
{
    schema::PPNODE_Record node{};
    int32_t key = nodeId;
    if (!ReadRecord(*tables_.Ppnode(), op::kGetEqual, &node, sizeof node, 0, &key))
        throw EBorvikaException(QStringLiteral("Nem található a(z) %1 kódú feladat").arg(nodeId));
    auto showList = [&](const QStringList& items, int32_t index) {
        ConfigureFieldControl(control, fkList);
        control.SetItems(items);
        // A stored number outside the list shows as empty instead of choosing an item.
        if (index >= 0 && index < items.size())
            control.SetItemIndex(index);
        else
            control.SetText(QString());
    };
    auto showDate = [&](double day) {
        ConfigureFieldControl(control, fkDate);
        // The time of day is dropped: 45000.75 shows the date of day 45000.
        control.SetText(DateToTextOrEmpty(std::trunc(day)));
    };
    switch (property) {
    case 0:
        ConfigureFieldControl(control, fkText);
        control.SetText(QString::number(node.NodeID));
        break;
    case 1:
        ConfigureFieldControl(control, fkText);
        control.SetText(FixedFieldText(node.Caption, sizeof node.Caption));
        break;
    case 2:
        showList({DeletedText(0), DeletedText(1)}, node.Deleted);
        break;
    case 3:
        showList({StateText(0), StateText(1), StateText(2)}, node.State);
        break;
    case 4:
        showDate(node.ClosedDate);
        break;
    case 5:
        // The expected end is calculated, not stored: a start on day 45000 with a duration of 5
        // shows day 45005.
        showDate(node.StartDate + node.Duration);
        break;
    case 6:
        ConfigureFieldControl(control, fkInteger);
        // Rounded to whole days, halves away from zero, so 2.5 shows as 3.
        control.SetText(QString::number(std::llround(node.Duration)));
        break;
    case 7:
        showDate(node.StartDate);
        break;
    case 8:
        showList({PriorityText(0), PriorityText(1), PriorityText(2)}, node.Priority);
        break;
    case 9:
        ConfigureFieldControl(control, fkText);
        control.SetText(UsersNames().GetLogonName(node.UserID));
        break;
    default:
        control.SetText(QString());
        break;
    }
}

// Fills the controls of a project's form from the tasks their definitions link to, then locks
// them. The controls must already be in the container. A project that is not found leaves the
// container untouched, without an exception.
void TPPForms::ShowProjectForm(int32_t treeId, QWidget& container)
{
    schema::PPTREE_Record tree{};
    int32_t treeKey = treeId;
    if (!ReadRecord(*tables_.Pptree(), op::kGetEqual, &tree, sizeof tree, 0, &treeKey))
        return;
    TTopFile& fields = *tables_.Ppfields();
    auto definition = std::make_unique<TFieldDefinition>();
    auto source = std::make_unique<TFieldDefinition>();
    auto value = std::make_unique<TFieldValue>();
    std::vector<TSuperIO*> shown;
    // The definitions first: the source fields are read from the same file.
    TFormFieldKey key{tree.FormID, {}};
    std::vector<schema::PPFIELDS_Record> definitions;
    for (bool found = ReadRecord(fields, op::kGetGreaterOrEqual, definition.get(), sizeof(TFieldDefinition), 1, &key);
         found && definition->Head.FormID == tree.FormID;
         found = ReadRecord(fields, op::kGetNext, definition.get(), sizeof(TFieldDefinition), 1, &key))
        definitions.push_back(definition->Head);

    for (const schema::PPFIELDS_Record& field : definitions) {
        TSuperIO* control = FindFieldControl(container, field.FieldID);
        if (control == nullptr)
            continue;
        // A link goes either to a property of the task, given by its number, or with -1 to the
        // value of another field filled in at that task.
        if (field.LinkedProp != -1) {
            ShowLinkedProperty(*control, field.LinkedProp, field.LinkedNode);
        } else {
            TNodeFieldKey valueKey{field.LinkedNode, field.SourceFld};
            int32_t sourceKey = field.SourceFld;
            const bool haveValue =
                ReadRecord(*tables_.Ppvals(), op::kGetEqual, value.get(), sizeof(TFieldValue), 0, &valueKey);
            // DataLen belongs to the last read of PPVALS, so the length is taken before that file
            // is read again. After a failed read it is not used.
            const int valueLength = ValueLength(*tables_.Ppvals());
            // The value does not tell its own kind; the source field's definition does, and for a
            // list it also supplies the items an index refers to.
            const bool haveSource =
                haveValue && ReadRecord(fields, op::kGetEqual, source.get(), sizeof(TFieldDefinition), 0, &sourceKey);
            if (haveSource) {
                ConfigureFieldControl(*control, source->Head.Kind);
                if (source->Head.Kind == fkList)
                    control->SetItems(DefinitionText(*source, fields).split(u'\n'));
                ShowValue(*control, source->Head.Kind, value->Value, valueLength);
            } else {
                // A source field that was not filled in, or whose definition is gone, leaves the
                // control empty.
                control->SetText(QString());
            }
        }
        shown.push_back(control);
    }
    // The project form only shows.
    for (TSuperIO* control : shown) {
        // Locked after all of them are filled, because ConfigureFieldControl sets the edit's
        // read-only state by kind and would undo it.
        control->setEnabled(false);
        if (control->Edit() != nullptr)
            control->Edit()->setReadOnly(true);
    }
}

std::vector<std::pair<int32_t, QString>> TPPForms::FormList(uint8_t formType)
{
    std::vector<std::pair<int32_t, QString>> forms;
    TTopFile& file = *tables_.Ppform();
    schema::PPFORM_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool found = ReadRecord(file, op::kGetFirst, &record, sizeof record, 1, key); found;
         found = ReadRecord(file, op::kGetNext, &record, sizeof record, 1, key))
        if (record.FormTyp == formType)
            forms.emplace_back(record.FormID, FixedFieldText(record.Name, sizeof record.Name));
    return forms;
}

std::vector<std::pair<int32_t, QString>> TPPForms::FormFieldList(int32_t formId)
{
    std::vector<std::pair<int32_t, QString>> list;
    TTopFile& fields = *tables_.Ppfields();
    auto definition = std::make_unique<TFieldDefinition>();
    TFormFieldKey key{formId, {}};
    for (bool found = ReadRecord(fields, op::kGetGreaterOrEqual, definition.get(), sizeof(TFieldDefinition), 1, &key);
         found && definition->Head.FormID == formId;
         found = ReadRecord(fields, op::kGetNext, definition.get(), sizeof(TFieldDefinition), 1, &key))
        if (definition->Head.Kind != fkButton)
            list.emplace_back(definition->Head.FieldID,
                              FixedFieldText(definition->Head.Caption, sizeof definition->Head.Caption));
    // Pairs sort by their first member, so the list goes by field id and not by caption.
    std::sort(list.begin(), list.end());
    return list;
}

std::vector<std::pair<int32_t, QString>> TPPForms::ProjectTaskList(int32_t treeId)
{
    std::vector<std::pair<int32_t, QString>> list;
    TTopFile& file = *tables_.Ppnode();
    schema::PPNODE_Record node{};
    // The lowest parent and position start the walk at the project's first node, whatever its
    // parent. Deleted tasks are listed too, as the flag is not tested.
    int32_t key[3] = {treeId, INT32_MIN, INT32_MIN};
    for (bool found = ReadRecord(file, op::kGetGreaterOrEqual, &node, sizeof node, 1, key);
         found && node.TreeID == treeId; found = ReadRecord(file, op::kGetNext, &node, sizeof node, 1, key))
        list.emplace_back(node.NodeID, FixedFieldText(node.Caption, sizeof node.Caption));
    std::sort(list.begin(), list.end());
    return list;
}

// The position in this list is the property number that ShowLinkedProperty takes and a field
// stores as its LinkedProperty, so an entry moved or inserted changes the meaning of stored forms.
QStringList TPPForms::StandardTaskAttributes()
{
    return {QStringLiteral("Feladat azonosító"), QStringLiteral("Feladat név"),     QStringLiteral("Státusz"),
            QStringLiteral("Bővitett státusz"),  QStringLiteral("Teljesítés dátuma"), QStringLiteral("Várható teljesítés"),
            QStringLiteral("Tevékenységi idő"),  QStringLiteral("Kezdési dátum"),    QStringLiteral("Prioritás"),
            QStringLiteral("Felhasználó")};
}

std::vector<QWidget*> TPPForms::TabOrdered(QWidget& container)
{
    const std::vector<QWidget*> controls = FieldControls(container);
    const std::map<QWidget*, int> orders = TabOrders(container, controls);
    std::vector<QWidget*> ordered = controls;
    // Sorts by the places TabOrders found, which also gives a number to controls outside the focus
    // chain.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](QWidget* a, QWidget* b) { return orders.at(a) < orders.at(b); });
    return ordered;
}

QString TPPForms::GetFieldControlCaption(const QWidget& control)
{
    if (const auto* edit = qobject_cast<const TSuperIO*>(&control))
        return edit->Caption();
    if (const auto* button = qobject_cast<const TXButton*>(&control))
        return button->text();
    return QString();
}

// Widgets that are neither an edit nor a button are left alone, just as GetFieldControlCaption
// gives an empty text for them.
void TPPForms::SetFieldControlCaption(QWidget& control, const QString& caption)
{
    if (auto* edit = qobject_cast<TSuperIO*>(&control))
        edit->SetCaption(caption);
    else if (auto* button = qobject_cast<TXButton*>(&control))
        button->setText(caption);
}

} // namespace tasks

namespace tasks {

TPPForms& TPPCom::Forms()
{
    // Made at the first call and kept from then on. It holds a reference to this TPPCom, so it
    // must not be used after the object is gone.
    if (!forms_)
        forms_ = std::make_shared<TPPForms>(*this);
    return *forms_;
}

} // namespace tasks
