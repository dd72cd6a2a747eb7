// What "Kitárolás" (TfrmAutoTerm03) and "Betárolás" (TfrmAutoTerm04) share:
// the stores that keep boxes (a partner whose "Raktár:" names a location
// warehouse), the location-managed articles with their quantities, and a
// grid whose data rows each hold a production list line. Both build no row
// for anything else.
#pragma once

#include "app/production/autoterm/ProductionList.h"

#include <QByteArray>
#include <QDialog>

#include <map>
#include <vector>

class QTableWidget;
class TTopMan;
class TXButton;

class TAutoTermBoxDialog : public QDialog {
    Q_OBJECT
public:
    TAutoTermBoxDialog(QWidget* owner, const QStringList& columns);

    void SetTableManager(TTopMan* man) { man_ = man; }
    void AddStore(const QByteArray& store);
    void AddArticleNeed(const QByteArray& article, uint8_t variant, double quantity);
    void AddBomNeeds(const QByteArray& product, uint8_t variant, double quantity);
    // The lines of the chosen rows, added to the list.
    virtual void CollectLines(TProductionList& list) = 0;
    // Builds the grid; the number of lines the engine decides by.
    virtual int FillGrid() = 0;

    QTableWidget* sgLista;
    TXButton* btnRendben;
    TXButton* btnPardon;

protected:
    struct TNeed {
        double quantity = 0;
        uint8_t variant = 0;
    };
    // A grid row and its line; rows without data hold none.
    int AddRow(const QStringList& cells, const TAutoTermLine* line);
    void ClearGrid();
    QString PartnerName(const QByteArray& code);
    QString ArticleName(const QByteArray& code);

    TTopMan* man_ = nullptr;
    std::map<QByteArray, QByteArray> stores_;  // store -> its location warehouse
    std::map<QByteArray, TNeed> articles_;
    std::vector<std::pair<bool, TAutoTermLine>> lines_;  // by grid row
};
