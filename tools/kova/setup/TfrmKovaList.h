// The pick list: one list of named rows, "&Ok" while a row is selected, a
// double click confirming; and its uses for areas, icons and forms.
#pragma once

#include "base/helpers/ListHelpers.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace kova::common {
class TKovaCom;
}

namespace kova::setup {

class TfrmKovaList : public QDialog {
    Q_OBJECT
public:
    TfrmKovaList(const QString& caption, const QString& column, QWidget* parent);
    ~TfrmKovaList() override;
    // Rows of the names with their objects; icon(object) gives each row's
    // icon when set.
    void Fill(const TStringObjects& rows, const std::function<QIcon(const QVariant&)>& icon = {});
    // Modal with the first row selected; true only on OK with a row
    // selected, that row's text and object out.
    bool Execute(QString& text, QVariant& object);

private:
    QTreeWidget* lvItems_;
    QPushButton* btnOk_;
};

bool PickAreaFrom(common::TKovaCom& com, const TStringObjects& areas, int& areaId);
bool PickIconOf(common::TKovaCom& com, int& imageId);
bool PickFormOf(common::TKovaCom& com, int& formId);

}  // namespace kova::setup
