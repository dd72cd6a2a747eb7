// "Anyagnorma": the choice of a bill-of-materials variant of an article, as
// a tree of the variants whose branches (built when first unfolded) are
// their lines with stock ("Készlet") and need ("Szükséges"). In assembly
// (mode 0) OK checks that the store holds the components, in dismantling
// (mode 1) the product; without a mode (the production-line window) it only
// picks.
#pragma once

#include <QByteArray>
#include <QDialog>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class TSuperIO;
class TTopMan;
class TXButton;

class TfrmAutoTerm02 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAutoTerm02(QWidget* owner);
    ~TfrmAutoTerm02() override;

    // The caller's manager, before any setter.
    void SetTableManager(TTopMan* man) { man_ = man; }
    // A missing store raises "Nem található ügyfél (%s)".
    void SetMode(int mode, const QByteArray& store);
    void SetQuantity(double quantity);
    // A missing article raises "Nem található cikk (%s)".
    void SetArticle(const QByteArray& article);
    double GetQuantity() const;
    // The focused node's article (8 zero bytes when none) and variant.
    QByteArray GetChosenBom() const;
    uint8_t GetChosenVariant() const;

    // The store's stock covers the summed needs of the variant's components
    // down to the depth limit (-1 none; 1: the direct lines).
    bool CheckAvailability(const QByteArray& store, const QByteArray& article, uint8_t variant, int depthLimit,
                           double quantity);
    // OK: closes when the choice can be made, else raises the shortage.
    void alRendbenExecute();

    TSuperIO* ioRaktar;
    TSuperIO* ioCikk;
    TSuperIO* ioMennyiseg;
    QTreeWidget* vtTetelek;
    TXButton* btnRendben;
    TXButton* btnPardon;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ArrangeHeader();
    void LoadVariants();
    void AddChildren(QTreeWidgetItem* node);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QByteArray& article, double factor, const QString& label,
                             const QString& name, uint8_t variant, bool children);
    int Level(const QTreeWidgetItem* node) const;
    void FocusChanged();

    TTopMan* man_ = nullptr;
    int mode_ = -1;
    QByteArray store_ = QByteArray(6, ' ');
    QByteArray article_;
};
