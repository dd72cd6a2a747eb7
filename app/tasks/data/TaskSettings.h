// The task manager's values in the user's registry key, section
// "FeladatKezelo".
#pragma once

#include <QString>

namespace tasks {

QString ReadTaskSetting(const QString& name, const QString& def);
void WriteTaskSetting(const QString& name, const QString& value);

} // namespace tasks
