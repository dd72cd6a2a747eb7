#include "app/processes/window/TDokuProp.h"

#include "app/processes/window/TPrmHost.h"

namespace processes {

TDokuProp::TDokuProp(QWidget* parent, TPrmHost& host) : QDialog(parent), host_(host)
{
    setObjectName(QStringLiteral("DokuProp"));
    setWindowTitle(QStringLiteral("Dokumentum tulajdonságok"));
}

TDokuProp::~TDokuProp() = default;

void TDokuProp::Friss(TItemBlock&) {}

void TDokuProp::SaveItem() {}

} // namespace processes
