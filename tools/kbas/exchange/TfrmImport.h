// The import browser: another knowledge base's topics as a tree, loaded a
// level at a time, private ones never shown; "&Import" accepts only with a
// topic chosen.
#pragma once

#include <QByteArray>
#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TTopFile;

namespace kbas {

class TfrmImport : public QDialog {
    Q_OBJECT
public:
    TfrmImport(TTopFile& source, const QString& folder, QWidget* parent = nullptr);

    // The chosen topic's id; empty without a choice.
    QByteArray ChosenId() const;

    QTreeWidget* Tree;
    QPushButton* btnImport;

private:
    void AddChildren(QTreeWidgetItem* parent);
    void Expanded(QTreeWidgetItem* item);
    void Accept();

    TTopFile& source_;
};

} // namespace kbas
