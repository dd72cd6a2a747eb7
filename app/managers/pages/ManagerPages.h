// The page captions of the partner manager and of the item manager, in tab
// order. The managers build their page controls from these lists, and the
// rights editor offers the same captions ("&" removed) for denial.
#pragma once

#include <QStringList>

QStringList PartnerManagerPageCaptions();
QStringList ItemManagerPageCaptions();
// The caption without its access-key marks, as the rights records name it.
QString PageCaptionWithoutMarks(const QString& caption);
