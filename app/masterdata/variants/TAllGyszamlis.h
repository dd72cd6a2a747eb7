// "Gyáriszámok listája": the serial numbers of an article on hand in every
// warehouse, one row each.
#pragma once

#include <QDialog>

class QLineEdit;
class QTreeWidget;
class TTopFile;

class TAllGyszamlis : public QDialog {
    Q_OBJECT
public:
    explicit TAllGyszamlis(QWidget* owner = nullptr);

    // Fills the list from the serial file for the article (8).
    void Start(TTopFile& bizmin, const QByteArray& article);

    QLineEdit* Cikk = nullptr;
    QTreeWidget* Lista = nullptr;
};
