/*
 * Ties the menu codes to the factories of the fixed-asset windows and links windows that have to
 * open one another. RegisterAssetFunctions passes each code with its factory to
 * RegisterFunctionFactory. Two callbacks make the links: the location chooser, set on each
 * inventory sheet as it is created, and the document opener, which is stored once through a static
 * accessor of the posting check.
 */
#include "app/assets/AssetFunctions.h"

#include "app/assets/TEszkTree.h"
#include "app/assets/TTAE.h"
#include "app/assets/TTAEBiz.h"
#include "app/assets/TTAELeiras.h"
#include "app/assets/disposal/TTAEert.h"
#include "app/assets/listings/TTAEAdo.h"
#include "app/assets/listings/TTAEIntegrity.h"
#include "app/assets/listings/TTAELeltar.h"
#include "app/assets/listings/TTAELista.h"
#include "app/assets/listings/TTAEkarton.h"
#include "app/assets/posting/TTAEKonyvel.h"
#include "app/frames/functions/Openers.h"
#include "base/helpers/ShowModalScripted.h"

namespace {

// The inventory sheet chooses its location in the location tree.
QWidget* CreateInventorySheet(QWidget* owner)
{
    // The factory returns a plain QWidget; the cast is unchecked and relies on CreateTAELeltar
    // creating a TTAELeltar.
    auto* window = static_cast<assets::TTAELeltar*>(assets::CreateTAELeltar(owner));
    window->ChooseLocation = [](QWidget* parent, QByteArray& path) {
        assets::TEszkTree tree(parent);
        // The tree is a local object, so Qt must not delete it on close, which its constructor
        // asks for.
        tree.setAttribute(Qt::WA_DeleteOnClose, false);
        tree.UseAsPicker();
        ShowModalScripted(&tree);
        if (!tree.Chosen)
            return false;
        // A deep copy, because tree and its Record are gone once the callback returns. Without a
        // choice path keeps its former bytes.
        path = QByteArray(reinterpret_cast<const char*>(&tree.Record), 27);
        return true;
    };
    return window;
}

} // namespace

void RegisterAssetFunctions()
{
    // The posting check opens a listed document in the document window.
    assets::TTAEIntegrity::DocumentOpener() = [](QWidget* owner, const assets::TAssetDocument& document) {
        auto* window = static_cast<assets::TTAEBiz*>(assets::CreateTAEBiz(owner));
        window->show();
        window->ShowDocument(document);
    };
    RegisterFunctionFactory(QStringLiteral("ESZK01"), assets::CreateEszkTree);
    RegisterFunctionFactory(QStringLiteral("ESZK04"), assets::CreateTAEKonyvel);
    RegisterFunctionFactory(QStringLiteral("ESZK02"), assets::CreateTAE);
    RegisterFunctionFactory(QStringLiteral("ESZK03"), assets::CreateTAEBiz);
    RegisterFunctionFactory(QStringLiteral("ESZK05"), assets::CreateTAELeiras);
    RegisterFunctionFactory(QStringLiteral("ESZK06"), assets::CreateTAEkarton);
    RegisterFunctionFactory(QStringLiteral("ESZK07"), CreateInventorySheet);
    RegisterFunctionFactory(QStringLiteral("ESZK08"), assets::CreateTAEert);
    RegisterFunctionFactory(QStringLiteral("ESZK09"), assets::CreateTAELista);
    RegisterFunctionFactory(QStringLiteral("ESZK11"), assets::CreateTAEAdo);
    RegisterFunctionFactory(QStringLiteral("ESZKELL"), assets::CreateTAEIntegrity);
}
