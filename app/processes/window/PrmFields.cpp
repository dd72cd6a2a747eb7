/*
 * Builds one TSuperIO field and derives its widths from the value type, the length limit and the
 * caption.
 */
#include "app/processes/window/PrmFields.h"

#include "base/controls/TSuperIO.h"

namespace processes {

TSuperIO* PrmField(QWidget* parent, const char* name, const QString& caption, QChar type, int maxLength,
                   int captionWidth)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaption(caption);
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaptionWidth(captionWidth);
    field->SetValueType(type);
    field->SetEditEnabled(true);
    // Type s with maxLength 40 gets 250, with 3 or 0 it gets 100; y gets 90, so with a 110 caption
    // the field is at least 200 wide.
    const int editWidth = type == u'y' ? 90 : type == u's' && maxLength > 12 ? 250 : 100;
    field->SetEditWidth(editWidth);
    if (maxLength > 0)
        field->SetMaxLength(maxLength);
    // The control has no size of its own for the layouts.
    field->setMinimumWidth((caption.isEmpty() ? 0 : captionWidth) + editWidth);
    field->setFixedHeight(22);
    return field;
}

} // namespace processes
