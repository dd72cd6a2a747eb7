#include "app/kova/KovaServices.h"

namespace kova {
namespace {

TKovaCom* registered = nullptr;

} // namespace

void RegisterKovaCom(TKovaCom* com)
{
    registered = com;
}

TKovaCom* KovaCom()
{
    return registered;
}

void KovaSetSession(int user, const QString& yearText, bool connect)
{
    if (registered != nullptr)
        registered->SetSession(user, yearText, connect);
}

} // namespace kova
