/*
 * Keeps the focus and settings in plain members and logs the host's calls; the new node is stored
 * before OnFocusChanged runs, so its handler already reads it.
 */
#include "tests/tools/kova/eventlist/FakeTreeFrame.h"

void TFakeTreeFrame::Focus(std::optional<kova::common::TKovaTreeNode> node)
{
    node_ = std::move(node);
    if (OnFocusChanged)
        OnFocusChanged();
}

void TFakeTreeFrame::Setup(kova::TKovaDM&, int viewCode, int32_t projectId, const QString&)
{
    view_ = viewCode;
    project_ = projectId;
    Log << QStringLiteral("Setup");
}

void TFakeTreeFrame::Reload(bool keepFocus)
{
    if (view_ == kova::common::kvAllUnfiltered)
        view_ = kova::common::kvGeneral;
    Log << QStringLiteral("Reload(%1,%2)").arg(view_).arg(keepFocus);
}
