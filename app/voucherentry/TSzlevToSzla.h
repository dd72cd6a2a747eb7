// "Szállítólevelek": the open delivery notes of one partner and warehouse,
// ticked whole to be made one invoice. Each note shows its net and gross
// value in the home and the foreign currency; the rows of the note under
// the cursor are listed below; the last row of Szlev is the totals of the
// ticked notes and never a note. Only reads: the caller writes.
#pragma once

#include <QByteArray>
#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TTopFile;
class TXButton;

class TSzlevToSzla : public QDialog {
    Q_OBJECT
public:
    explicit TSzlevToSzla(QWidget* owner);

    // Set by the caller before the dialog is shown.
    QByteArray PartnerCode = QByteArray(6, ' ');
    uint8_t NoteType = 12;
    QByteArray WarehouseCode = QByteArray(6, ' ');
    TTopFile* Bizfej = nullptr;
    TTopFile* Biztet = nullptr;
    TTopFile* Bizdev = nullptr;
    TTopFile* Ctorzs = nullptr;
    TTopFile* Vamtar = nullptr;

    QTreeWidget* Szlev = nullptr;     // "Szlev", "Nettó", "Bruttó", "DevNettó", "DevBruttó"
    QTreeWidget* SzlevTet = nullptr;  // the rows of the note under the cursor
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

    // The keys (type, number, date) of the ticked notes, in list order.
    std::vector<std::array<uint8_t, 12>> CheckedKeys() const;
    // Ticks every note ("Mindent kijelöl").
    void CheckAll();
    // The rows of Szlev as loaded (the notes and the totals row).
    void Load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RecomputeTotals();
    void ShowRows(QTreeWidgetItem* note);
    bool loading_ = false;
    bool loaded_ = false;
};
