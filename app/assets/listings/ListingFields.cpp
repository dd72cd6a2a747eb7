/*
 * Builds the parameter controls that the listing windows place in their forms. The date and code
 * builders both go through Field, which works out the widths from the texts it is given. The card
 * type group pairs with CardTypeText, which turns the chosen item back into words that the
 * listings put in their titles.
 */
#include "app/assets/listings/ListingFields.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/controls/TSuperIO.h"

#include <QAbstractButton>

namespace assets {
namespace {

TSuperIO* Field(QWidget* parent, const char* name, const QString& caption, const QString& postScript, QChar type,
                int length)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QLatin1String(name));
    field->SetEditEnabled(true);
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaption(caption);
    const int captionWidth = caption.isEmpty() ? 0 : 100;
    const int editWidth = type == u'y' ? 100 : 150;
    field->SetCaptionWidth(captionWidth);
    field->SetEditWidth(editWidth);
    field->SetMaxLength(length);
    field->SetValueType(type);
    field->SetPostScriptEnabled(!postScript.isEmpty());
    field->SetPostScript(postScript);
    field->SetPostScriptWidth(30);
    // A date field with caption and postscript asks for 100 + 100 + 40 = 240; one with neither
    // asks for 100.
    field->setFixedHeight(22);
    // A row of fields gives each no more than it asks for.
    field->setMinimumWidth(captionWidth + editWidth + (postScript.isEmpty() ? 0 : 40));
    return field;
}

} // namespace

TRadioGroup* CardTypeGroup(QWidget* parent, const QString& accounting, const QString& tax)
{
    auto* group = new TRadioGroup(QStringLiteral("Karton típus"), {accounting, tax}, parent, false);
    group->setObjectName(QStringLiteral("KartonTipus"));
    group->SetItemIndex(0);
    return group;
}

QString CardTypeText(const TRadioGroup* group)
{
    // The index is applied to the buttons in findChildren order, so that order has to match the
    // item order. An index outside the list gives a null string. The '&' is the shortcut mark of a
    // button text and would otherwise show in the title.
    const QList<QAbstractButton*> buttons = group->findChildren<QAbstractButton*>();
    const int index = group->ItemIndex();
    return index >= 0 && index < buttons.size() ? buttons[index]->text().remove(u'&') : QString();
}

TSuperIO* DateField(QWidget* parent, const char* name, const QString& caption, const QString& postScript)
{
    return Field(parent, name, caption, postScript, u'y', 10);
}

TSuperIO* CodeField(QWidget* parent, const char* name, const QString& caption, const QString& postScript)
{
    return Field(parent, name, caption, postScript, u's', 16);
}

} // namespace assets
