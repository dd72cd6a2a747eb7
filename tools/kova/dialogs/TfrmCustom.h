// "Egyéni nézet": creates or edits one custom view definition of the KOVA
// main window. The dialog only fills and reads the record; it reads no
// event data. Modal, made for one use and released.
#pragma once

#include "tools/kova/common/KovaCustomView.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kova::common {
class TKovaCom;
}

namespace kova::dialogs {

class TfrmCustom : public QDialog {
    Q_OBJECT
public:
    TfrmCustom(kova::common::TKovaCom& com, QWidget* owner);
    ~TfrmCustom() override;

    // Every control from the definition, as choosing each would set it.
    void LoadDefinition(const kova::common::TCustomViewDef& def);
    // The definition the controls give.
    kova::common::TCustomViewDef Definition() const;

    // The view codes of "Né&zet:", in its order, with their captions.
    static const std::array<std::pair<int, const char*>, 16>& ViewCodes();

    // The popup of the status boxes: "Aktív", "Megoldott", "Lezárt", "Törlés".
    QMenu* StatusMenu() const { return pmStatus_; }

private:
    struct TDateRow {
        QComboBox* Kind = nullptr;
        QLineEdit* Days = nullptr;
        QLineEdit* From = nullptr;
        QLineEdit* To = nullptr;
    };

    TDateRow MakeDateRow(const QString& prefix);
    void DateKindChanged(const TDateRow& row);
    void LoadDateRow(const TDateRow& row, const kova::common::TCustomDateFilter& filter);
    kova::common::TCustomDateFilter DateFilterOf(const TDateRow& row) const;
    void ViewChanged();
    void ShowPartnerName();
    void PickPartner();
    void SetStatusSet(int set);
    int StatusSet() const;
    void UpdateOk();
    bool eventFilter(QObject* watched, QEvent* event) override;

    kova::common::TKovaCom& com_;
    QLineEdit* edName_;
    QComboBox* cbView_;
    QLineEdit* edPartner_;
    QLabel* lbPartnerName_;
    QPushButton* btnPartner_;
    QComboBox* cbAssign_;
    QComboBox* cbOwner_;
    QComboBox* cbModifier_;
    QComboBox* cbPriority_;
    QComboBox* cbMarker_;
    QComboBox* cbType_;
    // By status bit: Aktív, Törölt, Lezárt, Megoldott, Újraaktivált, Újranyitott.
    std::array<QCheckBox*, 6> statusBoxes_{};
    QMenu* pmStatus_;
    TDateRow created_;
    TDateRow modified_;
    TDateRow due_;
    QPushButton* btnOk_;
};

// An empty dialog; on OK the definition is filled. True on OK.
bool ShowCustomViewDialog(kova::common::TKovaCom& com, kova::common::TCustomViewDef& def);
// The dialog loaded from the definition; on OK it is overwritten.
bool EditCustomViewDialog(kova::common::TKovaCom& com, kova::common::TCustomViewDef& def);

}  // namespace kova::dialogs
