/*
 * Builds captioned input fields and sets up buttons with the same measures and behaviour for each
 * panel; DateField is Field with date settings on top.
 */
#include "app/invoicing/collective/FormFields.h"

#include "base/controls/TSuperIO.h"

#include <QPushButton>

namespace invoicing {

TSuperIO* Field(QWidget* parent, const QString& name, const QString& caption, int maxLength, int editWidth)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(name);
    field->SetCaption(caption);
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaptionWidth(caption.isEmpty() ? 0 : 130);
    field->SetEditEnabled(true);
    field->SetEditWidth(editWidth);
    field->SetMaxLength(maxLength);
    field->setFixedHeight(22);
    // Caption, edit part and 6 pixels of room: 130 + 90 + 6 = 226 for a captioned date field.
    field->setMinimumWidth(field->CaptionWidth() + editWidth + 6);
    return field;
}

TSuperIO* DateField(QWidget* parent, const QString& name, const QString& caption)
{
    // Ten characters hold a date with a four-digit year, such as 2024.05.31.
    TSuperIO* field = Field(parent, name, caption, 10, 90);
    field->SetValueType(u'y');
    field->SetDateYearEnabled(true);
    field->SetDateCenturyEnabled(true);
    return field;
}

QPushButton* Button(QPushButton* button, const QString& name, const QString& text)
{
    button->setObjectName(name);
    // An empty text leaves the button's present text.
    if (!text.isEmpty())
        button->setText(text);
    button->setAutoDefault(false);
    return button;
}

} // namespace invoicing
