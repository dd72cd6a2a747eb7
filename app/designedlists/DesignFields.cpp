/*
 * Builds the shared parameter fields, fills them from stored parameters and reads them back as
 * cell values. Everything by kind runs on TCodeKind: the same index picks the field, its name
 * label, its width and its lookup. A code reaches its field through SetCode, which also looks up
 * the name, whether it comes from Show or is typed again on leaving the field. Build must run
 * before the other methods, because they use the field pointers without a check.
 */
#include "app/designedlists/DesignFields.h"

#include "app/designedlists/engine/DesignText.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/helpers/TextHelpers.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

namespace designedlists {

namespace {

// In the order of TCodeKind. These object names are also how the pick lists find out which code
// field was used last, so they must be different from one another.
const std::array<const char*, kCodeKinds> kFieldNames = {"ioCikk", "ioUgyfel", "ioMuszam", "ioFkv", "ioMKod"};

// A field tells no size of its own to a layout: without a minimum the grid
// squeezed the dialog's fields to slivers and the date rows to nothing. Set
// once the field has its final size (a minimum also holds a later resize).
void KeepSize(TSuperIO* field) { field->setMinimumSize(field->size()); }

TSuperIO* Field(QWidget* parent, const char* name, const QString& caption, int length, int editWidth)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaption(caption);
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaptionWidth(110);
    field->SetEditEnabled(true);
    field->SetMaxLength(length);
    field->SetEditWidth(editWidth);
    return field;
}

TSuperIO* CodeField(QWidget* parent, const char* name, const QString& caption, int length)
{
    // The edit width grows with the code: 8 characters give 84, 12 characters give 120.
    TSuperIO* field = Field(parent, name, caption, length, length * 9 + 12);
    KeepSize(field);
    return field;
}

TSuperIO* DateField(QWidget* parent, const char* name, const QString& caption, const QString& postScript)
{
    TSuperIO* field = Field(parent, name, caption, 10, 90);
    // Field switches an empty caption off; a date field has it on even without a text, as the
    // second date of the period has none.
    field->SetCaptionEnabled(true);
    field->SetValueType(u'y');
    // A period may lie in any year: the whole date is typed, not month and day only.
    field->SetDateYearEnabled(true);
    field->SetDateCenturyEnabled(true);
    // The date type's own width cut the first digit of the year off; the
    // listing windows' date fields are as wide.
    field->SetEditWidth(90);
    field->SetPostScript(postScript);
    field->SetPostScriptEnabled(true);
    KeepSize(field);
    return field;
}

} // namespace

// The lookup fills a record that starts as zeros, and its name field is the result. Nothing is
// caught here, so the caller decides what an unknown code means: SetCode lets the exception pass,
// Show goes on without the name.
QString CodeName(TDM& dm, TCodeKind kind, const QString& code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return QString();
    switch (kind) {
    case ckArticle: {
        schema::CTORZS_Record record{};
        dm.FindArticle(trimmed, &record);
        return GetDbText(record.cnev);
    }
    case ckPartner: {
        schema::UGYFEL_Record record{};
        dm.FindPartner(trimmed, &record);
        return GetDbText(record.nev);
    }
    case ckJobNumber: {
        schema::MUSZAM_Record record{};
        dm.FindJobNumber(trimmed, &record);
        return GetDbText(record.nev);
    }
    case ckAccount: {
        schema::SZAMLA_Record record{};
        dm.FindAccount(trimmed, &record);
        return GetDbText(record.nev);
    }
    case ckMovement: {
        const int number = StrToIntOrZero(trimmed);
        // Text that is no number also counts as 0, so it gives an empty name and no lookup is
        // made.
        if (number == 0)
            return QString();
        schema::MOZGAS_Record record{};
        dm.FindMovementCode(uint16_t(number), &record);
        return GetDbText(record.nev);
    }
    case kCodeKinds:
        break;
    }
    return QString();
}

QString PaddedCode(TCodeKind kind, const QString& code)
{
    // Trimmed first, then filled or cut to the width: an account typed as " 384" becomes "384" and
    // five blanks, and a text longer than the width loses its end.
    return code.trimmed().leftJustified(kCodeWidths[kind], u' ', true);
}

// With row 0 the dates stand in rows 0 and 1, the five codes in rows 2 to 6 and the general text
// in row 7 across both columns. A new code kind moves the general text down by itself, but needs a
// name, a width and a caption in its place.
void TParamFields::Build(QWidget* parent, QGridLayout* grid, int row, const std::array<QString, kCodeKinds>& captions,
                         const QString& generalCaption)
{
    From = DateField(parent, "ioFrom", QStringLiteral("&Dátum:"), QStringLiteral("-tól"));
    To = DateField(parent, "ioTo", QString(), QStringLiteral("-ig"));
    To->SetCaptionEnabled(true);
    grid->addWidget(From, row, 0);
    grid->addWidget(To, row + 1, 0);
    for (int kind = 0; kind < kCodeKinds; ++kind) {
        TSuperIO* field = CodeField(parent, kFieldNames[kind], captions[kind], kCodeWidths[kind]);
        if (kind == ckMovement)
            field->SetValueType(u'i');
        Codes[kind] = field;
        Names[kind] = new QLabel(parent);
        Names[kind]->setObjectName(QString::fromLatin1(kFieldNames[kind]) + QStringLiteral("Name"));
        grid->addWidget(field, row + 2 + kind, 0);
        grid->addWidget(Names[kind], row + 2 + kind, 1);
    }
    // Not 255 characters wide: that made the cell dialog wider than a screen.
    General = Field(parent, "ioGeneral", generalCaption, 255, 300);
    KeepSize(General);
    grid->addWidget(General, row + 2 + kCodeKinds, 0, 1, 2);
}

void TParamFields::SetCode(TDM& dm, TCodeKind kind, const QString& code)
{
    QString shown = code.trimmed();
    // A movement code of 0, or one that is no number, is shown as an empty field and so looks up
    // no name.
    if (kind == ckMovement && StrToIntOrZero(shown) == 0)
        shown.clear();
    Codes[kind]->SetText(shown);
    // The old name goes before the lookup. If that raises, the field already shows the new code
    // and no name of another code is left beside it.
    Names[kind]->clear();
    Names[kind]->setText(CodeName(dm, kind, shown));
}

void TParamFields::Retype(TDM& dm, TCodeKind kind)
{
    SetCode(dm, kind, Codes[kind]->Text());
}

void TParamFields::RetypeCodesOnExit(TDM& dm, std::initializer_list<QWidget*> passing)
{
    // The handlers run long after this call, when the passed list is gone, so each keeps its own
    // copy of the buttons. They also hold this object and dm by address; both must live as long as
    // the fields can call them.
    QList<QPointer<QWidget>> buttons(passing.begin(), passing.end());
    for (TCodeKind kind : {ckArticle, ckPartner, ckAccount, ckMovement})
        Codes[kind]->OnExit = [this, &dm, kind, buttons](TCustomSuperIO*) {
            // The focus has already moved when the check is made, so the widget that holds it now
            // is the one the user went to. The lookup is skipped only for the listed buttons.
            if (!buttons.contains(QPointer<QWidget>(QApplication::focusWidget())))
                Retype(dm, kind);
            return true;
        };
}

void TParamFields::Show(TDM& dm, const TDesignParams& params, const QString& general)
{
    From->SetAsDateTime(params.DatumTol);
    To->SetAsDateTime(params.DatumIg);
    // The order must be that of TCodeKind, as the loop below uses one index for the code and its
    // kind.
    const std::array<QString, kCodeKinds> codes = {params.Cikk, params.Partner, params.Munkaszam, params.Fkv,
                                                   QString::number(params.Mozgaskod)};
    for (int kind = 0; kind < kCodeKinds; ++kind) {
        // A stored code whose record has gone since is shown without a name.
        try {
            // Each code has its own try, so one unknown code does not keep the following ones from
            // being shown.
            SetCode(dm, TCodeKind(kind), codes[kind]);
        } catch (const Exception&) {
            Names[kind]->clear();
        }
    }
    General->SetText(general);
}

TCellData TParamFields::Values(bool padded) const
{
    // Padding suits a comparison with codes as the records hold them; without it the text comes as
    // the field has it, not even trimmed. The movement code is a number and is never padded.
    auto code = [&](TCodeKind kind) {
        const QString text = Codes[kind]->Text();
        return padded ? PaddedCode(kind, text) : text;
    };
    TCellData values;
    values.DatumTol = From->GetAsDateTime();
    values.DatumIg = To->GetAsDateTime();
    values.Cikk = code(ckArticle);
    values.Partner = code(ckPartner);
    values.Munkaszam = code(ckJobNumber);
    values.Fkv = code(ckAccount);
    values.Mozgaskod = MovementCode();
    values.Altalanos = General->Text();
    return values;
}

uint16_t TParamFields::MovementCode() const
{
    const int movement = StrToIntOrZero(Codes[ckMovement]->Text());
    // Checked before the cast, which would otherwise turn 65536 into 0 and -1 into 65535. An empty
    // field gives 0.
    if (movement < 0 || movement > 65535)
        throw EBorvikaException(Tr(QStringLiteral("rsInvalidMozgaskod=Érvénytelen mozgáskód: %1")).arg(movement));
    return uint16_t(movement);
}

void TParamFields::Clear()
{
    From->SetAsDateTime(0);
    To->SetAsDateTime(0);
    for (int kind = 0; kind < kCodeKinds; ++kind) {
        // The text is set directly and not through SetCode, so emptying the fields needs no
        // lookup.
        Codes[kind]->SetText(QString());
        Names[kind]->clear();
    }
    General->SetText(QString());
}

} // namespace designedlists
