#include "tools/kova/common/KovaWorking.h"

#include "base/helpers/WindowOps.h"

namespace kova::common {

namespace {

QString g_workingText;

} // namespace

TKovaWorking::TKovaWorking(const QString& text) : previous_(g_workingText)
{
    g_workingText = text;
    BeginWaitCursor();
}

TKovaWorking::~TKovaWorking()
{
    EndWaitCursor();
    g_workingText = previous_;
}

QString WorkingText()
{
    return g_workingText;
}

} // namespace kova::common
