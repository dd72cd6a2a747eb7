// The text view of a store's document: read-only, plain for ".txt" files,
// rich text for the rest.
#pragma once

#include "base/sfsview/TfrmSFSView.h"

class QTextEdit;

class TfrmSFSViewText : public TfrmSFSView {
    Q_OBJECT
public:
    explicit TfrmSFSViewText(QWidget* owner);

    void ShowItem(const QString& storeFileName, const QString& folder, const QString& name, TDateTime date) override;

    QTextEdit* View;
};
