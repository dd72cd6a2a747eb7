/*
 * Returns a reference, so assigning through it changes later callers' key.
 */
#include "base/ll/LlRegistry.h"

QString& LlRegistryKey()
{
    static QString key = QStringLiteral("SOFTWARE\\Borvika\\llRegistry");
    return key;
}
