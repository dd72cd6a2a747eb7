// "Változatok": picks one of the variants of an article for a sub-assembly
// item, or "<nincs>" for the plain article.
#pragma once

#include <QByteArray>
#include <QDialog>

class QTreeWidget;
class TTopMan;
class TXButton;

class TfrmAnyagnormaValtozatok : public QDialog {
    Q_OBJECT
public:
    // Lists "<nincs>" and the article's bills of materials in key order,
    // the current variant selected when it is listed. A missing article
    // raises "Nem található cikk (%s)".
    TfrmAnyagnormaValtozatok(TTopMan& man, const QByteArray& code, int currentVariant, QWidget* owner = nullptr);

    // The variant of the selected entry.
    int SelectedVariant() const;

    QTreeWidget* lvValtozatok = nullptr;
    TXButton* btnRendben = nullptr;
    TXButton* btnPardon = nullptr;
};

// The chosen variant; the current one when the dialog is cancelled.
int PickBomVariant(TTopMan& man, QWidget* owner, const QByteArray& code, int currentVariant);
