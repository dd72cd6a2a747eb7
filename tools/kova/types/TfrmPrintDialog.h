// "Nyomtatás": what an event view prints. The scopes offered follow the view
// and the focused node; "&Ok" stays off while none is offered, so the dialog
// never answers a scope the user could not choose.
#pragma once

#include "tools/kova/common/KovaWindows.h"

#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace kova::common {
struct TKovaTreeNode;
}

namespace kova::types {

// The six option bytes in their stored order: scope, comments, active,
// resolved, closed, table print. Missing bytes keep the options' own.
QByteArray PrintOptionsToBytes(const common::TKovaPrintOptions& options);
common::TKovaPrintOptions PrintOptionsFromBytes(const QByteArray& bytes);

class TfrmPrintDialog : public QDialog {
    Q_OBJECT
public:
    TfrmPrintDialog(int viewCode, const common::TKovaTreeNode* focused, const common::TKovaPrintOptions& options,
                    QWidget* parent);
    ~TfrmPrintDialog() override;
    common::TKovaPrintOptions Options() const;

private:
    QCheckBox* cbComments_;
    QCheckBox* cbActive_;
    QCheckBox* cbResolved_;
    QCheckBox* cbClosed_;
    QCheckBox* cbTable_;
    QRadioButton* rbReport_;
    QRadioButton* rbProject_;
    QRadioButton* rbGroup_;
    QRadioButton* rbAll_;
    QPushButton* btnOk_;
};

// True on OK with the options out.
bool ExecutePrintDialog(QWidget* owner, int viewCode, const common::TKovaTreeNode* focused,
                        common::TKovaPrintOptions& options);

}  // namespace kova::types
