#include "app/masterdata/cardcommon/CardFields.h"

#include "base/controls/TSuperIO.h"

#include <QWidget>

void FitCardFields(QWidget* card)
{
    for (TSuperIO* field : card->findChildren<TSuperIO*>()) {
        const int beside = field->PostScriptEnabled() ? field->PostScriptWidth() + 6 : 0;
        const int caption = field->CaptionEnabled() ? field->CaptionWidth() : 0;
        field->setMinimumWidth(caption + field->EditWidth() + beside + 8);
    }
}
