// "Vámtarfia számok": a ten-digit customs tariff number chosen from the
// nomenclature VAMTAR, shown as a tree: chapters at the root, a chapter's
// entries loaded when it is opened. The caller sets ChosenNumber (the digits
// typed), shows the list and takes ChosenNumber back when Result is 1.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TTopFile;
class TXButton;

class TVamtarLis : public QDialog {
    Q_OBJECT
public:
    // vamtar: VAMTAR of the program folder, kept open by the caller.
    TVamtarLis(QWidget* owner, TTopFile& vamtar);
    ~TVamtarLis() override;

    QTreeWidget* Tree = nullptr;
    QLabel* StatusPanel = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    TXButton* BtnKeres1 = nullptr;
    TXButton* Button1 = nullptr;
    // In: the number typed (digits). Out: the ten digits chosen, or empty.
    QString ChosenNumber;
    // 1 when chosen with "&Rendben"; cleared on showing.
    uint8_t Result = 0;

    void FillRoot();
    // The entries below the node, loaded from VAMTAR.
    void Fill(QTreeWidgetItem* node);
    // The text search from the search position on; false when nothing is found.
    bool FindText(const QString& text);
    // The tariff-number search by the 13-character "9999 99-99-99" text.
    void Keres(const QString& tariff);
    // Times the chapters were read (the first show only).
    int RootFills() const { return rootFills_; }

    void BtnRendbenClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void TreeChange();
    void BtnKeres1Click();
    void Button1Click();
    // The entry of the running number into the buffer; false when none.
    bool ReadEntry(int32_t number);
    QList<QTreeWidgetItem*> AllNodes() const;

    TTopFile& vamtar_;
    QByteArray buffer_;
    QString searchText_;
    int searchPosition_ = 0;
    int rootFills_ = 0;
};
