/*
 * Keeps one replaceable handler for the whole program and passes exceptions to it, or reports that
 * none is set.
 */
#include "app/mainform/ExceptionHandler.h"

#include "base/core/Exceptions.h"

namespace {

TApplicationExceptionHandler& CurrentHandler()
{
    // Built on first use, so setting a handler during static initialisation works too.
    static TApplicationExceptionHandler handler;
    return handler;
}

} // namespace

void SetApplicationExceptionHandler(TApplicationExceptionHandler handler)
{
    CurrentHandler() = std::move(handler);
}

bool HandleApplicationException(const std::exception& error)
{
    if (!CurrentHandler())
        return false;
    CurrentHandler()(error);
    return true;
}

QString ExceptionText(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}
