#include "tools/kova/common/KovaFormControls.h"

#include "base/core/TPrfStdDates.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaMenus.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/KovaTimeTexts.h"

#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>

#include <algorithm>
#include <utility>

namespace kova::common {

using data::TKovaMenus;

namespace {

constexpr char FieldTypeDataProperty[] = "kovaFieldTypeData";
constexpr int FieldDateEditWidth = 65;
constexpr int FieldTimeEditWidth = 35;

const QString FieldEmptyDate = QStringLiteral("0000") + TPrfStdDates::DateSeparator + QStringLiteral("00") +
                               TPrfStdDates::DateSeparator + QStringLiteral("00");
const QString FieldMidnight = QStringLiteral("00:00");

[[noreturn]] void RaiseInvalidFieldType()
{
    throw data::EKovaException(QStringLiteral("Érvénytelen mezőtípus"));
}

// The date and time edits hand their keys to the module's key routines.
class FieldEditKeys : public QObject {
public:
    FieldEditKeys(QLineEdit* edit, bool date, TKovaMenus* dateMenus)
        : QObject(edit), edit_(edit), date_(date), dateMenus_(dateMenus)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != edit_ || event->type() != QEvent::KeyPress)
            return false;
        const QKeyEvent& key = *static_cast<QKeyEvent*>(event);
        return date_ ? DateEditKeyDown(edit_, key, dateMenus_) : WorkTimeEditKeyDown(edit_, key);
    }

private:
    QLineEdit* edit_;
    bool date_;
    QPointer<TKovaMenus> dateMenus_;
};

QLineEdit* NewFlatEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

// A masked edit showing the text when it fits the mask, else the fallback.
QLineEdit* NewMaskedEdit(const QString& mask, const QRegularExpression& fits, const QString& text,
                         const QString& fallback, int width, QWidget* parent)
{
    QLineEdit* edit = NewFlatEdit(parent);
    edit->setInputMask(mask + QStringLiteral(";_"));
    edit->setText(fits.match(text).hasMatch() ? text : fallback);
    edit->resize(width, edit->sizeHint().height());
    return edit;
}

Qt::KeyboardModifiers ShiftKeysOf(const QKeyEvent& key)
{
    return key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The value of one of the event's value rows in the control of its field.
void ShowFieldValue(QWidget* control, int type, const data::TKovaQuery& row)
{
    switch (type) {
    case data::ftText:
    case data::ftInteger:
    case data::ftFloat:
    case data::ftDate:
    case data::ftTime:
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            const QString text = type == data::ftText      ? row.Text(3)
                                 : type == data::ftInteger ? QString::number(row.Int(2))
                                 : type == data::ftFloat   ? FieldFloatText(row.Double(4))
                                 : type == data::ftDate    ? data::DateToEditText(row.DateTime(5))
                                                           : data::KovaTimeToText(row.DateTime(5));
            edit->setText(text);
        }
        break;
    case data::ftMemo:
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            memo->setPlainText(data::TextOfBlob(row.Blob(6)));
        break;
    case data::ftList:
        if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setCurrentIndex(row.Int(2) < combo->count() ? row.Int(2) : -1);
        break;
    default:
        break;
    }
}

} // namespace

QString FieldFloatText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

TFieldTypeData FieldTypeDataOf(const QWidget* control)
{
    if (!control)
        return {};
    return control->property(FieldTypeDataProperty).value<TFieldTypeData>();
}

void SetFieldTypeData(QWidget* control, const TFieldTypeData& data)
{
    control->setProperty(FieldTypeDataProperty, QVariant::fromValue(data));
}

QWidget* CreateFieldEdit(const QString& text, QWidget* parent)
{
    QLineEdit* edit = NewFlatEdit(parent);
    edit->setText(text);
    edit->resize(edit->sizeHint());
    return edit;
}

QWidget* CreateFieldMemo(const QString& text, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setFrameShape(QFrame::NoFrame);
    // Tab goes on to the form's next field, as in every other field.
    memo->setTabChangesFocus(true);
    memo->setPlainText(text);
    memo->resize(memo->sizeHint());
    return memo;
}

QWidget* CreateFieldDateEdit(const QString& text, QWidget* parent, TKovaMenus* dateMenus)
{
    const QString sep = QRegularExpression::escape(QString(TPrfStdDates::DateSeparator));
    static const QRegularExpression fits(QStringLiteral("^\\d{4}%1\\d{2}%1\\d{2}$").arg(sep));
    // The empty date's digits are the mask's.
    QLineEdit* edit = NewMaskedEdit(FieldEmptyDate, fits, text, FieldEmptyDate, FieldDateEditWidth, parent);
    edit->installEventFilter(new FieldEditKeys(edit, true, dateMenus));
    return edit;
}

QWidget* CreateFieldTimeEdit(const QString& text, QWidget* parent)
{
    static const QRegularExpression fits(QStringLiteral("^\\d{2}:\\d{2}$"));
    QLineEdit* edit =
        NewMaskedEdit(QStringLiteral("00:00"), fits, text, FieldMidnight, FieldTimeEditWidth, parent);
    edit->installEventFilter(new FieldEditKeys(edit, false, nullptr));
    return edit;
}

QWidget* CreateFieldCombo(const QString& text, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->setFrame(false);
    if (!text.isEmpty())
        combo->addItems(text.split(u';'));
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    combo->resize(combo->sizeHint());
    return combo;
}

QWidget* CreateFieldLabel(const QString& text, QWidget* parent)
{
    // The module's link label in its least form: a label the Tab key stops at.
    auto* label = new QLabel(text.isEmpty() ? QStringLiteral("Felirat") : text, parent);
    label->setFocusPolicy(Qt::TabFocus);
    label->setForegroundRole(QPalette::WindowText);
    label->setCursor(Qt::ArrowCursor);
    label->resize(label->sizeHint());
    return label;
}

QWidget* CreateFieldControl(const TFieldTypeData& data, int left, int top, int width, int height,
                            QWidget* parent, TKovaMenus* dateMenus)
{
    QWidget* control = nullptr;
    switch (data.FieldType) {
    case data::ftText:
    case data::ftInteger:
    case data::ftFloat: control = CreateFieldEdit(data.DefValue, parent); break;
    case data::ftMemo: control = CreateFieldMemo(data.DefValue, parent); break;
    case data::ftDate: control = CreateFieldDateEdit(data.DefValue, parent, dateMenus); break;
    case data::ftTime: control = CreateFieldTimeEdit(data.DefValue, parent); break;
    case data::ftList: control = CreateFieldCombo(data.DefValue, parent); break;
    case data::ftLabel: control = CreateFieldLabel(data.DefValue, parent); break;
    default: RaiseInvalidFieldType();
    }
    control->setObjectName(QStringLiteral("field%1").arg(data.FieldID));
    control->move(left, top);
    control->resize(width == -1 ? control->width() : width, height == -1 ? control->height() : height);
    SetFieldTypeData(control, data);
    return control;
}

QString GetFieldControlValue(const QWidget* control, int type, bool definition)
{
    if (!control)
        return {};
    switch (type) {
    case data::ftMemo:
        if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
            return memo->toPlainText();
        return {};
    case data::ftList:
        if (auto* combo = qobject_cast<const QComboBox*>(control)) {
            if (!definition)
                return combo->currentIndex() < 0 ? QString() : combo->currentText();
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            return items.join(u';');
        }
        return {};
    case data::ftLabel:
        if (auto* label = qobject_cast<const QLabel*>(control))
            return label->text();
        return {};
    case data::ftText:
    case data::ftInteger:
    case data::ftFloat:
    case data::ftDate:
    case data::ftTime:
        if (auto* edit = qobject_cast<const QLineEdit*>(control))
            return edit->text();
        return {};
    default: RaiseInvalidFieldType();
    }
}

QWidget* FindFormFieldControl(const QScrollArea* box, int fieldId)
{
    if (!box->widget())
        return nullptr;
    for (QWidget* control : box->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant record = control->property(FieldTypeDataProperty);
        if (record.isValid() && record.value<TFieldTypeData>().FieldID == fieldId)
            return control;
    }
    return nullptr;
}

void ClearFormControls(QScrollArea* box)
{
    if (!box->widget())
        return;
    const QList<QWidget*> controls = box->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (auto control = controls.rbegin(); control != controls.rend(); ++control)
        delete *control;
}

bool DateEditKeyDown(QLineEdit* edit, const QKeyEvent& key, TKovaMenus* dateMenus)
{
    if (ShiftKeysOf(key) != Qt::ControlModifier)
        return false;
    if (key.key() == Qt::Key_Space && dateMenus) {
        dateMenus->SetMenuDateEdit(edit);
        dateMenus->PopupDate()->popup(edit->mapToGlobal(edit->rect().bottomLeft()));
        return true;
    }
    if (key.key() == Qt::Key_Delete) {
        edit->setText(FieldEmptyDate);
        return true;
    }
    return false;
}

bool WorkTimeEditKeyDown(QLineEdit* edit, const QKeyEvent& key)
{
    const Qt::KeyboardModifiers shiftKeys = ShiftKeysOf(key);
    // The mask's blanks keep the digits in their places.
    int minutes = data::TimeTextToMinutes(edit->displayText().replace(u'_', u' '));
    if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
        const int step = shiftKeys == Qt::NoModifier        ? 15
                         : shiftKeys == Qt::ControlModifier ? 60
                         : shiftKeys == Qt::ShiftModifier   ? 5
                                                            : 0;
        minutes += key.key() == Qt::Key_Up ? step : -step;
    } else if (key.key() == Qt::Key_Delete && shiftKeys == Qt::ControlModifier) {
        minutes = 0;
    } else {
        return false;
    }
    edit->setText(data::MinutesToTimeText(std::max(minutes, 0)));
    return true;
}

int BuildFormControls(QScrollArea* box, data::TKovaForms& forms, int formId, int version, TKovaMenus* dateMenus)
{
    if (version == -1)
        version = forms.GetFormVersion(formId);
    ClearFormControls(box);
    if (!box->widget())
        box->setWidget(new QWidget);
    QWidget* page = box->widget();
    for (const data::TFormFieldRow& row : forms.FormFields(formId, version)) {
        const data::TFormField& field = row.Field;
        const TFieldTypeData record{row.ID,         field.FdType, -1,        field.Caption, field.DefValue,
                                    field.Notes,    field.ClVal,  field.Req, field.ReqClose};
        CreateFieldControl(record, field.Left, field.Top, field.Width, field.Height, page, dateMenus)->show();
    }
    // The page reaches the farthest control, so the area scrolls to each.
    const QRect used = page->childrenRect();
    page->resize(std::max(used.right() + 1, 0), std::max(used.bottom() + 1, 0));
    return version;
}

QSet<QWidget*> FillFormControls(QScrollArea* box, data::TKovaForms& forms, int reportId)
{
    // The controls by field once, each with its record: a form of many
    // fields is not searched, nor its records read again, per value.
    QHash<int, std::pair<QWidget*, TFieldTypeData>> controls;
    if (box->widget())
        for (QWidget* control : box->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (TFieldTypeData record = FieldTypeDataOf(control); record.FieldID >= 0 && !controls.contains(record.FieldID))
                controls.insert(record.FieldID, {control, std::move(record)});
    QSet<QWidget*> filled;
    data::KovaQueryPtr rows = forms.OpenReportFields(reportId);
    rows->Open();
    for (; !rows->Eof(); rows->Next()) {
        const auto found = controls.find(rows->Int(1));
        if (found == controls.end())
            continue;
        auto& [control, record] = *found;
        // A reload of the same event finds the value rows the controls hold.
        if (const int valueId = rows->Int(0); record.ValueID != valueId) {
            record.ValueID = valueId;
            SetFieldTypeData(control, record);
        }
        ShowFieldValue(control, record.FieldType, *rows);
        filled.insert(control);
    }
    rows->Close();
    return filled;
}

} // namespace kova::common
