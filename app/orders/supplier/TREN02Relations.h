// "K&apcsolatok" of the supplier-order window: which supplier orders serve
// a customer order ("&Bizonylat alapján"), which hold an article ("&Cikkszám
// alapján"), what a supplier was ordered and what arrived ("Partner
// szerint"), and which of its lines are still to be delivered ("Élő
// rendelések"). The first two lists are filled by walks beside the live
// window; the page stops them and waits when the window closes.
#pragma once

#include "app/orders/supplier/rules/Relations.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <optional>

class QProgressBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TXButton;

namespace supplierorders {

class TREN02;
class TRelationThread;

class TREN02Relations : public QWidget {
    Q_OBJECT
public:
    explicit TREN02Relations(TREN02* window);
    ~TREN02Relations() override;

    QTabWidget* KapcsolatLapok = nullptr;
    // "&Bizonylat alapján"
    QTreeWidget* VevoBizList = nullptr;
    QTreeWidget* VevoRendLis = nullptr;
    QTreeWidget* VevoCikkLis = nullptr;
    TXButton* BtnVevoFrissit = nullptr;
    QProgressBar* VevoAnimacio = nullptr;
    // "&Cikkszám alapján"
    QTreeWidget* CikkLis = nullptr;
    QTreeWidget* CikkRendLis = nullptr;
    QTreeWidget* CikkBizLis = nullptr;
    TXButton* BtnCikkFrissit = nullptr;
    QProgressBar* CikkAnimacio = nullptr;
    // "Partner szerint"
    QTreeWidget* XLVPartner = nullptr;
    QTreeWidget* XLVCikk = nullptr;
    QTreeWidget* XLVTeljesit = nullptr;
    TXButton* BtnKeres = nullptr;
    TXButton* BtnPartnerFrissit = nullptr;
    // "Élő rendelések"
    QTreeWidget* erPartnerek = nullptr;
    QTreeWidget* erCikkek = nullptr;
    TXButton* BtnEloFrissit = nullptr;

    // The first row of "Partner szerint" whose article name holds the text.
    void FindArticle(const QString& text);
    // The follow-up page on the order line a row names.
    void JumpToLine(const QString& reference);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One list filled by a walk.
    struct TWalkedList {
        QTreeWidget* list = nullptr;
        TXButton* button = nullptr;
        QProgressBar* busy = nullptr;  // moves while the walk runs
        TRelationKind kind = TRelationKind::CustomerOrder;
        TRelationEntries entries;
        QHash<QByteArray, QTreeWidgetItem*> items;
        QPointer<TRelationThread> thread;
    };

    QWidget* BuildCustomerOrderPage();
    QWidget* BuildArticlePage();
    QWidget* BuildSupplierPage();
    QWidget* BuildLivePage();
    void StartWalk(TWalkedList& walked);
    void TakeChanges(TWalkedList& walked, const QList<TRelationChange>& changes);
    void WalkEnded(TWalkedList& walked);
    void StopWalks();
    void ShowEntryOrders(QTreeWidgetItem* entry);
    void ShowOrderArticles(QTreeWidgetItem* order);
    void ShowArticleOrders(QTreeWidgetItem* article);
    void ShowServedCustomerOrders(QTreeWidgetItem* order);
    void ListSuppliers(QTreeWidget* list);
    void ShowSupplierLines(QTreeWidgetItem* supplier);
    void ShowReceipts(QTreeWidgetItem* row);
    void ShowLiveLines(QTreeWidgetItem* supplier);
    bool OnlyActive() const;
    // False for a repeated selection of the same entry.
    static bool Changed(std::optional<QString>& last, QTreeWidgetItem* item);

    TREN02* window_;
    TWalkedList customerOrders_;
    TWalkedList articles_;
    // Nothing shown yet: a blank caption is an entry too.
    std::optional<QString> lastEntry_, lastEntryOrder_, lastArticle_, lastArticleOrder_;
    QIcon openIcon_, completedIcon_;
    bool closing_ = false;
};

} // namespace supplierorders
