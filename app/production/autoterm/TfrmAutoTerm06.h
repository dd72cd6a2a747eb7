// "Charge": the need of every batch- or serial-tracked component of an
// assembly distributed over the batches and serials the raw-material store
// holds. "&Rendben" is enabled only while every article's rows sum to its
// need exactly. Location-managed articles are left to "Kitárolás".
#pragma once

#include "app/production/autoterm/ProductionList.h"

#include <QByteArray>
#include <QDialog>

#include <map>

class QStatusBar;
class QTableWidget;
class TTopMan;
class TXButton;

class TfrmAutoTerm06 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAutoTerm06(QWidget* owner);
    ~TfrmAutoTerm06() override;

    void SetTableManager(TTopMan* man) { man_ = man; }
    void SetStore(const QByteArray& store);
    void AddBomNeeds(const QByteArray& product, uint8_t variant, double quantity);
    void AddArticleNeed(const QByteArray& article, uint8_t variant, double quantity);
    // True at once without rows; else modal: true on OK.
    bool Execute(bool modal);
    void CollectLines(TProductionList& list);
    // The quantity typed into a row's "Mennyiség", clamped.
    void SetRowQuantity(int row, double typed);
    void UpdateAcceptState();

    QTableWidget* sg1;
    QStatusBar* sb1;
    TXButton* btn1;
    TXButton* btn2;

private:
    void LoadBatches(const QByteArray& article);
    double Number(int row, int column) const;
    double Distributed(const QByteArray& article, int exceptRow) const;
    QByteArray RowArticle(int row) const;
    void ShowStatus(int row);

    TTopMan* man_ = nullptr;
    QByteArray store_;
    std::map<QByteArray, double> needs_;
    std::map<QByteArray, QString> names_;
};
