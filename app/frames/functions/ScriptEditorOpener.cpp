/*
 * Keeps one opener in a function-local static, built at first use, which a later registration
 * replaces.
 */
#include "app/frames/functions/ScriptEditorOpener.h"

#include <utility>

namespace {

TScriptEditorOpener& Opener()
{
    static TScriptEditorOpener opener;
    return opener;
}

} // namespace

void RegisterScriptEditorOpener(TScriptEditorOpener opener)
{
    Opener() = std::move(opener);
}

const TScriptEditorOpener& ScriptEditorOpener()
{
    return Opener();
}
