// The warehouse chooser of the article list: the default warehouse, all
// warehouses, then the warehouses of the partner file.
#pragma once

#include <QByteArray>
#include <QDialog>

class QListWidget;
class TTopFile;

class TRaktLis : public QDialog {
    Q_OBJECT
public:
    TRaktLis(QWidget* owner, TTopFile* warehouseFile);

    QListWidget* Items = nullptr;
    bool Chosen = false;
    // The chosen item's 6-character code (" " default, "_" all).
    QByteArray ChosenCode() const;
    // Refills the items from the warehouse file.
    void Fill();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TTopFile* file_;
};
