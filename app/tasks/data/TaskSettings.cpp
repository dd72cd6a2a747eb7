/*
 * Reads and writes text values under one subkey of the current user's registry branch, which both
 * functions reach through SectionKey.
 */
#include "app/tasks/data/TaskSettings.h"

#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"

namespace tasks {

namespace {
QString SectionKey() { return UserRegKey + QStringLiteral("\\FeladatKezelo"); }
} // namespace

QString ReadTaskSetting(const QString& name, const QString& def)
{
    const QString value = PrfStd().RegReadString(TRegRoot::CurrentUser, SectionKey(), name);
    // A value stored as empty text also gives the default.
    return value.isEmpty() ? def : value;
}

void WriteTaskSetting(const QString& name, const QString& value)
{
    PrfStd().RegOpenOrCreateKey(TRegRoot::CurrentUser, SectionKey());
    PrfStd().RegWriteString(TRegRoot::CurrentUser, SectionKey(), name, value);
}

} // namespace tasks
