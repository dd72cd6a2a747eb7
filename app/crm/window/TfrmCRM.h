// The CRM page "CRM": one partner's CRM values as cards of a contact view
// (stand-alone values as single cards, each group instance as a group card
// holding its values), docked by its host into a tab sheet. The host names
// the partner and whether editing is allowed; a click on a value runs its
// type's command also while editing is off.
#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class TCRM;
class TllContactView;
class TXSpeedButton;

class TfrmCRM : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCRM(QWidget* parent = nullptr);
    ~TfrmCRM() override;

    TXSpeedButton* SbUj = nullptr;
    TXSpeedButton* SbModos = nullptr;
    QLabel* lblSzures = nullptr;
    QComboBox* edtSzures = nullptr;
    TllContactView* cvAdat = nullptr;
    QMenu* pm = nullptr;

    TCRM& Crm() { return *crm_; }

    // Takes the sheet as parent and fills it.
    void EmbedIn(QWidget* sheet);
    // Another partner is shown with the current filter.
    void SetPartner(const QString& code);
    void SetEditable(bool editable);

    // Opens the popup at the point (global) in the menu mode.
    void Popup(int mode, const QPoint& at);

    // "Módosít..." is enabled exactly while a card is selected.
    void UpdateButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:

    std::unique_ptr<TCRM> crm_;
};
