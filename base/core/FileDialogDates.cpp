#include "base/core/FileDialogDates.h"

#include "base/core/DisplayLocale.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPointer>
#include <QTreeView>

namespace {

constexpr int kModifiedColumn = 3;  // QFileSystemModel's "Date Modified"

class TDisplayDatesModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != kModifiedColumn || !files)
            return QIdentityProxyModel::data(index, role);
        return DisplayedDateTimeText(files->lastModified(mapToSource(index)));
    }
};

class TFileDialogDates : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // On each showing (it changes a dialog once): Qt may make a dialog's
        // lists only then.
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                ShowDisplayDates(*dialog);
        return false;
    }
};

} // namespace

void ShowDisplayDates(QFileDialog& dialog)
{
    if (dialog.proxyModel())
        return;
    // A new model resets the columns: the widths the dialog restored stay.
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    const QByteArray columns = details ? details->header()->saveState() : QByteArray();
    dialog.setProxyModel(new TDisplayDatesModel(&dialog));
    if (details)
        details->header()->restoreState(columns);
}

void ShowDisplayDatesInFileDialogs()
{
    // It goes with the application object.
    static QPointer<TFileDialogDates> filter;
    if (filter)
        return;
    filter = new TFileDialogDates(qApp);
    qApp->installEventFilter(filter);
}
