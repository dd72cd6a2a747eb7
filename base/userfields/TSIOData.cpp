/*
 * Hangs definition data on a field control as a direct child and keeps its number as a property.
 */
#include "base/userfields/TSIOData.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr char TagProperty[] = "Tag";
}

TSIOData::TSIOData(QWidget* field) : QObject(field)
{
    setObjectName(QStringLiteral("SIOData"));
}

TSIOData* SIODataOf(const QWidget* field)
{
    return field ? field->findChild<TSIOData*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

int FieldTag(const QWidget* field)
{
    // A control without the property answers 0, like field number 0.
    return field->property(TagProperty).toInt();
}

void SetFieldTag(QWidget* field, int tag)
{
    field->setProperty(TagProperty, tag);
}
