/*
 * Edits the properties of the form's current field in a window that is hidden rather than
 * destroyed. TakeField copies a field into the entries; Apply writes them to whichever field is
 * current at that moment, which need not be the one they came from. The type list also writes its
 * letter through at once. Code, decimals and type letter live in the TSIOData beside the control,
 * the rest in the control itself.
 */
#include "tools/urlapszerk/TMezoProp.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/userfields/TSIOData.h"
#include "base/userfields/TUserForm.h"
#include "tools/urlapszerk/UserFormDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace urlapszerk {

namespace {

// A spin box clamps what it is given, so a field width of 12000 shows as 9999 in an entry with
// that limit, and Apply then writes 9999.
QSpinBox* Number(QWidget* parent, const char* name, int high)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, high);
    return box;
}

// The limit holds for setText as well as for typing: a longer text is cut when it is loaded.
QLineEdit* Text(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

}  // namespace

TMezoProp::TMezoProp(TUserForm* form, QWidget* parent) : QDialog(parent), form_(form)
{
    setObjectName(QStringLiteral("MezoProp"));
    setWindowTitle(QStringLiteral("Mező tulajdonságok"));
    edCaption = Text(this, "edCaption", 40);
    edCaptionWidth = Number(this, "edCaptionWidth", 9999);
    edEditWidth = Number(this, "edEditWidth", 9999);
    edPostScript = Text(this, "edPostScript", 40);
    edPostScriptWidth = Number(this, "edPostScriptWidth", 9999);
    // Three digits each; the page control reads a top above 1000 as 0.
    edLeft = Number(this, "edLeft", 999);
    edTop = Number(this, "edTop", 999);
    edMax = Number(this, "edMax", 255);
    edCode = Text(this, "edCode", 3);
    edDec = Number(this, "edDec", 10);
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    // An entry's position is the index that FieldTypeLetter and FieldTypeIndex translate, so the
    // list must stay in this order.
    for (int index = 0; index < FieldTypeCount; ++index)
        cbType->addItem(FieldTypeCaption(index));
    edMask = Text(this, "edMask", 40);
    cbBold = new QCheckBox(QStringLiteral("Kövér"), this);
    cbBold->setObjectName(QStringLiteral("cbBold"));
    cbItalic = new QCheckBox(QStringLiteral("Dőlt"), this);
    cbItalic->setObjectName(QStringLiteral("cbItalic"));
    cbUnderline = new QCheckBox(QStringLiteral("Aláhúzott"), this);
    cbUnderline->setObjectName(QStringLiteral("cbUnderline"));

    auto* layout = new QVBoxLayout(this);
    auto* entries = new QFormLayout;
    entries->addRow(QStringLiteral("Felirat:"), edCaption);
    entries->addRow(QStringLiteral("Felirat hossza:"), edCaptionWidth);
    entries->addRow(QStringLiteral("Adatmező hossza:"), edEditWidth);
    entries->addRow(QStringLiteral("Utóirat:"), edPostScript);
    entries->addRow(QStringLiteral("Utóirat hossza:"), edPostScriptWidth);
    auto* corner = new QHBoxLayout;
    corner->addWidget(new QLabel(QStringLiteral("( X )"), this));
    corner->addWidget(edLeft);
    corner->addWidget(new QLabel(QStringLiteral("( Y )"), this));
    corner->addWidget(edTop);
    entries->addRow(QStringLiteral("Bal felső sarok:"), corner);
    auto* length = new QHBoxLayout;
    length->addWidget(edMax);
    length->addWidget(new QLabel(QStringLiteral("karakter"), this));
    entries->addRow(QStringLiteral("Adatmező hossza:"), length);
    entries->addRow(QStringLiteral("Egyedi azonosító:"), edCode);
    entries->addRow(QStringLiteral("Tizedesjegyek száma:"), edDec);
    entries->addRow(QStringLiteral("Típus:"), cbType);
    entries->addRow(QStringLiteral("Maszk:"), edMask);
    layout->addLayout(entries);
    auto* styles = new QHBoxLayout;
    styles->addWidget(cbBold);
    styles->addWidget(cbItalic);
    styles->addWidget(cbUnderline);
    layout->addLayout(styles);

    auto* buttons = new QHBoxLayout;
    auto* apply = new TBtnModos(this);
    apply->setObjectName(QStringLiteral("btnAlkalmaz"));
    apply->setText(QStringLiteral("&Alkalmaz"));
    auto* ok = new TBtnRendben(this);
    ok->setObjectName(QStringLiteral("btnRendben"));
    auto* cancel = new TBtnPardon(this);
    cancel->setObjectName(QStringLiteral("btnPardon"));
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
    // Hides only after a complete Apply, so the message about a missing code leaves the entries
    // open to be corrected.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Apply())
            hide();
    });
    // Takes nothing back: what an earlier Apply or a change of type has written stays in the
    // field.
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The type letter follows the choice at once.
    connect(cbType, &QComboBox::currentIndexChanged, this, [this](int index) {
        // TakeField sets the index too. Without this check, loading one field while another is
        // current would write the first one's type into the second.
        if (taking_)
            return;
        if (TSuperIO* field = form_->CurrentField())
            if (TSIOData* data = SIODataOf(field))
                data->Tip = FieldTypeLetter(index);
    });
}

// A field without a data record leaves the entries as they were.
void TMezoProp::TakeField(const TSuperIO* field)
{
    const TSIOData* data = SIODataOf(field);
    if (!data)
        return;
    // Covers the whole loading, because setting the type index below fires the handler that writes
    // the letter.
    taking_ = true;
    edCaption->setText(field->Caption());
    edCaptionWidth->setValue(field->CaptionWidth());
    edEditWidth->setValue(field->EditWidth());
    edPostScript->setText(field->PostScript());
    edPostScriptWidth->setValue(field->PostScriptWidth());
    edLeft->setValue(field->x());
    edTop->setValue(field->y());
    edMax->setValue(field->MaxLength());
    // The code is stored filled up with blanks, which are taken off for editing; Apply puts them
    // back.
    edCode->setText(FromCp1250(data->Azon).trimmed());
    edDec->setValue(data->Dec);
    cbType->setCurrentIndex(FieldTypeIndex(data->Tip));
    edMask->setText(field->EditMask());
    // Bit 1 is bold, 2 italic and 4 underlined, so a style of 6 ticks the last two.
    const uint8_t style = TUserForm::CaptionStyleBits(field);
    cbBold->setChecked(style & 1);
    cbItalic->setChecked(style & 2);
    cbUnderline->setChecked(style & 4);
    taking_ = false;
}

// Works in two stages. Caption, widths, postscript, place and length are set first; then an empty
// code stops it with a message, and code, decimals, type, mask and font stay as they were. Without
// a current field it returns false and shows no message.
bool TMezoProp::Apply()
{
    TSuperIO* field = form_->CurrentField();
    if (!field)
        return false;
    field->SetCaption(edCaption->text());
    field->SetCaptionWidth(edCaptionWidth->value());
    field->SetEditWidth(edEditWidth->value());
    field->SetPostScript(edPostScript->text());
    field->SetPostScriptWidth(edPostScriptWidth->value());
    field->move(edLeft->value(), edTop->value());
    field->SetMaxLength(edMax->value());
    // Comes before the check of the code, since the field has already changed by now. An unset
    // function is skipped.
    if (OnApplied)
        OnApplied();
    if (edCode->text().trimmed().isEmpty()) {
        PrfStd().MessageBox(QStringLiteral("Azonosítót kötelező megadni! (%1)").arg(edCaption->text()), mtError,
                            mbOK, 0);
        return false;
    }
    TSIOData* data = SIODataOf(field);
    // Gives three bytes in code page 1250: "A1" is stored with one blank behind it.
    data->Azon = ToCp1250(edCode->text()).left(3).leftJustified(3, ' ');
    // The entry goes from 0 to 10, so the cast loses nothing.
    data->Dec = static_cast<uint8_t>(edDec->value());
    field->SetValueDec(data->Dec);
    data->Tip = FieldTypeLetter(cbType->currentIndex());
    // The entry kind of the type replaces the one of the type before.
    field->SetDropDownEnabled(false);
    field->SetDateCenturyEnabled(false);
    field->SetDateYearEnabled(false);
    field->SetEditEnabled(true);
    // The order counts: the field goes back to plain text entry first, and ApplyEntryKind comes
    // after the resets, which would otherwise undo what it sets for the type.
    field->SetValueType(u's');
    field->SetEditMask(edMask->text());
    form_->ApplyEntryKind(field, data->Tip);
    // Starts from the label's own font, so family and size stay and just the three styles change.
    QFont font = field->CaptionLabel()->font();
    font.setBold(cbBold->isChecked());
    font.setItalic(cbItalic->isChecked());
    font.setUnderline(cbUnderline->isChecked());
    field->CaptionLabel()->setFont(font);
    return true;
}

}  // namespace urlapszerk
