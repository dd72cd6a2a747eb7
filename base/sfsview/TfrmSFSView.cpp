/*
 * Restores a view's window placement on construction, saves it on destruction, and reads document
 * versions from the store for the derived views.
 */
#include "base/sfsview/TfrmSFSView.h"

#include "base/controls/LlFormPlacement.h"
#include "base/sfs/TllSFS.h"

#include <QBuffer>

TfrmSFSView::TfrmSFSView(QWidget* owner, const QString& formName)
    : QWidget(owner, Qt::Window)
{
    setObjectName(formName);
    // Virtual dispatch stops at this class here and in the destructor, so an override in a derived
    // view is not reached.
    LoadPlacement(nullptr);
}

TfrmSFSView::~TfrmSFSView()
{
    SavePlacement(nullptr);
}

void TfrmSFSView::LoadPlacement(void* data)
{
    LlLoadFormPlacement(this, true, data, 0, 0);
}

void TfrmSFSView::SavePlacement(void* data)
{
    LlSaveFormPlacement(this, true, data, 0, 0);
}

void TfrmSFSView::ShowItem(const QString&, const QString&, const QString&, TDateTime)
{
}

void TfrmSFSView::Clear()
{
}

// Store is used unchecked, so callers test it for null first.
QByteArray TfrmSFSView::ExtractVersion(const QString& folder, const QString& name, TDateTime date)
{
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    Store->ExtractToStream(stream, folder, name, date);
    return bytes;
}
