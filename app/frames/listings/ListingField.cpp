/*
 * Builds listing input fields of one uniform look and can tie a date field's exit to the business
 * year.
 */
#include "app/frames/listings/ListingField.h"

#include "base/controls/TSuperIO.h"
#include "base/tables/BusinessYear.h"

TSuperIO* MakeListingField(QWidget* parent, const char* name, const QString& caption, int maxLength, bool date,
                           int captionWidth)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaption(caption);
    field->SetCaptionWidth(caption.isEmpty() ? 0 : captionWidth);
    field->SetEditEnabled(true);
    if (date)
        field->SetValueType(u'y');
    else
        field->SetMaxLength(maxLength);
    // Ten characters give 8 * 10 + 16 = 96; a date field ignores maxLength.
    field->SetEditWidth(date ? 90 : 8 * maxLength + 16);
    field->setFixedHeight(22);
    return field;
}

void KeepInBusinessYear(TSuperIO* field)
{
    // This replaces an exit handler set earlier. The handler is kept in the field it points to.
    field->OnExit = [field](TCustomSuperIO*) {
        PackedDate day = field->GetDate();
        TPrfStdBusinessYear::MoveIntoBusinessYear(day);
        field->SetDate(day);
        return true;
    };
}
