// The views of one document version of a store that the file manager docks
// into its preview panel: each reads the version from the store itself. The
// base keeps the store to read from, the save event and the placement.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>

class TllSFS;

class TfrmSFSView : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TfrmSFSView* sender)>;

    ~TfrmSFSView() override;

    // Set by the owner before every use; not owned.
    TllSFS* Store = nullptr;
    TNotifyEvent OnSave;

    virtual void LoadPlacement(void* data);
    virtual void SavePlacement(void* data);
    // One version of a document; the store's file name is the owner's.
    virtual void ShowItem(const QString& storeFileName, const QString& folder, const QString& name, TDateTime date);
    virtual void Clear();

protected:
    // A window of the owner until it is docked; the name keys its placement.
    TfrmSFSView(QWidget* owner, const QString& formName);
    // The version's bytes as the store gives them.
    QByteArray ExtractVersion(const QString& folder, const QString& name, TDateTime date);
};
