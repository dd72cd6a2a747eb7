#include "app/labels/VoucherLabels.h"

#include "app/labels/LabelLayouts.h"
#include "app/labels/TFKW32Labeler.h"
#include "base/core/TSysr.h"

bool PrintVoucherLabels(const schema::BIZFEJ_Record& header, QWidget* owner)
{
    const QString layout = ChooseLabelLayout(Sysr().LabelPath(), owner);
    if (layout.isEmpty())
        return false;
    TFKW32Labeler labels;
    labels.LoadHeader(header);
    labels.Labeler().SetFileName(layout);
    labels.Labeler().Preview(0, -1);
    return true;
}
