#include "app/processes/window/TBizProp.h"

#include "app/processes/window/TPrmHost.h"

namespace processes {

TBizProp::TBizProp(QWidget* parent, TPrmHost& host) : QDialog(parent), host_(host)
{
    setObjectName(QStringLiteral("BizProp"));
    setWindowTitle(QStringLiteral("Bizonylat tulajdonságok"));
}

TBizProp::~TBizProp() = default;

void TBizProp::Friss(TItemBlock&) {}

void TBizProp::SaveItem(const QByteArray&) {}

} // namespace processes
