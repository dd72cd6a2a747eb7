/*
 * Sets up a window that restores its placement over a default size, deletes itself when closed,
 * and saves its placement from the destructor.
 */
#include "tools/kova/topics/TfrmNews.h"

#include "tools/kova/helpers/KovaRegistry.h"

namespace kova::topics {

TfrmNews::TfrmNews(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmNews"));
    setWindowTitle(QStringLiteral("Hírújság"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(400, 300);
    helpers::LoadKovaPlacement(this);
}

TfrmNews::~TfrmNews()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

}  // namespace kova::topics
