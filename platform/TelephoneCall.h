// A voice call handed to the desktop as a "tel:" address.
#pragma once

#include <QString>

// 0 when the desktop took the request, -1 when nothing handles "tel:".
int RequestVoiceCall(const QString& number);
